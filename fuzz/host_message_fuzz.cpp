// Host messages: whatever the host posts (any object name, method, value or
// none) is delivered or dropped with one log line; nothing crashes and no
// message forges a line of the log.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/host/scripted_host.h"

namespace {

struct Probe : engine::Behaviour {
    bool onMessage(std::string_view method, const std::string* value) override {
        if (method != "Ping" && method != "RewardCallBack") return false;
        if (value) seen += value->size();
        return true;
    }
    size_t seen = 0;
};

// Splits the input into fields at 0xFF bytes: object, method, value; a message
// with only two fields carries no value.
std::vector<engine::HostMessage> messagesOf(const uint8_t* data, size_t size) {
    std::vector<engine::HostMessage> out;
    std::vector<std::string> fields(1);
    auto flush = [&] {
        if (fields.size() >= 2) {
            engine::HostMessage m{fields[0], fields[1], std::nullopt};
            if (fields.size() >= 3) m.value = fields[2];
            out.push_back(std::move(m));
        }
        fields.assign(1, std::string());
    };
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF) {
            fields.emplace_back();
        } else if (data[i] == 0xFE) {
            flush();
        } else {
            fields.back().push_back(static_cast<char>(data[i]));
        }
    }
    flush();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine eng;
    engine::world().create("KX_RewardManager").add<Probe>();
    engine::world().create("Hidden").add<Probe>();
    engine::world().find("Hidden")->setActive(false);
    auto& host = engine::installHost(std::make_unique<engine::ScriptedHost>());
    for (auto& m : messagesOf(data, size)) host.post(std::move(m));
    engine::LogCapture log;
    eng.frame(0.02f);
    for (const std::string& line : log.lines()) {
        if (line.find_first_of("\n\r") != std::string::npos) {
            std::fprintf(stderr, "a host message split a log line: %s\n", line.c_str());
            std::abort();
        }
    }
    return 0;
}

/*
 * Turns each host call into one line of text, hands that line to a sink and tallies the call by
 * method name, reporting success whatever the method. The sink runs before the latest line and the
 * count are updated, so a sink that reads them back still sees the state left by the previous
 * call.
 */
#include "engine/host/logging_host.h"

#include "engine/core/log.h"

namespace engine {

LoggingHost::LoggingHost(Sink sink) : sink_(std::move(sink)) {
    // An empty std::function throws when called, so a default is put in here and call() can use
    // the sink unchecked.
    if (!sink_) sink_ = [](std::string_view line) { log(line); };
}

namespace {
constexpr std::string_view kPrefix = "host: ";
}  // namespace

bool LoggingHost::call(std::string_view method, std::span<const std::string> args) {
    std::string line = format(method, args);
    sink_(line);
    last_ = line.substr(kPrefix.size());
    auto it = counts_.find(method);
    // The map can be searched with a string_view, so a std::string key is built just for a
    // method's first call.
    if (it == counts_.end()) it = counts_.emplace(std::string(method), 0).first;
    ++it->second;
    return true;
}

int LoggingHost::count(std::string_view method) const {
    auto it = counts_.find(method);
    return it == counts_.end() ? 0 : it->second;
}

std::string LoggingHost::format(std::string_view method, std::span<const std::string> args) {
    // Arguments are quoted and escaped so that one call stays one line
    // whatever the game passes.
    std::string line(kPrefix);
    line += method;
    line += '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += ", ";
        line += '"';
        for (char c : args[i]) {
            switch (c) {
                case '"': line += "\\\""; break;
                case '\\': line += "\\\\"; break;
                case '\n': line += "\\n"; break;
                case '\r': line += "\\r"; break;
                case '\t': line += "\\t"; break;
                default:
                    // The cast keeps bytes from 0x80 up, such as UTF-8 text, out of this branch
                    // where char is signed. Byte 0x1b becomes \x1b: the high four bits give 1, the
                    // low four give b.
                    if (static_cast<unsigned char>(c) < 0x20) {
                        static const char hex[] = "0123456789abcdef";
                        line += "\\x";
                        line += hex[static_cast<unsigned char>(c) >> 4];
                        line += hex[c & 15];
                    } else {
                        line += c;
                    }
            }
        }
        line += '"';
    }
    line += ')';
    return line;
}

}  // namespace engine

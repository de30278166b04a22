#include "app/replay.h"

#include <algorithm>
#include <cinttypes>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "app/scenario/actions.h"
#include "app/watch.h"
#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace holdout {
namespace {

constexpr const char* kMagic = "holdout-replay 1";
constexpr size_t kMostFieldsShown = 12;

// Field texts may hold line breaks and tabs; the file keeps one record a line.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char n = s[++i];
        out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
    }
    return out;
}

}  // namespace

// --- recording ---------------------------------------------------------------------------------

bool Recorder::open(const std::string& path, const std::vector<std::string>& args, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the replay \"" + path + "\"";
        return false;
    }
    std::fprintf(file_, "%s\nversion %s\n", kMagic, versionLine().c_str());
    for (const std::string& a : args) std::fprintf(file_, "arg %s\n", escape(a).c_str());
    return true;
}

Recorder::~Recorder() {
    if (file_) std::fclose(file_);
    if (engine::Engine::exists()) engine::InputSystem::get().onWrite = nullptr;
}

void Recorder::beginInputs(int64_t frame) {
    if (!file_) return;
    frame_ = frame;
    engine::InputSystem::get().onWrite = [this](const std::string& line) {
        std::fprintf(file_, "i %" PRId64 " %s\n", frame_, line.c_str());
    };
}

void Recorder::endInputs() {
    if (file_) engine::InputSystem::get().onWrite = nullptr;
}

void Recorder::click(const std::string& objectName) {
    if (file_) std::fprintf(file_, "c %" PRId64 " %s\n", frame_, escape(objectName).c_str());
}

void Recorder::action(const std::string& line) {
    if (file_) std::fprintf(file_, "a %" PRId64 " %s\n", frame_, escape(line).c_str());
}

void Recorder::frameDone(int64_t frame, bool digestDue) {
    if (!file_ || !digestDue) return;
    const auto state = snapshot();
    std::map<std::string, std::string> now;
    for (const auto& [k, v] : state) {
        auto it = last_.find(k);
        if (it == last_.end() || it->second != v)
            std::fprintf(file_, "s %" PRId64 " %s\t%s\n", frame, escape(k).c_str(), escape(v).c_str());
        now.emplace(k, v);
    }
    for (const auto& [k, v] : last_)
        if (!now.count(k)) std::fprintf(file_, "g %" PRId64 " %s\n", frame, escape(k).c_str());  // gone since
    last_ = std::move(now);
    std::fprintf(file_, "d %" PRId64 " %016" PRIx64 "\n", frame, digest(state));
}

// --- playing back ------------------------------------------------------------------------------

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the replay \"" + path + "\"";
        return std::nullopt;
    }
    Replay r;
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = "\"" + path + "\" is not a holdout replay";
        return std::nullopt;
    }
    int number = 1;
    while (std::getline(in, line)) {
        ++number;
        auto bad = [&] {
            error = path + ":" + std::to_string(number) + ": not a replay record: " + line.substr(0, 80);
            return std::nullopt;
        };
        if (line.rfind("version ", 0) == 0) {
            r.version_ = line.substr(8);
            continue;
        }
        if (line.rfind("arg ", 0) == 0) {
            r.args_.push_back(unescape(line.substr(4)));
            continue;
        }
        if (line.size() < 4 || line[1] != ' ') return bad();
        const char kind = line[0];
        const size_t space = line.find(' ', 2);
        if (space == std::string::npos) return bad();
        char* end = nullptr;
        const int64_t frame = std::strtoll(line.c_str() + 2, &end, 10);
        if (end != line.c_str() + space || frame < 0) return bad();
        const std::string rest = line.substr(space + 1);
        r.lastFrame_ = std::max(r.lastFrame_, frame);
        switch (kind) {
            case 'i': r.inputs_.emplace(frame, Entry{kind, rest}); break;
            case 'c':
            case 'a': r.inputs_.emplace(frame, Entry{kind, unescape(rest)}); break;
            case 'd': {
                uint64_t d = std::strtoull(rest.c_str(), &end, 16);
                if (rest.size() != 16 || *end) return bad();
                r.digests_[frame] = d;
                break;
            }
            case 'g': r.gone_.emplace(frame, unescape(rest)); break;
            case 's': {
                const size_t tab = rest.find('\t');
                if (tab == std::string::npos) return bad();
                r.changes_.emplace(frame, std::pair{unescape(rest.substr(0, tab)), unescape(rest.substr(tab + 1))});
                break;
            }
            default: return bad();
        }
    }
    if (r.version_.empty()) {
        error = "\"" + path + "\" does not say which version recorded it";
        return std::nullopt;
    }
    return r;
}

void Replay::giveInputs(int64_t frame) {
    auto [from, to] = inputs_.equal_range(frame);
    for (auto it = from; it != to; ++it) {
        std::string error;
        bool ok = true;
        if (it->second.kind == 'i') ok = engine::InputSystem::get().applyWrite(it->second.text);
        else if (it->second.kind == 'c') ok = clickObject(it->second.text, error);
        else ok = runAction(it->second.text, error);
        if (!ok) engine::log(engine::LogLevel::Warn, "replay: frame " + std::to_string(frame) + ": could not give \"" +
                                                         it->second.text + "\" " + error);
    }
}

bool Replay::check(int64_t frame, std::string& report) {
    auto d = digests_.find(frame);
    if (d == digests_.end()) return true;
    auto [from, to] = changes_.equal_range(frame);
    for (auto it = from; it != to; ++it) state_[it->second.first] = it->second.second;
    auto [goneFrom, goneTo] = gone_.equal_range(frame);
    for (auto it = goneFrom; it != goneTo; ++it) state_.erase(it->second);
    const auto now = snapshot();
    if (digest(now) == d->second) return true;
    // Name what differs: fields with other values, fields only one side has.
    std::ostringstream out;
    out << "replay: frame " << frame << " differs from the recording";
    size_t shown = 0, differing = 0;
    std::map<std::string, std::string> live(now.begin(), now.end());
    auto show = [&](const std::string& key, const std::string& was, const std::string& is) {
        if (++differing > kMostFieldsShown) return;
        ++shown;
        out << "\n  " << key << ": recorded " << (was.empty() ? "(none)" : "\"" + was + "\"") << ", now "
            << (is.empty() ? "(none)" : "\"" + is + "\"");
    };
    for (const auto& [k, v] : state_) {
        auto it = live.find(k);
        if (it == live.end()) show(k, v, "");
        else if (it->second != v) show(k, v, it->second);
    }
    for (const auto& [k, v] : live)
        if (!state_.count(k)) show(k, "", v);
    if (differing > shown) out << "\n  ... and " << differing - shown << " more field(s)";
    report = out.str();
    return false;
}

}  // namespace holdout

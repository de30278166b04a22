/*
 * Writes a run's inputs and state digests as text records, and plays them back while comparing.
 * For each frame the recorder expects beginInputs, the inputs, endInputs, the engine's frame and
 * then frameDone; finish closes the file's records. Playback mirrors this: load parses and checks
 * the whole file into maps keyed by frame, giveInputs feeds a frame's entries before it is played,
 * and check compares the state afterwards. Both sides rely on the same frameDigest, snapshot and
 * digest functions, so a change in what these cover makes older recordings differ.
 */
#include "app/replay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/frame_digest.h"
#include "app/options.h"
#include "app/scenario/actions.h"
#include "app/watch.h"
#include "app/writable.h"
#include "engine/core/log.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace holdout {
namespace {

constexpr const char* kMagic = "holdout-replay 2";
constexpr size_t kMostFieldsShown = 12;
// Some ten hours of play at 60 frames a second: past this a file is no replay of ours.
constexpr uintmax_t kMostReplayBytes = uintmax_t{1} << 30;

// Field texts may hold line breaks and tabs; the file keeps one record a line.
std::string escape(const std::string& s) {
    // The backslash has to be escaped too, or a text that really holds a backslash followed by n
    // would come back from unescape() as a line break.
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
        // A lone backslash at the end is kept as it is. After any other backslash, n and t become
        // control characters and every other character stands for itself, which turns a doubled
        // backslash into one.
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
        error = "cannot write the replay " + engine::quoted(path);
        return false;
    }
    std::fprintf(file_, "%s\nversion %s\n", kMagic, versionLine().c_str());
    for (const std::string& a : args) std::fprintf(file_, "arg %s\n", escape(a).c_str());
    return true;
}

Recorder::~Recorder() {
    if (file_) std::fclose(file_);
    // The hook captures `this`, so it must not outlive the recorder. The input system is touched
    // only while an engine exists.
    if (engine::Engine::exists()) engine::InputSystem::get().onWrite = nullptr;
}

void Recorder::beginInputs(int64_t frame) {
    if (!file_) return;
    // click() and action() write this number as well, so they belong after beginInputs() for their
    // frame.
    frame_ = frame;
    engine::InputSystem::get().onWrite = [this](const std::string& line) {
        std::fprintf(file_, "i %" PRId64 " %s\n", frame_, line.c_str());
    };
}

void Recorder::endInputs() {
    // With the hook off, writes made while the engine plays the frame are not recorded as inputs.
    if (file_) engine::InputSystem::get().onWrite = nullptr;
}

void Recorder::click(const std::string& objectName) {
    if (file_) std::fprintf(file_, "c %" PRId64 " %s\n", frame_, escape(objectName).c_str());
}

void Recorder::action(const std::string& line) {
    if (file_) std::fprintf(file_, "a %" PRId64 " %s\n", frame_, escape(line).c_str());
}

void Recorder::frameDone(int64_t frame, bool fieldsDue) {
    if (!file_) return;
    lastState_ = frameDigest();
    framesDone_ = frame;
    std::fprintf(file_, "f %" PRId64 " %016" PRIx64 "\n", frame, lastState_);
    if (!fieldsDue) return;
    const auto state = snapshot();
    std::map<std::string, std::string> now;
    // Only differences from the last due frame are written: from A=1, B=2 to A=1, C=3 come an `s`
    // for C and a `g` for B. The first due frame finds last_ empty and so writes every field.
    for (const auto& [k, v] : state) {
        auto it = last_.find(k);
        if (it == last_.end() || it->second != v)
            std::fprintf(file_, "s %" PRId64 " %s\t%s\n", frame, escape(k).c_str(), escape(v).c_str());
        now.emplace(k, v);
    }
    for (const auto& [k, v] : last_)
        if (!now.count(k)) std::fprintf(file_, "g %" PRId64 " %s\n", frame, escape(k).c_str());  // gone since
    last_ = std::move(now);
    // The digest covers the full snapshot, not just the fields written above, so playback can
    // compare it with a snapshot of its own.
    std::fprintf(file_, "d %" PRId64 " %016" PRIx64 "\n", frame, digest(state));
}

void Recorder::finish() {
    if (file_) std::fprintf(file_, "e %" PRId64 " %016" PRIx64 "\n", framesDone_, lastState_);
}

// --- playing back ------------------------------------------------------------------------------

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
    if (error = readableFileProblem(path, "replay", kMostReplayBytes); !error.empty()) return std::nullopt;
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the replay " + engine::quoted(path);
        return std::nullopt;
    }
    Replay r;
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = engine::quoted(path) + " is not a holdout replay (or one of an older format)";
        return std::nullopt;
    }
    int number = 1;
    bool ended = false;
    uint64_t lastState = 0;
    // Digests are written with 16 digits, zeros in front included, so a shorter text is a damaged
    // record.
    auto hex = [](const std::string& text, uint64_t& out) {
        char* end = nullptr;
        out = std::strtoull(text.c_str(), &end, 16);
        return text.size() == 16 && !*end;
    };
    while (std::getline(in, line)) {
        ++number;
        auto bad = [&] {
            // A last line with no line break after it is a record cut short.
            if (in.eof())
                error = engine::quoted(path) + " is damaged: it is cut short in its last record (line " +
                        std::to_string(number) + ")";
            else
                error = path + ":" + std::to_string(number) + ": not a replay record: " + engine::quoted(line);
            return std::nullopt;
        };
        // Tested before any other record kind, so even a `version` or `arg` line after the end is
        // refused.
        if (ended) {
            error = path + ":" + std::to_string(number) + ": a record after the replay's end: " + engine::quoted(line);
            return std::nullopt;
        }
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
        // The number must run right up to the space: `f 6x ...` stops at the x and is refused.
        if (end != line.c_str() + space || frame < 0) return bad();
        const std::string rest = line.substr(space + 1);
        r.lastFrame_ = std::max(r.lastFrame_, frame);
        switch (kind) {
            // Input writes are recorded without escape(), so they are stored as read, unlike
            // clicks and actions. All three kinds share one multimap, which keeps entries of equal
            // key in insertion order, so a frame's inputs are given back in the order they were
            // recorded.
            case 'i': r.inputs_.emplace(frame, Entry{kind, rest}); break;
            case 'c':
            case 'a': r.inputs_.emplace(frame, Entry{kind, unescape(rest)}); break;
            case 'd':
                if (!hex(rest, r.digests_[frame])) return bad();
                break;
            case 'f':
                if (!hex(rest, r.states_[frame])) return bad();
                break;
            case 'e':
                if (!hex(rest, lastState)) return bad();
                r.frames_ = frame;
                ended = true;
                break;
            case 'g': r.gone_.emplace(frame, unescape(rest)); break;
            case 's': {
                // escape() leaves no raw tab in a field's name or value, so the first one is the
                // separator.
                const size_t tab = rest.find('\t');
                if (tab == std::string::npos) return bad();
                r.changes_.emplace(frame, std::pair{unescape(rest.substr(0, tab)), unescape(rest.substr(tab + 1))});
                break;
            }
            default: return bad();
        }
    }
    if (r.version_.empty()) {
        error = engine::quoted(path) + " does not say which version recorded it";
        return std::nullopt;
    }
    // A recording ends with its frame count and last state: without them it
    // was cut short (it would play on with no input and nothing to compare).
    if (!ended) {
        error = engine::quoted(path) + " is damaged: it ends without its closing record (cut short?)";
        return std::nullopt;
    }
    // An end record of 3600 needs 3600 distinct frames with a state, the last of them frame 3600.
    // If the `f` record of frame 1200 is lost, the map holds 3599 and the file is refused.
    const bool everyFrame = r.states_.size() == static_cast<size_t>(r.frames_) &&
                            (r.frames_ == 0 || r.states_.rbegin()->first == r.frames_);
    if (!everyFrame || r.lastFrame_ > r.frames_ || (r.frames_ > 0 && r.states_[r.frames_] != lastState)) {
        error = engine::quoted(path) + " is damaged: its closing record (" + std::to_string(r.frames_) +
                " frames) does not match the records before it (" + std::to_string(r.states_.size()) +
                " frame states, the last of frame " +
                std::to_string(r.states_.empty() ? 0 : r.states_.rbegin()->first) + ")";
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
        else if (it->second.kind == 'c') ok = giveRecordedClick(it->second.text, error);
        else ok = runAction(it->second.text, error);
        // A record that cannot be given is only logged, and the frame's other inputs still follow;
        // what its absence changes in the game is left to check().
        if (!ok)
            engine::log(engine::LogLevel::Warn, "replay: frame " + std::to_string(frame) + ": could not give " +
                                                    engine::quoted(it->second.text) + " " + error);
    }
}

bool Replay::check(int64_t frame, std::string& report) {
    // Only the first differing frame is kept, and its report waits for a frame with a field
    // digest. If the state differs at frame 61 and fields were recorded at 60 and 120, check()
    // returns true until 120, then names frame 61 with the fields of 120.
    if (const auto s = states_.find(frame); firstDiffering_ == 0 && s != states_.end() && frameDigest() != s->second)
        firstDiffering_ = frame;
    auto d = digests_.find(frame);
    if (d == digests_.end()) return true;
    auto [from, to] = changes_.equal_range(frame);
    // The records hold changes only, so they are applied even when nothing differs. Skipping a
    // frame that has a digest would leave state_ stale for all later comparisons.
    for (auto it = from; it != to; ++it) state_[it->second.first] = it->second.second;
    auto [goneFrom, goneTo] = gone_.equal_range(frame);
    for (auto it = goneFrom; it != goneTo; ++it) state_.erase(it->second);
    const auto now = snapshot();
    const bool fieldsDiffer = digest(now) != d->second;
    if (!fieldsDiffer && firstDiffering_ == 0) return true;
    // Name what differs: fields with other values, fields only one side has.
    std::ostringstream out;
    out << "replay: frame " << (firstDiffering_ ? firstDiffering_ : frame) << " differs from the recording";
    if (firstDiffering_ && firstDiffering_ != frame)
        out << "; the fields as they stand at frame " << frame << ", the next that recorded them:";
    size_t shown = 0, differing = 0;
    std::map<std::string, std::string> live(now.begin(), now.end());
    auto show = [&](const std::string& key, const std::string& was, const std::string& is) {
        // Fields past the limit are still counted: with 15 differing, 12 are listed and the last
        // line says 3 more.
        if (++differing > kMostFieldsShown) return;
        ++shown;
        // An empty value prints as (none), just like a field that one side lacks.
        out << "\n  " << key << ": recorded " << (was.empty() ? "(none)" : engine::quoted(was)) << ", now "
            << (is.empty() ? "(none)" : engine::quoted(is));
    };
    for (const auto& [k, v] : state_) {
        auto it = live.find(k);
        if (it == live.end()) show(k, v, "");
        else if (it->second != v) show(k, v, it->second);
    }
    // The first loop covers every recorded field, so only fields without a recorded counterpart
    // are left here and none is counted twice.
    for (const auto& [k, v] : live)
        if (!state_.count(k)) show(k, "", v);
    if (differing > shown) out << "\n  ... and " << differing - shown << " more field(s)";
    if (differing == 0) out << "\n  no field differs in its text: the difference is finer, or in an object's place";
    report = out.str();
    return false;
}

bool Replay::finish(int64_t framesPlayed, std::string& report) {
    // Still set here when no field digest came after the differing frame, so check() never got to
    // report it.
    if (firstDiffering_) {
        report = "replay: frame " + std::to_string(firstDiffering_) +
                 " differs from the recording (the run ended before a frame that recorded its fields)";
        return false;
    }
    // Every compared frame may match and the run still fail, for instance when it stops at frame
    // 3500 of 3600.
    if (framesPlayed == frames_) return true;
    report = "replay: the recording has " + std::to_string(frames_) + " frames, and this run played " +
             std::to_string(framesPlayed);
    return false;
}

}  // namespace holdout

/*
 * Plays a parsed scenario against the running engine, frame by frame. The caller passes giveDue
 * the runtime of the coming frame, lets the frame run, calls checkAfterFrame, and calls finish
 * once at the end. Due statements become input, clicks or game actions before the frame, while
 * expects are only queued there and judged after it. The lists of watches and states run parallel
 * to the scenario's own lists, so one index serves a statement, its watch and its state.
 */
#include "app/scenario/scenario_run.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "app/scenario/actions.h"
#include "app/writable.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"

namespace holdout {

// An absent value, or one of the other kind than the check's, makes every operator false, `!=`
// included: `scene != 3` fails because scene reads a text. Texts compare byte by byte, so
// "Level10" < "Level9" holds.
bool holds(const Check& c, const Value& v) {
    if (!v.present || v.isText != c.textValue) return false;
    const int cmp = v.isText ? v.text.compare(c.text) : (v.number < c.number ? -1 : v.number > c.number ? 1 : 0);
    switch (c.op) {
        case Check::Op::Eq: return cmp == 0;
        case Check::Op::Ne: return cmp != 0;
        case Check::Op::Lt: return cmp < 0;
        case Check::Op::Le: return cmp <= 0;
        case Check::Op::Gt: return cmp > 0;
        case Check::Op::Ge: return cmp >= 0;
    }
    return false;
}

std::optional<std::string> readScenarioFile(const std::string& path, std::string& error) {
    if (error = readableFileProblem(path, "scenario", kMostScenarioBytes); !error.empty()) return std::nullopt;
    const std::string name = "the scenario " + engine::quoted(path);
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        // Read to the limit and one byte past it, in case the file grew since it was measured.
        text.resize(kMostScenarioBytes + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
    }
    // Reading fewer bytes than asked for sets the fail bit together with the eof bit, which is the
    // normal end for a file within the limit. Failure without eof means that the open or the read
    // itself went wrong.
    if (!in && !in.eof()) error = "cannot read " + name;
    else if (text.size() > kMostScenarioBytes)
        error = name + " has more than " + std::to_string(kMostScenarioBytes) + " bytes";
    if (!error.empty()) return std::nullopt;
    return text;
}

ScenarioRun::ScenarioRun(Scenario s, std::string file) : s_(std::move(s)), file_(std::move(file)) {
    std::string unused;
    // Gives nothing for an action that is no expect, but still takes a place in the list, which
    // keeps the indexes of watches and statements equal.
    auto expectWatch = [&](const Action& a) {
        return a.kind == Action::Kind::Expect ? Watch::parse(a.check.watch, unused) : std::nullopt;
    };
    for (const Action& a : s_.timeline) watches_.push_back(expectWatch(a));
    for (const Action& a : s_.whens) {
        whenConditions_.push_back(*Watch::parse(a.condition.watch, unused));
        whenWatches_.push_back(expectWatch(a));
    }
    whenState_.assign(s_.whens.size(), kWhenWaiting);
    for (const Check& c : s_.always) always_.push_back(*Watch::parse(c.watch, unused));
    alwaysFailed_.assign(s_.always.size(), 0);
    alwaysRead_.assign(s_.always.size(), 0);
    alwaysUnread_.assign(s_.always.size(), 0);
}

// A `when` counts until its action is given, so one whose condition never comes to hold keeps this
// true. Always-checks do not count.
bool ScenarioRun::pending() const {
    return next_ < s_.timeline.size() ||
           std::any_of(whenState_.begin(), whenState_.end(), [](uint8_t w) { return w != kWhenDone; });
}

void ScenarioRun::give(const Action& a, Watch* expectWatch, Recorder& rec) {
    auto& input = engine::InputSystem::get();
    std::string error;
    switch (a.kind) {
        case Action::Kind::Press:
            for (const auto& c : a.controls) c.isAnalog() ? input.setAxis(c, a.value) : input.press(c);
            break;
        case Action::Kind::Release:
            for (const auto& c : a.controls) c.isAnalog() ? input.setAxis(c, 0) : input.release(c);
            break;
        case Action::Kind::Tap:
            // Press and release both go in before the same frame, with no frame between them.
            for (const auto& c : a.controls) input.press(c), input.release(c);
            break;
        case Action::Kind::Click:
            if (clickObject(a.target, error)) rec.click(a.target);
            else fail(a.line, error);
            break;
        case Action::Kind::Finger: giveFinger(a); break;
        case Action::Kind::Set:
        case Action::Kind::Load: {
            // The statement is put back into one line, such as `set timeScale 0.5`, because the
            // same text is run and then handed to the recorder. A line that fails is not recorded.
            const std::string line = (a.kind == Action::Kind::Set ? "set " : "load ") + a.target +
                                     (a.kind == Action::Kind::Set ? " " + a.text : "");
            if (runAction(line, error)) rec.action(line);
            else fail(a.line, error);
            break;
        }
        // The check waits for checkAfterFrame, so it sees the effect of all actions given for this
        // frame, even of those that follow it in the file.
        case Action::Kind::Expect: dueExpects_.push_back({&a.check, expectWatch}); break;
    }
}

// The reference screen's point on the screen as it is now; the touch itself is
// recorded as input, like every other.
void ScenarioRun::giveFinger(const Action& a) {
    const engine::Vec2 p = engine::UiSystem::get().fromReferenceScreen(a.point);
    auto& input = engine::InputSystem::get();
    switch (a.fingerMove) {
        case Action::FingerMove::Down: input.beginTouch(a.finger, p); break;
        case Action::FingerMove::Move: input.moveTouch(a.finger, p); break;
        case Action::FingerMove::Up: input.endTouch(a.finger); break;
        case Action::FingerMove::Tap:
            input.beginTouch(a.finger, p);
            input.endTouch(a.finger);
            break;
    }
}

void ScenarioRun::giveDue(double runtime, Recorder& rec) {
    dueExpects_.clear();
    // A runtime added up from frame times can fall just short of the written time: ten times 0.1
    // gives 0.9999999999999999. The tolerance still lets an action at 1 go in that frame. The loop
    // stops at the first action not yet due, which relies on the timeline being sorted.
    for (; next_ < s_.timeline.size() && s_.timeline[next_].at <= runtime + 1e-9; ++next_)
        give(s_.timeline[next_], watches_[next_] ? &*watches_[next_] : nullptr, rec);
    for (size_t i = 0; i < s_.whens.size(); ++i) {
        if (whenState_[i] != kWhenDue) continue;
        whenState_[i] = kWhenDone;
        give(s_.whens[i], whenWatches_[i] ? &*whenWatches_[i] : nullptr, rec);
    }
}

void ScenarioRun::checkAfterFrame() {
    for (const DueExpect& e : dueExpects_) check(*e.check, *e.watch);
    // A frame in which the watch reads nothing (every game value while a
    // scene loads) is skipped and counted, not failed.
    for (size_t i = 0; i < always_.size(); ++i) {
        const Value v = always_[i].read();
        if (!v.present) {
            ++alwaysUnread_[i];
            continue;
        }
        ++alwaysRead_[i];
        // Counts every failing frame but reports only the first: a check broken for 500 frames
        // adds one failure, and finish prints the 500.
        if (!holds(s_.always[i], v) && alwaysFailed_[i]++ == 0) check(s_.always[i], always_[i]);
    }
    // A `when` starts on the change from not holding to holding, so that the
    // state of a scene not yet started (every panel still shown) starts nothing.
    for (size_t i = 0; i < s_.whens.size(); ++i) {
        // Relies on the order of the state constants: waiting and seen-false are still watched,
        // due and done are left alone.
        if (whenState_[i] > kWhenSeenFalse) continue;
        // A watch that reads nothing counts as not holding. With a condition true in frames 1 to
        // 3, false in 4 and true in 5, the state turns due after frame 5 and the action is given
        // before frame 6.
        const bool now = holds(s_.whens[i].condition, whenConditions_[i].read());
        if (!now) whenState_[i] = kWhenSeenFalse;
        else if (whenState_[i] == kWhenSeenFalse) whenState_[i] = kWhenDue;
    }
}

void ScenarioRun::finish() {
    for (size_t i = 0; i < always_.size(); ++i) {
        if (alwaysFailed_[i] > 1)
            std::printf("%s:%d: failed in %d frames in all\n", file_.c_str(), s_.always[i].line, alwaysFailed_[i]);
        // Without this failure a check that had nothing to read during the whole run would pass
        // unnoticed.
        if (alwaysRead_[i] == 0)
            fail(s_.always[i].line,
                 s_.always[i].source + " was never checked: " + always_[i].name() + " read nothing in any frame");
        else if (alwaysUnread_[i] > 0)
            std::printf("%s:%d: checked in %d frames; skipped %d in which %s read nothing\n", file_.c_str(),
                        s_.always[i].line, alwaysRead_[i], alwaysUnread_[i], always_[i].name().c_str());
    }
    char at[32];
    std::snprintf(at, sizeof at, "%g", engine::time().realtimePrecise());
    // A repeated statement says it once, with how many of its times were left.
    std::vector<std::pair<int, int>> left;  // line, times; in the order they were due
    // With `every 10 from 5 to 60` and a run ended at 30 s, the times 35, 45 and 55 are left, so
    // its line fails once, with "(3 times)".
    for (size_t i = next_; i < s_.timeline.size(); ++i) {
        const int line = s_.timeline[i].line;
        auto it = std::find_if(left.begin(), left.end(), [&](const auto& l) { return l.first == line; });
        if (it == left.end()) left.emplace_back(line, 1);
        else ++it->second;
    }
    for (const auto& [line, times] : left)
        fail(line, std::string("never ran") + (times > 1 ? " (" + std::to_string(times) + " times)" : "") +
                       ": the run ended at runtime " + at + " s");
    for (size_t i = 0; i < s_.whens.size(); ++i)
        if (whenState_[i] != kWhenDone) {
            const Value v = whenConditions_[i].read();
            fail(s_.whens[i].line, "never ran: " + s_.whens[i].condition.source + " never held before the run ended at runtime " +
                                       at + " s (" + whenConditions_[i].name() + " is " + v.str() + ")");
        }
}

void ScenarioRun::check(const Check& c, Watch& w) {
    const Value v = w.read();
    if (holds(c, v)) return;
    fail(c.line, c.source + " failed: " + w.name() + " is " + v.str());
}

void ScenarioRun::fail(int line, const std::string& why) {
    ++failures_;
    std::printf("%s:%d: at runtime %.3f s (game time %.3f s): %s\n", file_.c_str(), line,
                engine::time().realtimePrecise(), engine::time().timePrecise(), why.c_str());
}

}  // namespace holdout

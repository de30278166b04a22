/*
 * Plays a parsed scenario against the running engine and counts what goes wrong. Each frame needs
 * giveDue() before it and checkAfterFrame() after it: the first hands over inputs and actions and
 * notes the expects that are due, the second reads their watches once the frame has run. next_
 * moves forward only, and whatever it has not reached when finish() is called counts as a failure.
 * Failures are printed with file and line and do not stop the run.
 */
#include "app/scenario_run.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"

namespace holdout {

// A value that is missing or of the other type fails each operator, != too: `health != 0` is false
// while no health component exists. Text is ordered character by character, so "10" is less than
// "9".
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

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, not nothing; a failed open is what gives nothing.
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ScenarioRun::ScenarioRun(Scenario s, std::string file) : s_(std::move(s)), file_(std::move(file)) {
    std::string unused;
    // watches_ has one entry per action, empty unless it is an expect, so one index serves both
    // lists. s_ is read here because `s` has been moved from.
    for (const Action& a : s_.timeline)
        watches_.push_back(a.kind == Action::Kind::Expect ? Watch::parse(a.check.watch, unused) : std::nullopt);
    // The dereference relies on parseCheck() having parsed the same name before.
    for (const Check& c : s_.always) always_.push_back(*Watch::parse(c.watch, unused));
    alwaysFailed_.assign(s_.always.size(), 0);
}

void ScenarioRun::giveDue(double runtime, Recorder& rec) {
    dueExpects_.clear();
    // The small margin absorbs rounding: a runtime that comes out as 0.9999999999999999 still
    // gives an action at 1. Several actions may fall due in one call.
    for (; next_ < s_.timeline.size() && s_.timeline[next_].at <= runtime + 1e-9; ++next_) {
        const Action& a = s_.timeline[next_];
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
                for (const auto& c : a.controls) input.press(c), input.release(c);
                break;
            case Action::Kind::Click:
                // Only what worked is recorded; a failed click is reported and the loop goes on to
                // the next action.
                if (clickObject(a.target, error)) rec.click(a.target);
                else fail(a.line, error);
                break;
            case Action::Kind::Set:
            case Action::Kind::Load: {
                const std::string line = (a.kind == Action::Kind::Set ? "set " : "load ") + a.target +
                                         (a.kind == Action::Kind::Set ? " " + a.text : "");
                if (runAction(line, error)) rec.action(line);
                else fail(a.line, error);
                break;
            }
            // Put off until the frame has run, so an expect is checked after all actions given in
            // the same call, even those that follow it in the file.
            case Action::Kind::Expect: dueExpects_.push_back(next_); break;
        }
    }
}

void ScenarioRun::checkAfterFrame() {
    for (size_t i : dueExpects_) check(s_.timeline[i].check, *watches_[i]);
    // An always-check that breaks is printed and counted as a failure once; later bad frames only
    // raise its counter. With 40 bad frames there is one message, one failure and, from finish(),
    // a line with the 40.
    for (size_t i = 0; i < always_.size(); ++i)
        if (!holds(s_.always[i], always_[i].read()) && alwaysFailed_[i]++ == 0) check(s_.always[i], always_[i]);
}

// To be called once, after the last frame: a second call would count the leftover actions again.
void ScenarioRun::finish() {
    for (size_t i = 0; i < always_.size(); ++i)
        if (alwaysFailed_[i] > 1)
            std::printf("%s:%d: failed in %d frames in all\n", file_.c_str(), s_.always[i].line, alwaysFailed_[i]);
    char at[32];
    std::snprintf(at, sizeof at, "%g", engine::time().realtimePrecise());
    for (size_t i = next_; i < s_.timeline.size(); ++i)
        fail(s_.timeline[i].line, std::string("never ran: the run ended at runtime ") + at + " s");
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

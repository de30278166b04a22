// A scenario in play, for every program that runs one (the headless runner
// and the window): each frame it gives the inputs and actions that are due,
// then checks the expectations of that moment and the always-checks.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/scenario/scenario.h"
#include "app/watch.h"

namespace holdout {

/// Whether a check holds for a value read from the game.
bool holds(const Check& c, const Value& v);

/// The largest scenario file read: far more lines than any test needs, and
/// parsed in a fraction of a second.
constexpr uintmax_t kMostScenarioBytes = 1 << 20;

/// The whole of a scenario file; nothing, and why in `error`, for one that
/// cannot be read, a folder, or one over kMostScenarioBytes.
std::optional<std::string> readScenarioFile(const std::string& path, std::string& error);

class ScenarioRun {
public:
    /// Every watch the scenario names must parse (see Scenario::watchNames).
    ScenarioRun(Scenario s, std::string file);
    /// Gives the inputs and actions due by `runtime` (the runtime after the coming frame).
    void giveDue(double runtime, Recorder& rec);
    /// Checks what is due after a frame: the expects of this moment and every always-check.
    void checkAfterFrame();
    /// A timed statement still to come, or a `when` still waiting.
    bool pending() const;
    /// Statements the run ended before; each is a failure.
    void finish();
    int failures() const { return failures_; }

private:
    void give(const Action& a, Watch* expectWatch, Recorder& rec);
    void giveFinger(const Action& a);
    void check(const Check& c, Watch& w);
    void fail(int line, const std::string& why);
    Scenario s_;
    std::string file_;
    std::vector<std::optional<Watch>> watches_;
    std::vector<Watch> always_;
    std::vector<int> alwaysFailed_;
    std::vector<int> alwaysRead_, alwaysUnread_;  // frames in which each always-check read a value, and not
    struct DueExpect {
        const Check* check;
        Watch* watch;
    };
    std::vector<DueExpect> dueExpects_;
    // `when` statements: the condition's watch, the expect's, and where each stands.
    static constexpr uint8_t kWhenWaiting = 0, kWhenSeenFalse = 1, kWhenDue = 2, kWhenDone = 3;
    std::vector<Watch> whenConditions_;
    std::vector<std::optional<Watch>> whenWatches_;
    std::vector<uint8_t> whenState_;
    size_t next_ = 0;
    int failures_ = 0;
};

}  // namespace holdout

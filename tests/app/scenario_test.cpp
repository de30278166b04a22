// Scenarios, watches, traces and replays through the `holdout` program itself,
// on the shipped scenes: what a designer or tester types is what is tested.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/allocations.h"
#include "app/runner.h"
#include "app/scenario/scenario.h"
#include "modes/damage.h"

namespace {

namespace fs = std::filesystem;

// The exit code and both captured streams of one run. has() searches stdout alone, so checks on
// messages sent to stderr go through err directly.
struct Outcome {
    int rc = 0;
    std::string out, err;
    bool has(const std::string& s) const { return out.find(s) != std::string::npos; }
};

// One program run, as a fresh `holdout` would start it.
Outcome play(std::vector<std::string> args) {
    // The counter is static and outlives a run, so deaths from an earlier run in this process
    // would carry over without the reset.
    Arcade::Damage::timesDied = 0;
    args.insert(args.begin(), "holdout");
    // The pointers lead into the strings of args, so the program name goes in first: an insert
    // after this point could move the strings and leave argv dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Both streams are captured before the run and collected right after it, with no early return
    // between. googletest allows one capture per stream at a time, so play() cannot be called
    // while another capture is open.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome r;
    r.rc = holdout::runMain(static_cast<int>(argv.size()), argv.data());
    r.err = testing::internal::GetCapturedStderr();
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

class Files : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: the release and sanitizer suites may run at once.
        dir_ = fs::temp_directory_path() /
               ("holdout_app_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    /// A CSV trace of this test's folder: its first comment line, its header and its rows.
    struct Trace {
        std::string comment, header;
        std::vector<std::string> rows;
    };
    Trace trace(const std::string& name) const {
        Trace t;
        std::istringstream csv(read(path(name)));
        std::getline(csv, t.comment);
        std::getline(csv, t.header);
        for (std::string line; std::getline(csv, line);) t.rows.push_back(line);
        return t;
    }
    fs::path dir_;
};

// --- the language ----------------------------------------------------------------------------------

TEST(ScenarioParser, NamesTheLineAndTheFaultOfEveryMalformedStatement) {
    struct Bad {
        const char* line;
        const char* mentions;
    };
    const Bad bad[] = {
        {"jump 3", "not a statement"},
        {"seed", "takes one value"},
        {"seed x", "whole number"},
        {"seconds -4", "seconds"},
        {"bot maybe", "on or off"},
        {"prefs :memory:", "not a file"},
        {"graphics-memory 0", "graphics-memory"},
        {"at", "needs a time and an action"},
        {"at soon tap touch.Cancel", "not a time"},
        {"at -1 tap touch.Cancel", "not a time"},
        {"at 3 dance", "not an action"},
        {"at 3 tap", "needs an input"},
        {"at 3 tap Cancel", "not an input"},
        {"at 3 tap key.NoSuchKey", "not a key name"},
        {"at 3 tap touch.Cancel now", "takes one input"},
        {"at 3 press axis.touch.Vertical", "needs the axis value"},
        {"at 3 press axis.touch.Vertical fast", "needs the axis value"},
        {"at 3 tap axis.touch.Vertical", "not tapped"},
        {"at 3 click", "one object name"},
        {"at 3 set wave", "set takes WATCH VALUE"},
        {"at 3 set nonsense 4", "not a watch"},
        {"at 3 expect wave", "WATCH OP VALUE"},
        {"at 3 expect wave = 1", "is not one of"},
        {"at 3 expect wave == one", "not a number"},
        {"at 3 expect Timer/Text.text == \"00:10", "not closed"},
        {"at 3 expect /Text.text == 1", "not a watch"},
        {"at 3 expect pref. == 1", "preference key"},
        {"always health >", "WATCH OP VALUE"},
        {"at 3 expect shown. == true", "needs an object name"},
        {"every 0.4 tap touch.Cancel", "every takes SECONDS from TIME to TIME"},
        {"every 0.4 from 1 until 5 tap touch.Cancel", "every takes SECONDS from TIME to TIME"},
        {"every 0 from 1 to 5 tap touch.Cancel", "a step above 0"},
        {"every 1 from 5 to 1 tap touch.Cancel", "does not end before"},
        {"every 1 from soon to 5 tap touch.Cancel", "not a time"},
        {"every 0.0001 from 0 to 100 tap touch.Cancel", "more than 100000"},
        {"every 1 from 1 to 5 dance", "not an action"},
        {"when kills == 1", "when takes a check"},
        {"when kills = 1 tap touch.Cancel", "is not one of"},
        {"when kills == 1 click", "one object name"},
        {"when kills == 1 expect wave", "WATCH OP VALUE"},
        {"at 3 finger", "whole-number id"},
        {"at 3 finger one down 1 2", "whole-number id"},
        {"at 3 finger 1.5 down 1 2", "whole-number id"},
        {"at 3 finger 1 press 1 2", "not one of down, move, up, tap"},
        {"at 3 finger 1 down 100", "takes X Y"},
        {"at 3 finger 1 move 100 nan", "takes X Y"},
        {"at 3 finger 1 up 5 5", "takes nothing more"},
    };
    for (const Bad& b : bad) {
        // The bad line comes third, after a comment and a good line.
        const std::string text = "# a comment\nat 1 tap touch.Cancel\n" + std::string(b.line) + "\n";
        std::string error;
        EXPECT_FALSE(holdout::parseScenario(text, error)) << b.line;
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << b.line << " -> " << error;
        EXPECT_NE(error.find(b.mentions), std::string::npos) << b.line << " -> " << error;
    }
}

// The six lines are sorted into three lists: "seed 9" into defaults, the four "at" lines into
// timeline and the "always" line into always. Each timeline entry keeps its line number, which is
// how the order is checked.
TEST(ScenarioParser, KeepsFileOrderWithinAMomentAndReadsEveryForm) {
    std::string error;
    auto s = holdout::parseScenario(
        "seed 9   # trailing comment\n"
        "at 5 expect Timer/Text.text == \"00:05 # not a comment\"\n"
        "at 2 press axis.touch.Vertical 0.5\n"
        "at 5 tap touch.Cancel\n"
        "at 2 release axis.touch.Vertical\n"
        "always health >= 0\n",
        error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->defaults.size(), 1u);
    // The value is kept as text, with the trailing comment and the spaces before it removed.
    EXPECT_EQ(s->defaults[0].value, "9");
    ASSERT_EQ(s->timeline.size(), 4u);
    EXPECT_EQ(s->timeline[0].line, 3);  // by time, then by line
    EXPECT_FLOAT_EQ(s->timeline[0].value, 0.5f);
    EXPECT_EQ(s->timeline[1].line, 5);
    EXPECT_EQ(s->timeline[2].line, 2);
    // Inside quotes a # is part of the text, unlike the one after "seed 9", which starts a
    // comment.
    EXPECT_EQ(s->timeline[2].check.text, "00:05 # not a comment");
    EXPECT_EQ(s->timeline[3].line, 4);
    ASSERT_EQ(s->timeline[3].controls.size(), 2u) << "touch.Cancel presses the touch button and the touch key";
    EXPECT_EQ(s->always.size(), 1u);
}

TEST(ScenarioParser, FingersGoDownMoveTapAndLiftAtReferenceScreenPoints) {
    std::string error;
    auto s = holdout::parseScenario(
        "at 1 finger 0 down 250 310\n"
        "at 1.5 finger 0 move 250.5 420\n"
        "at 2 finger 0 up\n"
        "when kills == 1 finger -3 tap 1720 320\n",
        error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->timeline.size(), 3u);
    using M = holdout::Action::FingerMove;
    const M moves[] = {M::Down, M::Move, M::Up};
    const engine::Vec2 points[] = {{250, 310}, {250.5f, 420}, {0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s->timeline[i].kind, holdout::Action::Kind::Finger);
        EXPECT_EQ(s->timeline[i].fingerMove, moves[i]) << i;
        EXPECT_EQ(s->timeline[i].point, points[i]) << i;
    }
    ASSERT_EQ(s->whens.size(), 1u);
    EXPECT_EQ(s->whens[0].finger, -3);
    EXPECT_EQ(s->whens[0].fingerMove, M::Tap);
    EXPECT_TRUE(s->usesFingers());
}

TEST(ScenarioParser, EveryRepeatsItsActionUpToTheEndOfItsSpanAndWhenWaitsForItsCheck) {
    std::string error;
    auto s = holdout::parseScenario(
        "every 0.1 from 2 to 2.3 tap touch.mouse.0\n"
        "every 5 from 1 to 1 click ContinueKey\n"
        "when shown.XPTutorial == true click ContinueKey\n"
        "when kills >= 4 expect Timer/Text.text != \"00:00\"\n",
        error);
    ASSERT_TRUE(s) << error;
    std::vector<double> taps;
    for (const auto& a : s->timeline)
        if (a.line == 1) taps.push_back(a.at);
    ASSERT_EQ(taps.size(), 4u) << "2, 2.1, 2.2 and 2.3: the end of the span is not lost to rounding";
    EXPECT_DOUBLE_EQ(taps[3], 2.3);
    EXPECT_EQ(s->timeline.front().line, 2) << "a span of one moment runs once, in time order";
    ASSERT_EQ(s->whens.size(), 2u);
    EXPECT_EQ(s->whens[0].condition.watch, "shown.XPTutorial");
    EXPECT_EQ(s->whens[0].target, "ContinueKey");
    EXPECT_EQ(s->whens[1].check.text, "00:00");
    EXPECT_EQ(s->whens[1].line, 4);
    // Every watch a statement names is checked before the run, the conditions' too.
    const auto names = s->watchNames();
    EXPECT_NE(std::find(names.begin(), names.end(), std::pair<std::string, int>{"kills", 4}), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), std::pair<std::string, int>{"Timer/Text.text", 4}), names.end());
}

// --- one scenario per play scene ---------------------------------------------------------------------

TEST_F(Files, ArcadeScenarioPausesWithCancelAndAWrongExpectationFailsNamingItsLine) {
    // Both runs play copies of the shipped scenario, the first unchanged. That shows the file
    // passes as it stands, so the failure of the second run comes from the one edit.
    const std::string shipped = read(std::string(HOLDOUT_SOURCE_DIR) + "/scenarios/arcade_pause.txt");
    ASSERT_FALSE(shipped.empty());
    Outcome good = play({"--scenario", write("good.txt", shipped), "--quiet"});
    EXPECT_EQ(good.rc, 0) << good.out;
    EXPECT_TRUE(good.has("every check passed")) << good.out;

    // One expectation changed: the clock cannot have run on while the menu was open.
    std::string wrong = shipped;
    // Has to match the shipped file to the character. If that statement is reworded, the assertion
    // below ends the test before replace() is given a position that does not exist.
    const std::string was = "at 25 expect Timer/Text.text == \"00:19\"";
    const size_t at = wrong.find(was);
    ASSERT_NE(at, std::string::npos);
    wrong.replace(at, was.size(), "at 25 expect Timer/Text.text == \"00:24\"");
    int line = 1;
    for (size_t i = 0; i < at; ++i) line += wrong[i] == '\n';
    const std::string file = write("wrong.txt", wrong);
    Outcome bad = play({"--scenario", file, "--quiet"});
    // Exit code 1 means that the run took place and something in it failed; a run that is refused
    // at the start ends with 2.
    EXPECT_EQ(bad.rc, 1) << bad.out;
    EXPECT_TRUE(bad.has(file + ":" + std::to_string(line) + ": ")) << bad.out;
    EXPECT_TRUE(bad.has("Timer/Text.text is \"00:19\"")) << bad.out;
    // Exactly one failure: the changed expectation must not disturb the other checks of the
    // scenario.
    EXPECT_TRUE(bad.has("1 check(s) failed")) << bad.out;
}

// Scenario moments count runtime, while --seconds counts game time. Asking for time > 2 at moment
// 4 therefore leaves less than two seconds for the opening freeze, and timeScale == 1 shows that
// it has ended.
TEST_F(Files, TutorialStartsOnTheTouchKeyEAsAPlayerWouldContinue) {
    // The tutorial opens frozen behind its first screen until "E" is touched.
    Outcome r = play({"--scene", "3", "--seconds", "8", "--frame-time", "0.05", "--quiet", "--scenario",
                  write("tutorial.txt",
                        "at 4 expect scene == \"Tutorial\"\n"
                        "at 4 expect time > 2\n"
                        "at 4 expect timeScale == 1\n"
                        "always kills >= 0\n")});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(r.has("summary: 8.0 s of game time")) << r.out;
    EXPECT_FALSE(r.has("stopped:")) << r.out;
}

TEST_F(Files, AWhenStartsOnItsCheckComingToHoldAndOneThatNeverDoesFailsAtTheEnd) {
    // Every lesson panel stands shown in the frame the scene is built, before
    // the manager hides them: a `when` waits for the change, not the first look.
    const std::string file = write("when.txt",
                                   "bot off\n"
                                   "seconds 3\n"
                                   "when shown.XPTutorial == true click ContinueKey\n"
                                   "at 0.9 expect timeScale == 0\n"
                                   "at 1 click ContinueKey\n"
                                   "when timeScale == 1 expect time < 0.2\n"
                                   "when kills == 99 tap touch.E\n"
                                   "every 1 from 100 to 200 tap touch.Cancel\n");
    Outcome r = play({"--scene", "Tutorial", "--frame-time", "0.05", "--quiet", "--scenario", file});
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_TRUE(r.has("summary: 3.0 s of game time")) << "the key started the frozen tutorial: " << r.out;
    EXPECT_TRUE(r.has(file + ":3: ")) << r.out;
    EXPECT_TRUE(r.has("never ran: shown.XPTutorial == true never held before the run ended")) << r.out;
    EXPECT_TRUE(r.has(file + ":7: ")) << r.out;
    EXPECT_TRUE(r.has(file + ":8: ")) << r.out;
    EXPECT_TRUE(r.has("never ran (101 times)")) << r.out;
    EXPECT_TRUE(r.has("3 check(s) failed")) << "lines 4 and 6 held: " << r.out;
}

TEST_F(Files, CampaignStatusReadsItsOwnManagerAndHealthAndItsMenuPauses) {
    Outcome r = play({"--scene", "5", "--seconds", "12", "--frame-time", "0.05", "--status-every", "4", "--quiet",
                  "--scenario",
                  write("campaign.txt",
                        "at 3 expect wave >= 1\n"
                        "at 3 expect health == 100\n"
                        "at 3 expect Campaign::Damage.PlayerIsDead == false\n"
                        "at 5 tap touch.Cancel\n"
                        "at 5.2 expect Campaign::GameManager.isPause == true\n"
                        "at 5.2 expect timeScale == 0\n"
                        "at 7 tap touch.Cancel\n"
                        "at 7.2 expect Campaign::GameManager.isPause == false\n")});
    EXPECT_EQ(r.rc, 0) << r.out;
    // The dot does not match a newline, so scene, wave and health must stand on the same status
    // line. [1-9] rejects wave 0, which a status that found no campaign manager could not be told
    // from.
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(scene=Outpost wave=[1-9][0-9]* .* health=100\.0)"))) << r.out;
    EXPECT_FALSE(r.has("health=0.0")) << r.out;
}

TEST_F(Files, ARestartFromThePauseMenuCountsInTheSummaryAndBringsTheLevelBackWhole) {
    // Restarts are counted however they are asked for: here a scripted click, no bot.
    Outcome r = play({"--scene", "Outpost", "--seconds", "12", "--no-bot", "--quiet", "--scenario",
                      write("restart.txt",
                            "at 0.5 expect zombies == 22\n"
                            "at 1 set Campaign::Damage.CurrentHealth 40\n"
                            "at 2 tap touch.Cancel\n"
                            "at 2.2 click RestartButton\n"
                            "at 2.3 expect scene == \"Loading\"\n"
                            "at 8 expect scene == \"Outpost\"\n"
                            "at 8 expect health == 100\n"
                            "at 8 expect zombies == 22\n")});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(r.has(", 1 restart(s)")) << r.out;
}

TEST_F(Files, HostWatchesCountTheLoggingHostsCallsAndHealthIsSetOnTheScenesOwnPlayer) {
    Outcome r = play({"--scene", "GameScene", "--seconds", "8", "--no-bot", "--quiet", "--scenario",
                      write("host.txt",
                            "at 0.5 expect host.ShowPause == 0\n"
                            "at 0.5 expect host.last == \"\"\n"
                            "at 1 tap touch.Cancel\n"
                            "at 1.1 expect host.ShowPause == 1\n"
                            "at 1.1 expect host.last == \"ShowPause()\"\n"
                            "at 1.2 tap touch.Cancel\n"
                            "at 2 set health 0\n"
                            "at 2.1 expect Arcade::Damage.CurrentHealth <= 0\n"
                            "at 7 expect host.ShowDie == 1\n"
                            "at 7 expect host.ShowPause == 2\n")});
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_TRUE(r.has("host.txt:10: ")) << r.out;
    EXPECT_TRUE(r.has("host.ShowPause is 1")) << r.out;
    EXPECT_TRUE(r.has("1 check(s) failed")) << r.out;

    // Outside a play scene there is no health to set.
    r = play({"--scene", "StartScreen", "--seconds", "3", "--no-bot", "--quiet", "--scenario",
              write("nohealth.txt", "at 1 set health 0\n")});
    EXPECT_NE(r.rc, 0);
    EXPECT_NE((r.out + r.err).find("no play scene to set it in"), std::string::npos) << r.out << r.err;
}

// --- what a run refuses, and when it gives up -------------------------------------------------------------

// A name that is no watch, or a scene not in the table, is refused before any
// play; a name that reads nothing is refused once the whole run has passed
// without it reading a value (exit 2 either way), with the reason.
TEST_F(Files, UnknownWatchesAreRefusedWithExitTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
        bool beforePlay;
    };
    const Case cases[] = {
        {{"--watch", "Arcade::ManagerGame.NoSuchField"}, "has no field \"NoSuchField\"", false},
        {{"--watch", "NoSuchType.x"}, "no component of type NoSuchType", false},
        {{"--watch", "NoSuchObject/Text.text"}, "no object named \"NoSuchObject\"", false},
        {{"--watch", "wave."}, "not a watch", true},
        {{"--watch", "host."}, "needs a host method", true},
        {{"--watch", "clones."}, "\"clones.\" needs a template name", true},
        {{"--watch", "running."}, "\"running.\" needs an object name", true},
        {{"--scene", "Nowhere"}, "there is no scene \"Nowhere\"", true},
        {{"--scenario", write("s.txt", "\n\nat 1 expect Campaign::ManagerGame.Wavenum == 1\n")}, "s.txt:3: ", false},
        {{"--scenario", write("t.txt", "at 1 expect wave === 1\n")}, "line 1: ", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seconds", "2"});
        Outcome r = play(args);
        EXPECT_EQ(r.rc, 2) << c.args[1];
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        if (c.beforePlay) EXPECT_FALSE(r.has("summary:")) << "refused before any play: " << r.out;
        else EXPECT_NE(r.err.find("read nothing in the whole run"), std::string::npos) << r.err;
    }
}

// The zombies exist only once the spawner has cloned them from its pools, in
// the scene's start: a watch of theirs reads as soon as they do.
TEST_F(Files, AWatchOfWhatTheScenesStartMakesReadsOnceItExists) {
    Outcome r = play({"--seconds", "2", "--quiet", "--scenario",
                      write("z.txt", "at 1 expect Arcade::ZombieDie.HP > 0\n"), "--watch", "Arcade::ZombieDie.HP"});
    EXPECT_EQ(r.rc, 0) << r.err << r.out;
    EXPECT_TRUE(r.has("every check passed")) << r.out;
}

// Every game watch reads nothing while a scene loads: an always-check skips
// those frames and counts them, and fails only if it never read a value.
TEST_F(Files, AnAlwaysCheckSkipsTheFramesOfASceneLoadAndSaysHowMany) {
    // A death, and the bot's restart through the loading scene.
    Outcome r = play({"--seconds", "12", "--quiet", "--scenario",
                      write("a.txt", "always health >= 0\nalways xp >= 100\nat 2 set health 0\n"
                                     "at 11 expect scene == \"GameScene\"\n")});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(r.has("every check passed")) << r.out;
    EXPECT_TRUE(std::regex_search(
        r.out, std::regex(R"(a\.txt:1: checked in [0-9]+ frames; skipped [1-9][0-9]* in which health read nothing)")))
        << r.out;
}

// A click presses only what a finger could: the title's buttons lie under the
// channel home screen until its start and its "进入游戏" panel are pressed.
TEST_F(Files, AClickPressesOnlyWhatIsShownAndOnTopAtItsCentre) {
    Outcome r = play({"--seconds", "5", "--quiet", "--scenario",
                      write("c.txt", "scene 0\nbot off\nat 0.5 click OptionsButton\nat 0.5 click ResetButton\n"
                                     "at 0.6 click StartButton\nat 3 click KX_EnterGameButton\nat 3.5 click OptionsButton\n"
                                     "at 3.6 expect shown.ResetButton == true\n")});
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_TRUE(r.has("2 check(s) failed")) << r.out;
    EXPECT_TRUE(r.has("c.txt:3: at runtime 0.483 s (game time 0.483 s): \"OptionsButton\" is covered at its centre by "
                      "\"HomePanel\""))
        << r.out;
    EXPECT_TRUE(r.has("c.txt:4: at runtime 0.483 s (game time 0.483 s): no shown object named \"ResetButton\""))
        << r.out;
}

// A preference holds a 32-bit whole number: a value it cannot hold is a
// failed statement, not another number stored in its place.
TEST_F(Files, ASetOfAPreferenceRefusesWhatThePreferenceCannotHold) {
    Outcome r = play({"--seconds", "1", "--quiet", "--no-bot", "--scenario",
                      write("p.txt", "at 0.1 set pref.Q 7\nat 0.2 set pref.Q 99999999999\nat 0.3 set pref.Q -2147483649\n"
                                     "at 0.4 set pref.Q 1.5\nat 0.5 expect pref.Q == 7\nat 0.6 set pref.Q -2147483648\n"
                                     "at 0.7 expect pref.Q == -2147483648\n")});
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_TRUE(r.has("3 check(s) failed")) << r.out;
    for (const char* line : {"p.txt:2:", "p.txt:3:", "p.txt:4:"}) EXPECT_TRUE(r.has(line)) << line << r.out;
    EXPECT_TRUE(r.has("\"99999999999\" is not a whole number from -2147483648 to 2147483647")) << r.out;
    EXPECT_FALSE(r.has("p.txt:5:")) << "a refused value was stored: " << r.out;
    EXPECT_FALSE(r.has("p.txt:7:")) << r.out;
}

// A scenario that is a folder, or too large, is refused before play; values in
// messages are quoted escaped and cut short, with their length.
TEST_F(Files, ScenarioFilesAndTheValuesTheyQuoteAreKeptWithinBounds) {
    for (const std::string& bad : {dir_.string(), write("big.txt", std::string(2 << 20, '#'))}) {
        Outcome r = play({"--scenario", bad, "--seconds", "1"});
        EXPECT_EQ(r.rc, 2) << bad;
        EXPECT_FALSE(r.has("summary:")) << r.out;
        EXPECT_NE(r.err.find(bad == dir_.string() ? "is a folder" : "at most 1048576"), std::string::npos) << r.err;
    }
    const std::string odd = std::string("a\0b\x1b[2J", 7);
    Outcome r = play({"--seconds", "0.5", "--quiet", "--scenario",
                      write("q.txt", "at 0.1 expect scene == \"" + std::string(5000, 'x') + "\"\n" +
                                         "at 0.1 expect scene == \"" + odd + "\"\n")});
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_TRUE(r.has("... (5000 bytes)")) << r.out.substr(0, 400);
    EXPECT_FALSE(r.has(std::string(200, 'x'))) << "a long text is echoed whole";
    EXPECT_TRUE(r.has("\"a\\x00b\\x1b[2J\" failed")) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";

    // Watch names go into every message about them: one with a control byte, or past 200 bytes, is no watch.
    for (const std::string& name : {std::string("shown.a\x1b[2J"), "shown." + std::string(300, 'n')}) {
        Outcome w = play({"--watch", name, "--seconds", "1"});
        EXPECT_EQ(w.rc, 2);
        EXPECT_NE(w.err.find("no control characters"), std::string::npos) << w.err.substr(0, 300);
        EXPECT_EQ(w.err.find('\x1b'), std::string::npos);
        EXPECT_FALSE(w.has("summary:"));
    }
}

TEST_F(Files, AClassOfOneModeIsWatchedWithOrWithoutItsModesNamespace) {
    // The Arcade spawner lives in Arcade alone: the bare name finds it, the
    // other mode's namespace does not.
    struct Case {
        const char* watch;
        int rc;
    };
    const Case cases[] = {
        {"Spawning.MaxZombies", 0},
        {"Arcade::Spawning.MaxZombies", 0},
        {"Campaign::Spawning.MaxZombies", 2},
        {"Arcade::WaveManager.currentWave", 0},
    };
    for (const Case& c : cases) {
        Outcome r = play({"--watch", c.watch, "--seconds", "1", "--quiet"});
        EXPECT_EQ(r.rc, c.rc) << c.watch << "\n" << r.err;
    }
}

// --seconds counts game time, which a frozen game does not gain, so the 60 s would never be
// reached and the stall limit has to end the run. The one check at moment 5 passes, since time is
// still below 1, and leaves exit code 1 to the stall.
TEST_F(Files, AFrozenGameWithNothingLeftToDoStopsAfterThirtySecondsOfRuntime) {
    // No bot, and a scenario that gives no input: the tutorial waits for "E" for ever.
    Outcome r = play({"--scene", "Tutorial", "--seconds", "60", "--frame-time", "0.1", "--quiet", "--scenario",
                  write("idle.txt", "bot off\nat 5 expect time < 1\n")});
    EXPECT_EQ(r.rc, 1) << r.out;
    EXPECT_FALSE(r.has("check(s) failed")) << "the stall alone fails the run: " << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(stopped: game time stood still at 0\.[0-9] s for 30 s of runtime)")))
        << r.out;
    // 30 s of runtime at 0.1 s a frame after the freeze, not ten times the 60 s asked for.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(summary: 0\.[0-9] s of game time in ([0-9]+) frames)"))) << r.out;
    // 30 s at 0.1 s a frame are 300 frames, plus the few played before the freeze. The margin of 5
    // accepts 297 to 307.
    EXPECT_NEAR(std::stoi(m[1]), 302, 5);
}

// --- traces -------------------------------------------------------------------------------------------------

TEST_F(Files, TracesWriteAHeaderAndARowPerSecondAsCsvOrJsonLines) {
    const std::vector<std::string> base = {"--seconds", "3", "--seed", "4", "--quiet", "--watch", "time",
                                           "--watch", "Timer/Text.text", "--watch", "Arcade::ManagerGame.Wavenum"};
    auto args = base;
    args.insert(args.end(), {"--trace", path("t.csv")});
    ASSERT_EQ(play(args).rc, 0);
    const Trace t = trace("t.csv");
    EXPECT_EQ(t.comment.rfind("# holdout ", 0), 0u) << t.comment;
    EXPECT_NE(t.comment.find("seed 4"), std::string::npos) << t.comment;
    EXPECT_EQ(t.header, "time,Timer/Text.text,Arcade::ManagerGame.Wavenum");
    const std::vector<std::string>& rows = t.rows;
    ASSERT_GE(rows.size(), 3u);
    EXPECT_TRUE(std::regex_match(rows[1], std::regex(R"(1\.0[0-9]*,00:0[01],1)"))) << rows[1];

    args = base;
    args.insert(args.end(), {"--trace", path("t.jsonl")});
    ASSERT_EQ(play(args).rc, 0);
    std::istringstream jsonl(read(path("t.jsonl")));
    std::string line;
    std::getline(jsonl, line);
    EXPECT_EQ(line.rfind("{\"version\":\"holdout ", 0), 0u) << line;
    EXPECT_NE(line.find("\"seed\":4"), std::string::npos) << line;
    std::getline(jsonl, line);
    std::getline(jsonl, line);
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(\{"time":1\.0[0-9]*,"Timer/Text.text":"00:0[01]","Arcade::ManagerGame.Wavenum":1\})")))
        << line;
}

// What a long run keeps an eye on: live objects and their components, waiting sequences and
// calls, memory, and how often a template was cloned.
// What an object's behaviours are waiting on, as the trace shows it: the
// wave clock counting down, then nothing once the wave is under way.
TEST_F(Files, ARunningWatchSaysWhichSequencesAnObjectRunsAndWhatEachWaitsFor) {
    ASSERT_EQ(play({"--scene", "GameScene", "--seconds", "8", "--no-bot", "--quiet", "--watch", "running.GameManager",
                    "--watch", "running.Nobody", "--trace", path("r.csv"), "--trace-every", "1"})
                  .rc,
              0);
    const Trace t = trace("r.csv");
    EXPECT_EQ(t.header, "running.GameManager,running.Nobody");
    const std::vector<std::string>& rows = t.rows;
    ASSERT_GE(rows.size(), 6u);
    EXPECT_NE(rows[2].find("Arcade::ManagerGame: UpdateWave: waiting "), std::string::npos) << rows[2];
    EXPECT_NE(rows[2].find(" s game time,"), std::string::npos) << rows[2];
    EXPECT_EQ(rows.back(), ",") << "the wave began: nothing waits, and no object is called Nobody";
}

TEST_F(Files, LongRunWatchesCountWhatIsAliveAndWhatWasCloned) {
    ASSERT_EQ(play({"--seconds", "20", "--seed", "2", "--quiet", "--watch", "objects", "--watch", "components",
                    "--watch", "sequences", "--watch", "invokes", "--watch", "heap", "--watch", "rss", "--watch",
                    "zombies", "--watch", "clones.Zombie", "--trace", path("t.csv"), "--trace-every", "5"})
                  .rc,
              0);
    const Trace t = trace("t.csv");
    EXPECT_EQ(t.header, "objects,components,sequences,invokes,heap,rss,zombies,clones.Zombie");
    int rows = 0;
    double mostZombies = 0, lastClones = 0;
    for (const std::string& line : t.rows) {
        std::vector<double> v;
        std::istringstream cells(line);
        for (std::string c; std::getline(cells, c, ',');) v.push_back(std::stod(c));
        ASSERT_EQ(v.size(), 8u) << line;
        EXPECT_GT(v[0], 100) << "the yard, the HUD and the player: " << line;
        EXPECT_GT(v[1], v[0]) << "every object has its transform and more: " << line;
        EXPECT_GE(v[2], 0) << line;
        EXPECT_GE(v[3], 0) << line;
        EXPECT_GT(v[4], 1e6) << "the scene lives on the heap: " << line;
        EXPECT_GT(v[5], v[4] / 2) << line;
        mostZombies = std::max(mostZombies, v[6]);
        EXPECT_GE(v[7], lastClones) << "a count of clones made only rises: " << line;
        lastClones = v[7];
        ++rows;
    }
    EXPECT_GE(rows, 4);
    EXPECT_GT(mostZombies, 0);
    EXPECT_GE(lastClones, mostZombies) << "every zombie out was cloned from its template";
}

// --- record and replay ---------------------------------------------------------------------------------------

TEST_F(Files, AReplayPlaysBackWithoutDifferenceAndAnEditedOneNamesTheFirstFrameThatDiffers) {
    const std::string replay = path("run.replay");
    Outcome rec = play({"--seed", "6", "--seconds", "20", "--frame-time", "0.02", "--quiet", "--record", replay});
    ASSERT_EQ(rec.rc, 0) << rec.out;
    Outcome back = play({"--replay", replay, "--quiet"});
    EXPECT_EQ(back.rc, 0) << back.out << back.err;
    EXPECT_TRUE(back.has("replay: no difference")) << back.out;
    // The bot's run and its replay play the same game, status line for status line.
    auto summary = [](const std::string& out) { return out.substr(out.find("summary: ")).substr(0, out.find('\n', out.find("summary: ")) - out.find("summary: ")); };
    EXPECT_EQ(summary(back.out), summary(rec.out));

    // One input added at frame 277, after the bot's own: the thumb pulls the
    // stick back there. The fields are recorded once a second (every 50
    // frames here), the state after every frame: the report names frame 277
    // itself, and the fields as they stand at frame 300.
    std::string edited = read(replay);
    const size_t cut = edited.find("\ni 278 ");
    ASSERT_NE(cut, std::string::npos) << "the bot steers every frame";
    edited.insert(cut + 1, "i 277 axis touch.axis:Vertical -1\n");
    Outcome diff = play({"--replay", write("edited.replay", edited), "--quiet"});
    EXPECT_EQ(diff.rc, 1) << diff.out;
    EXPECT_TRUE(diff.has("replay: frame 277 differs from the recording; the fields as they stand at frame 300"))
        << diff.out;
    EXPECT_TRUE(std::regex_search(diff.out, std::regex(R"(\n  [^\n]+: recorded "[^"]*", now "[^"]*")"))) << diff.out;
    EXPECT_FALSE(diff.has("summary: 20.0 s")) << "the replay stops at the first difference";

    // Cut short, or with an end that does not match its records: damaged, and
    // refused before any play rather than played on with no input.
    const std::string whole = read(replay);
    std::string wrongEnd = whole;
    wrongEnd.replace(wrongEnd.rfind("\ne ") + 3, 4, "9999");
    for (const auto& [name, text] : {std::pair{"half.replay", whole.substr(0, whole.size() / 2)},
                                     std::pair{"lines.replay", whole.substr(0, whole.rfind("\ne ") + 1)},
                                     std::pair{"end.replay", wrongEnd}}) {
        Outcome cut = play({"--replay", write(name, text), "--quiet"});
        EXPECT_EQ(cut.rc, 2) << name;
        EXPECT_NE(cut.err.find("is damaged"), std::string::npos) << name << ": " << cut.err;
        EXPECT_FALSE(cut.has("summary:")) << name << ": " << cut.out;
    }

    // A replay from another build says so rather than reporting a difference.
    std::string other = read(replay);
    other.replace(other.find("version holdout "), 16, "version holdout 9");
    Outcome foreign = play({"--replay", write("other.replay", other), "--quiet"});
    EXPECT_EQ(foreign.rc, 2);
    EXPECT_NE(foreign.err.find("was recorded by holdout 9"), std::string::npos) << foreign.err;
    EXPECT_FALSE(foreign.has("differs")) << foreign.out;
}

// --- the report -------------------------------------------------------------------------------------------------

TEST_F(Files, AScenarioRunReplaysWithTheSceneAndFrameTimeItsScenarioSet) {
    const std::string replay = path("tutorial.replay");
    Outcome r = play({"--seconds", "6", "--quiet", "--record", replay, "--scenario",
                      write("tut.txt",
                            "scene Tutorial\nframe-time 0.05\nseed 4\nbot off\n"
                            "at 1 click ContinueKey\n"
                            "at 5 expect scene == \"Tutorial\"\n")});
    ASSERT_EQ(r.rc, 0) << r.out;
    r = play({"--replay", replay, "--quiet"});
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex(R"(replay: no difference in 1[0-9][0-9] frames)"))) << r.out;
}

TEST_F(Files, AReportFolderThatCannotBeWrittenIsRefusedBeforePlay) {
    Outcome r = play({"--seconds", "5", "--report", "/proc/holdout-report"});
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find("--report: cannot write into \"/proc/holdout-report\""), std::string::npos) << r.err;
    EXPECT_FALSE(r.has("summary:")) << "the run played first: " << r.out;
}

TEST_F(Files, AReportWritesItsDataSummaryAndPage) {
    // The folder does not exist yet; the program has to create it along with the three files.
    const std::string dir = path("report");
    Outcome r = play({"--seconds", "12", "--frame-time", "0.05", "--quiet", "--report", dir});
    ASSERT_EQ(r.rc, 0) << r.out;
    const std::string trace = read(dir + "/trace.csv");
    // No --watch is given, so these eight columns are the report's own set.
    EXPECT_EQ(trace.rfind("time,runtime,scene,wave,zombies,kills,xp,health\n", 0), 0u) << trace.substr(0, 80);
    // At one row per second, 12 s of game time give at least 12 line ends, the header's included.
    EXPECT_GE(std::count(trace.begin(), trace.end(), '\n'), 12);
    const std::string summary = read(dir + "/summary.json");
    for (const char* k : {"\"game_seconds\": 12", "\"us_per_frame_median\"", "\"kills\""})
        EXPECT_NE(summary.find(k), std::string::npos) << k << " in " << summary;
    // Allocations are counted except under the sanitizers, which keep the allocator to themselves.
    EXPECT_EQ(summary.find("\"allocations_per_frame\"") != std::string::npos, holdout::allocations() >= 0) << summary;
    const std::string page = read(dir + "/index.html");
    EXPECT_NE(page.find("summary.json"), std::string::npos);
    // With gnuplot (scripts/setup.sh installs it) the page shows the plots, else it says why not.
    EXPECT_TRUE(fs::exists(dir + "/run.png") ? page.find("run.png") != std::string::npos
                                             : page.find("No plots") != std::string::npos);
}

// --- the options that are not a game's ------------------------------------------------------------------------

TEST(RunnerOptions, VersionHelpAndLogLevelsGoWhereTheyShould) {
    // regex_match covers the whole output, so the version must be the single line printed, with
    // three numbers and a text in brackets.
    Outcome v = play({"--version"});
    EXPECT_EQ(v.rc, 0);
    EXPECT_TRUE(std::regex_match(v.out, std::regex(R"(holdout [0-9]+\.[0-9]+\.[0-9]+ \([^)]+\)\n)"))) << v.out;
    Outcome h = play({"--help"});
    EXPECT_EQ(h.rc, 0);
    for (const char* o : {"--scenario", "--watch", "--trace", "--record", "--replay", "--report", "--zombies",
                          "--graphics-memory", "--log-level", "--quiet", "--version"})
        EXPECT_NE(h.out.find(o), std::string::npos) << o;

    // The game's own lines (the spawner's "生成僵尸" among them) are information lines on stderr.
    Outcome info = play({"--seconds", "2"});
    EXPECT_NE(info.err.find("生成僵尸"), std::string::npos) << info.err.substr(0, 300);
    EXPECT_EQ(info.out.find("生成僵尸"), std::string::npos);
    Outcome warn = play({"--seconds", "2", "--log-level", "warn"});
    EXPECT_EQ(warn.err.find("生成僵尸"), std::string::npos) << warn.err.substr(0, 300);
    Outcome quiet = play({"--seconds", "2", "--quiet"});
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(quiet.out.find("summary:"), std::string::npos);
    EXPECT_EQ(play({"--log-level", "loud"}).rc, 2);
}

TEST_F(Files, ZombiesPutsThatManyOutAtOnceForScaleRuns) {
    // Nobody shoots: the pack builds up batch by batch until 60 stand out of the pool, give or
    // take the two the first wave adds to a batch, and then no more come.
    Outcome big = play({"--zombies", "60", "--seconds", "36", "--frame-time", "0.05", "--no-bot", "--watch", "zombies",
                        "--trace", path("z.csv")});
    ASSERT_EQ(big.rc, 0) << big.out;
    // The spawner logs each zombie it makes for its pool: 60 and two batches' room.
    size_t made = 0;
    for (size_t at = big.err.find("生成僵尸"); at != std::string::npos; at = big.err.find("生成僵尸", at + 1)) ++made;
    EXPECT_EQ(made, 72u);
    const size_t most = big.out.find("most zombies at once ");
    ASSERT_NE(most, std::string::npos) << big.out;
    const int out = std::stoi(big.out.substr(most + 21));
    EXPECT_GE(out, 60) << big.out;
    EXPECT_LE(out, 66) << big.out;
}

// The counterpart to the default: the same spawner line must reach the file and stderr must stay
// empty. A log file in a folder that does not exist is refused with exit code 2.
TEST_F(Files, LogLinesGoToTheLogFileInsteadOfStderr) {
    Outcome r = play({"--seconds", "2", "--log", path("run.log")});
    ASSERT_EQ(r.rc, 0) << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(read(path("run.log")).find("生成僵尸"), std::string::npos);
    EXPECT_EQ(play({"--log", path("no/such/folder/run.log")}).rc, 2);
}

// Starts scene 0 with three memory sizes. More memory stores a lower step: 1024 gives 7, 3000
// gives 4 and 8192 gives 0. As the expected values differ, a preference carried over from the run
// before would fail the next case.
TEST_F(Files, GraphicsMemoryIsWhatTheFirstBootReadsToPickItsSettings) {
    struct Case {
        const char* megabytes;
        const char* resolution;  // the stored first-run resolution step
    };
    for (const Case& c : {Case{"1024", "7"}, Case{"3000", "4"}, Case{"8192", "0"}}) {
        const std::string trace = path(std::string("boot") + c.megabytes + ".csv");
        Outcome r = play({"--scene", "0", "--graphics-memory", c.megabytes, "--seconds", "1", "--quiet", "--watch",
                          "CheckSystem.GPURAM", "--watch", "pref.Resolution", "--trace", trace});
        ASSERT_EQ(r.rc, 0) << r.out;
        const std::string t = read(trace);
        // The first column is CheckSystem.GPURAM, so this finds a row in which the boot check has
        // read the given size.
        EXPECT_NE(t.find(std::string("\n") + c.megabytes + ","), std::string::npos) << t;
        // Here the first column is empty, because CheckSystem no longer gives a value, while the
        // stored preference can still be read. For 1024 the row is ",7".
        EXPECT_NE(t.find(std::string("\n,") + c.resolution + "\n"), std::string::npos) << "after the boot: " << t;
    }
}

}  // namespace

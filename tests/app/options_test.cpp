/*
 * Checks how the runner and the window read and refuse their command lines, often giving both
 * parsers the same arguments and comparing the outcomes. A refusal is an empty result with its
 * reason in a string, so the bad cases pair the refusal with a piece of the expected text. Two
 * tests work on real files in a temporary folder, cleared first and removed at the end, to show
 * that refused or probed files keep their contents. The last one lays a parsed scenario's defaults
 * under the window's options.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/runner.h"
#include "app/scenario/scenario.h"
#include "app/window_options.h"
#include "app/writable.h"

namespace {

TEST(RunnerOptions, ParsesValuesAndRejectsNonsenseWithAMessage) {
    std::string err;
    auto o = holdout::parseOptions({"--seed", "7", "--seconds", "30", "--frame-time", "0.02", "--no-bot"}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_FLOAT_EQ(o->seconds, 30.0f);
    EXPECT_FLOAT_EQ(o->frameTime, 0.02f);
    EXPECT_FALSE(o->bot);
    // Seeds are whole numbers read exactly, past what a double holds.
    o = holdout::parseOptions({"--seed", "9007199254740993"}, err);
    ASSERT_TRUE(o);
    // This is 2^53 + 1, the first whole number a double cannot hold; a seed read by way of a
    // double would come out as 9007199254740992.
    EXPECT_EQ(o->seed, 9007199254740993u);
    o = holdout::parseOptions({"--bot-input", "touch"}, err);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->botFingers);

    struct Bad {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Several rows sit just past a limit: 18446744073709551616 is 2^64, one more than 64 bits
    // hold, and "nan" and "10" are readable as numbers yet refused as frame times. ":memory:" and
    // names starting with "file:" are forms SQLite can treat specially instead of as plain file
    // names.
    for (const Bad& b : {Bad{{"--seed"}, "needs a value"}, Bad{{"--seed", "x"}, "--seed"},
                         Bad{{"--seconds", "-5"}, "--seconds"}, Bad{{"--frame-time", "nan"}, "--frame-time"},
                         Bad{{"--frame-time", "10"}, "--frame-time"}, Bad{{"--scene", "1.5"}, "--scene"}, Bad{{"--seed", "-1"}, "whole number"},
                         Bad{{"--seed", "18446744073709551616"}, "--seed"}, Bad{{"--prefs"}, "needs a value"}, Bad{{"--prefs", ""}, "names no file"},
                         Bad{{"--prefs", ":memory:"}, "in memory"}, Bad{{"--prefs", "file::memory:"}, "URI"},
                         Bad{{"--prefs", "file:prefs.db"}, "URI"},
                         Bad{{"--bot-input", "thumbs"}, "named or touch"}, Bad{{"--touch-screen", "yes"}, "off or on"},
                         Bad{{"--bogus"}, "unknown option"}}) {
        // The string is shared by all rows, so it is emptied first; otherwise the text of an
        // earlier refusal could satisfy the search below.
        err.clear();
        EXPECT_FALSE(holdout::parseOptions(b.args, err)) << b.args[0];
        EXPECT_NE(err.find(b.mentions), std::string::npos) << err;
    }
}

// The window takes a scene the way the runner does: a build index or a name,
// and refuses the same malformed values with the same reason.
TEST(RunnerOptions, TheWindowTakesTheSceneAsTheRunnerDoes) {
    for (const char* scene : {"4", "StartScreen", "Tutorial", "0"}) {
        std::string err, werr;
        auto o = holdout::parseOptions({"--scene", scene}, err);
        auto w = holdout::parseWindowOptions({"--scene", scene}, werr);
        ASSERT_TRUE(o) << err;
        ASSERT_TRUE(w) << werr;
        // The scene is kept as the text given, so an index such as "4" stays a string at this
        // stage.
        EXPECT_EQ(o->scene, scene);
        EXPECT_EQ(w->scene, scene);
    }
    std::string werr;
    EXPECT_EQ(holdout::parseWindowOptions({}, werr)->scene, "GameScene") << "Arcade by default";
    // "4x" begins with a valid index and must not be read as 4; "1001" is a whole number and is
    // refused all the same.
    for (const char* bad : {"1.5", "", "1001", "4x"}) {
        std::string err, werr;
        EXPECT_FALSE(holdout::parseOptions({"--scene", bad}, err)) << bad;
        EXPECT_FALSE(holdout::parseWindowOptions({"--scene", bad}, werr)) << bad;
        EXPECT_NE(werr.find("--scene"), std::string::npos) << werr;
        // Only the reason after the first ": " has to agree, so the two messages may begin
        // differently. For "a: b" the find gives 1, and substr(3) leaves "b".
        EXPECT_NE(werr.find(err.substr(err.find(": ") + 2)), std::string::npos) << err << " / " << werr;
    }
}

// A file that is not the game's store is refused before any play (exit 2),
// by the runner and the window alike, and is left as it was.
TEST(RunnerOptions, APrefsFileThatIsNotTheGamesIsRefusedBeforePlayAndLeftAsItWas) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal below clears what an earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("holdout-options-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    const std::string theirs = (dir / "contacts.db").string();
    {
        sqlite3* db = nullptr;
        // A real SQLite database with a foreign table, so the file cannot be refused merely for
        // having the wrong format.
        ASSERT_EQ(sqlite3_open(theirs.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ann')", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the bytes are read, so the comparison starts from a finished file with no
        // open connection.
        sqlite3_close(db);
    }
    const auto bytes = [&] {
        std::ifstream in(theirs, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();

    // runMain takes writable char pointers, so the strings live in an array that outlasts the
    // call.
    std::string args[] = {"holdout", "--seconds", "1", "--prefs", theirs};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data()};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = holdout::runMain(5, argv);
    const std::string err = testing::internal::GetCapturedStderr(), out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 2) << err;
    EXPECT_NE(err.find("another program's"), std::string::npos) << err;
    EXPECT_EQ(out.find("summary"), std::string::npos) << "the run played";
    EXPECT_EQ(bytes(), before);
    // The two entries are contacts.db and folder; a journal or a new store beside them would make
    // three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "a file was made beside it";

    for (const std::string& bad : {theirs, (dir / "folder").string()}) {
        std::string err, werr;
        EXPECT_FALSE(holdout::parseOptions({"--prefs", bad}, err)) << bad;
        EXPECT_FALSE(holdout::parseWindowOptions({"--prefs", bad}, werr)) << bad;
        EXPECT_NE(werr.find(err.substr(err.find(": ") + 2)), std::string::npos) << err << " / " << werr;
    }
    std::string err2;
    // A name that does not exist yet is accepted, as a first run has no store to open.
    EXPECT_TRUE(holdout::parseOptions({"--prefs", (dir / "new.db").string()}, err2)) << err2;
    fs::remove_all(dir);
}

// Runs whose output could not be kept, or whose picture the run would never
// reach, are refused before they play rather than ending in silence.
TEST(RunnerOptions, OutputsThatCouldNotBeKeptAreRefusedBeforePlay) {
    namespace fs = std::filesystem;
    struct Case {
        std::vector<std::string> args;
        const char* mentions;  // empty: accepted
    };
    // The picture must come strictly before the end of the run: at 2 of 2 seconds it is refused,
    // at 1.5 accepted. With no --seconds given, a picture at 10 passes.
    for (const Case& c : {Case{{"--seconds", "1", "--screenshot-at", "10", "--screenshot", "y.png"}, "before the picture"},
                          Case{{"--screenshot", "y.png", "--seconds", "2", "--screenshot-at", "2"}, "before the picture"},
                          Case{{"--screenshot-at", "3"}, "needs --screenshot"},
                          Case{{"--screenshot", "y.png", "--seconds", "2", "--screenshot-at", "1.5"}, ""},
                          Case{{"--screenshot", "y.png", "--screenshot-at", "10"}, ""}}) {
        std::string err;
        const bool ok = holdout::parseWindowOptions(c.args, err).has_value();
        // A row expects acceptance exactly when it names no message.
        EXPECT_EQ(ok, !*c.mentions) << c.args[0] << " " << c.args[1] << ": " << err;
        if (*c.mentions) {
            EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
        }
    }

    const fs::path dir = fs::temp_directory_path() / ("holdout-options-out-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string kept = (dir / "kept.txt").string();
    // The temporary stream is destroyed at the end of this statement, so the text is on file
    // before the checks probe it.
    std::ofstream(kept) << "mine";
    EXPECT_TRUE(holdout::canWriteFile(kept));
    EXPECT_TRUE(holdout::canWriteFile((dir / "new.png").string()));
    // /proc is the kernel's own file system, where ordinary files and folders cannot be created
    // even by root, so the refusal does not depend on who runs the test.
    EXPECT_FALSE(holdout::canWriteFile("/proc/holdout/y.png"));
    EXPECT_FALSE(holdout::canWriteFile(dir.string()));
    // Unlike canWriteFile, this check creates the folder it is asked about, which is why "report"
    // appears in the listing below.
    EXPECT_TRUE(holdout::canWriteInto((dir / "report").string()));
    EXPECT_FALSE(holdout::canWriteInto("/proc/r"));
    EXPECT_FALSE(holdout::canWriteInto(kept));
    std::ifstream in(kept);
    // A probe that opened the file for plain writing would have truncated it, and this would read
    // back empty.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
    // The checks leave nothing behind but the folder asked for.
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(dir)) left.push_back(e.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"kept.txt", "report"}));
    fs::remove_all(dir);
}

// The window reads a scenario's defaults as the runner does, under its own command line.
TEST(RunnerOptions, TheWindowTakesAScenariosDefaultsAsTheRunnerDoes) {
    std::string err;
    const auto scenario = holdout::parseScenario("scene Tutorial\nseed 3\nseconds 4\nframe-time 0.02\nbot off\n", err);
    ASSERT_TRUE(scenario) << err;
    auto w = holdout::parseWindowOptions({"--seed", "9", "--scenario", "s.txt"}, err);
    ASSERT_TRUE(w) << err;
    // Fills in what the command line left open: seed 9 stands against the scenario's 3, while
    // scene, seconds and frame time come from the scenario.
    ASSERT_TRUE(holdout::applyScenarioDefaults(*w, *scenario, err)) << err;
    EXPECT_EQ(w->scene, "Tutorial");
    EXPECT_EQ(w->seed, 9u) << "the command line wins";
    EXPECT_DOUBLE_EQ(w->seconds, 4);
    EXPECT_FLOAT_EQ(w->frameTime, 0.02f);

    // A picture past the end of the scenario's run is refused before play.
    const auto shorter = holdout::parseScenario("seconds 4\n", err);
    ASSERT_TRUE(shorter) << err;
    // Accepted at this point because no length is known yet. The conflict appears only once the
    // scenario sets 4 seconds against a picture at 10, so applying the defaults has to repeat the
    // check.
    auto o = holdout::parseWindowOptions({"--screenshot", "y.png", "--screenshot-at", "10"}, err);
    ASSERT_TRUE(o) << err;
    EXPECT_FALSE(holdout::applyScenarioDefaults(*o, *shorter, err));
    EXPECT_NE(err.find("before the picture"), std::string::npos) << err;
}

}  // namespace

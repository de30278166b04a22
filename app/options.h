// The `holdout` command line: one table of options (options.cpp) that parses
// them, writes the usage text, and takes a scenario's defaults.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modes/scene_table.h"

namespace holdout {

struct RunOptions {
    uint64_t seed = 1;
    float seconds = 120.0f;           // game time to play
    float frameTime = 1.0f / 60.0f;   // real seconds per frame
    std::string scene = modes::scenes::GameScene.name;  // build index or scene name to start in
    float statusEvery = 5.0f;         // game seconds between status lines
    std::string prefs = "memory";     // "memory", "default" (user data folder) or a file path
    bool bot = true;                  // the player bot plays; off: the player does nothing
    bool botFingers = false;          // the bot plays through fingers on the on-screen controls (--bot-input touch)
    bool touchScreen = false;         // fingers press the menus' buttons too, as on a phone
    int32_t graphicsMemory = -1;      // MB the device reports; -1: the headless default
    int32_t zombies = -1;             // zombies out at once (app/horde.h); -1: the scene's own
    std::vector<std::string> watches;
    std::string trace;                // "": none, "-": stdout, *.csv or *.jsonl
    float traceEvery = 1.0f;          // game seconds between trace rows; 0: every frame
    std::string scenario, record, replay, report;
    bool quiet = false;
    std::string logLevel = "info";
    std::string logFile;
    bool help = false, version = false;

    std::set<std::string> given;      // options named on the command line ("--seed"), which scenarios do not override
    std::vector<std::string> args;    // the command line as given, for trace and replay headers
};

/// Parses the command line; on a bad value, returns nothing and fills `error`.
std::optional<RunOptions> parseOptions(const std::vector<std::string>& args, std::string& error);
/// A default from a scenario (`seed 3`, `bot off`): applied unless the command line set it.
bool applyDefault(RunOptions& o, const std::string& name, const std::string& value, std::string& error);
/// Whether a scenario may set `name` as a default.
bool isDefaultName(const std::string& name);
/// Why `--prefs VALUE` is refused ("memory", "default" or a path), or empty:
/// a name that keeps nothing, a folder, or a file that is not the game's.
std::string prefsProblem(const std::string& value);
std::string usage();
/// "holdout 0.3.0 (1a2b3c4)".
std::string versionLine();

}  // namespace holdout

// The `holdout` program: plays a scene headless with a fixed frame time and
// prints what happens. Options are parsed here so tests can check them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modes/scene_table.h"

namespace holdout {

struct RunOptions {
    uint64_t seed = 1;
    float seconds = 120.0f;           // game time to play
    float frameTime = 1.0f / 60.0f;   // real seconds per frame
    int scene = modes::scenes::GameScene.index;  // build index to start in
    float statusEvery = 5.0f;         // game seconds between status lines
    std::string prefs = "memory";     // "memory", "default" (user data folder) or a file path
    bool bot = true;                  // the player bot plays; off: the player does nothing
    bool help = false;
};

/// Parses the command line; on a bad value, returns nothing and fills `error`.
std::optional<RunOptions> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
int runMain(int argc, char** argv);

}  // namespace holdout

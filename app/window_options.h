// The `holdout-window` command line.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modes/scene_table.h"

namespace holdout {

struct WindowOptions {
    uint64_t seed = 1;
    std::string scene = modes::scenes::GameScene.name;  // build index or scene name to start in
    std::string prefs = "memory";     // "memory", "default" (user data folder) or a file path
    std::string screenshot;           // PNG to write, then exit
    double screenshotAt = 0;          // runtime seconds of the screenshot
    std::string scenario;             // scripted input and checks
    double seconds = 0;               // runtime after which to exit; 0: play until closed
    float frameTime = 1.0f / 60.0f;   // fixed frame time of unattended runs
    int width = 1280, height = 720;
    bool vsync = true;
    bool inspector = false;           // open the inspector from the start (F1 toggles it)
    bool touch = false;               // a phone screen: fingers and the drawn on-screen controls
    bool gles = false;                // an OpenGL ES 3.0 context, as on the phone
    bool help = false;
    int32_t graphicsMemory = -1;      // MB the device reports, from a scenario's default; -1: the program's own
    std::set<std::string> given;      // options named on the command line, which a scenario's defaults leave alone
    /// Nobody plays: the run keeps a picture or has a length, at a fixed frame time.
    bool unattended() const { return !screenshot.empty() || seconds > 0 || !scenario.empty(); }
};

std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& args, std::string& error);
std::string windowUsage();

struct Scenario;
/// A scenario's defaults (`seed`, `scene`, `seconds`, `frame-time`, `prefs`,
/// `graphics-memory`), read and checked as the runner reads them, where the
/// command line gave no value; `bot` is the runner's alone. False, and
/// `error` ("line N: why"), for a default the runner would refuse.
bool applyScenarioDefaults(WindowOptions& o, const Scenario& s, std::string& error);

}  // namespace holdout

/*
 * Turns the command line into one WindowOptions, then fills what it left open from a scenario's
 * defaults. Parsing must come first: it records the accepted options in `given`, and the defaults
 * pass skips the names found there. Both end with the same check of picture time against run
 * length, since either can set the length. Failures come back as an empty result or false, with
 * the reason in `error`.
 */
#include "app/window_options.h"

#include "app/options.h"
#include "app/scenario/scenario.h"
#include "app/scene_argument.h"
#include "engine/core/log.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <cmath>
#include <cstdio>

namespace holdout {
namespace {

/// The whole of `text` as a number of type T within lo..hi.
template <class T>
bool inRange(const std::string& text, T lo, T hi, T& out) {
    // from_chars takes no leading space or plus sign, and the pointer test refuses leftovers:
    // "12s" stops at the s and fails. `out` is written only on success.
    T v{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return false;
    // from_chars also reads "nan" and "inf"; a nan would pass the range test below, as both
    // comparisons with it are false.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// An option that takes a value must stand here as well as in the parser's chain, or it is refused
// as unknown before its branch is reached.
const std::string_view kWithValue[] = {"--seed",     "--scene",   "--prefs",      "--screenshot", "--screenshot-at",
                                       "--scenario", "--seconds", "--frame-time", "--size"};

// A picture the run would never reach is refused before play, not missed at its end.
bool pictureInTime(const WindowOptions& o, std::string& error) {
    // Zero seconds means no end. Equal times are refused because the main loop tests for the end
    // before it asks for the picture: with both at 5 it would stop first.
    if (o.screenshot.empty() || o.seconds <= 0 || o.screenshotAt < o.seconds) return true;
    char b[96];
    std::snprintf(b, sizeof b, "--screenshot-at %g is not before the run's end at %g s", o.screenshotAt, o.seconds);
    error = std::string(b) + ": the run would end before the picture";
    return false;
}

}  // namespace

std::string windowUsage() {
    return "usage: holdout-window [--seed N] [--scene INDEX|NAME] [--prefs memory|default|PATH]\n"
           "                      [--screenshot FILE.png] [--screenshot-at T] [--scenario FILE]\n"
           "                      [--seconds S] [--frame-time F] [--size WxH] [--touch] [--no-vsync]\n"
           "                      [--inspector] [--gles]\n"
           "  plays the game in a window (default: GameScene, Arcade, build index 4; --scene takes\n"
           "  a build index or a scene name, e.g. --scene StartScreen). With --screenshot it\n"
           "  writes the frame at T seconds of runtime (frames x frame time, which goes on while\n"
           "  the game is paused) and exits; unattended runs step at a fixed frame time F.\n"
           "  --gles draws through OpenGL ES 3.0, the phone's graphics, instead of OpenGL 3.3.\n"
           "  Keys: WASD move, mouse look, left button fire, right aim, R reload, G grenade,\n"
           "  E use, 1-4 and the wheel weapons, Shift run, Space jump, Esc pause, F1 inspector.\n"
           "  --touch plays as a phone: the on-screen controls are drawn and fingers (and the\n"
           "  mouse, as one finger) work them; --size 2400x1080 gives a phone's screen.\n";
}

std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& args, std::string& error) {
    WindowOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        // Steps `i` onto the value, so the loop does not read it again as an option.
        auto value = [&]() {
            if (i + 1 < args.size()) v = &args[++i];
            else error = a + " needs a value";
            return v != nullptr;
        };
        // Dereferences `v`, so call it only after value() has succeeded.
        auto bad = [&](const char* what) {
            error = a + ": " + engine::quoted(*v) + " is not " + what;
            return std::nullopt;
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so a mistake later in the line still gives its error instead of the
            // help.
            o.help = true;
        } else if (a == "--touch") {
            o.touch = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--inspector") {
            o.inspector = true;
        } else if (a == "--gles") {
            o.gles = true;
        } else if (std::find(std::begin(kWithValue), std::end(kWithValue), a) == std::end(kWithValue)) {
            error = "unknown option " + engine::quoted(a);
            return std::nullopt;
        } else if (!value()) {
            return std::nullopt;
        } else if (a == "--seed") {
            // T is spelled out because 0 and UINT64_MAX would deduce different types. Being
            // unsigned, it refuses "-1" rather than wrapping it.
            if (!inRange<uint64_t>(*v, 0, UINT64_MAX, o.seed)) return bad("a whole number");
        } else if (a == "--scene") {
            if (std::string why = sceneArgumentError(*v); !why.empty()) {
                error = a + ": " + why;
                return std::nullopt;
            }
            o.scene = *v;
        } else if (a == "--prefs") {
            if (std::string why = prefsProblem(*v); !why.empty()) {
                error = a + ": " + why;
                return std::nullopt;
            }
            o.prefs = *v;
        } else if (a == "--screenshot") {
            o.screenshot = *v;
        } else if (a == "--screenshot-at") {
            if (!inRange(*v, 0.0, 1e6, o.screenshotAt)) return bad("a time in seconds between 0 and 1e6");
        } else if (a == "--scenario") {
            o.scenario = *v;
        } else if (a == "--seconds") {
            if (!inRange(*v, 0.001, 1e6, o.seconds)) return bad("a time in seconds between 0.001 and 1e6");
        } else if (a == "--frame-time") {
            if (!inRange(*v, 0.001f, 0.25f, o.frameTime)) return bad("a frame time between 0.001 and 0.25");
        } else if (a == "--size") {
            // Splits at the first x: "2400x1080" gives 2400 and 1080, while "1280x720x2" leaves
            // "720x2", which inRange refuses.
            const size_t x = v->find('x');
            if (x == std::string::npos || !inRange(v->substr(0, x), 64, 8192, o.width) ||
                !inRange(v->substr(x + 1), 64, 8192, o.height))
                return bad("a size like 1280x720");
        }
        o.given.insert(a);
    }
    // Tested after the loop, so the two options may come in either order.
    if (o.given.count("--screenshot-at") && o.screenshot.empty()) {
        error = "--screenshot-at needs --screenshot FILE.png";
        return std::nullopt;
    }
    if (!pictureInTime(o, error)) return std::nullopt;
    return o;
}

bool applyScenarioDefaults(WindowOptions& o, const Scenario& s, std::string& error) {
    RunOptions r;  // the runner's reading of each default, and its checks
    r.given = o.given;
    for (const Scenario::Default& d : s.defaults) {
        // Runs before the `given` test below, so a default it refuses stops the scenario even
        // where the command line has its own value.
        if (!applyDefault(r, d.name, d.value, error)) {
            error = "line " + std::to_string(d.line) + ": " + error;
            return false;
        }
        if (o.given.count("--" + d.name)) continue;
        if (d.name == "seed") o.seed = r.seed;
        else if (d.name == "scene") o.scene = r.scene;
        else if (d.name == "seconds") o.seconds = r.seconds;
        else if (d.name == "frame-time") o.frameTime = r.frameTime;
        else if (d.name == "prefs") o.prefs = r.prefs;
        else if (d.name == "graphics-memory") o.graphicsMemory = r.graphicsMemory;
    }
    // Needed again because a default may have set the length: --screenshot-at 12 passes parsing
    // with no --seconds, but a scenario's `seconds` of 10 makes it too late.
    return pictureInTime(o, error);
}

}  // namespace holdout

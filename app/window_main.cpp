// `holdout-window`: the same game as `holdout`, in a desktop window, played
// with keyboard, mouse or gamepad. Unattended runs (a screenshot, a fixed
// length, a scenario) step the game at a fixed frame time so the same seed
// draws the same picture; a scenario gives its input and checks as it does
// in the runner.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/bot.h"
#include "app/game_setup.h"
#include "app/replay.h"
#include "app/scenario/scenario_run.h"
#include "app/window_options.h"
#include "app/writable.h"
#include "content/mesh_geometry.h"
#include "content/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/system_info.h"
#include "engine/window/window.h"

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

/// A scenario read and parsed, with every watch it names known; nothing (and `error`) otherwise.
std::optional<holdout::Scenario> loadScenario(const std::string& path, std::string& error) {
    auto text = holdout::readScenarioFile(path, error);
    if (!text) return std::nullopt;
    auto s = holdout::parseScenario(*text, error);
    if (!s) {
        error = path + ": " + error;
        return std::nullopt;
    }
    for (const auto& [name, line] : s->watchNames())
        if (!holdout::Watch::parse(name, error)) {
            error = path + ":" + std::to_string(line) + ": " + error;
            return std::nullopt;
        }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = holdout::parseWindowOptions(args, error);
    if (!opts) {
        std::fprintf(stderr, "holdout-window: %s\n%s", error.c_str(), holdout::windowUsage().c_str());
        return 2;
    }
    if (opts->help) {
        std::printf("%s", holdout::windowUsage().c_str());
        return 0;
    }
    if (!opts->screenshot.empty() && !holdout::canWriteFile(opts->screenshot)) {
        std::fprintf(stderr, "holdout-window: --screenshot: cannot write \"%s\"\n", opts->screenshot.c_str());
        return 2;
    }
    std::optional<holdout::ScenarioRun> scenario;
    if (!opts->scenario.empty()) {
        auto s = loadScenario(opts->scenario, error);
        if (s && !holdout::applyScenarioDefaults(*opts, *s, error)) {
            error = opts->scenario + ": " + error;
            s.reset();
        }
        if (!s) {
            std::fprintf(stderr, "holdout-window: %s\n", error.c_str());
            return 2;
        }
        scenario.emplace(std::move(*s), opts->scenario);
    }
    if (opts->graphicsMemory > 0) engine::SystemInfo::setGraphicsMemorySize(opts->graphicsMemory);
    engine::Engine eng(holdout::engineOptions(opts->seed, opts->prefs));
    holdout::installGame(eng);
    // The scene is known before a window opens for it.
    const int scene = holdout::sceneIndexOf(opts->scene);
    if (scene < 0) {
        std::fprintf(stderr, "holdout-window: %s\n", holdout::unknownScene(opts->scene).c_str());
        return 2;
    }

    // Services render by their place in engine::ServiceOrder, whichever was made
    // first, so the render state (which places the main camera on the live
    // virtual camera) draws before the window; it is made here so that it is
    // there from the first frame, whatever the scene asks for.
    eng.service<engine::RenderSystem>();
    auto& window = eng.service<engine::window::Window>();
    engine::window::WindowConfig wc;
    wc.width = opts->width;
    wc.height = opts->height;
    wc.touch = opts->touch;
    wc.vsync = opts->vsync && !opts->unattended();
    wc.gles = opts->gles;
    wc.frame.meshGeometry = content::meshGeometry;
    wc.frame.spritePicture = content::spritePicture;
    if (!window.open(wc)) {
        std::fprintf(stderr, "holdout-window: cannot open a window (see the line above)\n");
        return 1;
    }
    engine::world().load(scene);
    if (opts->inspector) window.toggleInspector();
    // Unattended runs keep the size they were given, whatever the graphics settings choose.
    window.followGameResolution = !opts->unattended();
    // A run that keeps one picture draws only that frame.
    window.drawEveryFrame = opts->screenshot.empty();

    const bool fixed = opts->unattended();
    // Screens that wait for the player (the help overlay) are answered in
    // unattended runs, unless a scenario gives every input itself.
    holdout::Bot answerer;
    holdout::Recorder noRecording;
    std::vector<double> frameMs;
    uint64_t last = SDL_GetPerformanceCounter();
    int64_t frames = 0;
    bool screenshotAsked = false;
    int status = 0;
    // The window's close button and the game's own quit (the title's quit question) both end the run.
    while (!window.quitRequested() && !eng.quitRequested()) {
        // Runtime: frames × frame time, which goes on while the game is paused.
        const double runtime = static_cast<double>(frames) * opts->frameTime;
        if (fixed) {
            if (opts->seconds > 0 && runtime >= opts->seconds) break;
            if (!opts->screenshot.empty() && runtime + 1e-9 >= opts->screenshotAt && !screenshotAsked) {
                window.screenshotNextFrame(opts->screenshot);
                screenshotAsked = true;
            }
            if (scenario) scenario->giveDue(runtime + opts->frameTime, noRecording);
            else answerer.continueWaitingScreen();
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        const double realDt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        if (frames > 0) frameMs.push_back(realDt * 1000);
        eng.frame(fixed ? opts->frameTime : static_cast<float>(std::min(realDt, 0.1)));
        ++frames;
        if (scenario) scenario->checkAfterFrame();
        if (screenshotAsked) {
            if (!window.screenshotWritten()) status = 1;
            break;
        }
    }
    if (scenario) {
        scenario->finish();
        if (scenario->failures() > 0) {
            std::printf("scenario %s: %d check(s) failed\n", opts->scenario.c_str(), scenario->failures());
            status = 1;
        } else {
            std::printf("scenario %s: every check passed\n", opts->scenario.c_str());
        }
    }
    if (frameMs.size() > 1) {
        const double f = median(frameMs), d = median(window.drawTimes());
        std::printf("perf: %lld frames at %dx%d, median frame %.2f ms (%.1f fps), median draw %.2f ms\n",
                    static_cast<long long>(frames), window.drawableWidth(), window.drawableHeight(), f,
                    f > 0 ? 1000.0 / f : 0.0, d);
    }
    return status;
}

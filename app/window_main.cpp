// `holdout-window`: the same game as `holdout`, in a desktop window, played
// with keyboard, mouse or gamepad. Unattended runs (a screenshot, a fixed
// length) step the game at a fixed frame time so the same seed draws the
// same picture.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/window_options.h"
#include "content/content.h"
#include "content/mesh_geometry.h"
#include "engine/core/engine.h"
#include "engine/host/host.h"
#include "engine/host/logging_host.h"
#include "engine/input/engine_input.h"
#include "engine/render/render_system.h"
#include "engine/window/window.h"
#include "modes/help_screen.h"

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

/// The help overlay freezes the game until a key goes down; unattended runs press one for it.
void dismissHelp() {
    auto* help = engine::world().findFirst<HelpScreen>();
    if (!help || !help->helpScreen || !help->helpScreen->activeSelf()) return;
    if (engine::time().frameCount() % 30 == 1) engine::Input::script().tap(engine::KeyCode::Space);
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
    engine::Engine::Options eo;
    eo.seed = opts->seed;
    if (opts->prefs == "default") eo.prefs = engine::FilePrefs::open(engine::defaultPrefsPath());
    else if (opts->prefs != "memory") eo.prefs = engine::FilePrefs::open(opts->prefs);
    engine::Engine eng(std::move(eo));
    content::registerContent(eng);
    engine::installHost(std::make_unique<engine::LoggingHost>());

    // Services render in the order they were made: the render state (which
    // places the main camera on the live virtual camera) goes before the window.
    eng.service<engine::RenderSystem>();
    auto& window = eng.service<engine::window::Window>();
    engine::window::WindowConfig wc;
    wc.width = opts->width;
    wc.height = opts->height;
    wc.vsync = opts->vsync && !opts->unattended();
    wc.meshGeometry = content::meshGeometry;
    if (!window.open(wc)) {
        std::fprintf(stderr, "holdout-window: cannot open a window (see the line above)\n");
        return 1;
    }
    if (!engine::world().load(opts->scene)) {
        std::fprintf(stderr, "holdout-window: there is no scene with build index %d\n", opts->scene);
        return 2;
    }
    if (opts->inspector) window.toggleInspector();
    // Unattended runs keep the size they were given, whatever the graphics settings choose.
    window.followGameResolution = !opts->unattended();
    // A run that keeps one picture draws only that frame.
    window.drawEveryFrame = opts->screenshot.empty();

    const bool fixed = opts->unattended();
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
            dismissHelp();
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        const double realDt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        if (frames > 0) frameMs.push_back(realDt * 1000);
        eng.frame(fixed ? opts->frameTime : static_cast<float>(std::min(realDt, 0.1)));
        ++frames;
        if (screenshotAsked) {
            if (!window.screenshotWritten()) status = 1;
            break;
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

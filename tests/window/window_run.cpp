#include "tests/window/window_run.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace window_test {

Pixel Shot::at(int x, int y) const {
    // Outside the picture the answer is black, so an empty Shot can be sampled too.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
}

Shot run(const std::string& args, const std::string& name) {
    Shot s;
    const auto dir = std::filesystem::temp_directory_path() / "holdout-window-tests";
    std::filesystem::create_directories(dir);
    // Each test process its own file: the release and sanitizer suites may run at once.
    const std::string png = (dir / (name + "-" + std::to_string(getpid()) + ".png")).string();
    std::filesystem::remove(png);
    // Software rendering on a shared machine: a couple of threads is plenty for a single frame.
    // Offscreen, or on the X display the suite runs under (HOLDOUT_WINDOW_ON_X, set by the
    // CTest entry that starts a virtual one), where the frames must not wait for its vsync.
    const bool onX = std::getenv("HOLDOUT_WINDOW_ON_X") != nullptr;
    const std::string cmd = std::string("env ") + (onX ? "" : "SDL_VIDEODRIVER=offscreen ") +
                            "SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 '" HOLDOUT_WINDOW_PROGRAM "' " + args +
                            (onX ? " --no-vsync" : "") + " --screenshot '" + png + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return s;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) s.log.append(buf, n);
    const int st = pclose(p);
    s.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    int channels = 0;
    if (unsigned char* data = stbi_load(png.c_str(), &s.width, &s.height, &channels, 4)) {
        s.rgba.assign(data, data + static_cast<size_t>(s.width) * s.height * 4);
        stbi_image_free(data);
        std::filesystem::remove(png);
    } else {
        s.width = s.height = 0;
    }
    return s;
}

Shot runScenario(const std::string& scenario, const std::string& args, const std::string& name) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("holdout-" + name + "-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << scenario;
    Shot s = run("--scenario '" + file.string() + "' " + args, name);
    std::filesystem::remove(file);
    return s;
}

int edgeSpread(const Shot& s, int x, int y0, int y1) {
    auto level = [&](int y) {
        const Pixel p = s.at(x, y);
        return p.r + p.g + p.b;
    };
    const float a = level(y0), b = level(y1 - 1);
    const float lo = std::min(a, b) + std::abs(a - b) / 4, hi = std::max(a, b) - std::abs(a - b) / 4;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        if (level(y) > lo && level(y) < hi) ++n;
    return n;
}

Pixel hue(Pixel p) {
    // The floor keeps black from dividing by zero; (0.2, 0.1, 0) becomes (1, 0.5, 0).
    const float m = std::max({p.r, p.g, p.b, 1e-3f});
    return {p.r / m, p.g / m, p.b / m};
}

bool near(Pixel a, Pixel b, float t) {
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

}  // namespace window_test

// Runs holdout-window offscreen (Mesa's software renderer, no display, no
// sound device) and reads back the picture it wrote and what it logged.
// Tests compare regions and colours, never whole images, so a Mesa update
// that moves an edge by a pixel does not break them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace window_test {

struct Pixel {
    float r = 0, g = 0, b = 0;  // 0..1
};

struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top-down, as the PNG stores them
    std::string log;            // stdout and stderr of the run
    int status = -1;

    bool ok() const { return status == 0 && width > 0; }
    Pixel at(int x, int y) const;
    /// Pixels in the rectangle (x0, y0 top left, x1, y1 exclusive) for which `test` holds.
    template <class F>
    int count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(at(x, y))) ++n;
        return n;
    }
};

/// Runs the window program with `args` and a screenshot to a temporary file.
Shot run(const std::string& args, const std::string& name);
/// The same with `scenario` (scenario lines) fed to it from a temporary file.
Shot runScenario(const std::string& scenario, const std::string& args, const std::string& name);

/// How many pixels a horizontal edge in column `x` spreads over: those
/// between rows y0 and y1 whose brightness lies between the two ends'
/// (past a quarter of the way from either). A sharp edge has none or one.
int edgeSpread(const Shot& s, int x, int y0, int y1);

/// Colour with its brightness taken out (divided by its largest channel), so
/// a material reads the same lit or in shade.
Pixel hue(Pixel p);
bool near(Pixel a, Pixel b, float tolerance);

}  // namespace window_test

#pragma once
#include <cstdint>

namespace engine {

/// The screen (or window) of the current engine: size in pixels and full-screen flag.
/// Headless it starts at 1920 × 1080, full screen.
class Screen {
public:
    static int32_t width();
    static int32_t height();
    static bool fullScreen();
    static void setFullScreen(bool on);
    /// Sizes of 0 or less log and change nothing.
    static void setResolution(int32_t width, int32_t height, bool fullScreen);
    /// How many times setResolution took effect (lets tests see a re-apply of the same size).
    static int32_t resolutionChanges();
};

}  // namespace engine

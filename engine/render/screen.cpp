/*
 * Reads and writes the screen fields of the current RenderSystem; only this stored state changes
 * here.
 */
#include "engine/render/screen.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace engine {

int32_t Screen::width() { return RenderSystem::get().screenWidth; }

int32_t Screen::height() { return RenderSystem::get().screenHeight; }

bool Screen::fullScreen() { return RenderSystem::get().fullScreen; }

// Leaves resolutionChanges alone, unlike a setResolution() call that changes nothing but the flag.
void Screen::setFullScreen(bool on) { RenderSystem::get().fullScreen = on; }

int32_t Screen::resolutionChanges() { return RenderSystem::get().resolutionChanges; }

void Screen::setResolution(int32_t width, int32_t height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        log("render: cannot set the screen to " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // Both sizes have passed the check by now, so a refused call leaves the size, the flag and the
    // count as they were.
    RenderSystem& r = RenderSystem::get();
    r.screenWidth = width;
    r.screenHeight = height;
    r.fullScreen = fullScreen;
    ++r.resolutionChanges;
}

}  // namespace engine

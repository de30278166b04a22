/*
 * Opens an SDL window with an OpenGL context and runs the frame renderer, inspector, sound and
 * input device on top of it. open() builds them in dependency order and the destructor takes them
 * down while the context still exists. Each render() first settles the window size and shares it
 * with the render system, then updates the mouse capture and sound, and finally draws or skips the
 * frame. A requested screenshot forces one drawn frame, and its pixels are read before the buffers
 * are swapped.
 */
#include "engine/window/window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "engine/window/inspector.h"
#include "engine/window/sound.h"
#include "engine/window/window_input.h"

namespace engine::window {
namespace {

// At 4096 stored times draw() drops the oldest 2048, so the costly shift happens once in 2048
// frames rather than on each one.
constexpr size_t kKeptDrawTimes = 4096;

}  // namespace

Window::Window() = default;

Window::~Window() {
    // The sound, inspector and renderer go before the context is deleted below, so their
    // destructors still run with it in place.
    sound_.reset();
    inspector_.reset();
    frame_.reset();
    // The engine may already be gone, or another device may have replaced ours; the device is
    // cleared only if it is still the one made in open().
    if (Engine::exists())
        if (auto* in = Engine::current().findService<InputSystem>(); in && in->device() == input_) in->setDevice(nullptr);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // A failed open() quits the subsystems itself and leaves both pointers null, so this balances
    // only a successful one.
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

bool Window::open(const WindowConfig& config) {
    // A second call keeps the existing window and ignores the new config.
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        log(std::string("window: SDL cannot start video: ") + SDL_GetError());
        return false;
    }
    // SDL reads these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        config.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log(std::string("window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    // Undoes the steps above and nulls window_, so isOpen() stays false and a later open() can
    // start afresh.
    if (!context_) {
        log(std::string(config.gles ? "window: no OpenGL ES 3.0 context: " : "window: no OpenGL 3.3 core context: ") +
            SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    // On a high-DPI display the drawable is larger in pixels than the size asked for.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);

    // Built only after the context is current.
    frame_ = std::make_unique<graphics::FrameRenderer>(config.frame);
    inspector_ = std::make_unique<Inspector>(window_, context_);

    sound_ = std::make_unique<Sound>();
    sound_->open();

    touch_ = config.touch;
    UiSystem::get().touchControlsShown = touch_;
    UiSystem::get().touchScreen = touch_;
    auto input = std::make_unique<WindowInput>(touch_);
    // The input system takes ownership below; this raw pointer is kept for the calls made each
    // frame.
    input_ = input.get();
    input_->setEventFilter(&Inspector::filterEvent, inspector_.get());
    InputSystem::get().setDevice(std::move(input));

    RenderSystem& rs = RenderSystem::get();
    rs.screenWidth = width_;
    rs.screenHeight = height_;
    rs.fullScreen = false;
    // Takes the present count as already handled, so only later resolution changes resize the
    // window.
    resolutionChanges_ = rs.resolutionChanges;
    UiSystem::get().screenSize = {static_cast<float>(width_), static_cast<float>(height_)};
    log("window: " + std::to_string(width_) + "x" + std::to_string(height_) + " on the " +
        SDL_GetCurrentVideoDriver() + " display, " +
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
        reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

bool Window::quitRequested() const { return input_ && input_->quitRequested(); }

void Window::screenshotNextFrame(std::string path) {
    screenshotPath_ = std::move(path);
    screenshotDone_ = false;
}

void Window::toggleInspector() {
    if (inspector_) inspector_->toggle();
}

void Window::render() {
    if (!window_) return;
    RenderSystem& rs = RenderSystem::get();
    // The count is taken over even when followGameResolution is off, so switching it on later does
    // not replay an old change.
    if (rs.resolutionChanges != resolutionChanges_) {
        resolutionChanges_ = rs.resolutionChanges;
        if (followGameResolution) {
            // The graphics settings chose a screen: a window of that size, or the whole desktop.
            SDL_SetWindowFullscreen(window_, rs.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            if (!rs.fullScreen) SDL_SetWindowSize(window_, rs.screenWidth, rs.screenHeight);
        }
    }
    // Must follow the resize above, which reads the requested size from the same fields that are
    // overwritten here with the real one.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    rs.screenWidth = width_;
    rs.screenHeight = height_;
    // The window has a pointer: the UI takes clicks from it.
    if (EventSystem* es = EventSystem::current()) es->readsPointerInput = true;
    if (input_) {
        if (input_->takeInspectorToggle()) inspector_->toggle();
        // Mouse look while the game runs; the pointer is free for menus, the pause and the inspector.
        input_->setLookCaptured(!touch_ && time().timeScale > 0 && !inspector_->isOpen() &&
                                (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS));
    }
    sound_->update();
    // A pending screenshot path overrides drawEveryFrame for this one frame.
    if (!drawEveryFrame && screenshotPath_.empty()) {
        frame_->skipFrame(width_, height_);
        return;
    }
    draw();
}

void Window::draw() {
    const uint64_t start = SDL_GetPerformanceCounter();
    const GameObject* hovered = nullptr;
    if (EventSystem* es = EventSystem::current()) {
        const Vec3 m = InputSystem::get().mousePosition();
        hovered = es->raycast({m.x, m.y});
    }
    frame_->draw(width_, height_, hovered);
    inspector_->draw();
    // Read after the inspector has drawn, so an open inspector is in the picture, and before the
    // swap, which leaves the back buffer undefined.
    if (!screenshotPath_.empty()) {
        screenshotDone_ = writePng(screenshotPath_);
        // Clearing the path makes this a single attempt, even when writing fails.
        screenshotPath_.clear();
    }
    SDL_GL_SwapWindow(window_);
    glFinish();  // the figure below is the frame as shown, not as queued
    const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    if (drawTimes_.size() >= kKeptDrawTimes) drawTimes_.erase(drawTimes_.begin(), drawTimes_.begin() + kKeptDrawTimes / 2);
    drawTimes_.push_back(ms);
}

bool Window::writePng(const std::string& path) {
    const std::vector<uint8_t> pixels = graphics::FrameRenderer::readPixels(width_, height_);
    // Four bytes per pixel, so a row is width_ * 4 bytes: 5120 for a width of 1280.
    const bool ok = stbi_write_png(path.c_str(), width_, height_, 4, pixels.data(), width_ * 4) != 0;
    log(ok ? "window: screenshot written to " + path : "window: cannot write the screenshot " + path);
    return ok;
}

}  // namespace engine::window

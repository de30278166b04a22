// The desktop window: an SDL2 window with an OpenGL 3.3 core context (or an
// OpenGL ES 3.0 one, the phone's API, when asked) that draws the game in the
// engine's render phase (the main camera's view, then the UI) and feeds SDL's keyboard, mouse and gamepad into the engine's
// input. Works under a display server and with SDL_VIDEODRIVER=offscreen,
// where Mesa renders without one. Only the window program links this; the
// headless runtime never pays for it.
//
//   engine::window::Window& w = engine.service<engine::window::Window>();
//   if (!w.open(config)) return 1;           // one log line says why
//   while (!w.quitRequested()) engine.frame(dt);
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/frame_renderer.h"

struct SDL_Window;

namespace engine::window {

class Inspector;
class Sound;
class WindowInput;

struct WindowConfig {
    int width = 1280, height = 720;
    std::string title = "holdout";
    bool vsync = true;
    /// An OpenGL ES 3.0 context, as on a phone, instead of desktop OpenGL 3.3.
    bool gles = false;
    /// What the frames are drawn with: the meshes' and sprites' makers, the UI font.
    graphics::FrameConfig frame;
    /// A phone screen: fingers (and the mouse as one) drive the on-screen
    /// touch controls, which are drawn; off, they are hidden and the
    /// keyboard and mouse play.
    bool touch = false;
};

class Window : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::Window;
    Window();
    ~Window() override;

    /// Opens the window and its renderers; false, with a log line, if SDL or
    /// OpenGL cannot start (no display, no 3.3 core or ES 3.0 context).
    bool open(const WindowConfig& config);
    bool isOpen() const { return window_ != nullptr; }
    /// The player closed the window.
    bool quitRequested() const;

    /// The window takes the size and full-screen choice the game sets
    /// (Screen::setResolution); off, it keeps its own (unattended runs).
    bool followGameResolution = true;
    /// Off: frames are not drawn unless a screenshot is due (unattended runs
    /// that only keep a picture save the drawing of every other frame), but
    /// for the 3D view while a motion blur carries it from frame to frame.
    bool drawEveryFrame = true;
    /// Writes the next drawn frame to a PNG at `path` (that frame is drawn whatever drawEveryFrame says).
    void screenshotNextFrame(std::string path);
    /// The last screenshot was written (false until one was asked for and done).
    bool screenshotWritten() const { return screenshotDone_; }

    /// Milliseconds the last drawn frames took to draw and show, oldest first (up to a few thousand).
    const std::vector<double>& drawTimes() const { return drawTimes_; }
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }

    /// Opens or closes the inspector, as F1 does.
    void toggleInspector();

    void render() override;

private:
    void draw();
    bool writePng(const std::string& path);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    WindowInput* input_ = nullptr;  // owned by the engine's input system
    std::unique_ptr<graphics::FrameRenderer> frame_;
    std::unique_ptr<Inspector> inspector_;
    std::unique_ptr<Sound> sound_;
    int width_ = 0, height_ = 0;
    int32_t resolutionChanges_ = 0;
    bool touch_ = false;
    std::string screenshotPath_;
    bool screenshotDone_ = false;
    std::vector<double> drawTimes_;
};

}  // namespace engine::window

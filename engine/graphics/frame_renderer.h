// One frame of the game, drawn into whatever OpenGL 3.3 core or OpenGL ES 3.0
// context is current: the on-screen camera's view with its image effects, then
// every UI canvas over it. It needs no window of its own: the desktop window
// and the phone's GL surface both make their context current and call it.
//
//   // on the thread whose GL or GLES context is current:
//   engine::graphics::FrameRenderer frame(config);   // once the context exists
//   frame.draw(width, height);                       // every frame, at the surface's size
//   // and before the context goes away: destroy `frame`
//
// The game's own idea of the screen (RenderSystem::screenWidth/screenHeight,
// UiSystem::screenSize) is the caller's to keep at the same size.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/camera_effects.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
}

namespace engine::graphics {

class TextEngine;
class UiRenderer;

struct FrameConfig {
    /// Makes the triangles of a mesh the first time it is drawn.
    MeshGeometryBuilder meshGeometry;
    /// Makes the picture of a UI sprite the first time an image shows it.
    SpritePictureBuilder spritePicture;
    /// The UI font: a collection and the face in it (2 is Simplified Chinese in
    /// the Noto CJK collections); empty paths pick the system's Noto Sans CJK.
    std::string font, boldFont;
    int fontFace = 2;
};

class FrameRenderer {
public:
    /// Builds the shaders and textures in the current context.
    explicit FrameRenderer(const FrameConfig& config);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// Every shader built (false after a driver error, logged).
    bool ready() const;
    /// Draws the whole frame into the current framebuffer 0 at this size;
    /// `hovered` is the UI object under a pointer, if there is one.
    void draw(int width, int height, const GameObject* hovered = nullptr);
    /// A frame that is not shown: a motion blur's picture is made of the frames
    /// before, so the view is drawn unshown; without a blur nothing is drawn and
    /// the blur, should one come, starts afresh.
    void skipFrame(int width, int height);
    /// A frame went undrawn where nothing can be drawn (no context): the motion blur starts afresh from the next.
    void forgetHistory();
    /// The pixels of framebuffer 0 as drawn: RGBA, rows top-down, opaque.
    static std::vector<uint8_t> readPixels(int width, int height);

private:
    /// The view alone; when not `shown` it only feeds the motion blur's trail.
    void drawView(int width, int height, bool shown);

    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CameraEffects> effects_;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace engine::graphics

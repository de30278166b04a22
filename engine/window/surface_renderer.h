// Draws the game into the GL context that is current on the calling thread:
// the main camera's view with its image effects, then the UI, into the default
// framebuffer at a given size. It makes no context and shows nothing: the
// window draws through one on its own context, and the phone library through
// one on the context its host (a GL surface view) made current.
//
//   SurfaceRenderer surface(config);       // with the context current
//   surface.draw(width, height, nullptr);  // each frame, after the engine's
#pragma once
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/window/scene_renderer.h"

namespace engine {
class GameObject;
}

namespace engine::window {

class CameraEffects;
class TextEngine;
class UiRenderer;

struct SurfaceConfig {
    /// Makes the triangles of a mesh the first time it is drawn.
    MeshGeometryBuilder meshGeometry;
    /// Makes the picture of a UI sprite the first time an image shows it.
    SpritePictureBuilder spritePicture;
    /// The UI font: a collection and the face in it (2 is Simplified Chinese in
    /// the Noto CJK collections); empty paths pick the system's Noto Sans CJK.
    std::string font, boldFont;
    int fontFace = 2;
};

class SurfaceRenderer {
public:
    /// Makes its GL objects in the context current on this thread, which must
    /// be current whenever it draws or goes.
    explicit SurfaceRenderer(const SurfaceConfig& config);
    ~SurfaceRenderer();
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    /// The view, its effects and the UI; `hovered` is the object under the pointer, if any.
    void draw(int width, int height, const GameObject* hovered);
    /// The main camera's view with its image effects; into the framebuffer when `shown`.
    void drawView(int width, int height, bool shown);
    /// Frames skipped: a motion blur starts afresh rather than from an old picture.
    void forgetHistory();

private:
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CameraEffects> effects_;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace engine::window

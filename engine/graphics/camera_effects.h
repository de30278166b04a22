// The image effects of the camera on screen, applied between the 3D view and the UI:
// motion blur (each frame laid over what the frames before left, by the
// camera's MotionBlur amount: a flashbang's smear) and depth of field (the
// view blurred by how far each pixel lies from the focal plane, while the
// camera's DepthOfField is enabled: the scene behind the pause menu). The UI
// is drawn after, sharp. With neither on, the view goes straight to the
// screen (framebuffer 0) and nothing here costs a pass.
//
//   const EffectSettings fx = CameraEffects::of(Camera::onScreen(), frameSeconds);
//   effects.begin(fx, w, h);   // the view is drawn into the effects' target
//   scene.draw(w, h);
//   effects.finish(fx, w, h, true);  // the result is on the screen
#pragma once
#include <epoxy/gl.h>

#include "engine/graphics/gl_program.h"

namespace engine {
class Camera;
}

namespace engine::graphics {

struct EffectSettings {
    /// Share of the frames before kept in this frame's picture; 0 is no motion blur.
    float blur = 0;
    bool depthOfField = false;
    float focalDistance = 10;  // world units
    float aperture = 0.5f;     // 0..1: how far the blur spreads
    float nearClip = 0.3f, farClip = 1000;

    bool any() const { return blur > 0 || depthOfField; }
};

class CameraEffects {
public:
    CameraEffects();
    ~CameraEffects();
    CameraEffects(const CameraEffects&) = delete;
    CameraEffects& operator=(const CameraEffects&) = delete;

    /// The effects the camera's enabled components ask for this frame. A
    /// blur amount is per frame at 60 Hz; other frame lengths keep the
    /// same trail in time.
    static EffectSettings of(const Camera* cam, float frameSeconds);

    /// Binds the target the 3D view is to be drawn into: the effects' own
    /// when `fx` has one on, else the screen.
    void begin(const EffectSettings& fx, int width, int height);
    /// Applies the effects to the view drawn since begin and, when `shown`,
    /// puts the result on the screen (a frame that is not shown still feeds
    /// the motion blur). The screen is bound after.
    void finish(const EffectSettings& fx, int width, int height, bool shown);
    /// A frame went undrawn: the motion blur starts afresh from the next.
    void forgetHistory() { historyValid_ = false; }

private:
    struct Target {
        GLuint fbo = 0, color = 0;
        int width = 0, height = 0;
    };
    bool ready() const;
    void resize(int width, int height);
    void release();
    void pass(const GlProgram& program, const Target& into);

    GlProgram copyProgram_, downProgram_, blurProgram_, compositeProgram_;
    GLuint vao_ = 0;
    Target scene_, history_, small_[2];
    GLuint sceneDepth_ = 0;  // a texture: depth of field reads it
    bool historyValid_ = false;
    bool loggedByteHistory_ = false;
};

}  // namespace engine::graphics

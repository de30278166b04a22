// A camera: projection (vertical field of view, clip planes), the HDR and
// rendering-path choices, and rays through screen and viewport points.
// Left-handed like the rest of the engine: the camera looks along its
// transform's forward (+z), y is up; viewport (0,0) is the bottom left of the
// screen and (1,1) the top right; screen points are pixels of the Screen.
//
// Every camera fills the whole screen, and the cameras draw in order of
// `depth` (the enabled first among equals), each over the one before: the
// picture is the view of the one drawn last, `onScreen()`. `main()` is the
// game's idea of the player's camera, which need not be the one on screen
// (the free camera flies over the body after a death while the eye stays).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

/// The engine's rendering path codes (the values stored in scenes and settings).
namespace RenderingPath {
inline constexpr int32_t kUsePlayerSettings = -1;
inline constexpr int32_t kVertexLit = 0;
inline constexpr int32_t kForward = 1;
inline constexpr int32_t kDeferredLighting = 2;  // legacy deferred lighting
inline constexpr int32_t kDeferredShading = 3;
}  // namespace RenderingPath

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool allowHDR = true;
    int32_t renderingPath = RenderingPath::kUsePlayerSettings;
    float depth = 0;  // draw order: higher draws later (on top)
    int32_t cullingMask = -1;

    /// The tag that makes a camera the main one.
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// The enabled camera on an active object tagged kMainCameraTag, else the
    /// first enabled one; null when there is none.
    static Camera* main();
    /// The camera the screen shows: the enabled camera on an active object with
    /// the highest `depth`, the most recently enabled among equals; null when
    /// there is none.
    static Camera* onScreen();
    /// Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    /// Width over height of the screen.
    float aspect() const;
    /// Ray from the near plane through a viewport point (x, y in 0..1; z ignored).
    Ray viewportPointToRay(Vec3 viewport) const;
    /// Ray through a screen pixel (origin bottom left; z ignored).
    Ray screenPointToRay(Vec3 screenPixel) const;
    /// World point to viewport (x, y) and distance along the view direction (z).
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Camera"; }
};

}  // namespace engine

/*
 * Registers enabled cameras with the RenderSystem, picks the main and the shown one from its list,
 * and converts points between world, viewport and screen. The screen conversions go through the
 * viewport ones and read the screen size on each call, so a resize counts at once.
 * viewportPointToRay and worldToViewportPoint are inverse mappings built on the same tangent and
 * aspect, so they must change together.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/render/render_system.h"

namespace engine {

Camera* Camera::main() {
    const auto& all = RenderSystem::get().cameras();
    for (Camera* c : all)
        if (c->gameObject().compareTag(kMainCameraTag)) return c;
    // Without a tagged camera, the one enabled earliest stands in.
    return all.empty() ? nullptr : all.front();
}

Camera* Camera::onScreen() {
    Camera* shown = nullptr;
    // Enable order: a later camera of the same depth draws over an earlier one.
    for (Camera* c : RenderSystem::get().cameras())
        if (!shown || c->depth >= shown->depth) shown = c;
    return shown;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderSystem::get().cameras(); }

void Camera::onEnable() { RenderSystem::get().add(*this); }
void Camera::onDisable() { RenderSystem::get().remove(*this); }

float Camera::aspect() const {
    const RenderSystem& r = RenderSystem::get();
    // A screen of zero height counts as square, which avoids a division by zero.
    return r.screenHeight > 0 ? static_cast<float>(r.screenWidth) / static_cast<float>(r.screenHeight) : 1.0f;
}

// The view frustum at distance 1: half its height is tan(fov / 2), half its
// width that times the aspect. A viewport point maps onto it linearly.
Ray Camera::viewportPointToRay(Vec3 viewport) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // Maps 0..1 to -1..1: at 60 degrees and 16:9, viewport (1, 0.5) gives about (1.026, 0, 1).
    Vec3 local{(viewport.x * 2 - 1) * tanHalf * aspect(), (viewport.y * 2 - 1) * tanHalf, 1};
    Quat rot = transform().rotation();
    Ray ray;
    // As local.z is 1, scaling by nearClipPlane lands exactly on the near plane.
    ray.origin = transform().position() + rot * (local * nearClipPlane);
    ray.direction = (rot * local).normalized();
    return ray;
}

Ray Camera::screenPointToRay(Vec3 screenPixel) const { return viewportPointToRay(screenToViewportPoint(screenPixel)); }

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 local = transform().rotation().inverse() * (world - transform().position());
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // A point level with the camera would divide by zero, so it reports the screen centre. Points
    // behind it pass with negative z and mirrored x and y, so callers should check z.
    if (std::fabs(local.z) < 1e-6f || tanHalf <= 0) return {0.5f, 0.5f, local.z};
    float x = local.x / (local.z * tanHalf * aspect());
    float y = local.y / (local.z * tanHalf);
    return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
    const RenderSystem& r = RenderSystem::get();
    return {v.x * static_cast<float>(r.screenWidth), v.y * static_cast<float>(r.screenHeight), v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    const RenderSystem& r = RenderSystem::get();
    // A size of 1 avoids dividing by zero and passes the pixel value through unchanged.
    float w = r.screenWidth > 0 ? static_cast<float>(r.screenWidth) : 1.0f;
    float h = r.screenHeight > 0 ? static_cast<float>(r.screenHeight) : 1.0f;
    return {s.x / w, s.y / h, s.z};
}

void Camera::describe(Fields& f) {
    f.field("fieldOfView", fieldOfView)
        .field("nearClipPlane", nearClipPlane)
        .field("farClipPlane", farClipPlane)
        .field("allowHDR", allowHDR)
        .field("renderingPath", renderingPath)
        .field("depth", depth);
}

}  // namespace engine

// What every weapon that fires physical bullets does the same way: turning
// the muzzle to whatever lies under the centre of the screen, drawing the
// random spread of a shot, putting out a bullet and pushing it off along the
// view, and the short muzzle flash.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace weapons {

/// The scene values every bullet weapon has.
struct EmitterFields {
    std::string BulletPrefab;               // template of the bullet (with a rigid body)
    float ShootForce = 0;                   // force factor of each bullet
    engine::Ref<engine::Camera> MainCam;    // the main camera, at start
    engine::Ref<engine::AudioSource> GunShot, ReloadSound;
    int32_t ClipSize = 0;
    int32_t CurrentClip = 0;                // bullets in the magazine
    engine::Ref<engine::Animator> anim;
    float AnimLength = 1.567f;              // seconds of a reload, where the weapon waits for its animation
    engine::Ref<engine::Text> AmmoCount;    // shows CurrentClip
    engine::Ref<engine::Text> MagSize;      // the reserve label
    float strayFactor = 0;                  // spread half-width
    float lastFired = 0;                    // game time of the last rate-limited shot
    float fireRate = 10;                    // shots per second
    std::string MuzzleFlash;                // template of the flash

    void describeEmitter(engine::Fields& f);
};

/// Turns `muzzle` to look at what the ray from `cam` through the centre of
/// the screen hits; that point, or nothing (the muzzle then stays as it is).
std::optional<engine::Vec3> aimAtScreenCentre(engine::Transform& muzzle, const engine::Camera* cam);

/// Spread offsets drawn uniformly within -spread .. spread, on x and y, and
/// on z unless `flat`.
engine::Vec3 strayOffsets(float spread, bool flat = false);

/// One bullet of `bulletTemplate`, cloned at the muzzle with `rotation`, set
/// one unit ahead of it along the view of `cam` (the muzzle's own forward
/// without a camera) and pushed by (offset + view) x force at the muzzle;
/// destroyed after `lifetime` seconds. Null when there is no such template.
/// `who` names the weapon in the log line about a bullet without a rigid body.
engine::GameObject* fireBullet(const std::string& bulletTemplate, engine::Transform& muzzle, engine::Quat rotation,
                               const engine::Camera* cam, engine::Vec3 offset, float force, float lifetime,
                               const char* who);

/// A muzzle flash of `flashTemplate` at `at`, turned like the muzzle and
/// carried with it, gone after a tenth of a second; nothing without a template.
void muzzleFlash(const std::string& flashTemplate, engine::Transform& muzzle, engine::Vec3 at);

}  // namespace weapons

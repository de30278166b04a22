/*
 * Supplies the steps a weapon strings together for one shot and keeps no state between calls: the
 * caller hands in the muzzle, the camera, the templates and the force. Aiming turns the muzzle
 * itself, so a rotation read from it for a bullet or a flash is up to date only after that step.
 * The drawn spread then goes into the launch as its offset.
 */
#include "weapons/emitter_shot.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace weapons {

namespace {
constexpr float kMuzzleFlashSeconds = 0.1f;
}

void EmitterFields::describeEmitter(engine::Fields& f) {
    f.field("ShootForce", ShootForce)
        .field("ClipSize", ClipSize)
        .field("CurrentClip", CurrentClip)
        .field("AnimLength", AnimLength)
        .field("strayFactor", strayFactor)
        .field("lastFired", lastFired)
        .field("fireRate", fireRate);
}

std::optional<engine::Vec3> aimAtScreenCentre(engine::Transform& muzzle, const engine::Camera* cam) {
    if (!cam) return std::nullopt;
    const engine::Vec3 centre{float(engine::Screen::width() / 2), float(engine::Screen::height() / 2), 0};
    auto hit = engine::Physics::raycast(cam->screenPointToRay(centre));
    if (!hit) return std::nullopt;
    muzzle.lookAt(hit->point);
    return hit->point;
}

// A spread of 0.1 draws each axis on its own from -0.1 to 0.1, so the strays fill a box and its
// corners lie further out than 0.1.
engine::Vec3 strayOffsets(float spread, bool flat) {
    auto& r = engine::random();
    const float x = r.range(-spread, spread), y = r.range(-spread, spread);
    return {x, y, flat ? 0.0f : r.range(-spread, spread)};
}

engine::GameObject* fireBullet(const std::string& bulletTemplate, engine::Transform& muzzle, engine::Quat rotation,
                               const engine::Camera* cam, engine::Vec3 offset, float force, float lifetime,
                               const char* who) {
    const engine::Vec3 at = muzzle.position();
    engine::GameObject* bullet = engine::world().clone(bulletTemplate, at, rotation);
    if (!bullet) return nullptr;
    const engine::Vec3 view = cam ? cam->transform().forward() : muzzle.forward();
    bullet->transform().setPosition(at + view);
    // The offset is added in world axes, not turned with the view: at force 1000 a drawn x of 0.05
    // adds 50 along world x to the 1000 along the view.
    if (auto* rb = bullet->get<engine::Rigidbody>()) rb->addForceAtPosition((offset + view.normalized()) * force, at);
    else engine::log(std::string(who) + ": the bullet \"" + bullet->name + "\" has no rigid body; it is not launched");
    engine::destroy(*bullet, lifetime);
    return bullet;
}

void muzzleFlash(const std::string& flashTemplate, engine::Transform& muzzle, engine::Vec3 at) {
    if (flashTemplate.empty()) return;
    if (auto* f = engine::world().clone(flashTemplate, at, muzzle.rotation(), &muzzle))
        engine::destroy(*f, kMuzzleFlashSeconds);
}

}  // namespace weapons

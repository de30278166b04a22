/*
 * Turns the held mouse button into timed single shots, using the base class for aiming, the round
 * count and the reload. tick aims before it fires, because fire sends the bullet along this
 * transform's rotation.
 */
#include "weapons/mini_gun.h"

#include "engine/animation/legacy_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/render/camera.h"
#include "weapons/emitter_shot.h"

void MiniGun::onStart() {
    MagazineEmitter::onStart();
    player_ = gameObject().get<engine::LegacyAnimation>();
}

void MiniGun::tick() {
    using engine::Input;
    aim();
    if (Input::getMouseButtonDown(0)) {
        if (GunShot) GunShot->play();
    } else if (Input::getMouseButtonUp(0)) {
        if (GunShot) GunShot->stop();
    }
    if (Input::getMouseButton(0) && CurrentClip > 0) {
        if (engine::LegacyAnimation* p = player_.get(); p && !animClip.empty()) p->play(animClip);
        const float now = engine::time().time();
        // At most one bullet leaves per tick: with a fireRate of 10 the gap must exceed 0.1 s, and
        // a longer frame is not made up for by extra shots.
        if (now - lastFired > 1 / fireRate) {
            lastFired = now;
            fire();
        }
    }
    // Tested after firing, so a press that spends the last round also starts the reload in the
    // same tick.
    if ((CurrentClip <= 0 && Input::getMouseButtonDown(0)) || Input::getKeyDown(engine::KeyCode::R)) startReload();
}

void MiniGun::fire() {
    takeRound();
    engine::Transform& t = transform();
    weapons::fireBullet(BulletPrefab, t, t.rotation(), MainCam.get(), weapons::strayOffsets(strayFactor, /*flat=*/true),
                        ShootForce, kBulletSeconds, "MiniGun");
}

void MiniGun::describe(engine::Fields& f) {
    MagazineEmitter::describe(f);
    f.field("animClip", animClip);
}

/*
 * Runs a magazine-fed pellet weapon from one tick: aim first, then a possible shot, then the
 * decision to reload. The order matters, because the pellets leave with the rotation that aiming
 * gave the muzzle and the reload test reads the count the shot left behind. Animation states, not
 * a timer, hold back the next shot.
 */
#include "weapons/emitter_shotgun.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "modes/scene_refs.h"
#include "weapons/emitter_shot.h"

namespace Arcade {

namespace {
constexpr int kFireButton = 0;    // the touch layer's emulated mouse button
constexpr int32_t kReloadLayer = 1;  // where the reload animation plays
}  // namespace

void EmitterShotgun::onStart() {
    MagazineEmitter::onStart();
    modes::setText(MagSize, std::to_string(ClipSize));
    // Looked up once: a missing layer is said once, not every frame.
    weaponsLayer_ = Pumping && anim ? anim->layerIndex("Weapons") : -1;
}

// Without an animator nothing holds a shot back. The layer count is checked before the reload
// layer is read, and a weaponsLayer_ of -1 skips the pump test.
bool EmitterShotgun::busy() const {
    const engine::Animator* a = anim.get();
    if (!a) return false;
    if (a->layerCount() > kReloadLayer && a->currentState(kReloadLayer).isTag("Reload")) return true;
    return Pumping && weaponsLayer_ >= 0 && a->currentState(weaponsLayer_).isTag("Reload");
}

void EmitterShotgun::tick() {
    aim();
    if (engine::TouchInput::getMouseButtonDown(kFireButton) && CurrentClip > 0 && !busy()) fire();
    // Read after the shot, so the one that empties the magazine asks for the reload in the same
    // tick. With a ClipSize of 8, R works at 7 but not at 8.
    const bool reload =
        CurrentClip <= 0 || (engine::Input::getKeyDown(engine::KeyCode::R) && CurrentClip < ClipSize);
    if (anim) anim->setBool("Shoot_b", false);
    if (reload) startReload();
}

void EmitterShotgun::fire() {
    if (anim) anim->setBool("Shoot_b", true);
    start("Reset", Reset());
    // Taken once, outside the pellet loop: eight pellets still cost one round.
    takeRound();
    engine::Transform& t = transform();
    for (int32_t i = 0; i < PelletCount; ++i) {
        const engine::Vec3 o = weapons::strayOffsets(strayFactor);
        if (GunShot) GunShot->play();
        weapons::muzzleFlash(MuzzleFlash, t, t.position());
        weapons::fireBullet(BulletPrefab, t, t.rotation(), MainCam.get(), o, ShootForce, kPelletSeconds,
                            "EmitterShotgun");
    }
}

engine::Sequence EmitterShotgun::Reset() {
    co_await wait(kShotFlagSeconds);
    if (anim) anim->setBool("Shoot_b", false);
}

void EmitterShotgun::describe(engine::Fields& f) {
    MagazineEmitter::describe(f);
    f.field("PelletCount", PelletCount).field("Pumping", Pumping);
}

}  // namespace Arcade

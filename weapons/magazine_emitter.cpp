/*
 * Keeps the count of a magazine without a reserve: onStart fills it, takeRound lowers it, and the
 * Reload sequence fills it again after a real-time wait. Each of them ends in showClip, so the
 * number on screen follows CurrentClip.
 */
#include "weapons/magazine_emitter.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "modes/scene_refs.h"
#include "weapons/emitter_shot.h"

namespace weapons {

void MagazineEmitter::onStart() {
    CurrentClip = ClipSize;
    if (anim && anim->hasParameter("ClipSize")) anim->setInteger("ClipSize", ClipSize);
    MainCam = engine::Camera::main();
    GI = engine::world().findFirst<Arcade::GunInventory>();
    showClip();
}

void MagazineEmitter::aim() { aimAtScreenCentre(transform(), MainCam.get()); }

void MagazineEmitter::startReload() {
    // The sequence's name serves as the lock: a second request during the wait returns before the
    // sound and the animator are touched.
    if (isRunning("Reload")) return;
    if (ReloadSound) ReloadSound->play();
    if (anim) anim->setBool("Reload_b", true);
    start("Reload", Reload());
}

engine::Sequence MagazineEmitter::Reload() {
    co_await waitRealtime(AnimLength);
    if (anim) anim->setBool("Reload_b", false);
    CurrentClip = ClipSize;
    showClip();
}

// Does not stop at zero, so a caller checks CurrentClip > 0 first.
void MagazineEmitter::takeRound() {
    CurrentClip -= 1;
    showClip();
}

void MagazineEmitter::showClip() { modes::setText(AmmoCount, std::to_string(CurrentClip)); }

void MagazineEmitter::describe(engine::Fields& f) {
    describeEmitter(f);
}

}  // namespace weapons

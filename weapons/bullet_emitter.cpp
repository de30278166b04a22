/*
 * Fires bullets from the emitter's transform, counts magazine and reserve, and raises the shot
 * force as waves and levels advance. Each late tick applies force and wave changes first, then
 * reads the trigger unless the animator is in a reload state; that input either calls Fire or
 * starts a reload sequence. Fire takes the pellet, minigun or ordinary path, and each bullet
 * leaves through shoot. The reload sequences move rounds from MaxAmmo to CurrentClip after a wait,
 * with Reloading telling the semi-automatic input and the shotgun interrupt that one is under way.
 */
#include "weapons/bullet_emitter.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "weapons/emitter_shot.h"

namespace {
// Serves both reload forms: one wait for a whole magazine, or one wait for every single shell.
constexpr float kReloadSeconds = 0.5f;
constexpr float kBulletSeconds = 5;
constexpr int kFireButton = 0;  // the touch layer's emulated mouse button
}  // namespace

// --- lifecycle ----------------------------------------------------------------------------------

void BulletEmitter::findManager() {
    gameManager = engine::world().findFirst<Arcade::ManagerGame>();
    // Taking the current wave as the baseline makes followWaves react only to changes after this
    // point.
    if (gameManager) CurrentWave = gameManager->Wavenum;
    else if (!warnedNoManager_) engine::log("BulletEmitter: no Arcade manager in the scene; waves and levels are not followed");
    // Latches after the first failed search, so repeated activations do not repeat the log line.
    warnedNoManager_ = warnedNoManager_ || !gameManager;
}

void BulletEmitter::onStart() {
    // ForceUpdate starts false with the emitter; clearing it here would let an
    // emitter first activated at level 400 (its activation upgraded the force
    // just before this start) raise the force a second time.
    findManager();
    if (!countsLoaded_) {
        CurrentClip = ClipSize;
        MaxAmmo = ClipSize * kReserveMagazines;
    }
    // The flag protects loaded counts from one start only, so it is used up here.
    countsLoaded_ = false;
    MainCam = engine::Camera::main();
    showCounts();
}

void BulletEmitter::loadMagazine(int32_t clip, int32_t reserve) {
    CurrentClip = clip;
    MaxAmmo = reserve;
    // Before the start, onStart would overwrite these counts with full ones; after it there is
    // nothing left to protect against.
    countsLoaded_ = !started();
    showCounts();
}

void BulletEmitter::onEnable() {
    findManager();
    MaxAmmo = ClipSize * kReserveMagazines;  // every activation refills the reserve
    showCounts();
    upgradeForce();
    // AutoShot switches a shotgun from shell-by-shell loading to the magazine reload. The wave is
    // compared for equality, and only on activation.
    if (gameManager && gameManager->Wavenum == kAutoShotWave && !AutoShot) AutoShot = true;
}

void BulletEmitter::lateTick() {
    // The multiplication runs before followWaves adds its step, so when both fall in one tick the
    // wave's addition is not multiplied.
    upgradeForce();
    followWaves();
    if (isMiniGun) {
        // Must follow followWaves, which may just have refilled the reserve.
        MaxAmmo = 0;
        if (MagSize) MagSize->text = std::to_string(MaxAmmo);
    }
    if (!inReloadState()) {
        if (FullAuto || isMiniGun) automaticInput(isMiniGun);
        else semiAutomaticInput();
    }
    // Stays outside the reload-state test above, since its purpose is to act while a reload is
    // playing.
    shotgunInterrupt();
}

// --- steps of the late tick -----------------------------------------------------------------------

void BulletEmitter::upgradeForce() {
    // The level must match exactly. Both onEnable and lateTick come here, and ForceUpdate keeps
    // the multiplication from happening twice.
    if (!gameManager || gameManager->MaxXP != kForceUpgradeLevel || ForceUpdate) return;
    ForceUpdate = true;
    ShootForce *= kForceUpgrade;
}

void BulletEmitter::followWaves() {
    if (!gameManager || CurrentWave == gameManager->Wavenum) return;
    ShootForce += kForcePerWave;
    MaxAmmo = ClipSize * kReserveMagazines;
    if (MagSize) MagSize->text = std::to_string(MaxAmmo);
    CurrentWave = gameManager->Wavenum;
}

void BulletEmitter::automaticInput(bool minigun) {
    if (minigun) {
        if (engine::TouchInput::getMouseButtonDown(kFireButton)) {
            AudioOn = true;
            PlayAudio();
        } else if (engine::TouchInput::getMouseButtonUp(kFireButton)) {
            AudioOn = false;
            PlayAudio();
        }
    }
    const bool held = engine::TouchInput::getKey("Fire1");
    // Firing is decided before the reload key is looked at, so R does nothing while the trigger is
    // held with rounds left.
    if (held && CurrentClip != 0) {
        if (anim) anim->setBool("FullAuto_b", true);
        Fire();
        return;
    }
    const bool manual = engine::Input::getKeyDown(engine::KeyCode::R) && CurrentClip != ClipSize;
    // Reaching this line with the trigger held means the magazine is empty, because the firing
    // branch has already returned.
    if (held || CurrentClip == 0 || manual) {
        if (anim) {
            anim->setBool("Shoot", false);
            anim->setBool("FullAuto_b", false);
            anim->setBool("Reload_b", true);
        }
        // One reload at a time: an empty magazine is seen every late tick
        // until the running reload refills it.
        if (!isRunning("Reload")) startReload(!minigun);
        if (AmmoCount) AmmoCount->text = std::to_string(CurrentClip);
        return;
    }
    if (anim) {
        anim->setBool("FullAuto_b", false);
        anim->setBool("Shoot", false);
    }
    if (minigun) AudioOn = false;
}

void BulletEmitter::semiAutomaticInput() {
    if (engine::TouchInput::getMouseButtonDown(kFireButton) && CurrentClip != 0) {
        if (anim) anim->setBool("FullAuto_b", false);
        Fire();
        return;
    }
    const bool wanted = CurrentClip == 0 || (engine::TouchInput::getKeyDown("R") && CurrentClip != ClipSize);
    // An empty magazine asks for a reload every tick without a key press; Reloading keeps that
    // from starting a second sequence.
    if (!wanted || MaxAmmo == 0 || Reloading) {
        if (anim) anim->setBool("Shoot", false);
        return;
    }
    // loadMagazine stores whatever count it is given. With ClipSize 30, a clip of 40 becomes 30
    // here, and Reload then finds no room to fill.
    CurrentClip = std::clamp(CurrentClip, 0, ClipSize);
    if (anim) {
        anim->setBool("Shoot", false);
        anim->setBool("Reload_b", true);
    }
    Reloading = true;
    if (Shotgun && !AutoShot) start("ShotGunReload", ShotGunReload());
    else start("Reload", Reload());
}

void BulletEmitter::shotgunInterrupt() {
    if (!engine::TouchInput::getMouseButtonDown(kFireButton) || !Shotgun || !Reloading || CurrentClip <= 0) return;
    // The pending step has to be stopped, or it would still add a shell and raise Reload_b again
    // after the shot.
    stop("ShotGunReload");
    if (anim) anim->setBool("Reload_b", false);
    Reloading = false;
    Fire();
}

// Does not set Reloading; the automatic path asks whether the "Reload" sequence is running
// instead.
void BulletEmitter::startReload(bool withSound) {
    if (withSound && ReloadSound) ReloadSound->play();
    start("Reload", Reload());
}

// Without an animator this is false, so input is then never held back by the reload state.
bool BulletEmitter::inReloadState() const { return anim && anim->currentState(0).isTag("Reload"); }

// --- firing ------------------------------------------------------------------------------------------

void BulletEmitter::shoot(engine::Quat rotation, engine::Vec3 offset) {
    // bulletDir changes only when fireBullet reports success, and points from the emitter to the
    // last aim point found.
    if (weapons::fireBullet(BulletPrefab, transform(), rotation, MainCam.get(), offset, ShootForce, kBulletSeconds,
                            "BulletEmitter"))
        bulletDir = aimPoint_ - transform().position();
}

void BulletEmitter::Fire() {
    engine::Transform& t = transform();
    // With no new aim point the previous one stays. The refresh happens even if the rate test
    // below refuses the shot.
    if (auto at = weapons::aimAtScreenCentre(t, MainCam.get())) aimPoint_ = *at;
    const float now = engine::time().time();
    // The comparison includes equality: at fireRate 1, a shot exactly one second after the last is
    // still refused.
    if (now - lastFired <= 1 / fireRate) return;
    // Turns world forward onto the muzzle's direction, which leaves out the emitter's own roll;
    // the minigun passes the full rotation instead.
    const engine::Quat alongMuzzle = engine::Quat::fromToRotation(engine::Vec3::forward(), t.forward());
    const engine::Vec3 flashAt = MuzzleFlashPosition ? MuzzleFlashPosition->position() : t.position();

    if (Shotgun) {
        if (anim) anim->setBool("Shoot", true);
        // After shotgunInterrupt clears Reload_b the animator can still report the reload state;
        // returning here spends no shell.
        if (inReloadState()) return;
        CurrentClip -= 1;
        if (AmmoCount) AmmoCount->text = std::to_string(CurrentClip);
        // One shell pays for all pellets, while the stray factor moves on with every pellet: 8
        // pellets at spreadOverTime 0.1 add 0.8 per shot.
        for (int32_t i = 0; i < PelletCount; ++i) {
            strayFactor += spreadOverTime;
            const engine::Vec3 o = weapons::strayOffsets(strayFactor);
            if (GunShot) GunShot->play();
            weapons::muzzleFlash(MuzzleFlash, t, t.position());
            shoot(alongMuzzle, o);
        }
        return;  // a pellet shot is not rate-limited
    }
    if (isMiniGun && !(ReloadSound && ReloadSound->isPlaying())) {
        CurrentClip -= 1;
        if (AmmoCount) AmmoCount->text = std::to_string(CurrentClip);
        if (anim) anim->setBool("Shoot", true);
        strayFactor += spreadOverTime;
        const engine::Vec3 o = weapons::strayOffsets(strayFactor);
        weapons::muzzleFlash(MuzzleFlash, t, flashAt);
        shoot(t.rotation(), o);
        return;  // nor is the minigun's: one bullet per late tick
    }
    if (anim) anim->setBool("Shoot", true);
    // Only automatic fire widens the spread here; a single-shot weapon uses the factor as it
    // stands.
    if (FullAuto) strayFactor += spreadOverTime;
    const engine::Vec3 o = weapons::strayOffsets(strayFactor);
    lastFired = now;
    CurrentClip -= 1;
    if (AmmoCount) AmmoCount->text = std::to_string(CurrentClip);
    if (GunShot) GunShot->play();
    weapons::muzzleFlash(MuzzleFlash, t, flashAt);
    start("CasingDelay", CasingDelay());
    shoot(alongMuzzle, o);
}

// Acts on AudioOn and then inverts it, so callers set the flag just before the call. Without a
// GunShot the flag is left alone.
void BulletEmitter::PlayAudio() {
    if (!GunShot) return;
    if (AudioOn) {
        GunShot->loop = true;
        GunShot->play();
        AudioOn = false;
    } else {
        GunShot->loop = false;
        GunShot->stop();
        AudioOn = true;
    }
}

// --- sequences ---------------------------------------------------------------------------------------

engine::Sequence BulletEmitter::Reload() {
    // The amount is worked out after this wait, from the counts as they are then, not as they were
    // when the reload began.
    co_await wait(kReloadSeconds);
    if (anim) anim->setBool("Reload_b", false);
    // Only what the reserve holds goes into the magazine: a short reserve
    // tops the magazine up as far as it can and is then empty.
    const int32_t moved = std::clamp(std::min(MaxAmmo, ClipSize - CurrentClip), 0, ClipSize);
    // With ClipSize 30, 12 rounds loaded and 10 in reserve, 10 move: the magazine holds 22 and the
    // reserve 0.
    CurrentClip += moved;
    MaxAmmo = std::max(0, MaxAmmo - moved);
    showCounts();
    if (FullAuto && anim) anim->setBool("FullAuto_b", true);
    Reloading = false;
}

// Each run loads one shell and starts the next run under the same name, so stopping that name ends
// the chain and keeps the shells already in. With 5 of 8 loaded and 2 in reserve, two runs reach 7
// and 0, and a third ends the loading after 1.5 seconds in all.
engine::Sequence BulletEmitter::ShotGunReload() {
    co_await wait(kReloadSeconds);
    // Lowered before the end test so that a finished loading leaves it false; a run that loads a
    // shell raises it again below.
    if (anim) anim->setBool("Reload_b", false);
    // A shell comes only out of the reserve: a short reserve ends the loading early.
    if (CurrentClip >= ClipSize || MaxAmmo <= 0) {
        Reloading = false;
        stop("ShotGunReload");
        co_return;
    }
    if (ReloadSound) ReloadSound->play();
    CurrentClip += 1;
    MaxAmmo -= 1;
    showCounts();
    if (anim) anim->setBool("Reload_b", true);
    start("ShotGunReload", ShotGunReload());
}

engine::Sequence BulletEmitter::CasingDelay() {
    co_await wait(casingDelay);
    // Positions are read after the delay, so casings appear where the weapon is by then.
    for (auto& point : casingSpawnPoints)
        if (point) engine::world().clone(casingPrefab, point->position(), point->rotation());
}

void BulletEmitter::showCounts() {
    if (AmmoCount) AmmoCount->text = std::to_string(CurrentClip);
    if (MagSize) MagSize->text = std::to_string(MaxAmmo);
}

void BulletEmitter::describe(engine::Fields& f) {
    // The shared emitter fields are registered first, then the ones listed here.
    describeEmitter(f);
    f.field("MaxAmmo", MaxAmmo)
        .field("bulletDir", bulletDir)
        .field("Reloading", Reloading)
        .field("FullAuto", FullAuto)
        .field("Shotgun", Shotgun)
        .field("PelletCount", PelletCount)
        .field("spreadOverTime", spreadOverTime)
        .field("isMiniGun", isMiniGun)
        .field("AudioOn", AudioOn)
        .field("CurrentWave", CurrentWave)
        .field("AutoShot", AutoShot)
        .field("ForceUpdate", ForceUpdate)
        .field("casingDelay", casingDelay);
}

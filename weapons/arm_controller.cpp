/*
 * Runs one weapon in two passes per frame. The tick reads the animator into state flags and then
 * offers the input to each firing mode, which returns early if the settings describe another kind
 * of weapon; lateTick deals with reloads and the empty flag. A bullet passes through fireRound,
 * castShot and resolveHit, while projectile weapons and launchers clone an object instead. Rounds
 * live in currentAmmo and the reserve in MaxAmmo, and timed sequences move them from one to the
 * other. Those sequences and the animator flags together decide when the weapon may fire again.
 */
#include "weapons/arm_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/input/gamepad.h"
#include "engine/input/touch_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "explosives/explosive_barrel_script.h"
#include "explosives/gas_tank_script.h"
#include "modes/scene_refs.h"
#include "modes/scene_table.h"
#include "modes/tags.h"
#include "modes/zombie.h"

namespace weapons {

namespace {

constexpr float kManualRumbleSeconds = 0.1f;
constexpr float kRumbleScale = 10.0f;     // bullet force to motor speed
constexpr float kFlashSeconds = 0.02f;    // a muzzle flash lasts about one frame
constexpr float kCoolingStep = 0.5f;      // heat lost per frame tick without fire
// Gain and loss balance: one degree adds 0.1 and takes two cooling ticks of 0.5 to lose, each
// removing 0.05.
constexpr float kGlowGain = 0.1f, kGlowLoss = 0.05f;  // red light per degree gained, per cooling tick
constexpr float kRunBlend = 0.2f;         // animator "Run" while running
constexpr float kFullTurn = 6.2831855f;   // pellet angle range
constexpr float kPelletReach = 15.0f;     // spreadSize is the pellet offset at this distance ahead
constexpr float kDecalSeconds = 10.0f, kSplatterSeconds = 2.0f;
constexpr float kImpactYawOffset = -90.0f;  // sprays face across the shot
constexpr int32_t kAttackVariants = 3;
constexpr const char* kAttackStates[kAttackVariants] = {"Attack 1", "Attack 2", "Attack 3"};  // and their triggers

// An empty reference or an object without an R is passed over, so a weapon may leave out parts its
// model lacks.
template <class R>
void setRendererEnabled(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get())
        if (R* r = g->get<R>()) r->setEnabled(on);
}

void setLight(const engine::Ref<engine::Light>& l, bool on) {
    if (engine::Light* p = l.get()) p->setEnabled(on);
}

void play(const engine::Ref<engine::ParticleSystem>& p) {
    if (p) p->play();
}

void play(const engine::Ref<engine::AudioSource>& s) {
    if (s) s->play();
}

bool inTutorial() { return modes::activeSceneIs(modes::scenes::Tutorial); }

/// The rotation whose forward axis points along `normal`: impacts stand out of the surface.
engine::Quat alongNormal(engine::Vec3 normal) {
    // A look rotation needs an up hint that is not parallel to its forward axis. A floor normal of
    // (0, 1, 0) therefore uses the forward axis as the hint, while a wall normal of (1, 0, 0) uses
    // plain up.
    const engine::Vec3 up = std::abs(normal.y) > 0.99f ? engine::Vec3::forward() : engine::Vec3::up();
    return engine::Quat::lookRotation(normal, up);
}

// An empty template name means the effect is not set up. The result may be null, so callers test
// it before touching the clone.
engine::GameObject* cloneAt(const std::string& templ, engine::Vec3 position, engine::Quat rotation) {
    if (templ.empty()) return nullptr;
    return engine::world().clone(templ, position, rotation);
}

}  // namespace

// --- lifecycle --------------------------------------------------------------------------------

template <class Mode>
void ArmController<Mode>::onCreate() {
    if (!modes::isArcade<Mode> || !inTutorial()) showGauge();
    takeInput = true;
    shotHits_.reserve(kShotHitRoom);  // while the scene loads, not at a crowded shot
    gameMananger = engine::world().findFirst<Manager>();
    anim = gameObject().get<engine::Animator>();
    if (!gameMananger) engine::log(gameObject().name + ": no game manager in the scene; the weapon never pauses");
    if (!anim) engine::log(gameObject().name + ": no animator on the weapon; it stands still");

    if (isShotgun) currentAmmo = ShootSettings.ammo;
    const int32_t ammo = ShootSettings.ammo;
    if constexpr (modes::isArcade<Mode>) {
        // With 30 rounds in a magazine the reserve starts at 180, or at 60 for a heavy weapon.
        MaxAmmo = ammo * (this->heavyWeapons ? 2 : 6);
        modes::setText(AmmoCount, "", ammo);
        modes::setText(MaxAmmoCount, "", MaxAmmo);
    } else if (!ShootSettings.grenade && !ShootSettings.minigun) {
        // Campaign grenades and miniguns skip this branch and keep the MaxAmmo they already hold.
        MaxAmmo = ammo * 6;
        modes::setText(AmmoCount, "", ammo);
        modes::setText(MaxAmmoCount, "", MaxAmmo);
    }
    if (engine::GameObject* p = engine::world().findWithTag(modes::tags::Player)) Player = &p->transform();
    RefillAmmo();

    const auto& s = ShootSettings;
    const bool melee = MeleeSettings.isMeleeWeapon;
    // Whatever the scene left switched on starts dark here; MuzzleFlash lights these parts briefly
    // at each shot.
    if (!s.projectileWeapon && !melee && !s.grenade && !s.grenadeLauncher && !s.flamethrower) {
        setMuzzles(false);
        setLight(Components.lightFlash, false);
    }
    if (!melee && !s.grenade) setLight(Components.lightFlash, false);
    if (melee) setRendererEnabled<engine::TrailRenderer>(Components.weaponTrail, false);
    if (s.grenade) isGrenadeReloading = true;
}

// Both reload latches have to fall here. While Reloaded is set, ready and fireRound refuse to
// shoot, and while AmmoUpdated is set, Reload will not start another ammunition move, so a
// leftover value would lock the weapon.
template <class Mode>
void ArmController<Mode>::onEnable() {
    if (!modes::isArcade<Mode> || !inTutorial()) showGauge();
    // A weapon put away in the middle of a reload comes back ready: its
    // ammunition move died with the deactivation and would never finish.
    isReloading = false;
    takeInput = true;
    Reloaded = false;
    AmmoUpdated = false;
    noSwitch = false;
}

// Order matters: AnimationCheck refreshes the flags that the firing steps test, so it comes before
// them, and the melee variant is rolled before meleeAttack uses it. The run step comes late and
// overwrites isRunning from the input, which is the value lateTick then sees.
template <class Mode>
void ArmController<Mode>::tick() {
    if (paused()) return;
    if (!ShootSettings.grenade) showCounts();
    if (MeleeSettings.isMeleeWeapon) randomAttackAnim = engine::random().wholeNumberBelow(1, kAttackVariants + 1);
    AnimationCheck();
    // The trigger is an axis without a press event, so axisInUse marks a pull as spent until the
    // axis is back at 0. That gives one shot per pull.
    if (trigger() == 0 && !ShootSettings.automaticFire) axisInUse = false;
    // Holding fire blocks cooling, so an overheated weapon stays locked until the player lets go.
    if (!fireHeld() && !(trigger() > 0) && temperature != 0 && heated()) cool();
    // The lock is set around kHeatLimit but lifted only below kHeatUnlock, not as soon as the heat
    // leaves the limit.
    if (heated() && temperature < kHeatUnlock) overHeated = false;
    singleShot();
    automaticFire();
    flamethrowerFire();
    grenadeLauncherFire();
    meleeAttack();
    // False means the minigun overheated on this very tick; aiming, running and jumping are then
    // skipped until the next one.
    if (!minigunFire()) return;
    aim();
    run();
    jump();
}

// The reload request is judged before outOfAmmo is updated, so the press that fires the last round
// does not also start a reload. For example, currentAmmo goes from 1 to 0 in the tick, the request
// still sees outOfAmmo false, and the next press reloads. Projectile weapons are left out because
// ProjectileShoot calls Reload itself.
template <class Mode>
void ArmController<Mode>::lateTick() {
    // The minigun takes part in reloads too: left out, it would never fire
    // again after its first magazine.
    if (!paused() && takeInput && !isRunning && !ShootSettings.projectileWeapon) {
        requestReload();
        if (currentAmmo == 0) outOfAmmo = true;
        else if (currentAmmo >= 1) outOfAmmo = false;
    }
    showLoadedRound();
    interruptLoading();
}

// --- frame tick steps ---------------------------------------------------------------------------

template <class Mode>
void ArmController<Mode>::cool() {
    if (engine::Image* g = overHeat.get()) g->setFillAmount(temperature / kHeatLimit);
    // Steps of 1 up and 0.5 down are exact in floating point, so heat built up from 0 comes back
    // to exactly 0 and the caller's test against 0 ends the cooling.
    temperature -= kCoolingStep;
    if (engine::Light* l = redLight.get()) {
        l->intensity -= kGlowLoss;
        l->color = engine::Color(temperature, 0, 0, 1);
    }
}

// One call adds one degree: the flamethrower makes it per burning tick, the minigun per due shot.
// The gauge is filled after the increase, so it shows the new heat.
template <class Mode>
void ArmController<Mode>::heatUp() {
    temperature += 1;
    if (engine::Image* g = overHeat.get()) g->setFillAmount(temperature / kHeatLimit);
    if (engine::Light* l = redLight.get()) {
        l->intensity += kGlowGain;
        l->color = engine::Color(temperature, 0, 0, 1);
    }
}

// Handles weapons that fire once per press. Every other kind is turned away first, since each has
// its own step in the same tick and would otherwise fire twice.
template <class Mode>
void ArmController<Mode>::singleShot() {
    const auto& s = ShootSettings;
    if (s.automaticFire || !ready() || MeleeSettings.isMeleeWeapon || s.grenade || s.grenadeLauncher ||
        s.flamethrower || s.minigun)
        return;
    // A mouse press needs no latch because it is reported as an event; only the trigger has to be
    // marked as used.
    if (fireDown()) {
    } else if (trigger() > 0 && !axisInUse) {
        axisInUse = true;
    } else {
        return;
    }
    if (s.useShotgunSpread) ShotgunShoot();
    // A projectile weapon starts its sequence only with a round loaded. An empty one stays silent
    // here, whereas Shoot would still play the shot sound.
    if (!s.projectileWeapon && !s.useShotgunSpread) Shoot();
    else if (s.projectileWeapon && s.ammo != 0 && currentAmmo != 0) start("ProjectileShoot", ProjectileShoot());
}

template <class Mode>
void ArmController<Mode>::automaticFire() {
    if (!(fireHeld() || trigger() > 0) || !ShootSettings.automaticFire || !ready()) return;
    const auto interval = shotInterval();
    // With a fireRate of 10 the interval is 0.1 s: after a shot at 2.00 a tick at 2.05 waits and
    // one at 2.11 fires. At most one round leaves per tick, so a frame longer than the interval
    // lowers the real rate.
    if (!interval || engine::time().time() - lastFired <= *interval) return;
    Shoot();
    lastFired = engine::time().time();
}

template <class Mode>
void ArmController<Mode>::flamethrowerFire() {
    if (!ShootSettings.flamethrower) return;
    // AnimationCheck has just refreshed most of these flags, while outOfAmmo dates from the
    // previous lateTick. That is why the magazine is tested again below.
    const bool burning = fireHeld() && !overHeated && !isReloading && !outOfAmmo && !isShooting &&
                         !isAimShooting && !isRunning && !isJumping;
    if (!burning) {
        // During a reload the flame effects are left alone; in the other idle cases they are
        // switched off every tick, which also covers the tick after fire is released.
        if (!isReloading) stopFlame();
        return;
    }
    if (currentAmmo <= 0) {
        // Heat equal to the limit still burns and goes one degree past it; the following tick
        // takes the last branch and locks the weapon. Each burning tick costs one round and one
        // degree.
        Reload();
    } else if (temperature <= kHeatLimit) {
        currentAmmo -= 1;
        heatUp();
        play(Components.smokeParticles);
        setLight(Components.lightFlash, true);
    } else {
        overHeated = true;
        stopFlame();
    }
    // The loop is restarted only when silent, otherwise it would begin again every tick.
    if (ShootSound && !ShootSound->isPlaying()) ShootSound->play();
}

template <class Mode>
void ArmController<Mode>::stopFlame() {
    if (Components.smokeParticles) Components.smokeParticles->stop();
    if (ShootSound) ShootSound->stop();
    setLight(Components.lightFlash, false);
}

// A held trigger keeps asking for a shot, so it is the firing states read by AnimationCheck that
// space the grenades out. An empty launcher turns the same input into a reload.
template <class Mode>
void ArmController<Mode>::grenadeLauncherFire() {
    if (!(fireDown() || trigger() > 0) || !ShootSettings.grenadeLauncher) return;
    if (isReloading || outOfAmmo || isShooting || isAimShooting || isRunning || isJumping) return;
    if (currentAmmo < 1) Reload();
    else GrenadeLauncherShoot();
}

template <class Mode>
void ArmController<Mode>::meleeAttack() {
    // A press swings the variant rolled this tick; the blade reaches as far
    // as bulletDistance and hits like a shot, without spending anything.
    if (!MeleeSettings.isMeleeWeapon || !anim) return;
    // The flag is rebuilt from the three attack states each tick, so a new swing has to wait until
    // the animator has left the current one.
    isMeleeAttacking = false;
    for (const char* attack : kAttackStates) isMeleeAttacking |= inState(attack);
    if (isMeleeAttacking || isRunning || isJumping) return;
    if (fireDown()) {
    } else if (trigger() > 0 && !axisInUse) {
        axisInUse = true;
    } else {
        return;
    }
    // Variants run from 1 to 3 and the table from 0 to 2, hence the minus one. The clamp keeps the
    // index valid if the field holds something else.
    anim->setTrigger(kAttackStates[std::clamp(randomAttackAnim, 1, kAttackVariants) - 1]);
    start("ManualVibration", ManualVibration());
    play(ShootSound);
    const engine::Vec3 forward = transform().forward();
    // A swing skips fireRound, which is why it costs no round and throws no casing. The damage
    // lands at once, not at a later point of the animation.
    if (const auto hit = castShot(forward)) resolveHit(*hit, forward);
}

template <class Mode>
bool ArmController<Mode>::minigunFire() {
    if (!ShootSettings.minigun) return true;
    const bool spinning = (fireHeld() || trigger() > 0) && !overHeated && currentAmmo != 0 && !isShooting &&
                          !isRunning && !isJumping && temperature <= kHeatLimit;
    if (!spinning) {
        if (temperature > kHeatLimit && anim) anim->setBool("Spin Up", false);
        return true;
    }
    play(spinDown);
    if (anim) anim->setBool("Spin Up", true);
    // The barrels must reach the Spin state before the first shot; until then the button only
    // winds them up.
    if (inState("Spin")) enableMinigunShooting = true;
    const auto interval = shotInterval();
    if (!interval || engine::time().time() - lastFired <= *interval || !enableMinigunShooting) return true;
    // Heat is added before the round leaves, so the shot that would reach the limit is withheld:
    // it costs a degree but no ammunition.
    heatUp();
    if (temperature >= kHeatLimit) {
        if (anim) anim->setBool("Spin Up", false);
        overHeated = true;
        return false;
    }
    Shoot();
    lastFired = engine::time().time();
    return true;
}

template <class Mode>
void ArmController<Mode>::aim() {
    if (!anim) return;
    anim->setBool("isAiming", engine::TouchInput::getMouseButton(1) || engine::TouchInput::getAxis("LeftTrigger") > 0);
    if (!MeleeSettings.isMeleeWeapon && !ShootSettings.grenade)
        anim->setBool("isAiming", engine::TouchInput::getMouseButton(1));
}

template <class Mode>
void ArmController<Mode>::run() {
    bool runInput;
    if constexpr (modes::isArcade<Mode>) runInput = engine::TouchInput::getButtonDown("Run");
    else runInput = engine::TouchInput::getButton("Run");
    // Running needs forward movement as well as the button. AnimationCheck replaces this value
    // from the Run state at the start of the next tick.
    isRunning = runInput && engine::TouchInput::getAxis("Vertical") > 0;
    if (anim) anim->setFloat("Run", isRunning ? kRunBlend : 0.0f);
}

template <class Mode>
void ArmController<Mode>::jump() {
    if constexpr (!modes::isArcade<Mode>) {
        // Playing Jump would take the animator out of Reload, the state that AnimationCheck and
        // MaxAmmoUpdate read as a reload in progress, so Campaign holds the jump back.
        if (isReloading) return;
    }
    if (engine::TouchInput::getButtonDown("Jump") && anim) anim->play("Jump");
}

// --- late tick steps ------------------------------------------------------------------------------

template <class Mode>
void ArmController<Mode>::requestReload() {
    // The modes read the trigger from different input layers, so the local copy is used here
    // instead of calling trigger throughout.
    float trig;
    if constexpr (modes::isArcade<Mode>) trig = trigger();
    else trig = engine::Input::getAxis("RightTrigger");
    // A full magazine ignores the reload button: with 30 of 30 rounds nothing happens, with 29 it
    // may start.
    const bool manual = engine::TouchInput::getButtonDown("Reload") && currentAmmo < ShootSettings.ammo;
    // A held minigun spins on into its reload, as the flamethrower does.
    const bool fire = fireDown() || (ShootSettings.minigun && fireHeld()) || (trig > 0 && !axisInUse);
    const bool empty = outOfAmmo && MaxAmmo != 0 && fire;
    if (isReloading || !(manual || empty)) return;
    // Refused before any flag changes, so the weapon stays ready to fire what it has.
    if (reloadRefused()) return;
    // Dropping takeInput closes the gate in lateTick, so further presses cannot request a second
    // reload while this one runs.
    takeInput = false;
    isReloading = true;
    if (isShotgun) start("RefillShotgun", RefillShotgun());
    else Reload();
}

// Shows the round in the tube again once both the magazine and the reserve hold something;
// ProjectileShoot is what hides it.
template <class Mode>
void ArmController<Mode>::showLoadedRound() {
    if (!RPG || MaxAmmo == 0 || currentAmmo == 0) return;
    if (engine::Transform* t = ShootSettings.currentProjectile.get())
        if (auto* r = t->gameObject().get<engine::SkinnedMeshRenderer>()) r->setEnabled(true);
}

// Lets a shotgun fire between shells. This works because RefillShotgun never sets Reloaded, which
// would turn the shot into a dry click. Stopping the sequence keeps further shells from going in,
// and isReloading is left for AnimationCheck to clear.
template <class Mode>
void ArmController<Mode>::interruptLoading() {
    if (!isShotgun || !isReloading || !(fireDown() || trigger() > 0) || currentAmmo == 0) return;
    ShotgunShoot();
    if (anim) anim->setBool("Reload", false);
    stop("RefillShotgun");
}

// --- operations ------------------------------------------------------------------------------------

template <class Mode>
void ArmController<Mode>::RefillAmmo() {
    // Tops up the magazine without touching MaxAmmo, so these rounds come out of nowhere. Grenades
    // keep their own count.
    if (ShootSettings.grenade) return;
    currentAmmo = ShootSettings.ammo;
    modes::setText(AmmoCount, "", currentAmmo);
}

// Only starts the reload. The counts change later in MaxAmmoUpdate, so code running straight after
// this call still sees the old magazine and reserve. Reloaded stays set until then and blocks
// firing.
template <class Mode>
void ArmController<Mode>::Reload() {
    // An empty reserve (or the pause) refuses the reload and leaves every
    // flag as it was: the weapon keeps firing what it holds.
    if (reloadRefused()) return;
    takeInput = false;
    isReloading = true;
    Reloaded = true;
    if (anim) anim->play("Reload");
    play(ReloadSound);
    if (ReloadSettings.casingOnReload) start("CasingDelay", CasingDelay());
    // Hides the rounds in a magazine that ran dry, until BulletInMagTimer shows them again.
    if (outOfAmmo && ReloadSettings.hasBulletInMag) {
        for (auto& b : ReloadSettings.bulletInMag)
            if (engine::Transform* t = b.get())
                if (auto* r = t->gameObject().get<engine::MeshRenderer>()) r->setEnabled(false);
        start("BulletInMagTimer", BulletInMagTimer());
    }
    // AmmoUpdated prevents a second ammunition move for the same reload, which would draw on the
    // reserve twice.
    if (!inState("Reload") && !AmmoUpdated) start("MaxAmmoUpdate", MaxAmmoUpdate());
}

// Makes the animator the authority on what the weapon is doing. Values set elsewhere, such as
// isShooting in ProjectileShoot, last only until the next call. Leaving the Reload state can clear
// isReloading before the rounds have moved, and Reloaded covers that gap.
template <class Mode>
void ArmController<Mode>::AnimationCheck() {
    isShooting = inState("Fire");
    isAimShooting = inState("Aim Fire");
    isRunning = inState("Run");
    isJumping = inState("Jump");
    const bool insert = ReloadSettings.usesInsert;
    // A weapon loaded by single inserts may leave the Reload state between shells, so for it only
    // Idle counts as finished.
    if (insert && inState("Idle")) {
        isReloading = false;
        noSwitch = false;
    }
    if (inState("Reload")) {
        isReloading = true;
        noSwitch = true;
    } else if (!insert) {
        isReloading = false;
        noSwitch = false;
    }
}

// --- queries ----------------------------------------------------------------------------------------

template <class Mode>
bool ArmController<Mode>::paused() const {
    const Manager* m = gameMananger.get();
    return m && m->isPause;
}

// Reloaded is tested besides isReloading because the animation may end before MaxAmmoUpdate has
// filled the magazine.
template <class Mode>
bool ArmController<Mode>::ready() const {
    return !isReloading && !outOfAmmo && !isShooting && !isAimShooting && !isRunning && !isJumping && !Reloaded;
}

template <class Mode>
bool ArmController<Mode>::fireDown() const {
    return engine::TouchInput::getMouseButtonDown(0);
}

template <class Mode>
bool ArmController<Mode>::fireHeld() const {
    return engine::TouchInput::getMouseButton(0);
}

template <class Mode>
float ArmController<Mode>::trigger() const {
    return engine::TouchInput::getAxis("RightTrigger");
}

// Looks at animator layer 0 only. Without an animator each question is answered with false, so the
// weapon can still fire and its reload ends at the first poll.
template <class Mode>
bool ArmController<Mode>::inState(const char* state) const {
    const engine::Animator* a = anim.get();
    return a && a->currentState(0).isName(state);
}

template <class Mode>
bool ArmController<Mode>::inTag(const char* tag) const {
    const engine::Animator* a = anim.get();
    return a && a->currentState(0).isTag(tag);
}

// Shared by requestReload and Reload so that both refuse under the same conditions and neither
// leaves flags half set.
template <class Mode>
bool ArmController<Mode>::reloadRefused() const {
    return MaxAmmo == 0 || paused();
}

// Turns rounds per second into seconds per round: 10 gives 0.1. Zero, negative, infinite and
// not-a-number rates give no value, which callers must handle. The warning is logged once, as this
// is asked again every tick while fire is held.
template <class Mode>
std::optional<float> ArmController<Mode>::shotInterval() {
    const float rate = ShootSettings.fireRate;
    if (rate > 0 && std::isfinite(rate)) return 1.0f / rate;
    if (!warnedRate_) {
        warnedRate_ = true;
        engine::log(gameObject().name + ": fireRate is not above 0; the weapon has no automatic fire");
    }
    return std::nullopt;
}

// --- display ----------------------------------------------------------------------------------------

template <class Mode>
void ArmController<Mode>::showCounts() {
    modes::setText(AmmoCount, "", currentAmmo);
    modes::setText(MaxAmmoCount, "", MaxAmmo);
}

template <class Mode>
void ArmController<Mode>::showGauge() {
    // The gauge follows the weapon being enabled, so switching to one that does not heat hides it.
    if (engine::Image* g = overHeat.get()) g->gameObject().setActive(heated());
}

template <class Mode>
void ArmController<Mode>::setMuzzles(bool on) {
    setRendererEnabled<engine::SpriteRenderer>(Components.sideMuzzle, on);
    setRendererEnabled<engine::SpriteRenderer>(Components.topMuzzle, on);
    setRendererEnabled<engine::SpriteRenderer>(Components.frontMuzzle, on);
}

template <class Mode>
void ArmController<Mode>::setRumble(float strength) {
    engine::Gamepad::setMotorSpeeds(strength, strength);
}

// --- sequences ---------------------------------------------------------------------------------------

template <class Mode>
engine::Sequence ArmController<Mode>::MaxAmmoUpdate() {
    // Set before the first wait so that Reload sees it at once and starts no second copy.
    AmmoUpdated = true;
    co_await wait(kReloadPoll);
    // While the reload animation plays, this run hands over to a fresh one and ends, so the rounds
    // move only after the animation is over.
    if (inState("Reload")) {
        co_await endOfFrame();
        start("MaxAmmoUpdate", MaxAmmoUpdate());
        co_return;
    }
    const int32_t ammo = ShootSettings.ammo;
    // The reserve cannot fill the magazine, so all of it goes in. With a size of 30, 5 loaded and
    // 10 in reserve, the result is 15 loaded and 0 left.
    if (MaxAmmo < ammo && currentAmmo + MaxAmmo < ammo) {
        currentAmmo += MaxAmmo;
        MaxAmmo = 0;
    } else {
        // The reserve pays only for the missing rounds. With a size of 30, 5 loaded and 100 in
        // reserve, 100 - 30 + 5 leaves 75. currentAmmo must be overwritten second, because the sum
        // needs its old value.
        MaxAmmo = MaxAmmo - ammo + currentAmmo;
        currentAmmo = ammo;
    }
    co_await endOfFrame();
    showCounts();
    // The flags fall after the counts are settled, so no shot can be taken from a half-updated
    // magazine.
    Reloaded = false;
    isReloading = false;
    AmmoUpdated = false;
    noSwitch = false;
    takeInput = true;
    if constexpr (modes::isArcade<Mode>) engine::log(Reloaded ? "True" : "False");
}

template <class Mode>
engine::Sequence ArmController<Mode>::RefillShotgun() {
    // Loading is a chain: each run does one step and starts its successor, and the InsertShell tag
    // tells whether the animator is ready for a shell. With a tube of 8, 5 loaded and 2 in
    // reserve, two runs reach 7 and 0, and the third closes the loading.
    isReloading = true;
    if (currentAmmo != ShootSettings.ammo && inTag("InsertShell") && MaxAmmo != 0) {
        co_await waitRealtime(kShellInsertSeconds);
        if (anim) anim->setBool("Reload", true);
        // The shell counts only after the wait, so stopping the sequence during the wait adds no
        // shell and costs none.
        currentAmmo += 1;
        if (MaxAmmo > 0) MaxAmmo -= 1;
        if (inTag("InsertShell")) modes::setText(MaxAmmoCount, "", MaxAmmo);
        start("RefillShotgun", RefillShotgun());
        // Input is let in again between shells, unlike in a magazine reload, where it returns at
        // the end.
        takeInput = true;
        co_return;
    }
    if (inTag("InsertShell")) {
        // Tube full or reserve empty: let the animator close the loading.
        if (anim) anim->setBool("Reload", false);
        takeInput = true;
        stop("RefillShotgun");
        co_return;
    }
    if (anim) anim->setBool("Reload", true);  // the loading animation has not started yet
    co_await endOfFrame();
    start("RefillShotgun", RefillShotgun());
    takeInput = true;
}

template <class Mode>
engine::Sequence ArmController<Mode>::BulletInMagTimer() {
    co_await wait(ReloadSettings.enableBulletTimer);
    for (auto& b : ReloadSettings.bulletInMag)
        if (engine::Transform* t = b.get())
            if (auto* r = t->gameObject().get<engine::MeshRenderer>()) r->setEnabled(true);
}

template <class Mode>
engine::Sequence ArmController<Mode>::ManualVibration() {
    setRumble(ShootSettings.bulletForce * kRumbleScale);
    co_await wait(kManualRumbleSeconds);
    setRumble(0);
}

// The rumble lasts one shot interval, so at a steady rate the next shot renews it about when it
// would stop. A weapon without a usable fireRate falls back to the manual duration.
template <class Mode>
engine::Sequence ArmController<Mode>::AutomaticVibration() {
    setRumble(ShootSettings.bulletForce * kRumbleScale);
    co_await wait(shotInterval().value_or(kManualRumbleSeconds));
    setRumble(0);
}

template <class Mode>
engine::Sequence ArmController<Mode>::ProjectileShoot() {
    // Closes the weapon at once, before the animator has had time to enter its firing state.
    isShooting = true;
    if (anim) {
        if (anim->getBool("isAiming")) anim->setTrigger("Shoot");
        else anim->play("Fire");
    }
    currentAmmo -= 1;
    start("MuzzleFlash", MuzzleFlash());
    if (engine::Transform* spawn = Spawnpoints.bulletSpawnPoint.get())
        cloneAt(ShootSettings.projectile, spawn->position(), spawn->rotation());
    // The loaded round is a model on the weapon, separate from the projectile just cloned, and
    // vanishes as that one flies off.
    auto loaded = [this](bool on) {
        if (engine::Transform* t = ShootSettings.currentProjectile.get())
            if (auto* r = t->gameObject().get<engine::SkinnedMeshRenderer>()) r->setEnabled(on);
    };
    loaded(false);
    co_await wait(ShootSettings.reloadTime);
    Reload();
    // MaxAmmo still holds the old reserve here because the move has not finished. A last round in
    // reserve therefore shows up in the tube, while an empty reserve leaves it hidden.
    if (MaxAmmo != 0) loaded(true);
}

template <class Mode>
engine::Sequence ArmController<Mode>::MuzzleFlash() {
    // Both choices are kept in locals so that the part after the wait switches off exactly what
    // this run switched on, even if the settings change in between.
    const bool sprites = !ShootSettings.projectileWeapon && Components.useMuzzleflash;
    const bool light = Components.useLightFlash;
    if (sprites) {
        const auto& pics = Components.muzzleflashSideSprites;
        if (pics.empty()) {
            if (!warnedSprites_) {
                warnedSprites_ = true;
                engine::log(gameObject().name + ": no muzzle-flash sprites; the flash keeps its picture");
            }
        } else {
            // Side and top roll separately and may show different pictures; the front muzzle keeps
            // its own. The range is valid only because the empty list was handled above.
            auto pick = [&pics]() { return pics[engine::random().wholeNumberBelow(0, int32_t(pics.size()))]; };
            for (auto* muzzle : {&Components.sideMuzzle, &Components.topMuzzle})
                if (engine::GameObject* g = muzzle->get())
                    if (auto* r = g->get<engine::SpriteRenderer>()) r->sprite = pick();
        }
        setMuzzles(true);
    }
    if (light) setLight(Components.lightFlash, true);
    if (Components.playSmoke) play(Components.smokeParticles);
    if (Components.playSparks) play(Components.sparkParticles);
    if (Components.playTracers) play(Components.bulletTracerParticles);
    co_await wait(kFlashSeconds);
    if (sprites) setMuzzles(false);
    if (light) setLight(Components.lightFlash, false);
}

template <class Mode>
engine::Sequence ArmController<Mode>::CasingDelay() {
    co_await wait(ReloadSettings.casingDelay);
    // Each spawn point drops one casing. The sequence is started either per shot or per reload,
    // depending on casingOnReload.
    for (auto& point : Spawnpoints.casingSpawnPoints)
        if (engine::Transform* t = point.get()) cloneAt(Prefabs.casingPrefab, t->position(), t->rotation());
}

// --- firing -----------------------------------------------------------------------------------------

template <class Mode>
void ArmController<Mode>::Shoot() {
    if (ShootSettings.automaticFire || ShootSettings.minigun) start("AutomaticVibration", AutomaticVibration());
    else start("ManualVibration", ManualVibration());
    // The rumble above has already started, so a dry click can be felt too, but it casts no ray.
    if (!fireRound()) return;
    const engine::Vec3 forward = transform().forward();
    if (const auto hit = castShot(forward)) resolveHit(*hit, forward);
}

template <class Mode>
void ArmController<Mode>::ShotgunShoot() {
    start("ManualVibration", ManualVibration());
    // A blast costs one round however many pellets it has, so fireRound stays outside the loop.
    // Each pellet then hits with the full bulletForce: 8 pellets of 10 can deal 80.
    if (!fireRound()) return;
    auto& rng = engine::random();
    for (int32_t i = 0; i < ShootSettings.pellets; ++i) {
        // An evenly drawn radius puts more pellets near the middle than an even spread over the
        // disc would.
        const float r = rng.range(0.0f, ShootSettings.spreadSize);
        const float a = rng.range(0.0f, kFullTurn);
        // With a spreadSize of 1.5 the widest pellet points along (1.5, 0, 15), about 5.7 degrees
        // off the axis. Normalising keeps the reach equal for all pellets.
        const engine::Vec3 local = engine::Vec3(r * std::cos(a), r * std::sin(a), kPelletReach).normalized();
        const engine::Vec3 dir = transform().transformDirection(local);
        if (const auto hit = castShot(dir)) resolveHit(*hit, dir);
    }
}

template <class Mode>
void ArmController<Mode>::GrenadeLauncherShoot() {
    if (anim) {
        if (anim->getBool("isAiming")) anim->setTrigger("Shoot");
        else anim->play("Fire");
    }
    // The caller has already checked for a loaded round, so the count cannot fall below 0 here.
    currentAmmo -= 1;
    if (engine::Transform* spawn = Spawnpoints.bulletSpawnPoint.get())
        cloneAt(ShootSettings.projectile, spawn->position(), spawn->rotation());
    start("MuzzleFlash", MuzzleFlash());
}

// Spends one round and starts its effects. False tells the caller to skip the rays. The sound
// comes before the reload and empty checks so that a refused shot is still heard.
template <class Mode>
bool ArmController<Mode>::fireRound() {
    if (paused()) return false;
    play(ShootSound);
    if (Reloaded) return false;  // mid-reload: a dry click
    if (currentAmmo <= 0) return false;  // an empty magazine clicks too; it never goes below 0
    if (anim) {
        if (anim->getBool("isAiming")) anim->setTrigger("Shoot");
        else anim->play("Fire");
    }
    currentAmmo -= 1;
    modes::setText(AmmoCount, "", currentAmmo);
    if (!ReloadSettings.casingOnReload) start("CasingDelay", CasingDelay());
    start("MuzzleFlash", MuzzleFlash());
    return true;
}

template <class Mode>
std::optional<engine::RaycastHit> ArmController<Mode>::castShot(engine::Vec3 direction) const {
    const engine::Transform* spawn = Spawnpoints.bulletSpawnPoint.get();
    engine::Vec3 origin = spawn ? spawn->position() : transform().position();
    float length = ShootSettings.bulletDistance;
    const engine::Transform* shooter = Player.get();
    if (shooter) {
        // The muzzle may already be inside whatever stands right in front of
        // the player, and a ray that starts inside a collider does not hit
        // it. Start from the middle of the player's body instead, and skip
        // the player's own colliders on the way out.
        engine::Vec3 fromAxis = origin - shooter->position();
        // Height is dropped so that only the horizontal distance from the player's axis counts and
        // the ray is not pulled towards the feet.
        fromAxis.y = 0;
        // With the muzzle 0.8 ahead and a level shot, the origin moves back by 0.8 and the length
        // grows by 0.8, so the far end stays where it was. A muzzle behind the axis gives a
        // negative product, which is cut to 0.
        const float back = std::max(0.0f, engine::dot(fromAxis, direction));
        origin = origin - direction * back;
        length += back;
    }
    // Shots pass through trigger volumes, but water, a volume for the bodies
    // that fall in, has a surface a shot strikes.
    engine::Physics::raycastAll(engine::Ray{origin, direction}, shotHits_, length,
                                engine::Physics::kDefaultRaycastLayers, /*includeTriggers=*/true);
    // Takes the first entry that passes the filters. It is returned by value, so the caller's hit
    // survives when the next pellet reuses shotHits_.
    for (const engine::RaycastHit& h : shotHits_) {
        const engine::Collider* c = h.collider.get();
        if (!c || (c->isTrigger && !c->gameObject().compareTag(modes::tags::Water))) continue;
        const engine::Transform& t = c->transform();
        // Covers whatever hangs below the player as well, including the weapon itself when it is
        // carried there.
        if (shooter && (&t == shooter || t.isChildOf(*shooter))) continue;
        return h;
    }
    return std::nullopt;
}

template <class Mode>
void ArmController<Mode>::resolveHit(const engine::RaycastHit& hit, engine::Vec3 push) {
    // The push comes before any tag check, so untagged loose objects are moved too.
    if (engine::Rigidbody* body = hit.rigidbody.get()) body->addForce(push * ShootSettings.bulletForce);
    engine::Transform* t = hit.transform.get();
    if (!t) return;
    engine::GameObject& object = t->gameObject();
    const auto& tags = ImpactTags;
    const float yaw = transform().eulerAngles().y;

    // The started flag limits the splash to the first water hit; later shots into water fall
    // through to the other checks.
    if (object.compareTag(modes::tags::Water) && !started) {
        cloneAlongNormal(Prefabs.metalImpactPrefab, hit);
        if (engine::GameObject* splash = cloneAt(waterFall, t->position(), engine::Quat::identity()))
            splash->transform().setEulerAngles({0, 180, 0});
        started = true;
    }
    // These checks are not exclusive, so an object whose tag is also listed in ImpactTags gets
    // both reactions.
    if (object.compareTag(modes::tags::Zombie) || object.compareTag(modes::tags::ZombieBoss)) hitZombie(hit);
    if (object.compareTag(tags.OrganicImpactTag))
        cloneAt(Prefabs.OrganicImpactStaticPrefab, hit.point, engine::Quat::euler(0, yaw + kImpactYawOffset, 0));
    // Props go off in their own ticks once their flag is set.
    if (object.compareTag(modes::tags::ExplosiveBarrel)) {
        if (auto* barrel = object.get<ExplosiveBarrelScript>()) barrel->explode = true;
        cloneAlongNormal(Prefabs.metalImpactPrefab, hit);
    }
    if (object.compareTag(modes::tags::GasTank)) {
        if (auto* tank = object.get<GasTankScript>()) tank->isHit = true;
        cloneAlongNormal(Prefabs.metalImpactPrefab, hit);
    }

    // The pairs hold references, so no strings are copied per hit. A surface without a prefab is
    // harmless, since cloneAt ignores an empty name.
    const std::pair<const std::string&, const std::string&> surfaces[] = {
        {tags.metalImpactStaticTag, Prefabs.metalImpactStaticPrefab},
        {tags.metalImpactTag, Prefabs.metalImpactPrefab},
        {tags.woodImpactStaticTag, Prefabs.woodImpactStaticPrefab},
        {tags.woodImpactTag, Prefabs.woodImpactPrefab},
        {tags.concreteImpactStaticTag, Prefabs.concreteImpactStaticPrefab},
        {tags.concreteImpactTag, Prefabs.concreteImpactPrefab},
        {tags.dirtImpactStaticTag, Prefabs.dirtImpactStaticPrefab},
        {tags.dirtImpactTag, Prefabs.dirtImpactPrefab},
    };
    for (const auto& [tag, templ] : surfaces)
        if (object.compareTag(tag)) cloneAlongNormal(templ, hit);
}

template <class Mode>
void ArmController<Mode>::hitZombie(const engine::RaycastHit& hit) {
    // Both pointers were checked on the way here: castShot drops hits without a collider and
    // resolveHit returns without a transform. A new caller has to ensure the same.
    engine::Transform& t = *hit.transform.get();
    // Health is looked up from the struck collider's object, while the tag was read from
    // hit.transform; the two need not be the same object.
    engine::GameObject& body = hit.collider->gameObject();
    modes::Zombie<Mode>* zombie = modes::zombieOf<Mode>(body);
    if (!zombie) {
        if (!warnedHealth_) {
            warnedHealth_ = true;
            engine::log(gameObject().name + ": " + body.name + " is tagged " + t.gameObject().tag +
                        " but has no health; its hits do nothing");
        }
        return;
    }
    if (const engine::Transform* p = Player.get()) Distance = (t.position() - p->position()).length();
    if (!blood.empty()) {
        // The index is rolled only for a filled list, and the use below repeats that test because
        // RandomBlood may otherwise be stale.
        RandomBlood = engine::random().wholeNumberBelow(0, int32_t(blood.size()));
    } else if (!warnedBlood_) {
        warnedBlood_ = true;
        engine::log(gameObject().name + ": no blood decals; zombie hits leave none");
    }
    zombie->takeHit(ShootSettings.bulletForce);
    const engine::Vec3 at = t.position();
    // The decal goes under the body at height 0, not at the wound, and is removed after ten
    // seconds so that decals do not pile up.
    if (!blood.empty())
        if (engine::GameObject* decal = cloneAt(blood[RandomBlood], {at.x, 0, at.z}, engine::Quat::identity()))
            engine::destroy(*decal, kDecalSeconds);
    const float yaw = transform().eulerAngles().y;
    if (engine::GameObject* spray = cloneAt(BloodSplatter, hit.point, engine::Quat::euler(0, yaw + kImpactYawOffset, 0)))
        engine::destroy(*spray, kSplatterSeconds);
}

template <class Mode>
void ArmController<Mode>::cloneAlongNormal(const std::string& templ, const engine::RaycastHit& hit) {
    cloneAt(templ, hit.point, alongNormal(hit.normal));
}

// --- fields ----------------------------------------------------------------------------------------

template <class Mode>
void ArmController<Mode>::describe(engine::Fields& f) {
    // Only the Arcade form has this field. Writing this-> makes the name depend on Mode, so the
    // discarded branch compiles for Campaign.
    if constexpr (modes::isArcade<Mode>) f.field("heavyWeapons", this->heavyWeapons);
    f.field("axisInUse", axisInUse)
        .field("overHeated", overHeated)
        .field("temperature", temperature)
        .field("Distance", Distance)
        .field("isShotgun", isShotgun)
        .field("RandomBlood", RandomBlood)
        .field("isReloading", isReloading)
        .field("outOfAmmo", outOfAmmo)
        .field("isShooting", isShooting)
        .field("isAimShooting", isAimShooting)
        .field("isRunning", isRunning)
        .field("isJumping", isJumping)
        .field("Reloaded", Reloaded)
        .field("started", started)
        .field("randomAttackAnim", randomAttackAnim)
        .field("enableMinigunShooting", enableMinigunShooting)
        .field("RPG", RPG)
        .field("lastFired", lastFired)
        .field("currentAmmo", currentAmmo)
        .field("MaxAmmo", MaxAmmo)
        .field("AmmoUpdated", AmmoUpdated)
        .field("takeInput", takeInput)
        .field("noSwitch", noSwitch)
        .field("ammo", ShootSettings.ammo)
        .field("fireRate", ShootSettings.fireRate)
        .field("bulletForce", ShootSettings.bulletForce)
        .field("pellets", ShootSettings.pellets);
}

// The member bodies live in this source, so each mode in use has to be instantiated here; a new
// mode without its own line would fail at link time.
template class ArmController<modes::ArcadeMode>;
template class ArmController<modes::CampaignMode>;

}  // namespace weapons

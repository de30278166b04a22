// The arms holding one first-person weapon: every frame it reads fire, aim,
// reload, run and jump, picks the firing operation, drives the weapon's
// animator, counts the magazine and the reserve, runs the reloads (magazine
// swap, shell by shell, rocket after each shot), keeps the heat of the
// flamethrower and the minigun, writes the HUD counts and the heat gauge,
// rumbles the gamepad on each shot, and resolves what each shot's ray hits.
//
// Every weapon in the inventory carries its own controller with its own
// magazine, reserve and heat; only the active weapon object runs.
//
// Frame tick, in this order: pause; HUD counts; melee attack roll; animator
// state into the flags; trigger release; cooling; heat unlock; semi-automatic
// fire; automatic fire; flamethrower; grenade launcher; melee attack;
// minigun; aim; run; jump. Late tick: reload requests and the empty flag; the loaded rocket; a
// shot that interrupts shell loading.
//
// Arcade form (ArmControllerScript): Arcade and tutorial scenes, paused by
// ManagerGame, a heavy weapon carries a smaller reserve. Campaign form: paused
// by GameManager, the gauge set in every scene, the scene's reserve kept for
// grenades and the minigun, run held instead of pressed, no jump while
// reloading, and the engine's own trigger axis for the reload request.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "modes/game_manager.h"
#include "modes/manager_game.h"
#include "modes/play_mode.h"
#include "weapons/arm_settings.h"

namespace engine {
class Animator;
class AudioSource;
class CapsuleCollider;
class Image;
class Light;
class Text;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace weapons {

template <class Mode>
struct ArmModeFields;

template <>
struct ArmModeFields<modes::ArcadeMode> {
    // The play manager of the scene: ManagerGame, or the tutorial's own.
    using Manager = modes::PlayManager;
    bool heavyWeapons = false;  // reserve twice the magazine instead of six times
};

template <>
struct ArmModeFields<modes::CampaignMode> {
    using Manager = Campaign::GameManager;
};

/// Seconds of game time the ammunition move waits between looks at the animator.
inline constexpr float kReloadPoll = 0.1f;
/// Real seconds one shell takes to go in.
inline constexpr float kShellInsertSeconds = 0.4f;
/// The heat at which the minigun and the flamethrower lock, and where they unlock again.
inline constexpr float kHeatLimit = 100.0f;
inline constexpr float kHeatUnlock = 50.0f;

template <class Mode>
class ArmController : public engine::Behaviour, public ArmModeFields<Mode> {
public:
    using Manager = typename ArmModeFields<Mode>::Manager;
    using meleeSettings = weapons::meleeSettings;
    using shootSettings = weapons::shootSettings;
    using reloadSettings = weapons::reloadSettings;
    using impactTags = weapons::impactTags;
    using prefabs = weapons::prefabs;
    using spawnpoints = weapons::spawnpoints;
    using components = weapons::components;

    // --- fields, in the designers' order --------------------------------------------------------
    bool axisInUse = false;      // the trigger fired a single shot and must return to 0 first
    bool overHeated = false;     // locked by heat
    float temperature = 0;       // heat; kHeatLimit is the limit
    engine::Ref<Manager> gameMananger;  // its isPause stops the controller
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::AudioSource> ShootSound;   // also the flamethrower's running sound
    engine::Ref<engine::AudioSource> ReloadSound;
    engine::Ref<engine::AudioSource> spinUp;       // not used
    engine::Ref<engine::AudioSource> spinDown;     // the minigun's spinning sound
    engine::Ref<engine::Transform> Player;
    float Distance = 0;          // player to the last zombie hit
    bool isShotgun = false;      // loads shell by shell; fire interrupts the loading
    std::vector<std::string> blood;  // ground decals of zombie hits
    int32_t RandomBlood = 0;     // the decal drawn for the last zombie hit
    std::string BloodSplatter;   // the spray of a zombie hit
    bool isReloading = false;
    bool outOfAmmo = false;      // the magazine is empty
    bool isShooting = false;     // animator in "Fire"
    bool isAimShooting = false;  // animator in "Aim Fire"
    bool isRunning = false;
    bool isJumping = false;
    bool Reloaded = false;       // a magazine reload is on its way; shots click dry meanwhile
    bool isDrawing = false;      // never set
    engine::Ref<engine::Text> AmmoCount;     // HUD: magazine
    engine::Ref<engine::Text> MaxAmmoCount;  // HUD: reserve
    std::string waterFall;       // splash of the first water hit
    bool started = false;        // the splash has been made
    bool isGrenadeReloading = false;
    int32_t randomAttackAnim = 1;    // melee attack variant, 1 to 3
    bool isMeleeAttacking = false;   // a melee attack animation is playing
    bool enableMinigunShooting = false;  // the barrels have once reached "Spin"
    bool RPG = false;            // shows the loaded round while loaded
    float lastFired = 0;         // game time of the last automatic or minigun shot
    int32_t currentAmmo = 0;     // in the magazine
    int32_t MaxAmmo = 0;         // in reserve
    bool AmmoUpdated = false;    // an ammunition move is running
    bool takeInput = true;       // reload input is accepted
    engine::Ref<engine::Image> overHeat;  // the heat gauge
    engine::Ref<engine::Light> redLight;  // glow of the hot barrel
    engine::Ref<engine::CapsuleCollider> capsule;  // not used
    meleeSettings MeleeSettings;
    shootSettings ShootSettings;
    reloadSettings ReloadSettings;
    impactTags ImpactTags;
    prefabs Prefabs;
    components Components;
    spawnpoints Spawnpoints;
    bool noSwitch = false;       // weapon switching is blocked: the animator is in "Reload"

    // --- lifecycle -----------------------------------------------------------------------------
    void onCreate() override;
    void onEnable() override;
    void tick() override;
    void lateTick() override;

    // --- operations ------------------------------------------------------------------------------
    void RefillAmmo();
    void Reload();
    void AnimationCheck();
    /// One ray from the bullet spawn point.
    void Shoot();
    /// One ray per pellet in a cone about the arms' forward axis.
    void ShotgunShoot();
    void GrenadeLauncherShoot();

    // --- sequences -------------------------------------------------------------------------------
    engine::Sequence MaxAmmoUpdate();
    engine::Sequence RefillShotgun();
    engine::Sequence BulletInMagTimer();
    engine::Sequence ManualVibration();
    engine::Sequence AutomaticVibration();
    engine::Sequence ProjectileShoot();
    engine::Sequence MuzzleFlash();
    engine::Sequence CasingDelay();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override {
        return modes::twinName<Mode>("Arcade::ArmController", "Campaign::ArmController");
    }

private:
    bool paused() const;
    bool ready() const;
    bool heated() const { return ShootSettings.flamethrower || ShootSettings.minigun; }
    bool fireDown() const;
    bool fireHeld() const;
    float trigger() const;
    bool inState(const char* state) const;
    bool inTag(const char* tag) const;
    bool reloadRefused() const;
    /// Seconds between automatic shots; nothing when the weapon has no usable rate.
    std::optional<float> shotInterval();

    void showCounts();
    void showGauge();
    void heatUp();
    void cool();
    void singleShot();
    void automaticFire();
    void flamethrowerFire();
    void stopFlame();
    void grenadeLauncherFire();
    void meleeAttack();
    bool minigunFire();  // false when the tick ends here
    void aim();
    void run();
    void jump();
    void requestReload();
    void showLoadedRound();
    void interruptLoading();

    /// Shot steps shared by the single ray and the pellets; false when no shot leaves the barrel.
    bool fireRound();
    /// The nearest hit along a ray that is not the shooter's own body.
    std::optional<engine::RaycastHit> castShot(engine::Vec3 direction) const;
    void resolveHit(const engine::RaycastHit& hit, engine::Vec3 push);
    void hitZombie(const engine::RaycastHit& hit);
    void cloneAlongNormal(const std::string& templ, const engine::RaycastHit& hit);
    void setMuzzles(bool on);
    void setRumble(float strength);

    bool warnedRate_ = false, warnedBlood_ = false, warnedSprites_ = false, warnedHealth_ = false;
    static constexpr size_t kShotHitRoom = 32;
    mutable std::vector<engine::RaycastHit> shotHits_;  // castShot's list, kept from shot to shot
};

extern template class ArmController<modes::ArcadeMode>;
extern template class ArmController<modes::CampaignMode>;

}  // namespace weapons

using ArmControllerScript = weapons::ArmController<modes::ArcadeMode>;
namespace Campaign {
using ArmControllerScript = weapons::ArmController<modes::CampaignMode>;
}

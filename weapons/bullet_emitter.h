// A weapon that fires physical bullets: clones of a bullet template pushed
// out of the muzzle towards whatever lies under the centre of the screen,
// with a magazine and a reserve on two HUD texts, reloads of its own when
// empty, and a spread that grows with every spreading shot. With isMiniGun it
// is the Arcade belt's temporary minigun: no reserve, a looping shot sound,
// one bullet per late tick while the fire key is held.
//
// Late tick, in this order: the one-time force upgrade at experience level
// 400; a new wave raises the force and refills the reserve; the minigun's
// reserve stays empty; input by kind of weapon unless a reload animation
// plays; the shotgun's shell loading is cut short by a shot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "modes/manager_game.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class BulletEmitter : public engine::Behaviour {
public:
    /// The reserve an activation or a new wave refills: this many magazines.
    static constexpr int32_t kReserveMagazines = 6;
    /// Experience level at which the force is raised once, and by what factor.
    static constexpr int32_t kForceUpgradeLevel = 400;
    static constexpr float kForceUpgrade = 1.5f;
    /// Force added at every new wave.
    static constexpr float kForcePerWave = 5;
    /// Wave from which a pellet weapon reloads its whole magazine at once.
    static constexpr int32_t kAutoShotWave = 5;

    // --- scene values, in their declared order --------------------------------------------
    std::string BulletPrefab;               // template of the bullet (with a rigid body)
    float ShootForce = 0;                   // force factor of each bullet
    engine::Ref<engine::Camera> MainCam;    // the main camera, at start
    engine::Ref<engine::AudioSource> GunShot, ReloadSound;
    int32_t ClipSize = 0;
    int32_t CurrentClip = 0;                // bullets in the magazine
    int32_t MaxAmmo = 0;                    // reserve
    engine::Ref<engine::Animator> anim;
    float AnimLength = 1.567f;              // not used by this weapon
    engine::Ref<engine::Text> AmmoCount;    // shows CurrentClip
    engine::Ref<engine::Text> MagSize;      // shows MaxAmmo
    engine::Vec3 bulletDir;                 // emitter to the last aim point
    bool Reloading = false;                 // a semi-automatic reload is running
    float strayFactor = 0;                  // spread half-width; only grows
    float lastFired = 0;                    // game time of the last rate-limited shot
    float fireRate = 10;                    // shots per second
    std::string MuzzleFlash;                // template of the flash
    bool FullAuto = false;
    bool Shotgun = false;
    int32_t PelletCount = 0;
    float spreadOverTime = 0;
    bool isMiniGun = false;
    bool AudioOn = false;                   // the next toggle starts the looping sound
    engine::Ref<Arcade::ManagerGame> gameManager;
    int32_t CurrentWave = 0;
    bool AutoShot = false;                  // from wave 5: a pellet weapon reloads a whole magazine
    bool ForceUpdate = false;               // the force upgrade has been applied
    float casingDelay = 0;
    std::vector<engine::Ref<engine::Transform>> casingSpawnPoints;
    std::string casingPrefab;
    engine::Ref<engine::Transform> MuzzleFlashPosition;

    void onStart() override;
    void onEnable() override;
    void lateTick() override;

    /// One shot (a pellet weapon: one load of pellets).
    void Fire();
    /// Toggles the looping shot sound of the minigun.
    void PlayAudio();
    /// Loads the counts from outside, as the belt does when it hands out the
    /// minigun. An emitter that has not started yet keeps them through its
    /// start, which would otherwise load a magazine of its own.
    void loadMagazine(int32_t clip, int32_t reserve);

    engine::Sequence Reload();
    engine::Sequence ShotGunReload();
    engine::Sequence CasingDelay();

    void describe(engine::Fields& f) override;

private:
    void findManager();
    void showCounts();
    void upgradeForce();
    void followWaves();
    void automaticInput(bool minigun);
    void semiAutomaticInput();
    void shotgunInterrupt();
    void startReload(bool withSound);
    bool inReloadState() const;
    engine::Vec3 offsets(float spread) const;
    engine::GameObject* cloneBullet(engine::Quat rotation);
    void flash(engine::Vec3 at);
    void launch(engine::GameObject* bullet, engine::Vec3 offset);

    engine::Vec3 aimPoint_;
    bool warnedNoManager_ = false;
    bool countsLoaded_ = false;  // loadMagazine before the start: the start keeps them
};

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
#include "weapons/emitter_shot.h"  // the engine types the fields name

// The spread (strayFactor) only grows; AnimLength is not used by this weapon.
class BulletEmitter : public engine::Behaviour, public weapons::EmitterFields {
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

    // --- scene values beside the ones every bullet weapon has ---------------------------------
    int32_t MaxAmmo = 0;                    // reserve, on MagSize
    engine::Vec3 bulletDir;                 // emitter to the last aim point
    bool Reloading = false;                 // a semi-automatic reload is running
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
    std::string_view typeName() const override { return "BulletEmitter"; }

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
    void shoot(engine::Quat rotation, engine::Vec3 offset);

    engine::Vec3 aimPoint_;
    bool warnedNoManager_ = false;
    bool countsLoaded_ = false;  // loadMagazine before the start: the start keeps them
};

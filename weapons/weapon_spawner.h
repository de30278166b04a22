// Where weapon pickups and ammo boxes appear. A spawner spot puts out a
// random pickup from its templates, takes it away after 15 s and puts out
// the next one a frame later; in the tutorial it puts out one pickup once.
// The tutorial's own spot clones its one pickup whenever the scene asks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "modes/manager_game.h"


namespace Arcade {

class WeaponSpawner : public engine::Behaviour {
public:
    /// Seconds a spawned pickup lies before it is taken away.
    static constexpr float kPickupLife = 15.0f;

    std::vector<std::string> Guns;  // pickup templates: weapon pickups and ammo boxes
    engine::Ref<Arcade::ManagerGame> GameManager;
    int32_t Wavenumber = 0;         // the wave at start; not used further
    bool WaveChange = false;        // not used
    int32_t MaxIndex = 14;          // draws run from 0 up to, not including, this
    int32_t RandomSpawnIndex = 0;   // not used
    int32_t RandomWeaponIndex = 0;  // the template of the next spawn
    engine::Ref<engine::GameObject> go;  // the pickup spawned last
    int32_t MaxXP = 0;              // the level at start; not used further

    void onStart() override;

    engine::Sequence WeaponSpawn(int32_t Index);
    engine::Sequence WeaponSpawnTutorial();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "Arcade::WeaponSpawner"; }

private:
    /// The draw, kept within the templates there are.
    int32_t draw(int32_t from);
    engine::GameObject* spawn(int32_t index);
    engine::Ref<engine::GameObject> timed_;  // the pickup whose removal is already asked for
    bool warned_ = false;
};

/// Its level only: the shotgun upgrade it was meant for never swaps anything.
class WeaponUpgrade : public engine::Behaviour {
public:
    engine::Ref<Arcade::ManagerGame> gameManager;
    std::string NewShotgun;  // the replacement shotgun mesh; not used
    bool updated = false;
    int32_t currentXP = 0;

    void onStart() override;
    void tick() override;
};

}  // namespace Arcade

/// A tutorial spot: its pickup is hidden on creation and cloned each time the
/// scene sets `done`.
class WeaponSpawnTutorial : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> gun;  // the pickup placed in the scene
    bool done = false;                    // the scene's request for a pickup
    engine::Ref<engine::GameObject> go;   // the clone

    void onCreate() override;
    void tick() override;
    engine::Sequence WeaponSpawn();
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "WeaponSpawnTutorial"; }
};

// Looks, voice and strength of a zombie (RandomZombie on ordinary zombies,
// RandomZombieBoss on bosses): every activation draws a body mesh and material
// from the designers' lists, an attack damage, a walking speed and
// acceleration, and a voice pitch, and starts a groaning loop that also varies
// the walk. In the scene "GameScene" the damage range doubles with every new
// wave, from the zombie's next life on.
//
// Bosses read the wave on start in every scene, ordinary zombies everywhere
// but the title screen. The Campaign forms read the Campaign manager.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "modes/play_mode.h"
#include "zombies/zombie_kind.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
class SkinnedMeshRenderer;
}  // namespace engine
namespace modes {
template <class Mode>
class ManagerGame;
}

namespace zombies {

template <class Mode, class Kind>
class RandomZombie : public engine::Behaviour {
public:
    // --- scene values ---------------------------------------------------------------------------
    std::vector<engine::MeshRef> ZombieTypeMeshes;          // body meshes to pick from
    std::vector<engine::MaterialRef> ZombieTypesMaterials;  // materials to pick from
    engine::Ref<engine::AudioSource> ZombieSound;           // the voice
    float LowerDamage = 0, UpperDamage = 0;  // damage range; doubles per wave in "GameScene"
    float LowerSpeed = 0, UpperSpeed = 0;    // agent speed range
    float LowerAccelaration = 0, UpperAccelaration = 0;  // agent acceleration range
    float LowerPitch = 1;                    // voice pitch from here to 2.5

    // --- partners ---------------------------------------------------------------------------------
    engine::Ref<engine::SkinnedMeshRenderer> SMR;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<modes::ManagerGame<Mode>> gameManager;
    engine::Ref<engine::GameObject> Player;

    // --- state ---------------------------------------------------------------------------------------
    float Damage = 0;                 // this life's attack damage, read by the player's health
    int32_t currentWaveNumber = 0;    // the wave last seen

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void tick() override;

    /// Draws this life's looks, strength, speed and voice, and starts the groaning.
    void ZombieGenerate();

    /// Groans, waits 0 to 10 s, varies the walk, and goes again.
    engine::Sequence Audio();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override {
        return zombies::twinName<Mode, Kind>("Arcade::RandomZombie", "Arcade::RandomZombieBoss", "Campaign::RandomZombie", "Campaign::RandomZombieBoss");
    }

private:
    void findManagerAndPlayer();
    void takeOwnParts();

    bool inGameScene_ = false;  // the only scene in which damage grows with the waves
    bool warnedNoLooks_ = false, warnedNoManager_ = false;
};

extern template class RandomZombie<modes::ArcadeMode, OrdinaryZombie>;
extern template class RandomZombie<modes::ArcadeMode, BossZombie>;
extern template class RandomZombie<modes::CampaignMode, OrdinaryZombie>;
extern template class RandomZombie<modes::CampaignMode, BossZombie>;

}  // namespace zombies

namespace Arcade {
using RandomZombie = zombies::RandomZombie<modes::ArcadeMode, zombies::OrdinaryZombie>;
using RandomZombieBoss = zombies::RandomZombie<modes::ArcadeMode, zombies::BossZombie>;
}  // namespace Arcade
namespace Campaign {
using RandomZombie = zombies::RandomZombie<modes::CampaignMode, zombies::OrdinaryZombie>;
using RandomZombieBoss = zombies::RandomZombie<modes::CampaignMode, zombies::BossZombie>;
}  // namespace Campaign

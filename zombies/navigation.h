// Pursuit of the player over the level's navigation mesh (Navigation on
// ordinary zombies, NavigationBoss on bosses). The zombie only moves while its
// animation is a running one, so it stands still while it attacks, flinches
// or dies; once the player is dead it roams to random points instead.
//
// Speed and acceleration come from the appearance component; the health
// component switches this one off while the zombie burns and roams by itself.
#pragma once
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "modes/play_mode.h"
#include "zombies/zombie_kind.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace engine
namespace modes {
template <class Mode>
class Damage;
}

namespace zombies {

template <class Mode>
class ZombieDie;
template <class Mode>
class ZombieBossDie;

/// The health component that sits beside a zombie of this kind.
template <class Mode, class Kind>
using HealthOf = std::conditional_t<isBoss<Kind>, ZombieBossDie<Mode>, ZombieDie<Mode>>;

template <class Mode, class Kind>
class Navigation : public engine::Behaviour {
public:
    // --- partners, found on start and on every activation ---------------------------------
    engine::Ref<engine::Transform> target;        // the player
    engine::Ref<engine::NavMeshAgent> agent;      // the zombie's own agent
    engine::Ref<modes::Damage<Mode>> dmg;         // the player's health
    engine::Ref<HealthOf<Mode, Kind>> Die;        // the zombie's own health
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Rigidbody> rb;

    // --- state ----------------------------------------------------------------------------------
    engine::Vec3 Position;  // the destination last given to the agent
    bool Called = false;    // roaming after the player's death has begun; kept across lives

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void lateTick() override;

    /// A new random destination in the square -200..199 every 20 s, until the zombie dies.
    engine::Sequence RandomPosition();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override {
        return zombies::twinName<Mode, Kind>("Arcade::Navigation", "Arcade::NavigationBoss", "Campaign::Navigation", "Campaign::NavigationBoss");
    }

private:
    void findPartners();
    bool playerDead();
    void chase(engine::Vec3 playerAt);

    bool onStartScreen_ = false;  // the title screen's zombies are steered by their own component
    bool warnedNoTarget_ = false;
};

extern template class Navigation<modes::ArcadeMode, OrdinaryZombie>;
extern template class Navigation<modes::ArcadeMode, BossZombie>;
extern template class Navigation<modes::CampaignMode, OrdinaryZombie>;
extern template class Navigation<modes::CampaignMode, BossZombie>;

}  // namespace zombies

namespace Arcade {
using Navigation = zombies::Navigation<modes::ArcadeMode, zombies::OrdinaryZombie>;
using NavigationBoss = zombies::Navigation<modes::ArcadeMode, zombies::BossZombie>;
}  // namespace Arcade
namespace Campaign {
using Navigation = zombies::Navigation<modes::CampaignMode, zombies::OrdinaryZombie>;
using NavigationBoss = zombies::Navigation<modes::CampaignMode, zombies::BossZombie>;
}  // namespace Campaign

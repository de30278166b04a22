// Appearance, voice and attack strength of a zombie; ordinary zombies and
// bosses share the behaviour (RandomZombie, RandomZombieBoss). First version:
// the attack damage the player's health component reads; the random looks,
// speeds and voice come with the zombie subsystem.
#pragma once
#include "engine/core/component.h"
#include "modes/play_mode.h"

namespace zombies {

struct OrdinaryZombie {};
struct BossZombie {};

template <class Mode, class Kind>
class RandomZombie : public engine::Behaviour {
public:
    float Damage = 0;  // this life's attack damage, taken by the player on a hit from beyond close range
    float LowerDamage = 0, UpperDamage = 0;  // range of the draw

    void describe(engine::Fields& f) override;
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

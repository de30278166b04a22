// Health of a boss zombie. First version: the state that the player's health
// component and the weapons read and write; the boss's own behaviour comes
// with the zombie subsystem.
#pragma once
#include "engine/core/component.h"
#include "modes/play_mode.h"

namespace zombies {

template <class Mode>
class ZombieBossDie : public engine::Behaviour {
public:
    float HP = 30;      // dead while below 0; hits subtract from it directly
    bool Dead = false;  // the kill has been counted; the body waits to be removed

    void describe(engine::Fields& f) override;
};

extern template class ZombieBossDie<modes::ArcadeMode>;
extern template class ZombieBossDie<modes::CampaignMode>;

}  // namespace zombies

namespace Arcade {
using ZombieBossDie = zombies::ZombieBossDie<modes::ArcadeMode>;
}
namespace Campaign {
using ZombieBossDie = zombies::ZombieBossDie<modes::CampaignMode>;
}

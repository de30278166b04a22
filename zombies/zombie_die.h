// Health of an ordinary zombie. First version: the state that the player's
// health component and the weapons read and write; hit reactions, burning,
// death and reuse come with the zombie's full behaviour.
#pragma once
#include "engine/core/component.h"
#include "modes/play_mode.h"

namespace zombies {

template <class Mode>
class ZombieDie : public engine::Behaviour {
public:
    float HP = 30;      // dead while below 0; hits subtract from it directly
    bool Dead = false;  // the kill has been counted; the body waits to be removed

    void describe(engine::Fields& f) override;
};

extern template class ZombieDie<modes::ArcadeMode>;
extern template class ZombieDie<modes::CampaignMode>;

}  // namespace zombies

namespace Arcade {
using ZombieDie = zombies::ZombieDie<modes::ArcadeMode>;
}
namespace Campaign {
using ZombieDie = zombies::ZombieDie<modes::CampaignMode>;
}

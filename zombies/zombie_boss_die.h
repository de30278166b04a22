// Health of a boss zombie: tougher with every release as well as with every
// wave, no hit reaction, and a fire effect cloned onto it when it catches
// fire (it stands burning instead of roaming). Bodies always return to the
// boss pool, in the tutorial too.
//
// Arcade form: +500 lower health at every activation and wave change.
// Campaign form: +100 at wave changes only, the health drawn last on
// activation, fire read from the touch layer, no pool.
#pragma once
#include <string>

#include "zombies/zombie_health.h"

namespace zombies {

template <class Mode>
class ZombieBossDie : public ZombieHealth<Mode, BossZombie> {
    using Base = ZombieHealth<Mode, BossZombie>;

public:
    using Base::Navi, Base::activated, Base::ChangeColor, Base::HPUpdate, Base::start;
    std::string flames;  // template of the fire effect cloned onto the burning boss

    void onCreate() override;
    void onEnable() override;
    std::string_view typeName() const override {
        return modes::twinName<Mode>("Arcade::ZombieBossDie", "Campaign::ZombieBossDie");
    }

private:
    using Base::setWalkStyle, Base::findOwnParts, Base::watchWaves, Base::revive, Base::drawHealth;
    void ignite() override;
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

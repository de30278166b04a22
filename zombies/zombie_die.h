// Health of an ordinary zombie: the hit reaction, fire from the flamethrower
// (the zombie roams while it burns), and the kill credited to the tutorial's
// manager in the scene "Tutorial", where the body is not pooled again.
//
// Arcade form: Arcade and tutorial scenes. Campaign form: no scene-name test,
// the scene supplies GameManager, fire read from the touch layer only, kills
// to the Campaign manager, and no pool.
#pragma once
#include "zombies/zombie_health.h"

namespace Arcade {
class ManagerGameTutorial;
}

namespace zombies {

template <class Mode>
class ZombieDie : public ZombieHealth<Mode, OrdinaryZombie> {
    using Base = ZombieHealth<Mode, OrdinaryZombie>;

public:
    using Base::HP, Base::Navi, Base::activated, Base::anim, Base::agent, Base::gameManager;
    using Base::ChangeColor, Base::start, Base::wait;
    // --- scene values and state -----------------------------------------------------------
    float lastHP = 0;                 // health as the frame tick last saw it
    engine::Vec3 randomPosition;      // the last roaming point while burning

    // --- references ----------------------------------------------------------------------------
    engine::Ref<Navigation<Mode, OrdinaryZombie>> navi;   // the same component as Navi
    engine::Ref<Arcade::ManagerGameTutorial> managerGameTutorial;  // in the scene "Tutorial"
    engine::Ref<engine::GameObject> flames;               // scene: fire effect with a particle system

    void onCreate() override;
    void onEnable() override;
    void tick() override;

    /// The hit reaction: "Hit" set for 0.5 s.
    engine::Sequence Hit();
    /// Roaming while burning: a new random point every 20 s.
    engine::Sequence RandomPosition();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override {
        return modes::twinName<Mode>("Arcade::ZombieDie", "Campaign::ZombieDie");
    }

protected:
    using Base::inTutorial_, Base::setWalkStyle, Base::findOwnParts, Base::watchWaves, Base::revive,
        Base::drawHealth;
    modes::PlayManager* killRecipient() override;

private:
    void ignite() override;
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

#include "zombies/zombie_boss_die.h"

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"

namespace zombies {

// --- lifecycle ----------------------------------------------------------------------------------

template <class Mode>
void ZombieBossDie<Mode>::onCreate() {
    this->setWalkStyle(2);
    this->findOwnParts();
    this->watchWaves();
}

template <class Mode>
void ZombieBossDie<Mode>::onEnable() {
    // An Arcade boss grows tougher with every release (filling the pool
    // counts as one), before its health is drawn.
    if constexpr (modes::isArcade<Mode>) {
        this->start("HPUpdate", this->HPUpdate());
        this->drawHealth();
    }
    this->setWalkStyle(1);
    this->revive();
    if constexpr (!modes::isArcade<Mode>) this->drawHealth();
}

// --- burning ---------------------------------------------------------------------------------------

template <class Mode>
void ZombieBossDie<Mode>::ignite() {
    this->activated = true;
    // The fire stays on the boss for good, through death and reuse; a boss
    // set alight in a later life carries a second one.
    engine::Transform& self = this->transform();
    engine::GameObject* fire = engine::world().clone(flames, self.position(), engine::Quat{}, &self);
    if (this->Navi) this->Navi->setEnabled(false);  // it stands burning once it reaches its last destination
    if (fire)
        if (auto* particles = fire->getInChildren<engine::ParticleSystem>()) particles->play();
    this->start("ChangeColor", this->ChangeColor());
}

template class ZombieBossDie<modes::ArcadeMode>;
template class ZombieBossDie<modes::CampaignMode>;

}  // namespace zombies

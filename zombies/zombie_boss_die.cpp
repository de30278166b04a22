#include "zombies/zombie_boss_die.h"

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"

namespace zombies {

// --- lifecycle ----------------------------------------------------------------------------------

template <class Mode>
void ZombieBossDie<Mode>::onCreate() {
    setWalkStyle(2);
    findOwnParts();
    watchWaves();
}

template <class Mode>
void ZombieBossDie<Mode>::onEnable() {
    // An Arcade boss grows tougher with every release (filling the pool
    // counts as one), before its health is drawn.
    if constexpr (modes::isArcade<Mode>) {
        start("HPUpdate", HPUpdate());
        drawHealth();
    }
    setWalkStyle(1);
    revive();
    if constexpr (!modes::isArcade<Mode>) drawHealth();
}

// --- burning ---------------------------------------------------------------------------------------

template <class Mode>
void ZombieBossDie<Mode>::ignite() {
    activated = true;
    // The fire stays on the boss for good, through death and reuse; a boss
    // set alight in a later life carries a second one.
    engine::Transform& self = this->transform();
    engine::GameObject* fire = engine::world().clone(flames, self.position(), engine::Quat{}, &self);
    if (Navi) Navi->setEnabled(false);  // it stands burning once it reaches its last destination
    if (fire)
        if (auto* particles = fire->getInChildren<engine::ParticleSystem>()) particles->play();
    start("ChangeColor", ChangeColor());
}

template class ZombieBossDie<modes::ArcadeMode>;
template class ZombieBossDie<modes::CampaignMode>;

}  // namespace zombies

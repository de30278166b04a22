#include "zombies/attack_reach.h"

#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"

namespace zombies {

void AttackReach::onEnable() { reach(false); }

void AttackReach::lateTick() {
    const engine::Animator* a = anim.get();
    if (!a) {
        reach(false);
        return;
    }
    const engine::AnimatorStateInfo state = a->currentState(0);
    // Each play of an attack clip counts its own swing: the part of the clip
    // played this far, whatever loops a looping clip has made.
    const float t = state.normalizedTime - static_cast<float>(static_cast<int>(state.normalizedTime));
    reach(state.isTag("Attack") && t >= swingFrom && t < swingTo);
}

void AttackReach::reach(bool out) {
    Swinging = out;
    if (engine::BoxCollider* b = hands.get()) {
        b->center = out ? reachCenter : foldedCenter;
        b->size = out ? reachSize : foldedSize;
    }
}

void AttackReach::describe(engine::Fields& f) {
    f.field("Swinging", Swinging).field("swingFrom", swingFrom).field("swingTo", swingTo);
}

}  // namespace zombies

#include "explosives/flamethrower_damage.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "zombies/zombie_die.h"

void FlamethrowerDamage::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    // A zombie's hands are a trigger volume on the same body: only the body's
    // own entry counts, or every zombie would be hurt twice.
    if (!o.compareTag("Zombie") || other.isTrigger) return;
    auto* zombie = o.getInParent<Arcade::ZombieDie>();
    if (!zombie) {
        engine::log("FlamethrowerDamage: \"" + o.name + "\" is tagged Zombie but has no zombie health");
        return;
    }
    zombie->HP -= kDamage;
    // The spray is a fresh clone of its template where the flame is, not a copy of a live effect.
    if (!zombieBlood.empty()) engine::world().clone(zombieBlood, transform().position(), transform().rotation());
}

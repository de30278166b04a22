#include "explosives/flamethrower_damage.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "modes/play_mode.h"
#include "modes/tags.h"
#include "modes/zombie.h"

void FlamethrowerDamage::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    // A zombie's hands are a trigger volume on the same body: only the body's
    // own entry counts, or every zombie would be hurt twice.
    if (!o.compareTag(modes::tags::Zombie) || other.isTrigger) return;
    auto* zombie = modes::zombieOf<modes::ArcadeMode>(o);
    if (!zombie) {
        engine::log("FlamethrowerDamage: \"" + o.name + "\" is tagged Zombie but has no zombie health");
        return;
    }
    zombie->takeHit(kDamage);
    // The spray is a fresh clone of its template where the flame is, not a copy of a live effect.
    if (!zombieBlood.empty()) engine::world().clone(zombieBlood, transform().position(), transform().rotation());
}

#include "zombies/death_zone.h"

#include "engine/physics/collider.h"
#include "modes/play_mode.h"
#include "modes/tags.h"
#include "modes/zombie.h"

void DeathZone::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(modes::tags::Zombie)) return;
    // Whatever health it had, the zombie is left at exactly 0.
    if (auto* z = modes::zombieOf<modes::ArcadeMode>(other.gameObject())) z->takeHit(z->health());
}

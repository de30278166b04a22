#include "modes/death_zone.h"

#include "engine/physics/collider.h"
#include "zombies/zombie_die.h"

void DeathZone::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Zombie")) return;
    if (auto* z = other.gameObject().getInParent<Arcade::ZombieDie>()) z->HP = 0;
}

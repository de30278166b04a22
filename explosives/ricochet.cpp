/*
 * Chooses by the struck object's tag between removal and the bounce sound; a contact without an
 * object counts as a bounce.
 */
#include "explosives/ricochet.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_types.h"
#include "modes/tags.h"

void Ricochet::onCollisionEnter(const engine::Collision& c) {
    if (c.gameObject && c.gameObject->compareTag(modes::tags::Zombie)) engine::destroy(gameObject());
    else if (bounce) bounce->play();
}

/*
 * Gives the body attached to an entering zombie collider one impulse per entry; colliders without
 * the Zombie tag or without a body are left alone.
 */
#include "explosives/detect_hit.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "modes/tags.h"

void DetectHit::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(modes::tags::Zombie)) return;
    engine::Rigidbody* rb = other.attachedRigidbody();
    if (!rb) return;
    const engine::Vec3 local = transform().inverseTransformDirection(transform().forward());
    // An impulse is divided by the body's mass: at mass 50 the zombie gains 2 units per second.
    rb->addForce(-local * kShove, engine::ForceMode::Impulse);
}

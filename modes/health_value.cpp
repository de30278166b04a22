#include "modes/health_value.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "modes/tags.h"

void HealthValue::onTriggerEnter(engine::Collider& other) {
    // The pack goes whether or not it healed: a full-health touch wastes it.
    if (other.gameObject().compareTag(modes::tags::Player)) engine::destroy(gameObject());
}

void HealthValue::describe(engine::Fields& f) { f.field("HealthAdd", HealthAdd); }

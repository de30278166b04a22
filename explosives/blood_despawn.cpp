/*
 * Schedules its object's destruction on start, kLifetime seconds ahead.
 */
#include "explosives/blood_despawn.h"

#include "engine/core/engine.h"

void BloodDespawn::onStart() { engine::destroy(gameObject(), kLifetime); }

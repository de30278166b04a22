/*
 * Moves the player's transform up or down in each trigger-stay call and refreshes yesFPS there.
 */
#include "modes/ladder.h"

#include "engine/character/first_person_controller.h"
#include "engine/input/engine_input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

void Ladder::onTriggerStay(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (!o.get<engine::FirstPersonController>()) {
        yesFPS = false;
        return;
    }
    yesFPS = true;
    // World space keeps the climb vertical however the player is turned; full input moves 0.075
    // units per call.
    o.transform().translate({0, engine::Input::getAxis("Vertical") * kClimbPerStep, 0}, engine::Space::World);
    if (auto* rb = o.get<engine::Rigidbody>()) rb->setUseGravity(false);
}

void Ladder::describe(engine::Fields& f) { f.field("yesFPS", yesFPS); }

#include "weapons/ejector.h"

#include "engine/core/engine.h"
#include "engine/input/touch_input.h"
#include "engine/physics/rigidbody.h"

void Ejector::lateTick() {
    using engine::TouchInput;
    // The touch layer's fire button is mouse button 0; button 1 is the aim.
    if (!TouchInput::getMouseButtonDown(0) || !TouchInput::getMouseButton(1)) return;
    auto& r = engine::random();
    const float f = r.range(minForce, maxForce);
    // A template has no place of its own: the shell leaves from the ejection port.
    engine::GameObject* shell = engine::world().clone(ShellPrefab, transform().position(), transform().rotation());
    if (!shell) return;  // the world has said which template is missing
    if (auto* rb = shell->get<engine::Rigidbody>()) {
        rb->addForce(transform().right() * f);
        rb->addTorque(r.insideUnitSphere() * f);
    } else if (!warnedNoBody_) {
        warnedNoBody_ = true;
        engine::log("Ejector: \"" + ShellPrefab + "\" has no rigid body; its shells are not thrown");
    }
    engine::destroy(*shell, kShellLifetime);
}

void Ejector::describe(engine::Fields& f) {
    f.field("ShellPrefab", ShellPrefab).field("minForce", minForce).field("maxForce", maxForce);
}

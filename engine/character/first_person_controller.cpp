/*
 * Turns touch input into looking and walking for the object's rigid body. tick() applies the look
 * at once but only stores the run and jump buttons; physicsTick() then probes the ground and turns
 * those flags and the movement axes into velocity. With no body, or a kinematic one, only the look
 * has an effect.
 */
#include "engine/character/first_person_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/touch_input.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void FirstPersonController::onCreate() {
    body_ = gameObject().get<Rigidbody>();
    if (!body_) log("FirstPersonController on \"" + gameObject().name + "\" has no rigid body; it will only look");
    if (auto* b = body_.get()) b->setFreezeRotation(true);  // the player never tips over
    if (!cam && transform().childCount() > 0) cam = transform().child(0);
}

void FirstPersonController::tick() {
    look();
    running_ = TouchInput::getButton("Run");
    // Latched, so the press survives until a physics step consumes it.
    if (TouchInput::getButtonDown("Jump")) jumpQueued_ = true;
}

void FirstPersonController::look() {
    float yaw = TouchInput::getAxis("Mouse X") * XSensitivity;
    float pitch = TouchInput::getAxis("Mouse Y") * YSensitivity;
    if (yaw != 0) transform().localRotation = (transform().localRotation * Quat::euler(0, yaw, 0)).normalized();
    if (Transform* c = cam.get(); c && pitch != 0) {
        // Limits typed the wrong way round still bound the pitch (std::clamp would not).
        const auto [lo, hi] = std::minmax(minimumX, maximumX);
        // The sum is clamped, not the step: at 80 with limits of ±90, an axis of -10 at
        // sensitivity 2 asks for 100 and stores 90.
        pitch_ = std::clamp(pitch_ - pitch, lo, hi);
        c->localRotation = Quat::euler(pitch_, 0, 0);
    }
}

Vec3 FirstPersonController::desiredVelocity() const {
    float h = TouchInput::getAxis("Horizontal");
    float v = TouchInput::getAxis("Vertical");
    Vec3 input{h, 0, v};
    // Diagonal (1, 1) shrinks to about (0.71, 0.71), while a half-pushed stick keeps its slower
    // speed.
    if (input.sqrLength() > 1) input = input.normalized();
    float speedZ = input.z >= 0 ? forwardSpeed : backwardSpeed;
    Vec3 local{input.x * strafeSpeed, 0, input.z * speedZ};
    if (running_) local *= runMultiplier;
    Vec3 world = transform().transformDirection(local);
    world.y = 0;
    return world;
}

void FirstPersonController::checkGround() {
    // A short ray from just above the feet; triggers do not hold anyone up.
    Vec3 origin = transform().position() + Vec3{0, 0.1f, 0};
    Ray down{origin, Vec3::down()};
    // The extra 0.1 makes up for the raised origin, so the ray ends groundCheckDistance below the
    // object's origin.
    grounded_ = Physics::raycastPast(down, body_.get(), 0.1f + groundCheckDistance).has_value();
}

void FirstPersonController::physicsTick() {
    Rigidbody* b = body_.get();
    if (!b || b->isKinematic()) return;
    checkGround();
    Vec3 want = desiredVelocity();
    Vec3 v = b->velocity();
    // Airborne without input, the body keeps its horizontal momentum; v.y is passed through so
    // falling continues.
    if (grounded_ || want.sqrLength() > 0) b->setVelocity({want.x, v.y, want.z});
    if (jumpQueued_ && grounded_) {
        // Clearing vertical speed first makes take-off equal jumpSpeed: sinking at 3, a jump of 5
        // would otherwise leave only 2.
        b->setVelocity({want.x, 0, want.z});
        b->addForce({0, jumpSpeed, 0}, ForceMode::VelocityChange);
        grounded_ = false;
    }
    // A press made in mid-air is dropped here instead of firing on landing.
    jumpQueued_ = false;
}

void FirstPersonController::describe(Fields& f) {
    f.field("forwardSpeed", forwardSpeed)
        .field("backwardSpeed", backwardSpeed)
        .field("strafeSpeed", strafeSpeed)
        .field("runMultiplier", runMultiplier)
        .field("jumpSpeed", jumpSpeed)
        .field("XSensitivity", XSensitivity)
        .field("YSensitivity", YSensitivity)
        .field("grounded", grounded_);
}

}  // namespace engine

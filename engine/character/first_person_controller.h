// The player's first-person movement: walks on the touch layer's
// "Horizontal" and "Vertical" axes, runs while "Run" is held, jumps on
// "Jump", and looks with "Mouse X" (turning the body) and "Mouse Y" (pitching
// the camera) scaled by the look sensitivities, which settings and aiming
// write. Movement goes through the rigid body on the same object, so walls
// and slopes are physics' business; switching the controller off leaves the
// body to physics alone.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody;

class FirstPersonController : public Behaviour {
public:
    // Movement, metres per second.
    float forwardSpeed = 8.0f;
    float backwardSpeed = 4.0f;
    float strafeSpeed = 4.0f;
    float runMultiplier = 2.0f;
    float jumpSpeed = 5.0f;        // upward speed when leaving the ground
    float groundCheckDistance = 0.1f;
    float height = 1.8f;           // from the object's origin at the feet

    // Look, degrees per unit of axis; a negative vertical sensitivity inverts.
    float XSensitivity = 2.0f;
    float YSensitivity = 2.0f;
    float minimumX = -90.0f;       // pitch limits of the camera
    float maximumX = 90.0f;
    Ref<Transform> cam;            // pitched by "Mouse Y"; defaults to the first child camera mount

    bool grounded() const { return grounded_; }
    bool running() const { return running_; }

    void onCreate() override;
    void tick() override;
    void physicsTick() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "FirstPersonController"; }

private:
    void look();
    void checkGround();
    Vec3 desiredVelocity() const;

    Ref<Rigidbody> body_;
    float pitch_ = 0;
    bool grounded_ = false;
    bool running_ = false;
    bool jumpQueued_ = false;
};

}  // namespace engine

// Third-person orbit camera: the look axes swing the camera round a point
// beside the target, and while the secondary button aims a crosshair shows
// and the body turns to face where the camera looks. Look input is held
// while the scene's pause menu is open; a scene without one is never paused.
#pragma once
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "modes/play_menu.h"

class LookAndTurn : public engine::Behaviour {
public:
    static constexpr float kPitchLimit = 90;  // degrees either way
    static constexpr int kAimButton = 1;      // the secondary mouse button

    engine::Ref<engine::Transform> lookAt;  // orbit target, carries the animator
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> LeftHand, RightHand;
    engine::Ref<engine::GameObject> Player;  // turned with the camera while aiming
    engine::Ref<engine::GameObject> CrossHair;
    float distance = 10;            // orbit radius
    float currentX = 0, currentY = 0;  // orbit yaw and pitch, degrees
    float sensitivityX = 0, sensitivityY = 0;
    float XoffsetDistance = 0, YoffsetDistance = 0;  // along the target's right and up
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> camTransform;
    engine::Ref<modes::PlayMenu> gameManager;  // the scene's pause menu, found at start

    void onCreate() override;
    void onStart() override;
    void tick() override;
    void lateTick() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "LookAndTurn"; }

private:
    bool warned_ = false;
};

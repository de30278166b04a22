/*
 * Turns look input into orbit angles in tick and places the camera from them in lateTick, along
 * with the crosshair, hands and body. A pause stops only tick, so the camera still follows the
 * target with its last angles.
 */
#include "modes/look_and_turn.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/touch_input.h"

void LookAndTurn::onCreate() {
    if (lookAt) anim = lookAt->gameObject().get<engine::Animator>();
}

void LookAndTurn::onStart() {
    camTransform = &transform();
    // The target is often wired after the component is added.
    if (!anim && lookAt) anim = lookAt->gameObject().get<engine::Animator>();
    gameManager = engine::world().findFirst<modes::PlayMenu>();
}

void LookAndTurn::tick() {
    if (gameManager && gameManager->isPause) return;
    // A swipe is a distance already, so the axes are not scaled by frame time.
    currentX += engine::TouchInput::getAxis("Mouse X") * sensitivityX;
    currentY -= engine::TouchInput::getAxis("Mouse Y") * sensitivityY;
    currentY = std::clamp(currentY, -kPitchLimit, kPitchLimit);
}

void LookAndTurn::lateTick() {
    using engine::Vec3;
    if (!lookAt) {
        if (!warned_) engine::log("LookAndTurn: no target to orbit");
        warned_ = true;
        return;
    }
    engine::Transform& cam = camTransform ? *camTransform : transform();
    const Vec3 centre = lookAt->position() + lookAt->right() * XoffsetDistance + lookAt->up() * YoffsetDistance;
    // With both angles 0 and distance 10 the camera sits at centre + (0, 0, -10); the offset
    // rotates in world axes, not with the target.
    cam.setPosition(centre + engine::Quat::euler(currentY, currentX, 0) * Vec3(0, 0, -distance));
    cam.lookAt(centre);

    // An animator without this parameter counts as alive; death ends aiming even while the button
    // is held.
    const bool dead = anim && anim->hasParameter("PlayerDead") && anim->getBool("PlayerDead");
    if (!engine::TouchInput::getMouseButton(kAimButton) || dead) {
        if (CrossHair) CrossHair->setActive(false);
        return;
    }
    if (CrossHair) CrossHair->setActive(true);
    // The hands follow the pitch by a small twist about their own up axes.
    const float twist = engine::Quat::euler(currentY, 0, 0).x * engine::kRad2Deg;
    // twist is sin(pitch / 2) in radians turned to degrees: a pitch of 30 gives about 14.8.
    if (LeftHand) LeftHand->rotate({0, twist, 0});
    if (RightHand) RightHand->rotate({0, twist, 0});
    // Only yaw is copied, so the body stays upright; without a head the turn is made every aiming
    // frame.
    if (Player && (!head || engine::angle(head->forward(), cam.forward()) != 0))
        Player->transform().setRotation(engine::Quat::euler(0, cam.eulerAngles().y, 0));
}

void LookAndTurn::describe(engine::Fields& f) {
    f.field("distance", distance)
        .field("currentX", currentX)
        .field("currentY", currentY)
        .field("sensitivityX", sensitivityX)
        .field("sensitivityY", sensitivityY)
        .field("XoffsetDistance", XoffsetDistance)
        .field("YoffsetDistance", YoffsetDistance);
}

/*
 * Keeps yaw and pitch as running angles, fed by the look axes, and writes them out as a whole
 * rotation each unpaused tick, so roll stays at zero.
 */
#include "modes/custom_mouse_look.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/touch_input.h"

void CustomMouseLook::onStart() {
    gameManager = engine::world().findFirst<modes::PlayMenu>();
    const engine::Vec3 e = transform().localEulerAngles();
    rotY = e.y;
    // Brings the pitch into -180 to 180: a start angle of 350 becomes -10, where the first clamp
    // would otherwise snap it to clampAngle.
    rotX = e.x > 180 ? e.x - 360 : e.x;
}

void CustomMouseLook::tick() {
    if (gameManager && gameManager->isPause) return;
    const float dt = engine::time().deltaTime();
    rotY += engine::TouchInput::getAxis("Mouse X") * mouseXSensitivity * dt;
    rotX -= engine::TouchInput::getAxis("Mouse Y") * mouseYSensitivity * dt;
    rotX = std::clamp(rotX, -clampAngle, clampAngle);
    transform().setRotation(engine::Quat::euler(rotX, rotY, 0));
}

void CustomMouseLook::describe(engine::Fields& f) {
    f.field("mouseXSensitivity", mouseXSensitivity)
        .field("mouseYSensitivity", mouseYSensitivity)
        .field("clampAngle", clampAngle)
        .field("rotY", rotY)
        .field("rotX", rotX);
}

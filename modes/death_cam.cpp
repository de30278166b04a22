#include "modes/death_cam.h"

#include "engine/core/engine.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"

// The caption is up exactly while the camera is. It is put away when the
// camera is, not on the camera's start: a camera first shown at a death
// starts right after that showing, and would take its caption away at once.
void DeathCam::onEnable() {
    if (DeathCamText) DeathCamText->setActive(true);
}

void DeathCam::onDisable() {
    if (DeathCamText) DeathCamText->setActive(false);
}

void DeathCam::tick() {
    using engine::TouchInput;
    const float dt = engine::time().deltaTime();
    MoveSpeed = TouchInput::getKey(engine::KeyCode::LeftShift) ? 2 * kSpeed : kSpeed;
    const engine::Transform& view = engine::Camera::main() ? engine::Camera::main()->transform() : transform();
    // Movement scales with frame time: at speed 20 a 0.02 second frame moves 0.4 units, or 0.8
    // with Shift. The turns below do not use dt.
    const float step = static_cast<float>(MoveSpeed) * dt;
    transform().setPosition(transform().position() + view.forward() * (TouchInput::getAxis("Vertical") * step));
    transform().setPosition(transform().position() + view.right() * (TouchInput::getAxis("Horizontal") * step));
    transform().rotate({0, TouchInput::getAxis("Mouse X") * RotateSpeed, 0});
    transform().rotate({TouchInput::getAxis("Mouse Y") * RotateSpeed, 0, 0});
    // Space counts only in the frame it goes down and wins over Control, which works for as long
    // as it is held.
    if (TouchInput::getKeyDown(engine::KeyCode::Space)) Altitude = 1;
    else if (TouchInput::getKey(engine::KeyCode::LeftControl)) Altitude = -1;
    else Altitude = 0;
    transform().setPosition(transform().position() + view.up() * (Altitude * step));
}

void DeathCam::describe(engine::Fields& f) {
    f.field("MoveSpeed", MoveSpeed).field("RotateSpeed", RotateSpeed).field("Altitude", Altitude);
}

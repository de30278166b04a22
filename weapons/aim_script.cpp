/*
 * Eases a weapon holder and its camera between a resting and an aiming pose, and scales the
 * player's look speed along the way. Each tick first takes over changed mouse settings, then runs
 * either the aiming or the resting step, and finally adds the sway. The resting step writes the
 * stored default look back to the controller, so those defaults must be captured before the first
 * tick can halve anything.
 */
#include "weapons/aim_script.h"

#include "engine/audio/audio_source.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/input/cursor.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "modes/tags.h"
#include "shell/mouse_manager.h"

namespace weapons {

namespace {
constexpr float kHalvedLook = 0.5f;
}  // namespace

// --- lifecycle ------------------------------------------------------------------------------------

template <class Mode>
void Aim<Mode>::onCreate() {
    mouseManager = engine::world().findFirst<MouseManager>();
}

template <class Mode>
void Aim<Mode>::onStart() {
    gameManager = engine::world().findFirst<Manager>();
    if (engine::GameObject* player = engine::world().findWithTag(modes::tags::Player))
        firstPersonController = player->get<engine::FirstPersonController>();
    if (engine::FirstPersonController* c = firstPersonController.get()) {
        // These are the values notAiming writes back, so they are read here while the controller
        // still holds its unhalved look.
        mouseXDefaultValue = c->XSensitivity;
        mouseYDefaultValue = c->YSensitivity;
    } else {
        engine::log("AimScript: no movement controller on the object tagged \"Player\"; aiming leaves the look alone");
    }
    if (MouseManager* m = mouseManager.get()) {
        yInversion = m->invY;
    } else {
        engine::log("AimScript: no mouse settings in this scene; the look keeps the values it started with");
    }
    if constexpr (modes::isArcade<Mode>) engine::Cursor::setVisible(false);
}

template <class Mode>
void Aim<Mode>::tick() {
    const float dt = engine::time().deltaTime();
    resync();
    if (aimHeld()) {
        aiming(dt);
    } else if (halvingAimHeld()) {
        halveLookOnce();
        aiming(dt);
    } else {
        notAiming(dt);
    }
    sway(dt);
}

// --- steps ------------------------------------------------------------------------------------------

template <class Mode>
void Aim<Mode>::resync() {
    const MouseManager* m = mouseManager.get();
    if (!m) return;
    const bool differs = yInversion != m->invY || mouseXDefaultValue != m->TempX || mouseYDefaultValue != m->TempY;
    // A change made while the gamepad's trigger halves the look is taken over once it is released.
    if (!differs || engine::Input::getAxis("LeftTrigger") != 0) return;
    mouseXDefaultValue = m->TempX;
    yInversion = m->invY;
    // The sign is built from invY: with TempY 2, a nonzero invY stores 2 and an invY of 0 stores
    // -2. The controller receives the result at the next notAiming.
    mouseYDefaultValue = m->invY != 0 ? m->TempY : -m->TempY;
}

template <class Mode>
bool Aim<Mode>::aimHeld() const {
    if constexpr (modes::isArcade<Mode>) return engine::TouchInput::getKey("J");
    else return engine::TouchInput::getMouseButton(1);
}

template <class Mode>
bool Aim<Mode>::halvingAimHeld() const {
    if constexpr (modes::isArcade<Mode>) return engine::TouchInput::getAxis("LeftTrigger") > 0;
    else return engine::Input::getAxis("LeftTrigger") > 0;
}

// The valueChanged latch keeps the product from compounding: without it a look of 2 would fall to
// 1, then 0.5, on successive ticks. It is set even when there is no controller, and notAiming
// clears it.
template <class Mode>
void Aim<Mode>::halveLookOnce() {
    if (valueChanged) return;
    if (engine::FirstPersonController* c = firstPersonController.get()) {
        c->XSensitivity *= kHalvedLook;
        c->YSensitivity *= kHalvedLook;
    }
    valueChanged = true;
}

// Assigns the stored defaults instead of doubling the halved look, so no rounding builds up and a
// setting changed during the aim takes effect here. It also rearms the halving and the sound for
// the next aim.
template <class Mode>
void Aim<Mode>::notAiming(float dt) {
    valueChanged = false;
    if (engine::FirstPersonController* c = firstPersonController.get()) {
        c->XSensitivity = mouseXDefaultValue;
        c->YSensitivity = mouseYDefaultValue;
    }
    engine::Transform& t = transform();
    t.localPosition = engine::lerp(t.localPosition, defaultPosition, dt * moveSpeed);
    if (engine::Camera* c = gunCamera.get()) c->fieldOfView = engine::lerp(c->fieldOfView, defaultFov, fovSpeed * dt);
    soundHasPlayed = false;
}

template <class Mode>
void Aim<Mode>::aiming(float dt) {
    engine::Transform& t = transform();
    // Each tick covers a share of the remaining gap: at 60 frames per second and a moveSpeed of 15
    // that is 15/60, a quarter.
    t.localPosition = engine::lerp(t.localPosition, zoomPosition, dt * moveSpeed);
    if (engine::Camera* c = gunCamera.get()) c->fieldOfView = engine::lerp(c->fieldOfView, zoomFov, fovSpeed * dt);
    if (soundHasPlayed) return;
    if (engine::AudioSource* s = aimSound.get()) s->play();
    soundHasPlayed = true;
}

template <class Mode>
void Aim<Mode>::sway(float dt) {
    mouseX = engine::TouchInput::getAxis("Mouse X");
    mouseY = engine::TouchInput::getAxis("Mouse Y");
    // The target comes from this tick's input alone, so with no input it is the identity and the
    // holder drifts back to rest.
    rotationSpeed = engine::Quat::euler(-mouseY, mouseX, 0);
    engine::Transform& t = transform();
    // The clamp stops a slow frame from overshooting: a dt of 0.2 times 6.5 gives 1.3, which is
    // cut to 1 and lands on the target.
    t.localRotation = engine::slerp(t.localRotation, rotationSpeed, engine::clamp01(aimSpeed * dt));
}

// --- operations -------------------------------------------------------------------------------------

template <class Mode>
void Aim<Mode>::MouseUpdate() {
    const MouseManager* m = mouseManager.get();
    if (!m) return;
    // The sliders are handled separately, so a missing one leaves its axis unchanged.
    if (const engine::Slider* s = m->MouseXSlider.get()) mouseXDefaultValue = s->value();
    if (const engine::Slider* s = m->MouseYSlider.get()) mouseYDefaultValue = s->value();
}

template <class Mode>
void Aim<Mode>::describe(engine::Fields& f) {
    f.field("mouseXDefaultValue", mouseXDefaultValue)
        .field("mouseYDefaultValue", mouseYDefaultValue)
        .field("yInversion", yInversion)
        .field("valueChanged", valueChanged)
        .field("mouseX", mouseX)
        .field("mouseY", mouseY)
        .field("aimSpeed", aimSpeed)
        .field("moveSpeed", moveSpeed)
        .field("defaultPosition", defaultPosition)
        .field("zoomPosition", zoomPosition)
        .field("fovSpeed", fovSpeed)
        .field("zoomFov", zoomFov)
        .field("defaultFov", defaultFov)
        .field("soundHasPlayed", soundHasPlayed);
}

// The member bodies are defined in this source, so both modes are instantiated here to match the
// extern declarations in the header; a further mode needs a line in each place.
template class Aim<modes::ArcadeMode>;
template class Aim<modes::CampaignMode>;

}  // namespace weapons

#include "modes/flashlight.h"

#include "engine/input/engine_input.h"
#include "engine/render/light.h"

void Flashlight::onStart() {
    Flash = gameObject().get<engine::Light>();
    LightOn = true;  // the light itself keeps the state the scene gave it
}

void Flashlight::lateTick() {
    if (!engine::Input::getButtonDown("FlashLight")) return;
    LightOn = !LightOn;
    if (Flash) Flash->setEnabled(LightOn);
}

void Flashlight::describe(engine::Fields& f) { f.field("LightOn", LightOn); }

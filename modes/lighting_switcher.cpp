/*
 * Keeps one treatment of the list applied. onStart switches every treatment off and then activates
 * the starting one; CycleTreatments later switches off the current one and activates its
 * successor. Both pass through usable first, because the index arithmetic divides by the list
 * size.
 */
#include "modes/lighting_switcher.h"

#include "engine/core/engine.h"
#include "engine/render/render_settings.h"

void LightingSwitcher::deactivate(const SkyboxLightingPair& t) {
    if (t.camera) t.camera->setActive(false);
    if (t.lightingObject) t.lightingObject->setActive(false);
    if (sunTransform) sunTransform->setLocalEulerAngles(t.sunEulerAngles);
}

void LightingSwitcher::activate(const SkyboxLightingPair& t) {
    if (t.lightingObject) t.lightingObject->setActive(true);
    engine::RenderSettings::setSkybox(t.skyBoxMaterial);
    if (t.camera) t.camera->setActive(true);
    if (sunTransform) sunTransform->setLocalEulerAngles(t.sunEulerAngles);
}

bool LightingSwitcher::usable() {
    if (!treatments.empty()) return true;
    if (!warned_) engine::log("LightingSwitcher: no treatments to switch between");
    warned_ = true;
    return false;
}

void LightingSwitcher::onStart() {
    if (!usable()) return;
    for (const auto& t : treatments) deactivate(t);
    // The size is cast to signed so that negative indices wrap: with n = 3, -1 gives -1, then 2,
    // then 2.
    const int32_t n = static_cast<int32_t>(treatments.size());
    // A starting index out of the list is taken round it rather than read past its end.
    currentIndex = ((startingIndex % n) + n) % n;
    activate(treatments[currentIndex]);
}

void LightingSwitcher::CycleTreatments() {
    if (!usable()) return;
    const int32_t n = static_cast<int32_t>(treatments.size());
    // Deactivation comes first, so an object shared by both treatments ends up active.
    deactivate(treatments[((currentIndex % n) + n) % n]);
    currentIndex = (((currentIndex + 1) % n) + n) % n;
    activate(treatments[currentIndex]);
}

void LightingSwitcher::describe(engine::Fields& f) {
    f.field("startingIndex", startingIndex).field("currentIndex", currentIndex);
}

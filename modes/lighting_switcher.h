// Switches a scene between lighting set-ups: each treatment has a skybox, a
// lighting rig, a camera and a sun direction; one is shown at a time, and
// CycleTreatments (bound to a control by the scene) moves to the next,
// wrapping round.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

struct SkyboxLightingPair {
    engine::MaterialRef skyBoxMaterial;
    engine::Ref<engine::GameObject> lightingObject;
    engine::Ref<engine::GameObject> camera;
    engine::Vec3 sunEulerAngles;  // degrees
};

class LightingSwitcher : public engine::Behaviour {
public:
    std::vector<SkyboxLightingPair> treatments;
    int32_t startingIndex = 0;
    int32_t currentIndex = 0;
    engine::Ref<engine::Transform> sunTransform;

    void onStart() override;
    /// The next treatment, after the last the first. Without treatments it
    /// logs once and does nothing.
    void CycleTreatments();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "LightingSwitcher"; }

private:
    void deactivate(const SkyboxLightingPair& t);
    void activate(const SkyboxLightingPair& t);
    bool usable();
    bool warned_ = false;
};

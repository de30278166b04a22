// A touch diagnostic for channel testing on the device: each touch is cast
// into the 3D scene from every camera, the names of the objects it hits are
// classified as presses and listed on the test panel; P lists the active
// cameras there, and K closes the panel. (K, not L: L is the Arcade debug
// key that clears the best score, and one key must not do both.)
//
// A singleton kept across loads. It opens the test panel on every touch, so
// it belongs in test builds only: the shipped scenes do not place it.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/input/key_code.h"

class TouchDetection : public engine::Behaviour {
public:
    static constexpr float kRayLength = 10.0f;
    static constexpr engine::KeyCode kListCamerasKey = engine::KeyCode::P;
    static constexpr engine::KeyCode kClosePanelKey = engine::KeyCode::K;

    int32_t n = 0;  // touches reported so far

    static TouchDetection* instance();
    void onCreate() override;
    void tick() override;
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "TouchDetection"; }

private:
    void listCameras();
    void report(engine::Vec2 screenPoint);
};

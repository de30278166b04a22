// A volume that shoves every zombie entering it: an impulse of 100 along the
// world's negative z axis. The push is the component's forward axis taken in
// its own local axes, which is (0, 0, 1) however the volume is turned.
#pragma once
#include "engine/core/component.h"

class DetectHit : public engine::Behaviour {
public:
    static constexpr float kShove = 100;

    void onTriggerEnter(engine::Collider& other) override;
};

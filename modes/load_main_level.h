// A trigger volume that sends the player to the main play scene.
#pragma once
#include "engine/core/component.h"

class LoadMainLevel : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

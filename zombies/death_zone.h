// A kill volume: a zombie that enters it is left at 0 health, so that its
// next hit of any strength kills it.
#pragma once
#include "engine/core/component.h"

class DeathZone : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

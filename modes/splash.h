// A water volume: whatever enters it splashes where it went in; the splash
// is gone 10 s later.
#pragma once
#include <string>

#include "engine/core/component.h"

class Splash : public engine::Behaviour {
public:
    static constexpr float kSplashSeconds = 10;

    std::string splashPrefab;  // template with a particle system

    void onTriggerEnter(engine::Collider& other) override;
};

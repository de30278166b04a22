// A bouncing projectile: it rings off whatever it hits and vanishes in a zombie.
#pragma once
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

class Ricochet : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> bounce;

    void onCollisionEnter(const engine::Collision& c) override;
};

// Decorative zombies: set walking once and left to their animator.
#pragma once
#include "engine/core/component.h"

namespace engine {
class Animator;
}

class ZombieMoving : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;  // the object's own animator

    void onStart() override;
};

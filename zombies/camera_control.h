// Makes the title screen's first virtual camera follow one random zombie and
// aim at another (or the same one), changing every 20 seconds of game time.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class VirtualCamera;
}

class CameraControl : public engine::Behaviour {
public:
    engine::Ref<engine::VirtualCamera> virtualCamera;       // the first of the scene
    std::vector<engine::Ref<engine::GameObject>> zombieList;  // tagged "Zombie" at start

    void onStart() override;

private:
    engine::Sequence ZombieSwitcher();
};

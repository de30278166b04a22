// Turns the title screen's virtual camera towards a random zombie every 20
// seconds of real time, so the shot keeps changing even while the game's
// time stands still.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class VirtualCamera;
}

class FocusScript : public engine::Behaviour {
public:
    engine::Ref<engine::VirtualCamera> virtualCamera;     // on the same object
    std::vector<engine::Ref<engine::GameObject>> zombiesObject;  // tagged "Zombie" on creation
    std::vector<engine::Ref<engine::Transform>> Zombies;  // their transforms, in the same order

    void onCreate() override;

private:
    engine::Sequence ChangeTarget();
};

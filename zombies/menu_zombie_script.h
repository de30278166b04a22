// A zombie of the title screen: it shambles to a new random point of the set
// every 20 seconds of game time (so it stands still while the game is paused).
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class NavMeshAgent;
}

class MenuZombieScript : public engine::Behaviour {
public:
    engine::Ref<engine::NavMeshAgent> agent;  // the zombie's own
    engine::Vec3 Position;                    // the current destination

    void onCreate() override;
    void onStart() override;
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "MenuZombieScript"; }

private:
    engine::Sequence RandomPosition();
    void goSomewhere();
};

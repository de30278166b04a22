// Larger batches at every new wave: two more zombies per batch, and one more
// boss per release while the boss pool holds more than a release takes.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "modes/play_mode.h"

namespace modes {
template <class Mode>
class ManagerGame;
}

namespace Arcade {

class Spawning;

class WaveManager : public engine::Behaviour {
public:
    engine::Ref<Spawning> Spawn;                                     // found on start
    engine::Ref<modes::ManagerGame<modes::ArcadeMode>> gameManager;  // found on start
    int32_t currentWave = 0;                                         // the wave last seen

    void onStart() override;
    void tick() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "Arcade::WaveManager"; }
};

}  // namespace Arcade

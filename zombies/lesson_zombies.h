// The tutorial's zombies. Its spawner makes a pool there but releases
// nothing, so this brings them out of the pool at the player's pace: one at a
// time while the lessons run, so that each kill is its own lesson, and a few
// at a time once the first bar is full and the new weapon is there to try.
// A killed zombie is not pooled again in the tutorial, so the pool is the
// whole supply; when it is spent no more come.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "modes/play_mode.h"

namespace modes {
class PlayManager;
}
namespace Arcade {
class Spawning;
}

namespace zombies {

template <class Mode>
class ZombieDie;

class LessonZombies : public engine::Behaviour {
public:
    // --- scene values ---------------------------------------------------------------------------
    engine::Ref<Arcade::Spawning> spawner;    // whose pool the zombies come from
    engine::Ref<modes::PlayManager> manager;  // its level tells when the lessons are over
    int32_t duringLessons = 1;                // zombies out at once while the level is the first
    int32_t afterLessons = 3;                 // and from the second level on
    float gap = 2.0f;                         // game seconds from one release to the next

    // --- state -------------------------------------------------------------------------------------
    float untilNext = 0;  // game seconds until the next release may come

    void onStart() override;
    void tick() override;

    /// The zombies released here that are still up (out and not yet killed).
    int32_t zombiesUp();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "LessonZombies"; }

private:
    std::vector<engine::Ref<ZombieDie<modes::ArcadeMode>>> released_;
    bool warnedEmpty_ = false;
};

}  // namespace zombies

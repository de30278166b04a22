/*
 * Tops up the tutorial's zombies from the spawner's pool. Each tick runs the gap timer down,
 * compares the zombies still up with the number wanted at the present level, and releases at most
 * one.
 */
#include "zombies/lesson_zombies.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "modes/damage.h"
#include "modes/play_manager.h"
#include "zombies/spawning.h"
#include "zombies/zombie_die.h"

namespace zombies {

void LessonZombies::onStart() {
    if (!spawner) spawner = engine::world().findFirst<Arcade::Spawning>();
    if (!spawner) engine::log(gameObject().name + ": LessonZombies has no spawner; no zombie comes");
    // The first one comes a moment after play begins, not in the frozen first frame.
    untilNext = gap;
}

// Forgets the zombies that are gone, dead or inactive before counting, so a call also shrinks
// released_.
int32_t LessonZombies::zombiesUp() {
    std::erase_if(released_, [](const auto& z) {
        const ZombieDie<modes::ArcadeMode>* d = z.get();
        return !d || d->Dead || !d->gameObject().activeInHierarchy();
    });
    return static_cast<int32_t>(released_.size());
}

void LessonZombies::tick() {
    Arcade::Spawning* s = spawner.get();
    if (!s) return;
    if (const auto* dmg = s->dmg.get(); dmg && dmg->PlayerIsDead) return;
    // Game time: a frozen lesson or the open menu holds the next one back.
    untilNext = std::max(0.0f, untilNext - engine::time().deltaTime());
    if (untilNext > 0) return;
    const modes::PlayManager* m = manager.get();
    const int32_t wanted = m && m->MaxXP > modes::PlayManager::kFirstLevel ? afterLessons : duringLessons;
    if (zombiesUp() >= wanted) return;
    if (ZombieDie<modes::ArcadeMode>* z = s->releaseZombie()) {
        released_.push_back(z);
        // The gap runs from the last release, not from the kill. With a gap of 2, a kill after 5 s
        // is answered at once, while a kill after 0.5 s waits the other 1.5 s.
        untilNext = gap;
    } else if (!warnedEmpty_) {
        // A failed release leaves untilNext at 0, so every later tick tries again; the flag keeps
        // the log to one line.
        warnedEmpty_ = true;
        engine::log(gameObject().name + ": the zombie pool is spent; no more zombies come");
    }
}

void LessonZombies::describe(engine::Fields& f) {
    f.field("duringLessons", duringLessons).field("afterLessons", afterLessons).field("gap", gap).field("untilNext",
                                                                                                        untilNext);
}

}  // namespace zombies

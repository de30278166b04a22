/*
 * Turns a wanted crowd into two spawner numbers and writes them through watches.
 */
#include "app/horde.h"

#include "app/watch.h"

namespace holdout {

HordeSize hordeFor(int32_t out) {
    if (out <= 0) return {};
    // Rounds up: 25 out gives batch 3 and pool 31.
    const int32_t batch = (out + 9) / 10;
    return {out + 2 * batch, batch};
}

bool setHorde(int32_t out, std::string& error) {
    const HordeSize size = hordeFor(out);
    auto pool = Watch::parse("Spawning.MaxZombies", error);
    auto batch = Watch::parse("Spawning.ZombiesAtTime", error);
    // Both must resolve before either is set.
    if (!pool || !batch || !pool->resolves(error) || !batch->resolves(error)) return false;
    return pool->set(std::to_string(size.pool), error) && batch->set(std::to_string(size.batch), error);
}

}  // namespace holdout

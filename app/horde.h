// Scale runs: the scene's zombie spawner sized so that a given number of
// zombies stand out of its pool at once.
//
// A batch follows the last while the pool holds more than twice the batch,
// and once it stops, the next waits until the pool holds more than three
// times the batch. A pool of N + 2 × batch thus stops releasing with N out,
// and with zombies coming home it tops up again before fewer than N − batch
// are left out. The batch is a tenth of N (at least one), so the pack builds
// up over a dozen batches; the wave manager still adds two to it every wave,
// which leaves four fewer out per wave.
#pragma once
#include <cstdint>
#include <string>

namespace holdout {

struct HordeSize {
    int32_t pool = 0;   // Spawning.MaxZombies
    int32_t batch = 0;  // Spawning.ZombiesAtTime
};

/// The spawner's pool and batch for `out` zombies out at once.
HordeSize hordeFor(int32_t out);

/// Sizes the loaded scene's spawner for `out` zombies out at once; false, with the reason in
/// `error`, when the scene has no zombie spawner.
bool setHorde(int32_t out, std::string& error);

}  // namespace holdout

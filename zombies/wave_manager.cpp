/*
 * Watches the manager's wave number and, when it changes, raises the release sizes stored in the
 * spawner, which its next Spawn or Boss call reads.
 */
#include "zombies/wave_manager.h"

#include "engine/core/engine.h"
#include "modes/manager_game.h"
#include "zombies/spawning.h"

namespace {
constexpr int32_t kZombiesPerWave = 2;
}

namespace Arcade {

void WaveManager::onStart() {
    auto& w = engine::world();
    Spawn = w.findFirst<Spawning>();
    gameManager = w.findFirst<modes::ManagerGame<modes::ArcadeMode>>();
    if (!Spawn || !gameManager) {
        engine::log(std::string("WaveManager: no ") + (Spawn ? "Arcade ManagerGame" : "Spawning") +
                    " in this scene; batches keep their size");
        return;
    }
    currentWave = gameManager->Wavenum;
}

void WaveManager::tick() {
    if (!Spawn || !gameManager || gameManager->Wavenum == currentWave) return;
    currentWave = gameManager->Wavenum;
    Spawn->ZombiesAtTime += kZombiesPerWave;
    // Only bosses waiting in the pool count: with BossAtTime at 1, two waiting raise it to 2,
    // while one waiting leaves it at 1.
    if (Spawn->BossAtTime < static_cast<int32_t>(Spawn->SpawnedBoss.size())) Spawn->BossAtTime += 1;
}

void WaveManager::describe(engine::Fields& f) { f.field("currentWave", currentWave); }

}  // namespace Arcade

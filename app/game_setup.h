// What every program of the game sets up the same way: the engine for a seed
// and a preference choice, the game's content, and the host activity as a log.
#pragma once
#include <cstdint>
#include <string>

#include "app/scene_argument.h"
#include "engine/core/engine.h"

namespace holdout {

/// Engine options for `seed`; `prefs` is "memory" (this run only), "default"
/// (the player's preference file) or a file path.
engine::Engine::Options engineOptions(uint64_t seed, const std::string& prefs);
/// Registers the game's scenes, templates and resources, and a host that logs every call.
void installGame(engine::Engine& eng);

}  // namespace holdout

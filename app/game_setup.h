// What every program of the game sets up the same way: the engine for a seed
// and a preference choice, the game's content, and the host activity as a log.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/engine.h"

namespace holdout {

/// Engine options for `seed`; `prefs` is "memory" (this run only), "default"
/// (the player's preference file) or a file path.
engine::Engine::Options engineOptions(uint64_t seed, const std::string& prefs);
/// Registers the game's scenes, templates and resources, and a host that logs every call.
void installGame(engine::Engine& eng);

// A scene on a command line (`--scene`): a build index or a scene name of the build table.
/// Why `text` cannot name a scene, before the table is known ("" when it can).
std::string sceneArgumentError(const std::string& text);
/// The build index the scene argument names in the installed game's table, or -1.
int sceneIndexOf(const std::string& scene);
/// What to say of a scene argument that names no scene: it, and every scene of the table.
std::string unknownScene(const std::string& scene);

}  // namespace holdout

/*
 * Matches a table entry to the active scene by name text, ignoring its index.
 */
#include "modes/scene_table.h"

#include <string_view>

#include "engine/core/engine.h"

namespace modes {

bool activeSceneIs(const SceneEntry& scene) {
    return engine::world().activeScene().name() == std::string_view(scene.name);
}

}  // namespace modes

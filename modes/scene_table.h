// The build table: every scene's build index and name, written here and
// nowhere else. Content registers each scene from its entry, scene changes
// name their target by entry, and game code that behaves differently in one
// scene asks activeSceneIs().
#pragma once
#include <cstdint>

namespace modes {

struct SceneEntry {
    int32_t index;     // build index
    const char* name;  // scene name, as the code tests it
};

namespace scenes {
inline constexpr SceneEntry Boot{0, "Boot"};                // first-run set-up (CheckSystem)
inline constexpr SceneEntry StartScreen{1, "StartScreen"};  // the title screen
inline constexpr SceneEntry Loading{2, "Loading"};          // between two scenes
inline constexpr SceneEntry Tutorial{3, "Tutorial"};        // the guided first game (Arcade rules)
inline constexpr SceneEntry GameScene{4, "GameScene"};      // Arcade
inline constexpr SceneEntry Outpost{5, "Outpost"};          // the first Campaign scene
}  // namespace scenes

/// True while `scene` is the active scene. Scenes are told apart by name, so
/// a scene loaded under another index still answers to its own entry.
bool activeSceneIs(const SceneEntry& scene);

}  // namespace modes

// A small Arcade scene built in code for the zombie tests: a floor with its
// navigation mesh, the player (body and Arcade health) standing at the
// origin, the Arcade manager, and optionally the spawner with spawn points.
// The zombie templates are the game's own. Frames are stepped with a fixed
// frame time.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "modes/damage.h"
#include "modes/manager_game.h"
#include "modes/manager_game_tutorial.h"
#include "modes/scene_table.h"
#include "zombies/navigation.h"
#include "zombies/random_zombie.h"
#include "zombies/spawning.h"
#include "zombies/zombie_boss_die.h"
#include "zombies/zombie_die.h"

namespace zombie_test {

inline constexpr float kFrame = 0.02f;

struct SceneOptions {
    std::string sceneName = modes::scenes::GameScene.name;
    bool manager = true;         // the Arcade manager (the tutorial manager in "Tutorial")
    bool spawnPoints = false;    // the spawner gets four spawn points and fills its pools
    int32_t maxBoss = 0;
    int32_t zombiesAtTime = 3;
    float playerHealth = 100;
    engine::Vec3 playerAt{0.5f, 0, 0.5f};  // off the origin, where a zombie's first destination lies
};

class ZombieScene {
public:
    explicit ZombieScene(SceneOptions options = {});
    ~ZombieScene();

    engine::Engine& eng() { return *engine_; }
    void step(int frames = 1) { engine_->run(frames, kFrame); }
    void runFor(float seconds) { engine_->runFor(seconds, kFrame); }

    /// A zombie (or boss) cloned active from the game's template.
    Arcade::ZombieDie& zombie(engine::Vec3 at);
    Arcade::ZombieBossDie& boss(engine::Vec3 at);
    /// A flame volume, tagged "Flame", over `at`.
    engine::BoxCollider& flame(engine::Vec3 at);

    engine::LogCapture logs;  // what the scene logged; kept off the test output
    std::vector<engine::Vec3> spawnPoints;
    engine::GameObject* player = nullptr;
    Arcade::Damage* dmg = nullptr;
    Arcade::ManagerGame* gm = nullptr;
    Arcade::ManagerGameTutorial* tutorial = nullptr;
    Arcade::Spawning* spawner = nullptr;

private:
    void build(engine::World& w, const SceneOptions& o);
    std::unique_ptr<engine::Engine> engine_;
};

template <class T>
T& on(engine::Component& c) {
    return *c.gameObject().get<T>();
}

/// The colour the renderer of a zombie's body draws with (its material's, at full alpha when opaque).
engine::Color drawnColour(engine::Component& zombie);
/// The colours of the material assets a zombie's looks are drawn from (ordinary or boss).
std::vector<engine::Color> assetColours(engine::Component& zombie);

}  // namespace zombie_test

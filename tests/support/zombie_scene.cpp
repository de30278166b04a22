/*
 * Builds the small world the zombie tests run in and hands out pieces of it. The constructor
 * registers the zombie templates, adds one scene with `build` as its builder, and runs a frame so
 * that the scene stands when a test gets the object. Building fills the public pointers tests
 * read; the player comes first because the managers and the spawner point at it. Later calls put
 * zombies and flames into that same world.
 */
#include "tests/support/zombie_scene.h"

#include "content/content.h"
#include "content/zombie_templates.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/support/player.h"
#include "tests/support/yard.h"

namespace zombie_test {

ZombieScene::ZombieScene(SceneOptions options) {
    engine_ = std::make_unique<engine::Engine>();
    content::registerZombieTemplates(*engine_);
    auto& w = engine_->world();
    // Every name but the tutorial's gets the game scene's index.
    const int index = options.sceneName == modes::scenes::Tutorial.name ? modes::scenes::Tutorial.index
                                                                     : modes::scenes::GameScene.index;
    // `options` is captured by value because the builder runs later, inside the frame below, and
    // keeps its own copy.
    w.addScene(index, options.sceneName, [this, options](engine::World& w, engine::Scene&) { build(w, options); });
    w.load(index);
    engine_->frame(kFrame);  // the load takes effect at the end of this frame
}

ZombieScene::~ZombieScene() = default;

engine::Color drawnColour(engine::Component& zombie) {
    return zombie.gameObject().getInChildren<engine::SkinnedMeshRenderer>()->sharedMaterial()->drawnColor();
}

std::vector<engine::Color> assetColours(engine::Component& zombie) {
    // A zombie without RandomZombie must carry RandomZombieBoss, since that second lookup is
    // dereferenced unchecked.
    const auto& materials = zombie.gameObject().get<Arcade::RandomZombie>()
                                ? zombie.gameObject().get<Arcade::RandomZombie>()->ZombieTypesMaterials
                                : zombie.gameObject().get<Arcade::RandomZombieBoss>()->ZombieTypesMaterials;
    std::vector<engine::Color> out;
    for (const auto& m : materials) out.push_back(m->color);
    return out;
}

void ZombieScene::build(engine::World& w, const SceneOptions& o) {
    test_support::buildYard(w, 120, "Dirt (Static)");

    content::kit::PlayerBody body;
    dmg = &test_support::buildPlayerWithHealth<Arcade::Damage>(w, o.playerAt, body);
    dmg->MaxHealth = o.playerHealth;
    player = body.player;

    if (o.manager) {
        auto& m = w.create("GameManager");
        if (o.sceneName == "Tutorial") {
            tutorial = &m.add<Arcade::ManagerGameTutorial>();
            tutorial->dmg = dmg;
            tutorial->Player = player;
        } else {
            gm = &m.add<Arcade::ManagerGame>();
            gm->dmg = dmg;
            gm->Player = player;
        }
    }

    auto& s = w.create("ZombieSpawner");
    if (o.spawnPoints) {
        // The points become children of the spawner's object before the Spawning component is
        // added to it.
        spawnPoints = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
        for (engine::Vec3 at : spawnPoints) w.create("SpawnPoint", &s.transform()).transform().setPosition(at);
    }
    spawner = &s.add<Arcade::Spawning>();
    spawner->Zombies = content::kZombieTemplate;
    spawner->ZombiesBoss = content::kZombieBossTemplate;
    spawner->HealthPack = content::kHealthPackTemplate;
    spawner->MaxBoss = o.maxBoss;
    spawner->ZombiesAtTime = o.zombiesAtTime;
    spawner->Player = &player->transform();
    // Null in "Tutorial" and when the options ask for no manager, as only the other branch above
    // sets `gm`.
    spawner->gameManager = gm;
}

Arcade::ZombieDie& ZombieScene::zombie(engine::Vec3 at) {
    return *engine_->world().clone(content::kZombieTemplate, at)->get<Arcade::ZombieDie>();
}

Arcade::ZombieBossDie& ZombieScene::boss(engine::Vec3 at) {
    return *engine_->world().clone(content::kZombieBossTemplate, at)->get<Arcade::ZombieBossDie>();
}

engine::BoxCollider& ZombieScene::flame(engine::Vec3 at) {
    auto& o = engine_->world().create("Flame");
    o.tag = "Flame";
    // The box is centred one unit up and is two units high, so for `at` with y = 0 it reaches from
    // the floor to y = 2.
    o.transform().setPosition(at + engine::Vec3(0, 1, 0));
    auto& c = o.add<engine::BoxCollider>();
    c.isTrigger = true;
    c.size = {2, 2, 2};
    return c;
}

}  // namespace zombie_test

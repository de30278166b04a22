// A whole Arcade game on the GameScene level: zombies leave the spawn
// points, reach a player who does nothing, hurt them, and the player dies;
// no more zombies are ever out than the pool holds.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content.h"
#include "content/game_scene_level.h"
#include "modes/damage.h"
#include "modes/manager_game.h"
#include "tests/support/player.h"
#include "zombies/spawning.h"
#include "zombies/zombie_die.h"

namespace {

constexpr float kFrame = 0.02f;

TEST(GameSceneLevel, ZombiesLeaveTheSpawnPointsReachAnIdlePlayerAndKillThem) {
    engine::LogCapture logs;
    engine::Engine eng;
    content::registerZombieTemplates(eng);
    Arcade::Damage* dmg = nullptr;
    content::addScene(eng.world(), modes::scenes::GameScene, [&](engine::World& w, engine::Scene&) {
        content::buildGameSceneLevel(w);
        // Off the origin: a zombie's first destination is the origin, so a
        // player standing exactly there would look already reached.
        content::kit::PlayerBody player;
        dmg = &test_support::buildPlayerWithHealth<Arcade::Damage>(w, {0.5f, 0, 0.5f}, player);
        auto& gm = w.create("GameManager").add<Arcade::ManagerGame>();
        gm.dmg = dmg;
        gm.Player = player.player;
    });
    eng.world().load(modes::scenes::GameScene.index);
    eng.frame(kFrame);
    eng.frame(kFrame);

    auto* spawner = eng.world().findFirst<Arcade::Spawning>();
    ASSERT_NE(spawner, nullptr);
    std::vector<engine::Vec3> points;
    for (auto& p : spawner->SpawnPoints) points.push_back(p->position());
    ASSERT_EQ(points.size(), 8u);
    auto nearestPoint = [&](engine::Vec3 at) {
        float best = 1e9f;
        for (engine::Vec3 p : points) best = std::min(best, engine::distance(at, p));
        return best;
    };

    int mostOut = 0;
    float closest = 1e9f, farthestFromPoints = 0;
    float firstHurtAt = -1;
    const int kMaxFrames = static_cast<int>(180 / kFrame);
    int frame = 0;
    for (; frame < kMaxFrames && !dmg->PlayerIsDead; ++frame) {
        eng.frame(kFrame);
        const auto out = eng.world().findAllWithTag("Zombie");
        mostOut = std::max(mostOut, static_cast<int>(out.size()));
        for (auto* z : out) {
            closest = std::min(closest, engine::distance(z->transform().position(), dmg->transform().position()));
            farthestFromPoints = std::max(farthestFromPoints, nearestPoint(z->transform().position()));
        }
        if (firstHurtAt < 0 && dmg->CurrentHealth < dmg->MaxHealth) firstHurtAt = frame * kFrame;
    }

    EXPECT_GT(farthestFromPoints, 20.0f);  // they walked off towards the player
    EXPECT_LT(closest, 2.0f);
    EXPECT_GT(firstHurtAt, 0.0f);
    EXPECT_TRUE(dmg->PlayerIsDead) << "health left " << dmg->CurrentHealth;
    EXPECT_LE(mostOut, 30);
    EXPECT_EQ(logs.count("生成僵尸"), 30);

    // Once the player is dead the zombies wander off and no batch follows.
    const size_t pooled = spawner->SpawnedZombies.size();
    eng.runFor(10, kFrame);
    EXPECT_FALSE(spawner->isRunning("Spawn"));
    EXPECT_GE(spawner->SpawnedZombies.size(), pooled);
}

}  // namespace

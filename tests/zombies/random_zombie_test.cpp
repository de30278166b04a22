// Looks, voice and strength: the draws of every life and the damage that
// grows with the waves in the main play scene only.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/support/zombie_scene.h"

namespace zombie_test {
namespace {

// Both tests drive Arcade::RandomZombie on a live zombie in a ZombieScene. The first switches the
// zombie off and on and reads its fields with no step in between, so the draws have to happen
// inside the activation itself. The second changes the manager's wave number between steps and
// follows the damage range, once per scene name. The order of field writes, steps and activations
// therefore decides what each check sees.
TEST(RandomZombie, EveryLifeDrawsLooksStrengthSpeedAndVoiceFromTheDesignersRanges) {
    ZombieScene s;
    auto& z = s.zombie({0, 0, 30});
    auto& looks = on<Arcade::RandomZombie>(z);
    auto& agent = on<engine::NavMeshAgent>(z);
    auto& skin = *z.gameObject().getInChildren<engine::SkinnedMeshRenderer>();
    looks.LowerPitch = 3.5f;  // above the fixed upper bound: drawn between the two
    for (int life = 0; life < 20; ++life) {
        z.gameObject().setActive(false);
        z.gameObject().setActive(true);
        EXPECT_TRUE(looks.Damage >= looks.LowerDamage && looks.Damage <= looks.UpperDamage);
        EXPECT_TRUE(agent.speed >= looks.LowerSpeed && agent.speed <= looks.UpperSpeed);
        EXPECT_FLOAT_EQ(on<engine::Animator>(z).getFloat("Walk"), agent.speed);
        EXPECT_TRUE(agent.acceleration >= looks.LowerAccelaration && agent.acceleration <= looks.UpperAccelaration);
        EXPECT_TRUE(looks.ZombieSound->pitch >= 2.5f && looks.ZombieSound->pitch <= 3.5f);
        const auto& meshes = looks.ZombieTypeMeshes;
        const auto& materials = looks.ZombieTypesMaterials;
        EXPECT_NE(std::find(meshes.begin(), meshes.end(), skin.sharedMesh), meshes.end());
        EXPECT_NE(std::find(materials.begin(), materials.end(), skin.sharedMaterial()), materials.end());
        const int32_t style = on<engine::Animator>(z).getInteger("Walk_Style");
        EXPECT_TRUE(style == 2 || style == 3);
    }
    // The voice is checked only after a step, unlike the draws, which are read straight after
    // activation.
    s.step();
    EXPECT_TRUE(looks.ZombieSound->isPlaying());
    EXPECT_EQ(looks.isRunning("Audio"), true);
}

struct WaveCase {
    const char* scene;
    // 20 is 5 doubled twice; a value of 5 means that the range never grew.
    float lowerAfterTwoChanges;  // from 5 in wave 1
};
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.scene; }

class DamageGrowth : public testing::TestWithParam<WaveCase> {};

TEST_P(DamageGrowth, TheRangeDoublesPerWaveSeenOnlyInTheMainPlayScene) {
    ZombieScene s({.sceneName = GetParam().scene});
    // The manager's first step takes it from wave 0 to 1. That has to happen before the zombie
    // exists, or the zombie would count it as one more change.
    s.step();
    auto& z = s.zombie({0, 0, 30});
    auto& looks = on<Arcade::RandomZombie>(z);
    looks.LowerDamage = 5;
    looks.UpperDamage = 10;
    s.step();
    s.gm->Wavenum = 2;  // seen while active
    s.step();
    z.gameObject().setActive(false);
    s.gm->Wavenum = 3;  // missed while pooled: one more step when it is back
    s.step();
    z.gameObject().setActive(true);
    const float drawn = looks.Damage;
    s.step();
    s.gm->Wavenum = 3;
    s.step();
    EXPECT_FLOAT_EQ(looks.LowerDamage, GetParam().lowerAfterTwoChanges);
    EXPECT_FLOAT_EQ(looks.UpperDamage, 2 * GetParam().lowerAfterTwoChanges);
    // The returning zombie draws before it sees wave 3, so only the step for wave 2 counts:
    // GameScene draws from 10 to 20, not from the final 20 to 40, and Arena from 5 to 10.
    const float upperOfThatLife = GetParam().lowerAfterTwoChanges == 5 ? 10 : 20;
    EXPECT_TRUE(drawn >= upperOfThatLife / 2 && drawn <= upperOfThatLife) << drawn;
}

INSTANTIATE_TEST_SUITE_P(Scenes, DamageGrowth,
                         testing::Values(WaveCase{"GameScene", 20}, WaveCase{"Arena", 5}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace zombie_test

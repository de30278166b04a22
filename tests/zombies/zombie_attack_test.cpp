// A zombie at a player who stands still: every swing of its attacks lands
// one blow, at the pace of its attack clips, until the player is dead.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/zombie_scene.h"

namespace zombie_test {
namespace {

struct Attacker {
    const char* kind;
    bool boss;
    float blow;          // health a blow at close range takes
    float slowestBlows;  // seconds between blows at most: the longest attack clip and the way back to it
};

TEST(ZombieAttack, OneZombieKillsAStillPlayerBlowByBlowAtThePaceOfItsAttacks) {
    const Attacker attackers[] = {{"zombie", false, 3, 2.5f}, {"boss", true, 5, 3.0f}};
    for (const Attacker& a : attackers) {
        SCOPED_TRACE(a.kind);
        ZombieScene s;
        if (a.boss) s.boss({0, 0, 4});
        else s.zombie({0, 0, 4});
        s.step(2);  // the player's health is full from its start on
        std::vector<float> blowsAt;
        float health = s.dmg->CurrentHealth;
        const int kFrames = static_cast<int>(120 / kFrame);
        for (int f = 0; f < kFrames && !s.dmg->PlayerIsDead; ++f) {
            s.step();
            if (s.dmg->CurrentHealth == health) continue;
            // The last blow leaves the health at 0, whatever was left of it.
            if (!s.dmg->PlayerIsDead) {
                EXPECT_FLOAT_EQ(health - s.dmg->CurrentHealth, a.blow) << "at " << f * kFrame << " s";
            }
            health = s.dmg->CurrentHealth;
            blowsAt.push_back(f * kFrame);
        }
        ASSERT_TRUE(s.dmg->PlayerIsDead) << blowsAt.size() << " blows";
        EXPECT_EQ(blowsAt.size(), static_cast<size_t>(std::ceil(100 / a.blow)));
        for (size_t i = 1; i < blowsAt.size(); ++i) {
            const float gap = blowsAt[i] - blowsAt[i - 1];
            EXPECT_GE(gap, 1.0f) << "blow " << i << ": one blow a swing";
            EXPECT_LE(gap, a.slowestBlows) << "blow " << i;
        }
    }
}

}  // namespace
}  // namespace zombie_test

// The zombie tests' small Arcade scene (floor with navigation, the player with
// Arcade health, the manager) with every explosive and debris template of the
// game, for blasts: zombies stand still, and settle() gives them health that
// no blast uses up, so a loss reads plainly.
#pragma once
#include <string_view>
#include <vector>

#include "tests/support/zombie_scene.h"

namespace blast_test {

inline constexpr float kFrame = zombie_test::kFrame;
inline constexpr float kToughHP = 100000;

class BlastScene : public zombie_test::ZombieScene {
public:
    explicit BlastScene(engine::Vec3 playerAt = {0, 0, 40});

    /// A clone of a template, active, at `at`.
    engine::GameObject& clone(std::string_view name, engine::Vec3 at);
    template <class T>
    T& prop(std::string_view name, engine::Vec3 at) {
        return *clone(name, at).get<T>();
    }
    /// A zombie (or boss) of the game's template at `at`; settle() stops it there.
    Arcade::ZombieDie& zombie(engine::Vec3 at);
    Arcade::ZombieBossDie& boss(engine::Vec3 at);
    /// One frame, then every zombie made so far stands still with kToughHP.
    void settle();
    /// A loose crate with a rigid body.
    engine::GameObject& crate(engine::Vec3 at);
    /// Live objects with this name in the scene.
    int count(std::string_view name);

private:
    std::vector<engine::Ref<Arcade::ZombieDie>> zombies_;
    std::vector<engine::Ref<Arcade::ZombieBossDie>> bosses_;
};

}  // namespace blast_test

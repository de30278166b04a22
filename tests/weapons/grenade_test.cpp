// Hand grenades in the shipped Arcade scene: the throw from the player's
// stock, and the blast that hurts by distance, pushes loose bodies and
// marks the ground.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/explosive_templates.h"
#include "content/zombie_templates.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "explosives/grenade_script.h"
#include "modes/player_health.h"
#include "modes/scene_table.h"
#include "weapons/grenade_throw.h"
#include "zombies/zombie_die.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class Grenades : public ::testing::Test {
protected:
    void SetUp() override {
        content::registerContent(eng);
        ASSERT_TRUE(eng.world().load(modes::scenes::GameScene.index));
        eng.run(2, kFrame);
        engine::Input::script().tap("key:Space");  // past the help overlay
        eng.run(3, kFrame);
        thrower = eng.world().findFirst<Arcade::GrenadeThrow>();
        health = eng.world().findFirst<modes::PlayerHealth>();
        ASSERT_NE(thrower, nullptr);
        ASSERT_NE(health, nullptr);
        me = health->transform().position();
    }
    /// A grenade lying still `ahead` metres in front of the player, 0.5 m up.
    Arcade::GrenadeScript& drop(float ahead, float radius) {
        engine::GameObject* g = eng.world().clone("Grenade", me + engine::Vec3(0, 0.5f, ahead));
        auto& s = *g->get<Arcade::GrenadeScript>();
        s.throwForce = 0;
        s.radius = radius;
        return s;
    }
    Arcade::ZombieDie& zombie(float ahead) {
        engine::GameObject* z = eng.world().clone(content::kZombieTemplate, me + engine::Vec3(0.3f, 0, ahead));
        return *z->get<Arcade::ZombieDie>();
    }

    engine::LogCapture logs;
    engine::Engine eng;
    Arcade::GrenadeThrow* thrower = nullptr;
    modes::PlayerHealth* health = nullptr;
    engine::Vec3 me;
};

TEST_F(Grenades, AThrowTakesOneFromTheStockPutsTheGunAwayAndLetsAGrenadeGo) {
    thrower->maxAmmo = 1;
    auto* gun = thrower->gunInventory->Guns[0].get();
    engine::Input::script().press("touch.mouse:2");
    eng.run(3, kFrame);
    engine::Input::script().release("touch.mouse:2");
    EXPECT_EQ(thrower->maxAmmo, 0);
    EXPECT_EQ(thrower->icon->color, thrower->empty);
    EXPECT_EQ(thrower->grenadesAvailable->text, "0");
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_TRUE(thrower->arms->activeSelf());
    eng.runFor(thrower->throwDelay + 0.1f, kFrame);
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_FALSE(thrower->arms->activeSelf());
    EXPECT_NE(eng.world().findFirst<Arcade::GrenadeScript>(), nullptr);
    eng.runFor(3, kFrame);
    EXPECT_EQ(eng.world().findFirst<Arcade::GrenadeScript>(), nullptr);  // it went off
    // Empty: no more throws until a refill.
    engine::Input::script().press("touch.mouse:2");
    eng.run(3, kFrame);
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_EQ(thrower->maxAmmo, 0);
}

TEST_F(Grenades, NoThrowWhileTheGunReloads) {
    thrower->gunInventory->Bullets[0]->takeInput = false;
    engine::Input::script().press("touch.mouse:2");
    eng.run(1, kFrame);
    thrower->gunInventory->Bullets[0]->takeInput = false;
    thrower->tick();
    EXPECT_EQ(thrower->maxAmmo, 3);
}

TEST_F(Grenades, TheBlastHurtsZombiesInItsRadiusFullyAndThePlayerByDistance) {
    auto& near = zombie(12);
    auto& far = zombie(22);
    eng.run(2, kFrame);  // awake, with their fresh health
    near.HP = far.HP = 1000;
    const float before = health->CurrentHealth;
    drop(10, 8);
    eng.runFor(1.5f, kFrame);
    EXPECT_EQ(eng.world().findFirst<Arcade::GrenadeScript>(), nullptr);
    // The full power, whatever the distance inside the radius, for each of
    // the zombie's colliders there: its body and its hands.
    EXPECT_FLOAT_EQ(near.HP, 1000 - 2 * 350);
    EXPECT_FLOAT_EQ(far.HP, 1000);         // beyond the radius
    EXPECT_FLOAT_EQ(health->CurrentHealth, before);  // 10 m away, radius 8
    drop(5, 25);
    eng.runFor(1.5f, kFrame);
    // 350 over about 5 m: about 70.
    EXPECT_NEAR(before - health->CurrentHealth, 70, 8);
}

TEST_F(Grenades, TheBlastThrowsLooseBodiesAwayAndMarksTheYardsDirtUnderIt) {
    const engine::Vec3 at = me + engine::Vec3(0, 0.5f, 10);
    auto& crate = eng.world().create("Crate");
    crate.transform().setPosition(at + engine::Vec3(2, 0.5f, 0));
    crate.add<engine::BoxCollider>();
    auto& body = crate.add<engine::Rigidbody>();  // a kilogram
    drop(10, 8);
    for (int f = 0; f < 120 && eng.world().findFirst<Arcade::GrenadeScript>(); ++f) eng.run(1, kFrame);
    ASSERT_EQ(eng.world().findFirst<Arcade::GrenadeScript>(), nullptr);
    eng.run(2, kFrame);  // the push takes effect in the next physics step
    EXPECT_GT(body.velocity().x, 1.0f) << "pushed away from the blast: " << body.velocity().x;
    EXPECT_GT(body.velocity().y, 0.0f) << "and up";
    int marks = 0;
    for (engine::GameObject* o : eng.world().allObjects())
        if (o->name == content::kDirtExplosionTemplate && !o->destroyPending() &&
            engine::distance(o->transform().position(), {at.x, 0, at.z}) < 0.5f)
            ++marks;
    EXPECT_EQ(marks, 1) << "one dirt blast on the ground where it lay";
}

TEST_F(Grenades, StandingOnAnAmmoBoxBringsTheStockBackToThree) {
    thrower->maxAmmo = 0;
    eng.world().clone("AmmoBox", me);
    eng.run(5, kFrame);
    EXPECT_EQ(thrower->maxAmmo, 3);
    EXPECT_EQ(thrower->grenadesAvailable->text, "3");
    EXPECT_EQ(thrower->icon->color, thrower->notEmpty);
}

}  // namespace

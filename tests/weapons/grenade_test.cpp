// Hand grenades in the shipped Arcade scene: the throw from the player's
// stock, and the blast that hurts by distance, pushes loose bodies and
// marks the ground.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/debris_templates.h"
#include "content/explosive_templates.h"
#include "content/zombie_templates.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/render/particle_system.h"
#include "explosives/flashbang_effect_script.h"
#include "explosives/grenade_script.h"
#include "modes/player_health.h"
#include "modes/scene_table.h"
#include "weapons/arm_controller.h"
#include "weapons/grenade_throw.h"
#include "weapons/gun_inventory.h"
#include "zombies/zombie_die.h"

namespace {

// A fixed step makes frame counts and run times repeatable.
constexpr float kFrame = 1.0f / 60;

class Grenades : public ::testing::Test {
protected:
    // The order matters: the scene must be loaded and the help overlay dismissed before input
    // reaches the game, and both lookups must succeed before the player's position is read.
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
        // The script's fields are overwritten before any frame runs, so the grenade never moves
        // off with its template's throw force.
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

    // Declared before the engine, so it is destroyed after it and still captures what the engine
    // logs while shutting down.
    engine::LogCapture logs;
    engine::Engine eng;
    Arcade::GrenadeThrow* thrower = nullptr;
    modes::PlayerHealth* health = nullptr;
    engine::Vec3 me;
};

TEST_F(Grenades, AThrowTakesOneFromTheStockPutsTheGunAwayAndLetsAGrenadeGo) {
    // With a single grenade in stock, one throw also covers the change to the empty icon and the
    // "0" label.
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
    // The gun stays away for throwDelay; the extra 0.1 s carries the run past the swap back and
    // the grenade's release.
    eng.runFor(thrower->throwDelay + 0.1f, kFrame);
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_FALSE(thrower->arms->activeSelf());
    EXPECT_NE(eng.world().findFirst<Arcade::GrenadeScript>(), nullptr);
    // Three more seconds outlast the fuse.
    eng.runFor(3, kFrame);
    EXPECT_EQ(eng.world().findFirst<Arcade::GrenadeScript>(), nullptr);  // it went off
    // Empty: no more throws until a refill.
    engine::Input::script().press("touch.mouse:2");
    eng.run(3, kFrame);
    // The gun still being out shows that no throw began, since a throw puts it away at once.
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_EQ(thrower->maxAmmo, 0);
}

// A throw needs a gun that takes input and is not reloading.
TEST_F(Grenades, NoThrowWhileTheGunReloadsOrTakesNoInput) {
    struct Case {
        bool takeInput, isReloading;
        int32_t left;
    };
    ArmControllerScript& gun = *thrower->gunInventory->Bullets[0];
    gun.takeInput = false;  // held back while the button goes down
    engine::Input::script().press("touch.mouse:2");
    eng.run(1, kFrame);
    for (Case c : {Case{false, false, 3}, Case{true, true, 3}, Case{true, false, 2}}) {
        gun.takeInput = c.takeInput;
        gun.isReloading = c.isReloading;
        thrower->tick();
        EXPECT_EQ(thrower->maxAmmo, c.left) << "takeInput " << c.takeInput << ", reloading " << c.isReloading;
    }
}

// Held down, the button throws again once the last grenade has left the
// hand and the next is in it: 1.2 s after the throw.
TEST_F(Grenades, TheNextThrowComesOnePointTwoSecondsAfterTheLast) {
    engine::Input::script().press("touch.mouse:2");
    eng.run(2, kFrame);
    ASSERT_EQ(thrower->grenadesAvailable->text, "2");
    eng.runFor(1.1f, kFrame);
    EXPECT_EQ(thrower->grenadesAvailable->text, "2");
    eng.runFor(0.2f, kFrame);
    EXPECT_EQ(thrower->grenadesAvailable->text, "1");
    engine::Input::script().release("touch.mouse:2");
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

// What the blast leaves on the ground under it, by the ground's tag.
TEST_F(Grenades, TheGroundUnderTheBlastPicksItsMark) {
    struct Case {
        const char* tag;
        int metal, concrete, splatter;
    };
    const Case cases[] = {{"Zombie", 1, 0, 1},  {"ZombieBoss", 1, 0, 1}, {"Untagged", 1, 0, 0},
                          {"Concrete (Static)", 0, 1, 0}, {"Foliage", 0, 0, 0}};
    float x = -40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        x += 15;
        const engine::Vec3 at = me + engine::Vec3(x, 0, 40);
        auto& ground = eng.world().create(std::string("Ground ") + c.tag);
        ground.tag = c.tag;
        // The ground's own centre lies outside the small blast, so only the mark counts.
        ground.transform().setPosition(at + engine::Vec3(1.5f, 0.25f, 0));
        ground.add<engine::BoxCollider>().size = {4, 0.5f, 2};
        engine::GameObject* g = eng.world().clone("Grenade", at + engine::Vec3(0, 1, 0));
        g->get<Arcade::GrenadeScript>()->throwForce = 0;
        g->get<Arcade::GrenadeScript>()->radius = 0.5f;
        eng.runFor(1.5f, kFrame);
        auto near = [&](const char* templ) {
            int n = 0;
            for (engine::GameObject* o : eng.world().allObjects())
                n += o->name == templ && !o->destroyPending() &&
                     engine::distance(o->transform().position(), at) < 1.5f;
            return n;
        };
        EXPECT_EQ(near(content::kMetalExplosionTemplate), c.metal);
        EXPECT_EQ(near(content::kConcreteExplosionTemplate), c.concrete);
        EXPECT_EQ(near(content::kZombieBloodSplatterTemplate), c.splatter);
    }
}

// A barrel in the radius goes off; a zombie's splatter from the blast lies 5 s.
TEST_F(Grenades, TheBlastSetsOffABarrelAndAZombiesSplatterLiesFiveSeconds) {
    engine::GameObject* barrel = eng.world().clone(content::kExplosiveBarrelTemplate, me + engine::Vec3(-4, 0, 14));
    auto& z = zombie(12);
    eng.run(2, kFrame);
    z.HP = 100000;
    drop(12, 8);
    auto live = [&](const char* templ) {
        int n = 0;
        for (engine::GameObject* o : eng.world().allObjects()) n += o->name == templ && !o->destroyPending();
        return n;
    };
    auto splatters = [&] { return live(content::kZombieBloodSplatterTemplate); };
    int f = 0;
    for (; f < 120 && splatters() == 0; ++f) eng.run(1, kFrame);
    ASSERT_GT(splatters(), 0);
    eng.run(2, kFrame);
    EXPECT_FALSE(barrel->activeSelf()) << "the barrel went off";
    EXPECT_EQ(live(content::kDestroyedBarrelTemplate), 1);
    eng.runFor(4.7f, kFrame);
    EXPECT_GT(splatters(), 0);
    eng.runFor(0.5f, kFrame);
    EXPECT_EQ(splatters(), 0);
}

// A flashbang blinds the player inside its radius; a plain grenade, or a
// flashbang out of reach, does not.
TEST_F(Grenades, AFlashbangBlindsThePlayerInItsRadius) {
    struct Case {
        bool flashbang;
        float radius;
        bool blinded;
    };
    for (Case c : {Case{false, 25, false}, Case{true, 3, false}, Case{true, 25, true}}) {
        auto* fx = eng.world().findFirst<FlashbangEffectScript>();
        ASSERT_NE(fx, nullptr);
        fx->isBlinded = false;
        auto& g = drop(6, c.radius);
        g.isFlashbang = c.flashbang;
        for (int f = 0; f < 120 && eng.world().findFirst<Arcade::GrenadeScript>(); ++f) eng.run(1, kFrame);
        EXPECT_EQ(fx->isBlinded, c.blinded) << "flashbang " << c.flashbang << ", radius " << c.radius;
        eng.runFor(11, kFrame);  // past the blinding
    }
}

// A smoke grenade held in the air smokes from its start time to its stop
// time and is gone after its destroy time; on the ground it goes off at once.
TEST_F(Grenades, ASmokeGrenadeSmokesOnItsTimesAndStillGoesOffAtItsFirstContact) {
    engine::GameObject* g = eng.world().clone("Grenade", me + engine::Vec3(0, 20, 20));
    engine::Ref<engine::GameObject> ref(*g);
    g->get<engine::Rigidbody>()->setKinematic(true);
    auto& smoke = *g->get<Arcade::GrenadeScript>();
    smoke.isSmokeGrenade = true;
    smoke.startSmokeTime = 1;
    smoke.stopSmokeTime = 2;
    smoke.destroyTimer = 1;
    auto& particles = eng.world().create("Smoke", &g->transform()).add<engine::ParticleSystem>();
    particles.stop();
    smoke.smokeParticles = &particles;
    eng.runFor(0.8f, kFrame);
    EXPECT_FALSE(particles.isPlaying());
    eng.runFor(0.4f, kFrame);
    EXPECT_TRUE(particles.isPlaying());
    eng.runFor(2, kFrame);
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_TRUE(ref);
    eng.runFor(1, kFrame);
    EXPECT_FALSE(ref);

    auto& falling = drop(10, 3);
    falling.isSmokeGrenade = true;
    falling.startSmokeTime = falling.stopSmokeTime = falling.destroyTimer = 30;
    eng.runFor(1.5f, kFrame);
    EXPECT_EQ(eng.world().findFirst<Arcade::GrenadeScript>(), nullptr) << "it went off on the ground";
}

TEST_F(Grenades, StandingOnAnAmmoBoxBringsTheStockBackToThree) {
    thrower->maxAmmo = 0;
    // Placed at the player's own position, so contact needs no walking; five frames are enough for
    // the refill and the HUD to follow.
    eng.world().clone("AmmoBox", me);
    eng.run(5, kFrame);
    EXPECT_EQ(thrower->maxAmmo, 3);
    EXPECT_EQ(thrower->grenadesAvailable->text, "3");
    EXPECT_EQ(thrower->icon->color, thrower->notEmpty);
}

}  // namespace

#include <gtest/gtest.h>

#include "app/bot.h"
#include "app/watch.h"
#include "content/belt_content.h"
#include "content/content.h"
#include "content/emitter_templates.h"
#include "content/weapon_templates.h"
#include "content/zombie_templates.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_queries.h"
#include "modes/damage.h"
#include "modes/manager_game.h"
#include "weapons/arm_controller.h"
#include "weapons/bullet_emitter.h"
#include "weapons/grenade_throw.h"
#include "weapons/gun_inventory.h"
#include "zombies/navigation.h"
#include "zombies/spawning.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A shipped scene played by the bot frame by frame, the help overlay tapped away where it shows.
struct BotRun {
    engine::LogCapture logs;
    engine::Engine eng;
    holdout::Bot bot;
    explicit BotRun(int index) {
        content::registerContent(eng);
        EXPECT_TRUE(eng.world().load(index));
    }
    void frame() {
        if (engine::time().timeScale == 0) engine::Input::script().tap(engine::KeyCode::Space);  // the help overlay
        bot.steer();
        eng.frame(kFrame);
    }
};

// The real Arcade scene: after a death the bot presses the restart button the
// game shows, and the scene comes back with a living player.
TEST(Bot, PressesRestartAfterADeathAndPlaysOnInTheReloadedScene) {
    BotRun run(modes::scenes::GameScene.index);
    auto& eng = run.eng;
    auto& bot = run.bot;
    auto frame = [&] { run.frame(); };
    for (int i = 0; i < 30; ++i) frame();
    auto* first = eng.world().findFirst<Arcade::Damage>();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->PlayerIsDead);
    first->CurrentHealth = 0;

    for (int i = 0; i < 60 * 20 && bot.restarts() == 0; ++i) frame();
    ASSERT_EQ(bot.restarts(), 1);
    for (int i = 0; i < 60 * 10; ++i) frame();  // through the loading scene and back
    auto* again = eng.world().findFirst<Arcade::Damage>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(eng.world().activeScene().name(), "GameScene");
    EXPECT_FALSE(again->PlayerIsDead);
    EXPECT_GT(again->CurrentHealth, 0);
    EXPECT_EQ(bot.restarts(), 1);
}

}  // namespace

namespace {

// The real Arcade scene: the bot turns on the zombies it sees, shoots them
// through the touch layer with the rifle it is handed, and reloads.
TEST(Bot, FightsTheZombiesItSeesAndReloadsWhenEmpty) {
    engine::LogCapture logs;
    engine::Engine eng;
    content::registerContent(eng);
    ASSERT_TRUE(eng.world().load(modes::scenes::GameScene.index));
    holdout::Bot bot;
    bool reloaded = false;
    for (int i = 0; i < 60 * 60; ++i) {
        if (engine::time().timeScale == 0) engine::Input::script().tap(engine::KeyCode::Space);  // the help overlay
        bot.steer();
        eng.frame(kFrame);
        if (auto* arms = eng.world().findFirst<ArmControllerScript>()) reloaded |= arms->isReloading;
    }
    auto* gm = eng.world().findFirst<Arcade::ManagerGame>();
    ASSERT_NE(gm, nullptr);
    EXPECT_GT(gm->KillCount, 0);
    EXPECT_TRUE(reloaded);
}

}  // namespace

namespace {

// The Campaign scene: the bot fights with the Campaign weapons, and after a
// death, which shows no restart button there, restarts from the pause menu.
TEST(Bot, FightsInTheCampaignAndRestartsThereFromThePauseMenu) {
    BotRun run(modes::scenes::Outpost.index);
    auto& eng = run.eng;
    auto& bot = run.bot;
    auto frame = [&] { run.frame(); };
    for (int i = 0; i < 60 * 30; ++i) frame();
    auto* gm = eng.world().findFirst<Campaign::ManagerGame>();
    ASSERT_NE(gm, nullptr);
    EXPECT_GT(gm->KillCount, 0);

    auto* dmg = eng.world().findFirst<Campaign::Damage>();
    ASSERT_NE(dmg, nullptr);
    dmg->CurrentHealth = 0;
    for (int i = 0; i < 60 * 20 && bot.restarts() == 0; ++i) frame();
    ASSERT_EQ(bot.restarts(), 1);
    for (int i = 0; i < 60 * 10; ++i) frame();  // through the loading scene and back
    EXPECT_EQ(eng.world().activeScene().name(), "Outpost");
    auto* again = eng.world().findFirst<Campaign::Damage>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->PlayerIsDead);
    EXPECT_EQ(engine::time().timeScale, 1);
}

}  // namespace

namespace {

// The yard with nobody in it but the zombies a test puts there, standing
// still: the spawner is off and each zombie's walking is switched off.
struct Yard : BotRun {
    Yard() : BotRun(modes::scenes::GameScene.index) {
        eng.frame(kFrame);
        for (auto* s : eng.world().findAll<Arcade::Spawning>()) s->setEnabled(false);
        play(1);
    }
    engine::GameObject& zombieAt(engine::Vec3 at) {
        engine::GameObject* z = eng.world().clone(content::kZombieTemplate, at);
        EXPECT_NE(z, nullptr);
        z->get<Arcade::Navigation>()->setEnabled(false);
        z->get<engine::NavMeshAgent>()->setEnabled(false);
        return *z;
    }
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine::Physics::syncTransforms();  // as the runner does before the bot looks about
            frame();
        }
    }
    engine::GameObject& player() { return *eng.world().findWithTag("Player"); }
    ArmControllerScript& arms() { return *eng.world().findFirst<ArmControllerScript>(); }
    Arcade::GrenadeThrow& grenades() { return *eng.world().findFirst<Arcade::GrenadeThrow>(); }
};

// A grenade goes where it pays: at a group far enough off, not at a lone
// zombie and not at a group close enough to hurt the thrower.
TEST(Bot, ThrowsAGrenadeAtAGroupFarEnoughOffAndNowhereElse) {
    struct Case {
        const char* what;
        std::vector<engine::Vec3> zombies;
        bool throws;
    } cases[] = {
        {"a group of three 13 m off", {{13, 0, 0}, {13.5f, 0, 1.5f}, {14, 0, -1.5f}}, true},
        {"one zombie 13 m off", {{13, 0, 0}}, false},
        {"a group of three 6 m off", {{6, 0, 0}, {6.5f, 0, 1.5f}, {7, 0, -1.5f}}, false},
    };
    for (const Case& c : cases) {
        Yard yard;
        for (engine::Vec3 at : c.zombies) yard.zombieAt(at);
        // Long enough to turn and throw, too short to back off from the close group.
        yard.play(0.4f);
        EXPECT_EQ(yard.bot.grenades(), c.throws ? 1 : 0) << c.what;
        EXPECT_EQ(yard.grenades().maxAmmo, c.throws ? 2 : 3) << c.what;
        if (!c.throws) continue;
        yard.play(1);  // the throw lets go of the grenade
        EXPECT_EQ(yard.eng.world().cloneCount("Grenade"), 1) << c.what;
    }
}

// Low on rounds or out of grenades, the bot walks to a pickup and stands on
// it until the belt is refilled; with a full belt it stays where it is.
TEST(Bot, WalksOverAnAmmoBoxWhenLowAndStaysPutWhenNot) {
    struct Case {
        const char* what;
        int32_t rounds, grenades;
        bool walks;
    } cases[] = {
        {"rounds for less than two magazines", 5, 3, true},
        {"no grenade left", -1, 0, true},
        {"a full belt", -1, 3, false},
    };
    for (const Case& c : cases) {
        Yard yard;
        auto& arms = yard.arms();
        if (c.rounds >= 0) {
            arms.currentAmmo = c.rounds;
            arms.MaxAmmo = 0;
        }
        yard.grenades().maxAmmo = c.grenades;
        const engine::Vec3 start = yard.player().transform().position();
        yard.eng.world().clone(content::kAmmoBoxTemplate, {-7, 0, 0});
        yard.play(8);
        const float moved = (yard.player().transform().position() - start).length();
        if (c.walks) {
            EXPECT_GE(yard.bot.refills(), 1) << c.what;
            EXPECT_GT(arms.MaxAmmo, 0) << c.what;
            EXPECT_EQ(yard.grenades().maxAmmo, 3) << c.what;
        } else {
            EXPECT_EQ(yard.bot.refills(), 0) << c.what;
            EXPECT_LT(moved, 1.0f) << c.what;
        }
    }
}

// With nothing in sight it goes looking: a zombie standing far off, out of
// range, is found and shot.
TEST(Bot, GoesAfterAZombieOutOfSightAndKillsIt) {
    Yard yard;
    engine::GameObject& z = yard.zombieAt({0, 0, -38});
    const engine::Ref<engine::GameObject> zombie = &z;
    const float before = (z.transform().position() - yard.player().transform().position()).length();
    yard.play(3);
    ASSERT_TRUE(zombie);
    EXPECT_LT((z.transform().position() - yard.player().transform().position()).length(), before - 5);
    yard.play(20);
    EXPECT_EQ(yard.eng.world().findFirst<Arcade::ManagerGame>()->KillCount, 1);
}

// A weapon pickup not on the belt shows its prompt; the bot takes it with the
// swap button, once.
TEST(Bot, TakesAWeaponPickupThatOffersItself) {
    Yard yard;
    const std::string pickup = content::pickupName(content::kFlamethrowerTemplate);
    yard.eng.world().clone(pickup, yard.player().transform().position());
    yard.play(1);
    auto* belt = yard.eng.world().findFirst<Arcade::GunInventory>();
    ASSERT_NE(belt, nullptr);
    const engine::GameObject* held = belt->Guns[belt->CurrentWeaponIndex].get();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->name, pickup);
    EXPECT_EQ(yard.bot.swaps(), 1);
}

}  // namespace

namespace {

// The minigun a pickup hands out is an emitter in the hands, not a belt
// weapon: the bot fires it all the same.
TEST(Bot, FiresTheTemporaryMinigunAPickupHandsOut) {
    Yard yard;
    yard.eng.world().clone(content::pickupName(content::kMiniGunEmitterTemplate), yard.player().transform().position());
    yard.play(0.5f);
    auto* emitter = yard.eng.world().findFirst<BulletEmitter>();
    ASSERT_NE(emitter, nullptr) << "the minigun is out";
    const int32_t loaded = emitter->CurrentClip;
    yard.zombieAt({0, 0, 12});
    yard.play(2);
    EXPECT_LT(emitter->CurrentClip, loaded);
}

}  // namespace

namespace {

// The same seed plays the same game however many engines the process made
// before: nothing of one run may carry over into the next (a death counted
// in the first once kept the help overlay away from every later one).
TEST(Bot, TheSameSeedPlaysTheSameGameInEachEngineOfAProcess) {
    auto play = [] {
        engine::Engine::Options o;
        o.seed = 1;
        engine::LogCapture logs;
        engine::Engine eng(std::move(o));
        content::registerContent(eng);
        EXPECT_TRUE(eng.world().load(modes::scenes::GameScene.index));
        holdout::Bot bot;
        std::vector<uint64_t> digests;  // every 10 s of a game of 90 s, through the player's first death
        const int32_t diedBefore = Arcade::Damage::timesDied;  // deaths of the runs before this one
        for (int f = 0; f < 60 * 90; ++f) {
            // However well the bot fights, the run goes through a death and the restart after it.
            if (f == 60 * 45 && Arcade::Damage::timesDied == diedBefore)
                if (auto* player = eng.world().findFirst<Arcade::Damage>()) player->CurrentHealth = 0;
            engine::Physics::syncTransforms();
            bot.continueWaitingScreen();
            bot.steer();
            eng.frame(kFrame);
            if (f % 600 == 0) digests.push_back(holdout::digest(holdout::snapshot()));
        }
        EXPECT_GT(Arcade::Damage::timesDied, diedBefore) << "the run went through a death";
        return digests;
    };
    const auto first = play();
    EXPECT_EQ(play(), first);
    EXPECT_EQ(play(), first);
}

}  // namespace

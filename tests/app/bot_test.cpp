#include <gtest/gtest.h>

#include "app/bot.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "modes/damage.h"
#include "modes/manager_game.h"
#include "weapons/arm_controller.h"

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
        if (auto* arms = eng.world().findFirst<ArmControllerScript>()) reloaded |= arms->Reloaded;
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

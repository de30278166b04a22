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

// The real Arcade scene: after a death the bot presses the restart button the
// game shows, and the scene comes back with a living player.
TEST(Bot, PressesRestartAfterADeathAndPlaysOnInTheReloadedScene) {
    engine::LogCapture logs;
    engine::Engine eng;
    content::registerContent(eng);
    ASSERT_TRUE(eng.world().load(modes::scenes::GameScene.index));
    holdout::Bot bot;
    auto frame = [&] {
        if (engine::time().timeScale == 0) engine::Input::script().tap(engine::KeyCode::Space);  // the help overlay
        bot.steer();
        eng.frame(kFrame);
    };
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

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/render/depth_of_field.h"
#include "modes/damage.h"
#include "modes/help_screen.h"
#include "modes/manager_game.h"

namespace {

constexpr float kFrame = 0.02f;

TEST(GameScene, LoadsWiredWithThePlayerStandingAndTheHelpOverlayUp) {
    const int savedDeaths = Arcade::Damage::timesDied;
    Arcade::Damage::timesDied = 0;
    engine::Engine eng;
    content::registerGameScene(eng);
    engine::LogCapture log;
    ASSERT_TRUE(engine::world().load("GameScene"));
    eng.run(3, kFrame);

    auto* gm = engine::world().findFirst<Arcade::ManagerGame>();
    auto* dmg = engine::world().findFirst<Arcade::Damage>();
    auto* help = engine::world().findFirst<HelpScreen>();
    ASSERT_TRUE(gm && dmg && help);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("is not set"), std::string::npos) << line;
    EXPECT_EQ(gm->dmg.get(), dmg);
    EXPECT_TRUE(dmg->EndGamePanel && dmg->Overlay && dmg->DarkSouls && dmg->GamePanel);
    EXPECT_FALSE(dmg->EndGamePanel->activeSelf());
    EXPECT_TRUE(dmg->GamePanel->activeSelf());
    EXPECT_EQ(gm->Wavenum, 1);
    EXPECT_EQ(engine::time().timeScale, 0);  // the help overlay holds the game

    engine::Input::script().tap("key:Space");
    eng.runFor(2, kFrame);
    EXPECT_TRUE(help->seen);
    EXPECT_GT(gm->timer, 1.5f);
    EXPECT_NEAR(dmg->transform().position().y, 0, 0.1f);  // on the ground, not falling

    engine::Input::script().tap("touch.button:Cancel");
    eng.frame(kFrame);
    EXPECT_TRUE(gm->isPause);
    EXPECT_TRUE(gm->Menu->activeSelf());
    EXPECT_TRUE(gm->dofDep->enabled());
    Arcade::Damage::timesDied = savedDeaths;
}

}  // namespace

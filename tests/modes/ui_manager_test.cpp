/*
 * Checks which manager answers Cancel when a scene holds both the arcade and the tutorial one, and
 * how the help overlay freezes and releases the game. The first fixture wires both managers into a
 * UIManager and varies only the scene's name. The second builds the overlay by hand and steers it
 * through the static death count and the "Help" preference. That count outlives an engine, so the
 * fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/cursor.h"
#include "engine/input/engine_input.h"
#include "engine/ui/image.h"
#include "modes/damage.h"
#include "modes/help_screen.h"
#include "modes/manager_game.h"
#include "modes/manager_game_tutorial.h"
#include "modes/scene_table.h"
#include "modes/ui_manager.h"

namespace {

struct TutorialLike : ::testing::Test {
    engine::Engine eng;
    Arcade::ManagerGame* gm = nullptr;
    Arcade::ManagerGameTutorial* tutorialMenu = nullptr;
    Arcade::UIManager* ui = nullptr;

    // The scene is registered under the tutorial's index whatever name it gets, so only the name
    // can make the difference between the two tests.
    void load(const char* sceneName) {
        engine::world().addScene(modes::scenes::Tutorial.index, sceneName, [this](engine::World& w, engine::Scene&) {
            gm = &w.create("GameManager").add<Arcade::ManagerGame>();
            tutorialMenu = &w.create("TutorialManager").add<Arcade::ManagerGameTutorial>();
            ui = &w.create("UIManager").add<Arcade::UIManager>();
            ui->GM = gm;
            ui->GMT = tutorialMenu;
        });
        engine::world().load(modes::scenes::Tutorial.index);
        eng.run(2, 0.02f);
    }
};

TEST_F(TutorialLike, CancelGoesToTheTutorialManagerInTheSceneNamedTutorial) {
    load("Tutorial");
    engine::Input::script().tap("touch.button:Cancel");
    eng.frame(0.02f);
    EXPECT_TRUE(tutorialMenu->isPause);
    EXPECT_FALSE(gm->isPause);
}

TEST_F(TutorialLike, CancelGoesToTheArcadeManagerElsewhereAndKeyLReleasesTheCursor) {
    load("GameScene");
    // Locked beforehand, so that the None checked below can only come from the L key.
    engine::Cursor::setLockState(engine::CursorLockMode::Locked);
    engine::Input::script().tap("touch.button:Cancel");
    engine::Input::script().tap("key:L");
    eng.frame(0.02f);
    EXPECT_TRUE(gm->isPause);
    EXPECT_FALSE(tutorialMenu->isPause);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
}

struct HelpOverlay : ::testing::Test {
    engine::Engine eng;
    HelpScreen* help = nullptr;
    engine::GameObject* overlay = nullptr;
    int savedDeaths = Arcade::Damage::timesDied;

    void build() {
        auto& root = engine::world().create("HelpScreen");
        // Inactive while it is being wired, so that HelpScreen first wakes up with its overlay
        // already set.
        root.setActive(false);
        help = &root.add<HelpScreen>();
        overlay = &engine::world().create("Overlay", &root.transform());
        overlay->setActive(false);
        help->helpScreen = overlay;
        root.setActive(true);
    }
    void TearDown() override { Arcade::Damage::timesDied = savedDeaths; }
};

TEST_F(HelpOverlay, FreezesTheGameUntilTheFirstKeyPress) {
    Arcade::Damage::timesDied = 0;
    build();
    eng.run(3, 0.02f);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(engine::time().timeScale, 0);
    engine::Input::script().tap("key:Space");
    eng.frame(0.02f);
    EXPECT_TRUE(help->seen);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(engine::time().timeScale, 1);
    // The overlay must not freeze the game again once it has been dismissed.
    eng.run(3, 0.02f);
    EXPECT_EQ(engine::time().timeScale, 1);
}

TEST_F(HelpOverlay, StaysAwayAfterADeathOrWhenThePreferenceSaysSeen) {
    Arcade::Damage::timesDied = 1;
    build();
    eng.run(3, 0.02f);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(engine::time().timeScale, 1);

    // Back to zero deaths, so that only the preference can keep the overlay away this time.
    Arcade::Damage::timesDied = 0;
    engine::Engine second;
    engine::prefs().setInt("Help", 1);
    build();
    second.run(3, 0.02f);
    EXPECT_TRUE(help->seen);
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace

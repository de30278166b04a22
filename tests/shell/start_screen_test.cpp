// The title scene as it ships: its pages open and close from their buttons,
// "Cancel" returns to the main menu once an action has set it, the best score
// is reset after a question, and its play buttons lead through the loading
// scene into the tutorial, Arcade and the Campaign, whose quit buttons lead
// back to it.
#include "engine/input/engine_input.h"
#include "engine/core/log.h"
#include "modes/game_manager.h"
#include "modes/load_level.h"
#include "modes/manager_game.h"
#include "modes/manager_game_tutorial.h"
#include "modes/pref_keys.h"
#include "tests/support/title_scene.h"

namespace {

using testing_shell::TitleScene;

TEST_F(TitleScene, TheBootWritesTheFirstRunSettingsOnceAndOpensTheTitleWithOnlyTheMainMenuShown) {
    engine::time().timeScale = 0;  // as a paused game would leave it
    boot();
    EXPECT_EQ(engine::prefs().getInt(modes::keys::FirstRunDone), 1);
    EXPECT_FLOAT_EQ(engine::time().timeScale, 1.0f);
    EXPECT_TRUE(shown("MenuCanvas/KillEmButton"));
    for (const char* page : {"MenuCanvas/PlayPanel", "MenuCanvas/OptionsPanel", "MenuCanvas/HelpPanel",
                             "MenuCanvas/Credits", "MenuCanvas/ConfirmPanel"})
        EXPECT_FALSE(shown(page)) << page;
    EXPECT_EQ(selected(), object("MenuCanvas/KillEmButton"));

    // A second boot writes nothing.
    engine::prefs().setInt("Resolution", 9);
    engine::world().load(0);
    step(3);
    EXPECT_EQ(engine::prefs().getInt("Resolution"), 9);
    EXPECT_EQ(engine::prefs().getInt(modes::keys::FirstRunDone), 1);
}

TEST_F(TitleScene, CancelDoesNothingUntilAnActionSetsItThenAlwaysReturnsToTheMainMenu) {
    boot();
    StartScreen& s = *screen();
    engine::Input::script().tap("touch.button:Cancel");
    step();
    EXPECT_FALSE(s.back);

    click("MenuCanvas/OptionsButton");
    EXPECT_TRUE(shown("MenuCanvas/OptionsPanel/OptionsList"));
    EXPECT_EQ(selected(), object("MenuCanvas/OptionsPanel/OptionsList/GraphicsButton"));
    click("MenuCanvas/OptionsPanel/OptionsList/GraphicsButton");
    EXPECT_TRUE(shown("MenuCanvas/OptionsPanel/GraphicsPanel"));
    EXPECT_EQ(selected(), s.resolutionDropdown.get());

    // Cancel from the graphics panel goes to the main menu, not to the options page.
    engine::Input::script().tap("touch.button:Cancel");
    step(2);
    EXPECT_FALSE(shown("MenuCanvas/OptionsPanel"));
    EXPECT_EQ(selected(), object("MenuCanvas/KillEmButton"));
    EXPECT_TRUE(s.graphicsPressed);  // so the next press of Graphics closes the panel
    EXPECT_TRUE(s.optionsPressed);
    s.Graphics();
    EXPECT_FALSE(s.graphicsPressed);
    EXPECT_FALSE(s.GraphicsPanel->activeSelf());
}

TEST_F(TitleScene, EachSettingsPanelOpensAloneAndItsBackButtonClosesItForTheNextPress) {
    boot();
    click("MenuCanvas/OptionsButton");
    struct Case {
        const char *button, *panel;
    };
    const Case cases[] = {{"GraphicsButton", "GraphicsPanel"}, {"AudioButton", "AudioPanel"},
                          {"MouseButton", "MousePanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        click(std::string("MenuCanvas/OptionsPanel/OptionsList/") + c.button);
        for (const Case& other : cases)
            EXPECT_EQ(shown(std::string("MenuCanvas/OptionsPanel/") + other.panel), &other == &c) << other.panel;
        click(std::string("MenuCanvas/OptionsPanel/") + c.panel + "/BackButton");
        EXPECT_FALSE(shown(std::string("MenuCanvas/OptionsPanel/") + c.panel));
        EXPECT_EQ(selected(), object("MenuCanvas/OptionsPanel/OptionsList/GraphicsButton"));
        click(std::string("MenuCanvas/OptionsPanel/OptionsList/") + c.button);
        EXPECT_TRUE(shown(std::string("MenuCanvas/OptionsPanel/") + c.panel)) << "opens again";
    }
}

TEST_F(TitleScene, TheBestScoreResetAsksFirstThenClearsAndNoKeepsIt) {
    engine::prefs().setInt("ZombiesKilled", 57);
    boot();
    click("MenuCanvas/OptionsButton");
    click("MenuCanvas/OptionsPanel/OptionsList/ResetButton");
    ASSERT_TRUE(shown("MenuCanvas/OptionsPanel/ResetScorePanel"));
    EXPECT_EQ(selected(), object("MenuCanvas/OptionsPanel/ResetScorePanel/YesButton"));
    click("MenuCanvas/OptionsPanel/ResetScorePanel/NoButton");
    EXPECT_FALSE(shown("MenuCanvas/OptionsPanel/ResetScorePanel"));
    EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 57);

    click("MenuCanvas/OptionsPanel/OptionsList/ResetButton");
    ASSERT_TRUE(shown("MenuCanvas/OptionsPanel/ResetScorePanel"));
    click("MenuCanvas/OptionsPanel/ResetScorePanel/YesButton");
    EXPECT_FALSE(engine::prefs().hasKey("ZombiesKilled"));
    EXPECT_FALSE(shown("MenuCanvas/OptionsPanel/ResetScorePanel"));
}

TEST_F(TitleScene, TogglesDecideByTheirOwnFlagNotByWhatIsShown) {
    boot();
    StartScreen& s = *screen();
    // Reset, NoReset, Reset: the second Reset takes the closing branch.
    s.Reset();
    s.NoReset();
    s.Reset();
    EXPECT_FALSE(s.resetPressed);
    EXPECT_FALSE(s.resetScorePanel->activeSelf());
    EXPECT_EQ(s.currentGO.get(), s.graphicsButton.get());

    // Help then GoBack selects again what Help focused.
    s.Help();
    s.GoBack();
    EXPECT_EQ(selected(), s.helpBackButton.get());
    EXPECT_FALSE(s.HelpPanel->activeSelf());
    // Help copies the back action into submit: nothing while back was still empty...
    s.SubmitOption();
    EXPECT_EQ(s.currentGO.get(), s.helpBackButton.get());
    // ...and the main menu once an action has set it.
    s.Options();
    s.Help();
    s.SubmitOption();
    EXPECT_EQ(s.currentGO.get(), s.killEmbutton.get());

    // TooScared always opens the quit question, whose No returns to the main menu.
    click("MenuCanvas/QuitButton");
    EXPECT_TRUE(shown("MenuCanvas/ConfirmPanel"));
    EXPECT_EQ(selected(), s.yesButton_confirm.get());
    click("MenuCanvas/QuitButton");
    EXPECT_TRUE(shown("MenuCanvas/ConfirmPanel"));
    click("MenuCanvas/ConfirmPanel/NoButton");
    EXPECT_FALSE(shown("MenuCanvas/ConfirmPanel"));
    EXPECT_EQ(selected(), s.killEmbutton.get());
}

// Opening one page clears the flag of the page it hides, so the next press
// of that page's button opens it again.
TEST_F(TitleScene, APageHiddenByAnotherOpensOnItsNextPress) {
    boot();
    click("MenuCanvas/OptionsButton");
    click("MenuCanvas/KillEmButton");
    EXPECT_TRUE(shown("MenuCanvas/PlayPanel"));
    EXPECT_FALSE(shown("MenuCanvas/OptionsPanel"));
    click("MenuCanvas/OptionsButton");
    EXPECT_TRUE(shown("MenuCanvas/OptionsPanel")) << "the play panel put the options away";

    click("MenuCanvas/OptionsPanel/OptionsList/GraphicsButton");
    ASSERT_TRUE(shown("MenuCanvas/OptionsPanel/GraphicsPanel"));
    click("MenuCanvas/OptionsPanel/OptionsList/ResetButton");
    EXPECT_FALSE(shown("MenuCanvas/OptionsPanel/GraphicsPanel"));
    EXPECT_TRUE(shown("MenuCanvas/OptionsPanel/ResetScorePanel"));
    click("MenuCanvas/OptionsPanel/OptionsList/GraphicsButton");
    EXPECT_TRUE(shown("MenuCanvas/OptionsPanel/GraphicsPanel")) << "the reset question put the graphics away";
}

TEST_F(TitleScene, YesOnTheQuitQuestionAsksTheProgramToEnd) {
    boot();
    click("MenuCanvas/QuitButton");
    EXPECT_FALSE(eng().quitRequested());
    click("MenuCanvas/ConfirmPanel/YesButton");
    EXPECT_TRUE(eng().quitRequested());
}

TEST_F(TitleScene, ArcadeMarksTheFirstRunAsPlayedOnlyFromOne) {
    for (int32_t before : {0, 1, 2}) {
        SCOPED_TRACE(before);
        engine::prefs().deleteAll();
        engine::world().load(1);
        step(2);
        engine::prefs().setInt(modes::keys::FirstRunDone, before);
        screen()->PlayGame();
        EXPECT_EQ(engine::prefs().getInt(modes::keys::FirstRunDone), before == 1 ? 2 : before);
        step();
    }
}

TEST_F(TitleScene, TheCampaignButtonGoesWhereItsSceneDataSaysAndWithNoTargetStaysOnTheTitle) {
    boot();
    auto* entry = component<modes::LoadLevel>("MenuCanvas/PlayPanel/CampaignButton");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->levelNum, modes::scenes::Outpost.index);

    // With no target, or one outside the build table, the title stays as it is.
    const std::pair<int32_t, const char*> refused[] = {{-1, "names no scene to load"},
                                                       {99, "LoadScene(99) refused"}};
    for (const auto& [target, says] : refused) {
        entry->levelNum = target;
        engine::LogCapture log;
        click("MenuCanvas/KillEmButton");
        click("MenuCanvas/PlayPanel/CampaignButton");
        step(3);
        EXPECT_EQ(engine::world().activeScene().name(), "StartScreen") << target;
        EXPECT_TRUE(log.contains(says)) << target;
        click("MenuCanvas/KillEmButton");  // closes the play panel again
    }

    // Another index in the field leads there: the field decides, not the button's code.
    entry->levelNum = modes::scenes::Tutorial.index;
    click("MenuCanvas/KillEmButton");
    click("MenuCanvas/PlayPanel/CampaignButton");
    EXPECT_EQ(engine::world().activeScene().name(), "Loading");
    EXPECT_TRUE(runUntilScene("Tutorial"));
}

TEST_F(TitleScene, APlayerGoesIntoEachModeThroughTheLoadingSceneAndQuitsBackToTheTitle) {
    boot();
    struct Mode {
        const char* button;
        const char* scene;
        std::function<void()> quit;
    };
    auto quitWith = [](auto* manager) { ASSERT_NE(manager, nullptr); manager->Quit(); };
    const Mode modes[] = {
        {"TutorialButton", "Tutorial", [&] { quitWith(engine::world().findFirst<Arcade::ManagerGameTutorial>()); }},
        {"PlayButton", "GameScene", [&] { quitWith(engine::world().findFirst<Arcade::ManagerGame>()); }},
        {"CampaignButton", "Outpost", [&] { quitWith(engine::world().findFirst<Campaign::GameManager>()); }},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.scene);
        click("MenuCanvas/KillEmButton");
        ASSERT_TRUE(shown("MenuCanvas/PlayPanel"));
        click(std::string("MenuCanvas/PlayPanel/") + m.button);
        EXPECT_EQ(engine::world().activeScene().name(), "Loading");
        ASSERT_TRUE(runUntilScene(m.scene));
        // Arcade's help overlay holds the game until a key goes down.
        engine::Input::script().tap(engine::KeyCode::Space);
        step(5);
        m.quit();
        step();
        EXPECT_EQ(engine::world().activeScene().name(), "Loading");
        ASSERT_TRUE(runUntilScene("StartScreen")) << engine::world().activeScene().name();
        step(2);
        EXPECT_TRUE(shown("MenuCanvas/KillEmButton"));
        EXPECT_FALSE(shown("MenuCanvas/PlayPanel"));
    }
}

}  // namespace

// The settings panels as a player uses them, on the title screen and in the
// pause menus of the play scenes: a change is applied, stored when saved, and
// still there when the program starts again on the same preference file;
// backing out of a panel applies and stores nothing.
#include <unistd.h>

#include <filesystem>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/render/screen.h"
#include "engine/render/system_info.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "modes/pref_keys.h"
#include "shell/audio_manager.h"
#include "shell/drop_down_handler.h"
#include "shell/graphics_manager.h"
#include "shell/key_binder.h"
#include "shell/mouse_manager.h"
#include "tests/support/title_scene.h"

namespace {

using testing_shell::Game;
using testing_shell::TitleScene;

// Panels of the title scene. The play scenes keep their audio and mouse panels under
// PauseCanvas/Menu, and the tests that use those spell the paths out.
constexpr const char* kGraphics = "MenuCanvas/OptionsPanel/GraphicsPanel";
constexpr const char* kAudio = "MenuCanvas/OptionsPanel/AudioPanel";
constexpr const char* kMouse = "MenuCanvas/OptionsPanel/MousePanel";

std::string path(const char* panel, const char* below) { return std::string(panel) + "/" + below; }

/// A preference file of its own for one test, removed first.
std::string freshPrefsFile(const char* name) {
    // The process id keeps test programs that run at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("holdout-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = (dir / name).string();
    // A file that is not there is no error for remove(). The look test asks for the same name once
    // per play scene, so without this a later scene in the same process would start with the look
    // saved by the earlier one.
    std::filesystem::remove(file);
    return file;
}

// Starts from the main menu with the options page closed. After a panel was saved or left the page
// is still up, so the tests then click the button in its list directly instead of calling this
// again.
void openPanel(Game& g, const char* button) {
    g.click("MenuCanvas/OptionsButton");
    g.click(std::string("MenuCanvas/OptionsPanel/OptionsList/") + button);
}

// The start value -1000 is no level the tests set, so a failed read cannot pass for a real one.
// The check is an EXPECT because an ASSERT returns without a value, which a function returning
// float does not allow.
float mixerLevel(const char* parameter) {
    float v = -1000;
    auto mixer = engine::AudioSystem::get().mixer;
    EXPECT_TRUE(mixer && mixer->getFloat(parameter, v)) << parameter;
    return v;
}

// Finds the player anew at each call and so gives the controller of the current scene. A reference
// kept from before a scene change must not be used after it.
engine::FirstPersonController& look() {
    engine::GameObject* player = engine::world().findWithTag("Player");
    EXPECT_NE(player, nullptr);
    return *player->get<engine::FirstPersonController>();
}

// --- graphics ---------------------------------------------------------------------------------------

TEST(GraphicsSettings, AChoiceIsAppliedAndStoredOnSaveAndAppliedAgainWhenTheProgramStartsAgain) {
    // The two blocks stand for two runs of the program. The first Game has to be gone before the
    // second opens the same file, which the end of its block sees to.
    const std::string prefs = freshPrefsFile("graphics.db");
    {
        Game g(prefs);
        engine::SystemInfo::setGraphicsMemorySize(8000);  // the richest tier on first boot
        g.boot();
        openPanel(g, "GraphicsButton");
        ASSERT_TRUE(g.shown(kGraphics));
        // Pick 1280 x 720 from the opened list, as a player would.
        g.click(path(kGraphics, "ResolutionDropdown"));
        // The entry's object name holds its index and its label, with a real multiplication sign
        // and not the letter x. The index 7 is also what is expected under Resolution after the
        // save.
        g.click(path(kGraphics, "ResolutionDropdown/Dropdown List/Viewport/Content/Item 7: 1280 × 720"));
        g.component<engine::Dropdown>(path(kGraphics, "TexturesDropdown"))->setValue(2);
        g.component<engine::Dropdown>(path(kGraphics, "AntiAliasingDropdown"))->setValue(1);
        g.component<engine::Dropdown>(path(kGraphics, "PostProcessingDropdown"))->setValue(3);
        g.step();
        // The dropdowns already hold the new choices at this point, but 1920 is still the width
        // from the first boot.
        EXPECT_EQ(engine::Screen::width(), 1920) << "nothing applies before the panel is saved";

        g.click(path(kGraphics, "SaveButton"));
        EXPECT_FALSE(g.shown(kGraphics));
        EXPECT_EQ(engine::Screen::width(), 1280);
        EXPECT_EQ(engine::Screen::height(), 720);
        EXPECT_TRUE(engine::Screen::fullScreen());
        EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 2);
        // Choice 1 of the anti-aliasing table applies the value 4, while the preference below
        // keeps the choice, 1. The stored numbers are positions in the dropdowns, so reordering a
        // table would change what an existing preference file means.
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), 4);
        // Post-processing choice 3 turns HDR off; choice 2, used in a later test, keeps it on.
        // Both use the forward path.
        EXPECT_FALSE(engine::Camera::main()->allowHDR);
        EXPECT_EQ(engine::Camera::main()->renderingPath, engine::RenderingPath::kForward);
        EXPECT_EQ(engine::prefs().getInt("Resolution"), 7);
        EXPECT_EQ(engine::prefs().getInt("Texture"), 2);
        EXPECT_EQ(engine::prefs().getInt("AntiAliasing"), 1);
        EXPECT_EQ(engine::prefs().getInt("PP"), 3);
        engine::prefs().setInt("Fullscreen", 1);  // windowed, as a desktop build would store it

        // The panel opens again from its button: saving closed it through its toggle.
        g.click("MenuCanvas/OptionsPanel/OptionsList/GraphicsButton");
        EXPECT_TRUE(g.shown(kGraphics));
    }
    {
        Game g(prefs);
        g.boot();
        EXPECT_EQ(engine::Screen::width(), 1280);
        EXPECT_EQ(engine::Screen::height(), 720);
        // This comes from the 1 written by hand at the end of the first run. The first boot's tier
        // stores 0, which gave full screen there.
        EXPECT_FALSE(engine::Screen::fullScreen());
        EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 2);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), 4);
        EXPECT_FALSE(engine::Camera::main()->allowHDR);
        // The panel has not been opened in this run, so the dropdown and its caption must take the
        // stored choice while the panel is still hidden.
        auto* resolution = g.component<engine::Dropdown>(path(kGraphics, "ResolutionDropdown"));
        EXPECT_EQ(resolution->value(), 7);
        EXPECT_EQ(resolution->captionText->text, "1280 × 720");

        // Back leaves everything as it was.
        openPanel(g, "GraphicsButton");
        resolution->setValue(0);
        g.click(path(kGraphics, "BackButton"));
        EXPECT_FALSE(g.shown(kGraphics));
        EXPECT_EQ(engine::Screen::width(), 1280);
        EXPECT_EQ(engine::prefs().getInt("Resolution"), 7);
    }
}

// The mark is set first, or the boot would count as the first one and write its tier over these
// values. AntiAliasing has four entries, 0 to 3, so 7 lies past the end, as 12 does for
// Resolution, while -1 lies before the start.
TEST_F(TitleScene, StoredGraphicsOutsideTheirTablesAreKeptAndChangeNothing) {
    engine::prefs().setInt(modes::keys::FirstRunDone, 1);
    engine::prefs().setInt("AntiAliasing", 7);
    engine::prefs().setInt("Resolution", 12);
    engine::prefs().setInt("PP", -1);
    // Set before the boot to a known value, so that a setting left alone can be told from one that
    // was applied.
    engine::QualitySettings::setAntiAliasing(2);
    boot();
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_TRUE(engine::Camera::main()->allowHDR);
    EXPECT_EQ(engine::prefs().getInt("AntiAliasing"), 7);
    EXPECT_EQ(engine::prefs().getInt("Resolution"), 12);
    EXPECT_EQ(engine::prefs().getInt("PP"), -1);
}

TEST_F(TitleScene, PostProcessingOnTheTitleSetsUpTheMainCameraAndSaysOnceThatThereIsNoDeathCamera) {
    engine::prefs().setInt(modes::keys::FirstRunDone, 1);
    engine::prefs().setInt("PP", 2);
    // Capturing starts before the boot, so the count covers both times the settings are applied,
    // at the start and on the save. The message must come once for the two together.
    engine::LogCapture log;
    boot();
    EXPECT_TRUE(engine::Camera::main()->allowHDR);
    EXPECT_EQ(engine::Camera::main()->renderingPath, engine::RenderingPath::kForward);
    openPanel(*this, "GraphicsButton");
    click(path(kGraphics, "SaveButton"));
    EXPECT_EQ(log.count("GraphicsManager: no death camera in this scene; only the main camera is set up"), 1);
}

TEST_F(TitleScene, WithoutAMainCameraTheGraphicsPanelSaysSoOnceAndStoresTheRest) {
    boot();
    // The camera goes only after the boot, so it is the two saves below that meet a scene without
    // one. They share one message, and PP is still stored as 3 although there was no camera to
    // apply it to.
    engine::world().find("MainCamera")->setActive(false);
    engine::LogCapture log;
    openPanel(*this, "GraphicsButton");
    component<engine::Dropdown>(path(kGraphics, "PostProcessingDropdown"))->setValue(3);
    click(path(kGraphics, "SaveButton"));
    click("MenuCanvas/OptionsPanel/OptionsList/GraphicsButton");
    click(path(kGraphics, "SaveButton"));
    EXPECT_EQ(log.count("GraphicsManager: no main camera in this scene; its post-processing is left alone"), 1);
    EXPECT_EQ(engine::prefs().getInt("PP"), 3);
}

TEST(GraphicsSettings, ThePlayScenesApplyTheStoredSettingsAtOnceAndOnlyRicherLevelsSpareTheDeathCamera) {
    for (int32_t pp : {0, 2}) {
        SCOPED_TRACE(pp);
        Game g;
        // 2 is what PlayGame() makes of a stored 1, so this is a player who has been in Arcade
        // before and gets no first-run values.
        engine::prefs().setInt(modes::keys::FirstRunDone, 2);
        engine::prefs().setInt("Resolution", 4);
        engine::prefs().setInt("PP", pp);
        // The scene is entered without a call to boot(), so the play scene has to apply the stored
        // values itself. Resolution choice 4 stands for 1366 × 768.
        g.enter(modes::scenes::GameScene);
        EXPECT_EQ(engine::Screen::width(), 1366);
        EXPECT_EQ(engine::Screen::height(), 768);
        auto* death = g.component<engine::Camera>("FreeCamera");
        ASSERT_NE(death, nullptr);
        // The free camera comes from the scene with the engine's own rendering path.
        EXPECT_EQ(death->renderingPath,
                  pp == 0 ? engine::RenderingPath::kUsePlayerSettings : engine::RenderingPath::kForward);
    }
}

TEST_F(TitleScene, AnOpenedDropdownListShowsEachEntryInItsFontAndAShortFontListIsReportedOnce) {
    boot();
    openPanel(*this, "GraphicsButton");
    click(path(kGraphics, "AntiAliasingDropdown"));
    engine::GameObject* content = object(path(kGraphics, "AntiAliasingDropdown/Dropdown List/Viewport/Content"));
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->transform().childCount(), 5u);  // the item template and four entries
    // Child 0 is the item template, so the entries are children 1 to 4.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(content->transform().child(i)->gameObject().getInChildren<engine::Text>()->font, "Noto Sans CJK SC");
    click(path(kGraphics, "AntiAliasingDropdown"));  // closes

    auto* handler = component<DropDownHandler>(path(kGraphics, "TexturesDropdown"));
    // Two fonts for four entries: child 1 gets "A", child 2 gets "B", and children 3 and 4 keep
    // the font they had. That is why child 2 is the one checked at the end.
    handler->fonts = {"A", "B"};
    engine::LogCapture log;
    click(path(kGraphics, "TexturesDropdown"));
    // Runs the handler a second time after the click, to show that the shortage is not reported
    // again.
    handler->OnButtonClick();
    EXPECT_EQ(log.count("DropDownHandler: \"TexturesDropdown\" has 2 fonts for 4 entries; the rest keep their font"), 1);
    content = object(path(kGraphics, "TexturesDropdown/Dropdown List/Viewport/Content"));
    EXPECT_EQ(content->transform().child(2)->gameObject().getInChildren<engine::Text>()->font, "B");
}

// --- audio ------------------------------------------------------------------------------------------------

TEST(AudioSettings, SlidersMoveTheMixerAtOnceAndSavedLevelsAreTruncatedAndBackAtTheNextStart) {
    const std::string prefs = freshPrefsFile("audio.db");
    {
        Game g(prefs);
        g.boot();
        for (const char* level : {"Master", "BGM", "SFX", "Ambient"}) EXPECT_FLOAT_EQ(mixerLevel(level), 0) << level;
        openPanel(g, "AudioButton");
        g.component<engine::Slider>(path(kAudio, "MasterSlider"))->setValue(-12.7f);
        g.component<engine::Slider>(path(kAudio, "SFXSlider"))->setValue(-200);  // clamped to the slider's -80
        // The mixer takes the slider's exact value at once, before any save; the fraction is lost
        // only when the level is stored.
        EXPECT_FLOAT_EQ(mixerLevel("Master"), -12.7f);
        EXPECT_FLOAT_EQ(mixerLevel("SFX"), -80);
        g.click(path(kAudio, "SaveButton"));
        EXPECT_FALSE(g.shown(kAudio));
        // The fraction is cut off towards zero, so -12.7 is stored as -12 and not rounded to -13.
        // The fallback 99 is no level used here and would show a key that was never stored.
        EXPECT_EQ(engine::prefs().getInt("Master", 99), -12);
        EXPECT_EQ(engine::prefs().getInt("SFX", 99), -80);
        // The BGM slider was not moved, and its level must be in the preferences all the same.
        EXPECT_EQ(engine::prefs().getInt("BGM", 99), 0);

        // Backing out stores nothing (the mixer follows the slider for this visit).
        g.click("MenuCanvas/OptionsPanel/OptionsList/AudioButton");
        g.component<engine::Slider>(path(kAudio, "MasterSlider"))->setValue(-30);
        g.click(path(kAudio, "BackButton"));
        EXPECT_EQ(engine::prefs().getInt("Master", 99), -12);
    }
    {
        Game g(prefs);
        g.boot();
        // The level returns as the stored -12, not as the -12.7 heard before the save, nor as the
        // -30 that was tried and left with Back.
        EXPECT_FLOAT_EQ(mixerLevel("Master"), -12);
        EXPECT_FLOAT_EQ(mixerLevel("SFX"), -80);
        EXPECT_FLOAT_EQ(g.component<engine::Slider>(path(kAudio, "MasterSlider"))->value(), -12);
        // And in a play scene, whose pause menu has the same panel.
        g.enter(modes::scenes::GameScene);
        EXPECT_FLOAT_EQ(mixerLevel("Master"), -12);
        EXPECT_FLOAT_EQ(g.component<engine::Slider>("PauseCanvas/Menu/AudioPanel/MasterSlider")->value(), -12);
    }
}

// --- look -------------------------------------------------------------------------------------------------

class LookSettings : public ::testing::TestWithParam<modes::SceneEntry> {};

TEST_P(LookSettings, AFreshInstallLooksPlainlyAndTheTriggerHalvesTheLookUntilItIsReleased) {
    Game g;
    g.boot();
    g.enter(GetParam());
    engine::FirstPersonController& fps = look();
    // These are the first-run values: MouseX and MouseY at 2, and MouseInversion at 1, which means
    // not inverted.
    EXPECT_FLOAT_EQ(fps.XSensitivity, 2);
    EXPECT_FLOAT_EQ(fps.YSensitivity, 2) << "not inverted";

    engine::Input::script().set("axis:LeftTrigger", 1);
    // Halving again in each frame would bring 2 down to 0.5 after two frames. The expected 1 is
    // half of the full look, which one frame after the release brings back.
    g.step(2);
    EXPECT_FLOAT_EQ(fps.XSensitivity, 1);
    EXPECT_FLOAT_EQ(fps.YSensitivity, 1);
    engine::Input::script().set("axis:LeftTrigger", 0);
    g.step();
    EXPECT_FLOAT_EQ(fps.XSensitivity, 2);
    EXPECT_FLOAT_EQ(fps.YSensitivity, 2);
}

TEST_P(LookSettings, ThePauseMenusLookPanelChangesTheLookAtOnceAndSavesItForTheNextStart) {
    const std::string prefs = freshPrefsFile("look.db");
    const std::string panel = "PauseCanvas/Menu/MousePanel";
    {
        Game g(prefs);
        g.boot();
        g.enter(GetParam());
        // The tap is only scripted input; the step after it runs the frame in which the scene
        // reads it and opens the pause menu.
        engine::Input::script().tap("touch.button:Cancel");
        g.step();
        ASSERT_TRUE(g.shown("PauseCanvas/Menu"));
        g.click("PauseCanvas/Menu/OptionsButton");
        g.click("PauseCanvas/Menu/OptionsMenus/MouseButton");
        ASSERT_TRUE(g.shown(panel));
        // One value is seen in three forms: 5.7 turns the player at once, the label rounds it to
        // 6, and the save cuts it to 5, which the next start then uses and shows.
        g.component<engine::Slider>(panel + "/MouseXSlider")->setValue(5.7f);
        g.component<engine::Dropdown>(panel + "/InvertY")->setValue(0);
        EXPECT_FLOAT_EQ(look().XSensitivity, 5.7f);
        EXPECT_FLOAT_EQ(look().YSensitivity, -2) << "choice 0 inverts";
        EXPECT_EQ(g.component<engine::Text>(panel + "/XValue")->text, "6");
        g.click(panel + "/SaveButton");
        EXPECT_FALSE(g.shown(panel));
        EXPECT_EQ(engine::prefs().getInt("MouseX"), 5);
        // The size and the direction of the vertical look are stored apart: MouseY keeps a
        // positive 2 and MouseInversion 0 supplies the sign, so the next start gets -2 again.
        EXPECT_EQ(engine::prefs().getInt("MouseY"), 2);
        EXPECT_EQ(engine::prefs().getInt("MouseInversion", -1), 0);
    }
    {
        Game g(prefs);
        g.boot();
        // Read on the title's own panel, before a play scene is entered: what was saved in a pause
        // menu shows there too.
        EXPECT_EQ(g.component<engine::Text>(path(kMouse, "XValue"))->text, "5");
        g.enter(GetParam());
        EXPECT_FLOAT_EQ(look().XSensitivity, 5);
        EXPECT_FLOAT_EQ(look().YSensitivity, -2);
    }
}

// Runs each LookSettings test once per scene. The scene's name becomes part of the test's name, so
// it has to be unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(EveryPlayScene, LookSettings,
                         ::testing::Values(modes::scenes::Tutorial, modes::scenes::GameScene, modes::scenes::Outpost),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleScene, StoredZeroLooksAreRaisedToTheSlidersLeast) {
    // With the mark set, the boot keeps the zeros instead of writing the first-run 2. No
    // MouseInversion is stored either, and the vertical check also fails if a missing choice were
    // taken as inverted, since the value would then be negative.
    engine::prefs().setInt(modes::keys::FirstRunDone, 1);
    engine::prefs().setInt("MouseX", 0);
    engine::prefs().setInt("MouseY", 0);
    boot();
    enter(modes::scenes::GameScene);
    EXPECT_GE(look().XSensitivity, 1);
    EXPECT_GE(look().YSensitivity, 1);
}

// --- keys ----------------------------------------------------------------------------------------------------

TEST_F(TitleScene, ABindingButtonTakesTheNextKeyboardKeyButNotTheClickThatArmedIt) {
    boot();
    KeyBinder* keys = engine::world().findFirst<KeyBinder>();
    ASSERT_NE(keys, nullptr);
    openPanel(*this, "MouseButton");
    EXPECT_EQ(component<engine::Text>(path(kMouse, "Run/Text"))->text, "LeftShift");
    EXPECT_EQ(keys->keys.at("Jump"), engine::KeyCode::Space);

    // The window's click: the mouse button goes down in the frame the button is pressed.
    engine::Input::script().tap("mouse:0");
    click(path(kMouse, "Up"));
    step();
    // The button is still waiting here: the mouse click was not taken as a key, so the label keeps
    // its old binding until Q arrives.
    EXPECT_EQ(component<engine::Text>(path(kMouse, "Up/Text"))->text, "W");
    engine::Input::script().tap("key:Q");
    step();
    EXPECT_EQ(component<engine::Text>(path(kMouse, "Up/Text"))->text, "Q");
    // The label and the binder's table must change together, so both are checked.
    EXPECT_EQ(keys->keys.at("Up"), engine::KeyCode::Q);

    // A second key without a new click changes nothing.
    engine::Input::script().tap("key:R");
    step();
    EXPECT_EQ(component<engine::Text>(path(kMouse, "Up/Text"))->text, "Q");
    EXPECT_EQ(keys->keys.at("Up"), engine::KeyCode::Q);
}

// The keys the menus act on can be bound too: the key is taken as the binding
// and does nothing else, so the button is not armed again and the panel stays.
TEST_F(TitleScene, AKeyTheMenusUseIsBoundLikeAnyOtherAndArmsNothing) {
    boot();
    openPanel(*this, "MouseButton");
    const std::string up = path(kMouse, "Up/Text");
    for (const char* key : {"Return", "KeypadEnter", "Escape"}) {
        SCOPED_TRACE(key);
        engine::Input::script().tap("mouse:0");
        click(path(kMouse, "Up"));
        step();
        // The script's name for a key and the label shown on the button are the same text, so one
        // string serves for both.
        engine::Input::script().tap(std::string("key:") + key);
        // The second frame leaves time for the same key to press the focused button or close the
        // panel. A button armed again that way would take the R below as its new binding.
        step(2);
        EXPECT_EQ(component<engine::Text>(up)->text, key);
        EXPECT_TRUE(shown(kMouse));
        EXPECT_EQ(selected(), object(path(kMouse, "Up"))) << "the focus stays on the button";
        engine::Input::script().tap("key:R");
        step();
        EXPECT_EQ(component<engine::Text>(up)->text, key) << "the next key finds no button waiting";
    }
}

}  // namespace

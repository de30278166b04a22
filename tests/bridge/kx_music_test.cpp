/*
 * Checks background music that outlives scene changes together with the settings widget that
 * switches it and sets its volume. Scene 0 holds a music manager; scene 1 holds a second copy and
 * the widget. The tests boot the first scene, open the second and then work the toggle and slider
 * as a player would. Both parts share the preferences "BGM_TYPE" for on or off and
 * "BGM_VOLUME_TYPE" for the volume step, so values stored before boot decide what the widget
 * shows.
 */
#include <gtest/gtest.h>

#include "bridge/kx_bgm_manager.h"
#include "bridge/kx_music_setting.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace {

// A music manager in the first scene, a settings widget in the second, the
// way channel builds carry them.
struct Music : ::testing::Test {
    engine::Engine eng;
    int toggleChanges = 0;

    // Runs the authoring reset by hand, as nothing else in this setup does, and then hands over
    // the clip to play.
    static KX_BgmManager& placeManager(engine::World& w) {
        auto& m = w.create("GameObject").add<KX_BgmManager>();
        m.onReset();
        m._backGroundMusic = engine::AudioClip::create("Theme", 90);
        return m;
    }
    // Only registers the scenes; the builders run when a test loads them, so preferences can still
    // be set first.
    void SetUp() override {
        engine::world().addScene(0, "Boot", [](engine::World& w, engine::Scene&) { placeManager(w); });
        engine::world().addScene(1, "StartScreen", [this](engine::World& w, engine::Scene&) {
            placeManager(w);  // a copy: it must neither restart nor double the music
            auto& panel = w.create("MusicPanel");
            auto& s = panel.add<KX_MusicSetting>();
            auto& toggle = w.create("BGMToggle", &panel.transform()).add<engine::Toggle>();
            // Stands in for the advert binding, which listens before any start runs.
            toggle.onValueChanged.add([this](bool) { ++toggleChanges; });
            s._BGMController = &toggle;
            s._volumeSlider = &w.create("VolumeSlider", &panel.transform()).add<engine::Slider>();
            s._volumeValue = &w.create("VolumeText", &panel.transform()).add<engine::Text>();
        });
    }
    void boot() {
        engine::world().load(0);
        eng.run(2, 0.02f);
    }
    void openSettings() {
        engine::world().load(1);
        eng.run(2, 0.02f);
    }
    // Valid only after openSettings(), since the widget exists in the second scene alone.
    KX_MusicSetting& settings() { return *engine::world().findFirst<KX_MusicSetting>(); }
    // Needs a booted manager, as both the instance and its audio source are dereferenced.
    engine::AudioSource& source() { return *KX_BgmManager::instance()->_aud; }
};

TEST_F(Music, AFreshRunPlaysAndTheWidgetShowsStepSixWithoutPressingAnything) {
    engine::LogCapture log;
    boot();
    ASSERT_NE(KX_BgmManager::instance(), nullptr);
    EXPECT_EQ(KX_BgmManager::instance()->gameObject().name, "KX_BGM Manager");
    EXPECT_TRUE(source().isPlaying());
    EXPECT_TRUE(source().loop);
    EXPECT_EQ(engine::prefs().getInt("BGM_TYPE", -1), 1);
    eng.run(30, 0.02f);
    // Taken before the scene change: a restarted track would fall back below this position.
    const float playedFor = source().time();
    openSettings();
    // The copy in the new scene went without starting: the music carried on.
    EXPECT_EQ(log.count("BGM 开启"), 1);
    EXPECT_GE(source().time(), playedFor);
    EXPECT_EQ(engine::world().findAll<KX_BgmManager>(true).size(), 1u);
    EXPECT_TRUE(settings()._BGMController->isOn());
    // With nothing stored the widget settles on step 6 of 10, which gives the volume 0.6 and is
    // written to the preferences.
    EXPECT_FLOAT_EQ(settings()._volumeSlider->value(), 6);
    EXPECT_FLOAT_EQ(settings()._volumeSlider->maxValue(), 10);
    EXPECT_EQ(settings()._volumeValue->text, "音量：6");
    EXPECT_EQ(engine::prefs().getInt("BGM_VOLUME_TYPE", -1), 6);
    EXPECT_FLOAT_EQ(source().volume, 0.6f);
    // The widget has to set the toggle without notifying, or merely opening the settings would
    // count as a press.
    EXPECT_EQ(toggleChanges, 0);
}

TEST_F(Music, SwitchingOffPausesAndStoresZeroSoTheNextRunStaysSilent) {
    boot();
    openSettings();
    eng.run(10, 0.02f);
    settings()._BGMController->setIsOn(false);
    EXPECT_FALSE(source().isPlaying());
    EXPECT_TRUE(source().isPaused());
    EXPECT_EQ(engine::prefs().getInt("BGM_TYPE", -1), 0);
    // The position at the pause, which resuming has to continue from instead of starting at zero.
    const float at = source().time();
    settings()._BGMController->setIsOn(true);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_FLOAT_EQ(source().time(), at);  // resumes where it was
    settings()._BGMController->setIsOn(false);

    // This engine becomes the one engine::world() addresses. It is given no preference store of
    // the first engine, so the stored 0 is written by hand to play the next run.
    engine::Engine next(engine::Engine::Options{.seed = 1, .prefs = nullptr});
    next.prefs().setInt("BGM_TYPE", 0);
    engine::world().addScene(0, "Boot", [](engine::World& w, engine::Scene&) { placeManager(w); });
    engine::world().load(0);
    next.run(3, 0.02f);
    EXPECT_FALSE(KX_BgmManager::instance()->_aud->isPlaying());
}

TEST_F(Music, ShowingAStoredOffIsNoPressForTheWidgetsListeners) {
    // Written before boot() so that the manager finds the music switched off when it starts and
    // the widget finds step 3.
    engine::prefs().setInt("BGM_TYPE", 0);
    engine::prefs().setInt("BGM_VOLUME_TYPE", 3);
    boot();
    openSettings();
    EXPECT_FALSE(settings()._BGMController->isOn());
    EXPECT_FLOAT_EQ(settings()._volumeSlider->value(), 3);
    EXPECT_EQ(toggleChanges, 0);
    EXPECT_FALSE(source().isPlaying());
}

TEST_F(Music, TheSliderStoresWholeStepsShowsItsLabelAndSetsTheVolume) {
    boot();
    openSettings();
    // A value between two steps separates the results: the stored step and the label drop the
    // fraction and give 7, while the volume uses the full value, 7.5 / 10 = 0.75.
    settings()._volumeSlider->setValue(7.5f);
    EXPECT_EQ(engine::prefs().getInt("BGM_VOLUME_TYPE", -1), 7);
    EXPECT_EQ(settings()._volumeValue->text, "音量：7");
    EXPECT_FLOAT_EQ(source().volume, 0.75f);
}

TEST_F(Music, WithoutAMusicManagerTheWidgetNeitherReadsNorWrites) {
    // A separate engine without the fixture's scenes, so no manager is ever created in it.
    engine::Engine bare;
    auto& s = engine::world().create("MusicPanel").add<KX_MusicSetting>();
    s._BGMController = &engine::world().create("T").add<engine::Toggle>();
    s._volumeSlider = &engine::world().create("S").add<engine::Slider>();
    bare.run(2, 0.02f);
    s._volumeSlider->setValue(3);
    EXPECT_EQ(bare.prefs().getInt("BGM_VOLUME_TYPE", -1), -1);
    // The widget raises the maximum to 10 when it has a manager; a maximum still at 1 shows that
    // it left the slider alone.
    EXPECT_FLOAT_EQ(s._volumeSlider->maxValue(), 1);
}

}  // namespace

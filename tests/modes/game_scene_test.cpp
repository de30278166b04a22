/*
 * Loads the registered game scene and plays it through scripted keys, touches and axes, with no
 * hand-made wiring. The help overlay, the pause menu and the slow motion of death all act on one
 * shared time scale, and several tests check that releasing one hold does not release another.
 * Input is scripted first and takes effect in the frame run after it, and a scene load needs
 * frames as well, so both setups run three before they look at anything.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/render/depth_of_field.h"
#include "modes/damage.h"
#include "modes/death_cam.h"
#include "modes/help_screen.h"
#include "modes/loading_screen_manager.h"
#include "modes/manager_game.h"

namespace {

// One frame in seconds, so 50 frames make one second of play.
constexpr float kFrame = 0.02f;

TEST(GameScene, LoadsWiredWithThePlayerStandingAndTheHelpOverlayUp) {
    // The death count is static and outlives the engine, so a value left by another test would
    // change how this scene starts. It is set to 0 for the test and put back at the end.
    const int savedDeaths = Arcade::Damage::timesDied;
    Arcade::Damage::timesDied = 0;
    engine::Engine eng;
    content::registerGameScene(eng);
    // The capture must exist before the load, because complaints about unset references are logged
    // while the scene's objects come up.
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

    // The clock stood at 0 speed until this tap. The 2 s run is 100 frames, and the bound of 1.5
    // leaves room for the frames spent on dismissing the overlay.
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

/// The shipped game from the Arcade scene on, with no death yet in this program run.
struct ArcadeFromStart : ::testing::Test {
    engine::Engine eng;
    int savedDeaths = 0;

    void SetUp() override {
        savedDeaths = Arcade::Damage::timesDied;
        Arcade::Damage::timesDied = 0;
        content::registerContent(eng);
        ASSERT_TRUE(engine::world().load("GameScene"));
        eng.run(3, kFrame);
    }
    void TearDown() override { Arcade::Damage::timesDied = savedDeaths; }

    // Looked up afresh at each call, because a restart destroys the old manager and a kept
    // reference would dangle. A game scene must be loaded.
    Arcade::ManagerGame& gm() { return *engine::world().findFirst<Arcade::ManagerGame>(); }
    void tap(const char* input) {
        engine::Input::script().tap(input);
        eng.frame(kFrame);
    }
};

TEST_F(ArcadeFromStart, ATouchOnTheScreenDismissesTheHelpOverlay) {
    auto* help = engine::world().findFirst<HelpScreen>();
    ASSERT_TRUE(help && help->helpScreen->activeSelf());
    engine::Input::script().beginTouch(0, {960, 540});
    eng.frame(kFrame);
    EXPECT_TRUE(help->seen);
    EXPECT_FALSE(help->helpScreen->activeSelf());
    EXPECT_EQ(engine::time().timeScale, 1);
}

TEST_F(ArcadeFromStart, RestartsKeepOneHelpOverlayAndTheSameNumberOfObjects) {
    size_t objectsAfterFirstRestart = 0;
    for (int restart = 1; restart <= 4; ++restart) {
        tap("key:Space");  // the help overlay shows again in every fresh Arcade scene
        gm().Restart();
        // The first wait lets the scene with index 4 go, the second lets it come back. Without the
        // first, the second would end at once on the old scene. Each stops after 300 frames, 6 s,
        // so a stuck load cannot hang the test.
        for (int i = 0; i < 300 && engine::world().activeScene().buildIndex() == 4; ++i) eng.frame(kFrame);
        for (int i = 0; i < 300 && engine::world().activeScene().buildIndex() != 4; ++i) eng.frame(kFrame);
        eng.run(3, kFrame);
        ASSERT_EQ(engine::world().activeScene().name(), "GameScene");
        EXPECT_EQ(engine::world().findAll<HelpScreen>(/*includeInactive=*/true).size(), 1u) << restart;
        auto* help = engine::world().findFirst<HelpScreen>();
        ASSERT_NE(help, nullptr);
        EXPECT_FALSE(help->seen);
        EXPECT_TRUE(help->helpScreen->activeSelf());
        EXPECT_EQ(engine::time().timeScale, 0);
        // The baseline is taken after one restart, so restarts 2 to 4 are compared with a scene
        // reached the same way. One object left behind per restart would show as a growing count.
        if (restart == 1) objectsAfterFirstRestart = engine::world().allObjects().size();
        EXPECT_EQ(engine::world().allObjects().size(), objectsAfterFirstRestart) << restart;
    }
}

TEST_F(ArcadeFromStart, AMenuOpenedOverTheHelpOverlayStaysPausedWhenTheOverlayIsDismissed) {
    ASSERT_EQ(engine::time().timeScale, 0);
    tap("touch.button:Cancel");
    ASSERT_TRUE(gm().isPause);
    tap("key:Space");
    EXPECT_TRUE(engine::world().findFirst<HelpScreen>()->seen);
    EXPECT_EQ(engine::time().timeScale, 0);
    EXPECT_TRUE(gm().Menu->activeSelf());
    // With a time scale of 0 each frame adds exactly nothing, so the clock can be compared for
    // equality after 50 frames.
    const float clock = gm().timer;
    eng.run(50, kFrame);
    EXPECT_EQ(gm().timer, clock);

    tap("touch.button:Cancel");
    EXPECT_FALSE(gm().isPause);
    EXPECT_EQ(engine::time().timeScale, 1);
}

TEST_F(ArcadeFromStart, AMenuOpenedInTheSlowMotionOfDeathStaysPausedWhenTheSlowMotionEnds) {
    tap("key:Space");
    // Health is written directly, and the next frame notices it and starts the death.
    gm().dmg->CurrentHealth = 0;
    eng.frame(kFrame);
    ASSERT_TRUE(gm().dmg->PlayerIsDead);
    EXPECT_LT(engine::time().timeScale, 1);
    tap("touch.button:Cancel");
    ASSERT_TRUE(gm().isPause);
    eng.runFor(3, kFrame);  // past the 2.3 real seconds of slow motion
    EXPECT_EQ(engine::time().timeScale, 0);
    EXPECT_TRUE(gm().Menu->activeSelf());

    // Closing the menu must give full speed, not the slowed value that was in force when it
    // opened.
    tap("touch.button:Cancel");
    EXPECT_EQ(engine::time().timeScale, 1);
}

TEST_F(ArcadeFromStart, AfterThePlayersDeathTheFreeCameraHangsOverTheBodyAndTurnsWithTheLookStick) {
    tap("key:Space");
    // The free camera is inactive while the player lives, so the search has to include inactive
    // objects.
    const auto cams = engine::world().findAll<DeathCam>(/*includeInactive=*/true);
    ASSERT_EQ(cams.size(), 1u);
    engine::GameObject* free = &cams[0]->gameObject();
    EXPECT_FALSE(free->activeInHierarchy()) << "no free camera while alive";
    gm().dmg->CurrentHealth = 0;
    eng.runFor(3, kFrame);  // past the slow motion of death
    ASSERT_TRUE(gm().dmg->PlayerIsDead);
    ASSERT_TRUE(free->activeInHierarchy());
    const engine::Vec3 body = gm().dmg->transform().position();
    const engine::Vec3 start = free->transform().position();
    EXPECT_GT(start.y, body.y + 1) << "above the body";
    EXPECT_NEAR(start.x, body.x, 0.5f);
    EXPECT_NEAR(start.z, body.z, 0.5f);

    const engine::Vec3 facing = free->transform().forward();
    // An axis keeps its value until it is set again, so one call lasts the whole half second, and
    // both are zeroed afterwards.
    engine::TouchInput::setAxis("Horizontal", 1);
    engine::TouchInput::setAxis("Mouse X", 1);
    eng.runFor(0.5f, kFrame);
    engine::TouchInput::setAxis("Horizontal", 0);
    engine::TouchInput::setAxis("Mouse X", 0);
    // The body's late tick holds the camera 5 m over it, so the move stick cannot carry it off.
    EXPECT_LT(engine::distance(free->transform().position(), start), 0.01f) << "stays over the body";
    // The dot product of two unit vectors is the cosine of the angle between them. A value below
    // cos 5°, about 0.996, means a turn of more than 5 degrees.
    EXPECT_LT(engine::dot(free->transform().forward(), facing), std::cos(5 * 3.14159265f / 180)) << "turns with the look stick";
}

}  // namespace

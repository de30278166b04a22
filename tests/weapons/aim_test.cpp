// The aim in the shipped play scenes: the view narrows at its rate while the
// aim is held, the hands come to the middle, the aim sound plays once per aim,
// and aiming with the trigger halves the look once and gives it back exactly,
// whatever else writes the look in that scene.
#include <gtest/gtest.h>

#include "content/play_scene_kit.h"
#include "engine/audio/audio_system.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/log.h"
#include "engine/input/cursor.h"
#include "engine/render/camera.h"
#include "tests/support/title_scene.h"
#include "weapons/aim_script.h"

namespace {

using testing_shell::Game;

// The frame length that makes the zoom's steps easy to work out by hand; `Game::step` uses the
// longer 0.02 s frame instead.
constexpr float kSixtieth = 1.0f / 60;

// Looks the player up by tag on each call, so it follows whatever scene is active. A scene with no
// tagged player or no controller on it would crash here, so call it only once the scene is up.
engine::FirstPersonController& look() {
    return *engine::world().findWithTag("Player")->get<engine::FirstPersonController>();
}

// Each frame closes a share of the remaining distance to 30, namely 15 times the frame time. A
// sixtieth gives a quarter: 60 - 30/4 = 52.5, then 52.5 - 22.5/4 = 46.875. A fifteenth gives the
// whole, so the view lands on 30 in one frame.
TEST(Aim, TheViewNarrowsAQuarterOfTheWayPerSixtiethAndAFifteenthOfASecondGetsThereAtOnce) {
    Game g;
    g.enter(modes::scenes::GameScene);
    engine::Camera& view = *engine::Camera::main();
    AimScript& aim = *engine::world().findFirst<AimScript>();
    // The checks below read the main camera, so they say something about the aim only if it zooms
    // that same one.
    ASSERT_EQ(aim.gunCamera.get(), &view);
    EXPECT_FLOAT_EQ(view.fieldOfView, 60);
    EXPECT_FALSE(engine::Cursor::visible()) << "Arcade hides the pointer";

    engine::Input::script().press("touch.key:J");
    g.eng().frame(kSixtieth);
    EXPECT_FLOAT_EQ(view.fieldOfView, 52.5f);
    g.eng().frame(kSixtieth);
    EXPECT_FLOAT_EQ(view.fieldOfView, 46.875f);
    EXPECT_FLOAT_EQ(look().XSensitivity, 2) << "J aims without lowering the look";

    g.eng().frame(1.0f / 15);
    EXPECT_FLOAT_EQ(view.fieldOfView, 30);
    EXPECT_EQ(aim.transform().localPosition, content::kit::kAimedHands);

    // The way back uses the same share, so one frame of a fifteenth restores both the view and the
    // hands' rest position.
    engine::Input::script().release("touch.key:J");
    g.eng().frame(1.0f / 15);
    EXPECT_FLOAT_EQ(view.fieldOfView, 60);
    EXPECT_EQ(aim.transform().localPosition, engine::Vec3{});
}

// The hands lean after the look: up and right for a look up and right, and
// back to rest when the look stops. A long frame stops the zoom at its target.
TEST(Aim, TheHandsSwayAfterTheLookAndALongFrameStopsTheZoomAtItsTarget) {
    Game g;
    g.enter(modes::scenes::GameScene);
    AimScript& aim = *engine::world().findFirst<AimScript>();
    engine::Input::script().set("touch.axis:Mouse X", 10);
    engine::Input::script().set("touch.axis:Mouse Y", 5);
    // Sixty frames of 0.02 s are 1.2 s, time for the hands to settle into the lean.
    g.step(60);
    // Turning the forward vector shows the lean as a direction: positive x is right, positive y is
    // up. A full lean gives about 0.17 and 0.09, well clear of both limits.
    const engine::Vec3 lean = aim.transform().localRotation * engine::Vec3(0, 0, 1);
    EXPECT_GT(lean.x, 0.1f) << "to the right";
    EXPECT_GT(lean.y, 0.05f) << "upwards";
    // The look of 10 across and 5 up becomes a yaw of 10 and a pitch of -5, because a negative
    // pitch tilts upwards.
    EXPECT_NEAR(engine::angle(aim.transform().localRotation, engine::Quat::euler(-5, 10, 0)), 0, 0.5f);
    engine::Input::script().set("touch.axis:Mouse X", 0);
    engine::Input::script().set("touch.axis:Mouse Y", 0);
    g.step(60);
    EXPECT_NEAR(engine::angle(aim.transform().localRotation, engine::Quat::identity()), 0, 0.5f);

    engine::Camera& view = *engine::Camera::main();
    engine::Input::script().press("touch.key:J");
    // At 0.25 s the share would be 15 * 0.25 = 3.75, and an unlimited step would carry the view to
    // 60 - 30 * 3.75 = -52.5. Reaching exactly 30 shows the share is capped.
    g.eng().frame(0.25f);
    EXPECT_FLOAT_EQ(view.fieldOfView, 30);
    EXPECT_EQ(aim.transform().localPosition, content::kit::kAimedHands);
    engine::Input::script().release("touch.key:J");
    g.eng().frame(0.25f);
    EXPECT_FLOAT_EQ(view.fieldOfView, 60);
}

TEST(Aim, TheAimSoundPlaysOncePerAim) {
    Game g;
    g.enter(modes::scenes::Tutorial);
    auto heard = [] { return engine::AudioSystem::get().timesStarted("AimSound"); };
    // The checks compare with this count, so a start of the sound before the first press does not
    // matter.
    const int32_t before = heard();
    engine::Input::script().press("touch.key:J");
    g.step(30);
    EXPECT_EQ(heard(), before + 1);
    engine::Input::script().release("touch.key:J");
    // The aim has to end before the next press can count as a new one.
    g.step(5);
    engine::Input::script().press("touch.key:J");
    g.step(30);
    EXPECT_EQ(heard(), before + 2);
}

class TriggerAim : public ::testing::TestWithParam<modes::SceneEntry> {};

TEST_P(TriggerAim, HalvesTheLookOnceAndGivesItBackExactly) {
    Game g;
    g.enter(GetParam());
    ASSERT_TRUE(look().enabled());
    // Arcade aims on the on-screen trigger, the Campaign on the gamepad's.
    const char* trigger = GetParam().index == modes::scenes::Outpost.index ? "axis:LeftTrigger"
                                                                             : "touch.axis:LeftTrigger";
    // The second round starts from what the first gave back, so a look restored wrongly would show
    // up here as a wrong half.
    for (int aim = 0; aim < 2; ++aim) {
        SCOPED_TRACE(aim);
        engine::Input::script().set(trigger, 1);
        // The trigger stays down for 20 frames, so a halving repeated on each frame would end far
        // below 1.
        g.step(20);
        EXPECT_EQ(look().XSensitivity, 1);
        EXPECT_EQ(look().YSensitivity, 1);
        engine::Input::script().set(trigger, 0);
        g.step(3);
        EXPECT_EQ(look().XSensitivity, 2);
        EXPECT_EQ(look().YSensitivity, 2);
    }
}

// The scene's name becomes part of the test's name, so it must be unique in this list and hold
// only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(EveryPlayScene, TriggerAim,
                         ::testing::Values(modes::scenes::Tutorial, modes::scenes::GameScene, modes::scenes::Outpost),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds its own scene with just a player and hands. The look starts at 3, unlike the shipped 2,
// so the expected 1.5 can come only from halving the value found in the scene.
TEST(Aim, WithoutMouseSettingsInTheSceneItSaysSoOnceAndStillHalvesTheLook) {
    engine::Engine eng;
    // Must exist before the scene loads, or the message could be logged before anything counts it.
    engine::LogCapture log;
    eng.world().addScene(0, "Range", [](engine::World& w, engine::Scene&) {
        auto& player = w.create("Player");
        player.tag = "Player";
        auto& fps = player.add<engine::FirstPersonController>();
        fps.XSensitivity = fps.YSensitivity = 3;
        w.create("Hands", &player.transform()).add<AimScript>();
    });
    eng.world().load(0);
    engine::Input::script().set("touch.axis:LeftTrigger", 1);
    eng.run(10, kSixtieth);
    EXPECT_EQ(look().XSensitivity, 1.5f);
    engine::Input::script().set("touch.axis:LeftTrigger", 0);
    eng.run(2, kSixtieth);
    EXPECT_EQ(look().XSensitivity, 3);
    // Counted after a whole aim and its release, so a message repeated per frame or per change of
    // the look would give more than one.
    EXPECT_EQ(log.count("AimScript: no mouse settings in this scene; the look keeps the values it started with"), 1);
}

}  // namespace

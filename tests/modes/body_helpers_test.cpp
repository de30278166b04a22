/*
 * Runs small scene behaviours (kill volume, splash, ladder, torch, lighting, look, free and orbit
 * cameras) one at a time in a fresh ZombieScene. A test builds its objects, feeds scripted or
 * touch input, advances the scene by frames or seconds, then reads public fields and transforms.
 * Settings that a behaviour reads as it starts must be in place before the first step, and values
 * used as a baseline are sampled after it.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/debris_templates.h"
#include "engine/character/first_person_controller.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "modes/custom_mouse_look.h"
#include "modes/death_cam.h"
#include "modes/flashlight.h"
#include "modes/ladder.h"
#include "modes/lighting_switcher.h"
#include "modes/look_and_turn.h"
#include "modes/splash.h"
#include "tests/support/zombie_scene.h"
#include "zombies/death_zone.h"

namespace {

using engine::Vec3;
using zombie_test::ZombieScene;

// Makes a named trigger box centred on the given point and returns its object, so that the caller
// can add the behaviour under test to it in the same expression.
engine::GameObject& volume(ZombieScene& s, const char* name, Vec3 at, Vec3 size) {
    auto& o = s.eng().world().create(name);
    o.transform().setPosition(at);
    auto& c = o.add<engine::BoxCollider>();
    c.isTrigger = true;
    c.size = size;
    return o;
}

TEST(DeathZone, LeavesAZombieAtZeroHealthAliveUntilItsNextHit) {
    ZombieScene s;
    auto& z = s.zombie({10, 0, 10});
    // The zombie gets a frame to start before the volume exists, so its start-up cannot hide what
    // the zone does to its health.
    s.step();
    volume(s, "KillVolume", {10, 1, 10}, {3, 3, 3}).add<DeathZone>();
    s.step(3);
    EXPECT_EQ(z.HP, 0);
    EXPECT_FALSE(z.Dead);
    // Death needs health below zero: exactly 0 left the zombie alive, and 0 - 0.01 is enough to
    // kill it.
    z.HP -= 0.01f;
    s.step(2);
    EXPECT_TRUE(z.Dead);
}

TEST(Splash, OnlyTheFirstContactOfABodySplashes) {
    ZombieScene s;
    content::registerDebrisTemplates(s.eng());
    auto& water = volume(s, "Water", {-10, 0.5f, -10}, {6, 1, 6});
    water.tag = "Water";
    water.add<Splash>().splashPrefab = content::kWaterSplashTemplate;
    auto& crate = s.eng().world().create("Crate");
    crate.transform().setPosition({-10, 3, -10});
    crate.add<engine::BoxCollider>();
    crate.add<engine::Rigidbody>();
    // Time for the crate to fall from y = 3 into the water and settle there, so that any second
    // splash would show in the count.
    s.runFor(2);
    int splashes = 0;
    // Splashes are found by the template's name; each match adds 1 to the sum.
    for (auto* o : s.eng().world().allObjects()) splashes += o->name == content::kWaterSplashTemplate;
    EXPECT_EQ(splashes, 1);
    s.runFor(10);
    splashes = 0;
    // An object already marked for destruction can still be listed, so it is not counted as a live
    // splash.
    for (auto* o : s.eng().world().allObjects()) splashes += o->name == content::kWaterSplashTemplate && !o->destroyPending();
    EXPECT_EQ(splashes, 0);
}

TEST(Ladder, ClimbsWithTheVerticalAxisAndGravityStaysOffAfterwards) {
    ZombieScene s;
    s.player->add<engine::FirstPersonController>();
    auto& ladder = volume(s, "Ladder", s.player->transform().position() + Vec3(0, 1, 0), {2, 2, 2}).add<Ladder>();
    engine::Input::script().set("axis:Vertical", 1);
    s.step(5);
    // The baseline is taken with the climb already under way, so the frames spent entering the
    // ladder do not count. Ten more steps should add 10 * 0.075 = 0.75 m.
    const float y = s.player->transform().position().y;
    s.step(10);
    EXPECT_TRUE(ladder.yesFPS);
    // 0.075 m for each physics step inside, one step per frame here.
    EXPECT_NEAR(s.player->transform().position().y, y + 10 * 0.075f, 0.001f);
    EXPECT_FALSE(s.player->get<engine::Rigidbody>()->useGravity());
    engine::Input::script().set("axis:Vertical", 0);
    // Takes the player out of the ladder's volume with the axis at rest. Leaving does not bring
    // gravity back, and the last check pins that down.
    s.player->transform().setPosition({20, 0, 20});
    s.step(5);
    EXPECT_FALSE(s.player->get<engine::Rigidbody>()->useGravity());
}

TEST(Flashlight, TheButtonSwitchesTheLight) {
    ZombieScene s;
    auto& o = s.eng().world().create("Torch");
    auto& light = o.add<engine::Light>();
    auto& torch = o.add<Flashlight>();
    s.step();
    EXPECT_TRUE(torch.LightOn);
    // The torch starts lit, so three taps give off, on, off. The light and the LightOn flag are
    // both read after each tap because they must agree.
    for (bool expected : {false, true, false}) {
        engine::Input::script().tap("button:FlashLight");
        s.step(2);
        EXPECT_EQ(light.enabled(), expected);
        EXPECT_EQ(torch.LightOn, expected);
    }
}

TEST(LightingSwitcher, CyclesRoundTheTreatmentsAndLogsWithoutAny) {
    ZombieScene s;
    auto& w = s.eng().world();
    auto& sun = w.create("Sun");
    auto& rig = w.create("Rig").add<LightingSwitcher>();
    rig.sunTransform = &sun.transform();
    for (int i = 0; i < 3; ++i) {
        SkyboxLightingPair t;
        t.skyBoxMaterial = engine::Material::create("sky" + std::to_string(i));
        t.lightingObject = &w.create("Lights" + std::to_string(i));
        t.camera = &w.create("Camera" + std::to_string(i));
        // The sun's pitch is 10, 20 and 30 degrees for treatments 0, 1 and 2, so the angle alone
        // tells which one is applied.
        t.sunEulerAngles = {10.0f * (i + 1), 0, 0};
        rig.treatments.push_back(t);
    }
    // Must be set before the first step, since that is when the rig applies its starting
    // treatment: sky2 shows without any call to cycle.
    rig.startingIndex = 2;
    s.step();
    EXPECT_EQ(engine::RenderSettings::skybox()->name, "sky2");
    // From index 2, the last of three, the next one wraps to 0. The old treatment's lights go off,
    // the new one's come on and the sun turns to 10 degrees.
    rig.CycleTreatments();
    EXPECT_EQ(rig.currentIndex, 0);
    EXPECT_EQ(engine::RenderSettings::skybox()->name, "sky0");
    EXPECT_TRUE(rig.treatments[0].lightingObject->activeSelf());
    EXPECT_FALSE(rig.treatments[2].lightingObject->activeSelf());
    EXPECT_NEAR(sun.transform().localEulerAngles().x, 10, 0.01f);

    // With an empty list there is no index to wrap to. Starting and cycling together must log the
    // message exactly once.
    auto& empty = w.create("Empty").add<LightingSwitcher>();
    s.step();
    empty.CycleTreatments();
    EXPECT_EQ(s.logs.count("LightingSwitcher: no treatments to switch between"), 1);
}

TEST(CustomMouseLook, IgnoresLookInputWhilePausedAndClampsThePitch) {
    ZombieScene s;
    auto& head = s.eng().world().create("Head").add<CustomMouseLook>();
    head.mouseXSensitivity = head.mouseYSensitivity = 100;
    s.step();
    engine::TouchInput::setAxis("Mouse X", 1);
    s.step(5);
    // Mouse X stays at 1 through the pause, so an unchanged yaw shows that the input is ignored
    // and not merely absent.
    const float yaw = head.rotY;
    EXPECT_GT(yaw, 5);
    s.gm->isPause = true;
    s.step(5);
    EXPECT_EQ(head.rotY, yaw);
    s.gm->isPause = false;
    // Negative vertical input raises rotX, so the limit reached here is +clampAngle; two seconds
    // are enough to run into it.
    engine::TouchInput::setAxis("Mouse Y", -1);
    s.runFor(2);
    EXPECT_FLOAT_EQ(head.rotX, head.clampAngle);
}

// The look turns by degrees per second: the same half second of input turns
// it as far at 25 and at 100 frames a second.
TEST(CustomMouseLook, TurnsAsFarInAGivenTimeAtAnyFrameRate) {
    // A sensitivity of 100 turns 100 degrees a second, so half a second gives 50. The tolerance of
    // 4 is one 0.04 s frame's turn (100 * 0.04), as half a second is not a whole number of such
    // frames.
    for (float frame : {0.04f, 0.01f}) {
        ZombieScene s;
        auto& head = s.eng().world().create("Head").add<CustomMouseLook>();
        head.mouseXSensitivity = 100;
        s.step();
        engine::TouchInput::setAxis("Mouse X", 1);
        s.eng().runFor(0.5f, frame);
        engine::TouchInput::setAxis("Mouse X", 0);
        EXPECT_NEAR(head.rotY, 50, 4) << "frames of " << frame << " s";
    }
}

// The free camera flies 20 m/s, 40 with Shift held, sinks at 20 m/s with
// Control and rises one frame's step per press of Space.
TEST(DeathCam, FliesAtTwentyMetresASecondAndFortyWithShift) {
    struct Case {
        // Both the trace label and the selector of the input: the code below matches its beginning
        // and end, so rewording a case changes which keys are held.
        const char* what;
        float metresInHalfASecond;
    };
    // Half a second at 20 m/s is 10 m and at 40 m/s is 20 m; a single press moves one 0.02 s
    // frame, 20 * 0.02 = 0.4 m.
    const Case cases[] = {{"forward", 10}, {"forward with Shift", 20}, {"down with Control", 10}, {"one Space", 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZombieScene s;
        auto& cam = s.eng().world().create("FreeCamera");
        cam.tag = "MainCamera";
        cam.add<engine::Camera>();
        cam.transform().setPosition({0, 10, 0});
        auto& free = cam.add<DeathCam>();
        // Without turning, the flight is a straight line, so the distance between its two ends is
        // the length flown.
        free.RotateSpeed = 0;
        s.step();
        const std::string what = c.what;
        const auto shift = engine::keyName(engine::KeyCode::LeftShift);
        const auto control = engine::keyName(engine::KeyCode::LeftControl);
        if (what.starts_with("forward")) engine::TouchInput::setAxis("Vertical", 1);
        if (what.ends_with("Shift")) engine::TouchInput::setKey(shift, true);
        if (what.ends_with("Control")) engine::TouchInput::setKey(control, true);
        if (what == "one Space") engine::Input::script().tap("touch.key:" + std::string(engine::keyName(engine::KeyCode::Space)));
        const Vec3 start = cam.transform().position();
        s.runFor(0.5f);
        EXPECT_NEAR(engine::distance(cam.transform().position(), start), c.metresInHalfASecond, 0.05f);
        engine::TouchInput::setAxis("Vertical", 0);
        engine::TouchInput::setKey(shift, false);
        engine::TouchInput::setKey(control, false);
    }
}

TEST(CustomMouseLook, ASceneWithoutAPauseMenuIsNeverPaused) {
    zombie_test::SceneOptions o;
    // There is then no manager to hold a pause flag, and the look must turn as it does when
    // unpaused.
    o.manager = false;
    ZombieScene s(o);
    auto& head = s.eng().world().create("Head").add<CustomMouseLook>();
    s.step();
    engine::TouchInput::setAxis("Mouse X", 1);
    s.step(5);
    EXPECT_GT(head.rotY, 0);
}

// A camera orbiting a target with its aiming parts wired as a scene would.
struct Orbit {
    // These refer to objects owned by the scene's world, so an Orbit must not outlive the
    // ZombieScene it was made from.
    engine::GameObject& target;
    engine::GameObject& body;
    engine::GameObject& crosshair;
    engine::Animator& anim;
    LookAndTurn& look;
};

// Wires a camera 4 m from a point 1.5 m above the target. With the target at y = 1 the orbit
// centre is (3, 2.5, -2), which the tests rely on.
Orbit orbit(ZombieScene& s) {
    auto& w = s.eng().world();
    auto& target = w.create("Target");
    target.transform().setPosition({3, 1, -2});
    auto controller = std::make_shared<engine::AnimatorController>();
    // The parameter is declared here so that a test can set it to make the player count as dead.
    controller->addBool("PlayerDead");
    auto& anim = target.add<engine::Animator>(controller);
    auto& body = w.create("Body");
    auto& crosshair = w.create("CrossHair");
    auto& look = w.create("OrbitCamera").add<LookAndTurn>();
    look.lookAt = &target.transform();
    look.head = &w.create("Head", &target.transform()).transform();
    look.Player = &body;
    look.CrossHair = &crosshair;
    // Degrees for each unit of axis input: 10 on Mouse X gives 10 * 2 = 20 a frame, and -5 on
    // Mouse Y gives 15, as pitch runs against the axis.
    look.sensitivityX = 2;
    look.sensitivityY = 3;
    look.distance = 4;
    look.YoffsetDistance = 1.5f;
    return {target, body, crosshair, anim, look};
}

TEST(LookAndTurn, OrbitsThePointAboveTheTargetAndStopsAtStraightUpOrDown) {
    ZombieScene s;
    Orbit o = orbit(s);
    s.step();
    engine::TouchInput::setAxis("Mouse X", 10);   // 20 degrees of yaw a frame, whatever the frame time
    engine::TouchInput::setAxis("Mouse Y", -5);   // 15 degrees of pitch a frame
    s.step(2);
    EXPECT_FLOAT_EQ(o.look.currentX, 40);
    EXPECT_FLOAT_EQ(o.look.currentY, 30);
    const Vec3 centre(3, 2.5f, -2);
    const Vec3 cam = o.look.transform().position();
    EXPECT_NEAR(engine::distance(cam, centre), 4, 1e-3f);
    EXPECT_GT(cam.y, centre.y);  // pitched down onto the target from above
    EXPECT_NEAR(engine::angle(o.look.transform().forward(), centre - cam), 0, 0.1f);
    EXPECT_NEAR(o.look.transform().eulerAngles().y, 40, 0.1f);
    // Twenty more frames would take the pitch from 30 to 330 degrees; it is held at 90.
    s.step(20);
    EXPECT_FLOAT_EQ(o.look.currentY, 90);
    // One frame now asks for 300 degrees the other way, which must stop at -90.
    engine::TouchInput::setAxis("Mouse Y", 100);
    s.step(2);
    EXPECT_FLOAT_EQ(o.look.currentY, -90);
    engine::TouchInput::setAxis("Mouse X", 0);
    engine::TouchInput::setAxis("Mouse Y", 0);
}

TEST(LookAndTurn, OnlyAimingWhileAliveShowsTheCrosshairAndTurnsTheBody) {
    struct Case { bool aiming, dead, turns; };
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "aiming " << c.aiming << " dead " << c.dead);
        ZombieScene s;
        Orbit o = orbit(s);
        o.anim.setBool("PlayerDead", c.dead);
        // A yaw for the body to copy. It stays at 0 degrees unless the player aims alive, so 70
        // and 0 tell the cases apart.
        o.look.currentX = 70;
        engine::TouchInput::setMouseButton(LookAndTurn::kAimButton, c.aiming);
        s.step(2);
        EXPECT_EQ(o.crosshair.activeSelf(), c.turns);
        EXPECT_NEAR(o.body.transform().eulerAngles().y, c.turns ? 70 : 0, 0.1f);
        engine::TouchInput::setMouseButton(LookAndTurn::kAimButton, false);
    }
}

TEST(LookAndTurn, HoldsTheOrbitWhilePaused) {
    ZombieScene s;
    Orbit o = orbit(s);
    s.step();
    s.gm->isPause = true;
    engine::TouchInput::setAxis("Mouse X", 10);
    s.step(3);
    // Three frames at 20 degrees each would have made 60. The single frame after the pause adds
    // just 20, so input held during a pause is not saved up.
    EXPECT_EQ(o.look.currentX, 0);
    s.gm->isPause = false;
    s.step();
    EXPECT_FLOAT_EQ(o.look.currentX, 20);
    engine::TouchInput::setAxis("Mouse X", 0);
}

}  // namespace

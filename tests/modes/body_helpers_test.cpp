#include <gtest/gtest.h>

#include "content/content.h"
#include "content/debris_templates.h"
#include "engine/character/first_person_controller.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "modes/custom_mouse_look.h"
#include "modes/death_cam.h"
#include "modes/death_zone.h"
#include "modes/flashlight.h"
#include "modes/ladder.h"
#include "modes/lighting_switcher.h"
#include "modes/splash.h"
#include "tests/zombies/zombie_scene.h"

namespace {

using engine::Vec3;
using zombie_test::ZombieScene;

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
    s.step();
    volume(s, "KillVolume", {10, 1, 10}, {3, 3, 3}).add<DeathZone>();
    s.step(3);
    EXPECT_EQ(z.HP, 0);
    EXPECT_FALSE(z.Dead);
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
    s.runFor(2);
    int splashes = 0;
    for (auto* o : s.eng().world().allObjects()) splashes += o->name == content::kWaterSplashTemplate;
    EXPECT_EQ(splashes, 1);
    s.runFor(Splash::kSplashSeconds);
    splashes = 0;
    for (auto* o : s.eng().world().allObjects()) splashes += o->name == content::kWaterSplashTemplate && !o->destroyPending();
    EXPECT_EQ(splashes, 0);
}

TEST(Ladder, ClimbsWithTheVerticalAxisAndGravityStaysOffAfterwards) {
    ZombieScene s;
    s.player->add<engine::FirstPersonController>();
    auto& ladder = volume(s, "Ladder", s.player->transform().position() + Vec3(0, 1, 0), {2, 2, 2}).add<Ladder>();
    engine::Input::script().set("axis:Vertical", 1);
    const float y = s.player->transform().position().y;
    s.step(10);
    EXPECT_TRUE(ladder.yesFPS);
    EXPECT_GT(s.player->transform().position().y, y + 0.5f);
    EXPECT_FALSE(s.player->get<engine::Rigidbody>()->useGravity());
    engine::Input::script().set("axis:Vertical", 0);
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
        t.sunEulerAngles = {10.0f * (i + 1), 0, 0};
        rig.treatments.push_back(t);
    }
    rig.startingIndex = 2;
    s.step();
    EXPECT_EQ(engine::RenderSettings::skybox()->name, "sky2");
    rig.CycleTreatments();
    EXPECT_EQ(rig.currentIndex, 0);
    EXPECT_EQ(engine::RenderSettings::skybox()->name, "sky0");
    EXPECT_TRUE(rig.treatments[0].lightingObject->activeSelf());
    EXPECT_FALSE(rig.treatments[2].lightingObject->activeSelf());
    EXPECT_NEAR(sun.transform().localEulerAngles().x, 10, 0.01f);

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
    const float yaw = head.rotY;
    EXPECT_GT(yaw, 5);
    s.gm->isPause = true;
    s.step(5);
    EXPECT_EQ(head.rotY, yaw);
    s.gm->isPause = false;
    engine::TouchInput::setAxis("Mouse Y", -1);
    s.runFor(2);
    EXPECT_FLOAT_EQ(head.rotX, head.clampAngle);
}

TEST(CustomMouseLook, ASceneWithoutAPauseMenuIsNeverPaused) {
    zombie_test::SceneOptions o;
    o.manager = false;
    ZombieScene s(o);
    auto& head = s.eng().world().create("Head").add<CustomMouseLook>();
    s.step();
    engine::TouchInput::setAxis("Mouse X", 1);
    s.step(5);
    EXPECT_GT(head.rotY, 0);
}

}  // namespace

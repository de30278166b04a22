/*
 * Checks the objects a gun leaves behind: a dropped magazine that hops, clacks on landing and
 * vanishes, and shells thrown by an ejector. Both parts run in the zombie scene with real
 * rigidbodies, so the tests read velocities, sounds and object counts after stepping the world.
 * The ejector tests use a bare shell template, so any speed the shell has sideways comes from the
 * ejector itself.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/debris_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/input/touch_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/zombie_scene.h"
#include "weapons/ejector.h"
#include "weapons/magazine_script.h"

namespace {

using engine::Vec3;

struct Companions : zombie_test::ZombieScene {
    static constexpr const char* kShell = "PlainShell";  // a body and nothing that moves it
    Companions() {
        content::registerDebrisTemplates(eng());
        eng().world().addTemplate(kShell, [](engine::GameObject& root) {
            root.add<engine::BoxCollider>().size = {0.01f, 0.01f, 0.04f};
            root.add<engine::Rigidbody>().setMass(0.05f);
        });
    }
    // Objects waiting for destruction do not count, so a despawned shell is gone from the total at
    // once.
    int live(std::string_view name) {
        int n = 0;
        for (auto* o : eng().world().allObjects()) n += o->name == name && !o->destroyPending();
        return n;
    }
};

TEST(DroppedMagazine, HopsUpClacksOnTheFloorAndIsGoneAfterItsTimer) {
    Companions s;
    // Tipped on its side: the hop is along its own up axis, not the world's.
    auto* mag = s.eng().world().clone(content::kDroppedMagazineTemplate, {0, 1.5f, 0},
                                      engine::Quat::euler({0, 0, -90}));
    ASSERT_TRUE(mag);
    auto* script = mag->get<MagazineScript>();
    ASSERT_TRUE(script && script->impactSound);
    // The raw pointer dangles once the magazine is destroyed; the Ref turns false instead and can
    // still be asked.
    engine::Ref<engine::GameObject> ref(*mag);
    s.step(2);
    // Tipped by -90 degrees about z, the magazine's up is world +x, so the velocity is turned into
    // its own axes before y is checked.
    const Vec3 v = mag->transform().inverseTransformDirection(mag->get<engine::Rigidbody>()->velocity());
    EXPECT_GT(v.y, 0.5f) << "pushed along its own up axis";
    EXPECT_FALSE(script->impactSound->isPlaying()) << "still in the air";
    bool clacked = false;
    // Stops at the first step in which the sound plays, and gives up after 200 so that a silent
    // landing fails instead of hanging.
    for (int i = 0; i < 200 && !clacked; ++i) {
        s.step();
        clacked = script->impactSound->isPlaying();
    }
    EXPECT_TRUE(clacked) << "a clack when it lands";
    // The fall must take less than 1.5 s for the magazine to be still there after this. The 1.6 s
    // that follow then pass the timer by at least 0.1 s.
    s.runFor(script->despawnTimer - 1.5f);
    EXPECT_TRUE(ref);
    s.runFor(1.6f);
    EXPECT_FALSE(ref);
}

TEST(Ejector, ThrowsAShellToTheRightOnEveryShotWhileAimingAndDropsItAfterTenSeconds) {
    Companions s;
    auto& gun = s.eng().world().create("Ejector");
    gun.transform().setPosition({0, 1.5f, 0});
    gun.transform().setRotation(engine::Quat::euler({0, 90, 0}));  // its right is world -z
    auto& ej = gun.add<Ejector>();
    ej.ShellPrefab = Companions::kShell;
    ej.minForce = 30;
    ej.maxForce = 40;
    // One step down and one step up, so that the next call counts as a new press.
    const auto shot = [&] {
        engine::TouchInput::setMouseButton(0, true);
        s.step();
        engine::TouchInput::setMouseButton(0, false);
        s.step();
    };
    shot();
    EXPECT_EQ(s.live(Companions::kShell), 0) << "no shell without aiming";
    engine::TouchInput::setMouseButton(1, true);
    engine::TouchInput::setMouseButton(0, true);
    s.step(5);
    EXPECT_EQ(s.live(Companions::kShell), 1) << "one shell per press, not per frame held";
    engine::TouchInput::setMouseButton(0, false);
    s.step();
    shot();
    EXPECT_EQ(s.live(Companions::kShell), 2);
    engine::GameObject* shell = nullptr;
    for (auto* o : s.eng().world().allObjects())
        if (o->name == Companions::kShell) shell = o;
    ASSERT_TRUE(shell);
    // The gun is turned 90 degrees about y, so a throw to its right shows as negative z.
    EXPECT_LT(shell->get<engine::Rigidbody>()->velocity().z, -0.5f) << "out of the ejector's right side";
    engine::TouchInput::setMouseButton(1, false);
    // Counted from the later shell, so both have passed their ten seconds.
    s.runFor(10 + 0.5f);
    EXPECT_EQ(s.live(Companions::kShell), 0);
}

TEST(Ejector, AMissingShellTemplateIsLoggedAndNothingBreaks) {
    Companions s;
    auto& ej = s.eng().world().create("Ejector").add<Ejector>();
    ej.ShellPrefab = "NoSuchShell";
    // Aim and fire are both held, since without aiming no shell would be asked for and the missing
    // name would not come up.
    engine::TouchInput::setMouseButton(1, true);
    engine::TouchInput::setMouseButton(0, true);
    s.step(2);
    engine::TouchInput::setMouseButton(0, false);
    engine::TouchInput::setMouseButton(1, false);
    s.step();
    EXPECT_TRUE(s.logs.contains("NoSuchShell"));
}

}  // namespace

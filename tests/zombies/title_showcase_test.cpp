// The title screen's zombies and its camera: the zombies roam on game time,
// the director switches its follow shot on game time, and the live shot turns
// to a zombie on real time, so a paused title still cuts between them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "tests/support/title_scene.h"
#include "zombies/camera_control.h"
#include "zombies/focus_script.h"
#include "zombies/menu_zombie_script.h"

namespace {

using testing_shell::Game;
using testing_shell::kFrame;

// The tests run the title just past a twenty-second turn and compare what each component had
// chosen before and after. Two of them boot the whole game and read its live zombies, director and
// shot, while the last builds tiny scenes where the number of zombies is known. Setting timeScale
// to 0 separates what waits on game time from what runs on real time. A roaming zombie's point
// counts as valid when x and z are whole numbers from -200 to 199 and y is 0.
bool isRoamPoint(engine::Vec3 p) {
    auto whole = [](float v) { return v == std::floor(v) && v >= -200 && v <= 199; };
    return whole(p.x) && whole(p.z) && p.y == 0;
}

TEST(TitleShowcase, TheTitlesZombiesRoamToANewPointEveryTwentySecondsOfGameTime) {
    Game g;
    g.boot();
    const auto zombies = engine::world().findAll<MenuZombieScript>();
    ASSERT_EQ(zombies.size(), 6u);
    std::vector<engine::Vec3> first, startedAt;
    for (MenuZombieScript* z : zombies) {
        EXPECT_EQ(z->gameObject().tag, "Zombie");
        EXPECT_TRUE(isRoamPoint(z->Position));
        EXPECT_EQ(z->agent->destination(), z->Position);
        first.push_back(z->Position);
        startedAt.push_back(z->transform().position());
    }
    // Half a second short of the turn nothing may change; the next second ends at 20.5 s, half a
    // second past it.
    g.eng().runFor(19.5f, kFrame);
    for (size_t i = 0; i < zombies.size(); ++i) EXPECT_EQ(zombies[i]->Position, first[i]);
    g.eng().runFor(1.0f, kFrame);
    int moved = 0, newPoints = 0;
    for (size_t i = 0; i < zombies.size(); ++i) {
        EXPECT_TRUE(isRoamPoint(zombies[i]->Position));
        // The range allows 400 by 400 points, so a new draw that repeats the old point is very
        // unlikely.
        newPoints += zombies[i]->Position != first[i];
        moved += engine::distance(zombies[i]->transform().position(), startedAt[i]) > 2;
    }
    EXPECT_EQ(newPoints, 6);
    // One of the six may end within 2 units of its start, for instance when its point lies close
    // by.
    EXPECT_GE(moved, 5) << "they walk towards their points on the set's navigation mesh";
}

/// The title camera stands a few metres from the zombie the shot follows and faces the one it looks at.
void expectOnScreen(const engine::VirtualCamera& shot) {
    const engine::Transform& eye = engine::Camera::main()->transform();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(shot.follow.get(), nullptr);
    ASSERT_NE(shot.lookAt.get(), nullptr);
    const float apart = engine::distance(eye.position(), shot.follow->position());
    EXPECT_GT(apart, 2.0f);
    EXPECT_LT(apart, 10.0f) << "the camera follows its zombie";
    // The followed and the watched zombie may differ, so distance is measured to the first and
    // direction to the second. A dot product above 0.999 allows about 2.5 degrees of error.
    const engine::Vec3 towards = (shot.lookAt->position() - eye.position()).normalized();
    EXPECT_GT(engine::dot(eye.forward(), towards), 0.999f) << "and faces the one it looks at";
}

TEST(TitleShowcase, TheTitleCameraFollowsAZombieAndAPausedTitleStillTurnsToAnother) {
    Game g;
    g.boot();
    auto* director = engine::world().findFirst<CameraControl>();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->virtualCamera.get(), nullptr);
    engine::VirtualCamera& shot = *director->virtualCamera;
    g.step();
    expectOnScreen(shot);
    EXPECT_EQ(shot.follow->gameObject().tag, "Zombie");
    EXPECT_EQ(shot.lookAt->gameObject().tag, "Zombie");

    auto* zombie = engine::world().findFirst<MenuZombieScript>();
    const engine::Vec3 roaming = zombie->Position;
    engine::time().timeScale = 0;
    engine::Transform* followed = shot.follow.get();
    // A new pick may be the same zombie again, so a cleared target is the sure sign that one was
    // made.
    shot.lookAt = nullptr;
    g.eng().runFor(20.5f, kFrame);
    EXPECT_NE(shot.lookAt.get(), nullptr) << "the focus turns on real time";
    EXPECT_EQ(shot.follow.get(), followed) << "the director waits on game time";
    EXPECT_EQ(zombie->Position, roaming) << "so do the zombies";
    g.step();
    expectOnScreen(shot);

    engine::time().timeScale = 1;
    // Cleared for the same reason as lookAt above; 20.5 s of game time covers a full wait, however
    // much of it was left when the clock stopped.
    shot.follow = nullptr;
    g.eng().runFor(20.5f, kFrame);
    EXPECT_NE(shot.follow.get(), nullptr) << "the director picks again on game time";
    EXPECT_NE(zombie->Position, roaming);
    g.step();
    expectOnScreen(shot);
}

// A scene of its own: a virtual camera with both components and `zombies` zombies.
void buildShowcase(engine::World& w, int zombies) {
    for (int i = 0; i < zombies; ++i) {
        auto& z = w.create("Zombie" + std::to_string(i));
        // The tag alone makes these zombies: they have no MenuZombieScript and stay where they are
        // put.
        z.tag = "Zombie";
        z.transform().setPosition({static_cast<float>(i) * 3, 0, 5});
    }
    auto& shot = w.create("Shot");
    shot.add<engine::VirtualCamera>();
    shot.add<FocusScript>();
    // The director is given no virtualCamera here, so it has to find the shot by itself.
    w.create("Director").add<CameraControl>();
}

TEST(TitleShowcase, WithOneZombieBothShotsAreOfItAndWithNoneTheCamerasSaySoAndKeepTheirShots) {
    {
        // Each engine lives in its own block, so the first is gone before the second starts and
        // engine::world() means the right one.
        engine::Engine eng;
        eng.world().addScene(0, "StartScreen", [](engine::World& w, engine::Scene&) { buildShowcase(w, 1); });
        eng.world().load(0);
        eng.run(2, kFrame);
        engine::VirtualCamera* shot = engine::world().findFirst<engine::VirtualCamera>();
        engine::Transform* only = &engine::world().find("Zombie0")->transform();
        // 45 s spans two turns of twenty seconds, and each has to settle on the only zombie again.
        eng.runFor(45, kFrame);
        EXPECT_EQ(shot->follow.get(), only);
        EXPECT_EQ(shot->lookAt.get(), only);
    }
    {
        engine::Engine eng;
        // Capturing starts before the scene loads, so messages logged during loading count too.
        engine::LogCapture log;
        eng.world().addScene(0, "StartScreen", [](engine::World& w, engine::Scene&) { buildShowcase(w, 0); });
        eng.world().load(0);
        eng.runFor(45, kFrame);
        // Several turns pass without a zombie, yet each component reports it once, not at every
        // turn.
        EXPECT_EQ(log.count("FocusScript: no object tagged \"Zombie\" in the scene; the camera keeps its shot"), 1);
        EXPECT_EQ(log.count("CameraControl: no object tagged \"Zombie\" in the scene; the camera keeps its shot"), 1);
        EXPECT_EQ(engine::world().findFirst<engine::VirtualCamera>()->lookAt.get(), nullptr);
    }
}

}  // namespace

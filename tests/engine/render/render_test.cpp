/*
 * Exercises cameras, particle systems, renderer materials, device settings and virtual cameras
 * against a live Engine. Each test builds its Engine first, because engine::world() and the static
 * settings calls take no engine argument and work on state tied to the one that is alive. Objects
 * are then created in that world, configured, and read back either at once or after frame() or
 * run() has moved game time on. Components are held by reference and belong to their game objects,
 * so they must not be used once the Engine leaves scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/engine.h"
#include "engine/render/render.h"

namespace {

using engine::Camera;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

// Compares axis by axis, so a failure names the component that is off. The reported line is the
// one in here, not the caller's.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Needs a live Engine in the calling test. The default tag keeps a camera from being picked as the
// tagged main one, so it can only become main as the fallback.
Camera& makeCamera(const char* name, const char* tag = "Untagged") {
    GameObject& o = engine::world().create(name);
    o.tag = tag;
    return o.add<Camera>();
}

TEST(CameraRays, ViewportCentreRayRunsAlongTheCameraForward) {
    Engine e;
    Camera& cam = makeCamera("cam");
    cam.transform().setPosition({1, 2, 3});
    // Pitch and yaw are both non-zero and the position is off the origin, so a ray that ignored
    // either part of the transform would miss the expected values.
    cam.transform().setEulerAngles({20, 35, 0});
    engine::Ray ray = cam.viewportPointToRay({0.5f, 0.5f, 0});
    Vec3 forward = cam.transform().forward();
    expectNear(ray.direction, forward);
    // Rays start on the near plane, not at the camera's position, hence the added forward *
    // nearClipPlane.
    expectNear(ray.origin, Vec3{1, 2, 3} + forward * cam.nearClipPlane);
    // The screen centre is the same ray.
    engine::Ray fromPixel = cam.screenPointToRay({960, 540, 0});
    expectNear(fromPixel.direction, forward);
}

TEST(CameraRays, CornersFollowTheVerticalFieldOfViewAndTheAspect) {
    Engine e;
    engine::Screen::setResolution(1600, 800, true);
    Camera& cam = makeCamera("cam");
    cam.fieldOfView = 90;  // tan(45°) = 1: the top edge is 1 up per unit forward
    // Top right: x = aspect (2), y = 1, z = 1 in camera space; the identity
    // rotation keeps that in world space (y up, z forward, x right).
    engine::Ray ray = cam.screenPointToRay({1600, 800, 0});
    // Pixel (1600, 800) is viewport (1, 1), which gives (2, 1, 1) before normalising, about
    // (0.816, 0.408, 0.408) after it.
    expectNear(ray.direction, Vec3{2, 1, 1}.normalized());
    engine::Ray bottomLeft = cam.viewportPointToRay({0, 0, 0});
    expectNear(bottomLeft.direction, Vec3{-2, -1, 1}.normalized());
    // A point along a ray projects back onto the viewport point it came from.
    Vec3 v = cam.worldToViewportPoint(cam.viewportPointToRay({0.25f, 0.75f, 0}).at(7));
    // Viewport x 0.25 gives (2 * 0.25 - 1) * 2 = -1 per unit forward, and dividing by the aspect
    // on the way back restores 0.25. The distance 7 cancels out, as it would for another point
    // ahead on the ray.
    EXPECT_NEAR(v.x, 0.25f, 1e-4f);
    EXPECT_NEAR(v.y, 0.75f, 1e-4f);
}

TEST(Cameras, MainIsTheEnabledTaggedOneElseTheFirstEnabled) {
    Engine e;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = makeCamera("first");
    Camera& tagged = makeCamera("tagged", "MainCamera");
    Camera& last = makeCamera("last");
    EXPECT_EQ(Camera::main(), &tagged);
    // Disabling the component is enough to lose the main role; the tag alone does not keep it.
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), &last);
    // Only "last" counts now: "tagged" has its component disabled and "first" sits on an inactive
    // object.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    tagged.setEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);
    engine::destroy(tagged.gameObject());
    // A frame runs after destroy() before the lookup is checked, so the removal has been carried
    // out by then.
    e.frame(0.02f);
    EXPECT_EQ(Camera::main(), &last);
}

// The screen shows the camera drawn last: the deepest, the latest enabled
// among equals, whichever of them is the main one.
TEST(Cameras, OnScreenIsTheDeepestEnabledCameraTheLatestEnabledAmongEquals) {
    Engine e;
    EXPECT_EQ(Camera::onScreen(), nullptr);
    Camera& eye = makeCamera("eye", "MainCamera");
    EXPECT_EQ(Camera::onScreen(), &eye);
    Camera& free = makeCamera("free");
    EXPECT_EQ(Camera::onScreen(), &free) << "drawn after the eye, at the same depth";
    free.gameObject().setActive(false);
    EXPECT_EQ(Camera::onScreen(), &eye);
    free.depth = 1;
    free.gameObject().setActive(true);
    // Switching the eye off and on makes it the latest enabled, so only the greater depth can keep
    // "free" on screen.
    eye.setEnabled(false);
    eye.setEnabled(true);
    EXPECT_EQ(Camera::onScreen(), &free) << "deeper, though the eye came back later";
    EXPECT_EQ(Camera::main(), &eye) << "the main camera stays the tagged one";
    Camera& behind = makeCamera("behind");
    // "behind" is the latest enabled camera here, which shows that enabling order does not outrank
    // depth.
    behind.depth = -1;
    free.setEnabled(false);
    EXPECT_EQ(Camera::onScreen(), &eye) << "a shallower camera is drawn under it";
}

TEST(Particles, NonLoopingSystemStopsAfterItsDurationInGameTime) {
    Engine e;
    GameObject& o = engine::world().create("smoke");
    // The object stays inactive while the system is set up, so playOnAwake is already false when
    // activation would otherwise start it.
    o.setActive(false);
    auto& ps = o.add<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 1;
    o.setActive(true);
    EXPECT_FALSE(ps.isPlaying());
    ps.play();
    // Nine frames make 0.9 s, short of the 1 s duration; the tenth reaches it and the system stops
    // by itself.
    e.run(9, 0.1f);
    EXPECT_TRUE(ps.isPlaying());
    e.frame(0.1f);
    EXPECT_FALSE(ps.isPlaying());

    // Game time: at time scale 0 it stands still.
    ps.play();
    e.clock().timeScale = 0;
    // 30 frames of 0.1 s would be three times the duration if unscaled time were counted.
    e.run(30, 0.1f);
    EXPECT_TRUE(ps.isPlaying());
}

TEST(Particles, LoopingAndAwakeSystemsKeepPlaying) {
    Engine e;
    GameObject& o = engine::world().create("fire");
    o.setActive(false);
    auto& ps = o.add<engine::ParticleSystem>();
    ps.duration = 0.5f;
    EXPECT_FALSE(ps.isPlaying());
    o.setActive(true);  // plays on awake
    EXPECT_TRUE(ps.isPlaying());
    // 2 s of play is four rounds of the 0.5 s duration, so time() has to wrap to stay below 0.5.
    e.run(20, 0.1f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_LT(ps.time(), 0.5f);
    ps.stop();
    EXPECT_TRUE(ps.isStopped());
}

TEST(Particles, PausingTwiceStillResumesWherePlaybackStopped) {
    Engine e;
    auto& ps = engine::world().create("flame").add<engine::ParticleSystem>();
    ps.duration = 2;
    ps.loop = false;
    e.run(5, 0.1f);
    const float at = ps.time();
    ps.pause();
    ps.pause();  // e.g. a pause menu and a tip panel both hold it
    EXPECT_TRUE(ps.isPaused());
    e.run(5, 0.1f);
    EXPECT_FLOAT_EQ(ps.time(), at);
    // Pauses are not counted: a single play() undoes both, and it carries on from the held time
    // instead of starting at 0.
    ps.play();
    EXPECT_NEAR(ps.time(), at, 1e-6f) << "play resumes a paused system";
    ps.stop();
    ps.pause();
    EXPECT_TRUE(ps.isStopped()) << "pausing a stopped system leaves it stopped";
}

TEST(Renderers, OwnMaterialIsACopySoTintingStaysOnOneObject) {
    Engine e;
    auto skin = engine::Material::create("Skin", engine::Color::white());
    auto& a = engine::world().create("a").add<engine::SkinnedMeshRenderer>();
    auto& b = engine::world().create("b").add<engine::SkinnedMeshRenderer>();
    a.setSharedMaterial(skin);
    b.setSharedMaterial(skin);
    // material() gives this renderer its own copy, so the colour written next reaches neither the
    // shared skin nor b, which still points at the original.
    auto mine = a.material();
    mine->color = engine::Color::black();
    EXPECT_EQ(a.material(), mine);  // the same copy every time
    EXPECT_EQ(skin->color, engine::Color::white());
    EXPECT_EQ(b.sharedMaterial(), skin);
    EXPECT_EQ(mine->name, "Skin (Instance)");
}

TEST(Settings, GraphicsMemoryScreenAndQualityAreSettablePerEngine) {
    {
        // The inner scope ends this engine before the next one is built, so the later checks show
        // that changed settings do not carry over.
        Engine e;
        engine::SystemInfo::setGraphicsMemorySize(1999);
        EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), 1999);
        engine::Screen::setResolution(1280, 720, false);
        EXPECT_EQ(engine::Screen::width(), 1280);
        EXPECT_FALSE(engine::Screen::fullScreen());
        engine::QualitySettings::setAntiAliasing(4);
        engine::QualitySettings::setMasterTextureLimit(2);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), 4);
        EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 2);
    }
    Engine fresh;
    EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), 4096);
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 0);
}

TEST(Settings, NonsenseValuesLogAndStaySafe) {
    Engine e;
    engine::LogCapture logs;
    // Bad values are handled in two ways. A zero width or a negative memory size is refused and
    // the old value stays; the quality numbers are pulled to a permitted one, 3 samples to 2,
    // limit -1 to 0, level 9 to 5.
    engine::Screen::setResolution(0, 720, true);
    EXPECT_EQ(engine::Screen::width(), 1920);
    engine::QualitySettings::setAntiAliasing(3);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 2);
    engine::QualitySettings::setMasterTextureLimit(-1);
    EXPECT_EQ(engine::QualitySettings::masterTextureLimit(), 0);
    engine::QualitySettings::setQualityLevel(9);
    EXPECT_EQ(engine::QualitySettings::qualityLevel(), 5);
    engine::SystemInfo::setGraphicsMemorySize(-5);
    EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), 4096);
    // One line for each of the five bad calls, so none is corrected silently.
    EXPECT_EQ(logs.lines().size(), 5u);
}

TEST(Settings, AntiAliasingTakesTheNearestSampleCountFromAnyStoredNumber) {
    // The stored setting comes from a file on the device: any int may turn up.
    Engine e;
    engine::LogCapture logs;
    struct Case { int32_t stored, samples; };
    // 1 lies midway between 0 and 2 and goes to the lower count. The smallest int32_t matters
    // because its distance to 8 does not fit in 32 bits.
    for (Case c : {Case{std::numeric_limits<int32_t>::min(), 0}, Case{-3, 0}, Case{1, 0}, Case{5, 4}, Case{8, 8},
                   Case{std::numeric_limits<int32_t>::max(), 8}}) {
        engine::QualitySettings::setAntiAliasing(c.stored);
        EXPECT_EQ(engine::QualitySettings::antiAliasing(), c.samples) << c.stored;
    }
}

TEST(VirtualCameras, TheLiveShotPlacesTheMainCamera) {
    Engine e;
    Camera& cam = makeCamera("Main Camera", "MainCamera");
    GameObject& zombieA = engine::world().create("zombieA");
    zombieA.transform().setPosition({10, 0, 0});
    GameObject& zombieB = engine::world().create("zombieB");
    zombieB.transform().setPosition({0, 0, 20});

    auto& low = engine::world().create("vcam low").add<engine::VirtualCamera>();
    low.priority = 5;
    low.follow = &zombieB.transform();
    auto& shot = engine::world().create("vcam").add<engine::VirtualCamera>();
    shot.follow = &zombieA.transform();
    shot.lookAt = &zombieB.transform();
    shot.followOffset = {0, 2, 0};
    // shot keeps its default priority and still wins over the 5 given to low.
    EXPECT_EQ(engine::VirtualCamera::live(), &shot);

    e.frame(0.02f);
    expectNear(cam.transform().position(), {10, 2, 0});
    // The aim is taken from the camera's position after the offset, (10, 2, 0), not from the
    // followed object, so the direction is (-10, -2, 20) normalised.
    expectNear(cam.transform().forward(), (Vec3{0, 0, 20} - Vec3{10, 2, 0}).normalized());

    engine::destroy(zombieA);  // a lost target leaves the camera where it is
    e.frame(0.02f);
    e.frame(0.02f);
    // Staying put also means the camera did not jump to low's target at (0, 0, 20).
    expectNear(cam.transform().position(), {10, 2, 0});
}

}  // namespace

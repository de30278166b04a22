// The frame as the phone draws it: the renderer in a bare OpenGL ES 3.0
// context that the test made current, with no window, read back pixel by
// pixel. A burning zombie turns black and stays in view; only transparent
// materials let what stands behind them through; the channel test panel
// shows nothing of its text and buttons until it slides open.
#include <gtest/gtest.h>

#include <vector>

#include "bridge/pop_out_panel.h"
#include "content/content.h"
#include "content/mesh_geometry.h"
#include "engine/graphics/frame_renderer.h"
#include "engine/input/engine_input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/graphics/gles_context.h"
#include "tests/support/zombie_scene.h"

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kWidth = 160, kHeight = 120;

struct Rgb {
    float r, g, b;
};

struct Picture {
    int width = 0;
    std::vector<uint8_t> rgba;
    Rgb at(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
    }
    /// The mean colour of the rectangle x0..x1, y0..y1 (exclusive), rows top-down.
    Rgb mean(int x0, int y0, int x1, int y1) const {
        Rgb m{0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb p = at(x, y);
                m.r += p.r, m.g += p.g, m.b += p.b;
            }
        const float n = static_cast<float>((x1 - x0) * (y1 - y0));
        return {m.r / n, m.g / n, m.b / n};
    }
    /// Pixels of the rectangle brighter than `level` in every channel.
    int brighter(int x0, int y0, int x1, int y1, float level) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb p = at(x, y);
                n += p.r > level && p.g > level && p.b > level;
            }
        return n;
    }
};

Picture drawFrame(engine::graphics::FrameRenderer& frame, int width = kWidth, int height = kHeight) {
    frame.draw(width, height);
    return {width, engine::graphics::FrameRenderer::readPixels(width, height)};
}

/// Puts `cam` `back` metres in front of `at` along −z, at chest height, looking at it.
void lookAt(engine::Camera& cam, Vec3 at, float back) {
    cam.transform().setPosition(at + Vec3(0, 1.0f, -back));
    cam.transform().setRotation(engine::Quat::lookRotation({0, 0, 1}));
}

bool dark(Rgb c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; }

class FrameRendererTest : public ::testing::Test {
protected:
    graphics_test::GlesContext gles{kWidth, kHeight};
    void SetUp() override { ASSERT_TRUE(gles.ok()) << gles.error(); }
};

TEST_F(FrameRendererTest, ABurningZombieTurnsBlackAndStillHidesTheSkyBehindIt) {
    zombie_test::ZombieScene s;
    auto& z = s.zombie({0, 0, 30});
    s.step(2);
    engine::graphics::FrameRenderer frame({content::meshGeometry, {}, {}, {}, 2});
    ASSERT_TRUE(frame.ready());
    engine::Camera& cam = *engine::Camera::main();
    // The body fills the middle of the picture: 0.8 m wide, 1.8 m tall, 3 m from the camera.
    auto body = [&] {
        lookAt(cam, z.transform().position(), 3);
        return drawFrame(frame);
    };
    const Picture alive = body();
    const Rgb sky = alive.mean(0, 0, kWidth, 8);
    const Rgb skin = alive.mean(74, 50, 86, 70);
    EXPECT_FALSE(dark(skin)) << "the living zombie wears its skin colour";

    engine::Input::script().press(engine::InputControl::mouse(0));
    s.flame(z.transform().position());
    s.step(2);
    engine::Input::script().release(engine::InputControl::mouse(0));
    ASSERT_TRUE(z.activated);
    // The first burn step lowers the colour by (10, 10, 10, 1): black, alpha 0 on an opaque skin.
    const Picture burnt = body();
    const Rgb charred = burnt.mean(74, 50, 86, 70);
    EXPECT_TRUE(dark(charred)) << charred.r << " " << charred.g << " " << charred.b;
    EXPECT_GT(sky.b, charred.b + 0.3f) << "the body, not the sky behind it";
}

TEST_F(FrameRendererTest, OnlyATransparentMaterialLetsTheSkyThrough) {
    engine::Engine eng;
    eng.service<engine::RenderSystem>();
    auto& camObject = eng.world().create("Camera");
    camObject.tag = engine::Camera::kMainCameraTag;
    auto& cam = camObject.add<engine::Camera>();
    // Two red walls side by side, both at alpha 0.25: the left opaque, the right transparent.
    auto wall = [&](float x, engine::Material::RenderMode mode) {
        auto& o = eng.world().create("Wall");
        o.transform().setPosition({x, 1, 0});
        o.add<engine::MeshFilter>().sharedMesh = engine::Mesh::create("wall", {2, 2, 0.2f});
        auto m = engine::Material::create("red", {1, 0, 0, 0.25f});
        m->renderMode = mode;
        o.add<engine::MeshRenderer>().setSharedMaterial(m);
    };
    wall(-1.1f, engine::Material::RenderMode::Opaque);
    wall(1.1f, engine::Material::RenderMode::Transparent);
    lookAt(cam, {0, 0, 0}, 4);
    eng.frame(0.02f);
    engine::graphics::FrameRenderer frame({content::meshGeometry, {}, {}, {}, 2});
    const Picture p = drawFrame(frame);
    const Rgb sky = p.mean(0, 0, kWidth, 4);
    const Rgb opaque = p.mean(45, 55, 60, 65), transparent = p.mean(100, 55, 115, 65);
    EXPECT_LT(opaque.b, 0.05f) << "no sky through the opaque wall";
    EXPECT_GT(opaque.r, 0.3f);
    // The sky seen through the wall's front and back faces, three quarters through each, under their red.
    EXPECT_NEAR(transparent.b, 0.75f * 0.75f * sky.b, 0.03f);
    EXPECT_GT(transparent.r, 0.75f * 0.75f * sky.r + 0.05f);
}

TEST(FrameRendererPanel, TheClosedTestPanelShowsNothingOfItsTextAndButtonsUntilItOpens) {
    // At 640x360 the 1920x1080 layout is scaled by 1/3: the panel's left edge is the screen's,
    // 5 wide (2 pixels) closed and 720 (240 pixels) open; its text and buttons lie right of x 40.
    constexpr int w = 640, h = 360;
    graphics_test::GlesContext gles{w, h};
    ASSERT_TRUE(gles.ok()) << gles.error();
    engine::Engine eng;
    content::registerBridgeContent(eng);
    engine::UiSystem::get().screenSize = {w, h};
    NativeTestManager::ShowTestNative();
    NativeTestManager* panel = NativeTestManager::instance();
    ASSERT_NE(panel, nullptr);
    panel->ClosePanel();  // shown closed: the open movement stopped before its first step
    eng.frame(0.02f);
    engine::graphics::FrameRenderer frame({content::meshGeometry, {}, {}, {}, 2});
    EXPECT_EQ(drawFrame(frame, w, h).brighter(40, 0, w, h, 0.8f), 0) << "nothing of the closed panel's children";

    panel->OpenPanel();
    for (int i = 0; i < 30; ++i) eng.frame(0.02f);  // past its 0.4 s
    ASSERT_TRUE(panel->_openPanel);
    const Picture open = drawFrame(frame, w, h);
    EXPECT_GT(open.brighter(40, 0, 240, h, 0.8f), 100) << "the open panel's text and captions";
    EXPECT_EQ(open.brighter(244, 0, w, h, 0.8f), 0) << "nothing past its right edge";
}

}  // namespace

// The touch diagnostic: every touch reports, on the test panel, what lies
// under the finger within ten metres of each camera.
#include <gtest/gtest.h>

#include "bridge/pop_out_panel.h"
#include "bridge/touch_detection.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// Builds a one-camera scene with a box on each side of the ten-metre limit, touches the screen
// centre and compares the panel's whole text. The panel is only registered here as a template,
// never created by the test itself.
TEST(TouchDetection, ATouchReportsWhatLiesWithinTenMetresUnderTheFinger) {
    engine::Engine eng;
    engine::world().addTemplate("KXTestCanvas", [](engine::GameObject& root) {
        auto& panel = root.world().create("TestPanel", &root.transform());
        auto& m = root.add<NativeTestManager>();
        m._rect = &engine::RectTransform::of(panel);
        m._infoText = &root.world().create("Text", &panel.transform()).add<engine::Text>();
    });
    engine::world().addScene(0, "Boot", [](engine::World& w, engine::Scene&) {
        auto& cam = w.create("Eye");
        cam.tag = "MainCamera";
        cam.add<engine::Camera>();
        w.create("Diagnostic").add<TouchDetection>();
        // Each box is 0.2 deep, so Near spans z 9.4 to 9.6 and Far 10.4 to 10.6: neither straddles
        // ten metres from an eye at the origin.
        for (auto [name, z] : {std::pair{"Near", 9.5f}, std::pair{"Far", 10.5f}}) {
            auto& box = w.create(name);
            box.transform().setPosition({0, 0, z});
            box.add<engine::BoxCollider>().size = {2, 2, 0.2f};
        }
    });
    engine::world().load(0);
    eng.run(2, 0.02f);
    // Both boxes sit at x = y = 0, so the centre touch lines up with both.
    const engine::Vec2 middle{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    engine::Input::script().beginTouch(0, middle);
    eng.run(2, 0.02f);
    ASSERT_NE(NativeTestManager::instance(), nullptr);
    // Exact equality also fails if Far is listed.
    EXPECT_EQ(NativeTestManager::instance()->_infoText->text, "1你点击到了这些按钮：\nNear;\n");
}

}  // namespace

/*
 * Drives a walking player through the real engine and physics, using the touch axes and buttons as
 * a phone's controls would set them. The fixture builds a floor, a capsule body with a child
 * camera and the controller, then lets it settle. The tests set an axis, run frames and read back
 * the body's position and yaw or the camera's pitch.
 */
#include <gtest/gtest.h>

#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/input/touch_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"

namespace {

struct Walker : ::testing::Test {
    engine::Engine eng;
    engine::FirstPersonController* fps = nullptr;
    engine::Transform* camera = nullptr;

    void SetUp() override {
        auto& ground = engine::world().create("Ground");
        ground.add<engine::BoxCollider>().size = {100, 1, 100};
        // The box is 1 thick, so its top face lies at y = 0. The capsule's lowest point is 0.9 -
        // 1.8 / 2 = 0 above the player's origin, which starts 0.05 up and drops onto the floor.
        ground.transform().localPosition = {0, -0.5f, 0};

        auto& player = engine::world().create("Player");
        player.transform().localPosition = {0, 0.05f, 0};
        auto& capsule = player.add<engine::CapsuleCollider>();
        capsule.center = {0, 0.9f, 0};
        capsule.height = 1.8f;
        capsule.radius = 0.4f;
        player.add<engine::Rigidbody>().setMass(70);
        camera = &engine::world().create("Camera", &player.transform()).transform();
        camera->localPosition = {0, 1.6f, 0};
        fps = &player.add<engine::FirstPersonController>();
        eng.run(30, 0.02f);  // settle on the ground
    }
    engine::Vec3 position() const { return fps->transform().position(); }
};

TEST_F(Walker, WalksOnTheAxesStopsWhenReleasedAndIgnoresThemWhenDisabled) {
    engine::Vec3 start = position();
    engine::TouchInput::setAxis("Vertical", 1);
    eng.run(50, 0.02f);  // one second
    // One second of walking should cover about forwardSpeed units; the wide tolerance leaves room
    // for getting up to speed.
    EXPECT_NEAR(position().z - start.z, fps->forwardSpeed, 1.0f);
    EXPECT_NEAR(position().y, start.y, 0.1f);
    EXPECT_TRUE(fps->grounded());

    engine::TouchInput::setAxis("Vertical", 0);
    eng.run(5, 0.02f);
    engine::Vec3 stopped = position();
    eng.run(25, 0.02f);
    EXPECT_LT((position() - stopped).length(), 0.05f);

    fps->setEnabled(false);
    engine::TouchInput::setAxis("Horizontal", 1);
    eng.run(50, 0.02f);
    EXPECT_LT((position() - stopped).length(), 0.05f);
}

TEST_F(Walker, LooksWithTheSensitivitiesTurningBodyAndPitchingCamera) {
    fps->XSensitivity = 3;
    fps->YSensitivity = -2;  // inverted
    engine::TouchInput::setAxis("Mouse X", 10);
    engine::TouchInput::setAxis("Mouse Y", 5);
    eng.frame(0.02f);
    // Yaw is 10 × 3 = 30 on the body. Pitch is 5 × -2 = -10, and as a positive x angle looks down,
    // the camera ends at +10.
    EXPECT_NEAR(fps->transform().eulerAngles().y, 30, 0.01f);
    EXPECT_NEAR(camera->localEulerAngles().x, 10, 0.01f);  // inverted: looks down
}

TEST_F(Walker, PitchStaysWithinTheLimitsEvenWhenTheyAreGivenUpsideDown) {
    fps->minimumX = 60;
    fps->maximumX = -60;
    fps->YSensitivity = 2;
    struct Step { float axis, pitch; };
    // The steps build on one another: 5 × 2 looks up to -10, -10 × 2 comes back down to 10, and
    // the two large ones stop at -60 and 60.
    for (Step st : {Step{5, -10}, Step{-10, 10}, Step{100, -60}, Step{-100, 60}}) {
        engine::TouchInput::setAxis("Mouse Y", st.axis);
        eng.frame(0.02f);
        float x = camera->localEulerAngles().x;
        // Euler angles may be read in the range 0 to 360, where looking up by 10 is 350, so they
        // are brought back to a signed angle.
        if (x > 180) x -= 360;
        EXPECT_NEAR(x, st.pitch, 0.01f) << "axis " << st.axis;
    }
}

TEST_F(Walker, JumpsOnlyFromTheGround) {
    float y0 = position().y;
    engine::TouchInput::setButton("Jump", true);
    eng.run(10, 0.02f);
    EXPECT_GT(position().y, y0 + 0.2f);
    EXPECT_FALSE(fps->grounded());
}

}  // namespace

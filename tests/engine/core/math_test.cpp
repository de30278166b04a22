/*
 * Checks the engine's rotation conventions, its clamped interpolation and the step between local
 * and world space. Rotations are compared by the vectors they turn, since a quaternion and its
 * negative have opposite components yet turn alike.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

using engine::Quat;
using engine::Vec3;

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAnglesFollowYUpZForwardConventions) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());  // yaw right
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());   // pitch down
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());       // roll left
    // The angles may come back as other numbers, such as -10 for 350, so only the rotation rebuilt
    // from them has to agree.
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 45, 0}, Vec3{0, 270, 15}, Vec3{80, 200, 300}})
        expectNear(Quat::euler(Quat::euler(e).eulerAngles()) * Vec3{1, 2, 3}, Quat::euler(e) * Vec3{1, 2, 3});
}

TEST(Math, LookRotationAndInterpolationClampTheirFactor) {
    expectNear(Quat::lookRotation({1, 0, 1}) * Vec3::forward(), Vec3{1, 0, 1}.normalized());
    Quat a = Quat::identity(), b = Quat::euler(0, 90, 0);
    // Held at 1, the factor gives the full 90 degrees; unclamped, 2 would turn forward by 180.
    expectNear(engine::slerp(a, b, 2.0f) * Vec3::forward(), Vec3::right());
    expectNear(engine::slerp(a, b, 0.5f) * Vec3::forward(), Vec3{1, 0, 1}.normalized());
    expectNear(engine::lerp(Vec3{}, Vec3{10, 0, 0}, -1.0f), Vec3{});
}

TEST(Math, ChildTransformsTurnFromLocalIntoWorldSpace) {
    engine::Engine eng;
    auto& parent = engine::world().create("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = Quat::euler(0, 90, 0);
    auto& child = engine::world().create("child", &parent.transform());
    child.transform().localPosition = {0, 0, 2};
    // The parent's yaw turns {0, 0, 2} into {2, 0, 0}, and its position adds 10.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), Vec3::right());
    child.transform().setPosition({10, 5, 0});
    expectNear(child.transform().localPosition, {0, 5, 0});
    // Detaching keeps the world pose, so the local values must change.
    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), {10, 5, 0});
    expectNear(child.transform().forward(), Vec3::right());
}

}  // namespace

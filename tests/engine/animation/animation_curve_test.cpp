/*
 * Checks reads from curves: along the end slopes outside the keys, between keys with flat slopes,
 * and from a curve with no keys.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_curve.h"

namespace {

using engine::AnimationCurve;

TEST(AnimationCurve, ReadsPastItsEndsAlongTheEndSlopesInsteadOfHoldingTheEndValues) {
    const AnimationCurve line = AnimationCurve::linear(0, 0, 1, 1);
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
    struct Case {
        // Held by reference, so both curves must outlive the table. Past the last key at 1, the
        // line with slope 1 reads 1.2 at 1.2, while the flat end stays at 1.0.
        const AnimationCurve& curve;
        float time, value;
    } cases[] = {
        {line, 0.25f, 0.25f}, {line, 1.2f, 1.2f}, {line, -0.3f, -0.3f},
        {ease, 0.5f, 0.5f},   {ease, 1.2f, 1.0f}, {ease, -0.3f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.time), c.value, 1e-5f) << c.time;
    // A flat-ended curve is slow at its ends: a quarter of the way reads less than a quarter.
    EXPECT_LT(ease.evaluate(0.25f), 0.25f);
    EXPECT_GT(ease.evaluate(0.25f), 0.0f);
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSortedAndAnEmptyCurveReadsZero) {
    AnimationCurve c;
    EXPECT_EQ(c.evaluate(3), 0);
    c.addKey({1, 10, 0, 0});
    c.addKey({0, 0, 0, 0});
    EXPECT_FLOAT_EQ(c.evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.evaluate(1), 10);
    EXPECT_NEAR(c.evaluate(0.5f), 5, 1e-5f);
}

}  // namespace

// The phone's graphics API on the desktop: GameScene drawn through an OpenGL
// ES 3.0 context shows what the OpenGL 3.3 one shows, pixel for pixel within
// a small difference.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/window/window_run.h"

namespace {

using window_test::Shot;

/// Mean over all pixels of the mean absolute difference of their red, green
/// and blue levels, on the 0..255 scale of the picture.
double meanDifference(const Shot& a, const Shot& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    return sum / 3.0 / static_cast<double>(a.rgba.size() / 4);
}

TEST(GlesShot, GameSceneAtTwentySecondsLooksTheSameThroughOpenGlEsAsThroughOpenGl) {
    const Shot gl = window_test::run("--seed 1 --scene 4 --screenshot-at 20", "gl_20s");
    const Shot es = window_test::run("--gles --seed 1 --scene 4 --screenshot-at 20", "gles_20s");
    ASSERT_TRUE(gl.ok()) << gl.log;
    ASSERT_TRUE(es.ok()) << es.log;
    EXPECT_NE(es.log.find("OpenGL ES 3."), std::string::npos) << "the run drew through OpenGL ES:\n" << es.log;
    EXPECT_EQ(gl.log.find("OpenGL ES"), std::string::npos) << gl.log;
    ASSERT_EQ(es.width, gl.width);
    ASSERT_EQ(es.height, gl.height);
    const double diff = meanDifference(gl, es);
    std::printf("GameScene, seed 1, 20 s: mean per-pixel difference OpenGL ES 3.0 vs OpenGL 3.3 = %.4f of 255\n", diff);
    EXPECT_LT(diff, 1.0) << "the same frame, the same pixels within rounding";
    // Not a blank frame either way: the sky at the top and the dirt below differ.
    const auto sky = es.at(640, 200), dirt = es.at(100, 600);
    EXPECT_GT(sky.b, dirt.b + 0.1f) << "sky over the ground";
}

}  // namespace

// A designer-drawn curve: keys of (time, value) with in and out slopes,
// cubic Hermite between neighbouring keys.
//
// Evaluation is not clamped to the keys' time range: before the first key and
// after the last the curve goes on along that key's slope. A progress that
// overshoots 1 by a frame (a pop-out's last step) therefore reads past the
// end as the designer's slope says, not the end value held; with flat ends it
// reads the end value.
#pragma once
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1), with that slope at both ends.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// Slow at both ends, flat slopes at (t0, v0) and (t1, v1).
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    /// The value at `time`, extended past the first and last keys along their slopes.
    /// An empty curve reads 0; a single key reads its value along its slopes.
    float evaluate(float time) const;
    void addKey(Keyframe k);
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine

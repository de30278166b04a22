#include "engine/core/clock.h"

#include <algorithm>

namespace engine {

void Clock::beginFrame(float realDelta) {
    ++frame_;
    // Written so that NaN reads as 0 too: one bad value must not poison every
    // clock reading for the rest of the run.
    unscaled_ = realDelta > 0 ? realDelta : 0.0f;
    float scale = timeScale > 0 ? timeScale : 0.0f;
    delta_ = std::min(unscaled_ * scale, maximumDeltaTime);
    realTime_ += unscaled_;
    gameTime_ += delta_;
    accumulator_ += delta_;
}

bool Clock::takeFixedStep() {
    // A tiny tolerance keeps 0.02 s frames from drifting a step behind.
    if (fixedDeltaTime <= 0 || accumulator_ + 1e-7 < fixedDeltaTime) return false;
    accumulator_ -= fixedDeltaTime;
    ++fixedSteps_;
    return true;
}

}  // namespace engine

// Frame time. Game time advances by the scaled frame time (real × time scale,
// capped at `maximumDeltaTime`); fixed steps of `fixedDeltaTime` consume game
// time. A time scale of 0 stops game time, fixed steps and game-time waits.
#pragma once
#include <cstdint>

namespace engine {

class Clock {
public:
    float timeScale = 1.0f;            // read at the start of each frame; negative or NaN reads as 0
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // cap on one frame's scaled time

    /// Scaled frame time; inside a physics tick, the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : delta_; }
    float unscaledDeltaTime() const { return unscaled_; }
    /// Game time since start-up (scaled).
    float time() const { return static_cast<float>(gameTime_); }
    double timePrecise() const { return gameTime_; }
    /// Real time since start-up, unaffected by the time scale.
    float realtimeSinceStartup() const { return static_cast<float>(realTime_); }
    double realtimePrecise() const { return realTime_; }
    int64_t frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }
    /// Fixed steps taken since start-up; inside a physics tick, the number of the running one.
    int64_t fixedStepCount() const { return fixedSteps_; }

    // Engine side.
    void beginFrame(float realDelta);
    /// True while another fixed step is due; consumes it.
    bool takeFixedStep();
    void setInFixedStep(bool v) { inFixedStep_ = v; }

private:
    float delta_ = 0, unscaled_ = 0;
    double gameTime_ = 0, realTime_ = 0, accumulator_ = 0;
    int64_t frame_ = 0, fixedSteps_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine

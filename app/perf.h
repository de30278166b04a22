// The runner's own figures: how long each frame took and what it allocated,
// given as the `perf:` lines and the report's figures.
//
// A frame's time is the engine's work of it: the physics changes applied
// before the frame's input (`pause`/`resume` leave the input out), and the
// engine's frame. The figures count the frames after the first 10 s of
// runtime (the whole run when it was shorter); allocations per frame are
// given all told, those made for the physics and navigation libraries, and
// those of the frames that neither load a scene nor start one.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "app/report.h"

namespace holdout {

// Frame times in buckets 1% wide from 0.1 µs up: the median and the 99th percentile to within
// 1% in a fixed amount of memory, however many hours a run plays.
class FrameTimes {
public:
    void add(double us);
    int64_t frames() const { return frames_; }
    double mean() const { return frames_ ? sum_ / static_cast<double>(frames_) : 0; }
    /// The time of the frame at `rank` in the sorted run (the middle of its bucket).
    double at(int64_t rank) const;
    double median() const { return at(frames_ / 2); }
    double p99() const { return at(std::min(frames_ - 1, frames_ * 99 / 100)); }

private:
    static constexpr double kLow = 0.1, kStep = 1.01;
    static constexpr size_t kBuckets = 2400;  // up to about 2,000 s a frame
    std::vector<int64_t> counts_ = std::vector<int64_t>(kBuckets);
    int64_t frames_ = 0;
    double sum_ = 0;
};

class Perf {
public:
    static constexpr double kWarmUp = 10;  // runtime seconds before the figures start

    /// `keepFrames`: every frame's time is kept for the report's distribution, which a run without
    /// a report does not hold on to.
    explicit Perf(bool keepFrames) : keepFrames_(keepFrames) {}

    /// The frame's work starts; `pause` and `resume` leave a stretch of it out (the input).
    void begin();
    void pause();
    void resume();
    /// The frame ends at `runtime`; `loading`: it loads a scene or is the new scene's first, whose objects start.
    void end(double runtime, bool loading);
    /// A frame as `end` counts it, with its time and allocations given.
    void add(double us, int64_t allocs, int64_t libraryAllocs, double runtime, bool loading);

    const std::vector<float>& micros() const { return micros_; }
    /// Appends the perf figures and returns the `perf:` lines.
    std::vector<std::string> finish(double wallSeconds, Figures& figures) const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    double spent_ = 0;  // µs of the frame before the pause
    int64_t allocs_ = 0, libraryAllocs_ = 0, pausedAllocs_ = 0, pausedLibraryAllocs_ = 0;
    int64_t warmAllocs_ = 0, warmLibraryAllocs_ = 0, warmLoadingFrames_ = 0, warmPlayAllocs_ = 0;
    bool counted_ = true;  // allocations are counted in this build
    bool keepFrames_;
    FrameTimes all_, warm_;
    std::vector<float> micros_;
};

}  // namespace holdout

/*
 * Turns clock readings and allocation counters into per-frame figures. A frame goes through begin,
 * pause, resume and end in that order; end hands its totals to add, which puts the time into a
 * logarithmic histogram of the whole run and, past the warm-up, into a second one beside the
 * allocation sums. finish reads these after the last frame and changes none of them.
 */
#include "app/perf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/allocations.h"
#include "engine/core/library_heap.h"

namespace holdout {

void FrameTimes::add(double us) {
    // Bucket i starts at kLow * 1.01^i. A frame of 1000 µs gives ln(10000) / ln(1.01), about
    // 925.6, so bucket 925, which at() gives back as about 998.7 µs. Times of kLow or less go into
    // bucket 0, as a negative logarithm must not be cast to size_t.
    const double steps = us > kLow ? std::log(us / kLow) / std::log(kStep) : 0;
    ++counts_[std::min(kBuckets - 1, static_cast<size_t>(steps))];
    ++frames_;
    sum_ += us;
}

double FrameTimes::at(int64_t rank) const {
    int64_t seen = 0;
    for (size_t i = 0; i < kBuckets; ++i)
        if ((seen += counts_[i]) > rank) return kLow * std::pow(kStep, static_cast<double>(i) + 0.5);
    return 0;
}

void Perf::begin() {
    spent_ = 0;
    pausedAllocs_ = pausedLibraryAllocs_ = 0;
    allocs_ = allocations();
    counted_ = allocs_ >= 0;
    libraryAllocs_ = engine::library_heap::blocksTaken();
    start_ = Clock::now();
}

void Perf::pause() {
    spent_ += std::chrono::duration<double, std::micro>(Clock::now() - start_).count();
    pausedAllocs_ = allocations();
    pausedLibraryAllocs_ = engine::library_heap::blocksTaken();
}

void Perf::resume() {
    // What the paused stretch allocated is left out, as its time is.
    allocs_ += allocations() - pausedAllocs_;
    // The baseline moves on by what the pause allocated: begun at 100, paused at 130 and resumed
    // at 150, it becomes 120, so an end at 160 yields 40, the 30 before the pause and the 10
    // after.
    libraryAllocs_ += engine::library_heap::blocksTaken() - pausedLibraryAllocs_;
    start_ = Clock::now();
}

void Perf::end(double runtime, bool loading) {
    const double us = spent_ + std::chrono::duration<double, std::micro>(Clock::now() - start_).count();
    add(us, counted_ ? allocations() - allocs_ : 0, engine::library_heap::blocksTaken() - libraryAllocs_, runtime,
        loading);
}

void Perf::add(double us, int64_t allocs, int64_t libraryAllocs, double runtime, bool loading) {
    if (keepFrames_) micros_.push_back(static_cast<float>(us));
    all_.add(us);
    // Warm-up frames stay in all_, which finish() falls back on when no frame came later.
    if (runtime <= kWarmUp) return;
    warm_.add(us);
    warmAllocs_ += allocs;
    warmLibraryAllocs_ += libraryAllocs;
    if (loading) ++warmLoadingFrames_;
    else warmPlayAllocs_ += allocs;
}

std::vector<std::string> Perf::finish(double wallSeconds, Figures& figures) const {
    // Past the warm-up when the run had one, else the whole run.
    const FrameTimes& us = warm_.frames() > 0 ? warm_ : all_;
    if (us.frames() == 0) return {};
    const double mean = us.mean(), median = us.median(), p99 = us.p99();
    // The rate takes all frames, warm-up included, because the wall time spans the whole run as
    // well.
    const double fps = wallSeconds > 0 ? static_cast<double>(all_.frames()) / wallSeconds : 0;
    const std::string span = warm_.frames() > 0 ? "after the first 10 s" : "whole run";
    std::vector<std::string> lines;
    char b[256];
    std::snprintf(b, sizeof b, "perf: %.0f frames per second of wall time", fps);
    lines.push_back(b);
    std::snprintf(b, sizeof b, "perf: microseconds per frame (%s): mean %.1f, median %.1f, p99 %.1f", span.c_str(), mean,
                  median, p99);
    lines.push_back(b);
    figures.insert(figures.end(), {{"fps_wall", fps}, {"us_per_frame_mean", mean}, {"us_per_frame_median", median},
                                   {"us_per_frame_p99", p99}});
    if (!counted_) {
        lines.push_back("perf: heap allocations per frame: not counted in this build");
    } else if (warm_.frames() == 0) {
        lines.push_back("perf: heap allocations per frame: the run was shorter than 10 s");
    } else {
        const double frames = static_cast<double>(warm_.frames());
        const double per = static_cast<double>(warmAllocs_) / frames;
        const double library = static_cast<double>(warmLibraryAllocs_) / frames;
        const int64_t playFrames = warm_.frames() - warmLoadingFrames_;
        // With 600 warm frames, 2 of them loading, and 1,200 allocations, 598 of them in play,
        // `per` is 2.00 and `play` is 598 / 598 = 1.00. If every warm frame was loading, it is 0
        // instead of a division by zero.
        const double play = playFrames > 0 ? static_cast<double>(warmPlayAllocs_) / static_cast<double>(playFrames) : 0;
        std::snprintf(b, sizeof b,
                      "perf: heap allocations per frame after the first 10 s: %.2f (%.2f of them by the physics and "
                      "navigation libraries); %.2f leaving out the %lld frames that load a scene or start one",
                      per, library, play, static_cast<long long>(warmLoadingFrames_));
        lines.push_back(b);
        figures.push_back({"allocations_per_frame", per});
        figures.push_back({"library_allocations_per_frame", library});
        figures.push_back({"allocations_per_play_frame", play});
    }
    return lines;
}

}  // namespace holdout

// The figures of a run of timed frames, as Google Benchmark counters: the
// median, 99th percentile and worst frame, and heap allocations per frame
// (all; leaving out the frames that load a scene or start one; those made for
// the physics and navigation libraries; those of the last frames alone, once a
// pack stands).
#pragma once
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

class FrameFigures {
public:
    void reserve(size_t n) {
        micros_.reserve(n);
        frameAllocs_.reserve(n);
    }
    void add(double micros, int64_t allocs, int64_t libraryAllocs, bool loading) {
        micros_.push_back(micros);
        frameAllocs_.push_back(allocs);
        allocs_ += allocs;
        libraryAllocs_ += libraryAllocs;
        if (loading) return;
        playAllocs_ += allocs;
        ++playFrames_;
    }
    /// The i-th frame's time, in the order they came; 0 past the end.
    double at(size_t i) const { return i < micros_.size() ? micros_[i] : 0; }

    /// Heap allocations per frame over the last `frames` frames (all of them if fewer).
    double allocsPerFrameOfLast(size_t frames) const {
        const size_t n = std::min(frames, frameAllocs_.size());
        if (n == 0) return 0;
        int64_t sum = 0;
        for (size_t i = frameAllocs_.size() - n; i < frameAllocs_.size(); ++i) sum += frameAllocs_[i];
        return static_cast<double>(sum) / static_cast<double>(n);
    }

    /// `allocations`: whether the frames' allocations were counted (the floors count none).
    void report(benchmark::State& state, bool allocations = true) const {
        if (micros_.empty()) return;
        std::vector<double> sorted = micros_;
        std::sort(sorted.begin(), sorted.end());
        const auto n = static_cast<double>(sorted.size());
        state.counters["median_us"] = sorted[sorted.size() / 2];
        state.counters["p99_us"] = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
        state.counters["worst_us"] = sorted.back();
        if (!allocations) return;
        state.counters["allocs_per_frame"] = static_cast<double>(allocs_) / n;
        state.counters["play_allocs_per_frame"] =
            playFrames_ > 0 ? static_cast<double>(playAllocs_) / static_cast<double>(playFrames_) : 0.0;
        state.counters["library_allocs_per_frame"] = static_cast<double>(libraryAllocs_) / n;
    }

private:
    std::vector<double> micros_;
    std::vector<int64_t> frameAllocs_;
    int64_t allocs_ = 0, libraryAllocs_ = 0, playAllocs_ = 0, playFrames_ = 0;
};

/// Peak resident memory of the whole process so far, in MB.
inline double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace bench

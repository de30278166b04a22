// Frame cost of the runtime core: idle behaviours, short sequences, and a
// large number of waiting sequences.
// Counting allocations means replacing the global operator new with malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"

namespace {
// Counts calls, not bytes, and never goes down, so users take the difference of two readings.
// Atomic because operator new can be called from any thread.
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failed allocation, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form must also end in free, since the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Idle : engine::Behaviour {
    int32_t frames = 0;
    void tick() override { ++frames; }
};

void BM_FrameOf10000IdleBehaviours(benchmark::State& state) {
    engine::Engine eng;
    for (int i = 0; i < 10000; ++i) engine::world().create("idle").add<Idle>();
    eng.frame(0.016f);
    for (auto _ : state) eng.frame(0.016f);
}
BENCHMARK(BM_FrameOf10000IdleBehaviours)->Unit(benchmark::kMillisecond);

struct Shorts : engine::Behaviour {
    int32_t done = 0;
    engine::Sequence quick() {
        // Finishes without ever suspending; the co_return is what makes this function a coroutine.
        ++done;
        co_return;
    }
    engine::Sequence oneFrame() {
        co_await nextFrame();
        ++done;
    }
};

void BM_StartAndFinishShortSequence(benchmark::State& state) {
    engine::Engine eng;
    auto& s = engine::world().create("s").add<Shorts>();
    for (int i = 0; i < 1000; ++i) s.start("quick", s.quick());  // warm the pool
    // Read after the warm-up so its allocations stay out of the counter: 500 more over 1000
    // iterations would give 0.5.
    long before = g_allocations.load();
    for (auto _ : state) s.start("quick", s.quick());
    state.counters["allocs_per_seq"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartAndFinishShortSequence)->Unit(benchmark::kNanosecond);

void BM_SequenceWaitingOneFrame(benchmark::State& state) {
    // 1000 sequences that each wait one frame, started and resumed per iteration
    engine::Engine eng;
    auto& s = engine::world().create("s").add<Shorts>();
    // Three untimed rounds of the same shape as the timed loop, so memory for 1000 sequences alive
    // together has been requested before counting begins.
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 1000; ++i) s.start("f", s.oneFrame());
        eng.frame(0.016f);
        eng.frame(0.016f);
    }
    long before = g_allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) s.start("f", s.oneFrame());
        eng.frame(0.016f);
        eng.frame(0.016f);
    }
    // An iteration covers 1000 sequences and two frames, so the reported time is for the batch,
    // while the item rate and the allocation counter are per sequence.
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["allocs_per_seq"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations() * 1000);
}
BENCHMARK(BM_SequenceWaitingOneFrame)->Unit(benchmark::kMicrosecond);

struct Sleeper : engine::Behaviour {
    // At 0.016 a frame this wait takes 62.5 million frames to pass, so the sequences are still
    // waiting when the run ends.
    engine::Sequence sleep() { co_await wait(1e6f); }
};

void BM_FrameWith100000WaitingSequences(benchmark::State& state) {
    engine::Engine eng;
    // 100 objects with 1000 sequences each make the 100000; the timed loop starts none, so it
    // shows what waiting ones cost a frame.
    for (int o = 0; o < 100; ++o) {
        auto& s = engine::world().create("s").add<Sleeper>();
        for (int i = 0; i < 1000; ++i) s.start("sleep", s.sleep());
    }
    eng.frame(0.016f);
    for (auto _ : state) eng.frame(0.016f);
}
BENCHMARK(BM_FrameWith100000WaitingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

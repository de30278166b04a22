// The cost of one crossing of the JNI host each way: a host call from the game
// into the Java activity (method lookup cached, strings converted through
// UTF-16, a local frame pushed and popped), and a message from Java into the
// game's inbox through the native sendMessage. The host class is the tests'.
#include <benchmark/benchmark.h>

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/host/jni_host.h"
#include "tests/engine/host_jni/test_jvm.h"

namespace {

JavaVM* jvm() {
    static JavaVM* vm = holdout_test::startJvm({});
    return vm;
}

// An engine with the JNI host on a fresh TestHost activity.
struct JavaHost {
    engine::Engine eng;
    engine::JniHost* host = nullptr;

    explicit JavaHost(benchmark::State& state) {
        JNIEnv* e = nullptr;
        if (!jvm() || jvm()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8) != JNI_OK) {
            state.SkipWithError("no JVM");
            return;
        }
        jclass cls = e->FindClass("TestHost");
        if (!cls || !engine::JniHost::registerNatives(e, cls)) {
            state.SkipWithError("no TestHost class with its sendMessage native");
            return;
        }
        jobject activity = e->AllocObject(cls);
        host = &engine::installHost(std::make_unique<engine::JniHost>(jvm(), activity));
        e->DeleteLocalRef(activity);
        e->DeleteLocalRef(cls);
    }
};

void BM_CallIntoJavaNoArguments(benchmark::State& state) {
    JavaHost java(state);
    if (!java.host) return;
    for (auto _ : state) benchmark::DoNotOptimize(engine::callHost("ShowOPPO"));
}
BENCHMARK(BM_CallIntoJavaNoArguments);

void BM_CallIntoJavaThreeStrings(benchmark::State& state) {
    JavaHost java(state);
    if (!java.host) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::callHost("Three", {"KX_RewardManager", "RewardCallBack", "奖励"}));
}
BENCHMARK(BM_CallIntoJavaThreeStrings);

// A method the activity lacks: the failed lookup is remembered.
void BM_CallIntoJavaMissingMethod(benchmark::State& state) {
    JavaHost java(state);
    if (!java.host) return;
    for (auto _ : state) benchmark::DoNotOptimize(engine::callHost("Missing", {"a"}));
}
BENCHMARK(BM_CallIntoJavaMissingMethod);

// Java sends a batch of messages on its own thread into the game's inbox; the
// time per message is the counter, the one host call that starts the batch
// spread over it.
void BM_MessageFromJava(benchmark::State& state) {
    JavaHost java(state);
    if (!java.host) return;
    constexpr int kBatch = 1000;
    std::vector<engine::HostMessage> taken;
    for (auto _ : state) {
        engine::callHost("SendHere", {"1000"});
        java.host->takeMessages(taken);
        taken.clear();
    }
    state.counters["per_message"] =
        benchmark::Counter(static_cast<double>(kBatch), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_MessageFromJava);

}  // namespace

BENCHMARK_MAIN();

// Frame cost of animators nobody touches (a crowd of idle zombies), and of
// the same crowd with its parameters written every frame as game code does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"

namespace {

using engine::AnimatorCondition;

// One controller is built per benchmark and shared by its 500 animators; the default values set
// here are what the untouched crowd runs on.
std::shared_ptr<const engine::AnimatorController> zombieController() {
    auto c = std::make_shared<engine::AnimatorController>("Zombie");
    c->addFloat("DistanceToPlayer", 10.0f);
    c->addFloat("Walk", 1.0f);
    c->addInt("Walk_Style", 1);
    c->addBool("IsDead");
    c->addTrigger("Hit");
    auto& base = c->addLayer("Base Layer");
    base.addState("Walk", 1.1f, true, "Run");
    base.addState("Attack", 1.4f, true);
    base.addState("Hit", 0.5f);
    base.addState("Die", 2.0f);
    // Attack starts below 2.0 and ends above 2.5, so a distance of 2.2 changes neither state and
    // the two cannot flip back and forth. The default distance of 10 never meets the Attack
    // condition.
    base.addTransition("Walk", "Attack").when("DistanceToPlayer", AnimatorCondition::Less, 2.0f);
    base.addTransition("Attack", "Walk").when("DistanceToPlayer", AnimatorCondition::Greater, 2.5f);
    base.addTransition("Hit", "Walk").exitAt(1.0f);
    base.addAnyStateTransition("Hit").when("Hit", AnimatorCondition::If);
    base.addAnyStateTransition("Die").when("IsDead", AnimatorCondition::If);
    return c;
}

void BM_FrameOf500IdleAnimators(benchmark::State& state) {
    engine::Engine eng;
    auto c = zombieController();
    for (int i = 0; i < 500; ++i) engine::world().create("Zombie").add<engine::Animator>(c);
    // One frame before the timed loop keeps first-frame work out of the figures.
    eng.frame(0.016f);
    for (auto _ : state) eng.frame(0.016f);
    state.counters["animators"] = static_cast<double>(engine::AnimationSystem::get().animatorCount());
}
BENCHMARK(BM_FrameOf500IdleAnimators)->Unit(benchmark::kMicrosecond);

void BM_FrameOf500AnimatorsWithParametersSet(benchmark::State& state) {
    engine::Engine eng;
    auto c = zombieController();
    std::vector<engine::Animator*> anims;
    for (int i = 0; i < 500; ++i) anims.push_back(&engine::world().create("Zombie").add<engine::Animator>(c));
    eng.frame(0.016f);
    float d = 0;
    for (auto _ : state) {
        // Sweeps the distance from 0 to just over 20 in about 200 frames, then starts again. Each
        // sweep passes 2.0 and 2.5, so the timed frames include state changes, made by the whole
        // crowd at once because all get the same value.
        d = d > 20 ? 0 : d + 0.1f;
        for (engine::Animator* a : anims) {
            a->setFloat("DistanceToPlayer", d);
            // Changes the value only the first time, from 1 to 2; no transition reads it, so this
            // adds the plain cost of a write.
            a->setInteger("Walk_Style", 2);
        }
        eng.frame(0.016f);
    }
}
BENCHMARK(BM_FrameOf500AnimatorsWithParametersSet)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

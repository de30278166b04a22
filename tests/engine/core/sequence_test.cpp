/*
 * Checks when sequences, delayed calls and the clock move on, by driving an Engine through frames
 * of a chosen length and counting what ran. Each test sets up an Engine, adds a behaviour through
 * engine::world(), starts work by name and then calls frame or run, so the expected counts follow
 * from frame count times step. Counter raises steps on both sides of a wait, which makes steps
 * show how far a sequence got. Sequence::liveFrames() is compared with an earlier reading to show
 * that ended sequences release their coroutine frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"

namespace {

using engine::Engine;

struct Counter : engine::Behaviour {
    int steps = 0;
    engine::Sequence game(float s) {
        ++steps;
        co_await wait(s);
        ++steps;
    }
    engine::Sequence real(float s) {
        ++steps;
        co_await waitRealtime(s);
        ++steps;
    }
    // Has no exit of its own, so it ends through a stop, a deactivation or a destroy. It adds one
    // step when started and one per frame after that.
    engine::Sequence forever() {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    }
};

TEST(Sequences, FirstStepRunsAtOnce) {
    Engine eng;
    auto& c = engine::world().create("a").add<Counter>();
    c.start("g", c.game(1));
    EXPECT_EQ(c.steps, 1);
    EXPECT_TRUE(c.isRunning("g"));
}

TEST(Sequences, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    Engine eng;
    auto& g = engine::world().create("g").add<Counter>();
    auto& r = engine::world().create("r").add<Counter>();
    g.start("w", g.game(0.5f));
    r.start("w", r.real(0.5f));
    engine::time().timeScale = 0;
    // The real-time wait needs 25 of these 30 frames. The game-time wait gains nothing from them.
    eng.run(30, 0.02f);  // 0.6 s of real time
    EXPECT_EQ(g.steps, 1);
    EXPECT_EQ(r.steps, 2);
    engine::time().timeScale = 1;
    // 24 frames give 0.48 s of game time, just short of 0.5; the single frame below completes the
    // wait. Any credit from the frames at scale zero would end it here already.
    eng.run(24, 0.02f);
    EXPECT_EQ(g.steps, 1);
    eng.run(1, 0.02f);
    EXPECT_EQ(g.steps, 2);
}

TEST(Sequences, ZeroWaitResumesInTheNextFrame) {
    Engine eng;
    auto& c = engine::world().create("a").add<Counter>();
    c.start("g", c.game(0));
    EXPECT_EQ(c.steps, 1);
    // Even wait(0) suspends, so start returned with steps at 1 and the second half needs this
    // frame.
    eng.frame(0.02f);
    EXPECT_EQ(c.steps, 2);
}

TEST(Sequences, StopByNameEndsEveryInstanceAndNoOther) {
    Engine eng;
    auto& c = engine::world().create("a").add<Counter>();
    int64_t before = engine::Sequence::liveFrames();
    c.start("loop", c.forever());
    c.start("loop", c.forever());
    c.start("other", c.forever());
    c.stop("loop");
    EXPECT_FALSE(c.isRunning("loop"));
    EXPECT_TRUE(c.isRunning("other"));
    eng.frame(0.02f);
    // Three starts make 3 steps and the surviving loop adds 1. A stopped loop that still resumed
    // would push this past 4.
    EXPECT_EQ(c.steps, 4);
    EXPECT_EQ(engine::Sequence::liveFrames(), before + 1);
}

TEST(Sequences, DeactivationEndsSequencesButDisablingTheBehaviourDoesNot) {
    Engine eng;
    auto& c = engine::world().create("a").add<Counter>();
    c.start("loop", c.forever());
    c.setEnabled(false);
    eng.frame(0.02f);
    EXPECT_EQ(c.steps, 2);
    c.gameObject().setActive(false);
    EXPECT_FALSE(c.isRunning("loop"));
    // Activating the object again does not revive the ended loop, so steps stays at 2 through the
    // next frame.
    c.gameObject().setActive(true);
    eng.frame(0.02f);
    EXPECT_EQ(c.steps, 2);
    engine::LogCapture log;
    c.gameObject().setActive(false);
    // Refused before the body's first step: steps stays at 2 and the log says why.
    c.start("loop", c.forever());
    EXPECT_EQ(c.steps, 2);
    EXPECT_TRUE(log.contains("inactive"));
}

TEST(Sequences, ASequenceMayStopItselfAndRestartItselfByName) {
    Engine eng;
    struct Self : engine::Behaviour {
        int runs = 0;
        engine::Sequence again() {
            ++runs;
            co_await wait(0.1f);
            // Starts a successor under the name this instance still holds while finishing. Each
            // run waits about 5 frames, so three runs fit in the 20 frames below.
            if (runs < 3) start("again", again());
        }
        engine::Sequence quits() {
            // Stopping itself does not cut the body off here; it runs on to the next co_await and
            // is not resumed from there.
            stop("quits");
            co_await nextFrame();
            ++runs;  // never reached
        }
    };
    auto& s = engine::world().create("a").add<Self>();
    s.start("again", s.again());
    eng.run(20, 0.02f);
    EXPECT_EQ(s.runs, 3);
    EXPECT_FALSE(s.isRunning("again"));
    s.start("quits", s.quits());
    eng.run(2, 0.02f);
    EXPECT_EQ(s.runs, 3);
    EXPECT_FALSE(s.isRunning("quits"));
}

TEST(Sequences, DestroyingTheOwnerFreesItsFrames) {
    int64_t before = engine::Sequence::liveFrames();
    {
        Engine eng;
        auto& c = engine::world().create("a").add<Counter>();
        c.start("loop", c.forever());
        c.start("g", c.game(100));
        engine::destroy(c.gameObject());
        eng.frame(0.02f);
        EXPECT_EQ(engine::Sequence::liveFrames(), before);
        auto& d = engine::world().create("b").add<Counter>();
        d.start("loop", d.forever());
    }  // and so does shutting the engine down
    EXPECT_EQ(engine::Sequence::liveFrames(), before);
}

// Asks for more work while it is being removed.
struct LastWords : engine::Behaviour {
    int* ran = nullptr;
    // Static, with the pointer passed in, so the body would not touch the removed behaviour if it
    // did run, and ran would expose it.
    static engine::Sequence later(int* ran) {
        co_await engine::wait(0.01f);
        ++*ran;
    }
    void onDestroy() override {
        start("later", later(ran));
        invokeLater("later", 0.01f, [r = ran] { ++*r; });
    }
};

TEST(Sequences, ABehaviourBeingDestroyedCannotStartWorkThatOutlivesIt) {
    int64_t before = engine::Sequence::liveFrames();
    Engine eng;
    int ran = 0;
    auto& o = engine::world().create("stays");
    auto& b = o.add<LastWords>();
    b.ran = &ran;
    engine::destroy(b);  // only the component goes; its object stays active
    // Opened after the destroy call yet expected to hold both refusals, one for start and one for
    // invokeLater: onDestroy runs during the frames below.
    engine::LogCapture log;
    eng.run(5, 0.02f);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(engine::Sequence::liveFrames(), before);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(DelayedCalls, RunOnceInGameTimeUnlessCancelled) {
    Engine eng;
    auto& c = engine::world().create("a").add<Counter>();
    int calls = 0;
    c.invokeLater("restart", 1.0f, [&] { ++calls; });
    c.invokeLater("never", 1.0f, [&] { calls += 100; });
    c.cancelInvoke("never");
    EXPECT_TRUE(c.isInvoking("restart"));
    // 49 frames reach 0.98 s. The next two pass 1.0 s clearly, so rounding at the exact boundary
    // cannot decide the result.
    eng.run(49, 0.02f);
    EXPECT_EQ(calls, 0);
    eng.run(2, 0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.isInvoking("restart"));
    eng.run(100, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST(Clock, ScaledTimeIsCappedAndFixedStepsFollowGameTime) {
    Engine eng;
    struct Steps : engine::Behaviour {
        int n = 0;
        void physicsTick() override { ++n; }
    };
    auto& s = engine::world().create("a").add<Steps>();
    eng.frame(0.02f);  // starts it
    // Drops whatever the starting frame counted, so the totals below begin at zero: 50 ticks at
    // full scale, then 25 more at half scale.
    s.n = 0;
    eng.run(50, 0.02f);
    EXPECT_EQ(s.n, 50);
    engine::time().timeScale = 0.5f;
    eng.run(50, 0.02f);
    EXPECT_EQ(s.n, 75);
    engine::time().timeScale = 1;
    eng.frame(5.0f);  // a hitch: at most a third of a second of game time
    EXPECT_NEAR(engine::time().deltaTime(), engine::time().maximumDeltaTime, 1e-6);
    EXPECT_FLOAT_EQ(engine::time().unscaledDeltaTime(), 5.0f);
    // Bad values from a caller stop time for one frame instead of poisoning it.
    float before = engine::time().time();
    engine::time().timeScale = std::nanf("");
    eng.frame(0.02f);
    engine::time().timeScale = 1;
    // The first bad frame had a NaN scale, this one a NaN frame length. Neither may change time(),
    // hence the exact comparison.
    eng.frame(std::nanf(""));
    EXPECT_EQ(engine::time().time(), before);
    eng.frame(0.02f);
    EXPECT_NEAR(engine::time().time(), before + 0.02f, 1e-5);
}

}  // namespace

#include "app/game_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/log.h"

namespace {

using holdout::GameThread;
using holdout::InputEvent;

InputEvent finger(int32_t id) { return {InputEvent::Kind::FingerDown, id, 1, 2, false, {}}; }

template <class F>
void onAnotherThread(F f) {
    std::thread t(f);
    t.join();
}

TEST(GameThread, OnlyTheThreadThatStartedTheGameMayTouchIt) {
    GameThread threads;
    engine::LogCapture log;
    EXPECT_FALSE(threads.check("frame"));
    EXPECT_TRUE(log.contains("holdout_jni: frame before start: ignored"));

    ASSERT_TRUE(threads.claim("start"));
    EXPECT_TRUE(threads.check("frame"));
    bool otherMayStep = true, otherMayStart = true;
    onAnotherThread([&] {
        otherMayStep = threads.check("frame");
        otherMayStart = threads.claim("start");
    });
    EXPECT_FALSE(otherMayStep);
    EXPECT_FALSE(otherMayStart);
    EXPECT_TRUE(log.contains("frame from a thread that is not the game's: refused"));
    EXPECT_TRUE(log.contains("start on thread"));
    // The refusals took nothing from the game's own thread.
    EXPECT_TRUE(threads.check("frame"));

    // Once stopped, any thread may start the next game.
    threads.release();
    bool otherStarts = false;
    onAnotherThread([&] { otherStarts = threads.claim("start"); });
    EXPECT_TRUE(otherStarts);
    EXPECT_FALSE(threads.check("frame"));
}

TEST(GameThread, AThreadThatEndedHoldingTheGameLetsTheNextOneTakeItOver) {
    // A GL surface view's thread goes with its view; the next view's thread starts again.
    GameThread threads;
    engine::LogCapture log;
    onAnotherThread([&] { ASSERT_TRUE(threads.claim("start")); });
    EXPECT_FALSE(threads.check("frame"));
    EXPECT_TRUE(log.contains("frame: the game's thread has ended without a stop: refused (start again)"));
    ASSERT_TRUE(threads.claim("start"));
    EXPECT_TRUE(log.contains("start: the thread that held the game has ended without a stop; this one takes it over"));
    EXPECT_TRUE(threads.check("frame"));
    // Its own game it holds as any owner does.
    bool otherMayStart = true;
    onAnotherThread([&] { otherMayStart = threads.claim("start"); });
    EXPECT_FALSE(otherMayStart);
}

TEST(GameThread, InputFromAnyThreadWaitsInOrderForTheNextFrame) {
    GameThread threads;
    engine::LogCapture log;
    EXPECT_FALSE(threads.post("fingerDown", finger(1)));  // no game to give it to
    ASSERT_TRUE(threads.claim("start"));
    threads.post("fingerDown", finger(1));
    onAnotherThread([&] {
        for (int32_t id = 2; id <= 4; ++id) threads.post("fingerDown", finger(id));
    });
    std::vector<InputEvent> taken;
    threads.take(taken);
    ASSERT_EQ(taken.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(taken[i].finger, i + 1);
    threads.take(taken);
    EXPECT_TRUE(taken.empty());

    // A game thread that stopped drawing does not let the queue grow without end.
    for (size_t i = 0; i < 5000; ++i) threads.post("fingerMove", finger(1));
    threads.take(taken);
    EXPECT_EQ(taken.size(), 4096u);
    EXPECT_TRUE(log.contains("inputs already wait for a frame: dropped"));

    // A stop drops what the old game never saw.
    threads.post("fingerDown", finger(9));
    threads.release();
    ASSERT_TRUE(threads.claim("start"));
    threads.take(taken);
    EXPECT_TRUE(taken.empty());
}

TEST(GameThread, ARepeatedRefusalIsLoggedAtPowersOfTen) {
    GameThread threads;
    engine::LogCapture log;
    for (int i = 0; i < 150; ++i) threads.check("click");
    const std::string line = "click before start: ignored";
    EXPECT_EQ(threads.refusals(line), 150u);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.count("holdout_jni: " + line), 1);
    EXPECT_EQ(log.count("holdout_jni: " + line + " (10 times so far)"), 1);
    EXPECT_EQ(log.count("holdout_jni: " + line + " (100 times so far)"), 1);
}

}  // namespace

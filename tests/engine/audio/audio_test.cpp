// Audio sources through the real engine loop: real-time playback scaled by
// pitch, pause and resume, the listener pause, one-shots and the start record.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;

constexpr float kFrame = 0.02f;

// Google Test builds a new fixture for each test, so the engine, its start record and its listener
// pause begin afresh. The engine must exist before source() is called, because engine::world() is
// reached through it.
class AudioTest : public ::testing::Test {
protected:
    engine::Engine eng;
    // Names the clip after the object with " clip" added, which is the text the start-record tests
    // compare against. The returned reference points at a component held by the world and is good
    // only while its object lives.
    AudioSource& source(const char* name, float clipLength, bool loop = false) {
        auto& s = engine::world().create(name).add<AudioSource>();
        s.clip = AudioClip::create(std::string(name) + " clip", clipLength);
        s.loop = loop;
        return s;
    }
    void seconds(float s) { eng.runFor(s, kFrame); }
};

TEST_F(AudioTest, PitchTwoPlaysAOneSecondClipInHalfASecond) {
    auto& s = source("Shot", 1.0f);
    s.pitch = 2.0f;
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // At pitch 2 the 24 frames move the position 0.96 s into the clip. The next frame adds 0.04 s,
    // reaches the 1.0 s length and ends playback.
    seconds(0.48f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.96f, 1e-4f);
    seconds(0.02f);
    EXPECT_FALSE(s.isPlaying());
    // A clip that runs out leaves the position at zero, not at the clip's length.
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    EXPECT_EQ(engine::AudioSystem::get().activeSourceCount(), 0u) << "a finished source costs nothing";
}

TEST_F(AudioTest, PlaysInRealTimeWhileTheGameIsPaused) {
    auto& music = source("Music", 10.0f, true);
    music.play();
    // A time scale of zero stops game time, yet 50 frames of 0.02 s still move the music by 1.0 s,
    // since sources advance by the unscaled frame length.
    eng.clock().timeScale = 0;
    seconds(1.0f);
    EXPECT_NEAR(music.time(), 1.0f, 1e-4f);
}

TEST_F(AudioTest, LoopingWrapsAndStartedInATickCountsFromTheNextFrame) {
    struct Starter : engine::Behaviour {
        void tick() override {
            // Playing from inside a tick puts the start in the middle of a frame. That frame adds
            // nothing to the position, which is why the time still reads zero after it.
            if (engine::time().frameCount() == 1) gameObject().get<AudioSource>()->play();
        }
    };
    auto& s = source("Loop", 1.0f, true);
    s.gameObject().add<Starter>();
    eng.frame(kFrame);
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    // 75 frames carry the position to 1.5 s, and the 1.0 s loop wraps it to 0.5 s.
    seconds(1.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
}

TEST_F(AudioTest, PauseHoldsThePositionAndPlayOrUnpauseResumesIt) {
    auto& s = source("BGM", 30.0f, true);
    s.play();
    seconds(0.5f);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    seconds(1.0f);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f);

    s.unPause();
    seconds(0.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 1.0f, 1e-4f);

    // The music switch pauses to stop and plays to go on from the same point.
    s.pause();
    // These 15 frames pass while the source is paused, so play() picks up at 1.0 s and the
    // following 0.2 s brings it to 1.2 s.
    seconds(0.3f);
    s.play();
    EXPECT_NEAR(s.time(), 1.0f, 1e-4f);
    seconds(0.2f);
    EXPECT_NEAR(s.time(), 1.2f, 1e-4f);

    // Playing a source that is not paused starts it over.
    s.play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // After stop() there is no position to hold, so pause() must not leave the source marked as
    // paused; a later play() would otherwise count as a resume.
    s.pause();
    EXPECT_FALSE(s.isPaused()) << "nothing to pause";
}

TEST_F(AudioTest, ListenerPauseHoldsAllButTheSourcesThatIgnoreIt) {
    auto& sfx = source("Groan", 5.0f);
    auto& music = source("KX_BGM Manager", 60.0f, true);
    music.ignoreListenerPause = true;
    sfx.play();
    music.play();
    seconds(0.4f);

    // The sound effect stays at 0.4 s for the next second while the music goes from 0.4 s to 1.4
    // s. Unlike pause() on a source, the listener pause leaves isPlaying() true.
    AudioListener::setPause(true);
    EXPECT_TRUE(AudioListener::pause());
    seconds(1.0f);
    EXPECT_NEAR(sfx.time(), 0.4f, 1e-4f);
    EXPECT_TRUE(sfx.isPlaying()) << "held by the listener, not stopped";
    EXPECT_NEAR(music.time(), 1.4f, 1e-4f);

    AudioListener::setPause(false);
    seconds(0.6f);
    EXPECT_NEAR(sfx.time(), 1.0f, 1e-4f);
}

TEST_F(AudioTest, ListenerPauseBelongsToTheEngine) {
    AudioListener::setPause(true);
    {
        // The newest engine is the current one while it lives, so the static listener call reads
        // its own unpaused state. Leaving the block makes the outer engine current again with its
        // pause intact.
        engine::Engine other;
        EXPECT_FALSE(AudioListener::pause());
    }
    EXPECT_TRUE(AudioListener::pause());
}

TEST_F(AudioTest, OneShotsPlayBesideTheMainClip) {
    auto& s = source("Casing", 2.0f);
    auto clink = AudioClip::create("clink", 0.3f);
    s.play();
    seconds(0.5f);
    s.playOneShot(clink, 0.5f);
    s.playOneShot(clink);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4f) << "a one-shot leaves the main clip alone";
    // The main clip has 1.5 s left and the two clinks have not advanced yet, so only stop() can
    // account for the silence.
    s.stop();
    EXPECT_FALSE(s.isPlaying()) << "stop ends one-shots too";

    // With the main clip stopped, isPlaying() rests on the one-shot alone: true at 0.28 s, false
    // when the next frame reaches its 0.3 s length.
    s.playOneShot(clink);
    EXPECT_TRUE(s.isPlaying());
    seconds(0.28f);
    EXPECT_TRUE(s.isPlaying());
    seconds(0.02f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, AOneShotEveryFrameLetsTheOthersRunOn) {
    // A flamethrower or minigun starts a short sound in every tick; what
    // started in earlier frames must go on and end, not wait for a quiet frame.
    struct Spray : engine::Behaviour {
        // A hiss lasts five frames and a new one starts in every tick, so several overlap at a
        // time.
        std::shared_ptr<const AudioClip> hiss = AudioClip::create("hiss", 0.1f);
        bool on = true;
        void tick() override {
            if (on) gameObject().get<AudioSource>()->playOneShot(hiss);
        }
    };
    auto& s = source("Flame", 1.0f);
    auto& spray = s.gameObject().add<Spray>();
    s.play();
    seconds(0.6f);
    EXPECT_NEAR(s.time(), 0.6f, 1e-3f) << "the main clip advances beside the one-shots";
    // By 1.2 s the 1.0 s main clip has ended, which leaves the hisses as the only reason the
    // source still counts as playing.
    seconds(0.6f);
    spray.on = false;
    EXPECT_TRUE(s.isPlaying()) << "the latest hiss still sounds";
    // Six frames outlast the five-frame hiss, so even the last one started has ended.
    seconds(0.12f);
    EXPECT_FALSE(s.isPlaying()) << "every hiss has run out once the spraying stops";
}

TEST_F(AudioTest, NonFinitePitchOrTimeHoldsThePositionInsteadOfLosingIt) {
    auto& loop = source("Groan", 2.0f, true);
    loop.play();
    seconds(0.5f);
    engine::LogCapture logs;
    // Either value would spoil a position it was multiplied into, and wrapping a loop cannot turn
    // NaN or infinity back into a usable time.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        loop.pitch = bad;
        seconds(0.1f);
        EXPECT_TRUE(std::isfinite(loop.time())) << "pitch " << bad;
        EXPECT_TRUE(loop.isPlaying()) << "pitch " << bad;
    }
    loop.pitch = 1;
    loop.setTime(std::nanf(""));
    EXPECT_TRUE(std::isfinite(loop.time()));
    // The position is read back instead of assumed: the test asks only that it is finite and moves
    // on normally once the pitch is 1 again.
    const float before = loop.time();
    seconds(0.1f);
    EXPECT_NEAR(loop.time(), before + 0.1f, 1e-3f);
    EXPECT_TRUE(logs.contains("pitch"));
}

TEST_F(AudioTest, StartsAreRecordedPerFrame) {
    auto& shot = source("Shot", 0.2f);
    auto& reload = source("Reload", 1.0f);
    auto& sys = engine::AudioSystem::get();
    eng.frame(kFrame);
    shot.play();
    // Borrows the other source's clip, so the record must pair the object "Shot" with "Reload
    // clip": the object comes from the source, the clip from the argument.
    shot.playOneShot(reload.clip);
    EXPECT_EQ(sys.startedThisFrame(), (std::vector<std::string>{"Shot clip", "Reload clip"}));
    ASSERT_FALSE(sys.started().empty());
    EXPECT_EQ(sys.started().back().object, "Shot");
    EXPECT_TRUE(sys.started().back().oneShot);
    eng.frame(kFrame);
    EXPECT_TRUE(sys.startedThisFrame().empty());
    shot.play();
    // The per-frame list was emptied by the new frame, but the running count still includes the
    // start made in the earlier one.
    EXPECT_EQ(sys.timesStarted("Shot clip"), 2);
}

TEST_F(AudioTest, TheRecordKeepsTheNewestStartsInOrderPastItsLimit) {
    auto& shot = source("Shot", 0.2f);
    auto& reload = source("Reload", 1.0f);
    auto& sys = engine::AudioSystem::get();
    for (int f = 0; f < 10; ++f) {  // far more starts than the record holds
        eng.frame(kFrame);
        for (int i = 0; i < 1000; ++i) shot.playOneShot(reload.clip);
    }
    eng.frame(kFrame);
    shot.play();
    shot.playOneShot(reload.clip);
    EXPECT_EQ(sys.startedThisFrame(), (std::vector<std::string>{"Shot clip", "Reload clip"}));
    const std::vector<engine::AudioSystem::Start> starts = sys.started();
    ASSERT_GT(starts.size(), 1000u);
    // 10 frames of 1000 starts plus the two below make 10002, so a smaller size shows that old
    // entries were dropped.
    ASSERT_LT(starts.size(), 10002u) << "the oldest go";
    EXPECT_EQ(starts.back().clip, "Reload clip");
    EXPECT_EQ(starts[starts.size() - 2].clip, "Shot clip");
    EXPECT_EQ(sys.timesStarted("Shot clip"), 1);
    // Apart from the single "Shot clip", every kept entry is a reload start, so this count covers
    // just what the record still holds.
    EXPECT_EQ(sys.timesStarted("Reload clip"), static_cast<int32_t>(starts.size()) - 1);
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end(), [](auto& a, auto& b) { return a.frame < b.frame; }));
}

TEST_F(AudioTest, EnableDisableAndMistakes) {
    engine::LogCapture logs;
    auto& music = source("Music", 10.0f, true);
    music.playOnAwake = true;
    music.gameObject().setActive(false);
    EXPECT_FALSE(music.isPlaying());
    music.play();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(logs.contains("AudioSource on 'Music' is disabled or inactive; play ignored"));
    music.gameObject().setActive(true);
    EXPECT_TRUE(music.isPlaying()) << "plays on enable";

    music.setEnabled(false);
    EXPECT_FALSE(music.isPlaying());

    auto& silent = engine::world().create("Silent").add<AudioSource>();
    silent.play();
    silent.play();
    silent.playOneShot(nullptr);
    EXPECT_FALSE(silent.isPlaying());
    // Two plays without a clip give one line, so the complaint is not repeated for the same
    // source. The null one-shot adds no further copy of it.
    EXPECT_EQ(logs.count("AudioSource on 'Silent' has no clip to play"), 1);

    auto& doomed = source("Doomed", 5.0f);
    doomed.play();
    engine::destroy(doomed.gameObject());
    seconds(0.1f);
    // The 5 s clip had hardly begun, so the source leaves the count because its object was
    // destroyed, not because it finished. The music was already disabled above.
    EXPECT_EQ(engine::AudioSystem::get().activeSourceCount(), 0u);
}

TEST(AudioMixer, ExposedParametersOnly) {
    engine::Engine eng;
    engine::LogCapture logs;
    auto mixer = engine::AudioMixer::create("MainMixer", {"Master", "BGM", "SFX", "Ambient"});
    float v = -1;
    EXPECT_TRUE(mixer->getFloat("SFX", v));
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_TRUE(mixer->setFloat("Master", -12.5f));
    EXPECT_TRUE(mixer->getFloat("Master", v));
    EXPECT_FLOAT_EQ(v, -12.5f);

    // A value no parameter holds, so a failed read that wrote to the output would show.
    v = 7;
    EXPECT_FALSE(mixer->setFloat("Music", 1.0f));
    EXPECT_FALSE(mixer->getFloat("Music", v));
    EXPECT_FLOAT_EQ(v, 7.0f) << "an unknown name leaves the output alone";
    // The failed set and the failed get share one line, as an unknown name is reported once.
    EXPECT_EQ(logs.count("AudioMixer 'MainMixer': no exposed parameter \"Music\""), 1);
}

}  // namespace

// A particle effect's playback state (the window backend draws the particles).
// Playing advances in game time while the object is active; a system that does
// not loop stops by itself once it has played for `duration` seconds. With
// `playOnAwake` it starts each time its object becomes active.
#pragma once
#include <cstdint>

#include "engine/core/game_object.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration = 5;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;

    void play();
    /// Stops emitting; particles already out fade on their own (headless: nothing more).
    void stop();
    /// Removes the particles already out; playback state is unchanged.
    void clear() { ++clears_; }
    /// Holds playback where it is until play(); pausing again changes nothing.
    void pause();

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    /// Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }
    int clearCount() const { return clears_; }

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "ParticleSystem"; }

    /// Engine side: advances playback by `dt` seconds of game time.
    void advance(float dt);

private:
    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    int64_t startedFrame_ = -1;  // the frame of the last play(): it does not count towards the duration
    int clears_ = 0;
    bool registered_ = false;
};

}  // namespace engine

// A sound emitter on a scene object: one main clip plus fire-and-forget
// one-shots.
//
// Time: audio plays in real time. Sources advance after the frame's ticks by
// the unscaled frame time × pitch, so a game paused with a time scale of 0
// still plays its music; code that wants silence pauses the source or the
// listener (AudioListener::setPause). A sound started during a frame begins
// advancing with the next frame.
//
// Headless, a source keeps its state only (position, playing, paused); a
// sound backend, when there is one, reads the same state. Every start is
// recorded by the audio service (AudioSystem::started).
//
// A disabled source, or one on an inactive object, is silent: becoming
// disabled stops it, and play() on it logs and does nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0..1
    /// Playback rate; 2 plays a clip in half its length. Below 0, and a value
    /// that is not a number, read as 0 (held where it is, with a log line).
    float pitch = 1.0f;
    bool mute = false;    // plays on, silently
    /// Starts the clip whenever the source becomes enabled. Off by default:
    /// most sources are effects that game code starts.
    bool playOnAwake = false;
    /// Keeps playing while the listener is paused (menu music).
    bool ignoreListenerPause = false;
    /// The mixer group it plays through ("Master", "BGM", "SFX", "Ambient"):
    /// a sound backend applies that group's level from the audio service's
    /// mixer. Empty: the source plays outside the mixer, at its own volume.
    std::string outputGroup = "SFX";

    /// Starts the clip from the beginning, or resumes it where it was paused.
    /// Without a clip, logs once and does nothing.
    void play();
    /// Plays `c` once alongside the main clip, at `volumeScale` × volume.
    void playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1.0f);
    /// Stops the main clip and every one-shot; the position returns to 0.
    void stop();
    /// Holds the main clip and the one-shots where they are.
    void pause();
    void unPause();

    /// The main clip or a one-shot is sounding. A source paused by pause()
    /// reads false; one held by the listener pause still reads true.
    bool isPlaying() const { return sounding() && !paused_; }
    /// Held by pause(), waiting for unPause() or play().
    bool isPaused() const { return paused_; }
    /// Position in the main clip, seconds.
    float time() const { return time_; }
    /// Moves the position (clamped to the clip; a NaN is refused with a log line).
    void setTime(float seconds);

    /// Advances by `realDt` seconds of real time; the audio service calls it.
    void update(float realDt, bool listenerPaused);

    // For a sound backend, which mirrors this state into real voices.
    /// The main clip is playing (not stopped, not paused by pause()).
    bool mainPlaying() const { return playing_ && !paused_; }
    /// Counts every start of the main clip (a restart shows as a new count).
    uint32_t mainStarts() const { return mainStarts_; }
    /// Counts every one-shot started; the newest ones are the last of oneShotClips().
    uint32_t oneShotStarts() const { return oneShotStarts_; }
    /// The one-shots still sounding, oldest first, with their volume scales.
    size_t oneShotCount() const { return oneShots_.size(); }
    const std::shared_ptr<const AudioClip>& oneShotClip(size_t i) const { return oneShots_[i].clip; }
    float oneShotVolume(size_t i) const { return oneShots_[i].volume; }

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "AudioSource"; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float time = 0;
        float volume = 1;
        int64_t startFrame = -1;  // a voice does not advance in the frame it starts
    };
    bool sounding() const { return playing_ || !oneShots_.empty(); }
    void start(const AudioClip& c, bool oneShot, int64_t frame);
    float step(float realDt);
    void track();
    void untrack();
    bool usable(const char* what);

    std::vector<Voice> oneShots_;
    float time_ = 0;
    int64_t startFrame_ = -1;  // frame the main clip last started in, which does not advance it
    int32_t slot_ = -1;        // place in the audio service's list of sounding sources
    uint32_t mainStarts_ = 0, oneShotStarts_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool loggedNoClip_ = false;
    bool loggedDisabled_ = false;
    bool loggedPitch_ = false;
    friend class AudioSystem;
};

}  // namespace engine

#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Frame times summed in floats land a hair short of a clip's end; anything
// closer than a sample counts as the end.
constexpr float kEndTolerance = 1e-5f;

// Moves a voice on by `step` seconds; false once a non-looping clip has run out.
bool advance(float& time, float length, bool loop, float step) {
    time += step;
    if (time < length - kEndTolerance) return true;
    if (!loop) return false;
    time = length > 0 ? std::fmod(time + kEndTolerance, length) - kEndTolerance : 0.0f;
    time = std::max(time, 0.0f);
    return true;
}

}  // namespace

// --- operations ---------------------------------------------------------------

bool AudioSource::usable(const char* what) {
    if (isActiveAndEnabled()) return true;
    if (!loggedDisabled_) {
        loggedDisabled_ = true;
        log("AudioSource on '" + gameObject().name + "' is disabled or inactive; " + what + " ignored");
    }
    return false;
}

void AudioSource::play() {
    if (!clip) {
        if (!loggedNoClip_) {
            loggedNoClip_ = true;
            log("AudioSource on '" + gameObject().name + "' has no clip to play");
        }
        return;
    }
    if (!usable("play")) return;
    if (paused_ && playing_) {
        // Playing a paused source picks it up where it stopped (the music
        // switch relies on this).
        unPause();
        return;
    }
    time_ = 0;
    playing_ = true;
    paused_ = false;
    start(*clip, false);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!c) {
        log("AudioSource on '" + gameObject().name + "': playOneShot without a clip ignored");
        return;
    }
    if (!usable("playOneShot")) return;
    const AudioClip& ref = *c;
    oneShots_.push_back({std::move(c), 0.0f, volumeScale});
    start(ref, true);
}

void AudioSource::start(const AudioClip& c, bool oneShot) {
    AudioSystem& sys = AudioSystem::get();
    startFrame_ = Engine::current().clock().frameCount();
    sys.record(*this, c.name(), oneShot);
    track();
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
    untrack();
}

void AudioSource::pause() {
    if (sounding()) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::setTime(float seconds) {
    float length = clip ? clip->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

// --- update -------------------------------------------------------------------------

void AudioSource::update(float realDt, bool listenerPaused) {
    if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
    if (startFrame_ == Engine::current().clock().frameCount()) return;  // started this frame
    float step = realDt * std::max(pitch, 0.0f);
    if (playing_ && !advance(time_, clip ? clip->length() : 0.0f, loop, step)) {
        playing_ = false;
        time_ = 0;
    }
    std::erase_if(oneShots_, [&](Voice& v) { return !advance(v.time, v.clip->length(), false, step); });
    if (!sounding()) untrack();
}

void AudioSource::track() {
    if (slot_ < 0) AudioSystem::get().add(*this);
}

void AudioSource::untrack() {
    if (slot_ < 0 || !Engine::exists()) return;
    if (auto* sys = Engine::current().findService<AudioSystem>()) sys->remove(*this);
}

// --- lifecycle ------------------------------------------------------------------------

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::describe(Fields& f) {
    f.field("loop", loop)
        .field("volume", volume)
        .field("pitch", pitch)
        .field("mute", mute)
        .field("playOnAwake", playOnAwake)
        .field("ignoreListenerPause", ignoreListenerPause);
}

}  // namespace engine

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
    // An infinite step lands nowhere in particular; the loop starts over.
    time = length > 0 && std::isfinite(time) ? std::fmod(time + kEndTolerance, length) - kEndTolerance : 0.0f;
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
    startFrame_ = Engine::current().clock().frameCount();
    start(*clip, false, startFrame_);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!c) {
        log("AudioSource on '" + gameObject().name + "': playOneShot without a clip ignored");
        return;
    }
    if (!usable("playOneShot")) return;
    const AudioClip& ref = *c;
    const int64_t frame = Engine::current().clock().frameCount();
    oneShots_.push_back({std::move(c), 0.0f, volumeScale, frame});
    start(ref, true, frame);
}

// Each voice keeps its own start frame: a one-shot started in every tick
// must not hold back the main clip or the one-shots started before it.
void AudioSource::start(const AudioClip& c, bool oneShot, int64_t frame) {
    ++(oneShot ? oneShotStarts_ : mainStarts_);
    AudioSystem::get().record(*this, c.name(), oneShot, frame);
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
    if (std::isnan(seconds)) {
        log("AudioSource on '" + gameObject().name + "': time NaN ignored");
        return;
    }
    float length = clip ? clip->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

// --- update -------------------------------------------------------------------------

void AudioSource::update(float realDt, bool listenerPaused) {
    if (paused_ || (listenerPaused && !ignoreListenerPause)) return;
    const int64_t frame = Engine::current().clock().frameCount();
    const float dt = step(realDt);
    if (playing_ && startFrame_ != frame && !advance(time_, clip ? clip->length() : 0.0f, loop, dt)) {
        playing_ = false;
        time_ = 0;
    }
    std::erase_if(oneShots_, [&](Voice& v) {
        return v.startFrame != frame && !advance(v.time, v.clip->length(), false, dt);
    });
    if (!sounding()) untrack();
}

float AudioSource::step(float realDt) {
    if (std::isnan(pitch)) {
        if (!loggedPitch_) {
            loggedPitch_ = true;
            log("AudioSource on '" + gameObject().name + "': pitch NaN reads as 0");
        }
        return 0.0f;
    }
    return realDt * std::max(pitch, 0.0f);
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

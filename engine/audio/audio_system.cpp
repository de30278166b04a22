#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// Enough for any test or runner question about recent frames, without
// letting a long bot run grow the record for ever.
constexpr size_t kStartRecordLimit = 4096;
}  // namespace

void AudioSystem::afterTicks() {
    float dt = Engine::current().clock().unscaledDeltaTime();
    // Backwards: a source that falls silent removes itself, swapping in one already done.
    for (size_t i = sources_.size(); i-- > 0;) sources_[i]->update(dt, listenerPaused);
}

void AudioSystem::record(const AudioSource& s, const std::string& clip, bool oneShot, int64_t frame) {
    if (started_.size() < kStartRecordLimit) {
        started_.push_back({frame, clip, s.gameObject().name, oneShot});
        return;
    }
    Start& e = started_[oldest_];
    e.frame = frame;
    e.clip.assign(clip);
    e.object.assign(s.gameObject().name);
    e.oneShot = oneShot;
    oldest_ = (oldest_ + 1) % started_.size();
}

std::vector<AudioSystem::Start> AudioSystem::started() const {
    std::vector<Start> out(started_.begin() + static_cast<std::ptrdiff_t>(oldest_), started_.end());
    out.insert(out.end(), started_.begin(), started_.begin() + static_cast<std::ptrdiff_t>(oldest_));
    return out;
}

std::vector<std::string> AudioSystem::startedThisFrame() const {
    int64_t frame = Engine::current().clock().frameCount();
    std::vector<std::string> out;
    // Newest first, from the entry before the oldest backwards round the ring.
    for (size_t n = 0; n < started_.size(); ++n) {
        const Start& e = started_[(oldest_ + started_.size() - 1 - n) % started_.size()];
        if (e.frame != frame) break;
        out.push_back(e.clip);
    }
    return {out.rbegin(), out.rend()};
}

int32_t AudioSystem::timesStarted(std::string_view clip) const {
    int32_t n = 0;
    for (const Start& s : started_) n += s.clip == clip ? 1 : 0;
    return n;
}

void AudioSystem::add(AudioSource& s) {
    if (s.slot_ >= 0) return;
    s.slot_ = static_cast<int32_t>(sources_.size());
    sources_.push_back(&s);
}

void AudioSystem::remove(AudioSource& s) {
    if (s.slot_ < 0) return;
    AudioSource* last = sources_.back();
    sources_[static_cast<size_t>(s.slot_)] = last;
    last->slot_ = s.slot_;
    sources_.pop_back();
    s.slot_ = -1;
}

}  // namespace engine

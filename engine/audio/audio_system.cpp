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

const std::string* AudioSystem::intern(const std::string& name) {
    auto it = names_.find(std::string_view(name));
    return it != names_.end() ? &*it : &*names_.insert(name).first;
}

void AudioSystem::record(const AudioSource& s, const std::string& clip, bool oneShot, int64_t frame) {
    const Entry e{frame, intern(clip), intern(s.gameObject().name), oneShot};
    if (started_.size() < kStartRecordLimit) {
        if (started_.empty()) started_.reserve(kStartRecordLimit);
        started_.push_back(e);
        return;
    }
    started_[oldest_] = e;
    oldest_ = (oldest_ + 1) % started_.size();
}

std::vector<AudioSystem::Start> AudioSystem::started() const {
    std::vector<Start> out;
    out.reserve(started_.size());
    for (size_t n = started_.size(); n-- > 0;) {
        const Entry& e = newest(n);
        out.push_back({e.frame, *e.clip, *e.object, e.oneShot});
    }
    return out;
}

std::vector<std::string> AudioSystem::startedThisFrame() const {
    int64_t frame = Engine::current().clock().frameCount();
    std::vector<std::string> out;
    // Newest first, from the entry before the oldest backwards round the ring.
    for (size_t n = 0; n < started_.size(); ++n) {
        const Entry& e = newest(n);
        if (e.frame != frame) break;
        out.push_back(*e.clip);
    }
    return {out.rbegin(), out.rend()};
}

int32_t AudioSystem::timesStarted(std::string_view clip) const {
    auto name = names_.find(clip);
    if (name == names_.end()) return 0;
    int32_t n = 0;
    for (const Entry& e : started_) n += e.clip == &*name ? 1 : 0;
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

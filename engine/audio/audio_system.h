// The audio service: advances every sounding source once per frame, after
// the ticks, by the real frame time; holds the listener's pause and volume;
// and records which clips were started, so tests and the runner can ask what
// was heard.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class AudioMixer;
class AudioSource;

class AudioSystem : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::Audio;
    struct Start {
        int64_t frame;      // frame count when it started
        std::string clip;
        std::string object;  // name of the source's object
        bool oneShot;
    };

    static AudioSystem& get() { return Engine::current().service<AudioSystem>(); }

    bool listenerPaused = false;
    float listenerVolume = 1.0f;

    /// Starts in the order they happened; the oldest are dropped past a few thousand.
    std::vector<Start> started() const;
    /// Clip names started during the current frame.
    std::vector<std::string> startedThisFrame() const;
    /// How many times a clip of that name was started (as far as the record goes).
    int32_t timesStarted(std::string_view clip) const;
    /// Sources currently sounding or paused.
    size_t activeSourceCount() const { return sources_.size(); }
    const std::vector<AudioSource*>& activeSources() const { return sources_; }
    /// The mixer whose exposed parameters named after the groups ("Master",
    /// "BGM", "SFX", "Ambient") are their levels in decibels; a sound backend
    /// plays each source at its group's level plus "Master". Null: every group at 0 dB.
    std::shared_ptr<AudioMixer> mixer;

    void afterTicks() override;

private:
    friend class AudioSource;
    void record(const AudioSource& s, const std::string& clip, bool oneShot, int64_t frame);
    void add(AudioSource& s);
    void remove(AudioSource& s);

    std::vector<AudioSource*> sources_;
    // Clip and object names are few and repeat all game long: the record keeps
    // each once and its entries point at them, so recording a start costs no
    // allocation once the names have been seen.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
    const std::string* intern(const std::string& name);
    struct Entry {
        int64_t frame;
        const std::string* clip;
        const std::string* object;
        bool oneShot;
    };
    // The record is a ring: once full, each start overwrites the oldest entry.
    std::vector<Entry> started_;
    size_t oldest_ = 0;  // index of the oldest entry once the ring is full
    const Entry& newest(size_t n) const { return started_[(oldest_ + started_.size() - 1 - n) % started_.size()]; }
};

}  // namespace engine

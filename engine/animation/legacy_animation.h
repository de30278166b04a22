// A single-clip player for simple props (a shooting target falling over, a
// spinning barrel): named clips with lengths, one playing at a time.
//
// Clips advance after the frame's ticks by the scaled frame time, like
// animators. A clip that does not loop stops at its end. Deactivating the
// object stops playback.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class LegacyAnimation : public Component {
public:
    struct Clip {
        std::string name;
        float length = 1.0f;  // seconds at speed 1
        bool loop = false;
    };

    /// Clip that play() without a name plays.
    std::string clip;
    /// Plays `clip` whenever the component becomes enabled.
    bool playAutomatically = false;
    float speed = 1.0f;

    void addClip(std::string_view name, float length, bool loop = false);
    const std::vector<Clip>& clips() const { return clips_; }
    bool hasClip(std::string_view name) const { return find(name) >= 0; }

    /// Plays the default clip; false if there is none.
    bool play();
    /// Plays `name`, stopping any other clip; a clip already playing goes on
    /// without rewinding. False (and a log line) for an unknown clip or a
    /// player that is disabled or on an inactive object.
    bool play(std::string_view name);
    /// Some clip is playing.
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlaying(std::string_view name) const;
    void stop();
    void stop(std::string_view name);
    /// Seconds into the playing clip, 0 when none plays.
    float time() const { return time_; }

    /// Advances by `dt` seconds; the animation service calls it.
    void update(float dt);

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "LegacyAnimation"; }

private:
    int32_t find(std::string_view name) const;
    void setPlaying(int32_t clip);
    std::vector<Clip> clips_;
    int32_t playing_ = -1;
    float time_ = 0;
    int32_t slot_ = -1;  // place in the animation service's update list
    friend class AnimationSystem;
};

}  // namespace engine

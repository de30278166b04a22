/*
 * Plays one named clip at a time on an object, tracking time but no poses. play() looks the clip
 * up and setPlaying() registers the component with the animation service; update() then advances
 * the time, wraps a looping clip and stops one that has ended. stop() leaves the service again, so
 * a component with nothing playing need not be updated.
 */
#include "engine/animation/legacy_animation.h"

#include <cmath>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace engine {

void LegacyAnimation::addClip(std::string_view name, float length, bool loop) {
    // Redefining a clip in place keeps its index, so playing_ still points at the right one and a
    // running clip carries on with the new length.
    if (int32_t i = find(name); i >= 0) {
        clips_[static_cast<size_t>(i)].length = length;
        clips_[static_cast<size_t>(i)].loop = loop;
        return;
    }
    clips_.push_back({std::string(name), length, loop});
}

int32_t LegacyAnimation::find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

bool LegacyAnimation::play() {
    if (clip.empty()) {
        AnimationSystem::get().logOnce("legacy\x1f" + gameObject().name + "\x1f",
                                       "LegacyAnimation on '" + gameObject().name + "' has no default clip to play");
        return false;
    }
    return play(clip);
}

bool LegacyAnimation::play(std::string_view name) {
    int32_t i = find(name);
    if (i < 0 || !isActiveAndEnabled()) {
        std::string why = i < 0 ? "has no clip \"" : "is not enabled; cannot play \"";
        // The reason is part of the key, so "no such clip" and "not enabled" are each logged for
        // the same name.
        AnimationSystem::get().logOnce("legacy\x1f" + gameObject().name + "\x1f" + std::string(name) + why,
                                       "LegacyAnimation on '" + gameObject().name + "' " + why + std::string(name) + "\"");
        return false;
    }
    setPlaying(i);
    return true;
}

bool LegacyAnimation::isPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void LegacyAnimation::setPlaying(int32_t c) {
    if (playing_ == c) return;  // already playing: carries on without rewinding
    playing_ = c;
    time_ = 0;
    // Also reached when switching straight from one clip to another, while the component is
    // already registered.
    AnimationSystem::get().add(*this);
}

void LegacyAnimation::stop() {
    playing_ = -1;
    time_ = 0;
    // update() ends a finished clip through here, so a component may leave the list during its own
    // update.
    if (Engine::exists())
        if (auto* sys = Engine::current().findService<AnimationSystem>()) sys->remove(*this);
}

void LegacyAnimation::stop(std::string_view name) {
    if (isPlaying(name)) stop();
}

void LegacyAnimation::update(float dt) {
    if (playing_ < 0) return;
    const Clip& c = clips_[static_cast<size_t>(playing_)];
    time_ += dt * speed;
    if (time_ < c.length - 1e-5f) return;  // float sums of frame times land a hair short
    // Wrapping keeps the overshoot: 1.02 s into a 1 s loop becomes 0.02. A looping clip of length
    // 0 is neither wrapped, as fmod by zero gives no number, nor stopped.
    if (c.loop && c.length > 0)
        time_ = std::fmod(time_, c.length);
    else if (!c.loop)
        stop();
}

void LegacyAnimation::onEnable() {
    if (playAutomatically && !clip.empty()) play(clip);
}

// Stopping forgets the position, so a clip started again on enabling begins at 0.
void LegacyAnimation::onDisable() { stop(); }

void LegacyAnimation::describe(Fields& f) {
    f.field("clip", clip).field("playAutomatically", playAutomatically).field("speed", speed);
}

}  // namespace engine

// The animation service: advances every enabled animator and every playing
// legacy clip once per frame, after the ticks, by the scaled frame time.
//
// Reached through AnimationSystem::get(); the components register themselves
// when they become enabled (or start playing) and leave when they stop, so
// the per-frame cost is one call per live animator and nothing for the rest.
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Animator;
class LegacyAnimation;

class AnimationSystem : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::Animation;
    static AnimationSystem& get() { return Engine::current().service<AnimationSystem>(); }

    void afterTicks() override;

    size_t animatorCount() const { return animators_.size(); }

    /// Logs `line` unless the same key was logged before in this engine.
    void logOnce(std::string key, std::string_view line);

private:
    friend class Animator;
    friend class LegacyAnimation;
    void add(Animator& a);
    void remove(Animator& a);
    void add(LegacyAnimation& a);
    void remove(LegacyAnimation& a);
    template <class T>
    static void addTo(std::vector<T*>& list, T& item);
    template <class T>
    static void removeFrom(std::vector<T*>& list, T& item);

    std::vector<Animator*> animators_;
    std::vector<LegacyAnimation*> clips_;
    std::unordered_set<std::string> logged_;
};

}  // namespace engine

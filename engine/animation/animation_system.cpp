/*
 * Steps the registered animators, then the clips, by one shared frame time. Each registered item
 * stores its own list index in slot_, so joining and leaving need no search, but leaving can
 * change the order of the rest.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/animation/legacy_animation.h"
#include "engine/core/log.h"

namespace engine {

void AnimationSystem::afterTicks() {
    float dt = Engine::current().clock().deltaTime();
    for (Animator* a : animators_) a->update(dt);
    // Backwards: a clip that ends removes itself, swapping in one already done.
    for (size_t i = clips_.size(); i-- > 0;) clips_[i]->update(dt);
}

void AnimationSystem::logOnce(std::string key, std::string_view line) {
    if (logged_.insert(std::move(key)).second) log(line);
}

template <class T>
void AnimationSystem::addTo(std::vector<T*>& list, T& item) {
    // A slot_ of 0 or more means already listed, so adding twice has no effect.
    if (item.slot_ >= 0) return;
    item.slot_ = static_cast<int32_t>(list.size());
    list.push_back(&item);
}

template <class T>
void AnimationSystem::removeFrom(std::vector<T*>& list, T& item) {
    if (item.slot_ < 0) return;
    T* last = list.back();
    // The last item fills the gap: removing slot 1 of 4 moves slot 3 there. If the item is itself
    // last, these writes change nothing, and slot_ must be cleared after them.
    list[static_cast<size_t>(item.slot_)] = last;
    last->slot_ = item.slot_;
    list.pop_back();
    item.slot_ = -1;
}

void AnimationSystem::add(Animator& a) { addTo(animators_, a); }
void AnimationSystem::remove(Animator& a) { removeFrom(animators_, a); }
void AnimationSystem::add(LegacyAnimation& a) { addTo(clips_, a); }
void AnimationSystem::remove(LegacyAnimation& a) { removeFrom(clips_, a); }

}  // namespace engine

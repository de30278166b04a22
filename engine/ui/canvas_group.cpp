/*
 * Combines the canvas groups that affect an object by visiting them from the object up through its
 * parents. Disabled groups are skipped, and a group with ignoreParentGroups is still applied but
 * ends the walk. The three static queries share that walk and differ in their callback, which can
 * stop it early by returning false.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void CanvasGroup::setAlpha(float a) {
    // A stored NaN would turn the whole product in alphaOf() into NaN, so the old alpha is kept.
    if (std::isnan(a)) {
        log("CanvasGroup on \"" + gameObject().name + "\": alpha NaN ignored");
        return;
    }
    alpha_ = clamp01(a);
}

namespace {
// Walks the enabled groups from `object` upwards until one ignores its parents.
template <class F>
void forEachGroup(const GameObject& object, F&& f) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            // Returning leaves both loops, so later groups on the same object are skipped as well
            // as those above.
            if (!f(*g) || g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::alphaOf(const GameObject& object) {
    float a = 1;
    forEachGroup(object, [&](CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25; with no groups the result stays 1.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::allowsInteraction(const GameObject& object) {
    bool ok = true;
    // The assignment is also the return value: the first group that is not interactable sets ok to
    // false and ends the walk.
    forEachGroup(object, [&](CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object) {
    bool ok = true;
    forEachGroup(object, [&](CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

void CanvasGroup::describe(Fields& f) {
    f.field("alpha", alpha_);
    f.field("interactable", interactable).field("blocksRaycasts", blocksRaycasts);
    f.field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine

/*
 * Plays the fall clip and keeps the isHit flag, which callers test first because knockDown does
 * not.
 */
#include "explosives/target_script.h"

#include "engine/animation/legacy_animation.h"
#include "engine/core/engine.h"

namespace explosives {

void TargetScript::knockDown() {
    if (auto* anim = gameObject().get<engine::LegacyAnimation>()) anim->play(kDownClip);
    else engine::log("TargetScript: \"" + gameObject().name + "\" has no animation to fall with");
    // Set even without an animation, so the target still counts as down.
    isHit = true;
}

void TargetScript::describe(engine::Fields& f) { f.field("isHit", isHit); }

}  // namespace explosives

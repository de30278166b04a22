// The reach of a zombie's hands: the trigger volume in front of the body stays
// folded against it and swings out only in the middle of each attack clip.
// The player takes a zombie's blow when that volume comes into contact, so
// every swing that lands is one new contact and one blow, at the pace of the
// attack clips, however long the zombie stands at the player.
#pragma once
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
class BoxCollider;
}  // namespace engine

namespace zombies {

class AttackReach : public engine::Behaviour {
public:
    // --- scene values ---------------------------------------------------------------------------
    engine::Ref<engine::Animator> anim;       // the zombie's, whose attacks carry the tag "Attack"
    engine::Ref<engine::BoxCollider> hands;   // the trigger volume that swings
    engine::Vec3 reachCenter, reachSize;      // swung out
    engine::Vec3 foldedCenter, foldedSize;    // against the body
    float swingFrom = 0.35f, swingTo = 0.65f;  // the part of an attack clip (0..1) with the hands out

    // --- state ----------------------------------------------------------------------------------
    bool Swinging = false;  // the hands are out

    void onEnable() override;
    /// After the animator has advanced: out while an attack is in its swing, folded otherwise.
    void lateTick() override;
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "AttackReach"; }

private:
    void reach(bool out);
};

}  // namespace zombies

// Fades and locks a whole subtree of UI at once. Groups multiply down the
// hierarchy (alpha) and any group above can switch off interaction and
// pointer hits, unless a group sets ignoreParentGroups.
#pragma once
#include "engine/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    /// Clamped to 0..1.
    void setAlpha(float a);

    /// Product of the alphas of the enabled groups on `object` and above it.
    static float alphaOf(const GameObject& object);
    /// False when an enabled group on `object` or above it forbids interaction.
    static bool allowsInteraction(const GameObject& object);
    /// False when an enabled group on `object` or above it lets pointers through.
    static bool blocksRaycastsAt(const GameObject& object);

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "CanvasGroup"; }

private:
    float alpha_ = 1;
};

}  // namespace engine

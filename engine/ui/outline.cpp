/*
 * Describes an outline's settings, splitting its colour and distance into one named field per
 * component.
 */
#include "engine/ui/outline.h"

namespace engine {

void Outline::describe(Fields& f) {
    f.field("effectColor.r", effectColor.r).field("effectColor.g", effectColor.g);
    f.field("effectColor.b", effectColor.b).field("effectColor.a", effectColor.a);
    f.field("effectDistance.x", effectDistance.x).field("effectDistance.y", effectDistance.y);
    f.field("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace engine

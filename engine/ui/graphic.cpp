/*
 * Finds the canvas a graphic belongs to and describes the colour and raycast fields that derived
 * graphics share.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return gameObject().getInParent<Canvas>(); }

void Graphic::describeGraphic(Fields& f) {
    f.field("color.r", color.r).field("color.g", color.g).field("color.b", color.b).field("color.a", color.a);
    f.field("raycastTarget", raycastTarget);
}

}  // namespace engine

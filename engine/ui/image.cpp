/*
 * Guards the fill amount of an image and describes its fields after those of its graphic base.
 */
#include "engine/ui/image.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Image::setFillAmount(float amount) {
    // Comparisons with NaN are false, so clamping could let it through; the previous amount stays.
    if (std::isnan(amount)) {
        log("Image on \"" + gameObject().name + "\": fill amount NaN ignored");
        return;
    }
    fillAmount_ = clamp01(amount);
}

void Image::describe(Fields& f) {
    describeGraphic(f);
    f.field("sprite", sprite);
    f.field("fillAmount", fillAmount_);
    f.field("fillOrigin", fillOrigin).field("fillClockwise", fillClockwise);
    f.field("preserveAspect", preserveAspect);
}

}  // namespace engine

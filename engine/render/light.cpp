/*
 * Lists a light's intensity, range and spot angle as named fields.
 */
#include "engine/render/light.h"

namespace engine {

void Light::describe(Fields& f) {
    f.field("intensity", intensity).field("range", range).field("spotAngle", spotAngle);
}

}  // namespace engine

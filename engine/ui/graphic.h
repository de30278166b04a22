// Something drawn on a canvas: the base of Image and Text. A graphic with
// raycastTarget takes pointer hits inside its rectangle.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    /// The nearest canvas at or above this object, or null.
    Canvas* canvas() const;

protected:
    Graphic() = default;
    void describeGraphic(Fields& f);
};

}  // namespace engine

// An outline around the graphic on the same object (text mostly).
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Outline"; }
};

}  // namespace engine

// The root of a set of on-screen touch controls: it shows its controls only
// where the screen is a touch screen (UiSystem::touchControlsShown); at a
// desk window they are hidden, and a control hidden under a finger lets go
// of what it held.
#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace engine {

class TouchPanel : public Behaviour {
public:
    void tick() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "TouchPanel"; }

private:
    int32_t shown_ = -1;  // the state last given to the children; -1 before the first
};

}  // namespace engine

#pragma once
#include <cstdint>

#include "engine/core/game_object.h"

namespace engine {

/// A reverb zone around its object (the deafened sound of a flashbang); on while enabled.
/// The audio mixer reads it; it carries only its settings.
class ReverbZone : public Component {
public:
    float minDistance = 10;
    float maxDistance = 15;
    int32_t preset = 0;  // reverb preset code

    std::string_view typeName() const override { return "ReverbZone"; }
    void describe(Fields& f) override {
        f.field("minDistance", minDistance).field("maxDistance", maxDistance).field("preset", preset);
    }
};

}  // namespace engine

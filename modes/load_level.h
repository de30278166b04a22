// A way from one scene into another that the scene itself names: the target
// is the build index in `levelNum`, a field of the scene's data, and Load
// (bound to a button) sends the game there through the loading scene. The
// Campaign is entered this way: no game code names a Campaign scene.
#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace modes {

class LoadLevel : public engine::Behaviour {
public:
    int32_t levelNum = -1;  // build index of the target; -1 = none set

    /// Loads `levelNum` through the loading scene; with none set, says so and stays.
    void Load();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "LoadLevel"; }
};

}  // namespace modes

// A simple player bot for headless runs: it keeps away from the nearest
// zombie, circling so that a pack does not corner it, by steering the same
// on-screen axes a thumb would.
#pragma once
#include "engine/core/object.h"
#include "engine/core/game_object.h"

namespace holdout {

class Bot {
public:
    /// Steers for this frame; call before the engine's frame.
    void steer();

private:
    engine::Ref<engine::GameObject> player_;
    int32_t frames_ = 0;
};

}  // namespace holdout

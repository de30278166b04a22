// Where input comes from. Every frame, in the input phase, the input system
// asks each source to write what changed since the last frame (presses,
// releases, axis values, pointer and touches); the edges of the frame are then
// computed from what they wrote. The scripted source (tests, scenarios, bots,
// replays) is always there; a device source (the window) can be added.
#pragma once
#include <cstdint>

namespace engine {

class InputSystem;

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Writes this source's changes for the frame `frame` (the frame count it
    /// will have while it runs), which begins at `realTime` seconds since start-up.
    virtual void feed(InputSystem& input, int64_t frame, double realTime) = 0;
};

}  // namespace engine

// The ears of the scene (on the player's camera) and the global listener
// settings. The pause flag and volume belong to the running engine, not to a
// listener component, so they hold even while no listener exists.
#pragma once
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
public:
    /// While set, every source that does not ignore the listener pause holds
    /// its position (it still reads as playing).
    static void setPause(bool paused);
    static bool pause();
    /// Master volume, 0..1.
    static void setVolume(float volume);
    static float volume();
};

}  // namespace engine

/*
 * Static accessors that read and write the running engine's AudioSystem, so no listener instance
 * is involved; a volume of 1.5 is stored as 1.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_system.h"

namespace engine {

void AudioListener::setPause(bool paused) { AudioSystem::get().listenerPaused = paused; }
bool AudioListener::pause() { return AudioSystem::get().listenerPaused; }
void AudioListener::setVolume(float volume) { AudioSystem::get().listenerVolume = std::clamp(volume, 0.0f, 1.0f); }
float AudioListener::volume() { return AudioSystem::get().listenerVolume; }

}  // namespace engine

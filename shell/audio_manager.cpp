/*
 * Runs every volume through one table of slider and name, so restoring, pushing and storing are
 * the same loop, and a slider that is not set is skipped in each. Levels reach the mixer through
 * the sliders, not straight from the preferences.
 */
#include "shell/audio_manager.h"

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/ui/slider.h"
#include "modes/pref_keys.h"

namespace {

// Each slider's mixer level and preference key share one name.
struct Channel {
    engine::Ref<engine::Slider> AudioManager::*slider;
    const char* name;
};
constexpr Channel kChannels[] = {{&AudioManager::MainSlider, modes::keys::Master},
                                 {&AudioManager::BackgroundSlider, modes::keys::BGM},
                                 {&AudioManager::EffectsSlider, modes::keys::SFX},
                                 {&AudioManager::AmbientSlider, modes::keys::Ambient}};

}  // namespace

void AudioManager::onCreate() {
    for (const Channel& c : kChannels)
        if (engine::Slider* s = (this->*c.slider).get()) s->setValue(static_cast<float>(engine::prefs().getInt(c.name)));
    // Comes after the whole loop, so the mixer gets the values the sliders accepted, not the raw
    // stored numbers.
    SetAudioLevel();
}

void AudioManager::SetAudioLevel() {
    if (!MainMixer) return;
    for (const Channel& c : kChannels)
        if (const engine::Slider* s = (this->*c.slider).get()) MainMixer->setFloat(c.name, s->value());
}

void AudioManager::StoreValues() {
    // A level of -7.6 is stored as -7, and the next creation starts the slider there.
    for (const Channel& c : kChannels)
        if (const engine::Slider* s = (this->*c.slider).get())
            engine::prefs().setInt(c.name, static_cast<int32_t>(s->value()));
    if (engine::GameObject* panel = audioPanel.get()) panel->setActive(false);
}

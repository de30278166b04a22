// The audio panel: four volume sliders that drive the exposed levels "Master",
// "BGM", "SFX" and "Ambient" of the game's mixer and are stored under keys of
// the same names. The sliders' ranges are the mixer's units (decibels).
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class AudioMixer;
class Slider;
}  // namespace engine

class AudioManager : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> MainSlider, BackgroundSlider, EffectsSlider, AmbientSlider;
    std::shared_ptr<engine::AudioMixer> MainMixer;
    engine::Ref<engine::GameObject> audioPanel;

    /// Sliders from the stored levels (clamped to their ranges), then the mixer from the sliders.
    void onCreate() override;

    /// Pushes the four slider values into the mixer (bound to the sliders).
    void SetAudioLevel();
    void Audio() { SetAudioLevel(); }
    /// Stores the four slider values, truncated toward zero, and hides the panel.
    void StoreValues();
};

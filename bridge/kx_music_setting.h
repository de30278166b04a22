// The channel music widget: an on/off toggle and a ten-step volume slider
// that drive the live music manager and remember both choices. Without a
// music manager in the game it neither reads nor writes anything.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Toggle;
class Slider;
class Text;
}  // namespace engine

class KX_MusicSetting : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> _BGMController;
    engine::Ref<engine::Text> _volumeValue;  // optional
    engine::Ref<engine::Slider> _volumeSlider;

    /// Shows the stored choices, then listens to the widgets.
    void onStart() override;
    /// Stores the slider's whole step, shows "音量：" and the step, and sets
    /// the music volume to the slider value ÷ 10.
    void BGM_Volume_Setting();
};

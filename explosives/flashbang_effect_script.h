// The blinding of a flashbang on the player: a white overlay that fades in
// about 6.7 s, motion blur that fades in about 18 s, a ringing sound and a
// reverb on the camera for the 10 s of the effect. A flashbang caught during
// those 10 s does not start it again.
#pragma once
#include "engine/core/component.h"

namespace engine {
class AudioSource;
class Camera;
class CanvasGroup;
}  // namespace engine

class FlashbangEffectScript : public engine::Behaviour {
public:
    // --- scene values ------------------------------------------------------------------------
    float effectTimer = 10;                  // seconds the effect sequence lasts
    float alphaTransitionMultiplier = 0.15f; // overlay fade per second
    float blurTransitionMultiplier = 0.05f;  // blur fade per second
    engine::Ref<engine::Camera> effectCamera;  // carries the motion blur and the reverb zone
    engine::Ref<engine::AudioSource> flashbangAudio;
    engine::Ref<engine::CanvasGroup> flashbangImage;  // the white overlay

    // --- state ---------------------------------------------------------------------------------
    bool isBlinded = false;       // set by a flashbang blast
    bool routineStarted = false;  // the effect sequence is running
    float imageAlphaValue = 0;    // overlay opacity
    float motionBlurValue = 0;    // motion-blur amount

    void onStart() override;
    void tick() override;

    engine::Sequence FlashbangEffect();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "FlashbangEffectScript"; }

private:
    void setReverb(bool on);
};

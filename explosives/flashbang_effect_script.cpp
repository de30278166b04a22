/*
 * Fades a blinding overlay and motion blur from two stored values that tick() applies and lowers
 * every frame. Raising `isBlinded` from outside makes tick() start the sequence, which sets both
 * values to their peak and switches the reverb on. The sequence governs only the reverb and the
 * two flags; the fades run on their own clock.
 */
#include "explosives/flashbang_effect_script.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/motion_blur.h"
#include "engine/render/reverb_zone.h"
#include "engine/ui/canvas_group.h"

namespace {
constexpr float kBlindingBlur = 0.92f;
constexpr float kBlindingAlpha = 1;

engine::MotionBlur* blurOf(engine::Camera* cam) { return cam ? cam->gameObject().get<engine::MotionBlur>() : nullptr; }
}  // namespace

void FlashbangEffectScript::onStart() {
    if (flashbangImage) flashbangImage->setAlpha(0);
    if (auto* blur = blurOf(effectCamera.get())) blur->blurAmount = 0;
    setReverb(false);
}

void FlashbangEffectScript::tick() {
    const float dt = engine::time().deltaTime();
    if (auto* blur = blurOf(effectCamera.get())) blur->blurAmount = motionBlurValue;
    if (flashbangImage) flashbangImage->setAlpha(imageAlphaValue);
    // With the defaults the blur needs 0.92 / 0.05 = 18.4 s, so about 0.42 of it is left when the
    // 10 s sequence ends.
    motionBlurValue -= dt * blurTransitionMultiplier;
    imageAlphaValue -= dt * alphaTransitionMultiplier;
    if (isBlinded && !routineStarted) {
        start("FlashbangEffect", FlashbangEffect());
        routineStarted = true;
    }
    // The subtraction goes on while nothing is active, so the clamp keeps the next frame from
    // applying a negative value.
    motionBlurValue = std::max(motionBlurValue, 0.0f);
    imageAlphaValue = std::max(imageAlphaValue, 0.0f);
}

engine::Sequence FlashbangEffectScript::FlashbangEffect() {
    if (flashbangAudio) flashbangAudio->play();
    motionBlurValue = kBlindingBlur;
    imageAlphaValue = kBlindingAlpha;
    setReverb(true);
    co_await wait(effectTimer);
    // Both flags must drop: a raised `isBlinded` would restart the effect at once, and a raised
    // `routineStarted` would block the next flashbang.
    isBlinded = false;
    routineStarted = false;
    setReverb(false);
}

void FlashbangEffectScript::setReverb(bool on) {
    if (!effectCamera) return;
    if (auto* zone = effectCamera->gameObject().get<engine::ReverbZone>()) zone->setEnabled(on);
}

void FlashbangEffectScript::describe(engine::Fields& f) {
    f.field("isBlinded", isBlinded)
        .field("routineStarted", routineStarted)
        .field("effectTimer", effectTimer)
        .field("alphaTransitionMultiplier", alphaTransitionMultiplier)
        .field("blurTransitionMultiplier", blurTransitionMultiplier)
        .field("imageAlphaValue", imageAlphaValue)
        .field("motionBlurValue", motionBlurValue);
}

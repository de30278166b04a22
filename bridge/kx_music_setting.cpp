/*
 * Links two widgets to the music manager through the preference store. onStart puts the stored
 * choices into the widgets first and attaches the handlers second. The toggle works through the
 * manager's events, while the slider writes straight to the manager's audio source.
 */
#include "bridge/kx_music_setting.h"

#include <cmath>
#include <string>

#include "bridge/kx_bgm_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

void KX_MusicSetting::onStart() {
    // Checked once: a manager that appears later does not connect this widget.
    if (!KX_BgmManager::instance()) return;
    engine::Prefs& prefs = engine::prefs();
    auto* toggle = _BGMController.get();
    auto* slider = _volumeSlider.get();
    // Showing the stored choice is not a player's change: the advert binding
    // already listens to this toggle, and a notifying set would place an
    // advert with nobody pressing anything.
    if (toggle)
        toggle->setIsOnWithoutNotify(prefs.getInt(KX_BgmManager::BGM_TYPE, KX_BgmManager::kDefaultOn) == 1);
    if (slider) {
        slider->setMaxValue(10);
        slider->setValueWithoutNotify(
            static_cast<float>(prefs.getInt(KX_BgmManager::BGM_VOLUME_TYPE, KX_BgmManager::kDefaultVolumeStep)));
    }
    engine::Ref<KX_MusicSetting> self(this);
    if (slider)
        slider->onValueChanged.add([self](float) {
            if (auto* s = self.get()) s->BGM_Volume_Setting();
        });
    if (toggle)
        toggle->onValueChanged.add([](bool on) {
            if (!KX_BgmManager::instance()) return;
            if (on) KX_BgmManager::BGM_ON().invoke();
            else KX_BgmManager::BGM_OFF().invoke();
        });
    // The silent set above fired no handler, so the stored volume is applied here.
    BGM_Volume_Setting();
}

void KX_MusicSetting::BGM_Volume_Setting() {
    KX_BgmManager* bgm = KX_BgmManager::instance();
    auto* slider = _volumeSlider.get();
    if (!bgm || !slider) return;
    const float value = slider->value();
    // The label and the store get the whole step, the source the exact value: 6.7 shows and stores
    // 6 but plays at 0.67.
    const int32_t step = static_cast<int32_t>(std::trunc(value));
    engine::prefs().setInt(KX_BgmManager::BGM_VOLUME_TYPE, step);
    if (auto* label = _volumeValue.get()) label->text = "音量：" + std::to_string(step);
    if (auto* a = bgm->_aud.get()) a->volume = value / 10.0f;
}

/*
 * Each panel requests its advert first and only then hides the controls; the panel kind selects
 * its branches at compile time.
 */
#include "bridge/advert_panel.h"

#include "bridge/ad_manager.h"
#include "engine/core/engine.h"

namespace bridge {

template <AdvertPanelKind K>
void AdvertPanel<K>::onEnable() {
    if constexpr (K == AdvertPanelKind::Pause) {
        ADManager::Instance().ShowPause();
    } else if constexpr (K == AdvertPanelKind::Death) {
        ADManager::Instance().ShowDie();
        engine::log("die");
    } else {
        ADManager::Instance().ShowYS();
    }
    auto* k = KeyControl.get();
    // Read before the controls are switched off, since afterwards it would be false every time.
    // Controls already hidden leave it false, and onDisable then keeps them hidden.
    hidControls_ = k && k->activeSelf();
    if (k) k->setActive(false);
    if constexpr (K == AdvertPanelKind::Native) engine::time().timeScale = 0;
}

template <AdvertPanelKind K>
void AdvertPanel<K>::onDisable() {
    if (auto* k = KeyControl.get(); k && hidControls_) k->setActive(true);
    hidControls_ = false;
    if constexpr (K == AdvertPanelKind::Native) engine::time().timeScale = 1;
}

template class AdvertPanel<AdvertPanelKind::Pause>;
template class AdvertPanel<AdvertPanelKind::Death>;
template class AdvertPanel<AdvertPanelKind::Native>;

}  // namespace bridge

// Panels that place an advert of the game screens each time they are shown
// and hide the on-screen game controls meanwhile: the pause panel (MyShow),
// the death panel (restart) and the native-advert panel (show), which also
// freezes the game while it is up.
//
// The controls come back on close only if the panel was what hid them: a
// pause menu opened over the death screen must not bring the controls back
// over it when it closes.
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace bridge {

enum class AdvertPanelKind { Pause, Death, Native };

template <AdvertPanelKind K>
class AdvertPanel : public engine::Behaviour {
public:
    /// The on-screen game controls to hide while the panel shows.
    engine::Ref<engine::GameObject> KeyControl;

    void onEnable() override;
    void onDisable() override;

private:
    bool hidControls_ = false;
};

extern template class AdvertPanel<AdvertPanelKind::Pause>;
extern template class AdvertPanel<AdvertPanelKind::Death>;
extern template class AdvertPanel<AdvertPanelKind::Native>;

}  // namespace bridge

using MyShow = bridge::AdvertPanel<bridge::AdvertPanelKind::Pause>;
using restart = bridge::AdvertPanel<bridge::AdvertPanelKind::Death>;
using show = bridge::AdvertPanel<bridge::AdvertPanelKind::Native>;

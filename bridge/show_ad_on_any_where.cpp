/*
 * Ties advert placements to widgets or to an object being enabled. PlaceOnEveryWidget adds a
 * listener to the buttons and toggles found at start, its placement fixed by the template
 * parameter; ShowADOnFinish requests its placement on each enable.
 */
#include "bridge/show_ad_on_any_where.h"

#include "bridge/kx_ad_manager.h"
#include "bridge/kx_kuo_zhan.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace bridge {

namespace {
template <EveryWidgetPlacement P>
void place() {
    if constexpr (P == EveryWidgetPlacement::AnyWhere) KXADManager::ShowADOnAnyWhere();
    else KXADManager::ShowADOnPlay();
}
}  // namespace

template <EveryWidgetPlacement P>
void PlaceOnEveryWidget<P>::onStart() {
    // The walk happens in onStart, so widgets created afterwards get no listener from it.
    for (engine::GameObject* o : engine::world().allObjects()) {
        if (auto* b = o->get<engine::Button>()) b->onClick.add(&place<P>);
        // The new value is dropped, so switching on and switching off both request the placement.
        if (auto* t = o->get<engine::Toggle>()) t->onValueChanged.add([](bool) { place<P>(); });
    }
}

template <EveryWidgetPlacement P>
void PlaceOnEveryWidget<P>::onReset() {
    KX_KuoZhan::Zero(transform());
    gameObject().name = P == EveryWidgetPlacement::AnyWhere ? "ShowADOnAnyWhere" : "ShowADOnPlay";
}

template class PlaceOnEveryWidget<EveryWidgetPlacement::AnyWhere>;
template class PlaceOnEveryWidget<EveryWidgetPlacement::Play>;

}  // namespace bridge

void ShowADOnFinish::onEnable() { KXADManager::ShowADOnFinish(); }

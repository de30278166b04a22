// Hook-everything components for one placement: at start every button and
// toggle of the loaded scenes (active or not) places it on each press or
// change of value. The placement of the two forms is all that differs.
//
// ShowADOnFinish places the finish advert whenever its object is shown.
#pragma once
#include "engine/core/component.h"

namespace bridge {

enum class EveryWidgetPlacement { AnyWhere, Play };

template <EveryWidgetPlacement P>
class PlaceOnEveryWidget : public engine::Behaviour {
public:
    void onStart() override;
    /// Zeroes the transform and names the object after the placement.
    void onReset() override;
};

extern template class PlaceOnEveryWidget<EveryWidgetPlacement::AnyWhere>;
extern template class PlaceOnEveryWidget<EveryWidgetPlacement::Play>;

}  // namespace bridge

using ShowADOnAnyWhere = bridge::PlaceOnEveryWidget<bridge::EveryWidgetPlacement::AnyWhere>;
using ShowADOnPlay = bridge::PlaceOnEveryWidget<bridge::EveryWidgetPlacement::Play>;

class ShowADOnFinish : public engine::Behaviour {
public:
    void onEnable() override;
};

// Placement components designers drop onto a single widget.
//
// ClickAD calls a host placement on every (弹出广告的点击次数 + 1)-th press of
// the button or toggle on its own object; the count lives only in memory.
// OV_ClickAD's press does nothing: its static ShowAD is the one way it
// reaches the host, and nothing in the game calls it.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"

/// The host method a ClickAD calls: the enumerator's own name.
enum class ADClass : int32_t { ShowTestNative, ShowTestTable, ShowADOnPlay, ShowADOnAnyWhere, ShowOPPO, ShowVIVO, ShowOV };

std::string_view adClassName(ADClass c);

class ClickAD : public engine::Behaviour {
public:
    ADClass _adtype = ADClass::ShowADOnAnyWhere;
    int32_t 弹出广告的点击次数 = 0;
    int32_t ClickTime = 0;

    /// Listens to the widget on its own object.
    void onStart() override;
    /// One press: counts, and places the advert once the count passes the threshold.
    void Press();
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "ClickAD"; }
};

class OV_ClickAD : public engine::Behaviour {
public:
    void onStart() override;
    void Press() {}
    /// Calls host method `ADName`; a host without it gets "接口：" + ADName + "没有实现。".
    static void ShowAD(std::string_view ADName);
};

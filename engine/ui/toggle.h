// An on/off switch. A press or submit flips it; onValueChanged runs on every
// change of isOn. In a ToggleGroup turning one on turns the others off.
#pragma once
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    ToggleGroup* group() const;
    /// Joins a group (null leaves it); a toggle that is on turns the group's others off.
    void setGroup(ToggleGroup* group);

    void onPointerClick(const PointerEvent& e) override;
    void onSubmit() override;
    void onEnable() override;
    void onDestroy() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Toggle"; }

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void flip();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace engine

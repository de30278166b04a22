// At most one toggle of the group is on; without allowSwitchOff exactly one
// stays on once any has been.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool anyTogglesOn() const;
    std::vector<Toggle*> activeToggles() const;
    /// Members, in the order they joined.
    std::vector<Toggle*> toggles() const;
    void setAllTogglesOff(bool notify = true);

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    void join(Toggle& t);
    void leave(Toggle& t);
    /// `on` was switched on: every other member goes off.
    void toggledOn(Toggle& on, bool notify);
    std::vector<Ref<Toggle>> members_;
};

}  // namespace engine

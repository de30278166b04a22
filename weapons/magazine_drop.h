// Drops the spent magazine out of a magazine-fed weapon each time its arm
// controller (on the same object) starts a reload: a clone of the magazine
// template at the magazine well, which then falls, clacks and is taken away
// on its own timer.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "weapons/arm_controller.h"

namespace weapons {

template <class Mode>
class MagazineDrop : public engine::Behaviour {
public:
    std::string magazine;                      // template of the dropped magazine
    engine::Ref<engine::Transform> magazineWell;  // where it leaves the gun; this object without one

    void onStart() override;
    void onEnable() override;
    void lateTick() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override {
        return modes::twinName<Mode>("Arcade::MagazineDrop", "Campaign::MagazineDrop");
    }

private:
    engine::Ref<ArmController<Mode>> arms_;
    bool wasReloaded_ = false;
};

extern template class MagazineDrop<modes::ArcadeMode>;
extern template class MagazineDrop<modes::CampaignMode>;

}  // namespace weapons

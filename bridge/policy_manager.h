// The privacy-policy button of channel builds: registers with the host on
// enable ("SetPolicy"), opens the policy page on a press ("Policy") and hides
// when the host answers "setPolicy" with "-1".
#pragma once
#include "bridge/service_button.h"

class PolicyManager : public bridge::PressableServiceButton {
public:
    /// Its reset names the object "KX_PolicyManager" and captions it "隐私政策".
    PolicyManager();
    std::string_view typeName() const override { return "PolicyManager"; }
    void setPolicy(std::string_view value) { answer(value); }
};

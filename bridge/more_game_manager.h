// The more-games button of channel builds: registers with the host on enable
// ("SetMoreGame"), opens the host's game list on a press ("MoreGame") and
// hides when the host answers "setMoreGame" with "-1".
#pragma once
#include "bridge/service_button.h"

class MoreGameManager : public bridge::PressableServiceButton {
public:
    /// Its reset names the object "KX_MoreGameManager" and captions it "更多精彩".
    MoreGameManager();
    std::string_view typeName() const override { return "MoreGameManager"; }
    void setMoreGame(std::string_view value) { answer(value); }
};

// Sits on the bridge's pause panel: while the panel is shown the game is
// frozen, and its continue button (the panel's first) stays locked for the
// first two real seconds so a stray tap cannot dismiss the advert.
#pragma once
#include <string_view>

#include "engine/core/component.h"

class KX_PausePanelController : public engine::Behaviour {
public:
    /// The object name the reset forces and the manager looks for.
    static constexpr std::string_view PanelName = "KX_PausePanel";
    /// Real seconds the continue button stays locked.
    static constexpr float kContinueLock = 2.0f;

    /// The time scale when the panel was shown; restored when it is hidden.
    float PauseTimeScale = 1;

    void onEnable() override;
    void onDisable() override;
    void onReset() override;
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "KX_PausePanelController"; }

private:
    engine::Sequence UnlockContinue();
};

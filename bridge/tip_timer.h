// A stand-alone reminder: a minute into the game, and every 48 seconds of
// game time after that, it shows its panel with a confirm button that counts
// down from three before it can be pressed. Confirming hands over to the
// home canvas's pause panel ("继续游戏").
#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class TipTimer : public engine::Behaviour {
public:
    static constexpr float kFirstTip = 60.0f;  // game seconds to the first tip
    static constexpr float kNextTip = 48.0f;   // game seconds from one tip to the next

    engine::Ref<engine::GameObject> TipPanel;  // the first child of the timer's object
    engine::Ref<engine::Button> Confirm_btn;
    engine::Ref<engine::Text> Confirm_Text;  // the first text under Confirm_btn

    void onStart() override;
    /// Shows the panel, locks the button for the countdown and schedules the next tip.
    void Tip();

private:
    void confirm();
    engine::Sequence Countdown();
};

// The pause menu of a Campaign play scene. There the clock, kills, waves,
// experience and music stay with the Campaign ManagerGame, while this
// component runs what the player touches in the menu: pause and resume, the
// options list and its sub-panels, the Back button, the clear-score and quit
// confirmations, restart and quit, all as in Arcade except that restarting
// shows no advert. Its isPause is the pause state the Campaign weapons read;
// it has no frame tick of its own (the Campaign UIManager calls ToggleMenu).
#pragma once
#include "modes/play_menu.h"

namespace Campaign {

class GameManager : public modes::PlayMenu {
public:
    GameManager();

    void onCreate() override;
    void onStart() override;
    std::string_view typeName() const override { return "Campaign::GameManager"; }
};

}  // namespace Campaign

// Turns the touch layer's "Cancel" button into pause and resume of the
// scene's manager. The Arcade form also releases the mouse cursor on the
// debug key L and, in the scene named "Tutorial", sends the button to the
// tutorial manager instead.
#pragma once
#include "engine/core/component.h"
#include "modes/game_manager.h"
#include "modes/manager_game.h"
#include "modes/manager_game_tutorial.h"
#include "modes/play_menu.h"
#include "modes/play_mode.h"

namespace modes {

template <class Mode>
struct UIManagerTargets;

template <>
struct UIManagerTargets<ArcadeMode> {
    engine::Ref<ManagerGame<ArcadeMode>> GM;  // the Arcade manager
    engine::Ref<Arcade::ManagerGameTutorial> GMT;     // the tutorial manager, in the scene "Tutorial"
};

template <>
struct UIManagerTargets<CampaignMode> {
    engine::Ref<Campaign::GameManager> GM;  // the Campaign pause-menu manager
};

template <class Mode>
class UIManager : public engine::Behaviour, public UIManagerTargets<Mode> {
public:
    using UIManagerTargets<Mode>::GM;  // both forms have one (GMT is Arcade's alone)

    void onStart() override;
    void tick() override;

private:
    PlayMenu* menuOfThisScene() const;
};

extern template class UIManager<ArcadeMode>;
extern template class UIManager<CampaignMode>;

}  // namespace modes

namespace Arcade {
using UIManager = modes::UIManager<modes::ArcadeMode>;
}
namespace Campaign {
using UIManager = modes::UIManager<modes::CampaignMode>;
}

#include "content/advert_buttons.h"

namespace content {

namespace {
using enum ADType;
}  // namespace

const std::vector<AdvertButton>& advertButtons() {
    static const std::vector<AdvertButton> table{
        // Into play: the on-play placement instead of the show-anywhere advert.
        {"StartButton", {游戏操作的按钮}},  // the channel home screen
        {"KillEmButton", {游戏操作的按钮}},
        {"TutorialButton", {游戏操作的按钮}},
        {"PlayButton", {游戏操作的按钮}},
        {"CampaignButton", {游戏操作的按钮}},
        {"ResumeButton", {游戏操作的按钮}},
        {"RestartButton", {游戏操作的按钮}},
        // Leaving the game shows both channel adverts, then the show-anywhere one.
        {"QuitButton", {OV都弹广告按钮}},
        // Menu pages: the show-anywhere advert.
        {"OptionsButton", {}},
        {"CreditsButton", {}},
        {"GraphicsButton", {}},
        {"AudioButton", {}},
        {"MouseButton", {}},
        {"ResetButton", {}},
        {"ClearScoreButton", {}},
        {"KX_BGMToggle", {}},
        // Answers, backs and saves: a press that closes something places nothing.
        {"YesButton", {不接广告的按钮}},
        {"NoButton", {不接广告的按钮}},
        {"BackButton", {不接广告的按钮}},
        {"HelpBackButton", {不接广告的按钮}},
        {"CreditBackButton", {不接广告的按钮}},
        {"SaveButton", {不接广告的按钮}},
        // Key bindings: a press waits for the next key, which an advert would take.
        {"Up", {不接广告的按钮}},
        {"Down", {不接广告的按钮}},
        {"Left", {不接广告的按钮}},
        {"Right", {不接广告的按钮}},
        {"Jump", {不接广告的按钮}},
        {"Run", {不接广告的按钮}},
        {"Use", {不接广告的按钮}},
        {"Flashlight", {不接广告的按钮}},
        // The title's help button counts its own presses (every third shows both channel adverts).
        {"HelpButton", {不接广告的按钮}},
        // The bridge's own panels place their adverts themselves.
        {"Button", {不接广告的按钮}},  // the tip and pause panels' "好的" and "继续游戏"
        {"KX_EnterGameButton", {不接广告的按钮}},
        {"KX_TipConfirmButton", {不接广告的按钮}},
        {"KX_PopOutButton", {不接广告的按钮}},
        {"KX_TestCloseButton", {不接广告的按钮}},
        {"KX_PolicyManager", {不接广告的按钮}},  // opens the host's page
        {"KX_MoreGameManager", {不接广告的按钮}},
        {"KX_EmailManager", {不接广告的按钮}},
        {"KX_VideoButton", {激励广告的按钮}},
        // The channel test panel's own placements.
        {"TestNativeButton", {测试原生的按钮, 不接广告的按钮}},
        {"TestChaPingButton", {测试插屏的按钮, 不接广告的按钮}},
    };
    return table;
}

ADList advertList() {
    ADList list;
    for (const AdvertButton& b : advertButtons())
        for (ADType t : b.lists) list.edit(t).Add(b.widget);
    return list;
}

}  // namespace content

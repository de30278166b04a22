// Build index 1, "StartScreen": the title scene. Behind the menus a small
// walled set with its navigation mesh, six roaming zombies and the title
// camera cutting between them; in front, the
// menu canvas: the main menu, the play panel (tutorial, Arcade, Campaign),
// the options page with its three settings panels and the best-score reset,
// the help and credits pages and the quit confirmation. Every button runs a
// StartScreen operation; the pages' own back buttons close their page through
// the page's toggle, so its flag is cleared and the next press opens it again.
#include "bridge/advert_panel.h"
#include "bridge/click_ad.h"
#include "content/content.h"
#include "content/game_scene_level.h"
#include "content/play_scene_kit.h"
#include "content/settings_panels.h"
#include "content/zombie_templates.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "modes/load_level.h"
#include "shell/audio_manager.h"
#include "shell/graphics_manager.h"
#include "shell/mouse_manager.h"
#include "shell/start_screen.h"
#include "zombies/camera_control.h"
#include "zombies/focus_script.h"
#include "zombies/menu_zombie_script.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using S = StartScreen;

// --- designer-tuned values ------------------------------------------------------------------------

// The set: a walled square of dirt with a few obstacles for the zombies to walk around.
constexpr float kSetHalf = 30, kWallHeight = 3, kWallThickness = 1, kGroundThickness = 1;
constexpr LevelProp kSetProps[] = {
    {"Car", {-8, 0.75f, 6}, {4.4f, 1.5f, 1.9f}, "Metal (Static)"},
    {"Crates", {10, 1, -4}, {3, 2, 3}, "Wood (Static)"},
    {"Barrier", {2, 0.6f, 14}, {6, 1.2f, 0.6f}, "Concrete (Static)"},
};
constexpr Vec3 kCameraStart{0, 3, -18};
constexpr float kCameraFieldOfView = 50;
// The zombies' starting places; from there each roams on its own.
constexpr Vec3 kZombieStarts[] = {{-12, 0, -6}, {-4, 0, 10}, {6, 0, 2}, {14, 0, 12}, {18, 0, -14}, {-20, 0, 18}};
// The follow shot sits behind and above the zombie it follows.
constexpr Vec3 kFollowOffset{0, 2.5f, -6};

// Menu layout, origin at the centre of the reference canvas.
constexpr float kColumnX = -640, kRowTop = 200, kRowStep = 90;
constexpr Vec2 kPageSize{820, 640};
constexpr Vec2 kPagePos{260, 0};
constexpr Vec2 kPanelPos{420, 0}, kPanelSize{760, 600};
constexpr Vec2 kOptionsListPos{-200, 0}, kOptionsListSize{400, 480};
constexpr Vec2 kDialogSize{640, 300};
constexpr int32_t kMenuCanvasOrder = 10;
constexpr int32_t kHelpPressesPerAdvert = 3;

Vec2 row(int i, float x = kColumnX) { return {x, kRowTop - kRowStep * static_cast<float>(i)}; }

struct Texts {
    const char *play = "开始游戏", *options = "选项", *credits = "制作人员", *help = "帮助", *quit = "退出";
    const char *tutorial = "教程", *arcade = "街机模式", *campaign = "战役";
    const char *graphics = "图像", *audio = "音频", *mouse = "鼠标和按键";
    const char* resetScore = "重置最好成绩";
    const char *back = "返回", *yes = "是", *no = "否";
    const char *resetQuestion = "重置最好成绩？", *quitQuestion = "退出游戏？";
    const char* helpText =
        "移动：左摇杆    瞄准：右侧滑动    开火：射击按钮\n"
        "击杀僵尸获得经验，解锁更多武器\n"
        "在街机模式中坚持得越久越好";
    const char* creditsText = "制作：holdout 团队\n感谢游玩";
};
constexpr Texts kTexts;

// --- parts ----------------------------------------------------------------------------------------

void buildSet(engine::World& w) {
    auto& set = w.create("Set").transform();
    buildWalledGround(w, set, {"Ground", kSetHalf, kGroundThickness, kWallHeight, kWallThickness});
    for (const LevelProp& p : kSetProps) levelBlock(w, set, p, engine::NavArea::Obstacle);
    buildNavigation(w, set);

    auto& camera = w.create("MainCamera");
    camera.tag = engine::Camera::kMainCameraTag;
    camera.transform().setPosition(kCameraStart);
    auto& lens = camera.add<engine::Camera>();
    lens.fieldOfView = kCameraFieldOfView;
    lens.cullingMask = ~(1 << kit::kMinimapLayer);
    camera.add<engine::AudioListener>();
}

/// The zombies, and the one shot of them that the title camera shows: the
/// director picks the zombie it follows and the one it faces every 20 s of game
/// time, and the focus turns it to a random zombie every 20 s of real time, so a
/// paused title still cuts between them.
void buildShowcase(engine::World& w) {
    for (Vec3 at : kZombieStarts)
        if (engine::GameObject* z = w.clone(kZombieTemplate, at)) z->add<MenuZombieScript>();

    auto& showcase = w.create("ShowcaseCamera");
    showcase.add<engine::VirtualCamera>().followOffset = kFollowOffset;
    showcase.add<CameraControl>();
    showcase.add<FocusScript>();
}

engine::GameObject& page(engine::World& w, const char* name, engine::Transform& parent, Vec2 pos, Vec2 size) {
    auto& p = kit::widget(w, name, parent, pos, size);
    p.add<engine::Image>().color = engine::Color(0.05f, 0.05f, 0.05f, 0.9f);
    return p;
}

engine::GameObject& dialog(engine::World& w, const char* name, engine::Transform& parent, const char* question) {
    auto& d = page(w, name, parent, {0, 0}, kDialogSize);
    kit::label(w, "Question", d.transform(), {0, 80}, {600, 60}, question, kit::kMenuFont);
    return d;
}

engine::GameObject& actionButton(engine::World& w, const char* name, engine::Transform& parent, Vec2 pos,
                                 const char* caption, S& s, std::initializer_list<void (S::*)()> actions) {
    std::vector<std::function<void()>> calls;
    for (auto a : actions) calls.push_back(kit::call(s, a));
    return kit::button(w, name, parent, pos, caption, std::move(calls)).gameObject();
}

void buildMainMenu(engine::World& w, engine::Transform& root, S& s) {
    s.killEmbutton = &actionButton(w, "KillEmButton", root, row(0), kTexts.play, s, {&S::KillZombies});
    actionButton(w, "OptionsButton", root, row(1), kTexts.options, s, {&S::Options});
    actionButton(w, "CreditsButton", root, row(2), kTexts.credits, s, {&S::ReadMore});
    // Every third look at the help shows both channel adverts; the binding leaves this button alone.
    auto& help = actionButton(w, "HelpButton", root, row(3), kTexts.help, s, {&S::Help}).add<ClickAD>();
    help._adtype = ADClass::ShowOV;
    help.弹出广告的点击次数 = kHelpPressesPerAdvert - 1;
    actionButton(w, "QuitButton", root, row(4), kTexts.quit, s, {&S::TooScared});

    auto& play = page(w, "PlayPanel", root, kPagePos, {420, 360});
    s.playPanel = &play;
    actionButton(w, "TutorialButton", play.transform(), row(0, 0) - Vec2{0, 100}, kTexts.tutorial, s, {&S::Tutorial});
    actionButton(w, "PlayButton", play.transform(), row(1, 0) - Vec2{0, 100}, kTexts.arcade, s, {&S::PlayGame});
    // The menu has no operation of its own for the Campaign: the button carries the way in, the first
    // Campaign scene's build index, and goes there through the loading scene.
    auto& campaign = kit::button(w, "CampaignButton", play.transform(), row(2, 0) - Vec2{0, 100}, kTexts.campaign, {});
    auto& entry = campaign.gameObject().add<modes::LoadLevel>();
    entry.levelNum = modes::scenes::Outpost.index;
    campaign.onClick.add(kit::call(entry, &modes::LoadLevel::Load));
}

void buildOptions(engine::World& w, engine::Transform& root, S& s) {
    auto& options = kit::widget(w, "OptionsPanel", root, {0, 0}, kit::kScreen);
    s.OptionsPanel = &options;
    auto& o = options.transform();
    auto& list = kit::widget(w, "OptionsList", o, kOptionsListPos, kOptionsListSize).transform();
    s.graphicsButton = &actionButton(w, "GraphicsButton", list, row(0, 0), kTexts.graphics, s, {&S::Graphics});
    actionButton(w, "AudioButton", list, row(1, 0), kTexts.audio, s, {&S::Audio});
    actionButton(w, "MouseButton", list, row(2, 0), kTexts.mouse, s, {&S::Mouse});
    actionButton(w, "ResetButton", list, row(3, 0), kTexts.resetScore, s, {&S::Reset});

    s.GraphicsPanel = &page(w, "GraphicsPanel", o, kPanelPos, kPanelSize);
    s.AudioPanel = &page(w, "AudioPanel", o, kPanelPos, kPanelSize);
    s.MousePanel = &page(w, "MousePanel", o, kPanelPos, kPanelSize);
    const kit::Settings settings =
        kit::buildSettings(w, *s.GraphicsPanel, *s.AudioPanel, *s.MousePanel, kit::SettingsTexts{},
                           {kit::call(s, &S::Graphics), kit::call(s, &S::Audio), kit::call(s, &S::Mouse)});
    s.graphicsManager = settings.graphics;
    s.audioManager = settings.audio;
    s.mouseManager = settings.mouse;
    s.resolutionDropdown = settings.resolutionDropdown;
    s.masterSlider = settings.masterSlider;
    s.mouseXSlider = settings.mouseXSlider;

    auto& reset = dialog(w, "ResetScorePanel", o, kTexts.resetQuestion);
    s.resetScorePanel = &reset;
    // Yes and No both close the question through the toggle as well, so Reset opens it again next time.
    s.resetScoreButton =
        &actionButton(w, "YesButton", reset.transform(), {-170, -60}, kTexts.yes, s, {&S::ResetScore, &S::Reset});
    actionButton(w, "NoButton", reset.transform(), {170, -60}, kTexts.no, s, {&S::NoReset, &S::Reset});
    for (engine::GameObject* panel : {s.GraphicsPanel.get(), s.AudioPanel.get(), s.MousePanel.get(), &reset})
        panel->setActive(false);
}

void buildPages(engine::World& w, engine::Transform& root, S& s) {
    auto& help = page(w, "HelpPanel", root, kPagePos, kPageSize);
    s.HelpPanel = &help;
    kit::label(w, "HelpText", help.transform(), {0, 80}, {760, 400}, kTexts.helpText, kit::kMenuFont);
    s.helpBackButton =
        &actionButton(w, "HelpBackButton", help.transform(), {0, -240}, kTexts.back, s, {&S::GoBack, &S::MainMenu});

    auto& credits = page(w, "Credits", root, kPagePos, kPageSize);
    s.Credits = &credits;
    kit::label(w, "CreditsText", credits.transform(), {0, 80}, {760, 400}, kTexts.creditsText, kit::kMenuFont);
    s.creditBackButton = &actionButton(w, "CreditBackButton", credits.transform(), {0, -240}, kTexts.back, s,
                                       {&S::ReadMore, &S::MainMenu});
    credits.setActive(false);
    // The credits carry the channel's native advert; the title stands still while they are up.
    credits.add<show>();

    auto& confirm = dialog(w, "ConfirmPanel", root, kTexts.quitQuestion);
    s.ConfirmPanel = &confirm;
    s.yesButton_confirm = &actionButton(w, "YesButton", confirm.transform(), {-170, -60}, kTexts.yes, s, {&S::BuzzOff});
    actionButton(w, "NoButton", confirm.transform(), {170, -60}, kTexts.no, s, {&S::GetBack});
}

void buildScene(engine::World& w) {
    buildSet(w);
    buildShowcase(w);

    auto& canvas = kit::canvas(w, "MenuCanvas", kMenuCanvasOrder);
    auto& s = w.create("StartScreen").add<StartScreen>();
    buildMainMenu(w, canvas.transform(), s);
    buildOptions(w, canvas.transform(), s);
    buildPages(w, canvas.transform(), s);

    auto& events = w.create("EventSystem").add<engine::EventSystem>();
    events.firstSelectedGameObject = s.killEmbutton;
    s.eventSystem = &events;
}

}  // namespace

void registerStartScreen(engine::Engine& e) {
    addScene(e.world(), modes::scenes::StartScreen, [](engine::World& w, engine::Scene&) { buildScene(w); });
}

}  // namespace content

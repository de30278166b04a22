// Build index 4, "GameScene": the Arcade play scene. A ground to stand on,
// the play-screen HUD (clock, kills, best, wave, XP bar, weapon-unlocked
// banner, health bar, hit flash), the end-of-game panels, the pause menu with
// its options list, sub-panels and confirmations, the music, the manager, the
// help overlay, and the player: body, movement, camera with depth of field,
// hands, the rig shown at death and the free camera that films it.
//
// The HUD is built before the player: the player's health looks its panels
// up by tag as soon as it is created.
#include <memory>

#include "content/content.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/depth_of_field.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "modes/damage.h"
#include "modes/help_screen.h"
#include "modes/manager_game.h"
#include "modes/ui_manager.h"

namespace content {
namespace {

// --- designer-tuned values ------------------------------------------------------------------------
constexpr int kSceneIndex = 4;
constexpr const char* kSceneName = "GameScene";

// Level.
constexpr engine::Vec3 kGroundSize{200, 1, 200};  // top face at y = 0
constexpr engine::Vec3 kPlayerStart{0, 0.05f, 0};

// Player.
constexpr float kPlayerMaxHealth = 100;
constexpr float kPlayerMass = 70;
constexpr engine::Vec3 kBodySize{0.6f, 1.8f, 0.6f};  // body box, feet at the origin
constexpr float kEyeHeight = 1.6f;
constexpr float kLookSensitivity = 2.0f;
constexpr float kCameraFieldOfView = 60;
constexpr float kFreeCameraFieldOfView = 50;

// Experience.
constexpr int32_t kDecrementValue = 10;

// Depth of field behind the pause menu.
constexpr float kMenuFocalDistance = 0.5f;
constexpr float kMenuAperture = 0.8f;

// Music and sounds: clip names and lengths in seconds.
constexpr float kIntroLength = 14.5f;
constexpr float kLoopLength = 96.0f;
constexpr float kGroanLength = 0.9f;
constexpr float kDeathLength = 2.4f;
constexpr float kHealthPickupLength = 0.6f;

// Layout, in canvas units of a 1920 x 1080 reference; origin at the centre.
constexpr engine::Vec2 kScreen{1920, 1080};
constexpr engine::Vec2 kTimerPos{0, 500}, kKillsPos{-760, 500}, kBestPos{-760, 450}, kWavePos{760, 500};
constexpr engine::Vec2 kLabelSize{360, 48};
constexpr engine::Vec2 kXPPos{0, 440}, kXPSize{600, 20};
constexpr engine::Vec2 kLevelPos{340, 440};
constexpr engine::Vec2 kBannerPos{0, 200}, kBannerSize{700, 90};
constexpr engine::Vec2 kSlotsPos{0, -470}, kSlotsSize{640, 90};
constexpr engine::Vec2 kHealthPos{-620, -470}, kHealthSize{500, 28};
constexpr engine::Vec2 kHealthTextPos{-300, -470};
constexpr engine::Vec2 kMenuButtonSize{360, 72};
constexpr float kMenuTop = 220, kMenuStep = 90;
constexpr engine::Vec2 kOptionsPos{-420, 0}, kPanelPos{320, 0}, kPanelSize{760, 560};
constexpr engine::Vec2 kDialogSize{640, 300};
constexpr int32_t kHudFont = 34, kBannerFont = 56, kMenuFont = 36;

// --- builders ---------------------------------------------------------------------------------------

engine::GameObject& widget(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                           engine::Vec2 size) {
    auto& o = w.create(name, &parent);
    auto& r = o.add<engine::RectTransform>();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

engine::GameObject& fullScreen(engine::World& w, const char* name, engine::Transform& parent) {
    return widget(w, name, parent, {0, 0}, kScreen);
}

engine::Text& label(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                    engine::Vec2 size, std::string text, int32_t fontSize = kHudFont) {
    auto& t = widget(w, name, parent, pos, size).add<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = engine::Color::white();
    t.alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

/// A menu button whose click runs `action` on the manager.
engine::Button& button(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                       std::string caption, Arcade::ManagerGame& gm, void (modes::PlayMenu::*action)()) {
    auto& o = widget(w, name, parent, pos, kMenuButtonSize);
    o.add<engine::Image>().color = engine::Color(0.1f, 0.1f, 0.1f, 0.8f);
    auto& b = o.add<engine::Button>();
    engine::Ref<Arcade::ManagerGame> target = &gm;
    b.onClick.add([target, action] {
        if (auto* m = target.get()) (m->*action)();
    });
    label(w, "Text", o.transform(), {0, 0}, kMenuButtonSize, std::move(caption), kMenuFont);
    return b;
}

engine::Vec2 menuRow(int i) { return {0, kMenuTop - kMenuStep * static_cast<float>(i)}; }

engine::AudioSource& sound(engine::World& w, const char* name, engine::Transform& parent, float length,
                           bool loop = false) {
    auto& s = w.create(name, &parent).add<engine::AudioSource>();
    s.clip = engine::AudioClip::create(name, length);
    s.loop = loop;
    return s;
}

std::shared_ptr<engine::AnimatorController> playerRigController() {
    auto c = std::make_shared<engine::AnimatorController>("PlayerRig");
    c->addBool("Death_b");
    auto& base = c->addLayer("Base Layer");
    base.addState("Idle", 2.0f, true);
    base.addState("Death", 2.2f, false, "Death");
    base.addTransition("Idle", "Death").when("Death_b", engine::AnimatorCondition::Mode::If);
    return c;
}

// Everything the scene wires together, gathered while it is built.
struct GameSceneParts {
    Arcade::ManagerGame* gm = nullptr;
    Arcade::Damage* dmg = nullptr;
};

void buildLevel(engine::World& w) {
    auto& ground = w.create("Ground");
    ground.transform().setPosition({0, -kGroundSize.y / 2, 0});
    ground.add<engine::BoxCollider>().size = kGroundSize;
    ground.tag = "Dirt (Static)";
}

/// The HUD canvas: play screen, hit flash, end-of-game panels.
void buildHud(engine::World& w, engine::GameObject& canvas, Arcade::ManagerGame& gm, Arcade::Damage& dmg) {
    canvas.add<engine::Canvas>();
    canvas.add<engine::RectTransform>().sizeDelta = kScreen;
    auto& c = canvas.transform();

    auto& game = fullScreen(w, "GamePanel", c);
    game.tag = "GamePanel";
    auto& g = game.transform();
    gm.Timer = &label(w, "Timer", g, kTimerPos, kLabelSize, "00:00");
    gm.ZombieCounter = &label(w, "KillCount", g, kKillsPos, kLabelSize, "击杀数: 0");
    gm.best = &label(w, "Best", g, kBestPos, kLabelSize, "最好的: 0");
    gm.WaveNumber = &label(w, "Wave", g, kWavePos, kLabelSize, "波动: 0");

    auto& xp = widget(w, "XP", g, kXPPos, kXPSize);
    gm.XPImage = &xp;
    xp.add<engine::Image>().color = engine::Color(0, 0, 0, 0.5f);
    auto& bar = widget(w, "XPBar", xp.transform(), {0, 0}, kXPSize).add<engine::Image>();
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.color = engine::Color(1.0f, 0.8f, 0.1f, 1);
    gm.XPBar = &bar;
    dmg.XPBar = &bar.gameObject();
    auto& level = label(w, "MaxXP", g, kLevelPos, {120, 40}, "100");
    gm.XPText = &level;
    dmg.MaxXPText = &level.gameObject();

    gm.WeaponUnlock = &label(w, "WeaponUnlocked", g, kBannerPos, kBannerSize, "武器已解锁", kBannerFont).gameObject();
    dmg.WeaponSlots = &widget(w, "WeaponSlots", g, kSlotsPos, kSlotsSize);

    auto& healthBar = widget(w, "HealthBar", g, kHealthPos, kHealthSize).add<engine::Image>();
    healthBar.type = engine::ImageType::Filled;
    healthBar.fillMethod = engine::FillMethod::Horizontal;
    healthBar.color = engine::Color::red();
    dmg.HealthImage = &healthBar;
    dmg.HealthText = &label(w, "HealthText", g, kHealthTextPos, {120, 40}, "100");

    auto& flash = fullScreen(w, "HitFlash", c).add<engine::Image>();
    flash.color = engine::Color(1, 1, 1, 0);
    flash.raycastTarget = false;
    dmg.img = &flash;

    auto& end = fullScreen(w, "EndGamePanel", c);
    end.tag = "EndGamePanel";
    end.add<engine::Image>().color = engine::Color(0, 0, 0, 0.35f);
    auto& restart = button(w, "RestartButton", end.transform(), {0, -200}, "重新开始", gm, &modes::PlayMenu::Restart);
    restart.gameObject().setActive(false);
    dmg.reStart = &restart.gameObject();

    auto& overlay = fullScreen(w, "Overlay", c);
    overlay.tag = "Overlay";
    auto& darkSouls = fullScreen(w, "DarkSouls", c);
    darkSouls.tag = "DarkSouls";
    label(w, "DeathBanner", darkSouls.transform(), {0, 80}, {1200, 160}, "你死了", 96).color = engine::Color::red();
}

/// The pause menu: buttons, the options list, three sub-panels and two confirmations.
void buildPauseMenu(engine::World& w, Arcade::ManagerGame& gm) {
    auto& canvas = w.create("PauseCanvas");
    canvas.add<engine::Canvas>().sortingOrder = 10;
    canvas.add<engine::RectTransform>().sizeDelta = kScreen;

    auto& menu = fullScreen(w, "Menu", canvas.transform());
    menu.add<engine::Image>().color = engine::Color(0, 0, 0, 0.6f);
    gm.Menu = &menu;
    auto& m = menu.transform();
    button(w, "ResumeButton", m, menuRow(0), "继续", gm, &modes::PlayMenu::ToggleMenu);
    gm.restartButton = &button(w, "RestartButton", m, menuRow(1), "重新开始", gm, &modes::PlayMenu::Restart).gameObject();
    button(w, "OptionsButton", m, menuRow(2), "选项", gm, &modes::PlayMenu::Options);
    button(w, "QuitButton", m, menuRow(3), "退出", gm, &modes::PlayMenu::ConfirmQuit);
    button(w, "BackButton", m, menuRow(4), "返回", gm, &modes::PlayMenu::BackButton);

    auto& options = widget(w, "OptionsMenus", m, kOptionsPos, {400, 480});
    gm.OptionsMenus = &options;
    auto& o = options.transform();
    gm.graphicsButton = &button(w, "GraphicsButton", o, menuRow(0), "图像", gm, &modes::PlayMenu::Graphics).gameObject();
    button(w, "AudioButton", o, menuRow(1), "音频", gm, &modes::PlayMenu::Audio);
    button(w, "MouseButton", o, menuRow(2), "鼠标", gm, &modes::PlayMenu::Mouse);
    button(w, "ClearScoreButton", o, menuRow(3), "清除最好成绩", gm, &modes::PlayMenu::Confirm);

    auto subPanel = [&](const char* name) -> engine::GameObject& {
        auto& p = widget(w, name, m, kPanelPos, kPanelSize);
        p.add<engine::Image>().color = engine::Color(0.05f, 0.05f, 0.05f, 0.9f);
        return p;
    };
    auto& graphics = subPanel("GraphicsPanel");
    gm.GraphicsPanel = &graphics;
    gm.resolutionDropdown = &widget(w, "ResolutionDropdown", graphics.transform(), {0, 180}, {480, 60}).add<engine::Dropdown>().gameObject();
    auto& audio = subPanel("AudioPanel");
    gm.AudioPanel = &audio;
    gm.masterSlider = &widget(w, "MasterSlider", audio.transform(), {0, 180}, {480, 40}).add<engine::Slider>().gameObject();
    auto& mouse = subPanel("MousePanel");
    gm.MousePanel = &mouse;
    gm.mouseXSlider = &widget(w, "MouseXSlider", mouse.transform(), {0, 180}, {480, 40}).add<engine::Slider>().gameObject();

    auto dialog = [&](const char* name, const char* question) -> engine::GameObject& {
        auto& d = widget(w, name, m, {0, 0}, kDialogSize);
        d.add<engine::Image>().color = engine::Color(0.1f, 0.1f, 0.1f, 0.95f);
        label(w, "Question", d.transform(), {0, 80}, {600, 60}, question, kMenuFont);
        return d;
    };
    auto& confirm = dialog("ConfirmPanel", "清除最好成绩？");
    gm.confirmPanel = &confirm;
    gm.yesButton = &button(w, "YesButton", confirm.transform(), {-170, -60}, "是", gm, &modes::PlayMenu::ClearScore).gameObject();
    button(w, "NoButton", confirm.transform(), {170, -60}, "否", gm, &modes::PlayMenu::BackToMenu);
    auto& quit = dialog("ConfirmQuit", "退出游戏？");
    gm.confirm_quit = &quit;
    gm.yesButton_quit = &button(w, "YesButton", quit.transform(), {-170, -60}, "是", gm, &modes::PlayMenu::Quit).gameObject();
    button(w, "NoButton", quit.transform(), {170, -60}, "否", gm, &modes::PlayMenu::BackToMenu);

    gm.eventSystem = &w.create("EventSystem").add<engine::EventSystem>();
}

void buildMusic(engine::World& w, Arcade::ManagerGame& gm) {
    auto& music = w.create("Music");
    gm.introSource = &sound(w, "WaveIntro", music.transform(), kIntroLength);
    // The in-game loop is the background music that pause and death act on.
    auto& loop = sound(w, "InGameLoop", music.transform(), kLoopLength, true);
    gm.inGameLoop = &loop;
    gm.BGM = &loop;
}

void buildHelp(engine::World& w) {
    auto& root = w.create("HelpScreen");
    root.add<engine::Canvas>().sortingOrder = 20;
    root.add<engine::RectTransform>().sizeDelta = kScreen;
    auto& overlay = fullScreen(w, "HelpOverlay", root.transform());
    overlay.add<engine::Image>().color = engine::Color(0, 0, 0, 0.85f);
    label(w, "HelpText", overlay.transform(), {0, 0}, {1400, 600},
          "移动：左摇杆    瞄准：右侧滑动    开火：射击按钮\n击杀僵尸获得经验，解锁更多武器\n按任意键开始", kMenuFont);
    overlay.setActive(false);
    root.add<HelpScreen>().helpScreen = &overlay;
}

void buildPlayer(engine::World& w, Arcade::ManagerGame& gm, Arcade::Damage*& out) {
    auto& player = w.create("Player");
    player.tag = "Player";
    player.transform().setPosition(kPlayerStart);
    auto& body = player.add<engine::BoxCollider>();
    body.size = kBodySize;
    body.center = {0, kBodySize.y / 2, 0};
    auto& rb = player.add<engine::Rigidbody>();
    rb.setMass(kPlayerMass);
    rb.setFreezeRotation(true);
    auto& controller = player.add<engine::FirstPersonController>();
    controller.XSensitivity = kLookSensitivity;
    controller.YSensitivity = kLookSensitivity;

    auto& mount = w.create("MainCamera", &player.transform());
    mount.transform().localPosition = {0, kEyeHeight, 0};
    mount.add<engine::Camera>().fieldOfView = kCameraFieldOfView;
    mount.add<engine::AudioListener>();
    auto& dof = mount.add<engine::DepthOfField>();
    dof.focalDistance = kMenuFocalDistance;
    dof.aperture = kMenuAperture;
    dof.setEnabled(false);
    controller.cam = &mount.transform();
    auto& hands = w.create("PlayerHands", &mount.transform());

    auto& rig = w.create("PlayerRig", &player.transform());
    auto& rigAnimator = rig.add<engine::Animator>(playerRigController());

    auto& dmg = player.add<Arcade::Damage>();
    dmg.MaxHealth = kPlayerMaxHealth;
    dmg.Box = &body;
    dmg.rb = &rb;
    dmg.RBC = &controller;
    dmg.Groan = {&sound(w, "Groan1", player.transform(), kGroanLength),
                 &sound(w, "Groan2", player.transform(), kGroanLength)};
    dmg.Die = &sound(w, "DeathSound", player.transform(), kDeathLength);
    dmg.HealthSound = &sound(w, "HealthPickup", player.transform(), kHealthPickupLength);
    dmg.BloodSplat = "PlayerBloodSplat";
    dmg.BloodPrefab = "PlayerBloodPool";
    dmg.PlayerRig = &rig;
    dmg.PlayerHands = &hands;
    dmg.Secondary = &rigAnimator;

    auto& freeCamera = w.create("FreeCamera");
    freeCamera.add<engine::Camera>().fieldOfView = kFreeCameraFieldOfView;
    freeCamera.transform().setEulerAngles({90, 0, 0});  // looks straight down at the body
    dmg.FreeCamera = &freeCamera;

    gm.dmg = &dmg;
    gm.Player = &player;
    gm.dofDep = &dof;
    out = &dmg;
}

void buildScene(engine::World& w) {
    buildLevel(w);
    auto& managerObject = w.create("GameManager");
    auto& gm = managerObject.add<Arcade::ManagerGame>();
    gm.DecrementValue = kDecrementValue;
    managerObject.add<Arcade::UIManager>().GM = &gm;
    // The HUD root comes before the player, whose health looks the panels up
    // by tag when it is created; the panels themselves are filled in below.
    auto& hud = w.create("HUD");
    Arcade::Damage* dmg = nullptr;
    buildPlayer(w, gm, dmg);
    buildHud(w, hud, gm, *dmg);
    buildPauseMenu(w, gm);
    buildMusic(w, gm);
    buildHelp(w);
}

void registerBloodTemplates(engine::World& w) {
    // A short-lived spray at head height and a pool on the ground that stays.
    w.addTemplate("PlayerBloodSplat", [](engine::GameObject& root) { root.name = "PlayerBloodSplat"; });
    w.addTemplate("PlayerBloodPool", [](engine::GameObject& root) { root.name = "PlayerBloodPool"; });
}

}  // namespace

void registerGameScene(engine::Engine& e) {
    registerBloodTemplates(e.world());
    e.world().addScene(kSceneIndex, kSceneName, [](engine::World& w, engine::Scene&) { buildScene(w); });
}

}  // namespace content

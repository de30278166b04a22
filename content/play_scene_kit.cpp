/*
 * Builds the parts a play scene is put together from: basic widgets and sounds, a plain ground,
 * the HUD, the pause menu and the first-person player. The builders create objects in the world
 * and hand back structs of pointers, which the wire functions then copy into the managers and the
 * player's health. The HUD comes first, because the score wiring and the player builder read its
 * pointers and the player's health looks up its tagged panels. Positions are written for one
 * reference screen, measured from its centre; pinning and the canvas scaler then adapt them to the
 * device.
 */
#include "content/play_scene_kit.h"

#include "content/touch_controls.h"

#include <memory>
#include <utility>

#include "bridge/advert_panel.h"
#include "bridge/show_ad_on_any_where.h"
#include "content/weapon_templates.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/character/first_person_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/depth_of_field.h"
#include "engine/render/motion_blur.h"
#include "engine/render/reverb_zone.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "explosives/flashbang_effect_script.h"
#include "engine/render/light.h"
#include "modes/death_cam.h"
#include "modes/flashlight.h"
#include "modes/play_menu.h"
#include "modes/tags.h"
#include "shell/graphics_manager.h"
#include "weapons/aim_script.h"

namespace content::kit {

namespace {

// HUD layout, origin at the centre of the reference canvas.
constexpr engine::Vec2 kTimerPos{0, 500}, kKillsPos{-760, 500}, kBestPos{-760, 450}, kWavePos{760, 500};
// At 48 high, the kill count at y 500 spans 476 to 524 and the best score at 450 spans 426 to 474,
// so the two lines stack with a gap of 2. A taller label needs those positions moved apart.
constexpr engine::Vec2 kLabelSize{360, 48};
// The bar is 600 wide around x 0, so it ends at 300; the level label, 120 wide around 370, starts
// at 310.
constexpr engine::Vec2 kXPPos{0, 440}, kXPSize{600, 20}, kLevelPos{370, 440};  // the level just past the bar's end
constexpr engine::Vec2 kBannerPos{0, 200}, kBannerSize{700, 90};
constexpr engine::Vec2 kSlotsPos{0, -470}, kSlotsSize{640, 90};
// The health bar and its number, kept to the lower-left corner, end left of
// the weapon slots (-310 at the first slot) even on a 4:3 screen, whose
// left edge is at -831.
constexpr engine::Vec2 kHealthPos{-730, -470}, kHealthSize{340, 28}, kHealthTextPos{-505, -470}, kHealthTextSize{100, 40};
// Ammunition bottom right: magazine over reserve, the heat gauge above them.
constexpr engine::Vec2 kAmmoPos{760, -430}, kReservePos{760, -480}, kAmmoSize{200, 48};
// The gauge spans y -389 to -371, clear of the magazine count, whose box tops out at -430 + 24 =
// -406.
constexpr engine::Vec2 kHeatPos{760, -380}, kHeatSize{200, 18};

// Pause menu layout.
constexpr float kMenuTop = 220, kMenuStep = 90;
// The options list covers x -620 to -220 and a sub-panel starts at 320 - 380 = -60, so both can be
// open side by side.
constexpr engine::Vec2 kOptionsPos{-420, 0}, kOptionsSize{400, 480};
constexpr engine::Vec2 kPanelPos{320, 0}, kPanelSize{760, 560};
constexpr engine::Vec2 kDialogSize{640, 300};
constexpr engine::Vec2 kDeathCamCaptionPos{0, -340}, kDeathCamCaptionSize{1200, 60};  // under the restart button
// A higher order is drawn over a lower one, so the pause menu covers the HUD. New canvases must
// fit this stack: the help screen of the Arcade scene uses 20 and the flashbang 30.
constexpr int32_t kHudCanvasOrder = 0, kMenuCanvasOrder = 10;

// Player.
constexpr float kPlayerMass = 70;
constexpr engine::Vec3 kBodySize{0.6f, 1.8f, 0.6f};  // feet at the origin
constexpr float kEyeHeight = 1.6f;
constexpr float kLookSensitivity = 2.0f;
constexpr float kCameraFieldOfView = 60, kFreeCameraFieldOfView = 50;
constexpr float kFreeCameraDepth = 1;  // the eye keeps the default, 0
constexpr float kDeathCamTurn = 2;  // degrees per unit of look axis
constexpr float kFlashlightRange = 25, kFlashlightAngle = 40;
constexpr float kMenuFocalDistance = 0.5f, kMenuAperture = 0.8f;
constexpr float kAimSoundLength = 0.35f;
constexpr int32_t kFlashbangCanvasOrder = 30;  // over the HUD and the menus
constexpr float kFlashbangRingLength = 9.5f;
constexpr float kGroanLength = 0.9f, kDeathLength = 2.4f, kHealthPickupLength = 0.6f;

// Rows count down from the top of the parent's centre-based space: row 0 is at y 220, row 1 at 130
// and row 4 at -140. The main menu and the options list share this spacing, each relative to its
// own parent.
engine::Vec2 menuRow(int i) { return {0, kMenuTop - kMenuStep * static_cast<float>(i)}; }

// Makes an image that shows its value by how much of it is filled from side to side, so whoever
// drives it changes the fill amount and never the size. The starting fill is not set here; a
// caller that needs an empty bar sets 0 itself.
engine::Image& filledBar(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                         engine::Vec2 size, engine::Color color) {
    auto& bar = widget(w, name, parent, pos, size).add<engine::Image>();
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.color = color;
    return bar;
}

// Two states with a one-way transition: the looping idle gives way to the death clip once Death_b
// is true. The death state does not loop and has no transition out, so clearing the flag
// afterwards does not stand the body up again.
std::shared_ptr<engine::AnimatorController> playerRigController() {
    auto c = std::make_shared<engine::AnimatorController>("PlayerRig");
    c->addBool("Death_b");
    auto& base = c->addLayer("Base Layer");
    base.addState("Idle", 2.0f, true);
    base.addState("Death", 2.2f, false, "Death");
    base.addTransition("Idle", "Death").when("Death_b", engine::AnimatorCondition::Mode::If);
    return c;
}

}  // namespace

// --- widgets ------------------------------------------------------------------------------------

engine::GameObject& widget(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                           engine::Vec2 size) {
    // The parent's transform must already exist, and the position is relative to it. Anchors are
    // left at their defaults here; fullScreen and pin change them afterwards.
    auto& o = w.create(name, &parent);
    auto& r = o.add<engine::RectTransform>();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

// Starts from the reference size and then ties the edges to the parent, so it fills the parent
// only as far as the parent itself fills the screen.
engine::GameObject& fullScreen(engine::World& w, const char* name, engine::Transform& parent) {
    auto& o = widget(w, name, parent, {0, 0}, kScreen);
    o.get<engine::RectTransform>()->stretchToParent();  // the whole screen, whatever its shape
    return o;
}

// Moves a widget's anchor without moving it on the reference screen. With anchor (0.5, 1) on a
// 1920 x 1080 reference, a label at (0, 500) becomes (0, -40), 40 below the top edge on a screen
// of another shape too. Call it once per widget, since a second call would subtract the offset
// again. The widget needs a RectTransform, and its parent must span the screen for the sum to
// hold.
engine::GameObject& pin(engine::GameObject& o, engine::Vec2 anchor) {
    auto& r = *o.get<engine::RectTransform>();
    // Where the reference layout put it, measured from that anchor instead of the middle.
    r.anchoredPosition = r.anchoredPosition - engine::Vec2{(anchor.x - 0.5f) * kScreen.x, (anchor.y - 0.5f) * kScreen.y};
    // Equal minimum and maximum anchors make a point, so the widget keeps its own size instead of
    // stretching with the parent.
    r.anchorMin = r.anchorMax = anchor;
    return o;
}

engine::Text& label(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                    engine::Vec2 size, std::string text, int32_t fontSize) {
    // The text is centred in its box, so the position given is the middle of the words and not
    // their left edge.
    auto& t = widget(w, name, parent, pos, size).add<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = engine::Color::white();
    t.alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

engine::GameObject& textPanel(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                              engine::Vec2 size, std::string text) {
    // The label takes the panel's full size at offset 0, which keeps the text centred on the dark
    // backing whatever size is passed.
    auto& p = widget(w, name, parent, pos, size);
    p.add<engine::Image>().color = engine::Color(0, 0, 0, 0.75f);
    label(w, "Text", p.transform(), {0, 0}, size, std::move(text), kPanelFont);
    return p;
}

engine::GameObject& canvas(engine::World& w, const char* name, int32_t sortingOrder) {
    return makeCanvas(w.create(name), sortingOrder);
}

// Turns an existing object into a scaled root canvas; canvas() does the same for a freshly created
// one. Widgets below it can then use reference units throughout.
engine::GameObject& makeCanvas(engine::GameObject& root, int32_t sortingOrder) {
    root.add<engine::Canvas>().sortingOrder = sortingOrder;
    engine::RectTransform::of(root).sizeDelta = kScreen;
    // Laid out for the reference screen and scaled to whatever the device has.
    auto& scaler = root.add<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kScreen;
    // Halfway between matching width and matching height, the scale is the geometric mean of the
    // two ratios. On a 1440 x 1080 screen that is sqrt(0.75 x 1) = 0.866, so the canvas measures
    // about 1663 x 1247 units and its left edge lies at -831 instead of -960.
    scaler.matchWidthOrHeight = 0.5f;
    return root;
}

engine::Button& button(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                       std::string caption, std::vector<std::function<void()>> actions, engine::Vec2 size) {
    auto& o = widget(w, name, parent, pos, size);
    o.add<engine::Image>().color = engine::Color(0.1f, 0.1f, 0.1f, 0.8f);
    auto& b = o.add<engine::Button>();
    // Actions are added to the click event in the order of the list, and an empty list gives a
    // button that does nothing until something is added to it.
    for (const auto& a : actions) b.onClick.add(a);
    label(w, "Text", o.transform(), {0, 0}, size, std::move(caption), kMenuFont);
    return b;
}

// Binds the click to one member function of the menu manager, so the manager has to exist before
// the menu or HUD that holds the button is built.
engine::Button& menuButton(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                           std::string caption, modes::PlayMenu& target, void (modes::PlayMenu::*action)()) {
    return button(w, name, parent, pos, std::move(caption), {call(target, action)});
}

engine::AudioSource& sound(engine::World& w, const char* name, engine::Transform& parent, float length, bool loop) {
    // The name serves twice, for the child object and for the clip made here with the given length
    // in seconds.
    return sound(w, name, parent, engine::AudioClip::create(name, length), loop);
}

// Takes a ready clip, so several sources can share one. The source is only set up and returned;
// nothing here starts it.
engine::AudioSource& sound(engine::World& w, const char* name, engine::Transform& parent,
                           std::shared_ptr<const engine::AudioClip> clip, bool loop) {
    auto& s = w.create(name, &parent).add<engine::AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
}

// --- level --------------------------------------------------------------------------------------

void buildGround(engine::World& w, engine::Vec3 size) {
    // The box is centred half its height below zero, which puts its top face at y = 0: a size.y of
    // 1 gives a centre at -0.5. The tag names the surface, in the same form as the level's blocks.
    auto& ground = w.create("Ground");
    ground.transform().setPosition({0, -size.y / 2, 0});
    ground.add<engine::BoxCollider>().size = size;
    ground.tag = "Dirt (Static)";
}

// --- HUD ----------------------------------------------------------------------------------------

Hud buildHud(engine::World& w, const HudTexts& texts, modes::PlayMenu& menu, const modes::LabelTexts& labels) {
    // The result holds bare pointers to objects the world owns, so it can be copied freely but is
    // of use only while the scene's objects live. Optional parts depend on the texts: the wave
    // label needs waveLabel, and the restart button needs a non-empty restart caption.
    Hud h;
    auto& c = canvas(w, "HUD", kHudCanvasOrder).transform();

    auto& game = fullScreen(w, "GamePanel", c);
    game.add<engine::SafeArea>();  // the HUD and the touch controls keep clear of a notch
    game.tag = modes::tags::GamePanel;
    h.gamePanel = &game;
    auto& g = game.transform();
    // The top row keeps to the top edge and the bottom row to the bottom
    // edge, the corner labels to their corners, whatever the screen's shape.
    h.timer = &label(w, "Timer", g, kTimerPos, kLabelSize, "00:00");
    pin(h.timer->gameObject(), kTop);
    // The counters start as prefix plus 0, using the manager's own prefixes so that the first text
    // matches what it writes later.
    h.kills = &label(w, "KillCount", g, kKillsPos, kLabelSize, std::string(labels.kills) + "0");
    pin(h.kills->gameObject(), kTopLeft);
    h.best = &label(w, "Best", g, kBestPos, kLabelSize, std::string(labels.best) + "0");
    pin(h.best->gameObject(), kTopLeft);
    // Without a wave label h.wave is not assigned here, and wireScore passes it on as it stands.
    if (texts.waveLabel) {
        h.wave = &label(w, "Wave", g, kWavePos, kLabelSize, std::string(labels.wave) + "0");
        pin(h.wave->gameObject(), kTopRight);
    }

    // The dark strip is the parent and the coloured bar its child of equal size, so hiding
    // xpWidget takes the bar with it. The level label is a child of the game panel and is not
    // covered by that.
    auto& xp = pin(widget(w, "XP", g, kXPPos, kXPSize), kTop);
    xp.add<engine::Image>().color = engine::Color(0, 0, 0, 0.5f);
    h.xpWidget = &xp;
    h.xpBar = &filledBar(w, "XPBar", xp.transform(), {0, 0}, kXPSize, engine::Color(1.0f, 0.8f, 0.1f, 1));
    h.level = &label(w, "MaxXP", g, kLevelPos, {120, 40}, "100");
    pin(h.level->gameObject(), kTop);
    h.banner = &label(w, "WeaponUnlocked", g, kBannerPos, kBannerSize, texts.banner, kBannerFont).gameObject();
    h.weaponSlots = &pin(widget(w, "WeaponSlots", g, kSlotsPos, kSlotsSize), kBottom);
    h.healthBar = &filledBar(w, "HealthBar", g, kHealthPos, kHealthSize, engine::Color::red());
    pin(h.healthBar->gameObject(), kBottomLeft);
    h.healthText = &label(w, "HealthText", g, kHealthTextPos, kHealthTextSize, "100");
    // On a 4:3 screen the lower-left corner moves in from -960 to -831, which shifts this number's
    // right end from -455 to -326. The weapon slots, centred at the bottom, begin at -320, so
    // widening the health text would run it into them.
    pin(h.healthText->gameObject(), kBottomLeft);
    h.ammoCount = &label(w, "AmmoCount", g, kAmmoPos, kAmmoSize, "0", kBannerFont);
    pin(h.ammoCount->gameObject(), kBottomRight);
    h.maxAmmoCount = &label(w, "MaxAmmoCount", g, kReservePos, kAmmoSize, "0");
    pin(h.maxAmmoCount->gameObject(), kBottomRight);
    h.heatGauge = &filledBar(w, "OverHeat", g, kHeatPos, kHeatSize, engine::Color(1.0f, 0.35f, 0.0f, 1));
    pin(h.heatGauge->gameObject(), kBottomRight);
    h.heatGauge->setFillAmount(0);
    // The controls go under the game panel, so they share its safe area and disappear along with
    // it.
    buildTouchControls(w, game);

    auto& flash = fullScreen(w, "HitFlash", c).add<engine::Image>();
    // Fully transparent until a hit raises the alpha. As it covers the whole screen, it must also
    // stay out of raycasts, or it would swallow the touches meant for the controls.
    flash.color = engine::Color(1, 1, 1, 0);
    flash.raycastTarget = false;
    h.flash = &flash;

    auto& end = fullScreen(w, "EndGamePanel", c);
    // The tag is how the player's health finds this panel, as with the overlay and DarkSouls
    // panels further down, so a changed tag breaks that lookup.
    end.tag = modes::tags::EndGamePanel;
    end.add<engine::Image>().color = engine::Color(0, 0, 0, 0.35f);
    h.endGamePanel = &end;
    // The end panel gets either this pause handling or the restart button below, never both; an
    // empty restart caption makes the choice.
    if (texts.restart.empty()) buildEndPanelPause(w, end);
    h.deathCamCaption =
        &label(w, "DeathCamText", c, kDeathCamCaptionPos, kDeathCamCaptionSize, texts.deathCamCaption)
             .gameObject();
    if (!texts.restart.empty()) {
        auto& restart = menuButton(w, "RestartButton", end.transform(), {0, -200}, texts.restart, menu,
                                   &modes::PlayMenu::Restart);
        // Hidden before the advert components are added, in the same order as the pause menu, so
        // that they join an inactive object.
        restart.gameObject().setActive(false);
        h.restartButton = &restart.gameObject();
        // It appears only once the game is over, so its adverts go with it.
        restart.gameObject().add<ShowADOnFinish>();
        // The leading :: is required: the local variable of the same name hides the component type
        // in this block.
        restart.gameObject().add<::restart>().KeyControl = &game;
    }

    h.overlay = &fullScreen(w, "Overlay", c);
    h.overlay->tag = modes::tags::Overlay;
    h.darkSouls = &fullScreen(w, "DarkSouls", c);
    h.darkSouls->tag = modes::tags::DarkSouls;
    h.deathLabel = &label(w, "DeathBanner", h.darkSouls->transform(), {0, 80}, {1200, 160}, texts.deathBanner, 96);
    h.deathLabel->color = engine::Color::red();
    return h;
}

// Copies pointers only, so it has to run after buildHud has filled them.
void wireScore(modes::PlayManager& m, const Hud& hud) {
    m.Timer = hud.timer;
    m.ZombieCounter = hud.kills;
    m.best = hud.best;
    m.XPBar = hud.xpBar;
    m.WeaponUnlock = hud.banner;
}

template <class Mode>
void wireScore(modes::ManagerGame<Mode>& gm, const Hud& hud) {
    // The cast selects the overload for the base class above. Without it the call would match this
    // template again and recurse without end.
    wireScore(static_cast<modes::PlayManager&>(gm), hud);
    gm.WaveNumber = hud.wave;
    gm.XPText = hud.level;
    gm.XPImage = hud.xpWidget;
}

template <class Mode>
engine::AudioSource& buildWaveMusic(engine::World& w, engine::Transform& parent, modes::ManagerGame<Mode>& gm,
                                    float introLength, float loopLength) {
    gm.introSource = &sound(w, "WaveIntro", parent, introLength);
    // The intro is made without the loop flag and only this source repeats. The manager refers to
    // it under two fields, and it is returned so that the scene can set its output group.
    auto& loop = sound(w, "InGameLoop", parent, loopLength, /*loop=*/true);
    gm.inGameLoop = &loop;
    gm.BGM = &loop;
    return loop;
}

// The template bodies live in this source file, so other files can link only against the modes
// instantiated here. A further game mode needs its own pair of lines.
template void wireScore(modes::ManagerGame<modes::ArcadeMode>&, const Hud&);
template void wireScore(modes::ManagerGame<modes::CampaignMode>&, const Hud&);
template engine::AudioSource& buildWaveMusic(engine::World&, engine::Transform&, modes::ManagerGame<modes::ArcadeMode>&,
                                             float, float);
template engine::AudioSource& buildWaveMusic(engine::World&, engine::Transform&,
                                             modes::ManagerGame<modes::CampaignMode>&, float, float);

// --- pause menu ---------------------------------------------------------------------------------

const MenuTexts& chineseMenuTexts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The settings texts are not listed and therefore keep the defaults of their struct.
    static const MenuTexts texts{.resume = "继续",
                                 .restart = "重新开始",
                                 .options = "选项",
                                 .quit = "退出",
                                 .back = "返回",
                                 .graphics = "图像",
                                 .audio = "音频",
                                 .mouse = "鼠标",
                                 .clearScore = "清除最好成绩",
                                 .clearQuestion = "清除最好成绩？",
                                 .quitQuestion = "退出游戏？",
                                 .yes = "是",
                                 .no = "否"};
    return texts;
}

// Builds the menu tree and binds its buttons to gm, but gives gm no pointers yet; wire() does
// that. With quitConfirm false the Quit button acts at once, and confirmQuit and yesButtonQuit are
// not assigned.
PauseMenu buildPauseMenu(engine::World& w, const MenuTexts& t, modes::PlayMenu& gm, bool quitConfirm,
                         engine::GameObject* controls) {
    using M = modes::PlayMenu;
    PauseMenu p;
    auto& root = canvas(w, "PauseCanvas", kMenuCanvasOrder);

    p.menu = &fullScreen(w, "Menu", root.transform());
    p.menu->add<engine::Image>().color = engine::Color(0, 0, 0, 0.6f);
    // Built closed: the pause advert goes out each time the menu opens, not when the scene loads.
    p.menu->setActive(false);
    p.menu->add<MyShow>().KeyControl = controls;
    auto& m = p.menu->transform();
    menuButton(w, "ResumeButton", m, menuRow(0), t.resume, gm, &M::ToggleMenu);
    p.restartButton = &menuButton(w, "RestartButton", m, menuRow(1), t.restart, gm, &M::Restart).gameObject();
    menuButton(w, "OptionsButton", m, menuRow(2), t.options, gm, &M::Options);
    menuButton(w, "QuitButton", m, menuRow(3), t.quit, gm, quitConfirm ? &M::ConfirmQuit : &M::Quit);
    menuButton(w, "BackButton", m, menuRow(4), t.back, gm, &M::BackButton);

    // Only the options list is a parent of its buttons. The sub-panels and dialogs are children of
    // the menu itself, so hiding the list does not hide them.
    p.options = &widget(w, "OptionsMenus", m, kOptionsPos, kOptionsSize);
    p.options->setActive(false);
    auto& o = p.options->transform();
    p.graphicsButton = &menuButton(w, "GraphicsButton", o, menuRow(0), t.graphics, gm, &M::Graphics).gameObject();
    menuButton(w, "AudioButton", o, menuRow(1), t.audio, gm, &M::Audio);
    menuButton(w, "MouseButton", o, menuRow(2), t.mouse, gm, &M::Mouse);
    menuButton(w, "ClearScoreButton", o, menuRow(3), t.clearScore, gm, &M::Confirm);

    // Sub-panels and dialogs start hidden: the managers hide only the options list
    // and the clear-score dialog themselves, and a menu opens showing its buttons alone.
    auto subPanel = [&](const char* name) -> engine::GameObject& {
        auto& panel = widget(w, name, m, kPanelPos, kPanelSize);
        panel.add<engine::Image>().color = engine::Color(0.05f, 0.05f, 0.05f, 0.9f);
        panel.setActive(false);
        return panel;
    };
    p.graphicsPanel = &subPanel("GraphicsPanel");
    p.audioPanel = &subPanel("AudioPanel");
    p.mousePanel = &subPanel("MousePanel");
    // The three callbacks follow the same order as the three panels, and they are the same actions
    // that the options buttons call. The panels must exist by now, since the settings widgets are
    // built into them.
    p.settings = buildSettings(w, *p.graphicsPanel, *p.audioPanel, *p.mousePanel, t.settings,
                               {call(gm, &M::Graphics), call(gm, &M::Audio), call(gm, &M::Mouse)});
    p.resolutionDropdown = p.settings.resolutionDropdown;
    p.masterSlider = p.settings.masterSlider;
    p.mouseXSlider = p.settings.mouseXSlider;

    // The dialog box reaches 320 to each side and 150 up and down from the centre; the question
    // sits at y 80 and the callers put their two answers at x -170 and 170, y -60.
    auto dialog = [&](const char* name, const std::string& question) -> engine::GameObject& {
        auto& d = widget(w, name, m, {0, 0}, kDialogSize);
        d.add<engine::Image>().color = engine::Color(0.1f, 0.1f, 0.1f, 0.95f);
        label(w, "Question", d.transform(), {0, 80}, {600, 60}, question, kMenuFont);
        d.setActive(false);
        return d;
    };
    p.confirmPanel = &dialog("ConfirmPanel", t.clearQuestion);
    // Both dialogs have a button named YesButton. Tell them apart by the stored pointers, not by
    // looking up the name.
    p.yesButton = &menuButton(w, "YesButton", p.confirmPanel->transform(), {-170, -60}, t.yes, gm, &M::ClearScore)
                       .gameObject();
    menuButton(w, "NoButton", p.confirmPanel->transform(), {170, -60}, t.no, gm, &M::BackToMenu);
    if (quitConfirm) {
        p.confirmQuit = &dialog("ConfirmQuit", t.quitQuestion);
        p.yesButtonQuit =
            &menuButton(w, "YesButton", p.confirmQuit->transform(), {-170, -60}, t.yes, gm, &M::Quit).gameObject();
        menuButton(w, "NoButton", p.confirmQuit->transform(), {170, -60}, t.no, gm, &M::BackToMenu);
    }

    // Made together with the menu and handed to the manager by wire(), so a scene using this menu
    // should not create another one.
    p.eventSystem = &w.create("EventSystem").add<engine::EventSystem>();
    return p;
}

// Hands the finished menu to the manager. Only pointers are copied, so the PauseMenu itself may be
// a local that ends with the scene's build function. A field added to the struct also needs its
// line here to reach the manager.
void PauseMenu::wire(modes::PlayMenu& m) const {
    m.Menu = menu;
    m.OptionsMenus = options;
    m.GraphicsPanel = graphicsPanel;
    m.AudioPanel = audioPanel;
    m.MousePanel = mousePanel;
    m.confirmPanel = confirmPanel;
    m.confirm_quit = confirmQuit;
    m.restartButton = restartButton;
    m.graphicsButton = graphicsButton;
    m.resolutionDropdown = resolutionDropdown;
    m.masterSlider = masterSlider;
    m.mouseXSlider = mouseXSlider;
    m.yesButton = yesButton;
    m.yesButton_quit = yesButtonQuit;
    m.eventSystem = eventSystem;
}

void PauseMenu::setDeathCamera(engine::GameObject& freeCamera) const {
    // The settings may come without a graphics part, in which case the call does nothing. Run it
    // after the player is built, since the free camera is created there.
    if (settings.graphics) settings.graphics->DeathCam = freeCamera.get<engine::Camera>();
}

// --- player -------------------------------------------------------------------------------------

PlayerBody buildPlayerBody(engine::World& w, engine::Vec3 start) {
    // Creates the objects the player's scripts refer to, from the body down to the sounds, and
    // collects them for addAim, wireHealth and the flashbang. The eye hangs under the body, and
    // the hands and torch under the eye, so yaw reaches them through the body and pitch through
    // the eye.
    PlayerBody p;
    auto& player = w.create("Player");
    player.tag = modes::tags::Player;
    player.transform().setPosition(start);
    p.player = &player;
    p.body = &player.add<engine::BoxCollider>();
    p.body->size = kBodySize;
    // Raising the centre by half of 1.8 puts the box's underside at the player's origin, so the
    // start position is where the feet are. With the Arcade start at y 0.05 the body begins 5 cm
    // above the ground.
    p.body->center = {0, kBodySize.y / 2, 0};
    p.rb = &player.add<engine::Rigidbody>();
    p.rb->setMass(kPlayerMass);
    // Physics must not turn the body, or a collision would tip the box and the camera with it; the
    // heading belongs to the controller.
    p.rb->setFreezeRotation(true);
    p.movement = &player.add<engine::FirstPersonController>();
    p.movement->XSensitivity = kLookSensitivity;
    p.movement->YSensitivity = kLookSensitivity;
    // The controller alone turns the view: the body yaws and the eye pitches
    // from the look axes. Neither CustomMouseLook nor the orbiting LookAndTurn
    // goes on the eye, since either would turn it a second time. Nor can one
    // of them take the turn over: the walk follows the body's heading, and the
    // mouse settings and the aim's slower look write the controller's
    // sensitivities, so a view turned by anything else would walk askew and
    // ignore both.

    auto& eye = w.create("MainCamera", &player.transform());
    eye.tag = engine::Camera::kMainCameraTag;
    eye.transform().localPosition = {0, kEyeHeight, 0};
    p.eye = &eye.add<engine::Camera>();
    p.eye->fieldOfView = kCameraFieldOfView;
    // Inverting the single bit gives a mask with every layer except the minimap's, so markers on
    // that layer stay out of the player's view. The free camera below uses the same mask.
    p.eye->cullingMask = ~(1 << kMinimapLayer);
    eye.add<engine::AudioListener>();
    eye.add<engine::MotionBlur>().blurAmount = 0;
    eye.add<engine::ReverbZone>().setEnabled(false);
    p.dof = &eye.add<engine::DepthOfField>();
    p.dof->focalDistance = kMenuFocalDistance;
    p.dof->aperture = kMenuAperture;
    p.dof->setEnabled(false);
    // The controller pitches this transform, so it has to be the eye and not the body, which it
    // yaws.
    p.movement->cam = &eye.transform();
    p.hands = &w.create("PlayerHands", &eye.transform());
    auto& torch = w.create("Flashlight", &eye.transform());
    auto& beam = torch.add<engine::Light>();
    beam.type = engine::LightType::Spot;
    beam.range = kFlashlightRange;
    beam.spotAngle = kFlashlightAngle;
    torch.add<Flashlight>();
    p.aimSound = &sound(w, "AimSound", p.hands->transform(), kAimSoundLength);

    // A child of the body and not of the eye: the figure turns with the player's heading but does
    // not tilt when the view looks up or down.
    p.rig = &w.create("PlayerRig", &player.transform());
    p.rigAnimator = &p.rig->add<engine::Animator>(playerRigController());
    addPlayerBody(*p.rig, kBodySize.y);  // what the free camera films from above; the rig is hidden until the death

    auto& freeCamera = w.create("FreeCamera");
    auto& freeLens = freeCamera.add<engine::Camera>();
    freeLens.fieldOfView = kFreeCameraFieldOfView;
    freeLens.cullingMask = ~(1 << kMinimapLayer);
    freeLens.depth = kFreeCameraDepth;  // on screen over the eye while it is up
    freeCamera.transform().setEulerAngles({90, 0, 0});  // looks straight down at the body
    freeCamera.add<DeathCam>().RotateSpeed = kDeathCamTurn;  // and the player may fly it about
    p.freeCamera = &freeCamera;

    auto& t = player.transform();
    p.groan0 = &sound(w, "Groan1", t, kGroanLength);
    p.groan1 = &sound(w, "Groan2", t, kGroanLength);
    p.die = &sound(w, "DeathSound", t, kDeathLength);
    p.healthSound = &sound(w, "HealthPickup", t, kHealthPickupLength);
    return p;
}

void wireDeathCamera(const PlayerBody& p, const Hud& hud) {
    // A body without a free camera, or a camera without the DeathCam component, is passed over
    // quietly.
    if (auto* cam = p.freeCamera ? p.freeCamera->get<DeathCam>() : nullptr) cam->DeathCamText = hud.deathCamCaption;
}

namespace {

void buildFlashbang(engine::World& w, const PlayerBody& p) {
    auto& root = canvas(w, "FlashbangCanvas", kFlashbangCanvasOrder);
    auto& overlay = fullScreen(w, "FlashbangOverlay", root.transform());
    overlay.add<engine::Image>().color = engine::Color::white();
    auto& group = overlay.add<engine::CanvasGroup>();
    // The white image is hidden by the group's alpha and not by deactivating it, so the effect can
    // fade it in and out through one value.
    group.setAlpha(0);
    group.blocksRaycasts = false;  // the blinded player can still press the controls
    auto& fx = p.player->add<FlashbangEffectScript>();
    fx.effectCamera = p.eye;
    fx.flashbangImage = &group;
    fx.flashbangAudio = &sound(w, "FlashbangRing", p.player->transform(), kFlashbangRingLength);
}

}  // namespace

// Assembles the Arcade player around a HUD that must already be built: its XP bar and level label
// are dereferenced unchecked, while the restart button is passed on as a plain pointer. The
// manager receives the health, the player object and the depth of field here, so it must exist
// too. The returned health component is the scene's handle to the rest of the player.
Arcade::Damage& buildArcadePlayer(engine::World& w, engine::Vec3 start, float maxHealth, const Hud& hud,
                                  modes::PlayMenu& gm) {
    const PlayerBody body = buildPlayerBody(w, start);
    addAim<AimScript>(body);
    auto& dmg = body.player->add<Arcade::Damage>();
    dmg.MaxHealth = maxHealth;
    wireHealth(dmg, body, hud);
    dmg.XPBar = &hud.xpBar->gameObject();
    dmg.MaxXPText = &hud.level->gameObject();
    dmg.reStart = hud.restartButton;
    gm.dmg = &dmg;
    gm.Player = body.player;
    gm.dofDep = body.dof;
    // Needs the finished body, because the effect sits on the player, uses the eye's camera and
    // plays its ringing from the player's position.
    buildFlashbang(w, body);
    return dmg;
}

}  // namespace content::kit

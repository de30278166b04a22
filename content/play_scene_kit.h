// Building blocks of the tutorial and Campaign play scenes: UI widgets on a
// 1920 x 1080 reference canvas, the play-screen HUD with the end-of-game
// panels, the pause menu whose buttons run a manager's menu operations, and
// the player's body, movement, camera, hands, rig and free camera.
//
// Each builder returns what it made so the scene can wire the references its
// own components need; nothing here picks a mode.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/debris_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "content/settings_panels.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "modes/damage.h"

namespace engine {
class Animator;
class BoxCollider;
class Button;
class Camera;
class DepthOfField;
class EventSystem;
class FirstPersonController;
class Image;
class Rigidbody;
class Text;
}  // namespace engine

namespace modes {
class PlayMenu;
}

namespace content::kit {

inline constexpr engine::Vec2 kScreen{1920, 1080};
// Markers drawn for the minimap only: the player's own camera leaves this layer out.
inline constexpr int32_t kMinimapLayer = 8;
// Ordinary zombies: the physics never pairs two of them, so a pack passes through itself.
inline constexpr int32_t kZombieLayer = 9;
inline constexpr int32_t kHudFont = 34, kPanelFont = 40, kBannerFont = 56, kMenuFont = 36;
inline constexpr engine::Vec2 kMenuButtonSize{360, 72};

// --- widgets ------------------------------------------------------------------------------------

engine::GameObject& widget(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                           engine::Vec2 size);
/// A widget stretched over its parent (a canvas: the whole screen).
engine::GameObject& fullScreen(engine::World& w, const char* name, engine::Transform& parent);
/// Keeps a widget laid out on the reference screen at the same distance from
/// `anchor` (0..1 of its parent: {1, 0} the lower-right corner) on any screen.
engine::GameObject& pin(engine::GameObject& o, engine::Vec2 anchor);
/// The screen's edges and corners to pin to.
inline constexpr engine::Vec2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottom{0.5f, 0}, kBottomLeft{0, 0},
    kBottomRight{1, 0};
engine::Text& label(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                    engine::Vec2 size, std::string text, int32_t fontSize = kHudFont);
/// A dark box with one text in it, e.g. an explanation panel.
engine::GameObject& textPanel(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                              engine::Vec2 size, std::string text);
/// A canvas root covering the screen.
engine::GameObject& canvas(engine::World& w, const char* name, int32_t sortingOrder);
/// Makes `root` such a canvas.
engine::GameObject& makeCanvas(engine::GameObject& root, int32_t sortingOrder);
/// An action that runs `action` on `target` while the target exists.
template <class T>
std::function<void()> call(T& target, void (T::*action)()) {
    engine::Ref<T> t = &target;
    return [t, action] {
        if (T* p = t.get()) (p->*action)();
    };
}
/// A labelled button whose click runs each of `actions` in turn.
engine::Button& button(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                       std::string caption, std::vector<std::function<void()>> actions,
                       engine::Vec2 size = kMenuButtonSize);
/// A menu button whose click runs `action` on `target` while it exists.
engine::Button& menuButton(engine::World& w, const char* name, engine::Transform& parent, engine::Vec2 pos,
                           std::string caption, modes::PlayMenu& target, void (modes::PlayMenu::*action)());
/// An audio source with a clip of the given name and length.
engine::AudioSource& sound(engine::World& w, const char* name, engine::Transform& parent, float length,
                           bool loop = false);
/// An audio source playing `clip`, which a template makes once for all its clones.
engine::AudioSource& sound(engine::World& w, const char* name, engine::Transform& parent,
                           std::shared_ptr<const engine::AudioClip> clip, bool loop = false);

// --- level --------------------------------------------------------------------------------------

/// A flat ground whose top face is at y = 0.
void buildGround(engine::World& w, engine::Vec3 size);

// --- HUD ----------------------------------------------------------------------------------------

// The kill, best and wave labels start with their manager's own prefixes.
struct HudTexts {
    bool waveLabel = true;          // the tutorial counts no waves
    std::string banner;             // the weapon-unlocked banner
    std::string deathBanner;
    std::string restart;            // caption of the end panel's restart button; empty for none
    std::string deathCamCaption = "自由视角";  // shown while the free camera flies over the body
};

struct Hud {
    engine::GameObject* gamePanel = nullptr;
    engine::Text *timer = nullptr, *kills = nullptr, *best = nullptr, *wave = nullptr, *level = nullptr;
    engine::GameObject* xpWidget = nullptr;
    engine::Image* xpBar = nullptr;
    engine::GameObject *banner = nullptr, *weaponSlots = nullptr;
    engine::Image *healthBar = nullptr, *flash = nullptr;
    engine::Text* healthText = nullptr;
    engine::Text *ammoCount = nullptr, *maxAmmoCount = nullptr;  // the held weapon's magazine and reserve
    engine::Image* heatGauge = nullptr;                          // shown for weapons that heat
    engine::GameObject *endGamePanel = nullptr, *overlay = nullptr, *darkSouls = nullptr;
    engine::Text* deathLabel = nullptr;           // on the death banner
    engine::GameObject* deathCamCaption = nullptr;  // over the end panel; the free camera shows and hides it
    engine::GameObject* restartButton = nullptr;  // on the end panel, hidden until shown after a death; optional
};

/// The play screen (tagged "GamePanel"), the hit flash and the end-of-game
/// panels tagged "EndGamePanel", "Overlay" and "DarkSouls". The end panel's
/// restart button runs `menu`'s Restart; when it appears after a death it
/// places the finish and death adverts. The labels start with the prefixes
/// of the manager that writes them (its labelTexts()).
Hud buildHud(engine::World& w, const HudTexts& texts, modes::PlayMenu& menu, const modes::LabelTexts& labels);

/// Hands the HUD's clock, kill and best labels, bar and banner to a manager.
void wireScore(modes::PlayManager& m, const Hud& hud);
/// The same for a game manager, which also keeps the wave label and the level widgets.
template <class Mode>
void wireScore(modes::ManagerGame<Mode>& gm, const Hud& hud);

/// A game manager's music under `parent`: the wave intro and the in-game loop,
/// which is the background music that pause and death act on. Returns the loop.
template <class Mode>
engine::AudioSource& buildWaveMusic(engine::World& w, engine::Transform& parent, modes::ManagerGame<Mode>& gm,
                                    float introLength, float loopLength);

// --- pause menu ---------------------------------------------------------------------------------

struct MenuTexts {
    std::string resume, restart, options, quit, back;
    std::string graphics, audio, mouse, clearScore;
    std::string clearQuestion, quitQuestion, yes, no;
    SettingsTexts settings{};
};

/// The pause-menu labels of the Chinese play scenes (Arcade and tutorial).
const MenuTexts& chineseMenuTexts();

struct PauseMenu {
    engine::GameObject *menu = nullptr, *options = nullptr;
    engine::GameObject *graphicsPanel = nullptr, *audioPanel = nullptr, *mousePanel = nullptr;
    engine::GameObject *confirmPanel = nullptr, *confirmQuit = nullptr;  // confirmQuit only with a quit dialog
    engine::GameObject *restartButton = nullptr, *graphicsButton = nullptr, *resolutionDropdown = nullptr,
                       *masterSlider = nullptr, *mouseXSlider = nullptr, *yesButton = nullptr,
                       *yesButtonQuit = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    Settings settings;  // the managers of the three sub-panels

    /// Hands the menu's objects to a manager's references.
    void wire(modes::PlayMenu& m) const;
    /// The free camera that films a death gets the graphics settings' death-camera set-up.
    void setDeathCamera(engine::GameObject& freeCamera) const;
};

/// The pause menu with its options list, three sub-panels and the clear-score
/// dialog; with `quitConfirm` the Quit button asks first, otherwise it quits.
/// Every button runs its operation on `target`. Opening the menu places the
/// pause advert and hides `controls` (the play screen) until it closes.
PauseMenu buildPauseMenu(engine::World& w, const MenuTexts& texts, modes::PlayMenu& target, bool quitConfirm,
                         engine::GameObject* controls = nullptr);

// --- player -------------------------------------------------------------------------------------

struct PlayerBody {
    engine::GameObject* player = nullptr;
    engine::BoxCollider* body = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::FirstPersonController* movement = nullptr;
    engine::DepthOfField* dof = nullptr;  // off until the menu opens
    engine::GameObject *hands = nullptr, *rig = nullptr, *freeCamera = nullptr;
    engine::Animator* rigAnimator = nullptr;
    engine::AudioSource *groan0 = nullptr, *groan1 = nullptr, *die = nullptr, *healthSound = nullptr;
    engine::Camera* eye = nullptr;  // the main camera: draws the weapon, carries the flashbang blur and reverb
    engine::AudioSource* aimSound = nullptr;  // on the hands
};

/// Where the hands move while aiming: the weapon comes to the middle of the view.
inline constexpr engine::Vec3 kAimedHands{-0.2f, 0.1f, 0};

/// The aim (either form) on the player's hands: the eye camera's view narrows
/// and the hands move to the middle while aiming.
template <class Aim>
Aim& addAim(const PlayerBody& p) {
    auto& aim = p.hands->add<Aim>();
    aim.defaultPosition = p.hands->transform().localPosition;
    aim.zoomPosition = kAimedHands;
    aim.gunCamera = p.eye;
    aim.aimSound = p.aimSound;
    return aim;
}

/// The player tagged "Player" at `start`: body box, rigid body, movement
/// controller, eye camera with depth of field, hands, the rig shown at death
/// and the free camera that films it, and the player's sounds.
PlayerBody buildPlayerBody(engine::World& w, engine::Vec3 start);

/// Gives the free camera the HUD's caption to show while it flies.
void wireDeathCamera(const PlayerBody& p, const Hud& hud);

/// Wires a player health component (either form) to the body and the HUD.
template <class Health>
void wireHealth(Health& dmg, const PlayerBody& p, const Hud& hud) {
    dmg.Box = p.body;
    dmg.rb = p.rb;
    dmg.RBC = p.movement;
    dmg.HealthImage = hud.healthBar;
    dmg.HealthText = hud.healthText;
    dmg.img = hud.flash;
    dmg.Groan = {p.groan0, p.groan1};
    dmg.Die = p.die;
    dmg.HealthSound = p.healthSound;
    dmg.BloodSplat = kPlayerBloodSplatTemplate;
    dmg.BloodPrefab = kPlayerBloodPoolTemplate;
    dmg.PlayerRig = p.rig;
    dmg.PlayerHands = p.hands;
    dmg.FreeCamera = p.freeCamera;
    dmg.Secondary = p.rigAnimator;
    dmg.WeaponSlots = hud.weaponSlots;
    wireDeathCamera(p, hud);
}

/// The Arcade player at `start` with `maxHealth`, wired to the HUD and handed
/// to the manager `gm` as its player and health, with the flashbang's
/// blinding overlay over everything.
Arcade::Damage& buildArcadePlayer(engine::World& w, engine::Vec3 start, float maxHealth, const Hud& hud,
                                  modes::PlayMenu& gm);

}  // namespace content::kit

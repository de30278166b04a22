// Build index 4, "GameScene": the Arcade play scene. A ground to stand on,
// the play-screen HUD (clock, kills, best, wave, XP bar, weapon-unlocked
// banner, health bar, hit flash), the end-of-game panels with the restart
// button, the pause menu with its options list, sub-panels and both
// confirmations, the music, the manager with the Cancel-button pause, the
// help overlay, and the player: body, movement, camera with depth of field,
// hands holding the rifle, the rig shown at death and the free camera that
// films it.
//
// The HUD is built before the player: the player's health looks its panels
// up by tag as soon as it is created.
#include "content/belt_content.h"
#include "content/content.h"
#include "content/game_scene_level.h"
#include "content/play_scene_kit.h"
#include "content/weapon_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "modes/help_screen.h"
#include "modes/manager_game.h"
#include "modes/ui_manager.h"

namespace content {
namespace {

// --- designer-tuned values ------------------------------------------------------------------------
constexpr engine::Vec3 kPlayerStart{0, 0.05f, 0};
// Where ammo boxes and weapon pickups turn up: across the yard, one close to the start.
constexpr engine::Vec3 kPickupSpots[] = {{0, 0, 5}, {9, 0, 9}, {-9, 0, 9}, {9, 0, -9}, {-9, 0, -9}};
constexpr float kPlayerMaxHealth = 100;
constexpr int32_t kDecrementValue = 10;  // kill pace to bar fill

// Music, clip lengths in seconds.
constexpr float kIntroLength = 14.5f;
constexpr float kLoopLength = 96.0f;

constexpr int32_t kHelpCanvasOrder = 20;
constexpr engine::Vec2 kHelpTextSize{1400, 600};

const kit::HudTexts kHudTexts{.banner = "武器已解锁", .deathBanner = "你死了", .restart = "重新开始"};


constexpr const char* kHelpText =
    "移动：左摇杆    瞄准：右侧滑动    开火：射击按钮\n击杀僵尸获得经验，解锁更多武器\n按任意键开始";

// --- parts ----------------------------------------------------------------------------------------

void buildHelp(engine::World& w) {
    auto& root = kit::canvas(w, "HelpScreen", kHelpCanvasOrder);
    auto& overlay = kit::fullScreen(w, "HelpOverlay", root.transform());
    overlay.add<engine::Image>().color = engine::Color(0, 0, 0, 0.85f);
    kit::label(w, "HelpText", overlay.transform(), {0, 0}, kHelpTextSize, kHelpText, kit::kMenuFont);
    overlay.setActive(false);
    root.add<HelpScreen>().helpScreen = &overlay;
}

void buildScene(engine::World& w) {
    buildGameSceneLevel(w);  // ground, walls, obstacles, navigation, spawner, waves

    auto& managerObject = w.create("GameManager");
    auto& gm = managerObject.add<Arcade::ManagerGame>();
    gm.DecrementValue = kDecrementValue;
    managerObject.add<Arcade::UIManager>().GM = &gm;

    const kit::Hud hud = kit::buildHud(w, kHudTexts, gm, gm.labelTexts());
    kit::wireScore(gm, hud);

    auto& player = kit::buildArcadePlayer(w, kPlayerStart, kPlayerMaxHealth, hud, gm);
    buildBelt<modes::ArcadeMode>(w, player.gameObject(), player.PlayerHands->transform(), hud, kArcadeCatalogue);
    for (size_t i = 0; i < std::size(kPickupSpots); ++i)
        buildPickupSpot(w, ("WeaponSpawner" + std::to_string(i + 1)).c_str(), kPickupSpots[i], pickupTemplates());

    const kit::PauseMenu pause = kit::buildPauseMenu(w, kit::chineseMenuTexts(), gm, /*quitConfirm=*/true, hud.gamePanel);
    pause.wire(gm);
    pause.setDeathCamera(*player.FreeCamera);
    auto& loop = kit::buildWaveMusic(w, w.create("Music").transform(), gm, kIntroLength, kLoopLength);
    gm.introSource->outputGroup = loop.outputGroup = "BGM";
    buildHelp(w);
}

}  // namespace

void registerGameScene(engine::Engine& e) {
    addScene(e.world(), modes::scenes::GameScene, [](engine::World& w, engine::Scene&) { buildScene(w); });
}

}  // namespace content

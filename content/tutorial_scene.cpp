// Build index 3, "Tutorial": the guided first game. A ground, the play-screen
// HUD without a wave label, the four explanation panels the tutorial manager
// shows and hides, the objective and a locator marker for the end of the
// tutorial, the weapon spot the tutorial switches on, the pause menu (no quit
// confirmation), the background music and the player with the Arcade health.
//
// The scene opens frozen; the control legend on the play screen tells the
// player that E continues.
#include "content/belt_content.h"
#include "content/content.h"
#include "content/play_scene_kit.h"
#include "content/weapon_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "modes/manager_game_tutorial.h"
#include "modes/ui_manager.h"
#include "weapons/weapon_spawner.h"

namespace content {
namespace {

// --- designer-tuned values ------------------------------------------------------------------------
constexpr engine::Vec3 kGroundSize{80, 1, 80};
constexpr engine::Vec3 kPlayerStart{0, 0.05f, 0};
constexpr engine::Vec3 kPickupSpot{0, 0, 5};
constexpr engine::Vec3 kWeaponSpot{0, 0, 12};    // where the first pickup appears
constexpr engine::Vec3 kLocatorOffset{0, 3, 0};  // the marker floats above the spot
constexpr float kPlayerMaxHealth = 100;
constexpr float kMusicLength = 88.0f;

constexpr engine::Vec2 kPanelPos{0, 120}, kPanelSize{1100, 260};
constexpr engine::Vec2 kObjectivePos{0, 360}, kObjectiveSize{900, 70};
constexpr engine::Vec2 kLegendPos{760, -400}, kLegendSize{300, 48};

const kit::HudTexts kHudTexts{.waveLabel = false, .banner = "武器已解锁", .deathBanner = "你死了", .restart = "重新开始"};


// --- builders ---------------------------------------------------------------------------------------

/// The explanation panels, objective and locator, all hidden by the manager at start.
void buildLessons(engine::World& w, Arcade::ManagerGameTutorial& gm, const kit::Hud& hud) {
    auto& g = hud.gamePanel->transform();
    gm.basicMovement = &kit::textPanel(w, "BasicMovement", g, kPanelPos, kPanelSize,
                                       "左摇杆移动，右侧滑动瞄准，按开火按钮射击\n按 E 继续");
    gm.XPTutorial = &kit::textPanel(w, "XPTutorial", g, kPanelPos, kPanelSize,
                                    "击杀僵尸会填充经验条，经验条满了就会解锁新武器\n按 E 继续");
    gm.timerObject = &kit::textPanel(w, "TimerTutorial", g, kPanelPos, kPanelSize,
                                     "这里是你坚持的时间，活得越久越好\n按 E 继续");
    gm.WeaponSlots = &kit::textPanel(w, "WeaponSlotsTutorial", g, kPanelPos, kPanelSize,
                                     "解锁的武器会出现在下方的武器栏里\n按 E 继续");
    gm.objective =
        &kit::textPanel(w, "Objective", g, kObjectivePos, kObjectiveSize, "目标：拿起新武器，消灭所有僵尸");
    kit::label(w, "ControlLegend", g, kLegendPos, kLegendSize, "E：继续");

    auto& spot = w.create("WeaponSpawner");
    spot.transform().setPosition(kWeaponSpot);
    w.create("SpawnPad", &spot.transform());  // the spot's fixture; pickups appear beside it
    auto& locator = w.create("Locator", &spot.transform());
    locator.transform().localPosition = kLocatorOffset;
    gm.locator = &locator;
}

void buildScene(engine::World& w) {
    kit::buildGround(w, kGroundSize);

    auto& managerObject = w.create("GameManager");
    auto& gm = managerObject.add<Arcade::ManagerGameTutorial>();
    managerObject.add<Arcade::UIManager>().GMT = &gm;

    const kit::Hud hud = kit::buildHud(w, kHudTexts, gm, gm.labelTexts());
    kit::wireScore(gm, hud);
    buildLessons(w, gm, hud);

    const kit::PauseMenu pause = kit::buildPauseMenu(w, kit::chineseMenuTexts(), gm, /*quitConfirm=*/false, hud.gamePanel);
    pause.wire(gm);
    auto& music = kit::sound(w, "TutorialMusic", managerObject.transform(), kMusicLength, /*loop=*/true);
    music.playOnAwake = true;  // no music sequencing here: it simply runs, paused with the menu
    gm.BGM = &music;

    auto& player = kit::buildArcadePlayer(w, kPlayerStart, kPlayerMaxHealth, hud, gm);
    pause.setDeathCamera(*player.FreeCamera);
    buildBelt<modes::ArcadeMode>(w, player.gameObject(), player.PlayerHands->transform(), hud, kTutorialCatalogue);
    // The spot that puts out pickups once the lessons are done.
    auto& spot = buildPickupSpot(w, "WeaponSpawner", kPickupSpot, pickupTemplates());
    gm.weaponSpawner = spot.get<Arcade::WeaponSpawner>();
}

}  // namespace

void registerTutorialScene(engine::Engine& e) {
    addScene(e.world(), modes::scenes::Tutorial, [](engine::World& w, engine::Scene&) { buildScene(w); });
}

}  // namespace content

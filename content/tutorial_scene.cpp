// Build index 3, "Tutorial": the guided first game. A walled yard with its
// navigation mesh, a gate at the far end that the zombies come through one at
// a time while the lessons run, the play-screen HUD without a wave label, the
// four explanation panels the tutorial manager shows and hides, the objective
// and a locator marker over the weapon spot that the end of the tutorial
// switches on, an ammo box by the start, the pause menu (no quit
// confirmation), the background music and the player with the Arcade health
// and the belt.
//
// The scene opens frozen; the on-screen key "E" in the corner of the play
// screen continues, as the lessons say.
#include "content/belt_content.h"
#include "content/content.h"
#include "content/game_scene_level.h"
#include "content/play_scene_kit.h"
#include "content/weapon_templates.h"
#include "content/zombie_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/touch_key.h"
#include "modes/manager_game_tutorial.h"
#include "modes/ui_manager.h"
#include "weapons/weapon_spawner.h"
#include "zombies/lesson_zombies.h"
#include "zombies/spawning.h"

namespace content {
namespace {

// --- designer-tuned values ------------------------------------------------------------------------
constexpr WalledGround kYard{"Yard", /*half=*/30, /*groundThickness=*/1, /*wallHeight=*/3, /*wallThickness=*/1};
// Off the middle of the yard: a zombie takes the player's place for a
// destination only once it differs from the last one, which starts at the origin.
constexpr engine::Vec3 kPlayerStart{0, 0.05f, -6};
constexpr engine::Vec3 kAmmoSpot{3, 0, -4};       // an ammo box beside the start
constexpr engine::Vec3 kWeaponSpot{0, 0, 6};     // where the new weapon appears
// The zombies come through the gate straight ahead of the player's start, so
// that a first-time player finds them without looking round.
constexpr engine::Vec3 kSpawnerAt{0, 0, 20};
constexpr engine::Vec3 kGate{0, 0, 27};
constexpr engine::Vec3 kLocatorOffset{0, 3, 0};  // the marker floats above the spot
constexpr float kPlayerMaxHealth = 100;
constexpr float kMusicLength = 88.0f;

constexpr engine::Vec2 kPanelPos{0, 120}, kPanelSize{1100, 260};
constexpr engine::Vec2 kObjectivePos{0, 360}, kObjectiveSize{900, 70};
// Just under the lesson panel, clear of the stick and the buttons at the screen's sides.
constexpr engine::Vec2 kContinuePos{0, -60}, kContinueSize{240, 96};

// The touch key the tutorial manager continues on.
constexpr std::string_view kContinueKey = "E";

const kit::HudTexts kHudTexts{.waveLabel = false, .banner = "武器已解锁", .deathBanner = "你死了", .restart = "重新开始"};


// --- builders ---------------------------------------------------------------------------------------

/// The on-screen key that continues after a lesson: the touch controls' "E".
void buildContinueKey(engine::World& w, engine::Transform& panel) {
    auto& key = kit::widget(w, "ContinueKey", panel, kContinuePos, kContinueSize);
    auto& face = key.add<engine::Image>();
    face.color = engine::Color(0, 0, 0, 0.6f);
    auto& k = key.add<engine::TouchKey>();
    k.key = std::string(kContinueKey);
    k.face = &face;
    k.pressedColor = engine::Color(0.3f, 0.3f, 0.3f, 0.85f);
    kit::label(w, "ContinueLabel", key.transform(), {0, 0}, kContinueSize, "E：继续");
}

/// The spot the end of the tutorial switches on: it puts out the new weapon under the locator.
void buildWeaponSpot(engine::World& w, Arcade::ManagerGameTutorial& gm) {
    auto& spot = w.create("WeaponSpawner");
    spot.transform().setPosition(kWeaponSpot);
    w.create("SpawnPad", &spot.transform());
    auto& locator = w.create("Locator", &spot.transform());
    locator.transform().localPosition = kLocatorOffset;
    gm.locator = &locator;
    auto& spawn = spot.add<WeaponSpawnTutorial>();
    spawn.gun = w.clone(pickupName(kFlamethrowerTemplate), kWeaponSpot, {}, &spot.transform());
    // The request stands from the start; the manager keeps the spot off until the tutorial is complete.
    spawn.done = true;
    gm.weaponSpawner = &spawn;
}

/// The zombies: the spawner's pool behind the gate, let out by the lessons' pace.
void buildZombies(engine::World& w, Arcade::ManagerGameTutorial& gm) {
    auto& spawner = w.create("ZombieSpawner");
    spawner.transform().setPosition(kSpawnerAt);
    w.create("Gate", &spawner.transform()).transform().setPosition(kGate);
    auto& s = spawner.add<Arcade::Spawning>();
    s.Zombies = kZombieTemplate;
    s.ZombiesBoss = kZombieBossTemplate;
    s.HealthPack = kHealthPackTemplate;
    s.MaxBoss = 0;
    auto& lessons = spawner.add<zombies::LessonZombies>();
    lessons.spawner = &s;
    lessons.manager = &gm;
}

/// The explanation panels and the objective, all hidden by the manager at start.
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
    buildContinueKey(w, g);
}

void buildScene(engine::World& w) {
    auto& level = w.create("Level").transform();
    buildWalledGround(w, level, kYard);
    buildNavigation(w, level);

    auto& managerObject = w.create("GameManager");
    auto& gm = managerObject.add<Arcade::ManagerGameTutorial>();
    managerObject.add<Arcade::UIManager>().GMT = &gm;

    const kit::Hud hud = kit::buildHud(w, kHudTexts, gm, gm.labelTexts());
    kit::wireScore(gm, hud);
    buildLessons(w, gm, hud);
    buildWeaponSpot(w, gm);
    buildZombies(w, gm);

    const kit::PauseMenu pause = kit::buildPauseMenu(w, kit::chineseMenuTexts(), gm, /*quitConfirm=*/false, hud.gamePanel);
    pause.wire(gm);
    auto& music = kit::sound(w, "TutorialMusic", managerObject.transform(), kMusicLength, /*loop=*/true);
    music.playOnAwake = true;  // no music sequencing here: it simply runs, paused with the menu
    gm.BGM = &music;

    auto& player = kit::buildArcadePlayer(w, kPlayerStart, kPlayerMaxHealth, hud, gm);
    pause.setDeathCamera(*player.FreeCamera);
    buildBelt<modes::ArcadeMode>(w, player.gameObject(), player.PlayerHands->transform(), hud, kTutorialCatalogue);
    // In the tutorial a pickup spot puts out one pickup and leaves it: here always an ammo box.
    buildPickupSpot(w, "AmmoSpawner", kAmmoSpot, {kAmmoBoxTemplate, kAmmoBoxTemplate});
}

}  // namespace

void registerTutorialScene(engine::Engine& e) {
    addScene(e.world(), modes::scenes::Tutorial, [](engine::World& w, engine::Scene&) { buildScene(w); });
}

}  // namespace content

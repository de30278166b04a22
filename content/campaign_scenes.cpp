// Build index 5, "Outpost": the first Campaign play scene. The same HUD,
// music and player as an Arcade scene, in English, with the work of the
// game manager split in two: the Campaign ManagerGame keeps the clock, kills,
// waves, experience and music; the Campaign GameManager runs the pause menu,
// which the Cancel button reaches through the Campaign UIManager. The menu's
// buttons are bound to the GameManager only; the ManagerGame holds the same
// menu objects so that it can tidy them at start like every play manager.
//
// The outpost is a walled compound of concrete, wood and metal that the
// navigation mesh is built from. Its zombies are the Campaign ones, placed
// once when the level opens by one-shot spawners: groups along the far walls
// and a boss by the north gate, all coming for the player. A Campaign body
// is not reused, so a run ends the level's pack; ammunition boxes, first-aid
// kits and a minigun to swap in lie about.
#include <span>
#include <string>

#include "content/belt_content.h"
#include "content/game_scene_level.h"
#include "content/zombie_templates.h"
#include "content/content.h"
#include "content/play_scene_kit.h"
#include "content/weapon_templates.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "modes/damage.h"
#include "modes/game_manager.h"
#include "modes/manager_game.h"
#include "modes/ui_manager.h"
#include "weapons/aim_script.h"
#include "zombies/zombie_spawning.h"

namespace content {
namespace {

// --- designer-tuned values ------------------------------------------------------------------------
constexpr float kCompoundHalf = 60;  // walls at ±60 on both axes
constexpr float kGroundThickness = 1, kWallHeight = 5, kWallThickness = 1;
constexpr engine::Vec3 kPlayerStart{0, 0.05f, -20};
constexpr size_t kCampaignSlots = 4;  // Campaign belts hold what the scene gives them: all four base weapons
constexpr float kPlayerMaxHealth = 100;
constexpr int32_t kDecrementValue = 10;
constexpr float kIntroLength = 12.0f;
constexpr float kLoopLength = 104.0f;
constexpr const char* kDeathEnd = "died";  // "You died"

// The pack: ZombiesAtPoint around each point, nearest first, so that the
// groups reach the player one after another; the boss alone by the north gate.
constexpr engine::Vec3 kZombieGroups[] = {{-30, 0, 10}, {50, 0, -40}, {-50, 0, -45}, {36, 0, 30},
                                          {0, 0, 50},   {-45, 0, 45}, {45, 0, 45}};
constexpr int32_t kZombiesAtPoint = 3;
constexpr engine::Vec3 kBossGate{0, 0, 54};

// Refills by the start and halfway up the compound, the minigun on the east
// side, and two first-aid kits. A kit stands a metre above its origin (it is
// made to be dropped at the player's feet), so it is placed that far down.
constexpr engine::Vec3 kAmmoBoxes[] = {{4, 0, -22}, {-20, 0, 10}};
constexpr engine::Vec3 kMinigunAt{22, 0, -8};
constexpr engine::Vec3 kHealthPacks[] = {{-6, -1, -34}, {14, -1, 12}};

constexpr LevelProp kObstacles[] = {
    // Concrete lines across the middle, gaps in each.
    {"Barrier", {-18, 0.6f, 0}, {14, 1.2f, 0.8f}, "Concrete (Static)"},
    {"Barrier", {18, 0.6f, 0}, {14, 1.2f, 0.8f}, "Concrete (Static)"},
    {"Barrier", {0, 0.6f, 24}, {10, 1.2f, 0.8f}, "Concrete (Static)"},
    // Supply crates and containers.
    {"Crates", {-30, 1, -25}, {4, 2, 3}, "Wood (Static)"},
    {"Crates", {30, 1, 20}, {3, 2, 4}, "Wood (Static)"},
    {"Container", {-32, 1.3f, 28}, {2.6f, 2.6f, 6.1f}, "Metal (Static)"},
    {"Container", {34, 1.3f, -30}, {6.1f, 2.6f, 2.6f}, "Metal (Static)"},
    {"Truck", {10, 1.1f, -36}, {2.4f, 2.2f, 6.5f}, "Metal (Static)"},
};

const kit::HudTexts kHudTexts{.banner = "WEAPON UNLOCKED",
                              .deathBanner = "You ",
                              .restart = "",  // no restart button after a death
                              .deathCamCaption = "FREE CAMERA"};

const kit::MenuTexts kMenuTexts{.resume = "RESUME",
                                .restart = "RESTART",
                                .options = "OPTIONS",
                                .quit = "QUIT",
                                .back = "BACK",
                                .graphics = "GRAPHICS",
                                .audio = "AUDIO",
                                .mouse = "MOUSE",
                                .clearScore = "CLEAR BEST SCORE",
                                .clearQuestion = "Clear the best score?",
                                .quitQuestion = "Quit to the title screen?",
                                .yes = "YES",
                                .no = "NO",
                                .settings = {.save = "SAVE",
                                             .back = "BACK",
                                             .resolution = "Resolution",
                                             .textures = "Textures",
                                             .antiAliasing = "Anti-aliasing",
                                             .postProcessing = "Post-processing",
                                             .textureOptions = {"Full", "Half", "Quarter", "Eighth"},
                                             .antiAliasingOptions = {"8x", "4x", "2x", "Off"},
                                             .postProcessingOptions = {"Ultra", "High", "Medium", "Low"},
                                             .master = "Master",
                                             .music = "Music",
                                             .effects = "Effects",
                                             .ambient = "Ambience",
                                             .lookX = "Look left/right",
                                             .lookY = "Look up/down",
                                             .invertY = "Vertical look",
                                             .invertYOptions = {"Inverted", "Normal"},
                                             .keys = "Keys",
                                             .actionLabels = {"Forward", "Back", "Left", "Right", "Use",
                                                              "Flashlight", "Jump", "Run"}}};

// --- builders ---------------------------------------------------------------------------------------

void buildLevel(engine::World& w) {
    auto& level = w.create("Level").transform();
    buildWalledGround(w, level, {"Compound", kCompoundHalf, kGroundThickness, kWallHeight, kWallThickness});
    for (const LevelProp& p : kObstacles) levelBlock(w, level, p, engine::NavArea::Obstacle);
    buildNavigation(w, level);
}

/// A one-shot spawner placing `perPoint` clones of `templ` around each of `points`.
void buildSpawning(engine::World& w, const char* name, const char* templ, std::span<const engine::Vec3> points,
                   int32_t perPoint) {
    auto& spawner = w.create(name);
    int index = 0;
    for (engine::Vec3 at : points)
        w.create("SpawnPoint" + std::to_string(++index), &spawner.transform()).transform().setPosition(at);
    auto& s = spawner.add<ZombieSpawning>();
    s.ZombiePrefab = templ;
    s.ZombiesAtPoint = perPoint;
}

void buildPickups(engine::World& w) {
    auto& pickups = w.create("Pickups").transform();
    for (engine::Vec3 at : kAmmoBoxes) w.clone(kAmmoBoxTemplate, at, {}, &pickups);
    w.clone(pickupName(kMinigunTemplate), kMinigunAt, {}, &pickups);
    for (engine::Vec3 at : kHealthPacks) w.clone(kHealthPackTemplate, at, {}, &pickups);
}

void buildOutpost(engine::World& w) {
    buildLevel(w);

    auto& managers = w.create("GameManager");
    auto& gm = managers.add<Campaign::ManagerGame>();
    gm.DecrementValue = kDecrementValue;
    auto& menu = managers.add<Campaign::GameManager>();
    managers.add<Campaign::UIManager>().GM = &menu;

    const kit::Hud hud = kit::buildHud(w, kHudTexts, menu, gm.labelTexts());
    kit::wireScore(gm, hud);

    const kit::PauseMenu pause = kit::buildPauseMenu(w, kMenuTexts, menu, /*quitConfirm=*/true, hud.gamePanel);
    pause.wire(menu);
    pause.wire(gm);
    menu.BGM = &kit::buildWaveMusic(w, managers.transform(), gm, kIntroLength, kLoopLength);

    const kit::PlayerBody body = kit::buildPlayerBody(w, kPlayerStart);
    pause.setDeathCamera(*body.freeCamera);
    kit::addAim<Campaign::AimScript>(body);
    auto& dmg = body.player->add<Campaign::Damage>();
    dmg.MaxHealth = kPlayerMaxHealth;
    kit::wireHealth(dmg, body, hud);
    dmg.died = hud.deathLabel;
    // The belt looks up nothing itself: the menu's pause flag holds its switching.
    buildBelt<modes::CampaignMode>(w, *body.player, body.hands->transform(), hud, kArcadeCatalogue, kCampaignSlots)
        .inventory->gameManager = &menu;
    dmg.end = kDeathEnd;
    for (modes::PlayMenu* m : {static_cast<modes::PlayMenu*>(&gm), static_cast<modes::PlayMenu*>(&menu)}) {
        m->dmg = &dmg;
        m->Player = body.player;
        m->dofDep = body.dof;
    }
    buildPickups(w);
    buildSpawning(w, "ZombieSpawning", kCampaignZombieTemplate, kZombieGroups, kZombiesAtPoint);
    buildSpawning(w, "BossSpawning", kCampaignZombieBossTemplate, std::span(&kBossGate, 1), 1);
}

}  // namespace

void registerCampaignScenes(engine::Engine& e) {
    addScene(e.world(), modes::scenes::Outpost, [](engine::World& w, engine::Scene&) { buildOutpost(w); });
}

}  // namespace content

// Build index 5, "Outpost": the first Campaign play scene. The same ground,
// HUD, music and player as an Arcade scene, in English, with the work of the
// game manager split in two: the Campaign ManagerGame keeps the clock, kills,
// waves, experience and music; the Campaign GameManager runs the pause menu,
// which the Cancel button reaches through the Campaign UIManager. The menu's
// buttons are bound to the GameManager only; the ManagerGame holds the same
// menu objects so that it can tidy them at start like every play manager.
#include "content/belt_content.h"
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

namespace content {
namespace {

// --- designer-tuned values ------------------------------------------------------------------------
constexpr engine::Vec3 kGroundSize{240, 1, 240};
constexpr engine::Vec3 kPlayerStart{0, 0.05f, -20};
constexpr size_t kCampaignSlots = 4;  // Campaign belts hold what the scene gives them: all four base weapons
constexpr float kPlayerMaxHealth = 100;
constexpr int32_t kDecrementValue = 10;
constexpr float kIntroLength = 12.0f;
constexpr float kLoopLength = 104.0f;
constexpr const char* kDeathEnd = "died";  // "You died"

const kit::HudTexts kHudTexts{.banner = "WEAPON UNLOCKED",
                              .deathBanner = "You ",
                              .restart = ""};  // no restart button after a death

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

void buildOutpost(engine::World& w) {
    kit::buildGround(w, kGroundSize);

    auto& managers = w.create("GameManager");
    auto& gm = managers.add<Campaign::ManagerGame>();
    gm.DecrementValue = kDecrementValue;
    auto& menu = managers.add<Campaign::GameManager>();
    managers.add<Campaign::UIManager>().GM = &menu;

    const kit::Hud hud = kit::buildHud(w, kHudTexts, menu, gm.labelTexts());
    kit::wireScore(gm, hud);

    const kit::PauseMenu pause = kit::buildPauseMenu(w, kMenuTexts, menu, /*quitConfirm=*/true);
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
    buildBelt<modes::CampaignMode>(w, *body.player, body.hands->transform(), hud, kArcadeCatalogue, kCampaignSlots);
    dmg.end = kDeathEnd;
    for (modes::PlayMenu* m : {static_cast<modes::PlayMenu*>(&gm), static_cast<modes::PlayMenu*>(&menu)}) {
        m->dmg = &dmg;
        m->Player = body.player;
        m->dofDep = body.dof;
    }
}

}  // namespace

void registerCampaignScenes(engine::Engine& e) {
    addScene(e.world(), modes::scenes::Outpost, [](engine::World& w, engine::Scene&) { buildOutpost(w); });
}

}  // namespace content

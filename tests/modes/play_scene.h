// A small Arcade play scene built in code: the manager with its labels, bar,
// banner and pause menu, the music, the player with health, body, movement,
// rig, hands and free camera, the end-of-game panels, and two blood
// templates. Frames are stepped with a fixed frame time.
#pragma once
#include <memory>
#include <string>

#include "content/play_scene_kit.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/depth_of_field.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/damage.h"
#include "modes/loading_screen_manager.h"
#include "modes/manager_game.h"

namespace testing_play {

inline constexpr float kFrame = 0.02f;

/// A preference store that counts its writes, to tell "written again with
/// the same value" from "not written".
class CountingPrefs : public engine::MemoryPrefs {
public:
    int writes = 0;

protected:
    void storeInt(const std::string&, int32_t) override { ++writes; }
};

/// Which parts of the scene to build.
struct SceneOptions {
    bool withManager = true;
    bool campaign = false;  // Campaign manager and player health instead of Arcade ones
};

class PlayScene {
public:
    explicit PlayScene(SceneOptions options = {}, int32_t storedBest = -1);
    ~PlayScene();

    engine::Engine& eng() { return *engine_; }
    void step(int frames = 1) { engine_->run(frames, kFrame); }
    /// Steps frames until `seconds` of real time have passed.
    void runFor(float seconds) { engine_->runFor(seconds, kFrame); }

    /// A zombie (or boss) standing `distance` metres in front of the player.
    engine::BoxCollider& addZombie(const std::string& tag, float distance, float hitDamage = 7,
                                   float distanceToPlayer = 1);
    /// A health pack worth `worth`.
    engine::BoxCollider& addHealthPack(float worth);
    int countObjects(const std::string& name) const;

    CountingPrefs* prefs = nullptr;

    // Manager side (Arcade or Campaign, whichever was built).
    modes::PlayManager* manager = nullptr;
    Arcade::ManagerGame* gm = nullptr;
    Campaign::ManagerGame* cgm = nullptr;
    engine::Text *timerLabel = nullptr, *killLabel = nullptr, *bestLabel = nullptr, *waveLabel = nullptr,
                 *levelLabel = nullptr;
    engine::Image* xpBar = nullptr;
    engine::GameObject *xpWidget = nullptr, *banner = nullptr;
    content::kit::PauseMenu pause;  // the menu, its panels and buttons, and the event system
    engine::AudioSource *bgm = nullptr, *intro = nullptr, *loop = nullptr;
    engine::DepthOfField* dof = nullptr;

    // Player side.
    modes::PlayerHealth* health = nullptr;
    Arcade::Damage* dmg = nullptr;
    Campaign::Damage* cdmg = nullptr;
    engine::GameObject* player = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* box = nullptr;
    engine::FirstPersonController* movement = nullptr;
    engine::GameObject *rig = nullptr, *hands = nullptr, *freeCamera = nullptr, *restart = nullptr,
                       *weaponSlots = nullptr, *maxXPText = nullptr, *xpBarObject = nullptr;
    engine::Animator* rigAnimator = nullptr;
    engine::AudioSource *groan0 = nullptr, *groan1 = nullptr, *dieSound = nullptr, *healthSound = nullptr;
    engine::Image *healthBar = nullptr, *flash = nullptr;
    engine::Text *healthText = nullptr, *diedLabel = nullptr;
    engine::GameObject *endGamePanel = nullptr, *overlay = nullptr, *darkSouls = nullptr, *gamePanel = nullptr;

private:
    void build(engine::World& w, const SceneOptions& o);
    void buildHud(engine::World& w);
    void buildManager(engine::World& w, const SceneOptions& o);
    void buildPlayer(engine::World& w, const SceneOptions& o);

    std::unique_ptr<engine::Engine> engine_;
    int zombies_ = 0;
};

}  // namespace testing_play

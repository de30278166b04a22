// A small shooting range built in code for the weapon tests: a floor, the
// player with the play scene's eye camera, hands and HUD, the scene's game
// manager (Arcade ManagerGame, or the Campaign pair), and one of the game's
// own weapon templates in the hands, and the game's barrel and gas tank.
// Impact, blood, casing and splash templates are empty stand-ins under the
// game's names, so clones can be counted.
// Frames are stepped with a fixed frame time; input goes through the touch
// layer as the on-screen controls write it.
#pragma once
#include <memory>
#include <string>

#include "content/play_scene_kit.h"
#include "content/weapon_templates.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "modes/game_manager.h"
#include "modes/manager_game.h"
#include "modes/scene_table.h"
#include "weapons/arm_controller.h"
#include "zombies/zombie_die.h"

namespace arm_test {

inline constexpr float kFrame = 0.02f;

struct RangeOptions {
    std::string weapon = content::kAssaultRifleTemplate;
    bool campaign = false;
    std::string sceneName = modes::scenes::GameScene.name;
    bool hasTemplates = true;  // the impact, blood and casing stand-ins exist
};

class Range {
public:
    explicit Range(RangeOptions options = {});
    ~Range();

    engine::Engine& eng() { return *engine_; }
    void step(int frames = 1) { engine_->run(frames, kFrame); }
    void runFor(float seconds) { engine_->runFor(seconds, kFrame); }

    /// The held weapon's controller in the form the range was built with.
    template <class C = ArmControllerScript>
    C& arms() const {
        return *weapon->get<C>();
    }
    /// A static box tagged `tag` standing `distance` in front of the eye.
    engine::BoxCollider& wall(const std::string& tag, float distance);
    /// A prop from the game's template (a barrel, a gas tank) standing `distance` ahead.
    engine::GameObject& prop(const char* templ, float distance);
    /// A zombie from the game's template `distance` in front of the eye, with plenty of health.
    Arcade::ZombieDie& zombie(float distance);
    /// Live clones of a template (objects carrying its name).
    int count(const std::string& templ) const;
    void pause(bool on);

    engine::LogCapture logs;
    engine::GameObject *player = nullptr, *eye = nullptr, *weapon = nullptr;
    content::kit::Hud hud;
    Arcade::ManagerGame* gm = nullptr;
    Campaign::GameManager* menu = nullptr;

private:
    void build(engine::World& w, const RangeOptions& o);
    std::unique_ptr<engine::Engine> engine_;
};

// Touch-layer input, as the fire, aim and reload controls write it; shows from the next frame.
void holdFire(bool held);
void tapFire();
void tapButton(const char* name);
void setTrigger(float value);

}  // namespace arm_test

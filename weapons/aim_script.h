// The aim of the first-person weapon, on the holder that carries the weapon
// models under the player camera: while the aim input is held the holder
// moves to its aiming place and the weapon camera narrows its view; aiming
// with the trigger also halves the look once, and leaving the aim restores the
// look exactly. The aim sound plays once per aim. The look follows the mouse
// settings whenever the gamepad's trigger is released, and the weapon sways
// after the look input with a lag.
//
// Arcade form (AimScript): Arcade and tutorial scenes; aims on key J (no
// halving) or the touch layer's "LeftTrigger" (halving); hides the pointer.
// Campaign form: aims on the touch layer's mouse button 1 or the engine's own
// "LeftTrigger"; leaves the pointer alone.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "modes/game_manager.h"
#include "modes/manager_game.h"
#include "modes/play_mode.h"

namespace engine {
class AudioSource;
class Camera;
class FirstPersonController;
}  // namespace engine

class MouseManager;

namespace weapons {

template <class Mode>
class Aim : public engine::Behaviour {
public:
    using Manager = std::conditional_t<modes::isArcade<Mode>, Arcade::ManagerGame, Campaign::GameManager>;

    // --- found partners and state, in declared order --------------------------------------
    engine::Ref<MouseManager> mouseManager;                          // found on creation
    engine::Ref<engine::FirstPersonController> firstPersonController;  // the player's, found at start
    float mouseXDefaultValue = 0;  // horizontal look while not aiming
    float mouseYDefaultValue = 0;  // vertical look while not aiming; its sign carries the inversion
    int32_t yInversion = 0;        // the invY last taken over from the mouse settings
    bool valueChanged = false;     // the look is halved for this aim
    float mouseX = 0, mouseY = 0;  // this frame's look input
    engine::Ref<Manager> gameManager;  // found at start; not used further
    engine::Quat rotationSpeed;        // the sway's target local rotation

    // --- scene values --------------------------------------------------------------------------
    float aimSpeed = 6.5f;   // sway follow rate, per second
    float moveSpeed = 15;    // position follow rate, per second
    engine::Vec3 defaultPosition, zoomPosition;  // the holder's local place, not aiming and aiming
    engine::Ref<engine::Camera> gunCamera;       // renders the weapon; its view narrows
    float fovSpeed = 15;     // field-of-view follow rate, per second
    float zoomFov = 30;      // degrees while aiming
    float defaultFov = 60;   // degrees while not aiming
    engine::Ref<engine::AudioSource> aimSound;
    bool soundHasPlayed = false;  // the aim sound has played for this aim

    void onCreate() override;
    void onStart() override;
    void tick() override;

    /// Takes the mouse panel's two slider values as the look while not aiming.
    void MouseUpdate();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return modes::twinName<Mode>("Arcade::Aim", "Campaign::Aim"); }

private:
    void resync();
    bool aimHeld() const;
    bool halvingAimHeld() const;
    void halveLookOnce();
    void notAiming(float dt);
    void aiming(float dt);
    void sway(float dt);
};

extern template class Aim<modes::ArcadeMode>;
extern template class Aim<modes::CampaignMode>;

}  // namespace weapons

using AimScript = weapons::Aim<modes::ArcadeMode>;
namespace Campaign {
using AimScript = weapons::Aim<modes::CampaignMode>;
}

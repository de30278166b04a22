// The player's weapon belt: an ordered list of slots, each one weapon object
// with its arm controller, and a row of slot icons on the HUD. Keys 1-4, the
// gamepad d-pad and the scroll wheel pick a slot; nothing switches while the
// current weapon runs, reloads or the game is paused. Icons show the selected
// slot, the others with ammunition, and the empty ones. Touching an ammo box
// or a weapon pickup refills every slot (the weapon manager calls it).
//
// The temporary minigun (Arcade) replaces the whole belt while it is out:
// a slot chosen meanwhile, by a key, an unlock or a swap, is the one that
// comes back when its magazine runs dry.
//
// Arcade form (Arcade and tutorial scenes): each weapon object carries a
// GunUnlocked slot component; a heavy weapon is refilled to twice its
// magazine. Campaign form: no slot components, the scroll wheel comes from the
// touch layer, a minigun is refilled by loading its magazine only.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "modes/game_manager.h"
#include "modes/manager_game.h"
#include "modes/manager_game_tutorial.h"
#include "modes/play_mode.h"
#include "weapons/arm_controller.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace weapons {
template <class Mode>
class WeaponManager;
}

namespace Arcade {

/// On every weapon object of the Arcade belt: switching to the weapon clears
/// a pending dry-fire state of its controller.
class GunUnlocked : public engine::Behaviour {
public:
    engine::Ref<Arcade::ManagerGame> gameManager;  // found on start and on activation
    bool Unlocked = false;                         // set by the belt on its start; not read
    bool Activated = false;                        // this slot is the selected one
    engine::Ref<ArmControllerScript> armControl;   // the controller in this object's children
    engine::Ref<engine::Image> GunIcon;            // not used

    void onStart() override;
    void onEnable() override;
    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "Arcade::GunUnlocked"; }

private:
    void lookUp();
};

}  // namespace Arcade

namespace weapons {

template <class Mode>
struct BeltModeFields;

template <>
struct BeltModeFields<modes::ArcadeMode> {
    // Pause and level come from the scene's play manager (ManagerGame, or the
    // tutorial's own); the wave from ManagerGame where there is one.
    using Manager = modes::PlayManager;
    engine::Ref<Arcade::ManagerGameTutorial> managerGameTutorial;  // found on start in the tutorial
    engine::Ref<engine::GameObject> Minigun;  // the temporary minigun; hidden on start
    engine::Ref<engine::Text> Clip;           // not used
    std::vector<engine::Ref<Arcade::GunUnlocked>> GU;  // slot components, parallel to Guns
};

template <>
struct BeltModeFields<modes::CampaignMode> {
    using Manager = Campaign::GameManager;
};

template <class Mode>
class GunInventory : public engine::Behaviour, public BeltModeFields<Mode> {
public:
    using Manager = typename BeltModeFields<Mode>::Manager;
    using Controller = ArmController<Mode>;

    // --- fields, in the designers' order --------------------------------------------------------
    engine::Color active{1, 1, 1, 1};          // icon of the selected weapon
    engine::Color inactive{0.5f, 0.5f, 0.5f, 1};  // icon of a weapon with ammunition, not selected
    engine::Color empty{1, 0, 0, 1};           // icon of a weapon with nothing loaded and nothing in reserve
    static constexpr size_t kBeltRoom = 8;
    std::vector<engine::Ref<engine::GameObject>> Guns;  // one weapon object per slot, in slot order
    std::vector<engine::Ref<Controller>> Bullets;       // each slot's arm controller
    int32_t WeaponIndex = 0;         // the slot the last switch input asked for
    int32_t CurrentWeaponIndex = 0;  // the slot whose weapon object is active
    engine::Ref<Manager> gameManager;
    bool MiniGunActive = false;
    int32_t animatorValue = 0;       // not used
    int32_t ActivatedSlot = 0;       // the slot that was out when the minigun came
    int32_t CurrentWave = 0;         // the wave at start and at the last refill; not read
    std::vector<engine::Ref<engine::Image>> GunIcons;  // slot icons, parallel to Guns
    engine::Ref<WeaponManager<Mode>> weaponManager;
    engine::Ref<engine::AudioSource> ReloadSound;      // the refill sound
    bool AudioPlayed = false;        // not used
    engine::Ref<engine::GameObject> ammoUpdated;       // the refill notice

    /// Seconds the refill notice stays up.
    static constexpr float kNoticeSeconds = 2.0f;
    /// Rounds the temporary minigun comes with; it has no reserve.
    static constexpr int32_t kMiniGunRounds = 500;

    void onStart() override;
    void tick() override;
    void lateTick() override;

    /// Activates slot `Index` and puts every other slot away; an index beyond the belt does nothing.
    void WeaponSelect(int32_t Index);
    /// Re-reads the components of every slot after the weapon manager changed the belt.
    void WeaponUpdate();
    /// Colours the icons of the slots with ammunition.
    void WeaponCheck();
    /// Refills the ammunition of every slot.
    void RefreshAmmo();
    /// Puts the belt away and hands out the temporary minigun with a full
    /// magazine; the slot that was out comes back once the magazine is empty.
    /// Campaign: only puts the belt away and remembers the slot.
    void ActivateMiniGun();
    void GunDeactivate(int32_t GunIndex);

    engine::Sequence Deactivate();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override {
        return modes::twinName<Mode>("Arcade::GunInventory", "Campaign::GunInventory");
    }

private:
    bool paused() const;
    Controller* current() const;
    void selectByInput();
    void colourIcons();
    void colour(size_t slot, const engine::Color& c);
    void takeBackMiniGun();
    bool warnedSlot_ = false;
    bool warnedMiniGun_ = false;
};

extern template class GunInventory<modes::ArcadeMode>;
extern template class GunInventory<modes::CampaignMode>;

}  // namespace weapons

namespace Arcade {
using GunInventory = weapons::GunInventory<modes::ArcadeMode>;
}
namespace Campaign {
using GunInventory = weapons::GunInventory<modes::CampaignMode>;
}

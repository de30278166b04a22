// Weapons reaching the belt: standing on an ammo box or a weapon pickup
// (trigger colliders tagged "AmmoBox" and "Guns") refills the belt; on a
// weapon the belt does not hold, its icon and a prompt show, and "Swap" puts
// it into the current slot with a full magazine. In Arcade the experience
// levels 200, 300 and 400 append the base weapons of slots 2 to 4 and select
// them, and Tab swaps the weapon last touched.
//
// Weapons come from the catalogue `Guns`: indexes 0 to 3 are the base
// weapons of the four slots, 4 and up the pickup weapons, each object named
// like its pickup. They sit inactive in the hands until the belt takes them.
//
// A pickup named like the belt's temporary minigun (Arcade) hands that out
// instead of changing a slot.
//
// Campaign form: no slot components, no reload test, no unlocks, no Tab.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "weapons/gun_inventory.h"

namespace engine {
class Image;
}

namespace weapons {

template <class Mode>
struct PickupModeFields;

template <>
struct PickupModeFields<modes::ArcadeMode> {
    using Manager = Arcade::ManagerGame;
    std::vector<engine::Ref<Arcade::GunUnlocked>> GU;  // slot components of the catalogue, filled on start
    engine::Ref<Arcade::GunUnlocked> TempGunUnlocked;
    engine::Ref<Arcade::ManagerGameTutorial> managerGameTutorial;  // found on creation in the tutorial
    std::string MiniGunIcon;  // shown on the pickup of the belt's temporary minigun
};

template <>
struct PickupModeFields<modes::CampaignMode> {
    using Manager = Campaign::GameManager;
};

template <class Mode>
class WeaponManager : public engine::Behaviour, public PickupModeFields<Mode> {
public:
    using Manager = typename PickupModeFields<Mode>::Manager;
    using Controller = ArmController<Mode>;

    // The levels that unlock belt slots 2, 3 and 4.
    static constexpr int32_t kUnlockLevels[] = {200, 300, 400};

    // --- fields, in the designers' order --------------------------------------------------------
    engine::Ref<GunInventory<Mode>> GI;
    std::vector<engine::Ref<engine::GameObject>> Guns;  // the catalogue
    std::vector<std::string> GunIcons;                  // sprite of each catalogue weapon
    std::vector<engine::Ref<engine::GameObject>> GunSlots;  // the four HUD slots, each with an image
    engine::Ref<engine::GameObject> TempGun;            // the weapon the last swap chose
    std::string HandGunName;
    std::string WeaponName;                              // the pickup last touched
    int32_t GunIndex = 0;                                // not used
    int32_t Count = 0;                                   // belt slots holding another weapon
    bool Changed = false;                                // the belt changed; it re-reads its slots
    bool GunUnlocked = true;                             // not read
    engine::Ref<Manager> GameManager;
    engine::Ref<engine::GameObject> TemporaryWeapon;     // not used
    engine::Ref<Controller> TempScript;
    std::string TempSprite;
    int32_t currentXP = 0;                               // the level seen last
    engine::Ref<engine::Image> OnScreenSprite;           // the touched pickup weapon's icon
    engine::Ref<engine::GameObject> WeaponPick;          // the prompt that a pickup can be taken
    bool activate = false;                               // standing on an ammo box or a weapon pickup

    void onCreate() override;
    void onStart() override;
    void tick() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void WeaponSwap(engine::Collider& other);
    void MyWeaponSwap(const std::string& MyWeaponName);

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override {
        return modes::twinName<Mode>("Arcade::WeaponManager", "Campaign::WeaponManager");
    }

private:
    bool reloading() const;
    bool isTemporaryMiniGun(const std::string& name) const;
    int32_t level() const;
    void swapIn();
    void unlock(size_t slot);
    bool warnedUnknown_ = false;
};

extern template class WeaponManager<modes::ArcadeMode>;
extern template class WeaponManager<modes::CampaignMode>;

}  // namespace weapons

namespace Arcade {
using WeaponManager = weapons::WeaponManager<modes::ArcadeMode>;
}
namespace Campaign {
using WeaponManager = weapons::WeaponManager<modes::CampaignMode>;
}

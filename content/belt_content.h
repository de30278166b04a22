// The player's weapon belt in a play scene: the catalogue of weapons in the
// hands (the first four the base belt, the rest pickup weapons, all inactive
// until taken), the belt and the weapon manager on the player, the HUD's four
// slot icons, the pickup prompt with the touched weapon's icon and the refill
// notice, the temporary minigun (Arcade); and the pickup templates: the ammo box (tagged "AmmoBox") and one
// pickup per pickup weapon (tagged "Guns", named like the catalogue weapon).
#pragma once
#include <string>
#include <vector>

#include "content/play_scene_kit.h"
#include "content/weapon_templates.h"
#include "weapons/weapon_manager.h"

namespace content {

inline constexpr const char* kAmmoBoxTemplate = "AmmoBox";
inline constexpr const char* kPickupSuffix = " Pickup";

/// The base weapons of slots 1 to 4, in slot order, and the pickup weapons.
inline const std::vector<std::string> kArcadeCatalogue{kAssaultRifleTemplate, kPistolTemplate, kShotgunTemplate,
                                                       kKnifeTemplate, kFlamethrowerTemplate, kMinigunTemplate,
                                                       kRocketLauncherTemplate};
/// The tutorial starts with the pistol and unlocks the rifle.
inline const std::vector<std::string> kTutorialCatalogue{kPistolTemplate, kAssaultRifleTemplate, kShotgunTemplate,
                                                         kKnifeTemplate, kFlamethrowerTemplate, kMinigunTemplate,
                                                         kRocketLauncherTemplate};
/// Catalogue indexes from here up are pickup weapons.
inline constexpr size_t kFirstPickupWeapon = 4;

/// The pickup of a catalogue weapon: its template name, which is also the name of the weapon object.
std::string pickupName(const std::string& weapon);
/// Every pickup template the spawners draw from: ammo boxes, the pickup
/// weapons and the temporary minigun (Arcade belts hand it out).
std::vector<std::string> pickupTemplates();

template <class Mode>
struct Belt {
    weapons::GunInventory<Mode>* inventory = nullptr;
    weapons::WeaponManager<Mode>* manager = nullptr;
};

/// The belt on `player` with `catalogue` cloned into `hands` (Campaign forms
/// for the Campaign mode); `slots` base weapons start in the belt.
template <class Mode>
Belt<Mode> buildBelt(engine::World& w, engine::GameObject& player, engine::Transform& hands, const kit::Hud& hud,
                     const std::vector<std::string>& catalogue, size_t slots = 1);

/// An ammo box or pickup spot: the spawner with its fixture, drawing from `templates`.
engine::GameObject& buildPickupSpot(engine::World& w, const char* name, engine::Vec3 at,
                                    const std::vector<std::string>& templates);

}  // namespace content

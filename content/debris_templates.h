// Names of the short-lived objects weapons throw into the scene: bullet
// impacts per surface, blood, casings, bullets and fired projectiles.
#pragma once

namespace content {

// Impact effects by the surface tag hit.
inline constexpr const char* kMetalImpactTemplate = "Impact (Metal)";
inline constexpr const char* kMetalStaticImpactTemplate = "Impact (Metal Static)";
inline constexpr const char* kWoodImpactTemplate = "Impact (Wood)";
inline constexpr const char* kWoodStaticImpactTemplate = "Impact (Wood Static)";
inline constexpr const char* kConcreteImpactTemplate = "Impact (Concrete)";
inline constexpr const char* kConcreteStaticImpactTemplate = "Impact (Concrete Static)";
inline constexpr const char* kDirtImpactTemplate = "Impact (Dirt)";
inline constexpr const char* kDirtStaticImpactTemplate = "Impact (Dirt Static)";
inline constexpr const char* kWaterImpactTemplate = "Impact (Water)";
inline constexpr const char* kBloodImpactTemplate = "Impact (Blood)";

// Blood: pools (one picked at random per victim) and splatter decals.
inline constexpr const char* kZombieBloodPoolTemplates[] = {"ZombieBloodPool1", "ZombieBloodPool2", "ZombieBloodPool3"};
inline constexpr const char* kZombieBloodSplatterTemplate = "ZombieBloodSplatter";
inline constexpr const char* kPlayerBloodPoolTemplate = "PlayerBloodPool";
inline constexpr const char* kPlayerBloodSplatTemplate = "PlayerBloodSplat";
// A spray of zombie blood, as the flamethrower's flame leaves it.
inline constexpr const char* kZombieBloodSprayTemplate = "ZombieBloodSpray";

// Cartridge cases.
inline constexpr const char* kCasingTemplate = "Casing";
inline constexpr const char* kShotgunShellTemplate = "ShotgunShell";
inline constexpr const char* kSawnOffShellTemplate = "SawnOffShell";
// A magazine dropped at a reload.
inline constexpr const char* kDroppedMagazineTemplate = "DroppedMagazine";

// Fired: the rocket and the arrow of the projectile weapons, the emitters'
// physical bullet and its muzzle flash.
inline constexpr const char* kRocketTemplate = "Rocket";
inline constexpr const char* kArrowTemplate = "Arrow";
inline constexpr const char* kBulletTemplate = "Bullet";
inline constexpr const char* kMuzzleFlashTemplate = "MuzzleFlash";

// The splash where something falls into water.
inline constexpr const char* kWaterSplashTemplate = "WaterSplash";

// A sample shooting target, tagged "Target", that falls over when hit.
inline constexpr const char* kShootingTargetTemplate = "ShootingTarget";

}  // namespace content

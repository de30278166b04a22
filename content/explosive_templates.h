// Names of the explosive props' templates, for the scenes and weapons that
// clone them.
#pragma once

namespace explosives {
class BlastProp;
struct SurfaceExplosions;
}  // namespace explosives

namespace content {

inline constexpr const char* kExplosiveBarrelTemplate = "ExplosiveBarrel";
inline constexpr const char* kDestroyedBarrelTemplate = "DestroyedBarrel";
inline constexpr const char* kGasTankTemplate = "GasTank";
/// A gas tank's origin is at its middle: it stands on the ground this high.
inline constexpr float kGasTankStandHeight = 0.55f;
inline constexpr const char* kDestroyedGasTankTemplate = "DestroyedGasTank";

// Explosion effects (with their light, smoke and sounds): the props' and
// grenades' blast, and one per surface for fired projectiles.
inline constexpr const char* kExplosionTemplate = "Explosion";
inline constexpr const char* kMetalExplosionTemplate = "Explosion (Metal)";
inline constexpr const char* kConcreteExplosionTemplate = "Explosion (Concrete)";
inline constexpr const char* kWoodExplosionTemplate = "Explosion (Wood)";
inline constexpr const char* kDirtExplosionTemplate = "Explosion (Dirt)";

/// Gives a blast the shipped blood pools and splatters of its victims.
void wireBlood(explosives::BlastProp& p);
/// Gives a projectile or grenade the shipped explosion of each surface.
void wireSurfaceExplosions(explosives::SurfaceExplosions& s);

}  // namespace content

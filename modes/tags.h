// Every object tag the game's folders test or set, in one place: each tag's
// text is written here and nowhere else. Animator state tags and the surface
// tags a projectile starts with (explosives/blast.h) are not object tags of
// this kind and stay with their owners.
#pragma once

namespace modes::tags {

// Zombies: the tag says which kind a body is; its health is `modes::Zombie`.
inline constexpr const char* Zombie = "Zombie";
inline constexpr const char* ZombieBoss = "ZombieBoss";

// The player's root object.
inline constexpr const char* Player = "Player";

// Pickups: a health pack, an ammunition box, a weapon on the ground.
inline constexpr const char* HealthPack = "HealthPack";
inline constexpr const char* AmmoBox = "AmmoBox";
inline constexpr const char* Guns = "Guns";

// Props that go off when shot, and the flamethrower's flame volume.
inline constexpr const char* ExplosiveBarrel = "ExplosiveBarrel";
inline constexpr const char* GasTank = "GasTank";
inline constexpr const char* Flame = "Flame";

// Water: a shot into it splashes once.
inline constexpr const char* Water = "Water";

// A shooting target: a rocket knocks it over.
inline constexpr const char* Target = "Target";

// The play screen and the end-of-game panels the player's death shows.
inline constexpr const char* GamePanel = "GamePanel";
inline constexpr const char* EndGamePanel = "EndGamePanel";
inline constexpr const char* Overlay = "Overlay";
inline constexpr const char* DarkSouls = "DarkSouls";

}  // namespace modes::tags

// Names of the zombie family's templates, for the scenes that clone them.
#pragma once

namespace content {

inline constexpr const char* kZombieTemplate = "Zombie";
inline constexpr const char* kZombieBossTemplate = "ZombieBoss";
inline constexpr const char* kBossFlamesTemplate = "BossFlames";
inline constexpr const char* kHealthPackTemplate = "HealthPack";

}  // namespace content

// Names of the zombie family's templates, for the scenes that clone them.
#pragma once

namespace content {

inline constexpr const char* kZombieTemplate = "Zombie";
inline constexpr const char* kZombieBossTemplate = "ZombieBoss";
// The same zombies with the Campaign health, pursuit and looks.
inline constexpr const char* kCampaignZombieTemplate = "Campaign Zombie";
inline constexpr const char* kCampaignZombieBossTemplate = "Campaign ZombieBoss";
inline constexpr const char* kBossFlamesTemplate = "BossFlames";
inline constexpr const char* kHealthPackTemplate = "HealthPack";

}  // namespace content

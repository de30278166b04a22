// What the zombie components share: the two kinds of zombie their templates
// are written for, and the small helpers every one of them uses.
#pragma once
#include <cstdint>
#include <type_traits>

#include "engine/core/engine.h"
#include "modes/play_mode.h"

namespace zombies {

struct OrdinaryZombie {};  // tagged "Zombie"
struct BossZombie {};      // tagged "ZombieBoss"

template <class Kind>
inline constexpr bool isBoss = std::is_same_v<Kind, BossZombie>;

/// A zombie twin's type name in the form `Mode` and `Kind` pick, as the
/// aliases read ("Arcade::Navigation", "Arcade::NavigationBoss", ...).
template <class Mode, class Kind>
constexpr std::string_view twinName(std::string_view arcade, std::string_view arcadeBoss, std::string_view campaign,
                                    std::string_view campaignBoss) {
    return isBoss<Kind> ? modes::twinName<Mode>(arcadeBoss, campaignBoss) : modes::twinName<Mode>(arcade, campaign);
}

/// Zombies with nobody to chase (the title screen's, and the pack once the
/// player is dead) roam: a new point every kRoamSeconds of game time, whole
/// numbers from -kRoamExtent to below kRoamExtent on both axes, at height 0.
inline constexpr int32_t kRoamExtent = 200;
inline constexpr float kRoamSeconds = 20.0f;
inline engine::Vec3 randomRoamPoint() {
    const float x = static_cast<float>(engine::random().wholeNumberBelow(-kRoamExtent, kRoamExtent));
    const float z = static_cast<float>(engine::random().wholeNumberBelow(-kRoamExtent, kRoamExtent));
    return {x, 0, z};
}

/// Logs the line `makeLine()` builds, the first time only, so that a zombie
/// missing a partner says so once instead of every frame. The line is built
/// only then, so per-frame callers pay nothing once they have spoken.
template <class MakeLine>
void warnOnce(bool& warned, MakeLine&& makeLine) {
    if (warned) return;
    warned = true;
    engine::log(makeLine());
}

}  // namespace zombies

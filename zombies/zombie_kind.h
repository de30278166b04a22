// What the zombie components share: the two kinds of zombie their templates
// are written for, and the small helpers every one of them uses.
#pragma once
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/engine.h"

namespace zombies {

struct OrdinaryZombie {};  // tagged "Zombie"
struct BossZombie {};      // tagged "ZombieBoss"

template <class Kind>
inline constexpr bool isBoss = std::is_same_v<Kind, BossZombie>;

/// A whole number from `lo` to `hi`, both included: the designers' ranges
/// name their last value ("1 to 3" walks in one of three styles).
inline int32_t wholeNumber(int32_t lo, int32_t hi) { return engine::random().range(lo, hi + 1); }

/// True when the active scene has this name; zombies behave differently in
/// the title screen, the tutorial and the main play scene.
inline bool activeSceneIs(std::string_view name) { return engine::world().activeScene().name() == name; }

/// Logs `line` the first time only, so that a zombie missing a partner says
/// so once instead of every frame. Per-frame callers test `warned` first, so
/// that the line is not even built again.
inline void warnOnce(bool& warned, std::string_view line) {
    if (warned) return;
    warned = true;
    engine::log(line);
}

}  // namespace zombies

// What the title screen's two camera components share: how long a shot
// lasts, and how they pick a zombie from the list they took.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace zombies {

inline constexpr float kShowcaseShotSeconds = 20.0f;

/// A random index into a list of `count` zombies (count > 0).
inline size_t showcasePick(size_t count) {
    return static_cast<size_t>(engine::random().wholeNumberBelow(0, static_cast<int32_t>(count)));
}

/// True (with a log line) when the list is empty: there is nobody to film.
inline bool showcaseIsEmpty(std::string_view owner, size_t count) {
    if (count != 0) return false;
    engine::log(std::string(owner) + ": no object tagged \"Zombie\" in the scene; the camera keeps its shot");
    return true;
}

}  // namespace zombies

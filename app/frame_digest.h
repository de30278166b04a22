// A digest of the whole game state after a frame, cheap enough for every
// frame: every live object's name, active flag and local pose, and the raw
// value (not the text) of every field its components describe.
#pragma once
#include <cstdint>

namespace holdout {

uint64_t frameDigest();

}  // namespace holdout

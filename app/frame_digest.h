// A digest of the whole game state after a frame, cheap enough for every
// frame: the raw value of every described field of every live object (with
// the objects' names and active flags), not its text.
#pragma once
#include <cstdint>

namespace holdout {

uint64_t frameDigest();

}  // namespace holdout

// A count of heap allocations made through operator new in this program, for
// the runner's per-frame figures. Not counted under the sanitizers, which
// keep the allocator to themselves.
#pragma once
#include <cstdint>

namespace holdout {

/// Allocations so far, or -1 where they are not counted.
int64_t allocations();

}  // namespace holdout

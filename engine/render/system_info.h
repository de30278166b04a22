#pragma once
#include <cstdint>

namespace engine {

/// What the device reports about itself. Headless values are settable, for tests and the runner.
class SystemInfo {
public:
    /// Graphics memory in megabytes (headless default 4096).
    static int32_t graphicsMemorySize();
    static void setGraphicsMemorySize(int32_t megabytes);
};

}  // namespace engine

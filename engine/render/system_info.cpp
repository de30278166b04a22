/*
 * Reads and writes the graphics memory figure held in the current RenderSystem, so a value set
 * here belongs to that engine.
 */
#include "engine/render/system_info.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace engine {

int32_t SystemInfo::graphicsMemorySize() { return RenderSystem::get().graphicsMemoryMB; }

void SystemInfo::setGraphicsMemorySize(int32_t megabytes) {
    // 0 is accepted; a negative value is refused and the old figure stays.
    if (megabytes < 0) {
        log("render: graphics memory cannot be " + std::to_string(megabytes) + " MB; keeping " +
            std::to_string(RenderSystem::get().graphicsMemoryMB));
        return;
    }
    RenderSystem::get().graphicsMemoryMB = megabytes;
}

}  // namespace engine

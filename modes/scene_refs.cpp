/*
 * Writes one log line for each pair whose flag is false, in list order; a complete list logs
 * nothing.
 */
#include "modes/scene_refs.h"

#include "engine/core/log.h"

namespace modes {

void reportMissing(std::string_view owner, std::initializer_list<std::pair<std::string_view, bool>> refs) {
    for (const auto& [name, present] : refs)
        if (!present)
            engine::log(std::string(owner) + ": scene reference " + std::string(name) +
                        " is not set; the steps that use it are skipped");
}

}  // namespace modes

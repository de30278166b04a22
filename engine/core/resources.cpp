/*
 * Looks up texts by name and logs failed lookups; the pointer from text() leads into the map, so
 * registering the name again changes the text behind it.
 */
#include "engine/core/resources.h"

#include "engine/core/log.h"

namespace engine {

const std::string* Resources::text(std::string_view name) const {
    auto it = texts_.find(name);
    if (it == texts_.end()) {
        log("resource \"" + std::string(name) + "\" not found");
        return nullptr;
    }
    return &it->second;
}

void Resources::missing(std::string_view name, bool wrongType) const {
    log("data resource \"" + std::string(name) + (wrongType ? "\" holds another type" : "\" not found"));
}

}  // namespace engine

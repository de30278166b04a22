// Text and data resources by name, registered by the content at start-up.
// Templates are registered with the world (World::addTemplate).
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    void addText(std::string name, std::string text) { texts_[std::move(name)] = std::move(text); }
    /// The text, or null (and a log line) if there is none by that name.
    const std::string* text(std::string_view name) const;
    bool has(std::string_view name) const { return texts_.find(name) != texts_.end(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine

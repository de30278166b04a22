// Text and data resources by name, registered by the content at start-up.
// Templates are registered with the world (World::addTemplate).
//
// A data resource is any value type the content stores (an asset of the game
// such as a list of names); readers ask for it by name and type and get a
// copy to keep, so what one reader changes in its copy stays its own.
#pragma once
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    void addText(std::string name, std::string text) { texts_[std::move(name)] = std::move(text); }
    /// The text, or null (and a log line) if there is none by that name.
    const std::string* text(std::string_view name) const;
    bool has(std::string_view name) const { return texts_.find(name) != texts_.end(); }

    template <class T>
    void addData(std::string name, T value) {
        data_[std::move(name)] = std::any(std::move(value));
    }
    /// A copy of the data resource, or nothing (and a log line) if there is
    /// none by that name or it holds another type.
    template <class T>
    std::optional<T> data(std::string_view name) const {
        auto it = data_.find(name);
        if (it != data_.end())
            if (const T* v = std::any_cast<T>(&it->second)) return *v;
        missing(name, it != data_.end());
        return std::nullopt;
    }
    bool hasData(std::string_view name) const { return data_.find(name) != data_.end(); }

private:
    void missing(std::string_view name, bool wrongType) const;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::any, std::less<>> data_;
};

}  // namespace engine

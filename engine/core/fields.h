// Field inspection: a component lists its public state fields by name so the
// runner, scenarios, tests and the inspector can read and write them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Fields {
public:
    using Ptr = std::variant<int32_t*, float*, bool*, std::string*, Vec3*>;
    struct Entry {
        std::string name;
        Ptr ptr;
    };

    Fields& field(std::string_view name, int32_t& v) { return add(name, &v); }
    Fields& field(std::string_view name, float& v) { return add(name, &v); }
    Fields& field(std::string_view name, bool& v) { return add(name, &v); }
    Fields& field(std::string_view name, std::string& v) { return add(name, &v); }
    Fields& field(std::string_view name, Vec3& v) { return add(name, &v); }

    const std::vector<Entry>& entries() const { return entries_; }
    /// Forgets every entry, keeping the room they took, for a caller that describes component after component.
    void clear() { entries_.clear(); }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    /// Where the field lives, for a reader that looks again and again; nothing for an unknown name.
    std::optional<Ptr> pointer(std::string_view name) const {
        const Entry* e = find(name);
        return e ? std::optional<Ptr>(e->ptr) : std::nullopt;
    }
    /// The value as text ("3", "0.5", "true", "(1.00, 2.00, 3.00)"), or nothing for an unknown name.
    std::optional<std::string> get(std::string_view name) const;
    /// The value as a number (bools read 0 or 1), or nothing for unknown or text fields.
    std::optional<double> number(std::string_view name) const;
    /// Parses `text` into the field; false (and the field unchanged) if unknown or unparsable.
    bool set(std::string_view name, std::string_view text);

private:
    Fields& add(std::string_view name, Ptr p) {
        entries_.push_back({std::string(name), p});
        return *this;
    }
    const Entry* find(std::string_view name) const;
    std::vector<Entry> entries_;
};

}  // namespace engine

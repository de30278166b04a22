/*
 * Reads and writes a component's state as text or numbers through the typed pointers it registered
 * under names. Each access looks the name up with find() and then visits the entry's variant, so
 * the pointer's type picks the conversion. Values are not held here: set() changes the component's
 * own variable, and a Fields must not be used after the variables it points to are gone.
 */
#include "engine/core/fields.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
// Joins several lambdas into one visitor whose call operator is chosen by the pointer type; an
// alternative that no lambda accepts fails to compile.
template <class... F>
struct overloaded : F... {
    using F::operator()...;
};
template <class... F>
overloaded(F...) -> overloaded<F...>;

// Copies the view because strtof needs a terminated string. The whole text must be consumed, so
// "1.5" passes and "1.5x" fails; empty text needs its own test, as its end pointer would match. On
// failure, out keeps its value.
bool parseFloat(std::string_view t, float& out) {
    std::string s(t);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}
}  // namespace

// The first entry wins when a name was added twice. The pointer is good only until another field
// is added, since entries_ may reallocate.
const Fields::Entry* Fields::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

std::optional<std::string> Fields::get(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    return std::visit(overloaded{[](int32_t* p) { return std::to_string(*p); },
                                 [](float* p) {
                                     // %g keeps six significant digits, so 0.5 reads "0.5" but
                                     // 1234567 reads "1.23457e+06"; writing that text back would
                                     // change the value.
                                     char b[32];
                                     std::snprintf(b, sizeof b, "%g", *p);
                                     return std::string(b);
                                 },
                                 [](bool* p) { return std::string(*p ? "true" : "false"); },
                                 [](std::string* p) { return *p; }, [](Vec3* p) { return p->str(); }},
                      e->ptr);
}

std::optional<double> Fields::number(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    // The generic lambda at the end takes the strings and vectors; for the other types the exact,
    // non-template lambdas are preferred.
    return std::visit(overloaded{[](int32_t* p) -> std::optional<double> { return *p; },
                                 [](float* p) -> std::optional<double> { return *p; },
                                 [](bool* p) -> std::optional<double> { return *p ? 1.0 : 0.0; },
                                 [](auto*) -> std::optional<double> { return std::nullopt; }},
                      e->ptr);
}

bool Fields::set(std::string_view name, std::string_view text) {
    const Entry* e = find(name);
    if (!e) return false;
    return std::visit(overloaded{[&](int32_t* p) {
                                     int32_t v{};
                                     auto r = std::from_chars(text.data(), text.data() + text.size(), v);
                                     // from_chars stops at the first character it can't use, so
                                     // "12abc" parses 12 and is caught by the pointer test; a
                                     // number too large for int32_t is caught by ec.
                                     if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return false;
                                     *p = v;
                                     return true;
                                 },
                                 [&](float* p) { return parseFloat(text, *p); },
                                 [&](bool* p) {
                                     if (text == "true" || text == "1") *p = true;
                                     else if (text == "false" || text == "0") *p = false;
                                     else return false;
                                     return true;
                                 },
                                 [&](std::string* p) {
                                     *p = std::string(text);
                                     return true;
                                 },
                                 [&](Vec3* p) {
                                     // Scans into a local so that text such as "(1, 2", which
                                     // yields only two numbers, leaves the field unchanged.
                                     Vec3 v;
                                     std::string s(text);
                                     if (std::sscanf(s.c_str(), " (%f ,%f ,%f )", &v.x, &v.y, &v.z) != 3) return false;
                                     *p = v;
                                     return true;
                                 }},
                      e->ptr);
}

}  // namespace engine

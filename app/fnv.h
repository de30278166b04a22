// FNV-1a over bytes, for digests that must come out the same on every build
// and machine (std::hash need not).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace holdout {

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    /// A text and its length.
    void text(std::string_view s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
};

}  // namespace holdout

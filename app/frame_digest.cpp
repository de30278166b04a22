#include "app/frame_digest.h"

#include <cstring>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace holdout {
namespace {

// FNV-1a over bytes: stable across builds and machines, which std::hash is not.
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
    void text(std::string_view s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
};

}  // namespace

uint64_t frameDigest() {
    Fnv h;
    engine::Fields fields;  // one list for every component, so that a frame takes little heap
    for (engine::GameObject* o : engine::world().allObjects()) {
        h.text(o->name);
        h.value(o->activeSelf());
        const engine::Transform& t = o->transform();
        for (float v : {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.x, t.localRotation.y,
                        t.localRotation.z, t.localRotation.w})
            h.value(v);
        for (const auto& c : o->components()) {
            fields.clear();
            c->describe(fields);
            for (const auto& e : fields.entries())
                std::visit(
                    [&](auto* p) {
                        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(p)>, std::string>) h.text(*p);
                        else if constexpr (std::is_same_v<std::remove_pointer_t<decltype(p)>, engine::Vec3>) {
                            h.value(p->x);
                            h.value(p->y);
                            h.value(p->z);
                        } else h.value(*p);
                    },
                    e.ptr);
        }
    }
    return h.h;
}

}  // namespace holdout

/*
 * Folds the world's objects into one 64-bit FNV-1a hash. Objects go in as the world lists them and
 * components in each object's own order, so the same state listed in another order gives another
 * digest. Field values are read through the pointers that describe() leaves in the shared list.
 */
#include "app/frame_digest.h"

#include <variant>
#include <vector>

#include "app/fnv.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"

namespace holdout {

uint64_t frameDigest() {
    Fnv h;
    engine::Fields fields;  // one list for every component, so that a frame takes little heap
    thread_local std::vector<engine::GameObject*> objects;  // and one of the objects, kept
    // The vector outlives the call and would otherwise still hold the last frame's pointers.
    objects.clear();
    engine::world().appendAllObjects(objects);
    for (engine::GameObject* o : objects) {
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
                        // A string's own bytes can hold a heap address, so its text is hashed
                        // instead.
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

// The live instance of a bridge singleton, kept per engine. A plain static
// would outlive its engine and, in the next one, name whatever object reuses
// the id; a service dies with its engine, and the handle reads null once the
// instance is destroyed, so a later copy can take over.
#pragma once
#include "engine/core/engine.h"

namespace bridge {

template <class T>
class BridgeSingleton : public engine::Service {
public:
    engine::Ref<T> instance;

    /// The live instance of the current engine, or null.
    static T* Get() {
        if (!engine::Engine::exists()) return nullptr;
        return engine::Engine::current().service<BridgeSingleton<T>>().instance.get();
    }
    static void Set(T* t) {
        if (engine::Engine::exists()) engine::Engine::current().service<BridgeSingleton<T>>().instance = t;
    }
    /// On creation: the first becomes the instance and, with `keep`, takes
    /// its object across scene loads; a later copy destroys its own object
    /// (which then never starts). Returns whether `t` is the instance.
    static bool Claim(T& t, bool keep = true) {
        T* live = Get();
        if (live && live != &t) {
            engine::destroy(t.gameObject());
            return false;
        }
        Set(&t);
        if (keep) engine::world().keepAcrossLoads(t.gameObject());
        return true;
    }
};

}  // namespace bridge

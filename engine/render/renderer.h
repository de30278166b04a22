// What every renderer has: the enabled flag (the component's own) and a
// material. `sharedMaterial` is the asset as assigned; `material()` is this
// renderer's own copy, made from the shared one on first use, so changing its
// colour affects this renderer only.
#pragma once
#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
public:
    const MaterialRef& sharedMaterial() const { return shared_; }
    /// Assigns the asset itself; the next material() makes a fresh copy of it.
    void setSharedMaterial(MaterialRef m) {
        shared_ = std::move(m);
        owned_ = false;
    }
    /// This renderer's own material (null when it has none).
    const MaterialRef& material() {
        if (shared_ && !owned_) {
            shared_ = shared_->instance();
            owned_ = true;
        }
        return shared_;
    }
    /// Uses `m` as this renderer's own material, without copying it.
    void setMaterial(MaterialRef m) {
        shared_ = std::move(m);
        owned_ = true;
    }
    bool isVisible() const { return isActiveAndEnabled(); }

private:
    MaterialRef shared_;
    bool owned_ = false;
};

}  // namespace engine

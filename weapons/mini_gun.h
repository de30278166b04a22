// A minigun that fires physical bullets from the engine's own mouse: the
// shot sound runs while button 0 is held, and while it is held with rounds
// in the magazine the barrels' animation plays and one bullet leaves at the
// fire rate, spread flat across the view. An empty magazine reloads on the
// next press, and R reloads at any time; the magazine is always filled whole.
#pragma once
#include <string>

#include "weapons/magazine_emitter.h"

namespace engine {
class LegacyAnimation;
}

class MiniGun : public weapons::MagazineEmitter {
public:
    /// Seconds a bullet flies before it is taken away.
    static constexpr float kBulletSeconds = 10;

    std::string animClip;  // the barrels' clip, on the animation player of this object

    void onStart() override;
    void tick() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "MiniGun"; }

private:
    void fire();
    engine::Ref<engine::LegacyAnimation> player_;
};

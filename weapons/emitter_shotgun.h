// A pump shotgun that fires physical pellets on the touch layer's fire
// button: each press takes one round and puts out a load of pellets, each
// with its own spread, sound and flash. No shot while the reload animation
// plays or, with Pumping, while the "Weapons" layer pumps. An empty magazine
// reloads by itself, R reloads one that is not full; the magazine is always
// filled whole, and the reserve label shows the magazine size.
#pragma once
#include <cstdint>

#include "weapons/magazine_emitter.h"

namespace Arcade {

class EmitterShotgun : public weapons::MagazineEmitter {
public:
    /// Seconds a pellet flies before it is taken away.
    static constexpr float kPelletSeconds = 5;
    /// Seconds the "Shoot_b" flag stays up after a shot.
    static constexpr float kShotFlagSeconds = 1;

    int32_t PelletCount = 0;
    bool Pumping = true;  // a pump between shots holds the next one

    void onStart() override;
    void tick() override;

    /// Lowers "Shoot_b" a second after a shot.
    engine::Sequence Reset();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "Arcade::EmitterShotgun"; }

private:
    bool busy() const;
    void fire();
    int32_t weaponsLayer_ = -1;
};

}  // namespace Arcade

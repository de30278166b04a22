// The lighter bullet weapons (MiniGun, Arcade::EmitterShotgun): a magazine
// and no reserve, refilled whole as often as the player likes, by a reload
// that waits the length of its animation in real time. What they share is
// here; each says how it takes input and fires.
#pragma once
#include "engine/core/component.h"
#include "weapons/emitter_shot.h"
#include "weapons/gun_inventory.h"

namespace weapons {

// The spread (strayFactor) does not grow.
class MagazineEmitter : public engine::Behaviour, public EmitterFields {
public:
    engine::Ref<Arcade::GunInventory> GI;   // found at start; not used further

    void onStart() override;

    /// Waits AnimLength seconds of real time and fills the magazine.
    engine::Sequence Reload();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "MagazineEmitter"; }

protected:
    /// Turns the muzzle to what lies under the centre of the screen.
    void aim();
    /// Plays the reload sound and starts the reload, unless one is running:
    /// a weapon asked every frame while empty loads once.
    void startReload();
    /// Takes one round out of the magazine and shows the count.
    void takeRound();
    void showClip();
};

}  // namespace weapons

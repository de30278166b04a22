// The hand grenades the player carries besides the gun: mouse button 2
// swaps the gun for the throwing arms, plays the throw and lets a grenade
// go; standing on an ammo box or a weapon pickup brings the stock back to 3.
//
// Arcade form: Arcade and tutorial scenes (the tutorial refills without
// touching the label and icon). Campaign form: no throw once the player is dead.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "modes/player_health.h"
#include "weapons/gun_inventory.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace weapons {

template <class Mode>
class GrenadeThrow : public engine::Behaviour {
public:
    using Controller = ArmController<Mode>;
    static constexpr int32_t kFullStock = 3;

    int32_t maxAmmo = kFullStock;     // grenades left
    bool isGrenadeReloading = false;  // a throw is in progress
    float throwDelay = 0.6f;          // from the throw's start to the release
    float hideGrenadeTimer = 0.6f, showGrenadeTimer = 0.6f;
    engine::Ref<engine::Animator> anim;             // the throwing arms' animator
    engine::Ref<engine::GameObject> arms;           // shown only during a throw
    engine::Ref<engine::Transform> currentProjectile;  // the grenade in the hand
    std::string projectile;                         // the grenade template
    engine::Ref<engine::Transform> bulletSpawnPoint;   // where it leaves the hand
    engine::Ref<GunInventory<Mode>> gunInventory;
    engine::Ref<engine::Text> grenadesAvailable;
    engine::Ref<engine::Image> icon;
    engine::Color empty{1, 0, 0, 1}, notEmpty{1, 1, 1, 1};
    engine::Ref<modes::PlayerHealth> dmg;  // the player's health (Campaign: no throw once dead)

    void onStart() override;
    void tick() override;
    void onTriggerStay(engine::Collider& other) override;

    engine::Sequence Grenade();
    engine::Sequence HideGrenadeTimer();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override {
        return modes::twinName<Mode>("Arcade::GrenadeThrow", "Campaign::GrenadeThrow");
    }

private:
    engine::GameObject* currentGun() const;
    void setHeld(bool shown);
};

extern template class GrenadeThrow<modes::ArcadeMode>;
extern template class GrenadeThrow<modes::CampaignMode>;

}  // namespace weapons

namespace Arcade {
using GrenadeThrow = weapons::GrenadeThrow<modes::ArcadeMode>;
}
namespace Campaign {
using GrenadeThrow = weapons::GrenadeThrow<modes::CampaignMode>;
}

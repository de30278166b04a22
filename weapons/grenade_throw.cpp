/*
 * Runs a grenade throw as two timed sequences started from one button check. The tick takes a
 * grenade from the stock, swaps the gun for the arms and raises isGrenadeReloading; one sequence
 * releases the grenade and brings the gun back, the other hides and shows the grenade in the hand
 * and lowers the flag. The gun inventory decides which weapon is put away and which returns.
 */
#include "weapons/grenade_throw.h"

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/input/touch_input.h"
#include "engine/physics/collider.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/scene_refs.h"
#include "modes/scene_table.h"
#include "modes/tags.h"

namespace weapons {

template <class Mode>
void GrenadeThrow<Mode>::onStart() {
    // References set beforehand win; only missing ones are looked for on this object.
    if (!dmg) dmg = gameObject().get<modes::PlayerHealth>();
    if (!gunInventory) gunInventory = gameObject().get<GunInventory<Mode>>();
    modes::setShown(arms, false);
}

template <class Mode>
engine::GameObject* GrenadeThrow<Mode>::currentGun() const {
    const GunInventory<Mode>* gi = gunInventory.get();
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (!gi || gi->CurrentWeaponIndex < 0 || static_cast<size_t>(gi->CurrentWeaponIndex) >= gi->Guns.size())
        return nullptr;
    return gi->Guns[gi->CurrentWeaponIndex].get();
}

template <class Mode>
void GrenadeThrow<Mode>::tick() {
    if constexpr (!modes::isArcade<Mode>)
        if (const modes::PlayerHealth* d = dmg.get(); d && d->PlayerIsDead) return;
    if (!engine::TouchInput::getMouseButton(2) || isGrenadeReloading || maxAmmo == 0) return;
    // The Arcade minigun is out instead of a belt weapon: no belt weapon comes out beside it.
    if constexpr (modes::isArcade<Mode>)
        if (const GunInventory<Mode>* gi = gunInventory.get(); gi && gi->MiniGunActive) return;
    engine::GameObject* gun = currentGun();
    const Controller* c = gun ? gun->getInChildren<Controller>(true) : nullptr;
    // Tested before the stock is touched, so a refused throw costs nothing. The button is read as
    // held, so keeping it down throws again once the flag falls.
    if (!c || !c->takeInput || c->isReloading) return;
    --maxAmmo;
    if (engine::Image* i = icon.get()) i->color = maxAmmo == 0 ? empty : notEmpty;
    modes::setText(grenadesAvailable, std::to_string(maxAmmo));
    gun->setActive(false);
    modes::setShown(arms, true);
    isGrenadeReloading = true;
    start("Grenade", Grenade());
}

template <class Mode>
engine::Sequence GrenadeThrow<Mode>::Grenade() {
    if (engine::Animator* a = anim.get()) a->setTrigger("Throw");
    start("HideGrenadeTimer", HideGrenadeTimer());
    co_await wait(throwDelay);
    if (const engine::Transform* at = bulletSpawnPoint.get())
        engine::world().clone(projectile, at->position(), at->rotation());
    modes::setShown(arms, false);
    // Looked up again after the wait, so the slot that is current now comes out, even if another
    // was current when the throw began.
    if (engine::GameObject* gun = currentGun()) gun->setActive(true);
}

template <class Mode>
void GrenadeThrow<Mode>::setHeld(bool shown) {
    if (engine::Transform* t = currentProjectile.get())
        if (auto* r = t->gameObject().get<engine::SkinnedMeshRenderer>()) r->setEnabled(shown);
}

template <class Mode>
engine::Sequence GrenadeThrow<Mode>::HideGrenadeTimer() {
    // With the default times the grenade leaves the hand at 0.6 s and the next throw is allowed at
    // 1.2 s. Keep the two waits together longer than throwDelay, or a new throw could begin before
    // the gun is back.
    co_await wait(hideGrenadeTimer);
    setHeld(false);
    co_await wait(showGrenadeTimer);
    setHeld(true);
    isGrenadeReloading = false;
}

template <class Mode>
void GrenadeThrow<Mode>::onTriggerStay(engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    if (!o.compareTag(modes::tags::AmmoBox) && !o.compareTag(modes::tags::Guns)) return;
    // Set, not added: staying in the trigger holds the stock at 3 and never stacks it.
    maxAmmo = kFullStock;
    if (modes::activeSceneIs(modes::scenes::Tutorial)) return;
    modes::setText(grenadesAvailable, std::to_string(kFullStock));
    if (engine::Image* i = icon.get()) i->color = notEmpty;
}

template <class Mode>
void GrenadeThrow<Mode>::describe(engine::Fields& f) {
    f.field("maxAmmo", maxAmmo)
        .field("isGrenadeReloading", isGrenadeReloading)
        .field("throwDelay", throwDelay)
        .field("hideGrenadeTimer", hideGrenadeTimer)
        .field("showGrenadeTimer", showGrenadeTimer);
}

// The header declares these two extern, so a further mode needs its own line both there and here.
template class GrenadeThrow<modes::ArcadeMode>;
template class GrenadeThrow<modes::CampaignMode>;

}  // namespace weapons

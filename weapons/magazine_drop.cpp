#include "weapons/magazine_drop.h"

#include "engine/core/engine.h"

namespace weapons {

template <class Mode>
void MagazineDrop<Mode>::onStart() {
    arms_ = gameObject().get<ArmController<Mode>>();
    if (!arms_) engine::log("MagazineDrop on \"" + gameObject().name + "\": no arm controller; no magazine drops");
}

template <class Mode>
void MagazineDrop<Mode>::onEnable() {
    // A reload cut short by putting the weapon away does not drop a second magazine when it comes back.
    const ArmController<Mode>* a = arms_.get();
    wasReloaded_ = a && a->Reloaded;
}

template <class Mode>
void MagazineDrop<Mode>::lateTick() {
    const ArmController<Mode>* a = arms_.get();
    if (!a) return;
    // Reloaded stays up from the request to the end of the transfer, where
    // isReloading follows the animator and flickers while "Reload" starts.
    const bool started = a->Reloaded && !wasReloaded_;
    wasReloaded_ = a->Reloaded;
    if (!started) return;
    const engine::Transform& at = magazineWell ? *magazineWell : transform();
    engine::world().clone(magazine, at.position(), at.rotation());
}

template <class Mode>
void MagazineDrop<Mode>::describe(engine::Fields& f) {
    f.field("magazine", magazine);
}

template class MagazineDrop<modes::ArcadeMode>;
template class MagazineDrop<modes::CampaignMode>;

}  // namespace weapons

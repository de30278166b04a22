/*
 * Keeps a belt of weapons in parallel lists, where one index names the weapon, its arm controller,
 * its icon and, in Arcade, its unlock record. The tick turns keys into a choice and repaints the
 * icons; the late tick rebuilds the lists after a belt change and then follows the wheel. Both
 * kinds of input end in WeaponSelect, which leaves one belt weapon showing. In Arcade a temporary
 * minigun can take the belt's place; choices are then only noted and carried out when its magazine
 * is empty.
 */
#include "weapons/gun_inventory.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/ui/image.h"
#include "modes/scene_refs.h"
#include "modes/scene_table.h"
#include "weapons/bullet_emitter.h"
#include "weapons/weapon_manager.h"

// --- slot component -------------------------------------------------------------------------------

namespace Arcade {

void GunUnlocked::lookUp() {
    gameManager = engine::world().findFirst<Arcade::ManagerGame>();
    armControl = gameObject().getInChildren<ArmControllerScript>(true);
}

void GunUnlocked::onStart() { lookUp(); }

// Flags left over from a reload that was cut short by putting the weapon away would keep it from
// taking input, and GrenadeThrow from throwing, so they are put back each time the slot is
// enabled. The lookup is repeated here so that it does not depend on onStart having run first.
void GunUnlocked::onEnable() {
    lookUp();
    if (ArmControllerScript* c = armControl.get()) {
        c->Reloaded = false;
        c->takeInput = true;
        c->isReloading = false;
    }
}

void GunUnlocked::describe(engine::Fields& f) {
    f.field("Unlocked", Unlocked).field("Activated", Activated);
}

}  // namespace Arcade

namespace weapons {

namespace {
constexpr int32_t kBeltKeys = 4;
constexpr engine::KeyCode kSlotKeys[kBeltKeys] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2,
                                                 engine::KeyCode::Alpha3, engine::KeyCode::Alpha4};
const engine::Color kBlue{0, 0, 1, 1};

// Gives null past the end, so a list shorter than the belt is no error. A negative index cast to
// size_t becomes huge and gives null as well.
template <class T>
T* at(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

}  // namespace

// --- lifecycle ------------------------------------------------------------------------------------

template <class Mode>
void GunInventory<Mode>::onStart() {
    // Room for every slot the belt can unlock, taken now rather than at an unlock.
    Guns.reserve(kBeltRoom);
    Bullets.reserve(kBeltRoom);
    if constexpr (modes::isArcade<Mode>) this->GU.reserve(kBeltRoom);
    modes::setShown(ammoUpdated, false);
    CurrentWeaponIndex = WeaponIndex;
    if constexpr (modes::isArcade<Mode>) {
        modes::setShown(this->Minigun, false);
        gameManager = engine::world().findFirst<Manager>();
        // The tutorial has a manager of another type, so no wave is read there. Elsewhere the cast
        // gives null for a manager that is not a ManagerGame, and CurrentWave keeps its value.
        if (modes::activeSceneIs(modes::scenes::Tutorial)) {
            this->managerGameTutorial = engine::world().findFirst<Arcade::ManagerGameTutorial>();
        } else if (auto* gm = dynamic_cast<Arcade::ManagerGame*>(gameManager.get())) {
            CurrentWave = gm->Wavenum;
        }
        if (Arcade::GunUnlocked* u = at(this->GU, 0)) u->Unlocked = true;
    }
    // Starts at 1: slot 0 is the weapon the player begins with, so it is neither hidden nor
    // locked.
    for (size_t i = 1; i < Guns.size(); ++i) {
        modes::setShown(Guns[i], false);
        colour(i, inactive);
        if constexpr (modes::isArcade<Mode>)
            if (Arcade::GunUnlocked* u = at(this->GU, i)) u->Unlocked = false;
    }
    if (Guns.empty()) engine::log("GunInventory: the belt holds no weapon; switching and refills do nothing");
}

template <class Mode>
void GunInventory<Mode>::tick() {
    if (paused()) return;
    Controller* c = current();
    if (c && !c->isRunning) {
        if (!c->noSwitch) selectByInput();
        // A weapon put away in its reload keeps noSwitch until it is out again,
        // so the minigun's return asks only that it is not running.
        if constexpr (modes::isArcade<Mode>) takeBackMiniGun();
    }
    // Outside the check on the controller, so the icons follow the ammunition even while the
    // player runs.
    colourIcons();
}

template <class Mode>
void GunInventory<Mode>::lateTick() {
    // Comes before the pause test, so a belt change is taken up even in a pause. The lists must
    // match Guns before the code below looks up the current controller.
    if (WeaponManager<Mode>* wm = weaponManager.get(); wm && wm->Changed) {
        WeaponUpdate();
        wm->Changed = false;
    }
    if (paused()) return;
    Controller* c = current();
    // A slot without a controller does not stop the wheel, though it does stop the keys in tick,
    // so the player can still scroll away from it.
    if (c && (c->isRunning || c->noSwitch)) return;
    // An empty belt has no slot to scroll to.
    if (Guns.empty()) return;
    float wheel;
    if constexpr (modes::isArcade<Mode>) wheel = engine::Input::getAxis("Mouse ScrollWheel");
    else wheel = engine::TouchInput::getAxis("Mouse ScrollWheel");
    if (wheel < 0) ++WeaponIndex;
    else if (wheel > 0) { if (WeaponIndex > 0) --WeaponIndex; }
    else return;
    // The wheel stops at the ends instead of wrapping round: with three weapons, a step down from
    // slot 2 gives 3 and is clamped back to 2.
    WeaponIndex = std::clamp<int32_t>(WeaponIndex, 0, static_cast<int32_t>(Guns.size()) - 1);
    WeaponSelect(WeaponIndex);
}

// --- steps ----------------------------------------------------------------------------------------

template <class Mode>
bool GunInventory<Mode>::paused() const {
    // Without a manager the belt counts as running.
    const Manager* m = gameManager.get();
    return m && m->isPause;
}

template <class Mode>
typename GunInventory<Mode>::Controller* GunInventory<Mode>::current() const {
    Controller* c = at(Bullets, static_cast<size_t>(CurrentWeaponIndex));
    if (!c && !Bullets.empty() && !warnedSlot_) {
        // The method is const for its callers, and this flag is the only thing it changes; it
        // keeps a lookup made every frame from logging every frame.
        const_cast<GunInventory*>(this)->warnedSlot_ = true;
        engine::log("GunInventory: slot " + std::to_string(CurrentWeaponIndex) +
                    " has no arm controller; switching waits for one");
    }
    return c;
}

template <class Mode>
void GunInventory<Mode>::selectByInput() {
    // The pad's directions stand beside the number keys: right is slot 0, up 1, left 2 and down 3.
    // When several are wanted at once the lowest slot on the belt wins, so keys 2 and 3 together
    // pick slot 1.
    const float dx = engine::Input::getAxis("DX"), dy = engine::Input::getAxis("DY");
    const bool wants[kBeltKeys] = {
        engine::TouchInput::getKeyDown(kSlotKeys[0]) || dx > 0, engine::TouchInput::getKeyDown(kSlotKeys[1]) || dy > 0,
        engine::TouchInput::getKeyDown(kSlotKeys[2]) || dx < 0, engine::TouchInput::getKeyDown(kSlotKeys[3]) || dy < 0};
    for (int32_t slot = 0; slot < kBeltKeys; ++slot) {
        // A key beyond the belt is no request: the next key is still looked at.
        if (!wants[slot] || (slot > 0 && static_cast<int32_t>(Guns.size()) <= slot)) continue;
        if constexpr (modes::isArcade<Mode>)
            if (slot == 0) engine::log("666");
        // WeaponSelect sets only CurrentWeaponIndex, so the wheel's own starting point is moved
        // here.
        WeaponIndex = slot;
        WeaponSelect(slot);
        return;
    }
}

template <class Mode>
void GunInventory<Mode>::colour(size_t slot, const engine::Color& c) {
    if (engine::Image* icon = at(GunIcons, slot)) icon->color = c;
}

template <class Mode>
void GunInventory<Mode>::colourIcons() {
    for (size_t i = 0; i < Bullets.size(); ++i) {
        const Controller* c = Bullets[i].get();
        if (!c) continue;
        // The empty colour needs both counts at zero: 0 in the magazine with 60 in reserve still
        // counts as usable. Slots without a controller keep the colour they had.
        if (c->MaxAmmo != 0 || c->currentAmmo != 0)
            colour(i, static_cast<int32_t>(i) == CurrentWeaponIndex ? active : inactive);
        else
            colour(i, empty);
    }
}

// --- operations -----------------------------------------------------------------------------------

template <class Mode>
void GunInventory<Mode>::WeaponSelect(int32_t Index) {
    if (Index < 0 || static_cast<size_t>(Index) >= Guns.size()) return;
    if constexpr (modes::isArcade<Mode>) {
        // No belt weapon comes out beside the minigun: the choice waits for its return.
        if (MiniGunActive) {
            // Only noted here: takeBackMiniGun selects ActivatedSlot later, so the last choice
            // made while the minigun is out is the one that comes up.
            ActivatedSlot = Index;
            CurrentWeaponIndex = Index;
            return;
        }
    }
    // The others go away first, so the arms never hold two weapons at once.
    for (size_t i = 0; i < Guns.size(); ++i) {
        if (static_cast<int32_t>(i) == Index) continue;
        if constexpr (modes::isArcade<Mode>)
            if (Arcade::GunUnlocked* u = at(this->GU, i)) u->Activated = false;
        modes::setShown(Guns[i], false);
        // The chosen slot's Activated flag is raised only after this loop, so the colours painted
        // here still follow its old value; colourIcons repaints from CurrentWeaponIndex on the
        // next unpaused tick in which it runs.
        if constexpr (modes::isArcade<Mode>) WeaponCheck();
    }
    modes::setShown(Guns[Index], true);
    if constexpr (modes::isArcade<Mode>)
        if (Arcade::GunUnlocked* u = at(this->GU, Index)) u->Activated = true;
    CurrentWeaponIndex = Index;
}

// Brings the lists back to the length and order of Guns. An empty slot gets null entries instead
// of being left out, since dropping it would shift the later weapons to wrong indices.
template <class Mode>
void GunInventory<Mode>::WeaponUpdate() {
    if constexpr (modes::isArcade<Mode>) this->GU.resize(Guns.size());
    Bullets.resize(Guns.size());
    for (size_t i = 0; i < Guns.size(); ++i) {
        engine::GameObject* g = Guns[i].get();
        if constexpr (modes::isArcade<Mode>) this->GU[i] = g ? g->get<Arcade::GunUnlocked>() : nullptr;
        Bullets[i] = g ? g->getInChildren<Controller>(true) : nullptr;
    }
}

// Recolours by the Activated flags and skips a slot when either count is zero, leaving its icon to
// colourIcons. In Campaign it does nothing.
template <class Mode>
void GunInventory<Mode>::WeaponCheck() {
    if constexpr (modes::isArcade<Mode>) {
        for (size_t i = 0; i < Bullets.size(); ++i) {
            const Controller* c = Bullets[i].get();
            if (!c || c->MaxAmmo == 0 || c->currentAmmo == 0) continue;
            const Arcade::GunUnlocked* u = at(this->GU, i);
            colour(i, u && u->Activated ? active : inactive);
        }
    }
}

// Refills by what each weapon has left. With an ammo setting of 30, a magazine holding 12 keeps
// its 12 and the reserve becomes 180; a weapon with both counts at zero gets 180 and a full 30;
// one with an empty magazine but some reserve is left alone. The reserve is set, not added to, so
// repeated refills do not stack.
template <class Mode>
void GunInventory<Mode>::RefreshAmmo() {
    if (WeaponManager<Mode>* wm = weaponManager.get(); wm && wm->activate) modes::setShown(ammoUpdated, true);
    start("Deactivate", Deactivate());
    if (engine::AudioSource* s = ReloadSound.get(); s && !s->isPlaying()) s->play();
    if constexpr (modes::isArcade<Mode>)
        if (auto* gm = dynamic_cast<Arcade::ManagerGame*>(gameManager.get())) CurrentWave = gm->Wavenum;
    for (size_t i = 0; i < Bullets.size() && i < Guns.size(); ++i) {
        Controller* c = Bullets[i].get();
        if (!c || !Guns[i]) continue;
        const int32_t a = c->ShootSettings.ammo;
        if constexpr (modes::isArcade<Mode>) {
            // Heavy weapons get a reserve of two magazines, 60 for a setting of 30, and their
            // magazine is not touched.
            if (c->heavyWeapons) {
                c->MaxAmmo = a * 2;
                continue;
            }
        } else if (c->ShootSettings.minigun) {
            // This kind gets a full magazine and no change to its reserve.
            c->currentAmmo = a;
            continue;
        }
        if (c->currentAmmo != 0) {
            c->MaxAmmo = a * 6;
        } else if (c->MaxAmmo == 0) {
            c->MaxAmmo = a * 6;
            c->currentAmmo = a;
            // With both counts at zero the weapon may have stopped taking input, so it is switched
            // on again together with its new rounds.
            c->takeInput = true;
        }
        // An empty magazine with a reserve left reloads from the reserve as usual.
    }
}

template <class Mode>
void GunInventory<Mode>::ActivateMiniGun() {
    BulletEmitter* emitter = nullptr;
    if constexpr (modes::isArcade<Mode>) {
        // Without a minigun to hold, the belt stays in the hands.
        engine::GameObject* gun = this->Minigun.get();
        emitter = gun ? gun->getInChildren<BulletEmitter>(true) : nullptr;
        if (!emitter) {
            if (!warnedMiniGun_) engine::log("GunInventory: no temporary minigun with a bullet emitter; the belt stays as it is");
            warnedMiniGun_ = true;
            return;
        }
    }
    for (size_t i = 0; i < Guns.size(); ++i) {
        engine::GameObject* g = Guns[i].get();
        if (!g) continue;
        // Remembers the weapon to bring back. If the minigun is already out, no belt weapon is
        // active, so a second call keeps the slot noted before and just loads the rounds anew.
        if (g->activeInHierarchy()) ActivatedSlot = static_cast<int32_t>(i);
        g->setActive(false);
    }
    if constexpr (modes::isArcade<Mode>) {
        // Loaded before the minigun is shown and marked active, because takeBackMiniGun reads an
        // empty magazine as used up and would put it away at once.
        emitter->loadMagazine(kMiniGunRounds, 0);
        modes::setShown(this->Minigun, true);
        MiniGunActive = true;
    }
}

template <class Mode>
void GunInventory<Mode>::takeBackMiniGun() {
    if constexpr (modes::isArcade<Mode>) {
        if (!MiniGunActive) return;
        engine::GameObject* gun = this->Minigun.get();
        const BulletEmitter* emitter = gun ? gun->getInChildren<BulletEmitter>(true) : nullptr;
        // A missing minigun or emitter falls through as well, so the player is not left without a
        // belt weapon.
        if (emitter && emitter->CurrentClip != 0) return;
        modes::setShown(this->Minigun, false);
        // Must fall before the call below: while it is up, WeaponSelect only notes the slot and
        // shows nothing.
        MiniGunActive = false;
        WeaponSelect(ActivatedSlot);
    }
}

template <class Mode>
void GunInventory<Mode>::GunDeactivate(int32_t GunIndex) {
    if constexpr (modes::isArcade<Mode>) {
        const Manager* m = gameManager.get();
        // Only the icon changes; no weapon is put away here. The sign is tested before the cast,
        // and an index past the icons is ignored by colour.
        if (m && m->MaxXP > modes::PlayManager::kFirstLevel && GunIndex >= 0) colour(static_cast<size_t>(GunIndex), kBlue);
    }
}

template <class Mode>
engine::Sequence GunInventory<Mode>::Deactivate() {
    co_await wait(kNoticeSeconds);
    modes::setShown(ammoUpdated, false);
}

template <class Mode>
void GunInventory<Mode>::describe(engine::Fields& f) {
    f.field("WeaponIndex", WeaponIndex)
        .field("CurrentWeaponIndex", CurrentWeaponIndex)
        .field("MiniGunActive", MiniGunActive)
        .field("ActivatedSlot", ActivatedSlot)
        .field("CurrentWave", CurrentWave);
}

// The member bodies live in this source file, so the modes used elsewhere have to be instantiated
// here.
template class GunInventory<modes::ArcadeMode>;
template class GunInventory<modes::CampaignMode>;

}  // namespace weapons

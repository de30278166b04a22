/*
 * Changes what the belt in GunInventory holds, along two paths. In Arcade, tick compares the level
 * with kUnlockLevels and appends a catalogue weapon as a new slot. In both modes, contact with a
 * pickup stores its name in WeaponName, and a swap then puts the catalogue weapon of that name
 * into the slot at WeaponIndex. Both paths must keep the belt's lists parallel, so they write the
 * weapon object, its controller and, in Arcade, its slot component together before WeaponSelect
 * brings the weapon out.
 */
#include "weapons/weapon_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "modes/scene_refs.h"
#include "modes/scene_table.h"
#include "modes/tags.h"

namespace weapons {

namespace {
// Catalogue indexes from here up are pickup weapons.
constexpr size_t kFirstPickup = 4;

bool isPickup(const engine::GameObject& o) {
    return o.compareTag(modes::tags::AmmoBox) || o.compareTag(modes::tags::Guns);
}


// Gives null for an index past the end, an empty slot or an object without an Image, so callers
// test the result.
engine::Image* slotImage(const std::vector<engine::Ref<engine::GameObject>>& slots, size_t i) {
    engine::GameObject* g = i < slots.size() ? slots[i].get() : nullptr;
    return g ? g->get<engine::Image>() : nullptr;
}

void muzzleOff(const engine::Ref<engine::GameObject>& sprite) {
    if (engine::GameObject* g = sprite.get())
        if (auto* r = g->get<engine::SpriteRenderer>()) r->setEnabled(false);
}
}  // namespace

// --- lifecycle ------------------------------------------------------------------------------------

template <class Mode>
void WeaponManager<Mode>::onCreate() {
    GI = gameObject().get<GunInventory<Mode>>();
    if constexpr (modes::isArcade<Mode>) {
        // In the tutorial GameManager is not looked up here; tick and level() take an unset
        // GameManager as the sign to use the tutorial's manager.
        if (modes::activeSceneIs(modes::scenes::Tutorial))
            this->managerGameTutorial = engine::world().findFirst<Arcade::ManagerGameTutorial>();
        else
            GameManager = engine::world().findFirst<Manager>();
    }
}

template <class Mode>
void WeaponManager<Mode>::onStart() {
    modes::setShown(WeaponPick, false);
    // An inventory found in the scene replaces the one onCreate took from this object; if the
    // search finds none, that earlier one stays.
    if (auto* gi = engine::world().findFirst<GunInventory<Mode>>()) GI = gi;
    if (!GI) engine::log("WeaponManager: no gun inventory in the scene; pickups and unlocks do nothing");
    if constexpr (modes::isArcade<Mode>) {
        // A missing weapon still adds a null entry, which keeps the positions in step with Guns.
        for (const auto& g : Guns) this->GU.push_back(g ? g->get<Arcade::GunUnlocked>() : nullptr);
        for (size_t i = 1; i < GunSlots.size(); ++i) modes::setShown(GunSlots[i], false);
        // Taken at the start so that the first tick does not see the starting level as a change.
        currentXP = level();
    }
}

template <class Mode>
void WeaponManager<Mode>::tick() {
    if constexpr (!modes::isArcade<Mode>) {
        engine::Behaviour::tick();  // Campaign belts change only by swaps
    } else {
        if (engine::Input::getKeyDown(engine::KeyCode::Tab)) MyWeaponSwap(WeaponName);
        const int32_t xp = level();
        const bool tutorial = !GameManager && this->managerGameTutorial;
        for (size_t i = 0; i < std::size(kUnlockLevels); ++i) {
            // Entry i opens slot i + 1, as slot 0 needs no unlock. The tutorial gets the first
            // entry only.
            if (xp != kUnlockLevels[i] || (tutorial && i > 0)) continue;
            const size_t slot = i + 1;
            // The level stays equal for many ticks, so the belt's size makes the unlock happen
            // once: with one weapon, slot 1 passes (1 <= 1), and after the append it fails (2 <=
            // 1).
            if (GI && GI->Guns.size() <= slot) unlock(slot);
        }
        if (currentXP != xp) {
            Changed = false;
            currentXP = xp;
        }
    }
}

template <class Mode>
void WeaponManager<Mode>::onTriggerStay(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    GunInventory<Mode>* gi = GI.get();
    if (isPickup(o)) {
        activate = true;
        WeaponName = o.name;
        if (gi) gi->RefreshAmmo();
        const bool checkReload = modes::isArcade<Mode>;
        // Arcade holds the swap prompt back while the current weapon reloads; Campaign does not
        // look at the reload.
        if (o.compareTag(modes::tags::Guns) && gi && !(checkReload && reloading())) {
            for (size_t i = kFirstPickup; i < Guns.size(); ++i) {
                if (!Guns[i] || Guns[i]->name != WeaponName) continue;
                if (i < GunIcons.size()) TempSprite = GunIcons[i];  // into the kept string, every step on a pickup
                else TempSprite.clear();
                if (engine::Image* img = OnScreenSprite.get()) img->sprite = TempSprite;
            }
            if constexpr (modes::isArcade<Mode>) {
                // The temporary minigun is recognised by the belt's own Minigun object instead of
                // the catalogue, so its icon is set after the search and overrides that result.
                if (isTemporaryMiniGun(WeaponName)) {
                    TempSprite = this->MiniGunIcon;
                    if (engine::Image* img = OnScreenSprite.get()) img->sprite = TempSprite;
                }
            }
            // Counts the slots that do not hold this weapon, empty ones included. The total equals
            // the belt's size only if no slot has it: with three slots and one match, Count is 2
            // and no prompt appears.
            Count = 0;
            for (const auto& g : gi->Guns)
                if (!g || g->name != WeaponName) ++Count;
            if (Count == static_cast<int32_t>(gi->Guns.size()) && activate) modes::setShown(WeaponPick, true);
        }
    } else {
        activate = false;
    }
    const bool checkReload = modes::isArcade<Mode>;
    // An ammo box passes the name test too, since WeaponName was just set to its name; WeaponSwap
    // then turns away whatever lacks the Guns tag.
    if (engine::TouchInput::getButtonDown("Swap") && !(checkReload && reloading()) &&
        (o.name == HandGunName || o.name == WeaponName))
        WeaponSwap(other);
}

template <class Mode>
void WeaponManager<Mode>::onTriggerExit(engine::Collider&) {
    modes::setShown(WeaponPick, false);
}

// --- operations -----------------------------------------------------------------------------------

template <class Mode>
void WeaponManager<Mode>::WeaponSwap(engine::Collider& other) {
    if (!other.gameObject().compareTag(modes::tags::Guns)) return;
    swapIn();
}

template <class Mode>
void WeaponManager<Mode>::MyWeaponSwap(const std::string&) {
    // The argument is ignored: swapIn works from the WeaponName field.
    swapIn();
}

template <class Mode>
void WeaponManager<Mode>::swapIn() {
    GunInventory<Mode>* gi = GI.get();
    if (!gi) return;
    if constexpr (modes::isArcade<Mode>) {
        // The temporary minigun takes no slot, so the belt's lists are left alone and
        // ActivateMiniGun does the rest.
        if (isTemporaryMiniGun(WeaponName)) {
            gi->ActivateMiniGun();
            return;
        }
    }
    // Only a catalogue weapon of that name may come in: a weapon left over
    // from an earlier swap would put the wrong gun in the hands.
    engine::GameObject* found = nullptr;
    // Starting at kFirstPickup keeps catalogue entries 0 to 3 out of swaps. The loop does not stop
    // at a match, so the last weapon of that name wins.
    for (size_t i = kFirstPickup; i < Guns.size(); ++i) {
        if (!Guns[i] || Guns[i]->name != WeaponName) continue;
        found = Guns[i].get();
        TempScript = found->getInChildren<Controller>(true);
        if constexpr (modes::isArcade<Mode>) this->TempGunUnlocked = found->get<Arcade::GunUnlocked>();
        TempSprite = i < GunIcons.size() ? GunIcons[i] : std::string();
    }
    if (!found) {
        if (!warnedUnknown_)
            engine::log("WeaponManager: no catalogue weapon is named \"" + WeaponName + "\"; the belt stays as it is");
        warnedUnknown_ = true;
        return;
    }
    TempGun = found;
    // A negative WeaponIndex turns into a huge size_t here, so the upper bound check below rejects
    // it as well.
    const size_t slot = static_cast<size_t>(gi->WeaponIndex);
    Count = 0;
    for (const auto& g : gi->Guns)
        if (!g || g->name != found->name) ++Count;
    // A weapon already on the belt is not put in twice; the slot keeps its gun and only the
    // selection below runs.
    if (Count == static_cast<int32_t>(gi->Guns.size()) && slot < gi->Guns.size()) {
        // Must come before the slot is overwritten: afterwards the old weapon is no longer in
        // Guns, and a walk over the belt could not put it away.
        if (engine::GameObject* old = gi->Guns[slot].get(); old && old->activeSelf()) old->setActive(false);
        gi->Guns[slot] = found;
        if (gi->Bullets.size() <= slot) gi->Bullets.resize(slot + 1);
        gi->Bullets[slot] = TempScript;
        if constexpr (modes::isArcade<Mode>) {
            if (gi->GU.size() <= slot) gi->GU.resize(slot + 1);
            gi->GU[slot] = this->TempGunUnlocked;
        }
        // A full magazine; the reserve keeps what the weapon had.
        if (Controller* c = TempScript.get()) c->currentAmmo = c->ShootSettings.ammo;
        if (engine::Image* img = slotImage(GunSlots, slot)) img->sprite = TempSprite;
    }
    Count = 0;
    gi->WeaponSelect(gi->WeaponIndex);
    Changed = true;
}

template <class Mode>
void WeaponManager<Mode>::unlock(size_t slot) {
    GunInventory<Mode>* gi = GI.get();
    engine::GameObject* weapon = slot < Guns.size() ? Guns[slot].get() : nullptr;
    if (!weapon) {
        // tick calls again on every tick while the level matches and the slot is still absent, so
        // the flag keeps this to one log line.
        if (!warnedUnknown_) engine::log("WeaponManager: the catalogue has no weapon " + std::to_string(slot) +
                                         " to unlock; the belt stays as it is");
        warnedUnknown_ = true;
        return;
    }
    gi->Guns.push_back(weapon);
    gi->Bullets.push_back(weapon->getInChildren<Controller>(true));
    if constexpr (modes::isArcade<Mode>) gi->GU.push_back(weapon->get<Arcade::GunUnlocked>());
    // The belt position is taken from the list itself, while slot indexes the catalogue. They
    // agree when the belt held exactly slot weapons before: one weapon and slot 1 give added = 1.
    const size_t added = gi->Guns.size() - 1;
    modes::setShown(slot < GunSlots.size() ? GunSlots[slot] : engine::Ref<engine::GameObject>(), true);
    engine::Image* img = slotImage(GunSlots, slot);
    if (img && slot < GunIcons.size()) img->sprite = GunIcons[slot];
    // Pushed even when null, so that the icons stay parallel to Guns.
    gi->GunIcons.push_back(img);
    // No flash stays frozen on the weapon that is put away.
    if (Controller* c = gi->Bullets.size() > static_cast<size_t>(gi->WeaponIndex) && gi->WeaponIndex >= 0
                            ? gi->Bullets[gi->WeaponIndex].get()
                            : nullptr) {
        muzzleOff(c->Components.sideMuzzle);
        muzzleOff(c->Components.topMuzzle);
        muzzleOff(c->Components.frontMuzzle);
    }
    const Controller* cur = gi->Bullets.size() > static_cast<size_t>(gi->CurrentWeaponIndex) && gi->CurrentWeaponIndex >= 0
                                ? gi->Bullets[gi->CurrentWeaponIndex].get()
                                : nullptr;
    // Moved only now, because the muzzle step above needs the old index. It is set even if the
    // select below is skipped, so until the next switch it can differ from CurrentWeaponIndex.
    gi->WeaponIndex = static_cast<int32_t>(added);
    // A weapon in the middle of a reload is not switched away; the switch inputs reach the new slot.
    if (!cur || cur->takeInput) gi->WeaponSelect(gi->WeaponIndex);
}

// --- helpers --------------------------------------------------------------------------------------

template <class Mode>
bool WeaponManager<Mode>::reloading() const {
    // Looks at CurrentWeaponIndex, the weapon actually out, instead of the slot last asked for.
    // With no belt, a bad index or no controller the answer is false, which lets a swap go ahead.
    const GunInventory<Mode>* gi = GI.get();
    if (!gi || gi->CurrentWeaponIndex < 0 || static_cast<size_t>(gi->CurrentWeaponIndex) >= gi->Bullets.size())
        return false;
    const Controller* c = gi->Bullets[gi->CurrentWeaponIndex].get();
    return c && c->isReloading;
}

template <class Mode>
bool WeaponManager<Mode>::isTemporaryMiniGun(const std::string& name) const {
    if constexpr (modes::isArcade<Mode>) {
        const GunInventory<Mode>* gi = GI.get();
        const engine::GameObject* gun = gi ? gi->Minigun.get() : nullptr;
        return gun && gun->name == name;
    }
    return false;
}

template <class Mode>
int32_t WeaponManager<Mode>::level() const {
    // The main manager comes first, then the tutorial's; with neither, and in Campaign, the level
    // is the constant first one.
    if constexpr (modes::isArcade<Mode>) {
        if (const Manager* m = GameManager.get()) return m->MaxXP;
        if (const Arcade::ManagerGameTutorial* t = this->managerGameTutorial.get()) return t->MaxXP;
    }
    return modes::PlayManager::kFirstLevel;
}

template <class Mode>
void WeaponManager<Mode>::describe(engine::Fields& f) {
    f.field("HandGunName", HandGunName)
        .field("WeaponName", WeaponName)
        .field("Count", Count)
        .field("Changed", Changed)
        .field("currentXP", currentXP)
        .field("activate", activate)
        .field("TempSprite", TempSprite);
}

// The member bodies live in this source file, so both modes are instantiated here for other files
// to link against.
template class WeaponManager<modes::ArcadeMode>;
template class WeaponManager<modes::CampaignMode>;

}  // namespace weapons

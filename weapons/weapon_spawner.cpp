/*
 * Keeps one random pickup lying at a spot, or puts out a single one in the tutorial scene. Outside
 * the tutorial, onStart draws an index and hands it to WeaponSpawn, a sequence that spawns when
 * the spot is free, schedules the removal and restarts itself with a fresh draw. The clone is
 * parented to the spot, and the child count in WeaponSpawn depends on that. The tutorial spot
 * works separately: its tick turns a set done flag into a clone.
 */
#include "weapons/weapon_spawner.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "modes/scene_table.h"

namespace Arcade {

// --- pickup spawner -------------------------------------------------------------------------------

void WeaponSpawner::onStart() {
    if (modes::activeSceneIs(modes::scenes::Tutorial)) {
        start("WeaponSpawnTutorial", WeaponSpawnTutorial());
        return;
    }
    GameManager = engine::world().findFirst<Arcade::ManagerGame>();
    if (const Arcade::ManagerGame* gm = GameManager.get()) {
        Wavenumber = gm->Wavenum;
        MaxXP = gm->MaxXP;
    }
    RandomWeaponIndex = draw(0);
    start("WeaponSpawn", WeaponSpawn(RandomWeaponIndex));
}

int32_t WeaponSpawner::draw(int32_t from) {
    // The range ends at the smaller of MaxIndex and the template count: with 14 and 9 templates,
    // draw(0) gives 0 to 8. A single template with draw(1) leaves nothing and returns -1, which
    // spawn turns into no clone.
    const int32_t top = std::min<int32_t>(MaxIndex, static_cast<int32_t>(Guns.size()));
    if (top <= from) {
        if (!warned_)
            engine::log(gameObject().name + ": WeaponSpawner has no pickup template to draw from " +
                        std::to_string(from) + "; it spawns nothing");
        warned_ = true;
        return -1;
    }
    return engine::random().wholeNumberBelow(from, top);
}

engine::GameObject* WeaponSpawner::spawn(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Guns.size()) return nullptr;
    engine::Transform& t = transform();
    engine::GameObject* clone = engine::world().clone(Guns[index], t.position(), t.rotation(), &t);
    if (clone) clone->name = Guns[index];
    return clone;
}

engine::Sequence WeaponSpawner::WeaponSpawn(int32_t Index) {
    // The sequence restarts itself at its end, so this wait is what hands the frame back between
    // passes.
    co_await endOfFrame();
    // Only the spot's own fixture below it: the last pickup is gone.
    if (!transform().find("Guns") && transform().childCount() == 1)
        if (engine::GameObject* clone = spawn(Index)) go = clone;
    // One request per pickup: asking every frame would keep pushing no
    // timer, but it is work for nothing.
    if (engine::GameObject* g = go.get(); g && timed_.get() != g) {
        engine::world().destroy(*g, kPickupLife);
        timed_ = g;
    }
    // A new index is drawn even while a pickup still lies here; the one that counts is the one in
    // hand when the spot comes free.
    RandomWeaponIndex = draw(0);
    start("WeaponSpawn", WeaponSpawn(RandomWeaponIndex));
}

engine::Sequence WeaponSpawner::WeaponSpawnTutorial() {
    co_await endOfFrame();
    RandomWeaponIndex = draw(1);  // the first template is never put out here
    if (engine::GameObject* clone = spawn(RandomWeaponIndex)) go = clone;
}

void WeaponSpawner::describe(engine::Fields& f) {
    f.field("MaxIndex", MaxIndex).field("RandomWeaponIndex", RandomWeaponIndex).field("Wavenumber", Wavenumber);
}

// --- upgrade --------------------------------------------------------------------------------------

void WeaponUpgrade::onStart() {
    gameManager = engine::world().findFirst<Arcade::ManagerGame>();
}

void WeaponUpgrade::tick() {
    const Arcade::ManagerGame* gm = gameManager.get();
    // currentXP begins at 0, so a first level other than 0 already counts as a change.
    if (!gm || gm->MaxXP == currentXP) return;
    currentXP = gm->MaxXP;
    updated = false;
}

}  // namespace Arcade

// --- tutorial spot ----------------------------------------------------------------------------------

void WeaponSpawnTutorial::onCreate() {
    if (engine::GameObject* g = gun.get()) g->setActive(false);
}

void WeaponSpawnTutorial::tick() {
    if (done) start("WeaponSpawn", WeaponSpawn());
}

engine::Sequence WeaponSpawnTutorial::WeaponSpawn() {
    // Cleared before the wait, so a request the scene makes during the wait stays set for a later
    // tick.
    done = false;
    co_await endOfFrame();
    const engine::GameObject* g = gun.get();
    if (!g) {
        engine::log(gameObject().name + ": WeaponSpawnTutorial has no pickup to put out");
        co_return;
    }
    engine::Transform& t = transform();
    const std::string name = g->name;
    if (engine::GameObject* clone = engine::world().clone(name, t.position(), t.rotation(), &t)) {
        clone->name = name;
        go = clone;
    }
}

void WeaponSpawnTutorial::describe(engine::Fields& f) {
    f.field("done", done);
}

/*
 * Sets up the scene for blast tests on top of the zombie scene: registers the templates, clones
 * props and keeps weak references to the zombies it makes. Those references let settle() stop the
 * zombies and raise their health later, once they have started. Zombies made after a call to
 * settle() need another call.
 */
#include "tests/explosives/blast_scene.h"

#include "content/content.h"
#include "engine/physics/rigidbody.h"

namespace blast_test {

namespace {
zombie_test::SceneOptions at(engine::Vec3 playerAt) {
    zombie_test::SceneOptions o;
    o.playerAt = playerAt;
    return o;
}

// Remembers the zombie for settle() and hands the same reference back, so the callers can return
// it directly.
template <class Health>
Health& keep(std::vector<engine::Ref<Health>>& list, Health& z) {
    list.emplace_back(z);
    return z;
}

// No pursuit and health no blast uses up: the zombie stays where the test put it.
template <class Health>
void standStill(std::vector<engine::Ref<Health>>& list) {
    for (auto& z : list) {
        // The reference is empty once a zombie has been destroyed; such entries stay in the list
        // and are passed over.
        if (!z) continue;
        z->HP = kToughHP;
        if (auto* navi = z->Navi.get()) navi->setEnabled(false);
        if (auto* agent = z->gameObject().template get<engine::NavMeshAgent>()) agent->setEnabled(false);
    }
}
}  // namespace

BlastScene::BlastScene(engine::Vec3 playerAt) : ZombieScene(at(playerAt)) {
    // Templates must be registered before clone() can find them by name.
    content::registerExplosiveTemplates(eng());
    content::registerDebrisTemplates(eng());
}

engine::GameObject& BlastScene::clone(std::string_view name, engine::Vec3 at) { return *eng().world().clone(name, at); }

Arcade::ZombieDie& BlastScene::zombie(engine::Vec3 at) { return keep(zombies_, ZombieScene::zombie(at)); }

Arcade::ZombieBossDie& BlastScene::boss(engine::Vec3 at) { return keep(bosses_, ZombieScene::boss(at)); }

void BlastScene::settle() {
    // Has to come first, or the health drawn at the start would replace kToughHP.
    step();  // zombies draw their health and find their parts when they start
    standStill(zombies_);
    standStill(bosses_);
}

engine::GameObject& BlastScene::crate(engine::Vec3 at) {
    auto& o = eng().world().create("Crate");
    o.transform().setPosition(at + engine::Vec3(0, 0.5f, 0));
    o.add<engine::BoxCollider>();
    o.add<engine::Rigidbody>().setMass(10);
    return o;
}

int BlastScene::count(std::string_view name) {
    int n = 0;
    // Objects already marked for destruction are still in the world's list until they are removed,
    // so they are left out.
    for (engine::GameObject* o : eng().world().allObjects())
        if (o->name == name && !o->destroyPending()) ++n;
    return n;
}

}  // namespace blast_test

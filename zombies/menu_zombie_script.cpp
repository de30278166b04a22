#include "zombies/menu_zombie_script.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "zombies/zombie_kind.h"

void MenuZombieScript::onCreate() { agent = gameObject().get<engine::NavMeshAgent>(); }

void MenuZombieScript::onStart() {
    goSomewhere();
    start("RandomPosition", RandomPosition());
}

void MenuZombieScript::goSomewhere() {
    Position = zombies::randomRoamPoint();
    // A point off the set leads the agent as far as the navigation mesh allows.
    if (engine::NavMeshAgent* a = agent.get()) a->setDestination(Position);
}

engine::Sequence MenuZombieScript::RandomPosition() {
    co_await wait(zombies::kRoamSeconds);
    goSomewhere();
    start("RandomPosition", RandomPosition());
}

void MenuZombieScript::describe(engine::Fields& f) { f.field("Position", Position); }

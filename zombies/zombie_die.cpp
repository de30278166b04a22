/*
 * Adds flinching, burning and the choice of who gets the kill to the shared zombie health.
 * onCreate finds the parts once, and onEnable readies them for each life. tick compares HP with
 * lastHP to start Hit, while a flame contact in the base class calls ignite, which starts two
 * repeating sequences. The base's late tick stops both once HP is below zero.
 */
#include "zombies/zombie_die.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/particle_system.h"
#include "modes/manager_game.h"
#include "modes/manager_game_tutorial.h"

namespace zombies {

namespace {
constexpr float kHitSeconds = 0.5f;
}  // namespace

// --- lifecycle ----------------------------------------------------------------------------------

template <class Mode>
void ZombieDie<Mode>::onCreate() {
    if (flames) flames->setActive(false);
    lastHP = HP;
    setWalkStyle(1);
    findOwnParts();
    navi = Navi;
    if constexpr (modes::isArcade<Mode>) {
        if (inTutorial_) managerGameTutorial = engine::world().findFirst<Arcade::ManagerGameTutorial>();
        else watchWaves();
    }
}

template <class Mode>
void ZombieDie<Mode>::onEnable() {
    if (flames) flames->setActive(false);
    setWalkStyle(1);
    revive();
    drawHealth();
}

template <class Mode>
void ZombieDie<Mode>::tick() {
    // Any change of health flinches the zombie, the new health of a fresh
    // activation included; a burning zombie does not flinch.
    if (HP == lastHP || HP < 0 || activated) return;
    // Two hits of 15 between ticks take HP from 100 to 70 and give one flinch.
    lastHP = HP;
    start("Hit", Hit());
}

// --- burning ---------------------------------------------------------------------------------------

template <class Mode>
void ZombieDie<Mode>::ignite() {
    // catchesFire tests this flag, so staying in the flame does not ignite the zombie again.
    activated = true;
    if (flames) flames->setActive(true);
    // The agent itself stays enabled, since RandomPosition still steers it.
    if (navi) navi->setEnabled(false);  // it stops chasing and roams instead
    if (flames)
        if (auto* fire = flames->template getInChildren<engine::ParticleSystem>()) fire->play();
    start("ChangeColor", ChangeColor());
    start("RandomPosition", RandomPosition());
}

template <class Mode>
modes::PlayManager* ZombieDie<Mode>::killRecipient() {
    if constexpr (modes::isArcade<Mode>) {
        // Without a tutorial manager this is null, and UpdateScore logs the death without counting
        // a kill.
        if (inTutorial_) return managerGameTutorial.get();
    }
    return gameManager.get();
}

// --- sequences ----------------------------------------------------------------------------------------

template <class Mode>
engine::Sequence ZombieDie<Mode>::Hit() {
    if (anim) anim->setTrigger("Hit");
    co_await wait(kHitSeconds);
    if (anim) anim->resetTrigger("Hit");
}

template <class Mode>
engine::Sequence ZombieDie<Mode>::RandomPosition() {
    randomPosition = randomRoamPoint();
    if (agent) agent->setDestination(randomPosition);
    co_await wait(kRoamSeconds);
    // Repeats by starting itself anew under the name that dieWhileBelowZero stops.
    start("RandomPosition", RandomPosition());
}

template <class Mode>
void ZombieDie<Mode>::describe(engine::Fields& f) {
    ZombieHealth<Mode, OrdinaryZombie>::describe(f);
    f.field("lastHP", lastHP).field("randomPosition", randomPosition);
}

template class ZombieDie<modes::ArcadeMode>;
template class ZombieDie<modes::CampaignMode>;

}  // namespace zombies

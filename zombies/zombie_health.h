// What ordinary zombies (ZombieDie) and bosses (ZombieBossDie) share: health
// that hits lower directly, the animator parameters that choose between
// walking and attacking, health that grows with the waves, burning, one kill
// report per life, and the body that lies for 5 s before it is pooled again.
// It is the `modes::Zombie` that bullets, blasts and the player's health reach.
//
// Late tick, in this order: the upper health bound follows the lower one;
// the lower one grows when a new wave is seen; the distance to the player goes
// to the animator; the attack or walk variation is drawn; a zombie below 0
// health stops, falls and starts its removal.
#pragma once
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "modes/play_mode.h"
#include "modes/zombie.h"
#include "zombies/navigation.h"
#include "zombies/zombie_kind.h"

namespace engine {
class Animator;
class BoxCollider;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine
namespace modes {
template <class Mode>
class ManagerGame;
class PlayManager;
}  // namespace modes
namespace Arcade {
class Spawning;
}

namespace zombies {

template <class Mode, class Kind>
class ZombieHealth : public engine::Behaviour, public modes::Zombie<Mode> {
public:
    // --- scene values and state -------------------------------------------------------------
    float HP = 30;        // dead while below 0; exactly 0 is still alive. Hits subtract from it
    float LowerHP = isBoss<Kind> ? 800.0f : 0.0f;  // lower bound of the health draw
    float UpperHP = 0;    // upper bound; follows LowerHP from the first late tick on
    int32_t WaveNum = 1;  // the wave last seen
    bool Dead = false;    // the kill is counted and the body waits to be removed
    bool Updated = false; // the kill has been reported
    bool activated = false;  // burning
    int32_t i = 0;        // burn steps so far; never reset, so a reused zombie burns on from there

    // --- references ----------------------------------------------------------------------------
    engine::Ref<engine::Animator> anim;              // scene
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<Navigation<Mode, Kind>> Navi;
    engine::Ref<engine::CapsuleCollider> Box;        // scene: the body
    engine::Ref<engine::BoxCollider> Box_Trigger;    // scene: the trigger volume
    engine::Ref<engine::GameObject> Blimp;           // scene: marker shown while alive
    engine::Ref<engine::SkinnedMeshRenderer> SMR;
    engine::MaterialRef mat;                         // SMR's first material, darkened by burning
    engine::Ref<engine::GameObject> PlayerObject;
    engine::Ref<engine::Transform> Player;
    engine::Ref<modes::Damage<Mode>> DMG;
    engine::Ref<modes::ManagerGame<Mode>> GameManager;  // its Wavenum scales the health
    engine::Ref<modes::ManagerGame<Mode>> gameManager;  // credited with kills
    engine::Ref<Arcade::Spawning> Spawn;             // the pool the body returns to (Arcade)

    float health() const override { return HP; }
    void takeHit(float damage) override { HP -= damage; }
    bool dead() const override { return Dead; }
    std::optional<float> attackDamage() const override;

    void onStart() override;
    void lateTick() override;
    /// A held flame sets the zombie alight; zombies walk through each other.
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    /// Reports the kill once per life.
    void UpdateScore();

    /// Burning: 5, 10, 15 ... health every 0.5 s, darkening the body.
    engine::Sequence ChangeColor();
    /// The lower health bound grows by one wave step.
    engine::Sequence HPUpdate();
    /// Reports the kill, lets the body lie 5 s, then hides and pools it.
    engine::Sequence Deactivate();

    void describe(engine::Fields& f) override;

protected:
    /// The manager a kill goes to.
    virtual modes::PlayManager* killRecipient();
    /// Catching fire: each kind burns in its own way.
    virtual void ignite() = 0;

    // Steps of creation, activation and contacts that both kinds take.
    void findOwnParts();
    void watchWaves();
    void revive();
    void drawHealth();
    bool catchesFire(engine::Collider& other, bool entering) const;
    void passThrough(engine::Collider& other);
    void setWalkStyle(int32_t lo);

    bool inTutorial_ = false;  // Arcade, scene "Tutorial": no waves, and ordinary bodies are not pooled
    bool onTitle_ = false;     // scene "StartScreen": no player, no waves

private:
    void followLowerBound();
    void scaleWithWave();
    float trackPlayer();
    void varyMoves(float distance);
    void dieWhileBelowZero();
    bool fireHeld(bool entering) const;

    bool warnedNoPlayer_ = false, warnedNoManager_ = false, warnedNoPool_ = false;
};

extern template class ZombieHealth<modes::ArcadeMode, OrdinaryZombie>;
extern template class ZombieHealth<modes::ArcadeMode, BossZombie>;
extern template class ZombieHealth<modes::CampaignMode, OrdinaryZombie>;
extern template class ZombieHealth<modes::CampaignMode, BossZombie>;

}  // namespace zombies

#include "zombies/zombie_health.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "modes/damage.h"
#include "modes/manager_game.h"
#include "modes/scene_table.h"
#include "modes/tags.h"
#include "zombies/random_zombie.h"
#include "zombies/spawning.h"

namespace zombies {

namespace {
constexpr float kDeadDistance = 10.0f;    // "DistanceToPlayer" once the player is dead
constexpr float kBodyLies = 5.0f;         // seconds the body lies before it is pooled
constexpr float kBurnStep = 0.5f;         // seconds between burn steps
constexpr float kBurnDamage = 5.0f;       // times the step count
constexpr float kCharPerStep = 10.0f;     // colour lost per burn step, so the first one chars it black
constexpr float kAlphaPerStep = 1.0f;

/// Health gained per observed wave change (and, for Arcade bosses, per release).
template <class Mode, class Kind>
constexpr float kWaveStep = isBoss<Kind> ? (modes::isArcade<Mode> ? 500.0f : 100.0f) : 50.0f;

void switchOn(engine::Component* c, bool on) {
    if (c) c->setEnabled(on);
}
void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// --- lifecycle ----------------------------------------------------------------------------------

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::onStart() {
    switchOn(gameObject().template get<Navigation<Mode, Kind>>(), true);
    Updated = false;
    Dead = false;
    drawHealth();
    auto& w = engine::world();
    if constexpr (modes::isArcade<Mode>) Spawn = w.findFirst<Arcade::Spawning>();
    gameManager = w.findFirst<modes::ManagerGame<Mode>>();
    engine::GameObject* player = w.findWithTag(modes::tags::Player);
    Player = player ? &player->transform() : nullptr;
    rb = gameObject().template get<engine::Rigidbody>();
}

template <class Mode, class Kind>
std::optional<float> ZombieHealth<Mode, Kind>::attackDamage() const {
    if (const auto* looks = gameObject().template getInParent<RandomZombie<Mode, Kind>>()) return looks->Damage;
    return std::nullopt;
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::findOwnParts() {
    engine::GameObject& self = gameObject();
    rb = self.template get<engine::Rigidbody>();
    agent = self.template get<engine::NavMeshAgent>();
    PlayerObject = engine::world().findWithTag(modes::tags::Player);
    Navi = self.template get<Navigation<Mode, Kind>>();
    show(Blimp.get(), true);
    if constexpr (modes::isArcade<Mode>) {
        Spawn = engine::world().findFirst<Arcade::Spawning>();
        inTutorial_ = modes::activeSceneIs(modes::scenes::Tutorial);
    }
    onTitle_ = modes::activeSceneIs(modes::scenes::StartScreen);
    SMR = self.template getInChildren<engine::SkinnedMeshRenderer>();
    if (SMR) mat = SMR->material();
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::watchWaves() {
    GameManager = engine::world().findFirst<modes::ManagerGame<Mode>>();
    if (GameManager) WaveNum = GameManager->Wavenum;
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::revive() {
    if (rb) rb->setKinematic(false);
    activated = false;
    switchOn(agent.get(), true);
    switchOn(Box.get(), true);
    switchOn(Box_Trigger.get(), true);
    Navi = gameObject().template get<Navigation<Mode, Kind>>();
    switchOn(Navi.get(), true);
    Dead = false;
    Updated = false;
    show(Blimp.get(), true);
    DMG = PlayerObject ? PlayerObject->template get<modes::Damage<Mode>>() : nullptr;
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::drawHealth() {
    HP = engine::random().range(LowerHP, UpperHP);
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::setWalkStyle(int32_t lo) {
    if (anim) anim->setInteger("Walk_Style", engine::random().wholeNumberBelow(lo, 4));
}

// --- late tick ------------------------------------------------------------------------------------

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::lateTick() {
    followLowerBound();
    scaleWithWave();
    const float distance = trackPlayer();
    varyMoves(distance);
    dieWhileBelowZero();
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::followLowerBound() {
    if constexpr (isBoss<Kind>) UpperHP = LowerHP + 200;
    else UpperHP = 2 * LowerHP;
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::scaleWithWave() {
    // A zombie sees the wave only while it is out of the pool, so however many
    // waves passed meanwhile it grows one step when it comes back.
    if (!GameManager) {
        // The tutorial and the title have no waves; elsewhere the scene was meant to supply one.
        if (!inTutorial_ && !onTitle_)
            warnOnce(warnedNoManager_, [&] {
                return "ZombieHealth: \"" + gameObject().name +
                       "\" has no game manager to read the wave from; its health stays as it is";
            });
        return;
    }
    if (WaveNum == GameManager->Wavenum) return;
    WaveNum = GameManager->Wavenum;
    start("HPUpdate", HPUpdate());
}

template <class Mode, class Kind>
float ZombieHealth<Mode, Kind>::trackPlayer() {
    if (!Player) {
        // The title's zombies have nobody to chase by design; they roam on their own.
        if (!onTitle_)
            warnOnce(warnedNoPlayer_, [&] {
                return "ZombieHealth: \"" + gameObject().name +
                       "\" found no object tagged \"Player\"; it neither walks nor attacks";
            });
        return kDeadDistance;
    }
    const float distance = engine::distance(Player->position(), transform().position());
    if (!anim) return distance;
    if (DMG && DMG->PlayerIsDead) anim->setFloat("DistanceToPlayer", kDeadDistance);
    else if (!activated) anim->setFloat("DistanceToPlayer", distance);  // a burning zombie keeps the last value
    return distance;
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::varyMoves(float distance) {
    if (!anim || !DMG || DMG->PlayerIsDead) return;
    if (distance < modes::kAttackDistance) anim->setInteger("AttackVariation", engine::random().wholeNumberBelow(1, 4));
    else if (distance > modes::kAttackDistance) setWalkStyle(isBoss<Kind> ? 2 : 1);
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::dieWhileBelowZero() {
    if (HP >= 0) return;
    if (rb) rb->setKinematic(true);
    stop("RandomPosition");
    stop("ChangeColor");
    switchOn(agent.get(), false);
    switchOn(Box.get(), false);
    switchOn(Box_Trigger.get(), false);
    show(Blimp.get(), false);
    if (anim) anim->setBool("IsDead", true);
    // The body is removed 5 s after its first dying tick. A removal started in
    // any later tick could only end after that one had hidden the zombie, so
    // none is started while one runs: a dying crowd costs no new sequence a frame.
    if (!isRunning("Deactivate")) start("Deactivate", Deactivate());
}

// --- operations ---------------------------------------------------------------------------------------

template <class Mode, class Kind>
modes::PlayManager* ZombieHealth<Mode, Kind>::killRecipient() {
    return gameManager.get();
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::UpdateScore() {
    if (Updated) return;
    Dead = true;
    if (modes::PlayManager* manager = killRecipient()) manager->KillCount += 1;
    else engine::log("ZombieHealth: \"" + gameObject().name + "\" died with no game manager to credit the kill to");
    Updated = true;
}

// --- contacts -------------------------------------------------------------------------------------------

template <class Mode, class Kind>
bool ZombieHealth<Mode, Kind>::fireHeld(bool entering) const {
    using engine::Input;
    using engine::TouchInput;
    if constexpr (!modes::isArcade<Mode>) {
        return TouchInput::getMouseButton(0) || TouchInput::getAxis("RightTrigger") > 0;
    } else if constexpr (!isBoss<Kind>) {
        // Ordinary Arcade zombies read the trigger from the engine on entry
        // and from the touch layer while the flame stays.
        const float trigger = entering ? Input::getAxis("RightTrigger") : TouchInput::getAxis("RightTrigger");
        return Input::getMouseButton(0) || trigger > 0;
    } else {
        return Input::getMouseButton(0) || TouchInput::getAxis("RightTrigger") > 0;
    }
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::onTriggerEnter(engine::Collider& other) {
    if (catchesFire(other, true)) ignite();
    passThrough(other);
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::onTriggerStay(engine::Collider& other) {
    if (catchesFire(other, false)) ignite();
}

template <class Mode, class Kind>
bool ZombieHealth<Mode, Kind>::catchesFire(engine::Collider& other, bool entering) const {
    // The flame volume touches zombies whether or not the player fires; only
    // a held trigger sets them alight.
    return other.gameObject().compareTag(modes::tags::Flame) && fireHeld(entering) && !activated;
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::passThrough(engine::Collider& other) {
    if (!other.gameObject().compareTag(modes::tags::Zombie)) return;
    auto* theirs = other.gameObject().template get<engine::Collider>();
    auto* ours = gameObject().template get<engine::Collider>();
    if (!theirs || !ours || theirs == ours) return;
    engine::Physics::ignoreCollision(*theirs, *ours);
    // Passing through each other, two zombies have nothing more to tell each other: their hands
    // meeting the other's body or hands only ever came here again. Ordinary zombies never get
    // here with each other (their layer ignores itself); a boss walking through a pack does.
    engine::Rigidbody* a = theirs->attachedRigidbody();
    engine::Rigidbody* b = ours->attachedRigidbody();
    if (a && b) engine::Physics::ignoreBodyCollision(*a, *b);
}

// --- sequences ----------------------------------------------------------------------------------------------

template <class Mode, class Kind>
engine::Sequence ZombieHealth<Mode, Kind>::ChangeColor() {
    i += 1;
    HP -= kBurnDamage * static_cast<float>(i);
    // The looks hand the renderer a shared asset on every activation; the
    // renderer's own copy of it is what is drawn, and only this zombie's.
    if (SMR) mat = SMR->material();
    if (mat) {
        engine::Color& c = mat->color;
        c = engine::Color(std::max(0.0f, c.r - kCharPerStep), std::max(0.0f, c.g - kCharPerStep),
                          std::max(0.0f, c.b - kCharPerStep), std::max(0.0f, c.a - kAlphaPerStep));
    }
    co_await wait(kBurnStep);
    start("ChangeColor", ChangeColor());
}

template <class Mode, class Kind>
engine::Sequence ZombieHealth<Mode, Kind>::HPUpdate() {
    LowerHP += kWaveStep<Mode, Kind>;
    co_await wait(0);
}

template <class Mode, class Kind>
engine::Sequence ZombieHealth<Mode, Kind>::Deactivate() {
    UpdateScore();
    co_await wait(kBodyLies);
    if (rb) {
        rb->setVelocity(engine::Vec3::zero());
        rb->setAngularVelocity(engine::Vec3::zero());
    }
    if (!Dead) co_return;
    // Hiding the zombie ends this sequence too, once it returns; nothing
    // after this may wait.
    gameObject().setActive(false);
    if constexpr (modes::isArcade<Mode>) {
        if (!isBoss<Kind> && inTutorial_) co_return;  // the tutorial's zombies are not reused
        if (!Spawn) {
            warnOnce(warnedNoPool_, [&] {
                return "ZombieHealth: \"" + gameObject().name + "\" has no spawner to return to; it stays hidden";
            });
            co_return;
        }
        auto& pool = isBoss<Kind> ? Spawn->SpawnedBoss : Spawn->SpawnedZombies;
        pool.push_back(&gameObject());
    }
}

template <class Mode, class Kind>
void ZombieHealth<Mode, Kind>::describe(engine::Fields& f) {
    f.field("HP", HP)
        .field("LowerHP", LowerHP)
        .field("UpperHP", UpperHP)
        .field("WaveNum", WaveNum)
        .field("Dead", Dead)
        .field("Updated", Updated)
        .field("activated", activated)
        .field("i", i);
}

template class ZombieHealth<modes::ArcadeMode, OrdinaryZombie>;
template class ZombieHealth<modes::ArcadeMode, BossZombie>;
template class ZombieHealth<modes::CampaignMode, OrdinaryZombie>;
template class ZombieHealth<modes::CampaignMode, BossZombie>;

}  // namespace zombies

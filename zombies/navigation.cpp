/*
 * Steers a zombie's agent after the player, and sends it roaming once the player is dead. Start
 * and each activation gather the partner components anew; the late tick then tests for death and
 * hands a changed player position to chase. Chasing and roaming share Position, the destination
 * last given.
 */
#include "zombies/navigation.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "modes/damage.h"
#include "modes/scene_table.h"
#include "modes/tags.h"
#include "zombies/zombie_boss_die.h"
#include "zombies/zombie_die.h"

namespace zombies {

namespace {
/// Two points count as the same spot when they are less than 0.00001 apart.
bool sameSpot(engine::Vec3 a, engine::Vec3 b) {
    // Comparing squared lengths saves the square root: 0.00001 squared is 1e-10.
    const engine::Vec3 d = a - b;
    return engine::dot(d, d) < 1e-10f;
}
}  // namespace

// --- lifecycle ----------------------------------------------------------------------------------

template <class Mode, class Kind>
void Navigation<Mode, Kind>::onCreate() {
    Called = false;
    // Only ordinary zombies appear on the title screen.
    if constexpr (!isBoss<Kind>) onStartScreen_ = modes::activeSceneIs(modes::scenes::StartScreen);
}

template <class Mode, class Kind>
void Navigation<Mode, Kind>::onEnable() {
    findPartners();
}

template <class Mode, class Kind>
void Navigation<Mode, Kind>::onStart() {
    findPartners();
}

template <class Mode, class Kind>
void Navigation<Mode, Kind>::findPartners() {
    engine::GameObject& self = gameObject();
    rb = self.get<engine::Rigidbody>();
    anim = self.get<engine::Animator>();
    // On the title screen target, Die and dmg stay empty, and the late tick returns before it
    // would need them.
    if (!onStartScreen_) {
        engine::GameObject* player = engine::world().findWithTag(modes::tags::Player);
        target = player ? &player->transform() : nullptr;
        Die = self.get<HealthOf<Mode, Kind>>();
        dmg = player ? player->get<modes::Damage<Mode>>() : nullptr;
    }
    agent = self.get<engine::NavMeshAgent>();
    if (agent) agent->setEnabled(true);
}

// --- late tick ------------------------------------------------------------------------------------

template <class Mode, class Kind>
void Navigation<Mode, Kind>::lateTick() {
    if (onStartScreen_) return;
    const bool playerIsDead = playerDead();
    // This branch runs on every late tick after a death, so Called is what keeps the roaming from
    // being started again each time. A zombie that is dead itself gets no new chase.
    if ((Die && Die->Dead) || playerIsDead) {
        if (playerIsDead && !Called) {
            Called = true;
            start("RandomPosition", RandomPosition());
        }
        return;
    }
    if (!target) {
        warnOnce(warnedNoTarget_, [&] {
            return "Navigation: \"" + gameObject().name +
                   "\" found no object tagged \"Player\" to chase; it stands where it is";
        });
        return;
    }
    const engine::Vec3 playerAt = target->position();
    // A player standing still keeps the destination already given.
    if (!sameSpot(Position, playerAt)) chase(playerAt);
}

template <class Mode, class Kind>
bool Navigation<Mode, Kind>::playerDead() {
    // Looks again through the target if the player's health was not there earlier. Without that
    // component the player counts as alive.
    if (!dmg && target) dmg = target->gameObject().template get<modes::Damage<Mode>>();
    return dmg && dmg->PlayerIsDead;
}

template <class Mode, class Kind>
void Navigation<Mode, Kind>::chase(engine::Vec3 playerAt) {
    if (!agent || !rb || !anim) return;
    agent->setEnabled(true);
    // Only a running animation carries the zombie forward; attacking,
    // flinching or idling it stands, and the next late tick asks again.
    const bool running = anim->currentState(0).isTag("Run");
    // A kinematic body is not pushed about by forces, so the zombie holds its place while the
    // agent is stopped. Both switches must change together.
    rb->setKinematic(!running);
    agent->isStopped = !running;
    if (running) {
        // Position is stored only when the agent really gets it. Stored while the zombie stands,
        // it would match the player on the next late tick, and the new destination would never be
        // passed on.
        Position = playerAt;
        agent->setDestination(Position);
    }
}

// --- sequences ----------------------------------------------------------------------------------------

template <class Mode, class Kind>
engine::Sequence Navigation<Mode, Kind>::RandomPosition() {
    // Tested once per round: a zombie that dies during the wait is given no further destination.
    if (Die && Die->Dead) {
        stop("RandomPosition");
        co_await endOfFrame();
        co_return;
    }
    Position = randomRoamPoint();
    if (agent) agent->setDestination(Position);
    co_await wait(kRoamSeconds);
    start("RandomPosition", RandomPosition());
}

template <class Mode, class Kind>
void Navigation<Mode, Kind>::describe(engine::Fields& f) {
    f.field("Position", Position).field("Called", Called);
}

// The template bodies are in this source file, so each pair the header declares extern has to be
// instantiated here; a new mode or kind needs a line in both.
template class Navigation<modes::ArcadeMode, OrdinaryZombie>;
template class Navigation<modes::ArcadeMode, BossZombie>;
template class Navigation<modes::CampaignMode, OrdinaryZombie>;
template class Navigation<modes::CampaignMode, BossZombie>;

}  // namespace zombies

/*
 * Rolls a zombie's damage, speed, acceleration, voice pitch and looks on start and on each
 * activation, and keeps it groaning. Both entry points fetch the animator, agent and renderer
 * before ZombieGenerate, which writes the rolled values through them. The tick widens the damage
 * range when the wave number changes, and the next roll draws from it, so the range has to outlast
 * a single life.
 */
#include "zombies/random_zombie.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "modes/manager_game.h"
#include "modes/scene_table.h"
#include "modes/tags.h"

namespace zombies {

namespace {
constexpr float kUpperPitch = 2.5f;
constexpr int32_t kLongestPause = 10;  // seconds between groans: 0..10
constexpr float kDamageGrowth = 2.0f;

// The upper bound is left out of the draw, so a list of 3 gives 0, 1 or 2. The list must not be
// empty; ZombieGenerate tests both of its lists first.
template <class T>
size_t pick(const std::vector<T>& list) {
    return static_cast<size_t>(engine::random().wholeNumberBelow(0, static_cast<int32_t>(list.size())));
}
}  // namespace

// --- lifecycle ----------------------------------------------------------------------------------

template <class Mode, class Kind>
void RandomZombie<Mode, Kind>::onCreate() {
    inGameScene_ = modes::activeSceneIs(modes::scenes::GameScene);
    findManagerAndPlayer();
}

template <class Mode, class Kind>
void RandomZombie<Mode, Kind>::onStart() {
    // Bosses pass this test in every scene. Taking over the present wave number means that a
    // zombie starting in wave 5 keeps its range as set, and only the next change of wave doubles
    // it.
    if (isBoss<Kind> || !modes::activeSceneIs(modes::scenes::StartScreen)) {
        // Only the main play scene grows the damage with the waves; elsewhere a
        // scene without an Arcade manager (the tutorial) is nothing to report.
        if (gameManager) currentWaveNumber = gameManager->Wavenum;
        else if (inGameScene_)
            warnOnce(warnedNoManager_, [&] {
                return "RandomZombie: \"" + gameObject().name +
                       "\" has no game manager; its damage does not grow with the waves";
            });
    }
    anim = gameObject().template get<engine::Animator>();
    if (anim) anim->setInteger("Walk_Style", 2);
    takeOwnParts();
    ZombieGenerate();
}

template <class Mode, class Kind>
void RandomZombie<Mode, Kind>::onEnable() {
    // Outside the main play scene the references found on creation stay in use.
    if (inGameScene_) findManagerAndPlayer();
    anim = gameObject().template get<engine::Animator>();
    // Draws 2 or 3. Style 1 comes only from the Audio sequence, which draws 1 to 3 after each
    // pause.
    if (anim) anim->setInteger("Walk_Style", engine::random().wholeNumberBelow(2, 4));
    takeOwnParts();
    ZombieGenerate();
}

template <class Mode, class Kind>
void RandomZombie<Mode, Kind>::findManagerAndPlayer() {
    auto& w = engine::world();
    gameManager = w.findFirst<modes::ManagerGame<Mode>>();
    Player = w.findWithTag(modes::tags::Player);
}

template <class Mode, class Kind>
void RandomZombie<Mode, Kind>::takeOwnParts() {
    agent = gameObject().template get<engine::NavMeshAgent>();
    // On a reactivation the body below is not yet active when this runs; it is the
    // same renderer all the same, and it must get this life's looks.
    SMR = gameObject().template getInChildren<engine::SkinnedMeshRenderer>(/*includeInactive=*/true);
}

template <class Mode, class Kind>
void RandomZombie<Mode, Kind>::tick() {
    if (!inGameScene_ || !gameManager || gameManager->Wavenum == currentWaveNumber) return;
    // The doubled range shows in the next life: this life's damage is drawn.
    LowerDamage *= kDamageGrowth;
    // Both bounds grow by the same factor, which keeps their order: 5 to 10 becomes 10 to 20, and
    // 20 to 40 at the next change.
    UpperDamage *= kDamageGrowth;
    currentWaveNumber = gameManager->Wavenum;
}

// --- operations -------------------------------------------------------------------------------------

template <class Mode, class Kind>
void RandomZombie<Mode, Kind>::ZombieGenerate() {
    auto& rng = engine::random();
    Damage = rng.range(LowerDamage, UpperDamage);
    // One draw serves both the agent and the animator. Separate draws would let the walk animation
    // and the real movement disagree.
    const float speed = rng.range(LowerSpeed, UpperSpeed);
    if (agent) agent->speed = speed;
    if (anim) anim->setFloat("Walk", speed);
    const float acceleration = rng.range(LowerAccelaration, UpperAccelaration);
    if (agent) agent->acceleration = acceleration;
    // Only the lower bound can be set per zombie; the upper one is fixed at 2.5.
    const float pitch = rng.range(LowerPitch, kUpperPitch);
    if (ZombieSound) ZombieSound->pitch = pitch;
    // One empty list is enough to leave both mesh and material alone. The other values above have
    // been rolled by then.
    if (ZombieTypeMeshes.empty() || ZombieTypesMaterials.empty()) {
        warnOnce(warnedNoLooks_, [&] {
            return "RandomZombie: \"" + gameObject().name +
                   "\" has no meshes or no materials to pick from; it keeps its looks";
        });
    } else {
        // Mesh and material are drawn independently, so the lists may differ in length, but every
        // material has to suit every mesh.
        const size_t mesh = pick(ZombieTypeMeshes);
        const size_t material = pick(ZombieTypesMaterials);
        if (SMR) {
            SMR->setSharedMaterial(ZombieTypesMaterials[material]);
            SMR->sharedMesh = ZombieTypeMeshes[mesh];
        }
    }
    // Started last, so that the first groan already has the pitch drawn above.
    start("Audio", Audio());
}

// --- sequences ----------------------------------------------------------------------------------------

template <class Mode, class Kind>
engine::Sequence RandomZombie<Mode, Kind>::Audio() {
    if (ZombieSound) ZombieSound->play();
    // The + 1 makes the longest pause itself a possible draw, since the upper bound is left out.
    co_await wait(static_cast<float>(engine::random().wholeNumberBelow(0, kLongestPause + 1)));
    if (anim) anim->setInteger("Walk_Style", engine::random().wholeNumberBelow(1, 4));
    start("Audio", Audio());
}

template <class Mode, class Kind>
void RandomZombie<Mode, Kind>::describe(engine::Fields& f) {
    f.field("Damage", Damage)
        .field("LowerDamage", LowerDamage)
        .field("UpperDamage", UpperDamage)
        .field("LowerSpeed", LowerSpeed)
        .field("UpperSpeed", UpperSpeed)
        .field("LowerAccelaration", LowerAccelaration)
        .field("UpperAccelaration", UpperAccelaration)
        .field("LowerPitch", LowerPitch)
        .field("currentWaveNumber", currentWaveNumber);
}

// Other source files cannot see these template bodies, so each pair of mode and kind they use must
// be instantiated here, or linking fails.
template class RandomZombie<modes::ArcadeMode, OrdinaryZombie>;
template class RandomZombie<modes::ArcadeMode, BossZombie>;
template class RandomZombie<modes::CampaignMode, OrdinaryZombie>;
template class RandomZombie<modes::CampaignMode, BossZombie>;

}  // namespace zombies

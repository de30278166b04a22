/*
 * Keeps the player's health and turns zombie contacts, health packs and death into display, sound
 * and scene changes for both modes. Trigger contacts change CurrentHealth; tick redraws it and
 * starts death below 1, and lateTick catches a drop to 0 that came later in the frame. Death has
 * two stages: enterDeath starts the slow motion and the sound, then PlayerDie, called from
 * lateTick, completes the scene. PlayerIsDead and Played keep the first stage and the death sound
 * from repeating.
 */
#include "modes/damage.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/input/gamepad.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "modes/health_value.h"
#include "modes/play_menu.h"
#include "modes/pref_keys.h"
#include "modes/scene_refs.h"
#include "modes/tags.h"
#include "modes/zombie.h"

namespace modes {

namespace {
constexpr float kCloseRange = 2.0f;      // closer hits take the fixed close damage
constexpr float kZombieCloseDamage = 3.0f;
constexpr float kBossCloseDamage = 5.0f;
constexpr float kSlowMotion = 0.3f;
constexpr float kSlowMotionSeconds = 2.3f;  // real time
constexpr float kRestartDelay = 1.0f;       // game time
constexpr float kCameraHeight = 5.0f;       // the free camera above the dead player
constexpr float kFlashAlpha = 0.5f;
constexpr float kFlashSeconds = 0.1f;
constexpr float kRumble = 100.0f;
constexpr float kBloodSplatSeconds = 2.0f;
constexpr float kBarScale = 100.0f;  // the bar's full length in health points, whatever MaxHealth is

/// A whole number with group separators, halves away from zero ("1,250").
std::string wholeNumberText(float v) {
    // The sign is left out of the digit string and put back at the end, so it never counts towards
    // a group. For 1250 the string has 4 digits; at i = 1 three remain, which puts the comma
    // before the 2.
    long long n = std::llround(v);
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

void setKinematic(const engine::Ref<engine::Rigidbody>& rb) {
    if (rb) rb->setKinematic(true);
}
void disable(const engine::Ref<engine::FirstPersonController>& c) {
    if (c) c->setEnabled(false);
}
}  // namespace

// --- lifecycle --------------------------------------------------------------------------------

template <class Mode>
void Damage<Mode>::onCreate() {
    // The panels are looked up by tag here, ahead of onStart, which hides three of them and shows
    // GamePanel.
    if constexpr (isArcade<Mode>) setShown(this->MaxXPText, true);
    setShown(WeaponSlots, true);
    auto& w = engine::world();
    EndGamePanel = w.findWithTag(tags::EndGamePanel);
    Overlay = w.findWithTag(tags::Overlay);
    DarkSouls = w.findWithTag(tags::DarkSouls);
    GamePanel = w.findWithTag(tags::GamePanel);
}

template <class Mode>
void Damage<Mode>::onStart() {
    reportMissing("Damage", {{"EndGamePanel", bool(EndGamePanel)},
                             {"Overlay", bool(Overlay)},
                             {"DarkSouls", bool(DarkSouls)},
                             {"GamePanel", bool(GamePanel)},
                             {"rb", bool(rb)},
                             {"HealthImage", bool(HealthImage)},
                             {"HealthText", bool(HealthText)},
                             {"img", bool(img)},
                             {"Die", bool(Die)},
                             {"PlayerRig", bool(PlayerRig)},
                             {"PlayerHands", bool(PlayerHands)},
                             {"FreeCamera", bool(FreeCamera)}});
    setShown(EndGamePanel, false);
    setShown(Overlay, false);
    setShown(DarkSouls, false);
    setShown(GamePanel, true);
    if (img) img->color = engine::Color(1, 1, 1, 0);
    setShown(PlayerRig, false);
    setShown(PlayerHands, true);
    setShown(FreeCamera, false);
    // Arcade hits depend on the manager: without it PlayAudio returns false and zombieHit stops
    // before any health is taken. Campaign hits do not consult it, so its absence is not logged.
    if constexpr (isArcade<Mode>) {
        managerGame = engine::world().findFirst<PlayManager>();
        if (!managerGame)
            engine::log("Damage: no game manager in this scene; zombie hits only flash the screen, "
                        "and no best score or death is recorded");
    } else {
        managerGame = engine::world().findFirst<Campaign::GameManager>();
    }
    // A health value set in the scene is overwritten; each start begins at full health.
    CurrentHealth = MaxHealth;
    refreshDisplay();
}

template <class Mode>
void Damage<Mode>::tick() {
    if constexpr (isArcade<Mode>) {
        if (PlayerIsDead) setShown(this->XPBar, false);
    }
    // The limit is 1, not 0, so a remainder such as 0.4, which the display rounds to 0, also
    // counts as dead. enterDeath sets health to 0, and lateTick then goes on to PlayerDie.
    if (CurrentHealth < 1 && !PlayerIsDead) {
        enterDeath();
        return;
    }
    red = CurrentHealth / MaxHealth;
    value = engine::Color(red, 0, 0, 1);
    refreshDisplay();
}

template <class Mode>
void Damage<Mode>::lateTick() {
    if (CurrentHealth > 0) return;
    // Health can reach 0 after this frame's tick (a blast from a sequence);
    // the death itself must still happen once, with its sound and count.
    if (!PlayerIsDead) enterDeath();
    // Campaign completes the death once, because PlayerDie counts it and extends the text. Arcade
    // passes here on every late tick while health is 0, so its PlayerDie has to bear repetition.
    if constexpr (!isArcade<Mode>) {
        if (this->dieFunctionCalled) return;
        this->dieFunctionCalled = true;
    }
    PlayerDie();
}

// --- death ---------------------------------------------------------------------------------------

template <class Mode>
void Damage<Mode>::enterDeath() {
    // The slow motion lasts until Wait sets the scale back, so the two belong together.
    engine::time().timeScale = kSlowMotion;
    start("Wait", Wait());
    // Must come before PlayAudio, which groans instead of playing the death sound while health is
    // above 0; tick can arrive here with 0.4 left.
    CurrentHealth = 0;
    refreshBar();
    showDeathScene();
    if (Secondary) Secondary->setBool("Death_b", true);
    setKinematic(rb);
    disable(RBC);
    PlayAudio();
}

template <class Mode>
void Damage<Mode>::PlayerDie() {
    if constexpr (!isArcade<Mode>) {
        // Campaign counts the death here, Arcade in PlayAudio. With timesDied at 0 and addon empty
        // beforehand, one copy of end is appended and the text is "You " followed by it.
        timesDied += 1;
        for (int32_t i = 0; i < timesDied; ++i) this->addon += this->end;
        setText(this->died, "You " + this->addon);
    }
    showDeathScene();
    // Arcade repeats this each late tick, so the camera stays above the body if it moves; Campaign
    // places it once.
    if (FreeCamera)
        FreeCamera->transform().setPosition(transform().position() + engine::Vec3(0, kCameraHeight, 0));
    if (Secondary) Secondary->setBool("Death_b", true);
    CurrentHealth = 0;
    refreshBar();
    setKinematic(rb);
    disable(RBC);
    if constexpr (isArcade<Mode>) setShown(this->MaxXPText, false);
    setShown(WeaponSlots, false);
    // The delay runs in game time. At scale 0.3 the 2.3 real seconds of slow motion cover 0.69 s
    // of it, and the other 0.31 s pass at normal speed, so the button appears about 2.6 real
    // seconds after death unless a menu stops the game.
    if constexpr (isArcade<Mode>) {
        // This runs every late tick while dead; one pending call is enough to show the button.
        if (!isInvoking("restart"))
            invokeLater("restart", kRestartDelay, [this] { setShown(this->reStart, true); });
    }
}

template <class Mode>
void Damage<Mode>::showDeathScene() {
    setShown(EndGamePanel, true);
    setShown(DarkSouls, true);
    setShown(GamePanel, false);
    // This flag ends the death check in tick and makes zombieHit and healthPack ignore further
    // contacts.
    PlayerIsDead = true;
    setShown(PlayerRig, true);
    setShown(PlayerHands, false);
    setShown(FreeCamera, true);
}

// Returns false only in Arcade without a manager, which tells zombieHit to take no health. Arcade
// also raises the stored best kill count here, on hits as well as on death.
template <class Mode>
bool Damage<Mode>::PlayAudio() {
    if constexpr (isArcade<Mode>) {
        if (!managerGame) return false;
        const int32_t kills = managerGame->KillCount;
        if (engine::prefs().getInt(keys::ZombiesKilled, 0) < kills) engine::prefs().setInt(keys::ZombiesKilled, kills);
    }
    // Drawn before the Played check, so a call uses up a random number even when no groan follows.
    // An index beyond the end of Groan stays silent.
    const int32_t index = engine::random().wholeNumberBelow(0, 2);
    if (Played) return true;
    if (CurrentHealth > 0) {
        if (index < static_cast<int32_t>(Groan.size()) && Groan[index]) Groan[index]->play();
        return true;
    }
    if constexpr (isArcade<Mode>) timesDied += 1;
    // A second hit in the frame that emptied the health can get here before enterDeath does;
    // Played lets the sound and the Arcade count through once, whichever comes first.
    Played = true;
    if (Die) Die->play();
    return true;
}

// --- display ---------------------------------------------------------------------------------------

template <class Mode>
void Damage<Mode>::refreshBar() {
    // Length and colour use different scales: with 50 of 200 health the bar is half full, while
    // refreshDisplay sets red to 0.25.
    if (HealthImage) HealthImage->setFillAmount(CurrentHealth / kBarScale);
    setText(HealthText, wholeNumberText(CurrentHealth));
}

template <class Mode>
void Damage<Mode>::refreshDisplay() {
    refreshBar();
    if (HealthImage) HealthImage->color = engine::Color(CurrentHealth / MaxHealth, 0, 0, 1);
}

// --- contacts ------------------------------------------------------------------------------------------

template <class Mode>
void Damage<Mode>::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.compareTag(tags::Zombie))
        zombieHit(other, kZombieCloseDamage);
    else if (o.compareTag(tags::ZombieBoss))
        zombieHit(other, kBossCloseDamage);
    else if (o.compareTag(tags::HealthPack))
        healthPack(other);
}

template <class Mode>
void Damage<Mode>::zombieHit(engine::Collider& other, float closeDamage) {
    // Every touch stops the player, so a crowd cannot shove them around.
    if (rb) {
        rb->setVelocity(engine::Vec3::zero());
        rb->setAngularVelocity(engine::Vec3::zero());
    }
    engine::GameObject& zombie = other.gameObject();
    auto* anim = zombie.getInParent<engine::Animator>();
    Zombie<Mode>* health = zombieOf<Mode>(zombie);
    if (!anim || !health) {
        engine::log("Damage: the zombie \"" + zombie.name + "\" that touched the player has no " +
                    (anim ? "health component" : "animator") + "; the hit is ignored");
        return;
    }
    // A touch beyond attack distance, by a dead zombie or on a dead player does nothing more than
    // stop the player's motion.
    if (anim->getFloat("DistanceToPlayer") >= kAttackDistance || health->dead() || PlayerIsDead) return;

    // Started before PlayAudio can end the hit, so the screen flashes even when no health is
    // taken.
    start("FlashScreen", FlashScreen());
    if (!PlayAudio()) return;
    const float d = engine::distance(transform().position(), other.transform().position());
    // Closer than 2 units a zombie takes 3 and a boss 5; from exactly 2 on, the zombie's own
    // attack damage applies. Health may fall below 0 here, and enterDeath brings it back to 0.
    if (d < kCloseRange) {
        CurrentHealth -= closeDamage;
    } else if (const std::optional<float> damage = health->attackDamage()) {
        CurrentHealth -= *damage;
    } else {
        engine::log("Damage: the zombie \"" + zombie.name + "\" has no appearance component; its hit takes no health");
    }
    refreshBar();
    bleed();
    // A zombie that finished the player off no longer pushes the body.
    if (CurrentHealth <= 0 && Box) engine::Physics::ignoreCollision(*Box, other);
}

template <class Mode>
void Damage<Mode>::bleed() {
    auto& w = engine::world();
    const engine::Vec3 at = transform().position();
    const float yaw = transform().eulerAngles().y;
    // The splat hangs 1 unit above the player's position, turned 90 degrees from their yaw, and is
    // removed after 2 s. BloodPrefab goes at height 0 whatever the player's height, and no removal
    // is booked for it here.
    if (!BloodSplat.empty())
        if (auto* splat = w.clone(BloodSplat, at + engine::Vec3(0, 1, 0), engine::Quat::euler({0, yaw + 90, 0})))
            w.destroy(*splat, kBloodSplatSeconds);
    if (!BloodPrefab.empty()) w.clone(BloodPrefab, engine::Vec3(at.x, 0, at.z));
}

template <class Mode>
void Damage<Mode>::healthPack(engine::Collider& other) {
    // A player at full health leaves the pack in place for later, and a dead one cannot regain
    // health from it.
    if (CurrentHealth >= MaxHealth || PlayerIsDead) return;
    if (HealthSound) HealthSound->play();
    // The clamp drops any surplus: 90 of 100 plus a pack of 25 gives 100. The pack is then
    // switched off, even if it was worth 0.
    CurrentHealth = std::clamp(CurrentHealth + HealthAddOf(other.gameObject()), 0.0f, MaxHealth);
    other.gameObject().setActive(false);
    refreshDisplay();
}

template <class Mode>
float Damage<Mode>::HealthAddOf(engine::GameObject& pack) {
    // The search includes parents, so the collider may sit on a child of the object that holds the
    // value.
    if (auto* worth = pack.getInParent<HealthValue>()) return worth->HealthAdd;
    engine::log("Damage: the health pack \"" + pack.name + "\" has no HealthValue; it heals nothing");
    return 0;
}

// --- sequences ---------------------------------------------------------------------------------------------

template <class Mode>
engine::Sequence Damage<Mode>::FlashScreen() {
    engine::Gamepad::setMotorSpeeds(kRumble, kRumble);
    if (img) img->color = engine::Color(1, 1, 1, kFlashAlpha);
    co_await wait(kFlashSeconds);
    // The motors and the tint keep their values until changed, so both are reset after the wait.
    engine::Gamepad::setMotorSpeeds(0, 0);
    if (img) img->color = engine::Color(1, 1, 1, 0);
}

template <class Mode>
engine::Sequence Damage<Mode>::Wait() {
    // Counted in real time, since the game clock is itself slowed by the scale this sequence
    // restores.
    co_await waitRealtime(kSlowMotionSeconds);
    // A pause menu opened during the slow motion keeps the game stopped.
    if (!PlayMenu::anyOpen()) engine::time().timeScale = 1;
}

template <class Mode>
void Damage<Mode>::describe(engine::Fields& f) {
    f.field("MaxHealth", MaxHealth)
        .field("CurrentHealth", CurrentHealth)
        .field("PlayerIsDead", PlayerIsDead)
        .field("Played", Played)
        .field("red", red)
        .field("timesDied", timesDied);
    if constexpr (!isArcade<Mode>)
        f.field("end", this->end).field("addon", this->addon).field("dieFunctionCalled", this->dieFunctionCalled);
}

// The member bodies are in this source file, so each mode has to be instantiated here for other
// sources to link against it.
template class Damage<ArcadeMode>;
template class Damage<CampaignMode>;

}  // namespace modes

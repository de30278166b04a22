#include "app/bot.h"

#include <algorithm>
#include <cmath>

#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/input/touch_input.h"
#include "engine/physics/physics_queries.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/touch_key.h"
#include "modes/damage.h"
#include "modes/help_screen.h"
#include "modes/play_menu.h"
#include "modes/tags.h"
#include "weapons/bullet_emitter.h"
#include "weapons/grenade_throw.h"
#include "weapons/gun_inventory.h"
#include "weapons/weapon_manager.h"

namespace holdout {
namespace {

constexpr float kSenseRange = 30;      // zombies further off are ignored
constexpr float kCircling = 0.7f;      // sideways share of the flight, so that it runs round the pack
constexpr float kHomeRadius = 20;      // beyond this the middle of the yard pulls back
constexpr float kRefillPull = 3;       // a refill it needs weighs over the pack
constexpr int32_t kLowMagazines = 2;   // fewer rounds than this many magazines, all told: off to a refill
constexpr float kLowHealth = 0.5f;     // below this share of full health a health pack pulls
constexpr float kSeekBeyond = 12;      // with nothing in sight it walks to the nearest zombie further off than this
constexpr float kRunWithin = 8;        // runs when the nearest zombie is this close
constexpr float kProbeLength = 3;      // how far ahead it feels for walls and props
constexpr float kProbeHeight = 1;      // chest height
constexpr float kProbeStart = 0.6f;    // outside its own body
constexpr double kRestartDelay = 1.5;  // real seconds the restart button stands before it is pressed
constexpr float kShootRange = 25;      // opens fire on zombies this close
constexpr float kAimCone = 6;          // degrees off the target within which it fires
constexpr float kTurnPerFrame = 12;    // most degrees it turns in one frame, as a quick thumb would
constexpr float kChest = 1.2f;         // aims this high above a zombie's feet
constexpr int64_t kNudgeFrames = 30;   // frames between two inputs to a waiting screen
constexpr int32_t kGroupSize = 3;      // zombies about the target that are worth a grenade
constexpr float kGroupRadius = 4;      // within this of the target
constexpr float kThrowMin = 9;         // a grenade lands among them, not at its own feet
constexpr float kThrowMax = 18;

// Arcade shows a restart button after a death; a Campaign death shows none.
engine::GameObject* restartButton(modes::PlayerHealth& h) {
    auto* a = dynamic_cast<Arcade::Damage*>(&h);
    return a ? a->reStart.get() : nullptr;
}

// A button pressed and released by name: through the event system when the
// scene has one, so that the selection moves as it does on a phone.
bool click(engine::GameObject& button) {
    if (engine::EventSystem* es = engine::EventSystem::current()) return es->click(button);
    auto* b = button.get<engine::Button>();
    return b && b->click();
}

// The on-screen key of the touch controls that gives `key`, if one is shown.
engine::GameObject* onScreenKey(std::string_view key) {
    for (engine::TouchKey* k : engine::world().findAll<engine::TouchKey>())
        if (k->key == key && k->isActiveAndEnabled()) return &k->gameObject();
    return nullptr;
}

// The restart button of a pause menu that is open, or null.
engine::GameObject* pauseMenuRestart() {
    for (modes::PlayMenu* m : engine::world().findAll<modes::PlayMenu>())
        if (engine::GameObject* b = m->restartButton.get(); b && m->isPause && b->activeInHierarchy()) return b;
    return nullptr;
}

bool menuOpen() {
    for (modes::PlayMenu* m : engine::world().findAll<modes::PlayMenu>())
        if (m->isPause) return true;
    return false;
}
// What the bot reads of the weapon in hand, whichever mode's arm controller it carries.
struct Arms {
    int32_t currentAmmo = 0, MaxAmmo = 0;
    int32_t magazine = 0;  // a full magazine
    bool isReloading = false;
    bool hold = false;     // fires while the button is held
    bool grenade = false;  // hand grenades: no rounds to run low on
};

template <class Controller>
std::optional<Arms> armsOf(const engine::Behaviour* b) {
    const auto* a = dynamic_cast<const Controller*>(b);
    if (!a) return std::nullopt;
    const auto& s = a->ShootSettings;
    return Arms{a->currentAmmo, a->MaxAmmo, s.ammo, a->isReloading, s.automaticFire || s.minigun || s.flamethrower,
                s.grenade};
}

std::optional<Arms> readArms(const engine::Behaviour* b) {
    if (auto a = armsOf<ArmControllerScript>(b)) return a;
    if (auto a = armsOf<Campaign::ArmControllerScript>(b)) return a;
    // The temporary minigun a pickup hands out: an emitter in the hands instead of a belt weapon.
    if (const auto* e = dynamic_cast<const BulletEmitter*>(b))
        return Arms{e->CurrentClip, e->MaxAmmo, 0, e->Reloading, true, false};  // no reserve to run low on
    return std::nullopt;
}

engine::Behaviour* findArms() {
    if (auto* a = engine::world().findFirst<ArmControllerScript>()) return a;
    if (auto* a = engine::world().findFirst<Campaign::ArmControllerScript>()) return a;
    return engine::world().findFirst<BulletEmitter>();
}

// The same for the grenades the player carries.
struct Grenades {
    int32_t left = 0;
    bool throwing = false;
};

template <class Thrower>
std::optional<Grenades> grenadesOf(const engine::Behaviour* b) {
    const auto* g = dynamic_cast<const Thrower*>(b);
    if (!g) return std::nullopt;
    return Grenades{g->maxAmmo, g->isGrenadeReloading};
}

std::optional<Grenades> readGrenades(const engine::Behaviour* b) {
    if (auto g = grenadesOf<Arcade::GrenadeThrow>(b)) return g;
    return grenadesOf<Campaign::GrenadeThrow>(b);
}

template <class Arcade, class Campaign>
auto* findEither() {
    auto* a = engine::world().findFirst<Arcade>();
    return a ? static_cast<engine::Behaviour*>(a) : engine::world().findFirst<Campaign>();
}

constexpr double kMenuDelay = 1.0;     // real seconds a menu button stands before it is pressed

// The way from the boot into Arcade: the channel home screen's start, its
// "进入游戏" panel, then the title's play panel. Earlier entries win when
// several are shown at once (the home screen lies over the title).
constexpr const char* kMenuPath[] = {"StartButton", "KX_EnterGameButton", "PlayButton", "KillEmButton"};

}  // namespace

bool Bot::continueWaitingScreen() {
    if (engine::time().timeScale != 0 || menuOpen()) return false;
    const int64_t frame = engine::time().frameCount();
    if (frame - lastNudge_ < kNudgeFrames) return true;
    lastNudge_ = frame;
    auto* help = engine::world().findFirst<HelpScreen>();
    auto& input = engine::InputSystem::get();
    if (help && !help->seen) {
        // The help overlay goes on the first touch anywhere.
        input.beginTouch(0, {960, 540});
        input.endTouch(0);
    } else if (engine::GameObject* key = onScreenKey("E")) {
        // A tutorial lesson waits for the on-screen key "E": a tap on it.
        if (fingers_) driver_.tap(*key);
        else click(*key);
    } else if (!fingers_) {
        engine::TouchInput::setKey("E", true);
        engine::TouchInput::setKey("E", false);
    }
    return true;
}

// --- hands ----------------------------------------------------------------------------------------

void Bot::useFingers(bool on) {
    if (fingers_ && !on) driver_.liftAll();
    fingers_ = on;
}

void Bot::moveStick(float horizontal, float vertical) {
    if (fingers_) {
        driver_.move({horizontal, vertical});
        return;
    }
    engine::TouchInput::setAxis("Horizontal", horizontal);
    engine::TouchInput::setAxis("Vertical", vertical);
}

void Bot::turn(float lookX) {
    if (fingers_) driver_.look({lookX, 0});
    else engine::TouchInput::setAxis("Mouse X", lookX);
}

void Bot::holdButton(const char* name, bool on) {
    if (fingers_) driver_.holdButton(name, on);
    else engine::TouchInput::setButton(name, on);
}

void Bot::holdMouse(int32_t index, bool on) {
    if (fingers_) driver_.holdMouse(index, on);
    else engine::TouchInput::setMouseButton(index, on);
}

bool Bot::press(engine::GameObject& widget) {
    if (!fingers_) {
        const bool pressed = click(widget);
        if (pressed && onClick) onClick(widget.name);
        return pressed;
    }
    driver_.tap(widget);
    return true;
}

void Bot::steer() {
    if (!player_) {
        // A new player (the first, or a restarted scene's): its grenades, refill notice and pickup prompt with it.
        player_ = engine::world().findWithTag(modes::tags::Player);
        if (player_) findBelt();
    }
    engine::GameObject* p = player_.get();
    if (!p) walkMenus();
    if (!p || restartWhenDead()) {
        moveStick(0, 0);
        holdButton("Run", false);
        turn(0);
        releaseWeapon();
        return;
    }
    zombies_.clear();
    for (const char* tag : {modes::tags::Zombie, modes::tags::ZombieBoss})
        engine::world().appendAllWithTag(tag, zombies_);
    const bool seeing = fight(*p);
    const engine::Vec3 me = p->transform().position();
    float nearest = kSenseRange;
    engine::Vec3 want = fleeDirection(me, nearest);
    if (const auto refill = neededRefill(me)) want = (want + *refill * kRefillPull).normalized();
    else if (!seeing)
        if (const auto seek = towardsNearestZombie(me)) want = *seek;  // a standoff kills nothing: go and find them
    want = clearDirection(me, want);
    const engine::Vec3 local = p->transform().inverseTransformDirection(want);
    moveStick(local.x, local.z);
    holdButton("Run", nearest < kRunWithin);
    takePickup();
}

void Bot::findBelt() {
    thrower_ = findEither<Arcade::GrenadeThrow, Campaign::GrenadeThrow>();
    notice_ = nullptr;
    if (auto* gi = engine::world().findFirst<Arcade::GunInventory>()) notice_ = gi->ammoUpdated;
    else if (auto* c = engine::world().findFirst<Campaign::GunInventory>()) notice_ = c->ammoUpdated;
    prompt_ = nullptr;
    if (auto* wm = engine::world().findFirst<Arcade::WeaponManager>()) prompt_ = wm->WeaponPick;
    else if (auto* c = engine::world().findFirst<Campaign::WeaponManager>()) prompt_ = c->WeaponPick;
    // The notice and the prompt stand in the built scene until their owners start and hide
    // them: only a showing after they have once been hidden is a refill or an offer.
    noticeShown_ = promptShown_ = true;
    grenadesHeld_ = 0;
}

std::optional<engine::Vec3> Bot::towardsNearestZombie(engine::Vec3 me) const {
    std::optional<engine::Vec3> best;
    float bestDistance = 0;
    for (engine::GameObject* z : zombies_) {
        engine::Vec3 to = z->transform().position() - me;
        to.y = 0;
        const float d = to.length();
        if (best && d >= bestDistance) continue;
        best = d > kSeekBeyond ? std::optional(to / d) : std::nullopt;
        bestDistance = d;
    }
    return best;
}

std::optional<engine::Vec3> Bot::neededRefill(engine::Vec3 me) {
    // The refill notice going up is a box or pickup stood on.
    const engine::GameObject* notice = notice_.get();
    const bool shown = notice && notice->activeInHierarchy();
    if (shown && !noticeShown_) ++refills_;
    noticeShown_ = shown;
    const auto arms = readArms(weapon_.get());
    const auto grenades = readGrenades(thrower_.get());
    if (grenades) {
        if (grenades->left < grenadesHeld_) ++grenades_;
        grenadesHeld_ = grenades->left;
    }
    const bool lowAmmo =
        arms && !arms->grenade && arms->currentAmmo + arms->MaxAmmo < kLowMagazines * std::max(1, arms->magazine);
    const bool noGrenades = grenades && grenades->left == 0;
    const modes::PlayerHealth* h = health_.get();
    const bool lowHealth = h && h->MaxHealth > 0 && h->CurrentHealth < kLowHealth * h->MaxHealth;
    std::optional<engine::Vec3> best;
    float bestDistance = 0;
    pickups_.clear();
    if (lowAmmo || noGrenades)
        for (const char* tag : {modes::tags::AmmoBox, modes::tags::Guns})
            engine::world().appendAllWithTag(tag, pickups_);
    if (lowHealth) engine::world().appendAllWithTag(modes::tags::HealthPack, pickups_);
    for (engine::GameObject* o : pickups_) {
        engine::Vec3 to = o->transform().position() - me;
        to.y = 0;
        const float d = to.length();
        if (d < 1e-3f || (best && d >= bestDistance)) continue;
        best = to / d;
        bestDistance = d;
    }
    return best;
}

void Bot::takePickup() {
    // A weapon pickup not on the belt shows its prompt: the swap button takes it, once per showing
    // (the prompt stays up until the player steps off).
    const engine::GameObject* prompt = prompt_.get();
    const bool offered = prompt && prompt->activeInHierarchy();
    const bool press = offered && !promptShown_;
    holdButton("Swap", press);
    if (press) ++swaps_;
    promptShown_ = offered;
}

void Bot::walkMenus() {
    // Nothing under the channel's loading panel can be reached by a finger.
    if (engine::world().find("LoadingPanel")) {
        menuButton_ = nullptr;
        return;
    }
    engine::Button* next = nullptr;
    for (const char* name : kMenuPath) {
        for (engine::GameObject* o : engine::world().allObjects())
            if (o->name == name && o->activeInHierarchy())
                if (auto* b = o->get<engine::Button>(); b && b->isInteractable()) next = b;
        if (next) break;
    }
    const double now = engine::time().realtimePrecise();
    if (!next || next != menuButton_.get()) {
        menuButton_ = next;
        menuShownAt_ = now;
        return;
    }
    if (now - menuShownAt_ < kMenuDelay) return;
    engine::GameObject& o = next->gameObject();
    press(o);
    menuButton_ = nullptr;
}

engine::Vec3 Bot::fleeDirection(engine::Vec3 me, float& nearestDistance) const {
    engine::Vec3 push;
    for (engine::GameObject* z : zombies_) {
        engine::Vec3 away = me - z->transform().position();
        away.y = 0;
        const float d = away.length();
        if (d >= kSenseRange || d < 1e-3f) continue;
        nearestDistance = std::min(nearestDistance, d);
        push += away / (d * d);  // the closest weigh the most
    }
    engine::Vec3 want;
    if (push.length() > 1e-6f) {
        push = push.normalized();
        want = (push + engine::cross(engine::Vec3::up(), push) * kCircling).normalized();
    }
    const engine::Vec3 home{-me.x, 0, -me.z};
    if (home.length() > kHomeRadius) want = (want + home.normalized()).normalized();
    return want;
}

engine::Vec3 Bot::clearDirection(engine::Vec3 me, engine::Vec3 want) const {
    if (want.length() < 1e-6f) return want;
    const engine::Vec3 chest = me + engine::Vec3(0, kProbeHeight, 0);
    for (float turn : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f}) {
        const engine::Vec3 dir = engine::Quat::angleAxis(turn, engine::Vec3::up()) * want;
        const auto hit = engine::Physics::raycast(chest + dir * kProbeStart, dir, kProbeLength);
        if (!hit) return dir;
    }
    return want;  // boxed in on all sides: push on and hope
}

bool Bot::fight(engine::GameObject& player) {
    // The weapon in hand: the belt puts the others away, so look again after a switch.
    if (!weapon_ || !weapon_->gameObject().activeInHierarchy()) weapon_ = findArms();
    const auto arms = readArms(weapon_.get());
    const bool reloading = arms && arms->isReloading;
    if (reloading && !wasReloading_) ++reloads_;
    wasReloading_ = reloading;
    engine::Camera* eyeCam = engine::Camera::main();
    const engine::Vec3 eye = eyeCam ? eyeCam->transform().position() : player.transform().position();
    engine::GameObject* target = arms ? nearestVisibleZombie(eye) : nullptr;
    if (!target) {
        turn(0);
        releaseWeapon();
        return false;
    }
    // Turn the body with the look axis until the target is ahead.
    engine::Vec3 to = target->transform().position() - player.transform().position();
    to.y = 0;
    const engine::Vec3 ahead = player.transform().inverseTransformDirection(to);
    const float off = std::atan2(ahead.x, ahead.z) * 57.29578f;
    const float turn = std::clamp(off, -kTurnPerFrame, kTurnPerFrame);
    const auto* look = player.get<engine::FirstPersonController>();
    const float perUnit = look && look->XSensitivity != 0 ? look->XSensitivity : 1;
    this->turn(turn / perUnit);

    const bool empty = arms->currentAmmo == 0 && arms->MaxAmmo != 0;
    holdButton("Reload", empty && !arms->isReloading);
    const bool onTarget = std::abs(off) < kAimCone;
    if (!onTarget || empty) {
        releaseWeapon();
    } else if (arms->hold) {
        holdMouse(0, true);
    } else {
        tapped_ = !tapped_;  // down one frame, up the next
        holdMouse(0, tapped_);
    }
    holdMouse(2, onTarget && worthAGrenade(*target, eye));
    return true;
}

bool Bot::worthAGrenade(const engine::GameObject& target, engine::Vec3 eye) const {
    const auto g = readGrenades(thrower_.get());
    if (!g || g->left == 0 || g->throwing) return false;
    const engine::Vec3 at = target.transform().position();
    engine::Vec3 off = at - eye;
    off.y = 0;
    if (off.length() < kThrowMin || off.length() > kThrowMax) return false;
    int32_t group = 0;
    for (const engine::GameObject* z : zombies_)
        if ((z->transform().position() - at).length() < kGroupRadius) ++group;
    return group >= kGroupSize;
}

engine::GameObject* Bot::nearestVisibleZombie(engine::Vec3 eye) const {
    engine::GameObject* best = nullptr;
    float bestDistance = kShootRange;
    for (engine::GameObject* z : zombies_) {
        const engine::Vec3 chest = z->transform().position() + engine::Vec3(0, kChest, 0);
        const engine::Vec3 to = chest - eye;
        const float d = to.length();
        if (d >= bestDistance || d < 1e-3f) continue;
        const auto hit = engine::Physics::raycast(eye, to / d, d);
        if (!hit || !hit->transform || &hit->transform->gameObject() != z) continue;
        best = z;
        bestDistance = d;
    }
    return best;
}

void Bot::releaseWeapon() {
    holdMouse(0, false);
    holdMouse(2, false);
    holdButton("Reload", false);
    tapped_ = false;
}

bool Bot::restartWhenDead() {
    if (!health_) health_ = engine::world().findFirst<modes::PlayerHealth>();
    modes::PlayerHealth* health = health_.get();
    if (!health || !health->PlayerIsDead) {
        restartShownAt_ = -1;
        return false;
    }
    if (cancelDown_) {  // a tap: down one frame, up the next
        holdButton("Cancel", false);
        cancelDown_ = false;
    }
    const double now = engine::time().realtimePrecise();
    engine::GameObject* button = restartButton(*health);
    if (!button) {
        // A Campaign death shows no restart button: the player opens the pause menu and restarts there.
        button = pauseMenuRestart();
        if (!button) {
            if (restartShownAt_ < 0) restartShownAt_ = now;
            if (now - restartShownAt_ < kRestartDelay) return true;
            holdButton("Cancel", true);
            cancelDown_ = true;
            restartShownAt_ = -1;
            return true;
        }
    }
    if (!button->activeInHierarchy()) return true;
    if (restartShownAt_ < 0) restartShownAt_ = now;
    if (now - restartShownAt_ < kRestartDelay) return true;
    if (press(*button)) {
        ++restarts_;
        restartShownAt_ = -1;
    }
    return true;
}

}  // namespace holdout

#include "app/bot.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/touch_input.h"
#include "engine/physics/physics_queries.h"
#include "engine/ui/button.h"

namespace holdout {
namespace {

constexpr float kSenseRange = 30;      // zombies further off are ignored
constexpr float kCircling = 0.7f;      // sideways share of the flight, so that it runs round the pack
constexpr float kHomeRadius = 20;      // beyond this the middle of the yard pulls back
constexpr float kRunWithin = 8;        // runs when the nearest zombie is this close
constexpr float kProbeLength = 3;      // how far ahead it feels for walls and props
constexpr float kProbeHeight = 1;      // chest height
constexpr float kProbeStart = 0.6f;    // outside its own body
constexpr double kRestartDelay = 1.5;  // real seconds the restart button stands before it is pressed

}  // namespace

void Bot::steer() {
    if (!player_) player_ = engine::world().findWithTag("Player");
    engine::GameObject* p = player_.get();
    if (!p || restartWhenDead()) {
        engine::TouchInput::setAxis("Horizontal", 0);
        engine::TouchInput::setAxis("Vertical", 0);
        engine::TouchInput::setButton("Run", false);
        return;
    }
    const engine::Vec3 me = p->transform().position();
    float nearest = kSenseRange;
    const engine::Vec3 want = clearDirection(me, fleeDirection(me, nearest));
    const engine::Vec3 local = p->transform().inverseTransformDirection(want);
    engine::TouchInput::setAxis("Horizontal", local.x);
    engine::TouchInput::setAxis("Vertical", local.z);
    engine::TouchInput::setButton("Run", nearest < kRunWithin);
}

engine::Vec3 Bot::fleeDirection(engine::Vec3 me, float& nearestDistance) const {
    engine::Vec3 push;
    // A few dozen zombies at most; a scan per frame is cheap next to the game.
    for (const char* tag : {"Zombie", "ZombieBoss"})
        for (engine::GameObject* z : engine::world().findAllWithTag(tag)) {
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

bool Bot::restartWhenDead() {
    if (!health_) health_ = engine::world().findFirst<Arcade::Damage>();
    Arcade::Damage* health = health_.get();
    if (!health || !health->PlayerIsDead) {
        restartShownAt_ = -1;
        return false;
    }
    engine::GameObject* button = health->reStart.get();
    if (!button || !button->activeInHierarchy()) return true;
    const double now = engine::time().realtimePrecise();
    if (restartShownAt_ < 0) restartShownAt_ = now;
    if (now - restartShownAt_ < kRestartDelay) return true;
    if (auto* b = button->get<engine::Button>(); b && b->click()) {
        ++restarts_;
        restartShownAt_ = -1;
    }
    return true;
}

}  // namespace holdout

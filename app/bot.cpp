#include "app/bot.h"

#include "engine/core/engine.h"
#include "engine/input/touch_input.h"

namespace holdout {

void Bot::steer() {
    ++frames_;
    if (!player_) player_ = engine::world().findWithTag("Player");
    engine::GameObject* p = player_.get();
    if (!p) return;
    engine::Vec3 me = p->transform().position();
    engine::GameObject* nearest = nullptr;
    float best = 1e9f;
    // A few dozen zombies at most; a scan per frame is cheap next to the game.
    for (const char* tag : {"Zombie", "ZombieBoss"})
        for (engine::GameObject* z : engine::world().findAllWithTag(tag)) {
            float d = (z->transform().position() - me).sqrLength();
            if (d < best) best = d, nearest = z;
        }
    engine::Vec3 want;
    if (nearest) {
        engine::Vec3 away = me - nearest->transform().position();
        away.y = 0;
        away = away.normalized();
        engine::Vec3 around = engine::cross(engine::Vec3::up(), away);
        want = (away + around * 0.7f).normalized();
    }
    // Back towards the middle of the level when far out, so it does not pin itself to a wall.
    engine::Vec3 home{-me.x, 0, -me.z};
    if (home.length() > 25) want = (want + home.normalized()).normalized();
    engine::Vec3 local = p->transform().inverseTransformDirection(want);
    engine::TouchInput::setAxis("Horizontal", local.x);
    engine::TouchInput::setAxis("Vertical", local.z);
    engine::TouchInput::setButton("Run", nearest && best < 36.0f);
}

}  // namespace holdout

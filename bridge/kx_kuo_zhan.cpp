/*
 * Resets a transform; the position is the world's, the scale relative to the parent.
 */
#include "bridge/kx_kuo_zhan.h"

#include "engine/core/game_object.h"

engine::Transform& KX_KuoZhan::Zero(engine::Transform& t) {
    t.setPosition(engine::Vec3{0, 0, 0});
    t.setEulerAngles(engine::Vec3{0, 0, 0});
    t.localScale = engine::Vec3::one();
    return t;
}

// Conversions between engine math and Bullet math, and the one-pass world
// pose of a transform. Internal to engine/physics.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat fromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

/// World position, rotation and (lossy) scale of a transform.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    bool operator==(const Pose&) const = default;
    btTransform bt() const { return btTransform(toBt(rotation), toBt(position)); }
};

/// One walk up the parents instead of the three that position(), rotation()
/// and lossyScale() would each make.
Pose worldPose(const Transform& t);

}  // namespace engine::physics_detail

// Conversions between engine math and Bullet math, and the one-pass world
// pose of a transform. Internal to engine/physics.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>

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
/// and lossyScale() would each make. `lineage`, when given, receives a value
/// that changes whenever any ancestor of `t` does (re-parenting).
Pose worldPose(const Transform& t, uint64_t* lineage = nullptr);

inline bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
inline bool finite(const Pose& p) { return finite(p.position) && finite(p.rotation) && finite(p.scale); }

}  // namespace engine::physics_detail

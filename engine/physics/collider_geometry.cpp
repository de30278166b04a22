/*
 * Answers closest-point, bounds and ray queries by direct geometry. placeShape() bakes the
 * object's scale into a local shape and moves it to world space, and the functions taking a
 * WorldShape rely on those sizes being scaled and non-negative. Meshes go through
 * closestPointOnMesh() and meshBounds() instead, which read the vertices. Rays need a unit
 * direction, and one that starts inside a shape does not hit it.
 */
#include "engine/physics/collider_geometry.h"

#include <cmath>

namespace engine::physics_detail {
namespace {

Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

Vec3 axisVector(int axis) { return axis == 0 ? Vec3::right() : axis == 2 ? Vec3::forward() : Vec3::up(); }

Collider::Shape scaledShape(const Collider::Shape& s, Vec3 scale) {
    Collider::Shape out = s;
    Vec3 a = absVec(scale);
    // The centre keeps the sign of the scale, so a negative scale mirrors the offset, while the
    // sizes use absolute values.
    out.center = engine::scale(s.center, scale);
    out.halfExtents = engine::scale(absVec(s.halfExtents), a);
    // A sphere stays a sphere under uneven scale by taking the largest factor.
    float largest = std::max({a.x, a.y, a.z});
    if (s.kind == Collider::Shape::Sphere) out.radius = std::fabs(s.radius) * largest;
    if (s.kind == Collider::Shape::Capsule) {
        int axis = std::clamp(s.axis, 0, 2);
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, component(a, i));
        out.axis = axis;
        out.radius = std::fabs(s.radius) * across;
        // The height never drops below two radii. With radius 0.5, height 2 along y and scale
        // (3,1,1), the radius becomes 1.5 and the height max(2, 3) = 3, which is a sphere.
        out.height = std::max(std::fabs(s.height) * component(a, axis), out.radius * 2);
    }
    return out;
}

WorldShape placeShape(const Collider::Shape& local, const Pose& pose) {
    WorldShape w;
    w.shape = scaledShape(local, pose.scale);
    // shape.center remains an offset in the object's frame; w.center is the world position the
    // queries use.
    w.center = pose.position + pose.rotation * w.shape.center;
    w.rotation = pose.rotation;
    return w;
}

// Distance from the centre to either cap's centre: height 2 and radius 0.5 give 0.5. Zero means
// the capsule is a sphere.
float capsuleHalfSegment(const Collider::Shape& s) { return std::max(0.0f, s.height * 0.5f - s.radius); }

Vec3 closestPoint(const WorldShape& w, Vec3 p) {
    const Collider::Shape& s = w.shape;
    switch (s.kind) {
        case Collider::Shape::Box: {
            Vec3 local = w.rotation.inverse() * (p - w.center);
            Vec3 he = s.halfExtents;
            Vec3 clamped{std::clamp(local.x, -he.x, he.x), std::clamp(local.y, -he.y, he.y),
                         std::clamp(local.z, -he.z, he.z)};
            // If clamping changed nothing, the point is inside and is returned exactly, without
            // rounding from the trip through the box's frame.
            return clamped == local ? p : w.center + w.rotation * clamped;
        }
        case Collider::Shape::Sphere: {
            Vec3 d = p - w.center;
            float len = d.length();
            // The inside test also keeps a point at the very centre from dividing by zero.
            return len <= s.radius ? p : w.center + d * (s.radius / len);
        }
        case Collider::Shape::Capsule: {
            Vec3 axis = w.rotation * axisVector(s.axis);
            float h = capsuleHalfSegment(s);
            // Finds the nearest point on the capsule's inner segment; the rest is the sphere case
            // around that point.
            float t = std::clamp(dot(p - w.center, axis), -h, h);
            Vec3 q = w.center + axis * t;
            Vec3 d = p - q;
            float len = d.length();
            return len <= s.radius ? p : q + d * (s.radius / len);
        }
        case Collider::Shape::Mesh: break;
    }
    return p;
}

Bounds bounds(const WorldShape& w) {
    const Collider::Shape& s = w.shape;
    switch (s.kind) {
        case Collider::Shape::Box: {
            Vec3 ax = w.rotation * Vec3::right(), ay = w.rotation * Vec3::up(), az = w.rotation * Vec3::forward();
            Vec3 he = s.halfExtents;
            // Each rotated half edge adds its absolute reach along the world axes. A box of half
            // extents 1 turned 45 degrees about y reaches about 0.707 + 0.707 = 1.414 along x.
            Vec3 e = absVec(ax) * he.x + absVec(ay) * he.y + absVec(az) * he.z;
            return {w.center, e};
        }
        case Collider::Shape::Sphere: return {w.center, Vec3::one() * s.radius};
        case Collider::Shape::Capsule: {
            Vec3 axis = absVec(w.rotation * axisVector(s.axis)) * capsuleHalfSegment(s);
            return {w.center, axis + Vec3::one() * s.radius};
        }
        case Collider::Shape::Mesh: break;
    }
    return {w.center, {}};
}

Vec3 closestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Region tests on the triangle's Voronoi regions (vertices, edges, face).
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    float d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the fraction along the edge. For
    // a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-1,0), it is 4 / 16 and the result is (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    float d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Here p projects into the face. Dividing by the sum turns va, vb and vc into weights that add
    // up to 1.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace engine::physics_detail

namespace engine::physics_detail {

Vec3 closestPointOnMesh(const MeshCollider& m, const Pose& pose, Vec3 p) {
    const auto& v = m.vertices();
    const auto& tri = m.triangles();
    if (tri.empty()) return p;
    // Only position and rotation are undone. The vertices are scaled instead of unscaling p,
    // because uneven scale would distort the distances being compared.
    Vec3 local = pose.rotation.inverse() * (p - pose.position);
    Vec3 best = local;
    float bestSq = 3.0e38f;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        Vec3 q = closestPointOnTriangle(local, engine::scale(v[tri[i]], pose.scale), engine::scale(v[tri[i + 1]], pose.scale),
                                        engine::scale(v[tri[i + 2]], pose.scale));
        float d = (q - local).sqrLength();
        if (d < bestSq) bestSq = d, best = q;
    }
    return pose.position + pose.rotation * best;
}

Bounds meshBounds(const MeshCollider& m, const Pose& pose) {
    const auto& v = m.vertices();
    if (v.empty()) return {pose.position, {}};
    // Starts at a real vertex, since a box begun at the object's origin would wrongly include that
    // origin.
    Bounds b{pose.position + pose.rotation * engine::scale(v[0], pose.scale), {}};
    for (Vec3 p : v) b.encapsulate(pose.position + pose.rotation * engine::scale(p, pose.scale));
    return b;
}

}  // namespace engine::physics_detail

namespace engine::physics_detail {
namespace {

bool raySphere(Vec3 c, float r, Vec3 o, Vec3 d, float& t) {
    Vec3 m = o - c;
    // Half-coefficients of the quadratic for a unit direction. Radius 1 at the origin, seen from
    // (-3,0,0) along +x, gives b = -3, cc = 8, disc = 1 and t = 2.
    float b = dot(m, d), cc = dot(m, m) - r * r;
    if (cc <= 0) return false;  // starts inside
    float disc = b * b - cc;
    // From outside, a positive b means the ray points away from the sphere.
    if (b > 0 || disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

// Intersects the ray with three pairs of parallel faces in the box's frame. It hits if the latest
// entry comes no later than the earliest exit.
bool rayBox(const WorldShape& w, Vec3 o, Vec3 d, float& t, Vec3& n) {
    Quat inv = w.rotation.inverse();
    Vec3 lo = inv * (o - w.center), ld = inv * d, he = w.shape.halfExtents;
    float enter = -3.0e38f, exit = 3.0e38f;
    int axis = -1;
    float sign = 0;
    const float os[3] = {lo.x, lo.y, lo.z}, ds[3] = {ld.x, ld.y, ld.z}, hs[3] = {he.x, he.y, he.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces can't cross them, so it misses unless it already runs
        // between them.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (std::fabs(os[i]) > hs[i]) return false;
            continue;
        }
        float t0 = (-hs[i] - os[i]) / ds[i], t1 = (hs[i] - os[i]) / ds[i];
        float s = -1;
        // Travelling in the positive direction enters through the negative face, hence normal sign
        // -1; a swap means the opposite.
        if (t0 > t1) std::swap(t0, t1), s = 1;
        if (t0 > enter) enter = t0, axis = i, sign = s;
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (axis < 0 || enter < 0) return false;  // starts inside
    Vec3 ln{axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
    t = enter;
    n = w.rotation * ln;
    return true;
}

bool rayCapsule(const WorldShape& w, Vec3 o, Vec3 d, float& t, Vec3& n) {
    const Collider::Shape& s = w.shape;
    Vec3 axis = w.rotation * axisVector(s.axis);
    float h = capsuleHalfSegment(s), r = s.radius;
    Vec3 a = w.center - axis * h;
    // closestPoint() returns the origin itself when it is inside, making this distance zero.
    if ((closestPoint(w, o) - o).sqrLength() < 1e-12f) return false;  // starts inside
    float best = 3.0e38f;
    // The cylinder between the caps.
    Vec3 m = o - a;
    float md = dot(m, axis), dd = dot(d, axis);
    // Removing the part along the axis leaves a ray against a circle. dp may be shorter than 1, so
    // qa stays in the quadratic; near zero the ray runs along the axis and only the caps can be
    // hit.
    Vec3 dp = d - axis * dd, mp = m - axis * md;
    float qa = dot(dp, dp), qb = dot(mp, dp), qc = dot(mp, mp) - r * r;
    if (qa > 1e-12f) {
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            float tc = (-qb - std::sqrt(disc)) / qa;
            float along = md + dd * tc;
            // Hits beyond the segment's ends lie on the infinite cylinder, not the capsule, and
            // are left to the caps.
            if (tc >= 0 && along >= 0 && along <= 2 * h) best = tc;
        }
    }
    // The two caps.
    for (Vec3 c : {a, w.center + axis * h}) {
        float tc;
        // Whole spheres are tested, yet their inner halves do no harm: a ray from outside meets
        // the capsule's surface first, and the smallest t wins.
        if (raySphere(c, r, o, d, tc) && tc < best) best = tc;
    }
    if (best == 3.0e38f) return false;
    t = best;
    Vec3 p = o + d * t;
    // The normal points away from the nearest segment point, which suits both the side and the
    // caps.
    float along = std::clamp(dot(p - a, axis), 0.0f, 2 * h);
    n = (p - (a + axis * along)).normalized();
    return true;
}

}  // namespace

// t and normal are meaningful only when this returns true, as a hit beyond maxT has already
// written them. Meshes report no hit here.
bool rayShape(const WorldShape& w, Vec3 origin, Vec3 dir, float maxT, float& t, Vec3& normal) {
    bool hit = false;
    switch (w.shape.kind) {
        case Collider::Shape::Box: hit = rayBox(w, origin, dir, t, normal); break;
        case Collider::Shape::Sphere:
            hit = raySphere(w.center, w.shape.radius, origin, dir, t);
            if (hit) normal = (origin + dir * t - w.center).normalized();
            break;
        case Collider::Shape::Capsule: hit = rayCapsule(w, origin, dir, t, normal); break;
        case Collider::Shape::Mesh: break;
    }
    return hit && t <= maxT;
}

}  // namespace engine::physics_detail

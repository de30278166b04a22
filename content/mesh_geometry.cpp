// Every shape is made in a unit space first (the box -0.5..0.5 on each axis)
// and then stretched onto the mesh's bounds, so one builder serves a crate, a
// wall and a car. The figure is a handful of boxes in the proportions of a
// standing body; the gun a receiver, barrel, grip and magazine.
#include "content/mesh_geometry.h"

#include <cmath>
#include <algorithm>
#include <numbers>
#include <vector>

namespace content {
namespace {

using engine::MeshGeometry;
using engine::Vec3;

constexpr int kSegments = 12;  // around round shapes: low-poly is the look
constexpr int kRings = 6;      // per hemisphere

uint32_t vertex(MeshGeometry& g, Vec3 p, Vec3 n) {
    g.positions.push_back(p);
    g.normals.push_back(n);
    return static_cast<uint32_t>(g.positions.size() - 1);
}

void quad(MeshGeometry& g, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const uint32_t i = vertex(g, a, n), j = vertex(g, b, n), k = vertex(g, c, n), l = vertex(g, d, n);
    g.indices.insert(g.indices.end(), {i, j, k, i, k, l});
}

/// An axis-aligned box from its centre and size, flat-shaded.
void box(MeshGeometry& g, Vec3 c, Vec3 s) {
    const Vec3 h = s * 0.5f;
    const Vec3 lo = c - h, hi = c + h;
    quad(g, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {1, 0, 0});
    quad(g, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, {-1, 0, 0});
    quad(g, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {0, 1, 0});
    quad(g, {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {0, -1, 0});
    quad(g, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, {0, 0, 1});
    quad(g, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, {0, 0, -1});
}

/// A surface of revolution around y from a profile of (radius, height) points
/// with their outward normals in the (r, y) plane, smooth-shaded.
struct ProfilePoint {
    float r, y, nr, ny;
};
void lathe(MeshGeometry& g, const std::vector<ProfilePoint>& profile) {
    const uint32_t base = static_cast<uint32_t>(g.positions.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
            const float c = std::cos(a), sn = std::sin(a);
            vertex(g, {p.r * c, p.y, p.r * sn}, {p.nr * c, p.ny, p.nr * sn});
        }
    const uint32_t row = kSegments + 1;
    for (uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (uint32_t s = 0; s < kSegments; ++s) {
            const uint32_t a = base + i * row + s, b = a + 1, c = a + row, d = c + 1;
            g.indices.insert(g.indices.end(), {a, c, b, b, c, d});
        }
}

/// A capsule in the unit box: each round cap takes `cap` of the height (0.5
/// for a sphere), the straight part the rest.
void capsule(MeshGeometry& g, float cap) {
    std::vector<ProfilePoint> p;
    const float pi = std::numbers::pi_v<float>;
    for (int i = 0; i <= kRings; ++i) {  // bottom cap, pole up to the equator
        const float a = -pi / 2 + pi / 2 * static_cast<float>(i) / kRings;
        p.push_back({0.5f * std::cos(a), -0.5f + cap + cap * std::sin(a), std::cos(a) * cap, std::sin(a) * 0.5f});
    }
    for (int i = 0; i <= kRings; ++i) {  // top cap, equator up to the pole
        const float a = pi / 2 * static_cast<float>(i) / kRings;
        p.push_back({0.5f * std::cos(a), 0.5f - cap + cap * std::sin(a), std::cos(a) * cap, std::sin(a) * 0.5f});
    }
    lathe(g, p);
}

void cylinder(MeshGeometry& g) {
    lathe(g, {{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}});
    lathe(g, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
    lathe(g, {{0.5f, 0.5f, 0, 1}, {0, 0.5f, 0, 1}});
}

/// A standing body in a unit box: legs, hips and torso, arms reaching
/// forward a little (a shamble, not a T), and a head.
void figure(MeshGeometry& g) {
    box(g, {-0.2f, -0.27f, 0}, {0.3f, 0.46f, 0.6f});   // left leg
    box(g, {0.2f, -0.27f, 0}, {0.3f, 0.46f, 0.6f});    // right leg
    box(g, {0, 0.12f, 0}, {0.7f, 0.34f, 0.8f});        // torso
    box(g, {-0.43f, 0.14f, 0.15f}, {0.14f, 0.14f, 0.7f});  // left arm
    box(g, {0.43f, 0.14f, 0.15f}, {0.14f, 0.14f, 0.7f});   // right arm
    box(g, {0, 0.4f, 0}, {0.4f, 0.2f, 0.6f});          // head
}

void gun(MeshGeometry& g) {
    box(g, {0, 0.1f, -0.1f}, {0.6f, 0.35f, 0.5f});     // receiver
    box(g, {0, 0.15f, 0.3f}, {0.3f, 0.2f, 0.4f});      // barrel
    box(g, {0, -0.25f, -0.3f}, {0.4f, 0.4f, 0.15f});   // grip
    box(g, {0, -0.2f, 0.0f}, {0.35f, 0.35f, 0.12f});   // magazine
}

/// Two sleeves from the lower corners of the view in to the grip and the fore-end.
void arms(MeshGeometry& g) {
    box(g, {0.3f, -0.2f, -0.1f}, {0.35f, 0.5f, 0.8f});   // right forearm, to the grip
    box(g, {0.05f, -0.3f, 0.3f}, {0.3f, 0.45f, 0.6f});   // left forearm, under the barrel
}

}  // namespace

engine::MeshGeometry meshGeometry(const engine::Mesh& mesh) {
    MeshGeometry g;
    const Vec3 size = mesh.boundsSize;
    if (size.x <= 0 && size.y <= 0 && size.z <= 0) return g;
    switch (mesh.shape) {
        case engine::MeshShape::Box: box(g, {}, Vec3::one()); break;
        case engine::MeshShape::Plane: quad(g, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},
                                            {0.5f, 0.5f, -0.5f}, {0, 1, 0}); break;
        case engine::MeshShape::Sphere: capsule(g, 0.5f); break;
        case engine::MeshShape::Capsule: {
            // The caps stay round: each is half the width high, at most half the height.
            const float width = std::max(size.x, size.z);
            capsule(g, size.y > width ? 0.5f * width / size.y : 0.5f);
            break;
        }
        case engine::MeshShape::Cylinder: cylinder(g); break;
        case engine::MeshShape::Figure: figure(g); break;
        case engine::MeshShape::Gun: gun(g); break;
        case engine::MeshShape::Arms: arms(g); break;
    }
    // Stretch the unit shape onto the bounds; normals take the inverse stretch.
    for (size_t i = 0; i < g.positions.size(); ++i) {
        Vec3& p = g.positions[i];
        p = {p.x * size.x + mesh.boundsCenter.x, p.y * size.y + mesh.boundsCenter.y, p.z * size.z + mesh.boundsCenter.z};
        Vec3& n = g.normals[i];
        const Vec3 s{size.x > 0 ? n.x / size.x : 0, size.y > 0 ? n.y / size.y : 0, size.z > 0 ? n.z / size.z : 0};
        const float len = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
        n = len > 0 ? s / len : Vec3::up();
    }
    return g;
}

}  // namespace content

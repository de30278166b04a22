/*
 * Collects the child points and a clone quota at start, then clones zombies around those points in
 * late ticks until Counter reaches the quota.
 */
#include "zombies/zombie_spawning.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics_queries.h"
#include "zombies/zombie_kind.h"

namespace {
constexpr float kGroundCheckRadius = 10.0f;
}

void ZombieSpawning::onStart() {
    for (engine::Transform* child : transform().children()) SpawnPoints.push_back(child);
    // Without children this is 0, and the late tick returns at once.
    MaxZombies = static_cast<int32_t>(SpawnPoints.size()) * ZombiesAtPoint;
}

void ZombieSpawning::lateTick() {
    // Tested only between passes: with 3 points of 2, a pass that made 4 is followed by one adding
    // up to 6, so Counter can reach 10.
    if (Counter >= MaxZombies) return;
    auto& w = engine::world();
    for (const auto& ref : SpawnPoints) {
        engine::Transform* point = ref.get();
        if (!point) continue;
        const engine::Vec3 at = point->position();
        for (int32_t k = 0; k < ZombiesAtPoint; ++k) {
            if (!engine::Physics::checkSphere(at, kGroundCheckRadius)) continue;
            // With 3 per point, offsets run from -3 to 2.
            const float a = static_cast<float>(engine::random().wholeNumberBelow(-ZombiesAtPoint, ZombiesAtPoint));
            const float b = static_cast<float>(engine::random().wholeNumberBelow(-ZombiesAtPoint, ZombiesAtPoint));
            w.clone(ZombiePrefab, engine::Vec3(at.x + a, 0, at.z + b));
            engine::log(std::to_string(Counter));
            Counter += 1;
        }
    }
}

void ZombieSpawning::describe(engine::Fields& f) {
    f.field("ZombiePrefab", ZombiePrefab)
        .field("ZombiesAtPoint", ZombiesAtPoint)
        .field("MaxZombies", MaxZombies)
        .field("Counter", Counter);
}

/*
 * Stores an agent's destination and settings, forwards its orders to the NavigationWorld, and
 * reads path and velocity from the Detour crowd agent in its slot. Setting a destination, warping
 * or enabling brings the service up when needed, while path reads, resetPath and disabling only
 * look for one that exists. Without a crowd slot the path reads fall back to the object's
 * position, zero or false.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The service, if the engine has one; queries must not bring it up.
NavigationWorld* service() {
    // The engine is tested first because components can be disabled while it is being torn down.
    return Engine::exists() ? Engine::current().findService<NavigationWorld>() : nullptr;
}
}  // namespace

bool NavMeshAgent::setDestination(Vec3 point) {
    if (!finite(point)) {
        log("NavMeshAgent on \"" + gameObject().name + "\": destination " + point.str() +
            " is not a point; the old destination is kept");
        return false;
    }
    // Stored before the request, since requestTarget reads it from the agent. A disabled agent
    // only remembers it; placing the agent in the crowd later asks for the path.
    destination_ = point;
    hasDestination_ = true;
    if (isActiveAndEnabled()) NavigationWorld::get().requestTarget(*this);
    return true;
}

Vec3 NavMeshAgent::pathEndPosition() const {
    NavigationWorld* nav = service();
    const dtCrowdAgent* ag = nav ? nav->crowdAgent(*this) : nullptr;
    if (!ag) return transform().position();
    // A corridor leads to the destination only in this state; in the others the agent's own
    // position on the mesh counts as the end.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) return {ag->corridor.getTarget()[0], ag->corridor.getTarget()[1], ag->corridor.getTarget()[2]};
    return {ag->npos[0], ag->npos[1], ag->npos[2]};
}

void NavMeshAgent::resetPath() {
    // Cleared even without a service, so that enabling the agent later does not resume the path.
    // destination() still returns the old point.
    hasDestination_ = false;
    if (NavigationWorld* nav = service()) nav->resetTarget(*this);
}

float NavMeshAgent::remainingDistance() const {
    NavigationWorld* nav = service();
    const dtCrowdAgent* ag = nav ? nav->crowdAgent(*this) : nullptr;
    return ag && hasDestination_ ? NavigationWorld::remainingDistance(*ag) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    NavigationWorld* nav = service();
    const dtCrowdAgent* ag = nav ? nav->crowdAgent(*this) : nullptr;
    return ag && hasDestination_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    NavigationWorld* nav = service();
    const dtCrowdAgent* ag = nav ? nav->crowdAgent(*this) : nullptr;
    if (!ag || !hasDestination_) return false;
    // Covers a request from its first frame until the path search is done. A failed request is in
    // none of these states, so it counts neither as pending nor as a path.
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vec3 NavMeshAgent::velocity() const {
    NavigationWorld* nav = service();
    const dtCrowdAgent* ag = nav ? nav->crowdAgent(*this) : nullptr;
    return ag ? Vec3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vec3{};
}

bool NavMeshAgent::warp(Vec3 position) {
    if (!finite(position)) {
        log("NavMeshAgent on \"" + gameObject().name + "\": cannot warp to " + position.str());
        return false;
    }
    if (!isActiveAndEnabled()) {
        // Nothing to keep in step with: the object simply goes there, and the
        // agent picks the position up when it is enabled.
        transform().setPosition(position);
        return true;
    }
    // An enabled agent lands on the nearest mesh point within 3 m, not on `position` itself, and
    // its object stays put if there is none.
    return NavigationWorld::get().warp(*this, position);
}

// readyNav returns the scene's entry even if placing failed, so the slot index decides, and it is
// read only after that call.
bool NavMeshAgent::isOnNavMesh() const {
    if (!isActiveAndEnabled()) return false;
    // Asking builds a mesh that changed and places the agent if it can.
    return NavigationWorld::get().readyNav(const_cast<NavMeshAgent&>(*this)) && crowdIndex_ >= 0;
}

void NavMeshAgent::onEnable() { NavigationWorld::get().addAgent(*this); }

void NavMeshAgent::onDisable() {
    if (NavigationWorld* nav = service()) nav->removeAgent(*this);
}

void NavMeshAgent::describe(Fields& f) {
    f.field("speed", speed)
        .field("acceleration", acceleration)
        .field("angularSpeed", angularSpeed)
        .field("radius", radius)
        .field("height", height)
        .field("stoppingDistance", stoppingDistance)
        .field("isStopped", isStopped)
        .field("avoidOthers", avoidOthers);
}

}  // namespace engine

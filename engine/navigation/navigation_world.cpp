#include "engine/navigation/navigation_world.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <cmath>

#include "engine/core/library_heap.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"

namespace engine {

namespace {

// Recast and Detour take their memory from the engine (see library_heap.h).
// Set before main, ahead of any of their allocations.
void* navAlloc(size_t size) { return library_heap::take(size); }
void navFree(void* p) { library_heap::give(p); }
void* detourAlloc(size_t size, dtAllocHint) { return navAlloc(size); }
void* recastAlloc(size_t size, rcAllocHint) { return navAlloc(size); }
[[maybe_unused]] const bool kNavOnEngineHeap =
    (dtAllocSetCustom(detourAlloc, navFree), rcAllocSetCustom(recastAlloc, navFree), true);

// Crowd-wide sizing: the proximity grid and the placement box follow this,
// agents larger than it still work, only their neighbour search is wider.
constexpr float kCrowdMaxRadius = 1.0f;
// How far from the mesh an object may stand when its agent is placed on it.
constexpr float kPlaceDistance = 3.0f;
// A destination that moved less than this from the previous one slides the
// end of the current path instead of planning a new one (a chased player).
constexpr float kSlideDistance = 1.5f;
// A position moved from outside by less than this is followed along the
// mesh; a larger jump is a warp.
constexpr float kFollowDistance = 1.0f;

Vec3 toVec(const float* v) { return {v[0], v[1], v[2]}; }
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Outline of points seen from above (x, z), counter-clockwise.
std::vector<Vec3> convexHullXZ(std::vector<Vec3> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    if (pts.size() < 3) return pts;
    auto turn = [](Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vec3> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k - 1);
    return hull;
}

}  // namespace

struct NavigationWorld::SceneNav {
    Scene* scene = nullptr;
    std::shared_ptr<NavMesh> mesh;  // shared with the scene's earlier loads
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    int32_t capacity = kInitialCrowdCapacity;
    bool dirty = true;
    std::vector<NavMeshAgent*> agents;  // enabled agents of the scene, placed or not
    std::vector<NavMeshAgent*> bySlot;  // crowd slot -> agent
    // The last destination looked up on the mesh: a pack chasing one target
    // asks for the same point many times a frame.
    struct Goal {
        Vec3 point;
        unsigned int ref = 0;
        Vec3 onMesh;
    } lastGoal;
    bool nearestGoal(Vec3 point, unsigned int& ref, Vec3& onMesh) {
        if (lastGoal.ref && lastGoal.point == point) {
            ref = lastGoal.ref, onMesh = lastGoal.onMesh;
            return true;
        }
        if (!mesh->nearestPoly(point, ref, onMesh)) return false;
        lastGoal = {point, ref, onMesh};
        return true;
    }
};

NavigationWorld::NavigationWorld() {
    // The world outlives no service, so the handler needs no removal: the
    // engine tears the world down first.
    loadedHandler_ = Engine::current().world().onSceneLoaded([this](Scene& scene, LoadMode) {
        if (SceneNav* nav = sceneNav(scene, false); nav && nav->dirty) rebuild(*nav);
    });
}

NavigationWorld::~NavigationWorld() = default;

// --- meshes ------------------------------------------------------------------------

NavigationWorld::SceneNav* NavigationWorld::sceneNav(Scene& scene, bool create) {
    for (auto& n : scenes_)
        if (n->scene == &scene) return n.get();
    if (!create) return nullptr;
    scenes_.push_back(std::make_unique<SceneNav>());
    scenes_.back()->scene = &scene;
    return scenes_.back().get();
}

NavigationWorld::SceneNav* NavigationWorld::ensureBuilt(Scene& scene) {
    SceneNav* nav = sceneNav(scene, true);
    if (nav->dirty) rebuild(*nav);
    return nav;
}

void NavigationWorld::markDirty(Scene& scene) { sceneNav(scene, true)->dirty = true; }

bool NavigationWorld::build(Scene& scene) { return rebuild(*sceneNav(scene, true)); }

const NavMesh* NavigationWorld::navMesh(Scene& scene) { return ensureBuilt(scene)->mesh.get(); }

bool NavigationWorld::samplePosition(Scene& scene, Vec3 point, float maxDistance, Vec3& hit) {
    const NavMesh* mesh = navMesh(scene);
    return mesh && mesh->samplePosition(point, maxDistance, hit);
}

bool NavigationWorld::rebuild(SceneNav& nav) {
    nav.dirty = false;
    NavGeometry geo;
    NavBuildSettings settings;
    bool haveSettings = false;
    for (auto& obj : nav.scene->objects()) {
        for (auto& c : obj->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* surface = dynamic_cast<NavMeshSurface*>(c.get()); surface && !haveSettings) {
                settings = {surface->agentRadius, surface->agentHeight, surface->agentClimb,
                            surface->agentMaxSlope, surface->cellSize, surface->cellHeight};
                haveSettings = true;
            }
            auto* source = dynamic_cast<NavMeshSource*>(c.get());
            if (!source || source->indices().empty()) continue;
            std::vector<Vec3> world = source->worldVertices();
            if (!std::all_of(world.begin(), world.end(), finite)) {
                log("NavMeshSource on \"" + obj->name + "\" has non-finite vertices; it is left out of the mesh");
                continue;
            }
            const auto base = static_cast<int32_t>(geo.vertices.size() / 3);
            for (Vec3 v : world) geo.vertices.insert(geo.vertices.end(), {v.x, v.y, v.z});
            for (int32_t i : source->indices()) geo.triangles.push_back(base + i);
            const bool walkable = source->area == NavArea::Walkable;
            geo.walkable.insert(geo.walkable.end(), source->indices().size() / 3, walkable ? 1 : 0);
            if (!walkable) {
                NavGeometry::Footprint fp;
                auto [lo, hi] = std::minmax_element(world.begin(), world.end(),
                                                    [](Vec3 a, Vec3 b) { return a.y < b.y; });
                fp.minY = lo->y;
                fp.maxY = hi->y;
                for (Vec3 v : convexHullXZ(world)) fp.outline.insert(fp.outline.end(), {v.x, fp.minY, v.z});
                if (fp.outline.size() >= 9) geo.footprints.push_back(std::move(fp));
            }
        }
    }

    std::shared_ptr<NavMesh> mesh = meshFor(std::move(geo), settings);
    if (!mesh) log("scene \"" + nav.scene->name() + "\" has no navigation mesh; its agents stand still");
    // The crowd points into the mesh, so it goes first.
    nav.crowd.reset();
    nav.lastGoal = {};
    nav.mesh = std::move(mesh);
    recreateCrowd(nav, nav.capacity);
    return nav.mesh != nullptr;
}

namespace {

constexpr size_t kKeptMeshes = 4;

}  // namespace

std::shared_ptr<NavMesh> NavigationWorld::meshFor(NavGeometry&& geometry, const NavBuildSettings& settings) {
    // A restart loads the same level again: its mesh is the one built last time.
    for (const BuiltMesh& b : built_)
        if (b.settings == settings && b.geometry == geometry) return b.mesh;
    std::shared_ptr<NavMesh> mesh = NavMesh::build(geometry, settings);
    if (!mesh) return nullptr;
    if (built_.size() == kKeptMeshes) built_.erase(built_.begin());
    built_.push_back({std::move(geometry), settings, mesh});
    return mesh;
}

void NavigationWorld::recreateCrowd(SceneNav& nav, int32_t capacity) {
    nav.crowd.reset();
    nav.bySlot.assign(static_cast<size_t>(capacity), nullptr);
    nav.capacity = capacity;
    for (NavMeshAgent* a : nav.agents) a->crowdIndex_ = -1;
    if (!nav.mesh) return;
    nav.crowd.reset(dtAllocCrowd());
    if (!nav.crowd || !nav.crowd->init(capacity, kCrowdMaxRadius, nav.mesh->detourMesh())) {
        log("navigation crowd for scene \"" + nav.scene->name() + "\" could not be created");
        nav.crowd.reset();
        return;
    }
    for (NavMeshAgent* a : nav.agents) place(nav, *a);
}

// --- agents --------------------------------------------------------------------------

int32_t NavigationWorld::agentCount() const {
    int32_t n = 0;
    for (auto& nav : scenes_)
        for (NavMeshAgent* a : nav->agents) n += a->crowdIndex_ >= 0;
    return n;
}

NavigationWorld::SceneNav* NavigationWorld::navOf(const NavMeshAgent& agent) const {
    if (!agent.scene_) return nullptr;
    for (auto& n : scenes_)
        if (n->scene == agent.scene_) return n.get();
    return nullptr;
}

const dtCrowdAgent* NavigationWorld::crowdAgent(const NavMeshAgent& agent) const {
    SceneNav* nav = navOf(agent);
    if (!nav || !nav->crowd || agent.crowdIndex_ < 0) return nullptr;
    return nav->crowd->getAgent(agent.crowdIndex_);
}

void NavigationWorld::addAgent(NavMeshAgent& agent) {
    Scene& scene = agent.gameObject().scene();
    SceneNav* nav = sceneNav(scene, true);
    agent.scene_ = &scene;
    agent.crowdIndex_ = -1;
    agent.warnedOffMesh_ = false;
    nav->agents.push_back(&agent);
    // A mesh that needs building waits for the frame or the first query, so
    // that a scene being assembled builds once.
    if (!nav->dirty) place(*nav, agent);
}

void NavigationWorld::removeAgent(NavMeshAgent& agent) {
    SceneNav* nav = navOf(agent);
    if (nav) {
        unplace(*nav, agent);
        std::erase(nav->agents, &agent);
    }
    agent.scene_ = nullptr;
}

void NavigationWorld::unplace(SceneNav& nav, NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 && nav.crowd) {
        nav.crowd->removeAgent(agent.crowdIndex_);
        nav.bySlot[static_cast<size_t>(agent.crowdIndex_)] = nullptr;
    }
    agent.crowdIndex_ = -1;
}

NavigationWorld::SceneNav* NavigationWorld::readyNav(NavMeshAgent& agent) {
    SceneNav* nav = navOf(agent);
    if (!nav) return nullptr;
    if (nav->dirty) rebuild(*nav);
    if (agent.crowdIndex_ < 0) place(*nav, agent);
    return nav;
}

bool NavigationWorld::place(SceneNav& nav, NavMeshAgent& agent) {
    if (!nav.crowd) return false;
    Vec3 at;
    const Vec3 from = agent.transform().position();
    if (!nav.mesh->samplePosition(from, kPlaceDistance, at)) {
        if (!agent.warnedOffMesh_)
            log("NavMeshAgent on \"" + agent.gameObject().name + "\" at " + from.str() +
                " is not on the navigation mesh; it stands until it is warped onto it");
        agent.warnedOffMesh_ = true;
        return false;
    }
    dtCrowdAgentParams params = paramsFor(agent, true);
    const float pos[3] = {at.x, at.y, at.z};
    int idx = nav.crowd->addAgent(pos, &params);
    if (idx < 0) {
        recreateCrowd(nav, nav.capacity * 2);  // places this agent too
        return agent.crowdIndex_ >= 0;
    }
    agent.crowdIndex_ = idx;
    agent.warnedOffMesh_ = false;
    nav.bySlot[static_cast<size_t>(idx)] = &agent;
    writePose(agent, at, Vec3{}, 0);
    if (agent.hasDestination_) requestTarget(agent);
    return true;
}

void NavigationWorld::requestTarget(NavMeshAgent& agent) {
    SceneNav* nav = readyNav(agent);
    if (!nav || agent.crowdIndex_ < 0) return;
    unsigned int ref = 0;
    Vec3 goal;
    if (!nav->nearestGoal(agent.destination_, ref, goal)) return;
    dtCrowdAgent* ag = nav->crowd->getEditableAgent(agent.crowdIndex_);
    const float g[3] = {goal.x, goal.y, goal.z};
    // Asked again for the point it already heads for (a target standing still).
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial && ag->targetRef == ref &&
        ag->targetPos[0] == g[0] && ag->targetPos[1] == g[1] && ag->targetPos[2] == g[2])
        return;
    // A destination that crept a little (a moving target) slides the end of
    // the path along the mesh: far cheaper than planning again each frame.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        dtVdist(ag->corridor.getTarget(), g) < kSlideDistance &&
        ag->corridor.moveTargetPosition(g, nav->mesh->query(), &nav->mesh->filter()) &&
        dtVdist2DSqr(ag->corridor.getTarget(), g) < 1e-4f) {
        ag->targetRef = ag->corridor.getLastPoly();
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        return;
    }
    nav->crowd->requestMoveTarget(agent.crowdIndex_, ref, g);
}

void NavigationWorld::resetTarget(NavMeshAgent& agent) {
    SceneNav* nav = navOf(agent);
    if (nav && nav->crowd && agent.crowdIndex_ >= 0) nav->crowd->resetMoveTarget(agent.crowdIndex_);
}

bool NavigationWorld::warp(NavMeshAgent& agent, Vec3 position) {
    SceneNav* nav = navOf(agent);
    if (!nav) return false;
    if (nav->dirty) rebuild(*nav);
    Vec3 at;
    if (!nav->mesh || !nav->mesh->samplePosition(position, kPlaceDistance, at)) {
        log("NavMeshAgent on \"" + agent.gameObject().name + "\": cannot warp to " + position.str() +
            ", no navigation mesh near it");
        return false;
    }
    unplace(*nav, agent);
    agent.transform().setPosition(at);
    return place(*nav, agent);
}

dtCrowdAgentParams NavigationWorld::paramsFor(NavMeshAgent& a, bool moving) {
    auto sane = [&](float v, float lo, float fallback) {
        if (std::isfinite(v)) return std::max(v, lo);
        if (!a.warnedSettings_)
            log("NavMeshAgent on \"" + a.gameObject().name + "\" has a setting that is not a number; using " +
                std::to_string(fallback));
        a.warnedSettings_ = true;
        return fallback;
    };
    dtCrowdAgentParams p{};
    p.radius = sane(a.radius, 0.05f, 0.5f);
    p.height = sane(a.height, 0.1f, 2.0f);
    p.maxAcceleration = sane(a.acceleration, 0.0f, 8.0f);
    p.maxSpeed = moving ? sane(a.speed, 0.0f, 3.5f) : 0.0f;
    // Neighbours are looked for within three radii: enough for separation to
    // keep a pack apart, and in a pack of hundreds each agent's look-up then
    // covers few grid cells and stops at few candidates.
    p.collisionQueryRange = p.radius * 3.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidOthers) p.updateFlags |= DT_CROWD_SEPARATION;
    return p;
}

float NavigationWorld::remainingDistance(const dtCrowdAgent& ag) {
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
    const float* end = ag.corridor.getTarget();
    if (ag.ncorners == 0) return dtVdist(ag.npos, end);
    float d = dtVdist(ag.npos, &ag.cornerVerts[0]);
    for (int i = 1; i < ag.ncorners; ++i) d += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
    // Beyond the corners in view, the straight line to the end is a lower bound.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        d += dtVdist(&ag.cornerVerts[(ag.ncorners - 1) * 3], end);
    return d;
}

// --- the frame -------------------------------------------------------------------------

void NavigationWorld::afterTicks() {
    const float dt = Engine::current().clock().deltaTime();
    if (!(dt > 0)) return;  // time stands still, so do the agents
    // By index: an agent carried into another scene may add that scene's entry.
    for (size_t i = 0; i < scenes_.size(); ++i) {
        SceneNav& nav = *scenes_[i];
        if (nav.agents.empty()) continue;
        if (nav.dirty) rebuild(nav);
        if (!nav.crowd) {
            // No mesh here (or a new scene at a gone one's address): agents
            // carried elsewhere still go on there.
            rehomeCarriedAgents(nav);
            continue;
        }
        stepScene(nav, dt);
    }
}

void NavigationWorld::rehomeCarriedAgents(SceneNav& nav) {
    for (size_t i = 0; i < nav.agents.size();) {
        NavMeshAgent& a = *nav.agents[i];
        if (&a.gameObject().scene() == nav.scene) {
            ++i;
            continue;
        }
        removeAgent(a);
        addAgent(a);
    }
}

void NavigationWorld::stepScene(SceneNav& nav, float dt) {
    // 1. Agents that changed scene, were never placed, or were moved from outside.
    for (size_t i = 0; i < nav.agents.size();) {
        NavMeshAgent& a = *nav.agents[i];
        if (&a.gameObject().scene() != nav.scene) {  // carried into another scene
            removeAgent(a);
            addAgent(a);
            continue;
        }
        ++i;
        if (a.crowdIndex_ < 0 && !place(nav, a)) continue;
        followOutsideMove(nav, a);
        if (a.crowdIndex_ < 0) continue;  // moved off the mesh from outside: it stands until placed again
        pushParams(nav, a);
    }
    // 2. Steering and movement.
    nav.crowd->update(dt, nullptr);
    // 3. Poses back onto the objects.
    for (NavMeshAgent* a : nav.agents) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = nav.crowd->getAgent(a->crowdIndex_);
        writePose(*a, toVec(ag->npos), toVec(ag->vel), dt);
    }
}

void NavigationWorld::followOutsideMove(SceneNav& nav, NavMeshAgent& a) {
    const Vec3 p = a.transform().position();
    if ((p - a.lastWritten_).sqrLength() < 1e-10f) return;
    if (!finite(p)) {
        log("NavMeshAgent on \"" + a.gameObject().name + "\": its object was moved to " + p.str() +
            "; the agent puts it back");
        return;
    }
    dtCrowdAgent* ag = nav.crowd->getEditableAgent(a.crowdIndex_);
    if (flatDistance(p, toVec(ag->npos)) < kFollowDistance && std::fabs(p.y - ag->npos[1]) < kPlaceDistance) {
        const float to[3] = {p.x, p.y, p.z};
        if (ag->corridor.movePosition(to, nav.mesh->query(), &nav.mesh->filter())) {
            dtVcopy(ag->npos, ag->corridor.getPos());
            return;
        }
    }
    unplace(nav, a);
    place(nav, a);
}

void NavigationWorld::pushParams(SceneNav& nav, NavMeshAgent& a) {
    dtCrowdAgent* ag = nav.crowd->getEditableAgent(a.crowdIndex_);
    bool moving = a.hasDestination_ && !a.isStopped;
    if (moving && a.stoppingDistance > 0 && ag->targetState == DT_CROWDAGENT_TARGET_VALID)
        moving = remainingDistance(*ag) > a.stoppingDistance;
    const dtCrowdAgentParams p = paramsFor(a, moving);
    const dtCrowdAgentParams& q = ag->params;
    if (p.radius != q.radius || p.height != q.height || p.maxAcceleration != q.maxAcceleration ||
        p.maxSpeed != q.maxSpeed || p.updateFlags != q.updateFlags)
        nav.crowd->updateAgentParameters(a.crowdIndex_, &p);
    // A stopped agent stands at once rather than coasting to a halt.
    if (a.isStopped) {
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
}

void NavigationWorld::writePose(NavMeshAgent& a, Vec3 position, Vec3 velocity, float dt) {
    Transform& t = a.transform();
    t.setPosition(position);
    a.lastWritten_ = t.position();
    const Vec3 flat{velocity.x, 0, velocity.z};
    if (!(dt > 0) || flat.sqrLength() < 1e-4f) return;
    // Most agents already face where they go; turning them is the costly part.
    const Quat r = t.rotation();
    const Vec3 fwd = r * Vec3::forward();
    const float side = fwd.z * flat.x - fwd.x * flat.z;  // sine of the turn left, times the speed
    if (std::fabs(fwd.y) < 1e-4f && side * side < 1e-8f * flat.sqrLength() && dot(fwd, flat) > 0) return;
    t.setRotation(rotateTowards(r, Quat::lookRotation(flat), std::max(0.0f, a.angularSpeed) * dt));
}

void NavigationWorld::frameEnd() { dropUnloadedScenes(); }

void NavigationWorld::dropUnloadedScenes() {
    const auto& loaded = Engine::current().world().scenes();
    // Agents of a gone scene that are still enabled were carried out of it
    // after this frame's step (their objects would have disabled them otherwise).
    std::vector<NavMeshAgent*> carried;
    std::erase_if(scenes_, [&](const std::unique_ptr<SceneNav>& nav) {
        bool alive = std::any_of(loaded.begin(), loaded.end(), [&](auto& s) { return s.get() == nav->scene; });
        if (alive) return false;
        for (NavMeshAgent* a : nav->agents) {
            a->scene_ = nullptr, a->crowdIndex_ = -1;
            carried.push_back(a);
        }
        return true;
    });
    for (NavMeshAgent* a : carried) addAgent(*a);
}

}  // namespace engine

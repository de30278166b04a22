// The navigation service: one mesh and one crowd per scene.
//
// Reached through NavigationWorld::get(); the components create it on first
// use. Every frame, after the ticks, it builds
// the meshes that changed, hands new destinations to the crowds, advances
// each crowd by the scaled frame time and writes the agents' poses back.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh.h"

class dtCrowd;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

class NavigationWorld : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::Navigation;
    /// Agents a crowd holds before it grows.
    static constexpr int32_t kInitialCrowdCapacity = 512;

    NavigationWorld();
    ~NavigationWorld() override;

    static NavigationWorld& get() { return Engine::current().service<NavigationWorld>(); }

    /// Builds the scene's mesh now from its enabled sources and surface settings.
    bool build(Scene& scene);
    /// Asks for a rebuild at the next agent use or frame.
    void markDirty(Scene& scene);
    /// The scene's mesh, built first if it changed; null if nothing is walkable.
    const NavMesh* navMesh(Scene& scene);
    /// The mesh point nearest `point` within `maxDistance`; false if none.
    bool samplePosition(Scene& scene, Vec3 point, float maxDistance, Vec3& hit);
    /// Agents currently in a crowd, over all scenes.
    int32_t agentCount() const;

    void afterTicks() override;
    void frameEnd() override;

private:
    friend class NavMeshAgent;
    struct SceneNav;

    SceneNav* sceneNav(Scene& scene, bool create);
    SceneNav* ensureBuilt(Scene& scene);
    bool rebuild(SceneNav& nav);
    void recreateCrowd(SceneNav& nav, int32_t capacity);
    void dropUnloadedScenes();

    // Agent side.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool place(SceneNav& nav, NavMeshAgent& agent);
    void unplace(SceneNav& nav, NavMeshAgent& agent);
    SceneNav* navOf(const NavMeshAgent& agent) const;
    SceneNav* readyNav(NavMeshAgent& agent);
    const dtCrowdAgent* crowdAgent(const NavMeshAgent& agent) const;
    void requestTarget(NavMeshAgent& agent);
    void resetTarget(NavMeshAgent& agent);
    bool warp(NavMeshAgent& agent, Vec3 position);
    static dtCrowdAgentParams paramsFor(NavMeshAgent& agent, bool moving);
    static float remainingDistance(const dtCrowdAgent& agent);

    // The frame.
    void rehomeCarriedAgents(SceneNav& nav);
    void stepScene(SceneNav& nav, float dt);
    void followOutsideMove(SceneNav& nav, NavMeshAgent& agent);
    void pushParams(SceneNav& nav, NavMeshAgent& agent);
    static void writePose(NavMeshAgent& agent, Vec3 position, Vec3 velocity, float dt);

    /// A mesh built before from the same geometry and settings (a scene loaded again), or a new one.
    std::shared_ptr<NavMesh> meshFor(NavGeometry&& geometry, const NavBuildSettings& settings);

    std::vector<std::unique_ptr<SceneNav>> scenes_;
    int loadedHandler_ = 0;
    struct BuiltMesh {
        NavGeometry geometry;
        NavBuildSettings settings;
        std::shared_ptr<NavMesh> mesh;
    };
    std::vector<BuiltMesh> built_;  // the last few meshes built, newest last
};

}  // namespace engine

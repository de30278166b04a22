// A navigation agent: moves its object over its scene's navigation mesh.
//
// Agents of a scene move together in one crowd, steering around each other,
// after the frame's ticks (see engine.h) by the scaled frame time, so a time
// scale of 0 stands them still. The agent turns its object towards its
// movement at `angularSpeed` and keeps it on the mesh surface.
//
// Who moves the object: while the agent is enabled on an active object it
// owns the object's position and rotation, whether or not a Rigidbody sits
// beside it (physics still gets to push it: a position changed from outside
// since the agent last wrote it is taken over, as by warp()). Disabling the
// agent or its object hands the object back; enabling it again picks the
// position up from the transform.
//
// Settings are plain fields, read every frame.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;              // top speed, m/s
    float acceleration = 8.0f;       // m/s² (also used to brake)
    float angularSpeed = 120.0f;     // turning rate of the object, degrees/s
    float radius = 0.5f;             // personal space kept from other agents, m
    float height = 2.0f;             // m
    float stoppingDistance = 0.0f;   // stops this close to the destination, m
    bool isStopped = false;          // a stopped agent brakes and stands; clearing it resumes the path
    bool avoidOthers = true;         // steer around other agents of the crowd

    /// Sends the agent to `point`. A point off the mesh or out of reach leads
    /// it to the nearest reachable point. False (and a log line) for a point
    /// that is not finite; the previous destination is kept then.
    bool setDestination(Vec3 point);
    /// The point last asked for (also while disabled or stopped).
    Vec3 destination() const { return destination_; }
    /// Where the path actually ends: the reachable point nearest the destination.
    Vec3 pathEndPosition() const;
    /// Forgets the destination; the agent brakes and stands.
    void resetPath();

    /// Distance along the path to its end; 0 without a path.
    float remainingDistance() const;
    /// A path towards the destination is known.
    bool hasPath() const;
    /// A destination is set but its path is still being worked out.
    bool pathPending() const;
    /// Current velocity over the mesh, m/s.
    Vec3 velocity() const;
    /// Moves the agent and its object to the mesh point nearest `position`,
    /// keeping the destination. False (and a log line) if no mesh is near.
    bool warp(Vec3 position);
    /// The agent stands on its scene's navigation mesh.
    bool isOnNavMesh() const;

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "NavMeshAgent"; }

private:
    friend class NavigationWorld;
    Vec3 destination_;
    bool hasDestination_ = false;
    int32_t crowdIndex_ = -1;      // slot in the scene's crowd, -1 when not in it
    Scene* scene_ = nullptr;       // scene whose crowd holds the agent
    Vec3 lastWritten_;             // object position the agent last wrote
    bool warnedOffMesh_ = false;   // the "not on a mesh" line is logged once per placement attempt run
    bool warnedSettings_ = false;  // the "bad setting" line is logged once
};

}  // namespace engine

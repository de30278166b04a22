// engine::Physics: scene queries, layers and global settings of the current
// engine's physics world.
//
// Layers are 0..31 (an object's GameObject::layer); masks are int32 bit sets
// with bit n for layer n. Queries see every enabled collider, including ones
// created this frame.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

class Physics {
public:
    static constexpr int32_t kAllLayers = -1;
    static constexpr int32_t kIgnoreRaycastLayer = 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = 3.0e38f;

    // --- settings ------------------------------------------------------------------
    static Vec3 gravity();
    static void setGravity(Vec3 g);

    // --- rays ------------------------------------------------------------------------
    /// Nearest hit along the ray, or nothing.
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                             int32_t layerMask = kDefaultRaycastLayers,
                                             bool includeTriggers = false);
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                             int32_t layerMask = kDefaultRaycastLayers,
                                             bool includeTriggers = false);
    /// Nearest hit on any collider but the given body's own (a character
    /// looking past itself); with no body, as raycast.
    static std::optional<RaycastHit> raycastPast(const Ray& ray, const Rigidbody* body, float maxDistance = kInfinity,
                                                 int32_t layerMask = kDefaultRaycastLayers,
                                                 bool includeTriggers = false);
    /// Every collider along the ray (once each), nearest first.
    static std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int32_t layerMask = kDefaultRaycastLayers,
                                              bool includeTriggers = false);
    /// As above, into `hits` (emptied first), whose storage the caller keeps
    /// from one cast to the next.
    static void raycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                           int32_t layerMask = kDefaultRaycastLayers, bool includeTriggers = false);

    // --- spheres ------------------------------------------------------------------------
    /// Colliders touching the sphere, in the order they were created.
    static std::vector<Collider*> overlapSphere(Vec3 center, float radius, int32_t layerMask = kAllLayers,
                                                bool includeTriggers = true);
    /// As above, into `found` (emptied first), whose storage the caller keeps.
    static void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& found,
                              int32_t layerMask = kAllLayers, bool includeTriggers = true);
    /// True if any collider touches the sphere.
    static bool checkSphere(Vec3 center, float radius, int32_t layerMask = kAllLayers,
                            bool includeTriggers = true);

    // --- layers ----------------------------------------------------------------------------
    /// Whether colliders on layers a and b pass through each other (and raise no events).
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    /// Two given colliders pass through each other from now on (until un-ignored).
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider& a, const Collider& b);
    /// Everything that moves with body a and everything that moves with body b pass through
    /// each other from now on (until un-ignored): no contacts, and their triggers do not meet
    /// each other either. Colliders that join either body later are covered too. Rays, sphere
    /// queries and every other pair keep working as before.
    static void ignoreBodyCollision(Rigidbody& a, Rigidbody& b, bool ignore = true);
    static bool getIgnoreBodyCollision(const Rigidbody& a, const Rigidbody& b);
    /// Layer index for a name ("Default", "Ignore Raycast", ...), or -1.
    static int nameToLayer(std::string_view name);
    /// Name of a layer, empty when unnamed.
    static std::string layerToName(int layer);
    static void setLayerName(int layer, std::string name);
    /// Mask with the bits of the named layers; unknown names are logged and skipped.
    static int32_t getMask(std::initializer_list<std::string_view> names);

    /// Applies pending transform and shape changes to the simulation now.
    static void syncTransforms();
};

}  // namespace engine

#pragma once
// The broadphase: Bullet's two bounding-volume trees for everything, and a
// tree of its own for each kind of proxy whose layers never meet themselves
// (a pack of zombies). A pack member that moves is looked up against the
// other trees only, never against its own pack, so a pile of a thousand
// costs what its few neighbours of other kinds cost; anything else that
// moves is looked up in every pack its layers meet too.
//
// A proxy's pack is fixed when it is made, from its group and mask (the
// layers it is on and the layers those meet); an object whose layers
// change is put in again, as the world does already. Bullet's own
// setAabbForceUpdate knows nothing of packs: the world never calls it.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace engine::physics_detail {

class PackBroadphase : public btDbvtBroadphase {
public:
    PackBroadphase() = default;
    ~PackBroadphase() override;
    PackBroadphase(const PackBroadphase&) = delete;
    PackBroadphase& operator=(const PackBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int group, int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;

    /// Rebuilds every tree from the top, after many proxies came at once.
    void rebalance();
    /// Calls f(root) for each tree's root that holds anything.
    template <class F>
    void forEachRoot(F&& f) const {
        for (const btDbvt& t : m_sets)
            if (t.m_root) f(t.m_root);
        for (const auto& p : packs_)
            if (p->tree.m_root) f(p->tree.m_root);
    }
    /// Whether the proxy sits in a pack's tree.
    static bool inPack(const btBroadphaseProxy* proxy);

private:
    struct Pack {
        int group, mask;
        btDbvt tree;
    };
    /// The index of the pack for a group and mask that never meet themselves (made if new); -1 for any other.
    int packFor(int group, int mask);
    Pack* packOf(const btBroadphaseProxy* proxy) const;
    /// Pairs the proxy, whose leaf is in place, with what it overlaps in every tree it may meet.
    void pairUp(btDbvtProxy* proxy, bool mainTrees);

    std::vector<std::unique_ptr<Pack>> packs_;
    btNodeStack stack_;  // scratch for volume queries
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

}  // namespace engine::physics_detail

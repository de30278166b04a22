/*
 * Adds to Bullet's two-tree broadphase one extra tree for each group and mask that have no bit in
 * common. createProxy picks the tree once and records it in the proxy's stage, which destroyProxy
 * and setAabb read to choose between Bullet's code and the pack's. A leaf must be in its tree
 * before pairUp looks for its neighbours, and what that finds goes into Bullet's shared pair
 * cache. Pairs that drift apart stay cached until a later calculateOverlappingPairs drops them.
 */
#include "engine/physics/pack_broadphase.h"

#include <new>

namespace engine::physics_detail {

namespace {

// Pack members carry this plus their pack's index as their stage, which
// Bullet's own lists (dynamic, fixed) never hold.
constexpr int kPackStage = 1 << 20;
constexpr int kBottomUpBelow = 8;

// Adds a pair for each leaf of a tree that a proxy's leaf meets.
struct Pairing : btDbvt::ICollide {
    btDbvtBroadphase* bp;
    explicit Pairing(btDbvtBroadphase* b) : bp(b) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        // The cache applies its own filter and keeps one entry for each pair, so finding the same
        // pair again after a move adds nothing.
        bp->m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(a->data),
                                            static_cast<btBroadphaseProxy*>(b->data));
        ++bp->m_newpairs;
    }
};

// Hands each leaf's proxy to the callback and drops the result, so a callback that returns false
// does not end the walk.
struct AabbTester : btDbvt::ICollide {
    btBroadphaseAabbCallback& callback;
    explicit AabbTester(btBroadphaseAabbCallback& c) : callback(c) {}
    void Process(const btDbvtNode* n) override { callback.process(static_cast<btBroadphaseProxy*>(n->data)); }
};

// True when either side's mask names the other's group: group 2 with mask 4 passes against group 4
// with mask 0. It only spares walks through packs that neither side wants; the pair cache still
// decides on each pair.
bool meets(const btBroadphaseProxy& p, int group, int mask) {
    return (p.m_collisionFilterMask & group) || (mask & p.m_collisionFilterGroup);
}

}  // namespace

PackBroadphase::~PackBroadphase() = default;

bool PackBroadphase::inPack(const btBroadphaseProxy* proxy) {
    return static_cast<const btDbvtProxy*>(proxy)->stage >= kPackStage;
}

int PackBroadphase::packFor(int group, int mask) {
    // A group that its own mask names would need pairs inside the pack, so it stays in Bullet's
    // trees: group 4 with mask 3 gets a pack, group 4 with mask 7 does not.
    if (group == 0 || (group & mask)) return -1;
    for (size_t i = 0; i < packs_.size(); ++i)
        if (packs_[i]->group == group && packs_[i]->mask == mask) return int(i);
    packs_.push_back(std::make_unique<Pack>());
    packs_.back()->group = group;
    packs_.back()->mask = mask;
    return int(packs_.size() - 1);
}

PackBroadphase::Pack* PackBroadphase::packOf(const btBroadphaseProxy* proxy) const {
    if (!inPack(proxy)) return nullptr;
    return packs_[size_t(static_cast<const btDbvtProxy*>(proxy)->stage - kPackStage)].get();
}

// Pass false for mainTrees when Bullet has already looked the proxy up in its own two trees, so
// that only the packs remain.
void PackBroadphase::pairUp(btDbvtProxy* proxy, bool mainTrees) {
    Pairing pairing(this);
    if (mainTrees) {
        m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy->leaf, pairing);
        m_sets[DYNAMIC_SET].collideTTpersistentStack(m_sets[DYNAMIC_SET].m_root, proxy->leaf, pairing);
    }
    const Pack* own = packOf(proxy);
    for (auto& p : packs_)
        if (p.get() != own && p->tree.m_root && meets(*proxy, p->group, p->mask))
            p->tree.collideTTpersistentStack(p->tree.m_root, proxy->leaf, pairing);
}

btBroadphaseProxy* PackBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                               void* userPtr, int group, int mask, btDispatcher* dispatcher) {
    const int index = packFor(group, mask);
    if (index < 0) {
        auto* proxy = static_cast<btDbvtProxy*>(
            btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
        pairUp(proxy, false);
        return proxy;
    }
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
    // Pack members draw from the same counter as Bullet's own proxies because the pair cache finds
    // pairs by these numbers; two proxies with one number would be confused there.
    proxy->m_uniqueId = ++m_gid;
    proxy->stage = kPackStage + index;
    proxy->leaf = packs_[size_t(index)]->tree.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    pairUp(proxy, true);
    return proxy;
}

void PackBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    Pack* pack = packOf(absproxy);
    if (!pack) {
        btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
        return;
    }
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    pack->tree.remove(proxy->leaf);
    // The cached pairs point at the proxy, so they must go before its memory does.
    m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    proxy->~btDbvtProxy();
    btAlignedFree(proxy);
    m_needcleanup = true;
}

void PackBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    Pack* pack = packOf(proxy);
    if (!pack) {
        // Bullet looks the proxy up in its own trees when it moved its leaf: from the fixed tree,
        // or an update it counts as done.
        const bool fromFixed = proxy->stage == STAGECOUNT;
        // Both values have to be read before the call, which changes the stage and the counter.
        const unsigned done = m_updates_done;
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        // A move that stays inside the leaf's widened box changes no leaf and finds no new pairs,
        // so it skips the packs.
        if (fromFixed || m_updates_done != done) pairUp(proxy, false);
        return;
    }
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    // A pack leaf holds the exact box without a margin, so each call puts it back into the tree
    // and looks up its neighbours again.
    pack->tree.update(proxy->leaf, box);
    m_needcleanup = true;
    pairUp(proxy, true);
}

void PackBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                             const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvtBroadphase::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    AabbTester tester(rayCallback);
    for (auto& p : packs_)
        p->tree.rayTestInternal(p->tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                                rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, tester);
}

void PackBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    // Bullet's own test makes a stack for each tree on the heap; this keeps one.
    AabbTester tester(callback);
    const btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    forEachRoot([&](const btDbvtNode* root) { m_sets[0].collideTVNoStackAlloc(root, box, stack_, tester); });
}

void PackBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    for (auto& p : packs_) p->tree.optimizeIncremental(1 + (p->tree.m_leaves * m_dupdates) / 100);
}

void PackBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    btDbvtVolume bounds;
    forEachRoot([&](const btDbvtNode* root) {
        if (!any) bounds = root->volume;
        else Merge(bounds, root->volume, bounds);
        any = true;
    });
    if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

void PackBroadphase::resetPool(btDispatcher* dispatcher) {
    // Bullet starts its numbering again once its own trees are empty; pack members still hold numbers.
    for (auto& p : packs_)
        if (p->tree.m_leaves) return;
    btDbvtBroadphase::resetPool(dispatcher);
}

void PackBroadphase::rebalance() {
    // Split from the top down to small sets: Bullet's default finishes each
    // set of up to 128 from the bottom up, which costs milliseconds for a pack.
    for (btDbvt& t : m_sets) t.optimizeTopDown(kBottomUpBelow);
    // A rebuild replaces the inner nodes but keeps the leaves, so the leaf pointers held by the
    // proxies stay valid.
    for (auto& p : packs_) p->tree.optimizeTopDown(kBottomUpBelow);
}

}  // namespace engine::physics_detail

// A broadphase that knows the collision layers, behind Bullet's broadphase interface so that
// the rest of the world is Bullet's own. Our own code: Bullet's broadphases keep every object
// in one or two shared structures and offer every overlapping pair to the pair filter, which
// is ruinous when hundreds of bodies of a layer that ignores itself sit on top of one
// another (a swarm's slots past its rings share its centre): Bullet's tree turns into a
// chain and offers hundreds of thousands of pairs a step, every one refused.
//
// Each layer keeps its bodies apart. A body whose layer touches itself lives in that layer's
// tree (Bullet's own dynamic tree); a body whose layer ignores itself lives in a flat list,
// which costs nothing to update however the bodies pile up. Bodies in several layers at once
// share one more tree. A body that moved out of its widened box, or is new, is tested only
// against the trees and lists of the layers its mask allows; the pair filter still has the
// last word on every pair. Ray and box queries cover every tree and list.
//
// What the rest of Bullet sees is kept as Bullet's own broadphase makes it: the same widened
// boxes (a box that leaves its widened box grows by the same margin, a jump starts afresh),
// the pair exists while the two widened boxes overlap, and Bullet's pair cache orders each
// pair's two objects. Unlike Bullet's own, a pair is removed in the step its boxes part.
// A proxy's group and mask are read when it is made: change them through the world's
// refreshBroadphaseProxy, which makes the proxy again (a layer's self-collision switched at
// run time goes that way).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

class btOverlappingPairCache;

namespace engine::physics_detail {

class LayerBroadphase : public btBroadphaseInterface {
public:
    LayerBroadphase();
    ~LayerBroadphase() override;
    LayerBroadphase(const LayerBroadphase&) = delete;
    LayerBroadphase& operator=(const LayerBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    // Finds the pairs of the bodies that moved or were made since the last call, and removes
    // the pairs whose widened boxes no longer overlap.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return m_Pairs.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return m_Pairs.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // The widened box the pairs are decided on, for tests.
    static void GetWidenedAabb(const btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax);

    struct Proxy;

private:
    // Kept contiguous, so that a scan of a pile reads one box after another.
    struct ListEntry {
        btDbvtVolume box;
        Proxy* proxy;
    };
    struct Bucket {
        btDbvt tree;
        std::vector<ListEntry> list;
        bool IsEmpty() const { return tree.m_root == nullptr && list.empty(); }
    };
    // One bucket per layer, one for bodies in several layers, one for bodies in none (they
    // never pair but rays and box queries still see them).
    static constexpr int kShared = 32;
    static constexpr int kNoLayer = 33;
    static constexpr int kBuckets = 34;

    void Insert(Proxy& p);
    void Remove(Proxy& p);
    void Widened(Proxy& p, const btDbvtVolume& box);
    void NoteChanged(Proxy& p);
    void FindPairs(Proxy& p);
    void Query(Bucket& bucket, Proxy& p);
    void RemoveParted(btDispatcher* dispatcher);
    void NoteBucket(int bucket);

    std::unique_ptr<btOverlappingPairCache> m_Pairs;
    std::array<Bucket, kBuckets> m_Buckets;
    // Layers (bit per layer) whose bucket holds anything.
    std::uint32_t m_Occupied = 0;
    std::vector<Proxy*> m_Changed;
    std::uint32_t m_Pass = 1;
    int m_NextId = 0;
    btAlignedObjectArray<const btDbvtNode*> m_Stack;
};

}  // namespace engine::physics_detail

/*
 * Sorts proxies into 34 buckets by collision group and turns their box changes into overlapping
 * pairs once per pass. Creating a proxy, or moving one out of its widened box, queues it in
 * m_Changed; calculateOverlappingPairs then searches the buckets for each queued proxy, drops the
 * pairs that have parted and empties the queue. Pairs therefore lag behind setAabb until that
 * call. Tree leaves and list entries both lead back to the proxy, which stores its own position in
 * whichever structure holds it, so moving and removing need no search.
 */
#include "engine/physics/detail/layer_broadphase.h"

#include <bit>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine::physics_detail {

// The leaf decides where a proxy lives: non-null means its bucket's tree, null means the flat
// list, and only then does listIndex hold. In the list, the widened box exists twice, here and in
// the entry, and both must stay equal.
struct LayerBroadphase::Proxy : btBroadphaseProxy {
    Proxy(const btVector3& aabbMin, const btVector3& aabbMax, void* user, int group, int mask)
        : btBroadphaseProxy(aabbMin, aabbMax, user, group, mask) {}
    btDbvtVolume widened;
    btDbvtNode* leaf = nullptr;
    std::uint32_t listIndex = 0;
    // The last pass of calculateOverlappingPairs that finds this proxy's pairs.
    std::uint32_t changedPass = 0;
    // Position in m_Changed, or -1 while not queued; this is what keeps a proxy from being queued
    // twice.
    int changedIndex = -1;
    int bucket = kNoLayer;
};

namespace {

using Proxy = LayerBroadphase::Proxy;

Proxy* ProxyOf(const btDbvtNode* leaf) { return static_cast<Proxy*>(leaf->data); }

struct PairAdder : btDbvt::ICollide {
    PairAdder(btOverlappingPairCache& pairs, Proxy& proxy) : m_Pairs(pairs), m_Proxy(proxy) {}
    void Process(const btDbvtNode* leaf) override {
        Proxy* other = ProxyOf(leaf);
        // A queued proxy sits in the structure being searched and overlaps itself. When two queued
        // proxies find each other, the hashed cache still keeps one pair.
        if (other != &m_Proxy) m_Pairs.addOverlappingPair(&m_Proxy, other);
    }
    btOverlappingPairCache& m_Pairs;
    Proxy& m_Proxy;
};

struct Visitor : btDbvt::ICollide {
    explicit Visitor(btBroadphaseAabbCallback& callback) : m_Callback(callback) {}
    void Process(const btDbvtNode* leaf) override { m_Callback.process(ProxyOf(leaf)); }
    btBroadphaseAabbCallback& m_Callback;
};

struct Deleter : btDbvt::ICollide {
    void Process(const btDbvtNode* leaf) override { delete ProxyOf(leaf); }
};

}  // namespace

LayerBroadphase::LayerBroadphase() : m_Pairs(std::make_unique<btHashedOverlappingPairCache>()) {}

// Proxies still alive are owned here. They are freed while the trees still stand, since the leaves
// are the only way to reach the ones not in a list.
LayerBroadphase::~LayerBroadphase() {
    Deleter deleter;
    for (Bucket& b : m_Buckets) {
        if (b.tree.m_root) btDbvt::enumLeaves(b.tree.m_root, deleter);
        for (ListEntry& e : b.list) delete e.proxy;
    }
}

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int, void* userPtr,
                                                int collisionFilterGroup, int collisionFilterMask, btDispatcher*) {
    auto* p = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    p->m_uniqueId = ++m_NextId;
    p->widened = btDbvtVolume::FromMM(aabbMin, aabbMax);
    // Unsigned, so that layer 31, the sign bit of the int, counts as a single bit. Group 0x8 goes
    // to bucket 3, group 0x6 has two bits and goes to kShared.
    const auto group = static_cast<std::uint32_t>(collisionFilterGroup);
    if (group == 0)
        p->bucket = kNoLayer;
    else if (std::has_single_bit(group))
        p->bucket = std::countr_zero(group);
    else
        p->bucket = kShared;
    Insert(*p);
    NoteChanged(*p);
    return p;
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    Remove(*p);
    // The pair cache refers to the proxy by pointer, so its pairs must go before the delete below.
    m_Pairs->removeOverlappingPairsContainingProxy(p, dispatcher);
    // A proxy can die while queued, and the next pass would then follow a dangling pointer. The
    // last queued proxy takes its place; if that is the same proxy, the steps still work out.
    if (p->changedIndex >= 0) {
        Proxy* last = m_Changed.back();
        m_Changed[p->changedIndex] = last;
        last->changedIndex = p->changedIndex;
        m_Changed.pop_back();
    }
    delete p;
}

// A layer that ignores itself needs no tree: nothing of its own is ever looked for in it.
void LayerBroadphase::Insert(Proxy& p) {
    Bucket& b = m_Buckets[p.bucket];
    // Group 0x4 with mask 0x5 meets its own layer and gets a tree leaf; with mask 0x1 it gets a
    // list entry. Bodies in no layer also go to the list.
    const bool touchesItself = (p.m_collisionFilterGroup & p.m_collisionFilterMask) != 0;
    if (p.bucket == kShared || (p.bucket < kShared && touchesItself)) {
        p.leaf = b.tree.insert(p.widened, &p);
    } else {
        p.leaf = nullptr;
        p.listIndex = static_cast<std::uint32_t>(b.list.size());
        b.list.push_back({p.widened, &p});
    }
    NoteBucket(p.bucket);
}

void LayerBroadphase::Remove(Proxy& p) {
    Bucket& b = m_Buckets[p.bucket];
    if (p.leaf) {
        b.tree.remove(p.leaf);
        p.leaf = nullptr;
    } else {
        // The last entry fills the gap, so its proxy must learn its new index. List order is not
        // preserved.
        b.list[p.listIndex] = b.list.back();
        b.list[p.listIndex].proxy->listIndex = p.listIndex;
        b.list.pop_back();
    }
    NoteBucket(p.bucket);
}

void LayerBroadphase::NoteBucket(int bucket) {
    // Only buckets 0 to 31 have a bit; shifting a 32-bit value by 32 or more would be undefined.
    if (bucket >= kShared) return;
    const std::uint32_t bit = 1u << bucket;
    m_Occupied = m_Buckets[bucket].IsEmpty() ? (m_Occupied & ~bit) : (m_Occupied | bit);
}

void LayerBroadphase::NoteChanged(Proxy& p) {
    // Stamped with the pass still to come, which RemoveParted compares against.
    p.changedPass = m_Pass;
    if (p.changedIndex >= 0) return;
    p.changedIndex = static_cast<int>(m_Changed.size());
    m_Changed.push_back(&p);
}

// Bullet's own rule: a box still inside its widened box changes nothing; one that left it
// but still overlaps it is widened by the margin again; one that jumped clear starts afresh.
void LayerBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher*) {
    auto* p = static_cast<Proxy*>(proxy);
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (p->widened.Contain(box)) return;
    // With a widened box of 0..1 on an axis and a margin of 0.05, a move to 0.5..1.5 stores
    // 0.45..1.55, while a jump to 3..4 stores exactly 3..4.
    if (Intersect(p->widened, box)) box.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
    Widened(*p, box);
}

void LayerBroadphase::Widened(Proxy& p, const btDbvtVolume& box) {
    p.widened = box;
    if (p.leaf)
        m_Buckets[p.bucket].tree.update(p.leaf, p.widened);
    else
        m_Buckets[p.bucket].list[p.listIndex].box = box;
    NoteChanged(p);
}

void LayerBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayerBroadphase::GetWidenedAabb(const btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) {
    const auto* p = static_cast<const Proxy*>(proxy);
    aabbMin = p->widened.Mins();
    aabbMax = p->widened.Maxs();
}

void LayerBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (!m_Changed.empty()) {
        // Stamps and widened boxes must stay untouched until RemoveParted has run, as it relies on
        // both.
        for (Proxy* p : m_Changed) FindPairs(*p);
        RemoveParted(dispatcher);
        for (Proxy* p : m_Changed) p->changedIndex = -1;
        m_Changed.clear();
    }
    // Bullet's own broadphase rebalances its tree a little every step.
    for (Bucket& b : m_Buckets)
        if (b.tree.m_root) b.tree.optimizeIncremental(1);
    // Advances even when nothing was queued, so old stamps never match a later pass.
    ++m_Pass;
}

// Only the layers in the proxy's mask can hold a partner: a pair needs each group in the
// other's mask.
void LayerBroadphase::FindPairs(Proxy& p) {
    if (p.bucket == kNoLayer) return;
    // Each round clears the lowest set bit: mask 1101 with occupied 0101 leaves 0101, visiting
    // layer 0, then layer 2. A layer that ignores itself lacks its own bit here, so its members
    // never scan their own list.
    for (std::uint32_t layers = static_cast<std::uint32_t>(p.m_collisionFilterMask) & m_Occupied; layers != 0;
         layers &= layers - 1)
        Query(m_Buckets[std::countr_zero(layers)], p);
    if (!m_Buckets[kShared].IsEmpty()) Query(m_Buckets[kShared], p);
}

void LayerBroadphase::Query(Bucket& bucket, Proxy& p) {
    if (bucket.tree.m_root) {
        PairAdder adder(*m_Pairs, p);
        // The traversal stack is a member reused by every tree query, which spares an allocation
        // per search but allows only one traversal at a time.
        bucket.tree.collideTVNoStackAlloc(bucket.tree.m_root, p.widened, m_Stack, adder);
    }
    for (const ListEntry& e : bucket.list)
        if (e.proxy != &p && Intersect(e.box, p.widened)) m_Pairs->addOverlappingPair(&p, e.proxy);
}

// Only pairs with a side that changed this pass can have parted.
void LayerBroadphase::RemoveParted(btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = m_Pairs->getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        auto* a = static_cast<Proxy*>(pairs[i].m_pProxy0);
        auto* b = static_cast<Proxy*>(pairs[i].m_pProxy1);
        // Compares widened boxes, not exact ones, so a pair outlives a small separation.
        if ((a->changedPass == m_Pass || b->changedPass == m_Pass) && !Intersect(a->widened, b->widened)) {
            // The cache moves its last pair into this place.
            m_Pairs->removeOverlappingPair(a, b, dispatcher);
            continue;
        }
        ++i;
    }
}

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    Visitor visitor(rayCallback);
    for (Bucket& b : m_Buckets) {
        if (b.tree.m_root)
            b.tree.rayTestInternal(b.tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                                   rayCallback.m_lambda_max, aabbMin, aabbMax, m_Stack, visitor);
        // The same test as the tree's on its leaves.
        for (const ListEntry& e : b.list) {
            // Growing the box by the query's extents lets a swept box be tested as a plain ray: a
            // stored 4..5 against a query of -1..1 becomes 3..6. m_rayDirectionInverse and m_signs
            // must be filled in by the caller. The ray limit is read afresh for each entry, so a
            // callback that shortens it prunes the rest.
            const btVector3 bounds[2] = {e.box.Mins() - aabbMax, e.box.Maxs() - aabbMin};
            btScalar tmin = 1.0f;
            if (btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, tmin, 0.0f,
                           rayCallback.m_lambda_max))
                rayCallback.process(e.proxy);
        }
    }
}

// Tests widened boxes, so a proxy may be reported although its exact box lies just outside the
// bounds.
void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    Visitor visitor(callback);
    for (Bucket& b : m_Buckets) {
        if (b.tree.m_root) b.tree.collideTVNoStackAlloc(b.tree.m_root, bounds, m_Stack, visitor);
        for (const ListEntry& e : b.list)
            if (Intersect(e.box, bounds)) callback.process(e.proxy);
    }
}

void LayerBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // Keeps the origin out of the result: a single box of 5..6 gives 5..6, not 0..6. With no
    // proxies, the answer is a point at the origin.
    bool any = false;
    btDbvtVolume all = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    auto add = [&](const btDbvtVolume& v) {
        if (any) {
            Merge(all, v, all);
        } else {
            all = v;
            any = true;
        }
    };
    for (const Bucket& b : m_Buckets) {
        if (b.tree.m_root) add(b.tree.m_root->volume);
        for (const ListEntry& e : b.list) add(e.box);
    }
    aabbMin = all.Mins();
    aabbMax = all.Maxs();
}

}  // namespace engine::physics_detail

#pragma once
// The 2D physics world of one engine (private to the physics module): the Box2D world, the
// registered bodies, colliders and joints, the sync from the scene, the step and the contact sets.
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/physics/TriggerIndex2D.h"

namespace engine {

class Engine;
class Transform;

inline b2Vec2 ToB2(const Vector2& v) { return b2Vec2(v.x, v.y); }
inline Vector2 FromB2(const b2Vec2& v) { return Vector2(v.x, v.y); }

inline Collider2D* ColliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

// The pose of a transform in the plane: position (x, y) and the angle of its projected x axis.
struct Pose2D {
    Vector2 position;
    float angle = 0.0f;  // radians
};
Pose2D PoseOf(const Transform& t);
// Whether two shapes overlap, without Box2D's polygon skin (a polygon's default radius).
bool ShapesOverlap(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB);
// The transform's space mapped into a body frame.
Affine2D MapInto(const Transform& t, const b2Transform& frame);

class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The world of the engine (made on first use) and of the running engine.
    static PhysicsWorld2D& Of(Engine& engine);
    static PhysicsWorld2D& Current();

    b2World& world() { return *world_; }
    b2Body* ground() { return ground_; }
    Engine* engine() const { return engine_; }

    // Registration (from Awake) and removal (from the destructors).
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddJoint(Joint2D& j);
    void RemoveJoint(Joint2D& j);
    // A collider being destroyed: its pairs end now, with exits to the other sides.
    void ColliderDestroyed(Collider2D& c);
    void JointDestroyed(Joint2D& j);
    // A collider's shape values or settings changed: the next sync builds it again.
    void ColliderChanged(Collider2D& c);
    // A body's material was replaced: its colliders without a material of their own take it.
    void BodyMaterialChanged(Rigidbody2D& rb);
    // A body was switched on or off or moved outside the step: its trigger pairs are worked out
    // again at the next report.
    void BodyMoved(Rigidbody2D& rb);

    // Brings Box2D up to date with the scene (bodies, colliders, joints). When nothing in the
    // scene changed since the last sync but what the physics wrote itself (the kernel's edit and
    // transform-change counters tell), only materials and joints are looked at; else each body
    // and collider is checked against what it was built from, and only those that changed are
    // built again.
    void Sync();
    // One physics step of dt seconds: sync, step, write back, report contacts.
    void Step(float dt);

    // Settings.
    bool LayersCollide(int a, int b) const;
    void SetLayerMask(int layer, uint32_t mask);
    // The pairs of `layer` with each layer in `others` are set now: while a scene is being built
    // they become that scene's (even those already in the state asked for), each keeping the
    // state it had before, put back when the scene unloads (see Physics2D).
    void ClaimPairs(int layer, uint32_t others);
    uint32_t LayerMask(int layer) const { return layerMasks_[layer & 31]; }
    bool hitTriggers = true;
    bool startInColliders = true;

    // Queries (after a Sync).
    bool Accept(const Collider2D* c, int layerMask, bool triggers) const;
    template <class Fn>
    void ForEachFixture(const b2AABB& box, Fn&& fn);
    static void SortByDepth(std::vector<Collider2D*>& list);
    // Every other collider overlapping `c` under the filter, into `out` (cleared), in the
    // engine's order. Allocates nothing once `out` has grown.
    void OverlapsOf(const Collider2D& c, bool useTriggers, int layerMask, std::vector<Collider2D*>& out);
    std::vector<Collider2D*> overlapScratch;  // for the buffer queries

    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int mask) const;

    // Something was done to the Box2D world outside its step (a body, fixture or joint made,
    // moved, switched or filtered): its next step runs even when every body sleeps.
    void Touched() { ++box2dEdits_; }
    void WakeContacts(b2Body* body);
    void ApplyMass(Rigidbody2D& rb);
    // Writes the body's simulated pose to its transform.
    void WriteBack(Rigidbody2D& rb);
    std::vector<Collider2D*> CollidersOf(const Rigidbody2D& rb) const;
    // The nearest body on the collider's object or its ancestors (remembered per collider until
    // a body is made or destroyed or a parent changes).
    static Rigidbody2D* BodyOf(const Collider2D& c);
    // Changes whenever the body a collider belongs to may have changed.
    static uint64_t StructureStamp();
    // Changes whenever the components that hear a collider's contacts may have changed.
    static uint64_t HearsStamp();
    // Whether a collision enter or stay may be told to the collider's side (false only when its
    // objects' components were seen not to hear them, nothing changed since and it has no listeners).
    static bool MayHearCollision(const Collider2D& c);

private:
    void Init(Engine& engine);
    void SyncBody(Rigidbody2D& rb);
    bool NeedsSync(const Collider2D& c, uint64_t stamp) const;
    void SyncCollider(Collider2D& c, uint64_t stamp);
    void SyncJoint(Joint2D& j);
    void Attach(Collider2D& c, Rigidbody2D* rb);
    void MarkPairs(Collider2D& c);
    void Unsynced(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void DestroyOwnBody(Collider2D& c);
    void BuildFixtures(Collider2D& c, b2Body* body);
    void RefilterAll();
    void PreStep(float dt);
    void PostStep();
    void Report();

    // A touching pair, the collider created first as `a`; the sets are kept sorted by key, which
    // is creation order.
    using Key = uint64_t;
    struct Pair {
        Key key;
        Collider2D* a;
        Collider2D* b;
        // The sides' places in the near pairs' marks (trigger pairs only, which come from them).
        uint32_t slotA = 0, slotB = 0;
    };
    // One side of a near pair: the collider, its place in the marks of the colliders that
    // changed (`changedSlots_`), and what the pair's test needs of it, as of the last report it
    // changed in (a collider that did not change since has these still).
    struct NearSide {
        Collider2D* c;
        b2Body* body;
        uint32_t slot;
        int8_t layer;
        bool trigger, inWorld, hasRigidbody;
    };
    // A near pair: the collider created first as `a`.
    struct NearPair {
        Key key;
        NearSide a, b;
    };
    // The contact points of one solid pair in this step: normals from a towards b, relative
    // velocity of b minus a, before the solve. They are worked out after the step for the pairs
    // that one side may hear, else only when a delivery asks for them (`ready` false until then).
    struct CollisionData {
        Vector2 relativeVelocity;
        uint32_t first = 0, count = 0;  // in points_
        uint32_t firstTouch = 0, touches = 0;  // the pair's contacts in touching_
        bool ready = true;
        // Whether a stay may be told to a's side, to b's side, as the report began.
        bool staysA = true, staysB = true;
    };
    // What the stays of the report were worked out with: while both hold, a pair whose sides
    // both did not hear stays then still does not.
    uint64_t reportHearsStamp_ = 0, reportListenerAdds_ = 0;
    static Key KeyOf(const Collider2D& a, const Collider2D& b);
    static const Pair* FindPair(const std::vector<Pair>& set, Key key);
    void FindTriggerPairs();
    void FindCollisions();
    void ComputePoints(CollisionData& cd);
    bool HearsCollisions(Collider2D& c);
    void ContactChanged(b2Contact* contact, bool touching);
    bool PairCounts(const NearPair& p) const;
    bool PairOverlaps(const NearPair& p) const;
    const b2AABB& FatAABB(const b2Fixture* f) const;
    void AddEvents(const std::vector<Pair>& before, const std::vector<Pair>& now, ContactEvent2D enter,
                   ContactEvent2D stay, ContactEvent2D exit, bool solid);
    void Deliver(ContactEvent2D event, Collider2D& self, Collider2D& other, CollisionData* data, bool selfIsA,
                 bool duringDestroy);

    class Filter;
    class Listener;
    class Goodbye;
    friend class Filter;
    friend class Listener;
    friend class Goodbye;

    // The velocities of each contact's bodies at its first point before the solve, by contact:
    // open addressing over slots stamped with the step, so clearing costs nothing.
    class ContactVelocities {
    public:
        struct Slot {
            const b2Contact* contact = nullptr;
            uint32_t stamp = 0;
            b2Vec2 vA, vB;
        };
        void Clear();
        void Put(const b2Contact* contact, const b2Vec2& vA, const b2Vec2& vB);
        const Slot* Find(const b2Contact* contact) const;

    private:
        size_t Home(const b2Contact* contact) const;
        void Grow();
        std::vector<Slot> slots_;
        size_t used_ = 0;
        uint32_t stamp_ = 1;
    };

    // The pairs (one side at least a trigger) whose fixtures' broad-phase boxes met when one of
    // them was last looked up, kept between reports: a collider that moved inside its boxes is
    // not looked up again, its pairs are these. A box grows only when its collider moves out of
    // it, which looks that collider up again, so every pair whose boxes meet is here. Pairs
    // whose boxes parted, or with a side out of the world, are dropped as they are passed over.
    class NearPairs {
    public:
        // The pair of `x` and `y` that `make()` gives, unless theirs is there already (false then,
        // and that one stays as it is: a side is read again when its collider changes). Found by
        // the two colliders' addresses, so that finding a pair already there reads neither
        // collider.
        template <class Make>
        bool Insert(const Collider2D* x, const Collider2D* y, Make&& make) {
            const Sides s = Ordered(x, y);
            if ((pairs_.size() + 1) * 2 > slots_.size()) Reindex(slots_.empty() ? 1024 : slots_.size() * 2);
            const size_t mask = slots_.size() - 1;
            for (size_t i = Home(s);; i = (i + 1) & mask) {
                if (slots_[i] == 0) {
                    pairs_.push_back(make());
                    sides_.push_back(s);
                    slots_[i] = static_cast<uint32_t>(pairs_.size());
                    return true;
                }
                const Sides& t = sides_[slots_[i] - 1];
                if (t.lo == s.lo && t.hi == s.hi) return false;
            }
        }
        void Reserve(size_t pairs);  // room for that many without allocating
        // Fetch ahead of an Insert of `x` and `y` (hints only): the slot the pair's hash starts
        // at, then (that slot read, fetched by then) the sides of the pair it holds.
        void PrefetchHome(const Collider2D* x, const Collider2D* y) const;
        void PrefetchHeld(const Collider2D* x, const Collider2D* y) const;
        // Keeps the pairs `keep` says yes to, in their order (`keep` may update a pair's sides).
        template <class Keep>
        void Sweep(Keep&& keep) {
            size_t out = 0;
            for (size_t i = 0; i < pairs_.size(); ++i)
                if (keep(pairs_[i])) {
                    if (out != i) {
                        pairs_[out] = pairs_[i];
                        sides_[out] = sides_[i];
                    }
                    ++out;
                }
            if (out == pairs_.size()) return;
            pairs_.resize(out);
            sides_.resize(out);
            Reindex(slots_.size());
        }
        size_t size() const { return pairs_.size(); }
        const NearPair* data() const { return pairs_.data(); }

    private:
        // A pair's colliders, the lower address first: what the table compares, kept apart from
        // the pairs (a few lines of them hold the colliders of many pairs).
        struct Sides {
            const Collider2D* lo;
            const Collider2D* hi;
        };
        static Sides Ordered(const Collider2D* x, const Collider2D* y) {
            return std::less<const Collider2D*>()(x, y) ? Sides{x, y} : Sides{y, x};
        }
        size_t Home(const Sides& s) const;
        void Reindex(size_t slots);
        std::vector<NearPair> pairs_;
        std::vector<Sides> sides_;     // by pair, as pairs_
        std::vector<uint32_t> slots_;  // open addressing: a pair's place in pairs_ plus 1, 0 empty
    };
    static bool SameNearBox(const b2AABB& box, const Collider2D::NearBox& kept);
    bool NearBoxesHold(const Collider2D& c) const;
    void LookUpNear(Collider2D& c);
    bool NearBoxesMeet(const NearPair& p) const;
    // The colliders met by the look-ups of one report, in the order they were met (the one
    // looked up first): put in the near pairs after all the look-ups (or when the list is full:
    // it keeps the room it was given), so that each pair's slot in the table can be fetched a few
    // places ahead (its hash needs only the two addresses). Empty outside FindTriggerPairs.
    struct Meet {
        Collider2D* c;
        Collider2D* d;
    };
    std::vector<Meet> meets_;
    void InsertMet();
    NearSide SideOf(Collider2D& c);
    // What a near pair's test reads of a collider with one fixture, by its place in the marks
    // (one cache line each, side by side): the fixture's shape, broad-phase box, own box (that of
    // its first child, as the test takes) and its body's pose, as of the last report the
    // collider changed in. A collider's boxes and pose change only with a move or a rebuild,
    // which marks it, so the pass over the near pairs reads the side that did not change from
    // here, without its collider, fixture, proxy, tree node or body. `shape` is null for a
    // collider with no fixture or several: its test reads them.
    struct alignas(64) SlotView {
        const b2Shape* shape = nullptr;
        b2AABB fat, tight;
        b2Transform xf;
        bool polygon = false;  // its shape spans three cache lines (a circle's one)
    };
    std::vector<SlotView> slotViews_;
    void ViewSlot(const Collider2D& c);
    static void PrefetchBody(const std::vector<Rigidbody2D*>& list, size_t i);
    static void PrefetchHears(const Collider2D& c);
    static void PrefetchReceivers(const Collider2D& c, uint8_t bit);
    static void PrefetchCalled(const Collider2D& c, uint8_t bit);
    template <class List, class BitOf>
    static void PrefetchToldAhead(const List& list, size_t k, BitOf&& bitOf);
    static void PrefetchSide(const Collider2D& c);
    static void PrefetchMarked(const Collider2D& c);
    void PrefetchChain(const std::vector<Collider2D*>& list, size_t i) const;
    void PrefetchMarkedChain(const std::vector<Collider2D*>& list, size_t i) const;
    static void PrefetchShape(const SlotView& v);
    static void Refresh(NearSide& side);
    // Marks of the colliders that changed in the report being worked out, by their place in
    // the near pairs (a collider has one from its first near pair to its removal): the pairs
    // are sorted out from these bits without reading the colliders that did not change.
    std::vector<uint64_t> changedSlots_;
    std::vector<uint32_t> setSlots_;   // the bits set, cleared at the next report
    std::vector<uint32_t> freeSlots_;  // places of removed colliders, to be given again
    std::vector<uint32_t> goneSlots_;  // those of the colliders in nearGone_, free after its sweep
    uint32_t slotCount_ = 0;
    uint32_t NearSlot(Collider2D& c);
    void MarkSlot(uint32_t slot);
    bool SlotChanged(uint32_t slot) const { return (changedSlots_[slot >> 6] >> (slot & 63)) & 1u; }

    Engine* engine_ = nullptr;
    std::unique_ptr<Filter> filter_;  // outlive the Box2D world that refers to them
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Goodbye> goodbye_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    uint32_t layerMasks_[32];
    // The pairs of the collision matrix that scenes set while they were built, per loaded
    // scene in load order: each pair (lower layer * 32 + higher) with the state it had before.
    struct ScenePairs {
        int scene = 0;
        std::vector<std::pair<int, bool>> before;
    };
    std::vector<ScenePairs> scenePairs_;
    int unloadListener_ = 0;
    void KeepPairsBefore(int scene, int layer, uint32_t others);
    void PutBackScenePairs(int scene);
    void SetPair(int a, int b, bool collide);

    // In creation order (by instance id). A removal waits in the leaving list until the next use
    // of the registry (`SettleRegistry`), so many removals in a row cost one pass, not one each.
    // Until then the registry may hold removed (freed) entries: compare them, never read them.
    mutable std::vector<Rigidbody2D*> bodies_;
    mutable std::vector<Collider2D*> colliders_;
    mutable std::vector<Rigidbody2D*> leavingBodies_;
    mutable std::vector<Collider2D*> leavingColliders_;
    void SettleRegistry() const;
    std::vector<Joint2D*> joints_;

    // The sync: what the last full one saw, and what the physics changed since.
    bool resync_ = true;  // a collider waits for a full sync
    bool massDirty_ = false;
    uint64_t seenEdits_ = ~0ull, seenStructure_ = ~0ull, seenTransformChanges_ = 0;
    uint64_t ownTransformChanges_ = 0;        // made by write-backs that need no sync
    // Materials can change in place: looked at every sync. A collider leaves its place empty
    // (null), so that many leaving in a row cost one pass; the list closes up at a sync once
    // half of it is empty, order kept.
    std::vector<Collider2D*> materialColliders_;
    size_t materialHoles_ = 0;
    void LeaveMaterialList(Collider2D& c);
    void CloseMaterialList();
    // The distinct materials of materialColliders_ with their values as of the last sync that
    // looked at them all (every listed collider was built with those values then): a quiet sync
    // compares these few instead of every collider. Not used when `materialsSeenValid_` is off
    // (a collider left, or too many distinct materials).
    struct MaterialSeen {
        const PhysicsMaterial2D* material;
        float friction, bounciness;
    };
    std::vector<MaterialSeen> materialsSeen_;
    bool materialsSeenValid_ = false;
    void SeeMaterials();
    bool MaterialsChanged() const;

    // Box2D's own work: a step in which no body is awake and nothing was done to the Box2D world
    // since its last step (with the same step length) would change nothing, so it is not run.
    uint64_t box2dEdits_ = 0, steppedEdits_ = ~0ull;
    float steppedDt_ = 0.0f;
    bool awake_ = true;  // some non-static body is awake (worked out by PreStep)

    std::vector<Pair> triggers_;
    std::vector<Pair> collisions_;
    // A collider's removal takes its pairs out of the two sets by leaving them in place with no
    // sides (`a` null) until the next report drops them. The first removal after the sets
    // changed looks through them; a second one sorts where each collider's pairs are
    // (`pairPlaces_`: collider, set, index), so many removals in one frame cost one pass.
    struct PairPlace {
        const Collider2D* collider;
        uint32_t set, index;
    };
    std::vector<PairPlace> pairPlaces_;
    bool pairPlacesValid_ = false;
    int removalsSinceReport_ = 0;
    size_t deadPairs_ = 0;
    // Calls `each(trigger, pair)` for every live pair of `c`, triggers first, each set in its
    // order, and leaves them without sides.
    template <class Each>
    void TakePairsOf(const Collider2D& c, Each&& each);
    void DropDeadPairs();
    bool triggersStale_ = true;  // every trigger pair is worked out again at the next report
    uint64_t reportSerial_ = 0;
    std::vector<Collider2D*> marked_;  // for the next report
    int triggersInWorld_ = 0;
    ContactVelocities preSolve_;
    bool stepping_ = false;

    // Working storage of the step, kept so that a steady step allocates nothing.
    std::vector<ShapePrimitive2D> shapes_;
    struct WriteEntry {
        int depth;
        bool moved;  // by the step; else written only if something above it moved
        Rigidbody2D* rb;
        uint32_t order;  // place in the list before sorting: equal depths keep it
    };
    std::vector<WriteEntry> writeOrder_;
    std::vector<Collider2D*> changed_;
    NearPairs near_;
    // The triggers in the world as of the last report, each by its fixtures' broad-phase boxes
    // together: what a collider that is no trigger is looked up in (it meets triggers only).
    TriggerIndex2D triggerIndex_;
    void IndexTrigger(Collider2D& c);
    std::vector<const Collider2D*> nearGone_;  // removed since the last report, with near pairs
    std::vector<Pair> nextTriggers_, freshTriggers_, mergedTriggers_, nextCollisions_;
    // The touching solid contacts, kept from Box2D's begin and end calls instead of a walk over
    // every contact after each step: sorted by pair key, then contact. The changes since the
    // last report are gathered in `touchChanges_` (in the order Box2D made them) and merged in.
    struct Touching {
        Key key;
        b2Contact* contact;
        Collider2D* a;  // the pair's colliders, a created first
        Collider2D* b;
        bool operator<(const Touching& o) const { return key != o.key ? key < o.key : contact < o.contact; }
        bool Same(const Touching& o) const { return key == o.key && contact == o.contact; }
    };
    struct TouchChange {
        Touching touch;
        bool touching;
        uint32_t order;  // place in the list before sorting: changes of one contact keep it
    };
    std::vector<Touching> touching_, nextTouching_;
    std::vector<TouchChange> touchChanges_;
    std::vector<b2Contact*> orderScratch_;
    std::vector<CollisionData> collisionData_;
    std::vector<ContactPoint2D> points_;
    // The contacts of the step being told. A collider destroyed meanwhile (a handler may unload
    // a scene at once) is cleared from them by RemoveCollider.
    struct Event {
        ContactEvent2D kind;
        Collider2D* a;
        Collider2D* b;
        int data;  // in collisionData_, or -1, or one of:
    };
    static constexpr int kAllTriggerStays = -2;    // every pair of nextTriggers_ stays
    static constexpr int kAllCollisionStays = -3;  // every pair of nextCollisions_ stays
    std::vector<Event> events_;
    bool delivering_ = false;
    uint64_t colliderRemovals_ = 0;  // counts RemoveCollider: while it holds, every collider seen lives
    bool Registered(int colliderId) const;
    std::vector<std::unique_ptr<Collision2D>> collisionPool_;  // one per nested delivery
    size_t deliverDepth_ = 0;
};

template <class Fn>
void PhysicsWorld2D::ForEachFixture(const b2AABB& box, Fn&& fn) {
    struct Callback : b2QueryCallback {
        Fn* fn;
        bool ReportFixture(b2Fixture* f) override {
            (*fn)(f);
            return true;
        }
    } cb;
    cb.fn = &fn;
    world_->QueryAABB(&cb, box);
}

}  // namespace engine

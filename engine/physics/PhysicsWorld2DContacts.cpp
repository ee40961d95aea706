// The 2D physics world's contacts: trigger and solid pairs, their points and velocities, and the per-step report.
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// A polygon's corners, or an edge's two ends (copied into `ends`); none for a circle.
int Corners(const b2Shape* s, b2Vec2 (&ends)[2], const b2Vec2*& at) {
    switch (s->GetType()) {
    case b2Shape::e_polygon: {
        const auto* p = static_cast<const b2PolygonShape*>(s);
        at = p->m_vertices;
        return p->m_count;
    }
    case b2Shape::e_edge: {
        const auto* e = static_cast<const b2EdgeShape*>(s);
        ends[0] = e->m_vertex1;
        ends[1] = e->m_vertex2;
        at = ends;
        return 2;
    }
    default: return 0;
    }
}

// Whether a side of the convex shape `a` has every corner of `b` strictly outside it. Two convex
// shapes that do not meet have such a side on one of them; an edge's sides are the edge both ways
// and a line square to it through each end.
bool ASideParts(const b2Vec2* a, int na, const b2Transform& xfA, const b2Vec2* b, int nb, const b2Transform& xfB) {
    b2Transform rel = b2MulT(xfA, xfB);
    b2Vec2 corners[b2_maxPolygonVertices];
    for (int k = 0; k < nb; ++k) corners[k] = b2Mul(rel, b[k]);
    int sides = na == 2 ? 4 : na;
    for (int i = 0; i < sides; ++i) {
        // A point of the side and its outward normal, unnormalised.
        b2Vec2 from = i < na ? a[i] : a[i - 2];
        b2Vec2 out = i < na ? b2Cross(a[(i + 1) % na] - a[i], 1.0f) : a[i - 2] - a[3 - i];
        bool parted = true;
        for (int k = 0; k < nb && parted; ++k) parted = b2Dot(out, corners[k] - from) > 0.0f;
        if (parted) return true;
    }
    return false;
}

}  // namespace

bool ShapesOverlap(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB) {
    b2DistanceInput in;
    in.proxyA.Set(a, 0);
    in.proxyB.Set(b, 0);
    auto unskin = [](const b2Shape* s, b2DistanceProxy& p) {
        bool skinned = s->GetType() == b2Shape::e_polygon || s->GetType() == b2Shape::e_edge;
        if (skinned && s->m_radius == b2_polygonRadius) p.m_radius = 0.0f;
    };
    unskin(a, in.proxyA);
    unskin(b, in.proxyB);
    in.transformA = xfA;
    in.transformB = xfB;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    if (out.distance < 10.0f * b2_epsilon) return true;
    // The distance search can stop a rounding's width short of the origin when it lies on the
    // line between two of its corners (a box centred on another, a bigger one: 1.3e-6 apart at
    // 20 units; two squares overlapping corner to corner on their diagonal). Near that, polygons
    // and edges are settled by their sides: they overlap unless a side of one parts them.
    if (out.distance >= b2_linearSlop) return false;
    b2Vec2 endsA[2], endsB[2];
    const b2Vec2* ca = nullptr;
    const b2Vec2* cb = nullptr;
    int na = Corners(a, endsA, ca), nb = Corners(b, endsB, cb);
    if (na && nb) return !ASideParts(ca, na, xfA, cb, nb, xfB) && !ASideParts(cb, nb, xfB, ca, na, xfA);
    // A circle: a shape whose middle lies inside the other overlaps it, whatever the search found
    // (a circle's own radius covers the rest).
    auto middle = [](const b2Shape* s, b2Vec2& at) {
        switch (s->GetType()) {
        case b2Shape::e_polygon: at = static_cast<const b2PolygonShape*>(s)->m_centroid; return true;
        case b2Shape::e_circle: at = static_cast<const b2CircleShape*>(s)->m_p; return true;
        case b2Shape::e_edge: {
            const auto* e = static_cast<const b2EdgeShape*>(s);
            at = 0.5f * (e->m_vertex1 + e->m_vertex2);
            return true;
        }
        default: return false;
        }
    };
    b2Vec2 m;
    if (middle(b, m) && a->TestPoint(xfA, b2Mul(xfB, m))) return true;
    return middle(a, m) && b->TestPoint(xfB, b2Mul(xfA, m));
}

// ---------------------------------------------------------------- contact velocities

size_t PhysicsWorld2D::ContactVelocities::Home(const b2Contact* contact) const {
    auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(contact));
    return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & (slots_.size() - 1);
}

void PhysicsWorld2D::ContactVelocities::Clear() {
    if (used_ == 0) return;
    used_ = 0;
    if (++stamp_ == 0) {  // the stamps wrapped: start them again
        for (Slot& s : slots_) s.stamp = 0;
        stamp_ = 1;
    }
}

void PhysicsWorld2D::ContactVelocities::Grow() {
    std::vector<Slot> old = std::move(slots_);
    uint32_t live = stamp_;
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    used_ = 0;
    stamp_ = 1;
    for (const Slot& s : old)
        if (s.stamp == live) Put(s.contact, s.vA, s.vB);
}

void PhysicsWorld2D::ContactVelocities::Put(const b2Contact* contact, const b2Vec2& vA, const b2Vec2& vB) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = Home(contact);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.stamp != stamp_) {
            s = Slot{contact, stamp_, vA, vB};
            ++used_;
            return;
        }
        if (s.contact == contact) {
            s.vA = vA;
            s.vB = vB;
            return;
        }
    }
}

const PhysicsWorld2D::ContactVelocities::Slot* PhysicsWorld2D::ContactVelocities::Find(const b2Contact* contact) const {
    if (used_ == 0) return nullptr;
    size_t mask = slots_.size() - 1;
    for (size_t i = Home(contact);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.stamp != stamp_) return nullptr;
        if (s.contact == contact) return &s;
    }
}

// ---------------------------------------------------------------- near pairs

size_t PhysicsWorld2D::NearPairs::Home(const Sides& s) const {
    const auto lo = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(s.lo) >> 4);
    const auto hi = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(s.hi) >> 4);
    return static_cast<size_t>(((lo * 0x9E3779B97F4A7C15ull) ^ (hi * 0xC2B2AE3D27D4EB4Full)) >> 32) & (slots_.size() - 1);
}

[[gnu::always_inline]] inline void PhysicsWorld2D::NearPairs::PrefetchHome(const Collider2D* x,
                                                                        const Collider2D* y) const {
    if (slots_.empty()) return;
    const Sides s = Ordered(x, y);
    Prefetch(&slots_[Home(s)]);
}

[[gnu::always_inline]] inline void PhysicsWorld2D::NearPairs::PrefetchHeld(const Collider2D* x,
                                                                        const Collider2D* y) const {
    if (slots_.empty()) return;
    const Sides s = Ordered(x, y);
    if (const uint32_t held = slots_[Home(s)]) Prefetch(&sides_[held - 1]);
}

void PhysicsWorld2D::NearPairs::Reindex(size_t slots) {
    slots_.assign(slots, 0u);
    const size_t mask = slots_.size() - 1;
    for (size_t p = 0; p < pairs_.size(); ++p) {
        size_t i = Home(sides_[p]);
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = static_cast<uint32_t>(p + 1);
    }
}

void PhysicsWorld2D::NearPairs::Reserve(size_t pairs) {
    if (pairs > pairs_.capacity()) pairs_.reserve(std::max(pairs, pairs_.capacity() * 2));
    if (pairs > sides_.capacity()) sides_.reserve(std::max(pairs, sides_.capacity() * 2));
    size_t slots = 1024;
    while (slots < pairs * 2) slots *= 2;
    if (slots > slots_.size()) Reindex(slots);
}

// ---------------------------------------------------------------- marks of changed colliders

uint32_t PhysicsWorld2D::NearSlot(Collider2D& c) {
    if (c.nearSlot_ != ~0u) return c.nearSlot_;
    if (!freeSlots_.empty()) {
        c.nearSlot_ = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        c.nearSlot_ = slotCount_++;
        if (changedSlots_.size() * 64 < slotCount_) changedSlots_.push_back(0);
        slotViews_.emplace_back();
    }
    // Looked up as it changed: marked like the others that did.
    if (c.changedInReport_ == reportSerial_) MarkSlot(c.nearSlot_);
    ViewSlot(c);  // found in the broad phase: in the world
    return c.nearSlot_;
}

// What the look-up of a collider that left its boxes reads, fetched in stages a few places ahead
// in the list, each stage reading only what an earlier one fetched: the collider, then its lists
// of fixtures and kept boxes, its first fixture, that fixture's proxy, the proxy's node in the
// broad-phase tree, and last (for one that is no trigger, looked up in the index of the
// triggers) the index's cell at its box's corner, then that cell's first entry. (Colliders in
// the world: their fixtures have proxies.) (Four places between stages: a stage's fetch has
// four look-ups' time to arrive before the next stage reads it.)
[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchChain(const std::vector<Collider2D*>& list, size_t i) const {
    constexpr size_t kCollider = 26, kLists = 22, kFixture = 18, kProxy = 14, kNode = 10, kCell = 6, kEntry = 2;
    const size_t n = list.size();
    if (i + kCollider < n) {
        const Collider2D* c = list[i + kCollider];
        Prefetch(&c->fixtures_);
        Prefetch(&c->nearBoxes_);
    }
    if (i + kLists < n) {
        const Collider2D* c = list[i + kLists];
        Prefetch(c->fixtures_.data());
        Prefetch(c->nearBoxes_.data());
    }
    if (i + kFixture < n && !list[i + kFixture]->fixtures_.empty()) Prefetch(list[i + kFixture]->fixtures_.front());
    if (i + kProxy < n && !list[i + kProxy]->fixtures_.empty()) {
        Prefetch(&list[i + kProxy]->fixtures_.front()->GetAABB(0));
    }
    if (i + kNode < n && !list[i + kNode]->fixtures_.empty()) Prefetch(&FatAABB(list[i + kNode]->fixtures_.front()));
    if (i + kCell < n && !list[i + kCell]->fixtures_.empty() && !list[i + kCell]->builtTrigger_)
        triggerIndex_.PrefetchCell(FatAABB(list[i + kCell]->fixtures_.front()));
    if (i + kEntry < n && !list[i + kEntry]->fixtures_.empty() && !list[i + kEntry]->builtTrigger_)
        triggerIndex_.PrefetchFirstEntry(FatAABB(list[i + kEntry]->fixtures_.front()));
}

// What the pass over the marked colliders reads of each (some entries null: removed since),
// fetched in stages four places apart, each reading only what an earlier one fetched: the
// collider, then its lists of fixtures and kept boxes and its Box2D body, its first fixture,
// that fixture's proxy and shape, and last the proxy's node in the broad-phase tree. (The last
// two for a collider in the world only: one whose body is switched off keeps its fixtures, but
// they have no proxies, and a missing proxy's id is no node's.)
[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchMarkedChain(const std::vector<Collider2D*>& list,
                                                                     size_t i) const {
    constexpr size_t kCollider = 26, kLists = 22, kFixture = 18, kProxy = 14, kNode = 10;
    const size_t n = list.size();
    auto at = [&](size_t k) -> const Collider2D* { return i + k < n ? list[i + k] : nullptr; };
    auto inWorld = [&](size_t k) -> const Collider2D* {
        const Collider2D* c = at(k);
        return c && !c->fixtures_.empty() && c->body_ && c->body_->IsEnabled() ? c : nullptr;
    };
    if (const Collider2D* c = at(kCollider)) PrefetchMarked(*c);
    if (const Collider2D* c = at(kLists)) {
        Prefetch(c->fixtures_.data());
        Prefetch(c->nearBoxes_.data());
        if (c->body_) Prefetch(c->body_);
    }
    if (const Collider2D* c = at(kFixture); c && !c->fixtures_.empty()) Prefetch(c->fixtures_.front());
    if (const Collider2D* c = inWorld(kProxy)) {
        const b2Fixture* f = c->fixtures_.front();
        Prefetch(&f->GetAABB(0));
        Prefetch(f->GetShape());
    }
    if (const Collider2D* c = inWorld(kNode)) Prefetch(&FatAABB(c->fixtures_.front()));
}

// For a collider in the world with a place in the marks.
void PhysicsWorld2D::ViewSlot(const Collider2D& c) {
    SlotView& v = slotViews_[c.nearSlot_];
    if (c.fixtures_.size() != 1) {
        v.shape = nullptr;
        return;
    }
    const b2Fixture* f = c.fixtures_.front();
    v.shape = f->GetShape();
    v.polygon = v.shape->GetType() == b2Shape::e_polygon;
    v.fat = FatAABB(f);
    v.tight = f->GetAABB(0);
    v.xf = f->GetBody()->GetTransform();
}

void PhysicsWorld2D::MarkSlot(uint32_t slot) {
    changedSlots_[slot >> 6] |= uint64_t{1} << (slot & 63);
    setSlots_.push_back(slot);
}

PhysicsWorld2D::NearSide PhysicsWorld2D::SideOf(Collider2D& c) {
    NearSide side{&c, nullptr, NearSlot(c), 0, false, false, false};
    Refresh(side);
    return side;
}

void PhysicsWorld2D::Refresh(NearSide& side) {
    const Collider2D& c = *side.c;
    side.body = c.body_;
    // The layer it was built with: that of its object for a collider in the world (a change of
    // layer builds it again at the sync before the step), without reading the object.
    side.layer = static_cast<int8_t>(c.builtLayer_);
    side.trigger = c.builtTrigger_;
    side.inWorld = c.reportedInWorld_;
    side.hasRigidbody = c.rigidbody_ != nullptr;
}

bool PhysicsWorld2D::SameNearBox(const b2AABB& box, const Collider2D::NearBox& kept) {
    return box.lowerBound.x == kept.lx && box.lowerBound.y == kept.ly && box.upperBound.x == kept.ux &&
           box.upperBound.y == kept.uy;
}

// Whether the collider's fixtures are where they were when it was last looked up: the same
// number of them with the same broad-phase boxes, and its trigger flag as it was.
bool PhysicsWorld2D::NearBoxesHold(const Collider2D& c) const {
    if (c.nearBoxes_.empty() || c.nearBoxes_.size() != c.fixtures_.size() || c.nearTrigger_ != c.builtTrigger_)
        return false;
    for (size_t i = 0; i < c.fixtures_.size(); ++i) {
        if (!SameNearBox(FatAABB(c.fixtures_[i]), c.nearBoxes_[i])) return false;
    }
    return true;
}

// A trigger in the world, by its fixtures' broad-phase boxes as they are now, into the index.
void PhysicsWorld2D::IndexTrigger(Collider2D& c) {
    b2AABB box = FatAABB(c.fixtures_.front());
    for (size_t i = 1; i < c.fixtures_.size(); ++i) box.Combine(FatAABB(c.fixtures_[i]));
    c.triggerItem_ = triggerIndex_.Place(c.triggerItem_, box, &c);
}

// The colliders whose fixtures' broad-phase boxes meet one of this one's, into the near pairs
// (those where one side at least is a trigger), and its boxes as they are now. A trigger looks in
// the broad phase (it meets every fixture); one that is no trigger meets triggers only, and looks
// in the index of them (brought up to date with every collider marked for this report before
// any is looked up; a trigger of several fixtures is there by their boxes together, so it may
// be met where none of its own boxes is: the pass over the near pairs drops that one).
// (The colliders met go to `meets_`, put in the near pairs once every changed collider is looked
// up; a list that is full is put in at once instead of growing: no look-up reads the near pairs.)
void PhysicsWorld2D::LookUpNear(Collider2D& c) {
    c.nearBoxes_.resize(c.fixtures_.size());
    c.nearTrigger_ = c.builtTrigger_;
    auto meet = [&](Collider2D* d) {
        if (meets_.size() == meets_.capacity()) InsertMet();
        meets_.push_back({&c, d});
    };
    for (size_t i = 0; i < c.fixtures_.size(); ++i) {
        const b2AABB& box = FatAABB(c.fixtures_[i]);
        c.nearBoxes_[i] = {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y};
        if (!c.builtTrigger_) {
            triggerIndex_.Query(box, [&](Collider2D* d) {
                if (d != &c) meet(d);
            });
            continue;
        }
        ForEachFixture(box, [&](b2Fixture* g) {
            Collider2D* d = ColliderOf(g);
            if (d && d != &c) meet(d);
        });
    }
}

// The pairs met so far, into the near pairs (each unless it is there) in the order they were
// met: the same pairs, places in the marks and order in the near pairs as putting each in as it
// was met. (Fetched in two stages: a pair already there, the usual case, takes little time here.)
void PhysicsWorld2D::InsertMet() {
    constexpr size_t kMeetFar = 16, kMeetNear = 8;
    for (size_t j = 0; j < meets_.size(); ++j) {
        if (j + kMeetFar < meets_.size()) near_.PrefetchHome(meets_[j + kMeetFar].c, meets_[j + kMeetFar].d);
        if (j + kMeetNear < meets_.size()) near_.PrefetchHeld(meets_[j + kMeetNear].c, meets_[j + kMeetNear].d);
        Collider2D& c = *meets_[j].c;
        Collider2D& d = *meets_[j].d;
        near_.Insert(&c, &d, [&] {
            Collider2D* lo = c.GetInstanceID() < d.GetInstanceID() ? &c : &d;
            Collider2D* hi = lo == &c ? &d : &c;
            lo->inNearPairs_ = hi->inNearPairs_ = true;
            return NearPair{KeyOf(c, d), SideOf(*lo), SideOf(*hi)};
        });
    }
    meets_.clear();
}

// Whether a fixture of one side meets a fixture of the other in the broad phase (their boxes now).
bool PhysicsWorld2D::NearBoxesMeet(const NearPair& p) const {
    const SlotView& va = slotViews_[p.a.slot];
    const SlotView& vb = slotViews_[p.b.slot];
    if (va.shape && vb.shape) return b2TestOverlap(va.fat, vb.fat);
    const Collider2D& a = *p.a.c;
    const Collider2D& b = *p.b.c;
    for (const b2Fixture* f : a.fixtures_) {
        const b2AABB& box = FatAABB(f);
        for (const b2Fixture* g : b.fixtures_)
            if (b2TestOverlap(box, FatAABB(g))) return true;
    }
    return false;
}

// ---------------------------------------------------------------- contacts

PhysicsWorld2D::Key PhysicsWorld2D::KeyOf(const Collider2D& a, const Collider2D& b) {
    auto x = static_cast<uint32_t>(a.GetInstanceID()), y = static_cast<uint32_t>(b.GetInstanceID());
    if (y < x) std::swap(x, y);
    return (static_cast<Key>(x) << 32) | y;
}

const PhysicsWorld2D::Pair* PhysicsWorld2D::FindPair(const std::vector<Pair>& set, Key key) {
    auto it = std::lower_bound(set.begin(), set.end(), key, [](const Pair& p, Key k) { return p.key < k; });
    return it != set.end() && it->key == key && it->a ? &*it : nullptr;  // a removed pair has no sides
}

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    Key k = KeyOf(a, b);
    return FindPair(triggers_, k) || FindPair(collisions_, k);
}

bool PhysicsWorld2D::IsTouchingLayers(const Collider2D& c, int mask) const {
    auto check = [&](const std::vector<Pair>& set) {
        for (const Pair& p : set) {
            const Collider2D* other = p.a == &c ? p.b : (p.b == &c ? p.a : nullptr);
            if (other && ((static_cast<uint32_t>(mask) >> (other->gameObject().layer() & 31)) & 1u)) return true;
        }
        return false;
    };
    return check(triggers_) || check(collisions_);
}

const b2AABB& PhysicsWorld2D::FatAABB(const b2Fixture* f) const {
    // A fixture's AABB is the first member of its broad-phase proxy, next to the proxy's id.
    const auto* proxy = reinterpret_cast<const b2FixtureProxy*>(&f->GetAABB(0));
    return world_->GetContactManager().m_broadPhase.GetFatAABB(proxy->proxyId);
}

// Whether the two sides of a near pair, both in the world and one at least a trigger, may form a
// trigger pair (their shapes aside).
bool PhysicsWorld2D::PairCounts(const NearPair& p) const {
    if (p.a.body == p.b.body || (!p.a.hasRigidbody && !p.b.hasRigidbody)) return false;
    return LayersCollide(p.a.layer, p.b.layer);
}

// Whether the shapes of a trigger pair overlap: a trigger's fixture against a fixture of the other
// whose broad-phase box it meets, the trigger created first tried first.
bool PhysicsWorld2D::PairOverlaps(const NearPair& p) const {
    const SlotView& va = slotViews_[p.a.slot];
    const SlotView& vb = slotViews_[p.b.slot];
    if (va.shape && vb.shape) {
        auto one = [](const SlotView& t, const SlotView& o) {
            return b2TestOverlap(o.fat, t.tight) && ShapesOverlap(t.shape, t.xf, o.shape, o.xf);
        };
        return (p.a.trigger && one(va, vb)) || (p.b.trigger && one(vb, va));
    }
    auto test = [&](const Collider2D& t, const Collider2D& o) {
        for (b2Fixture* f : t.fixtures_) {
            const b2AABB& box = f->GetAABB(0);
            for (b2Fixture* g : o.fixtures_) {
                if (!b2TestOverlap(FatAABB(g), box)) continue;
                if (ShapesOverlap(f->GetShape(), f->GetBody()->GetTransform(), g->GetShape(),
                                  g->GetBody()->GetTransform()))
                    return true;
            }
        }
        return false;
    };
    return (p.a.trigger && test(*p.a.c, *p.b.c)) || (p.b.trigger && test(*p.b.c, *p.a.c));
}

// Trigger pairs, from the final poses, for every pair kind Box2D leaves out. The colliders that
// moved or changed since the last report were marked; a pair of two unmarked colliders stands
// as it was, the near pairs of the marked ones are tested again (a marked collider that left
// its broad-phase boxes looked up in the broad phase first).
void PhysicsWorld2D::FindTriggerPairs() {
    SettleRegistry();
    for (uint32_t slot : setSlots_) changedSlots_[slot >> 6] = 0;
    setSlots_.clear();
    if (!nearGone_.empty()) {
        // Removed colliders leave their near pairs before anything else is put in (a new
        // collider may have their place in memory): compared as pointers only. Their places in
        // the marks are given to colliders looked up from now on.
        std::sort(nearGone_.begin(), nearGone_.end());
        auto gone = [&](const Collider2D* c) { return std::binary_search(nearGone_.begin(), nearGone_.end(), c); };
        near_.Sweep([&](const NearPair& p) { return !gone(p.a.c) && !gone(p.b.c); });
        freeSlots_.insert(freeSlots_.end(), goneSlots_.begin(), goneSlots_.end());
        goneSlots_.clear();
        nearGone_.clear();
    }
    if (triggersStale_) {
        triggersStale_ = false;
        for (Collider2D* c : colliders_) MarkPairs(*c);
    }
    ++reportSerial_;
    if (marked_.empty()) {  // nothing moved or changed: the pairs stand
        nextTriggers_ = triggers_;
        return;
    }
    changed_.clear();
    // One pass over the marked colliders: what each is in the world as, its place in the index of
    // the triggers and in the marks, whether its fixtures left the boxes it was last looked up
    // with (those that did are looked up below) and its view; each collider, its fixture, proxy
    // and tree node read once. (A collider's boxes, fixtures and view depend on itself alone, so
    // they are worked out before the index holds every marked trigger; the look-ups wait for it.)
    for (size_t i = 0; i < marked_.size(); ++i) {
        PrefetchMarkedChain(marked_, i);
        Collider2D* c = marked_[i];
        if (!c) continue;  // removed since it was marked
        bool in = !c->fixtures_.empty() && c->body_ && c->body_->IsEnabled();
        triggersInWorld_ += (in && c->builtTrigger_) - (c->reportedInWorld_ && c->reportedTrigger_);
        c->reportedInWorld_ = in;
        c->reportedTrigger_ = c->builtTrigger_;
        if (in && c->builtTrigger_) IndexTrigger(*c);
        else if (c->triggerItem_ != TriggerIndex2D::kNone) {
            triggerIndex_.Remove(c->triggerItem_);
            c->triggerItem_ = TriggerIndex2D::kNone;
        }
        if (c->nearSlot_ != ~0u) MarkSlot(c->nearSlot_);
        if (!in) {
            c->nearBoxes_.clear();  // looked up again when it comes back
            continue;
        }
        if (!NearBoxesHold(*c)) changed_.push_back(c);
        // (One given its place in the marks by a pair put in later has its view made then.)
        if (c->nearSlot_ != ~0u) ViewSlot(*c);
    }
    marked_.clear();
    nextTriggers_.clear();
    for (const Pair& p : triggers_)
        if (!SlotChanged(p.slotA) && !SlotChanged(p.slotB)) nextTriggers_.push_back(p);
    // The colliders that left their boxes are looked up in the order they were marked. With no
    // trigger in the world no pair can form: they are not looked up (their kept boxes and trigger
    // flag stay as they were), and their near pairs stay, with their sides read again. (Their
    // views were made in the pass above in any case: a pair's side that did not change is read
    // from its view.)
    const bool look = triggersInWorld_ > 0;
    if (look) {
        for (size_t i = 0; i < changed_.size(); ++i) {
            PrefetchChain(changed_, i);
            LookUpNear(*changed_[i]);
        }
    }
    InsertMet();
    // The near pairs with a side that changed are tested again, in one pass over them, with the
    // sides that changed read again: those whose boxes parted, with a side out of the world or
    // without a trigger go; the others whose shapes overlap are the fresh trigger pairs. (The
    // pass reads the sides of the other pairs from the pairs themselves: every collider that
    // changed has its sides in its pairs read again here.)
    freshTriggers_.clear();
    const NearPair* first = near_.data();
    const size_t count = near_.size();
    near_.Sweep([&](NearPair& p) {
        // The memory of the pairs a little ahead that changed is fetched while this one is
        // tested: their colliders first, then their fixtures (read from the colliders by then).
        size_t at = static_cast<size_t>(&p - first);
        if (at + kAheadFar < count) {
            // The views of both sides, and what Refresh reads of a side that changed.
            const NearPair& q = first[at + kAheadFar];
            bool changedA = SlotChanged(q.a.slot), changedB = SlotChanged(q.b.slot);
            if (changedA || changedB) {
                Prefetch(&slotViews_[q.a.slot]);
                Prefetch(&slotViews_[q.b.slot]);
                if (changedA) PrefetchSide(*q.a.c);
                if (changedB) PrefetchSide(*q.b.c);
            }
        }
        if (at + kAheadNear < count) {
            const NearPair& q = first[at + kAheadNear];
            if (SlotChanged(q.a.slot) || SlotChanged(q.b.slot)) {
                PrefetchShape(slotViews_[q.a.slot]);
                PrefetchShape(slotViews_[q.b.slot]);
            }
        }
        bool changedA = SlotChanged(p.a.slot), changedB = SlotChanged(p.b.slot);
        if (!changedA && !changedB) return true;
        if (changedA) Refresh(p.a);
        if (changedB) Refresh(p.b);
        if (!look) return true;
        if (!p.a.inWorld || !p.b.inWorld) return false;
        if (!p.a.trigger && !p.b.trigger) return false;
        if (!NearBoxesMeet(p)) return false;
        if (PairCounts(p) && PairOverlaps(p)) freshTriggers_.push_back({p.key, p.a.c, p.b.c, p.a.slot, p.b.slot});
        return true;
    });
    if (freshTriggers_.empty()) return;
    // (Found in the near pairs' order: the keys' until pairs part and meet again, which go to its
    // end. Only the part from the first pair out of order on is sorted; the unchanged pairs, the
    // part before it and the sorted part are then merged into one list, the one the set takes
    // its turn in: keys are unique, so the result is the whole list sorted.)
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    const auto inOrder = std::is_sorted_until(freshTriggers_.begin(), freshTriggers_.end(), byKey);
    std::sort(inOrder, freshTriggers_.end(), byKey);
    using Run = std::vector<Pair>::const_iterator;
    Run x = nextTriggers_.cbegin(), y = freshTriggers_.cbegin(), z = inOrder;
    const Run xEnd = nextTriggers_.cend(), yEnd = inOrder, zEnd = freshTriggers_.cend();
    mergedTriggers_.clear();
    while (y != yEnd && z != zEnd) {
        Run& least = z->key < y->key ? z : y;
        while (x != xEnd && !(least->key < x->key)) mergedTriggers_.push_back(*x++);
        mergedTriggers_.push_back(*least++);
    }
    if (y != yEnd) std::merge(x, xEnd, y, yEnd, std::back_inserter(mergedTriggers_), byKey);
    else std::merge(x, xEnd, z, zEnd, std::back_inserter(mergedTriggers_), byKey);
    nextTriggers_.swap(mergedTriggers_);
}

// A solid contact began or stopped touching (Box2D's begin and end calls: inside the step, and
// outside it when a fixture, body or contact goes). Noted for the next report.
void PhysicsWorld2D::ContactChanged(b2Contact* contact, bool touching) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) return;  // trigger pairs are worked out apart
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    // Only pairs with a body count; every end is noted (one without its begin changes nothing).
    if (touching && !ca->rigidbody_ && !cb->rigidbody_) return;
    if (cb->GetInstanceID() < ca->GetInstanceID()) std::swap(ca, cb);
    touchChanges_.push_back({{KeyOf(*ca, *cb), contact, ca, cb}, touching, static_cast<uint32_t>(touchChanges_.size())});
}

// Solid pairs: Box2D's touching contacts (kept from its begin and end calls), with their points
// as seen from the pair's a for the pairs one side may hear.
void PhysicsWorld2D::FindCollisions() {
    if (!touchChanges_.empty()) {
        // The last change of each contact holds; merged into the sorted set.
        // (Ties by the order the changes came in: stable without std::stable_sort's buffer.)
        std::sort(touchChanges_.begin(), touchChanges_.end(), [](const TouchChange& x, const TouchChange& y) {
            if (x.touch < y.touch) return true;
            if (y.touch < x.touch) return false;
            return x.order < y.order;
        });
        nextTouching_.clear();
        size_t i = 0;
        for (size_t j = 0; j < touchChanges_.size();) {
            size_t group = j + 1;
            while (group < touchChanges_.size() && touchChanges_[group].touch.Same(touchChanges_[j].touch)) ++group;
            const TouchChange& last = touchChanges_[group - 1];
            while (i < touching_.size() && touching_[i] < last.touch) nextTouching_.push_back(touching_[i++]);
            if (i < touching_.size() && touching_[i].Same(last.touch)) ++i;
            if (last.touching) nextTouching_.push_back(last.touch);
            j = group;
        }
        for (; i < touching_.size(); ++i) nextTouching_.push_back(touching_[i]);
        touching_.swap(nextTouching_);
        touchChanges_.clear();
    }
    nextCollisions_.clear();
    collisionData_.clear();
    points_.clear();
    for (size_t i = 0; i < touching_.size(); ++i) {
        const Touching& t = touching_[i];
        if (i == 0 || touching_[i - 1].key != t.key) {
            nextCollisions_.push_back({t.key, t.a, t.b});
            CollisionData cd;
            cd.firstTouch = static_cast<uint32_t>(i);
            cd.ready = false;
            collisionData_.push_back(cd);
        }
        ++collisionData_.back().touches;
    }
    constexpr uint8_t stay = Component::kCollisionStay2D;
    for (size_t k = 0; k < nextCollisions_.size(); ++k) {
        Collider2D& a = *nextCollisions_[k].a;
        Collider2D& b = *nextCollisions_[k].b;
        CollisionData& cd = collisionData_[k];
        bool hearsA = HearsCollisions(a), hearsB = HearsCollisions(b);
        // As the report's own test for a stay.
        cd.staysA = (a.hears_ & stay) || a.hearsStamp_ != HearsStamp() || !a.listeners_.empty();
        cd.staysB = (b.hears_ & stay) || b.hearsStamp_ != HearsStamp() || !b.listeners_.empty();
        if (hearsA || hearsB) ComputePoints(cd);
    }
    reportHearsStamp_ = HearsStamp();
    reportListenerAdds_ = Collider2D::listenerAdds_;
}

// The points of one pair from its contacts, in Box2D's contact order. Outside the report (a
// delivery asking for the points of a pair nobody was expected to hear) a contact that ended
// since, with its fixture or body, is left out.
void PhysicsWorld2D::ComputePoints(CollisionData& cd) {
    cd.ready = true;
    cd.first = static_cast<uint32_t>(points_.size());
    cd.count = 0;
    cd.relativeVelocity = Vector2();
    auto ended = [&](const b2Contact* k) {
        for (const TouchChange& c : touchChanges_)
            if (c.touch.contact == k && !c.touching) return true;
        return false;
    };
    orderScratch_.clear();
    for (uint32_t i = 0; i < cd.touches; ++i) {
        b2Contact* k = touching_[cd.firstTouch + i].contact;
        if (touchChanges_.empty() || !ended(k)) orderScratch_.push_back(k);
    }
    if (orderScratch_.empty()) return;
    const Collider2D* pairA = touching_[cd.firstTouch].a;
    if (orderScratch_.size() > 1) {
        // Box2D's contact list and each body's list both keep the newest contact first: the
        // pair's contacts in the order of a body's list (a dynamic one: its list is the short one).
        b2Body* body = orderScratch_[0]->GetFixtureA()->GetBody();
        if (body->GetType() != b2_dynamicBody) body = orderScratch_[0]->GetFixtureB()->GetBody();
        size_t placed = 0;
        for (b2ContactEdge* ce = body->GetContactList(); ce && placed < orderScratch_.size(); ce = ce->next) {
            auto at = std::find(orderScratch_.begin() + static_cast<std::ptrdiff_t>(placed), orderScratch_.end(), ce->contact);
            if (at != orderScratch_.end()) std::iter_swap(orderScratch_.begin() + static_cast<std::ptrdiff_t>(placed++), at);
        }
    }
    for (b2Contact* k : orderScratch_) {
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        bool flipped = ColliderOf(fa) != pairA;  // Box2D's A is our b
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        const b2Manifold* manifold = k->GetManifold();
        b2Vec2 va, vb;
        if (const auto* pre = preSolve_.Find(k)) {
            va = pre->vA;
            vb = pre->vB;
        } else {
            b2Vec2 p = manifold->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
            va = fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
            vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(p);
        }
        b2Vec2 rel = flipped ? va - vb : vb - va;  // our b minus our a
        b2Vec2 normal = flipped ? -wm.normal : wm.normal;
        if (cd.count == 0) cd.relativeVelocity = FromB2(rel);
        for (int j = 0; j < manifold->pointCount; ++j) {
            ContactPoint2D cp;
            cp.point = FromB2(wm.points[j]);
            cp.normal = FromB2(normal);
            cp.separation = wm.separations[j];
            cp.normalImpulse = manifold->points[j].normalImpulse;
            cp.tangentImpulse = manifold->points[j].tangentImpulse;
            cp.relativeVelocity = FromB2(rel);
            points_.push_back(cp);
            ++cd.count;
        }
    }
}

// Exits (pairs of `before` gone from `now`), then enters (new in `now`), then stays, each in key order.
void PhysicsWorld2D::AddEvents(const std::vector<Pair>& before, const std::vector<Pair>& now, ContactEvent2D enter,
                               ContactEvent2D stay, ContactEvent2D exit, bool solid) {
    auto add = [&](ContactEvent2D kind, const Pair& p, int data) { events_.push_back({kind, p.a, p.b, data}); };
    if (before.size() == now.size() &&
        std::equal(before.begin(), before.end(), now.begin(), [](const Pair& x, const Pair& y) { return x.key == y.key; })) {
        // The same pairs as before (the usual step): stays only, told straight from `before`, which
        // nothing changes during the deliveries (unlike the live set).
        if (!now.empty()) events_.push_back({stay, nullptr, nullptr, solid ? kAllCollisionStays : kAllTriggerStays});
        return;
    }
    size_t j = 0;
    for (const Pair& p : before) {
        while (j < now.size() && now[j].key < p.key) ++j;
        if (j == now.size() || now[j].key != p.key) add(exit, p, -1);
    }
    j = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        while (j < before.size() && before[j].key < now[i].key) ++j;
        if (j == before.size() || before[j].key != now[i].key) add(enter, now[i], solid ? static_cast<int>(i) : -1);
    }
    j = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        while (j < before.size() && before[j].key < now[i].key) ++j;
        if (j < before.size() && before[j].key == now[i].key) add(stay, now[i], solid ? static_cast<int>(i) : -1);
    }
}

// The sides of the pairs a little ahead of the one told (in `list`, of pairs or events), in stages
// each reading only what one before fetched: their colliders, then what a delivery reads of a side
// that hears the call (`bitOf` an entry: its object, receivers, body), then the components it
// calls. (Sides read at their turn: one destroyed meanwhile is null.)
template <class List, class BitOf>
[[gnu::always_inline]] inline void PhysicsWorld2D::PrefetchToldAhead(const List& list, size_t k, BitOf&& bitOf) {
    constexpr size_t kFar = kStagedFar, kMid = kStagedMid, kNear = kStagedNear;
    const size_t n = list.size();
    if (k + kFar < n) {
        if (const Collider2D* a = list[k + kFar].a) PrefetchHears(*a);
        if (const Collider2D* b = list[k + kFar].b) PrefetchHears(*b);
    }
    if (k + kMid < n) {
        const uint8_t bit = bitOf(list[k + kMid]);
        if (const Collider2D* a = list[k + kMid].a) PrefetchReceivers(*a, bit);
        if (const Collider2D* b = list[k + kMid].b) PrefetchReceivers(*b, bit);
    }
    if (k + kNear < n) {
        const uint8_t bit = bitOf(list[k + kNear]);
        if (const Collider2D* a = list[k + kNear].a) PrefetchCalled(*a, bit);
        if (const Collider2D* b = list[k + kNear].b) PrefetchCalled(*b, bit);
    }
}

void PhysicsWorld2D::Report() {
    DropDeadPairs();
    FindTriggerPairs();
    FindCollisions();
    events_.clear();
    AddEvents(triggers_, nextTriggers_, ContactEvent2D::TriggerEnter, ContactEvent2D::TriggerStay,
              ContactEvent2D::TriggerExit, false);
    AddEvents(collisions_, nextCollisions_, ContactEvent2D::CollisionEnter, ContactEvent2D::CollisionStay,
              ContactEvent2D::CollisionExit, true);
    triggers_.swap(nextTriggers_);
    collisions_.swap(nextCollisions_);
    DropDeadPairs();  // the sets changed: nothing is dead in them, where pairs are is not known

    CollisionData none;
    delivering_ = true;
    // A side whose objects' components were seen not to hear this call, with nothing changed
    // since and no listeners, is passed over.
    auto mayHear = [](const Collider2D& c, uint8_t bit) {
        return (c.hears_ & bit) || c.hearsStamp_ != HearsStamp() || !c.listeners_.empty();
    };
    // Each pair to its first collider's side, then the other's (pointers read again: a collider
    // destroyed meanwhile reads null).
    auto tell = [&](ContactEvent2D kind, Collider2D* const& a, Collider2D* const& b, CollisionData* data) {
        uint8_t bit = CallBit(kind);
        if (!a || !b) return;
        if (mayHear(*a, bit)) Deliver(kind, *a, *b, data, true, false);
        if (!a || !b) return;
        if (mayHear(*b, bit)) Deliver(kind, *b, *a, data, false, false);
    };
    for (size_t i = 0; i < events_.size(); ++i) {
        ContactEvent2D kind = events_[i].kind;
        bool solid = kind == ContactEvent2D::CollisionEnter || kind == ContactEvent2D::CollisionStay ||
                     kind == ContactEvent2D::CollisionExit;
        int data = events_[i].data;
        if (data == kAllTriggerStays || data == kAllCollisionStays) {
            // The set did not change: its stays, from the previous set (equal to this one).
            std::vector<Pair>& told = data == kAllTriggerStays ? nextTriggers_ : nextCollisions_;
            for (size_t k = 0; k < told.size(); ++k) {
                PrefetchToldAhead(told, k, [&](const Pair&) { return CallBit(kind); });
                if (solid && !collisionData_[k].staysA && !collisionData_[k].staysB &&
                    HearsStamp() == reportHearsStamp_ && Collider2D::listenerAdds_ == reportListenerAdds_)
                    continue;  // nobody heard these stays as the report began, and nothing changed since
                tell(kind, told[k].a, told[k].b, solid ? &collisionData_[k] : nullptr);
            }
            continue;
        }
        PrefetchToldAhead(events_, i, [](const Event& e) { return CallBit(e.kind); });
        tell(kind, events_[i].a, events_[i].b,
             !solid ? nullptr : (data >= 0 ? &collisionData_[static_cast<size_t>(data)] : &none));
    }
    delivering_ = false;
    events_.clear();
}

bool PhysicsWorld2D::Registered(int colliderId) const {
    SettleRegistry();
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), colliderId,
                               [](const Collider2D* c, int id) { return c->GetInstanceID() < id; });
    return at != colliders_.end() && (*at)->GetInstanceID() == colliderId;
}

}  // namespace engine

/*
 * Flattens Box2D fixtures into an array of pieces, found by region or by collider list, and tests
 * points and segments against one piece at a time. Both ways of gathering clear the old contents
 * and sync the world first, and end with each piece's colliderIndex pointing into colliders_. The
 * tests reject on the piece's stored box before they ask Box2D about the exact shape. They go
 * through the stored fixture pointers, so the fixtures must still exist.
 */
#include "engine/physics/ColliderSnapshot2D.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

// Brings the pieces of one collider together by instance ID. std::sort is not stable, so the
// second key is what keeps them in the order found.
struct Order {
    bool operator()(const ColliderSnapshot2D::Piece& a, const ColliderSnapshot2D::Piece& b) const {
        int ia = a.collider->GetInstanceID(), ib = b.collider->GetInstanceID();
        if (ia != ib) return ia < ib;
        return a.colliderIndex < b.colliderIndex;  // the order found (set in AddPieces)
    }
};

// The pieces of one fixture (a chain has one per segment), with `seq` as a provisional index.
template <class Out>
void AddPieces(b2Fixture* f, Collider2D* c, int& seq, Out& out) {
    const b2Shape* shape = f->GetShape();
    int children = shape->GetChildCount();
    for (int child = 0; child < children; ++child) {
        b2AABB box;
        shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
        ColliderSnapshot2D::Piece p;
        p.fixture = f;
        p.collider = c;
        p.child = child;
        // The caller's counter runs on across fixtures, so no two pieces of one gathering share a
        // provisional index.
        p.colliderIndex = seq++;
        p.min = FromB2(box.lowerBound);
        p.max = FromB2(box.upperBound);
        out.push_back(p);
    }
}

}  // namespace

void ColliderSnapshot2D::Clear() {
    pieces_.clear();
    colliders_.clear();
}

void ColliderSnapshot2D::Take(const Vector2& min, const Vector2& max, int layerMask, bool triggers) {
    Clear();
    PhysicsWorld2D& w = PhysicsWorld2D::Current();
    w.Sync();
    b2AABB box;
    // The corners may come in either order: (3,0) and (1,2) give the box from (1,0) to (3,2).
    box.lowerBound = b2Vec2(std::min(min.x, max.x), std::min(min.y, max.y));
    box.upperBound = b2Vec2(std::max(min.x, max.x), std::max(min.y, max.y));
    int seq = 0;
    w.ForEachFixture(box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || !w.Accept(c, layerMask, triggers)) return;
        AddPieces(f, c, seq, pieces_);
    });
    // Finish only compares neighbours, so the sort has to come before it.
    std::sort(pieces_.begin(), pieces_.end(), Order{});
    Finish();
}

void ColliderSnapshot2D::TakeColliders(std::span<Collider2D* const> colliders) {
    Clear();
    PhysicsWorld2D& w = PhysicsWorld2D::Current();
    w.Sync();
    for (Collider2D* c : colliders) {
        if (!c || !w.Accept(c, -1, true)) continue;
        // A collider listed twice is taken once, at its first place.
        if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) continue;
        size_t first = pieces_.size();
        Bounds b = c->bounds();
        b2AABB box;
        // The slightly enlarged box may also catch fixtures of other colliders; the owner test in
        // the callback drops them.
        box.lowerBound = b2Vec2(b.min().x - 0.01f, b.min().y - 0.01f);
        box.upperBound = b2Vec2(b.max().x + 0.01f, b.max().y + 0.01f);
        int seq = 0;
        w.ForEachFixture(box, [&](b2Fixture* f) {
            if (ColliderOf(f) == c) AddPieces(f, c, seq, pieces_);
        });
        // A collider without pieces gets no index, so the numbering has no gaps: if the second of
        // three yields nothing, the third gets index 1.
        if (pieces_.size() == first) continue;
        int index = static_cast<int>(colliders_.size());
        colliders_.push_back(c);
        for (size_t i = first; i < pieces_.size(); ++i) pieces_[i].colliderIndex = index;
    }
}

void ColliderSnapshot2D::Finish() {
    // Number the colliders in the pieces' (creation) order.
    for (Piece& p : pieces_) {
        // Pieces of colliders A, A, B get the indices 0, 0, 1. Looking at the last entry is enough
        // because equal colliders are adjacent.
        if (colliders_.empty() || colliders_.back() != p.collider) colliders_.push_back(p.collider);
        p.colliderIndex = static_cast<int>(colliders_.size()) - 1;
    }
}

bool ColliderSnapshot2D::Contains(int i, const Vector2& point) const {
    const Piece& p = pieces_[static_cast<size_t>(i)];
    if (point.x < p.min.x || point.y < p.min.y || point.x > p.max.x || point.y > p.max.y) return false;
    return p.fixture->TestPoint(ToB2(point));
}

bool ColliderSnapshot2D::Near(int i, const Vector2& point, float radius) const {
    // Written as a negation so that a NaN radius also falls back to the plain inside test.
    if (!(radius > 0.0f)) return Contains(i, point);
    const Piece& p = pieces_[static_cast<size_t>(i)];
    if (point.x < p.min.x - radius || point.y < p.min.y - radius || point.x > p.max.x + radius ||
        point.y > p.max.y + radius)
        return false;
    if (p.fixture->TestPoint(ToB2(point))) return true;
    b2CircleShape dot;
    dot.m_radius = radius;
    b2DistanceInput in;
    in.proxyA.Set(&dot, 0);
    in.transformA.SetIdentity();
    in.transformA.p = ToB2(point);
    in.proxyB.Set(p.fixture->GetShape(), p.child);
    in.transformB = p.fixture->GetBody()->GetTransform();
    // Box2D then subtracts both shapes' radii and stops at 0. A dot of radius 0.5 whose centre is
    // 1.4 from the centre of a circle of radius 1 gives 0, which counts as near.
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= 0.0f;
}

bool ColliderSnapshot2D::Segment(int i, const Vector2& a, const Vector2& b, Vector2& point, Vector2& normal,
                                 float& fraction) const {
    const Piece& p = pieces_[static_cast<size_t>(i)];
    // Compares the segment's own box only, so a diagonal segment can pass here and still miss the
    // shape.
    if (std::max(a.x, b.x) < p.min.x || std::max(a.y, b.y) < p.min.y || std::min(a.x, b.x) > p.max.x ||
        std::min(a.y, b.y) > p.max.y)
        return false;
    b2RayCastInput in;
    in.p1 = ToB2(a);
    in.p2 = ToB2(b);
    in.maxFraction = 1.0f;
    const b2Shape* shape = p.fixture->GetShape();
    const b2Transform& xf = p.fixture->GetBody()->GetTransform();
    b2RayCastOutput out;
    if (!shape->RayCast(&out, in, xf, p.child)) return false;
    fraction = out.fraction;
    normal = FromB2(out.normal);
    // The outputs are written only on a hit. From (0,0) to (10,0), a fraction of 0.25 gives the
    // point (2.5,0).
    point = a + (b - a) * out.fraction;
    return true;
}

}  // namespace engine

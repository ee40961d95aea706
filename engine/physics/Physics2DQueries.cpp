/*
 * Answers overlap, ray and shape-cast queries against the Box2D world, and holds the physics
 * settings and the layer matrix calls. A query first syncs the world through W(), gathers
 * candidate fixtures from Box2D, maps them to colliders, filters them with Accept and reduces them
 * to one entry per collider. The results are then sorted, which is what lets the single-result
 * calls simply take the front element. Calls that fill a caller's buffer work in the world's one
 * scratch list, so its content lasts only until the next such call. Casts without a direction or
 * length, and shapes without size, turn into simpler tests.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Casts reach this far at most (Box2D needs a finite segment).
constexpr float kMaxCast = 100000.0f;

// The entry point for queries: syncing here makes a collider moved earlier in the same frame be
// found at its new place. The settings below use Current() directly, since they don't depend on
// poses.
PhysicsWorld2D& W() {
    PhysicsWorld2D& w = PhysicsWorld2D::Current();
    w.Sync();
    return w;
}

float DepthOf(const Collider2D* c) { return c->transform().position().z; }

// Smaller world z wins, and equal depths fall back to the instance id. Two different colliders
// therefore never tie, and the order doesn't depend on how Box2D happened to visit the fixtures.
bool Before(const Collider2D* a, const Collider2D* b) {
    float za = DepthOf(a), zb = DepthOf(b);
    if (za != zb) return za < zb;
    return a->GetInstanceID() < b->GetInstanceID();
}

b2AABB BoxAround(const Vector2& p, float r) {
    b2AABB box;
    box.lowerBound = b2Vec2(p.x - r, p.y - r);
    box.upperBound = b2Vec2(p.x + r, p.y + r);
    return box;
}

// Every collider whose shapes overlap `shape` placed at `xf`.
// The colliders overlapping the shape, sorted, into `out` (cleared first).
void OverlapShapeInto(PhysicsWorld2D& w, const b2Shape& shape, const b2Transform& xf, int mask, bool triggers,
                      const Collider2D* except, std::vector<Collider2D*>& out) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    out.clear();
    w.ForEachFixture(box, [&](b2Fixture* f) {
        // One collider may own several fixtures, and this runs once for each of them. The
        // duplicate check comes before the exact test, so a collider already found costs no
        // further geometry work, while one whose first fixture missed can still get in through
        // another.
        Collider2D* c = ColliderOf(f);
        if (!c || c == except || !w.Accept(c, mask, triggers)) return;
        if (std::find(out.begin(), out.end(), c) != out.end()) return;
        // Box2D's tree stores enlarged boxes, so a fixture can be visited without touching the
        // shape; this test on the real geometry decides.
        if (ShapesOverlap(&shape, xf, f->GetShape(), f->GetBody()->GetTransform())) out.push_back(c);
    });
    PhysicsWorld2D::SortByDepth(out);
}

std::vector<Collider2D*> OverlapShape(PhysicsWorld2D& w, const b2Shape& shape, const b2Transform& xf, int mask,
                                      bool triggers, const Collider2D* except = nullptr) {
    std::vector<Collider2D*> out;
    OverlapShapeInto(w, shape, xf, mask, triggers, except, out);
    return out;
}

// Point version of the overlap: a tiny box (1e-4 each way) finds the candidates and TestPoint
// decides. Box2D's TestPoint is false for edge and chain shapes, which have no inside, so a point
// query doesn't find those.
void PointInto(PhysicsWorld2D& w, const Vector2& point, int mask, std::vector<Collider2D*>& out) {
    out.clear();
    w.ForEachFixture(BoxAround(point, 1e-4f), [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || !w.Accept(c, mask, w.hitTriggers)) return;
        if (std::find(out.begin(), out.end(), c) != out.end()) return;
        if (f->TestPoint(ToB2(point))) out.push_back(c);
    });
    PhysicsWorld2D::SortByDepth(out);
}

std::vector<Collider2D*> PointAll(PhysicsWorld2D& w, const Vector2& point, int mask) {
    std::vector<Collider2D*> out;
    PointInto(w, point, mask, out);
    return out;
}

// Needs a non-null collider. With a body, the reported transform is the body's, which may sit on
// another object than the collider; without one, the rigidbody stays empty and the collider's own
// transform is used.
RaycastHit2D MakeHit(Collider2D* c, const Vector2& point, const Vector2& normal, const Vector2& centroid,
                     float distance, float fraction) {
    RaycastHit2D hit;
    hit.collider = c;
    Rigidbody2D* rb = c->attachedRigidbody();
    hit.rigidbody = rb;
    hit.transform = rb ? &rb->transform() : &c->transform();
    hit.point = point;
    hit.normal = normal;
    hit.centroid = centroid;
    hit.distance = distance;
    hit.fraction = fraction;
    return hit;
}

void SortHits(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return Before(a.collider.get(), b.collider.get());
    });
}

// Zero-length casts are point or shape overlaps: every hit at distance 0 at the origin.
std::vector<RaycastHit2D> AsHits(const std::vector<Collider2D*>& colliders, const Vector2& origin) {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : colliders) hits.push_back(MakeHit(c, origin, Vector2(), origin, 0.0f, 0.0f));
    return hits;
}

// Collects the nearest hit on each collider along the ray. The hits come from two sources,
// colliders containing the origin and Box2D's ray cast, and both go into one map so that a
// collider appears once.
std::vector<RaycastHit2D> RayAll(const Vector2& origin, const Vector2& direction, float distance, int mask) {
    PhysicsWorld2D& w = W();
    Vector2 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance also takes the point test. This path
    // reports colliders at the origin whatever startInColliders says.
    if (dir == Vector2() || !(distance > 0.0f)) return AsHits(PointAll(w, origin, mask), origin);
    float length = std::min(distance, kMaxCast);
    // The map is ordered by pointer value, which means nothing to callers; SortHits puts the hits
    // into the engine's order afterwards.
    std::map<Collider2D*, RaycastHit2D> best;
    if (w.startInColliders) {
        // Box2D's ray cast gives no hit on a circle or polygon that contains the ray's start, so
        // those colliders are entered here at distance 0. The normal points back along the ray, as
        // there is no surface point to take one from.
        for (Collider2D* c : PointAll(w, origin, mask)) best[c] = MakeHit(c, origin, -dir, origin, 0.0f, 0.0f);
    }
    struct Callback : b2RayCastCallback {
        PhysicsWorld2D* w;
        int mask;
        Vector2 origin, dir;
        float length;
        std::map<Collider2D*, RaycastHit2D>* best;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !w->Accept(c, mask, w->hitTriggers)) return 1.0f;
            float d = fraction * length;
            auto it = best->find(c);
            // Box2D reports fixtures in no set order, so a nearer fixture of the same collider may
            // come later and replace the first: 3 and then 1.5 leaves 1.5. An entry at distance 0
            // from the start test is never replaced.
            if (it == best->end() || d < it->second.distance)
                (*best)[c] = MakeHit(c, FromB2(point), FromB2(normal), origin + dir * d, d, fraction);
            // Returning 1 keeps the ray at full length. Returning the fraction would clip the ray
            // there and lose the colliders behind.
            return 1.0f;
        }
    } cb;
    cb.w = &w;
    cb.mask = mask;
    cb.origin = origin;
    cb.dir = dir;
    cb.length = length;
    cb.best = &best;
    w.world().RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
    std::vector<RaycastHit2D> hits;
    for (auto& [c, hit] : best) {
        // Box2D's fraction refers to the capped length, so it is worked out again for the distance
        // asked for: with 200000 asked and a hit at 50000, 0.5 becomes 0.25. For an infinite
        // distance the division would give 0, so the fraction of the capped length stays.
        hit.fraction = distance > 0 && std::isfinite(distance) ? hit.distance / distance : hit.fraction;
        hits.push_back(hit);
    }
    SortHits(hits);
    return hits;
}

// Sweeps a shape along a straight line without turning it and keeps the nearest hit per collider.
// The angle is in radians here, while the public box calls take degrees. The steps mirror RayAll,
// but candidates come from a box query because Box2D's world ray cast takes no shape.
std::vector<RaycastHit2D> ShapeCastAll(const b2Shape& shape, const Vector2& origin, float angle,
                                       const Vector2& direction, float distance, int mask) {
    PhysicsWorld2D& w = W();
    b2Transform start(ToB2(origin), b2Rot(angle));
    Vector2 dir = direction.normalized();
    if (dir == Vector2() || !(distance > 0.0f))
        return AsHits(OverlapShape(w, shape, start, mask, w.hitTriggers), origin);
    float length = std::min(distance, kMaxCast);
    b2Vec2 translation = ToB2(dir * length);
    b2AABB a, b;
    shape.ComputeAABB(&a, start, 0);
    b2Transform end(start.p + translation, start.q);
    shape.ComputeAABB(&b, end, 0);
    // Joins the boxes at both ends into one that covers the whole sweep: a circle of radius 1 cast
    // 10 units along x from the origin gives x from -1 to 11. A diagonal sweep also takes in
    // fixtures far off the path, which the cast below rejects.
    a.Combine(b);
    std::map<Collider2D*, RaycastHit2D> best;
    w.ForEachFixture(a, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || !w.Accept(c, mask, w.hitTriggers)) return;
        const b2Transform& xf = f->GetBody()->GetTransform();
        RaycastHit2D hit;
        // Overlaps at the start are settled apart from the cast, as distance 0 with the normal
        // against the motion. With startInColliders off only this fixture is passed over; another
        // fixture of the same collider can still be hit further on.
        if (ShapesOverlap(&shape, start, f->GetShape(), xf)) {
            if (!w.startInColliders) return;
            hit = MakeHit(c, origin, -dir, origin, 0.0f, 0.0f);
        } else {
            b2ShapeCastInput in;
            // The fixture is proxy A and stands still; the cast shape is proxy B and carries the
            // whole translation. So lambda is the part of the sweep done at contact: 0.25 of a
            // length of 8 is a distance of 2.
            in.proxyA.Set(f->GetShape(), 0);
            in.proxyB.Set(&shape, 0);
            in.transformA = xf;
            in.transformB = start;
            in.translationB = translation;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) return;
            float d = out.lambda * length;
            Vector2 normal = FromB2(out.normal);
            // Turns the normal to face against the motion, so callers get the same convention as
            // for a ray hit from outside.
            if (Vector2::Dot(normal, dir) > 0.0f) normal = -normal;
            hit = MakeHit(c, FromB2(out.point), normal, origin + dir * d, d, out.lambda);
        }
        auto it = best.find(c);
        if (it == best.end() || hit.distance < it->second.distance) best[c] = hit;
    });
    std::vector<RaycastHit2D> hits;
    for (auto& [c, hit] : best) {
        // As in RayAll, the fraction is taken over the distance asked for; it can't divide by
        // zero, because such distances left through the overlap path above.
        hit.fraction = std::isfinite(distance) ? hit.distance / distance : hit.fraction;
        hits.push_back(hit);
    }
    SortHits(hits);
    return hits;
}

// SetAsBox takes half sizes, and their absolute value lets a negative size work. Each is held to
// at least b2_linearSlop so that a box thin on one axis stays a proper polygon. radiusOut gets the
// larger half size: (4, 2) gives 2.
b2PolygonShape BoxShape(const Vector2& size, float& radiusOut) {
    b2PolygonShape box;
    float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop), hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    box.SetAsBox(hx, hy);
    radiusOut = std::max(hx, hy);
    return box;
}

b2CircleShape CircleShape(float radius) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    return circle;
}

// Relies on the list being sorted already: the front is the nearest one. An empty list gives null
// here, and in the overload below a hit that tests false.
Collider2D* First(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }
RaycastHit2D First(const std::vector<RaycastHit2D>& v) { return v.empty() ? RaycastHit2D{} : v.front(); }

}  // namespace

// ---------------------------------------------------------------- world helpers

bool PhysicsWorld2D::Accept(const Collider2D* c, int layerMask, bool triggers) const {
    // Colliders without fixtures or an enabled body are not in the simulation and can't be found
    // by a query.
    if (!c || c->fixtures_.empty() || !c->body_ || !c->body_->IsEnabled()) return false;
    if (c->builtTrigger_ && !triggers) return false;
    // The mask is shifted as unsigned so that bit 31 behaves like the others. With the default
    // mask -5 only bit 2 is clear, so layer 2 gives 0 and layer 4 gives 1.
    return ((static_cast<uint32_t>(layerMask) >> (c->gameObject().layer() & 31)) & 1u) != 0;
}

void PhysicsWorld2D::SortByDepth(std::vector<Collider2D*>& list) {
    // Short lists (the usual answer) by a stable insertion sort, which needs no buffer.
    if (list.size() <= 16) {
        for (size_t i = 1; i < list.size(); ++i) {
            Collider2D* c = list[i];
            size_t j = i;
            // Shifts larger entries right until c fits: depths 3, 1, 2 become 1, 3, 2 and then 1,
            // 2, 3.
            for (; j > 0 && Before(c, list[j - 1]); --j) list[j] = list[j - 1];
            list[j] = c;
        }
        return;
    }
    std::stable_sort(list.begin(), list.end(), Before);
}

// ---------------------------------------------------------------- settings

Vector2 Physics2D::gravity() { return FromB2(PhysicsWorld2D::Current().world().GetGravity()); }
void Physics2D::SetGravity(const Vector2& g) {
    auto& w = PhysicsWorld2D::Current();
    w.world().SetGravity(ToB2(g));
    // Box2D doesn't apply gravity to sleeping bodies, so a resting body would ignore the new value
    // until something else woke it. Static and kinematic bodies don't respond to gravity and are
    // left alone.
    for (b2Body* b = w.world().GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}
bool Physics2D::queriesHitTriggers() { return PhysicsWorld2D::Current().hitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld2D::Current().hitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return PhysicsWorld2D::Current().startInColliders; }
void Physics2D::SetQueriesStartInColliders(bool hit) { PhysicsWorld2D::Current().startInColliders = hit; }

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("IgnoreLayerCollision: a layer needs to be in the range [0...31]");
        return;
    }
    auto& w = PhysicsWorld2D::Current();
    // Claimed before the mask is written, while the matrix still holds the earlier state of the
    // pair, the one a scene's unload has to put back.
    w.ClaimPairs(layer1, 1u << layer2);
    uint32_t mask = w.LayerMask(layer1);
    // Only the bit of layer2 in layer1's mask changes: ignoring layer 9 clears bit 512 and leaves
    // the other 31 as they were.
    if (ignore)
        mask &= ~(1u << layer2);
    else
        mask |= (1u << layer2);
    w.SetLayerMask(layer1, mask);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    // An index out of range counts as not ignored and, unlike in the setter, logs nothing.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !PhysicsWorld2D::Current().LayersCollide(layer1, layer2);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) return 0;
    return static_cast<int>(PhysicsWorld2D::Current().LayerMask(layer));
}

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayerCollisionMask: the layer needs to be in the range [0...31]");
        return;
    }
    auto& w = PhysicsWorld2D::Current();
    // The whole row is replaced, so all 32 pairs of the layer are claimed, including those whose
    // bit keeps its value.
    w.ClaimPairs(layer, 0xFFFFFFFFu);
    w.SetLayerMask(layer, static_cast<uint32_t>(mask));
}

void Physics2D::SyncTransforms() { PhysicsWorld2D::Current().Sync(); }

// ---------------------------------------------------------------- overlaps

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) { return First(OverlapPointAll(point, layerMask)); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    return PointAll(W(), point, layerMask);
}

int Physics2D::OverlapPointAll(const Vector2& point, int layerMask, Collider2D** results, int capacity) {
    PhysicsWorld2D& w = W();
    // Comes after W(), so even a call without a usable buffer brings the world up to date.
    // OverlapCircleNonAlloc checks first and skips the sync in that case.
    if (!results || capacity <= 0) return 0;
    std::vector<Collider2D*>& found = w.overlapScratch;
    PointInto(w, point, layerMask, found);
    const int n = std::min(capacity, static_cast<int>(found.size()));
    // The list is sorted in full before it is cut, so a small buffer gets the nearest colliders
    // and not just the first ones visited. Copying them out also frees the caller from the scratch
    // list, which the next query may overwrite.
    std::copy_n(found.begin(), n, results);
    return n;
}

Collider2D* Physics2D::OverlapCircle(const Vector2& center, float radius, int layerMask) {
    return First(OverlapCircleAll(center, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& center, float radius, int layerMask) {
    PhysicsWorld2D& w = W();
    // A zero, negative or NaN radius becomes a point test.
    if (!(radius > 0.0f)) return PointAll(w, center, layerMask);
    b2CircleShape circle = CircleShape(radius);
    b2Transform xf(ToB2(center), b2Rot(0.0f));
    return OverlapShape(w, circle, xf, layerMask, w.hitTriggers);
}

int Physics2D::OverlapCircleNonAlloc(const Vector2& center, float radius, Collider2D** results, int capacity, int layerMask) {
    if (!results || capacity <= 0) return 0;
    PhysicsWorld2D& w = W();
    std::vector<Collider2D*>& found = w.overlapScratch;
    if (!(radius > 0.0f)) {
        PointInto(w, center, layerMask, found);
    } else {
        b2CircleShape circle = CircleShape(radius);
        b2Transform xf(ToB2(center), b2Rot(0.0f));
        OverlapShapeInto(w, circle, xf, layerMask, w.hitTriggers, nullptr, found);
    }
    int n = std::min(capacity, static_cast<int>(found.size()));
    std::copy_n(found.begin(), n, results);
    return n;
}

Collider2D* Physics2D::OverlapBox(const Vector2& point, const Vector2& size, float angle, int layerMask) {
    return First(OverlapBoxAll(point, size, angle, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const Vector2& point, const Vector2& size, float angle,
                                                  int layerMask) {
    PhysicsWorld2D& w = W();
    // Only a box tiny on both axes counts as a point; one that is thin on a single axis stays a
    // box and still finds what lies along its length.
    if (std::fabs(size.x) < b2_linearSlop && std::fabs(size.y) < b2_linearSlop) return PointAll(w, point, layerMask);
    float r;
    b2PolygonShape box = BoxShape(size, r);
    // Box2D gives polygons a small skin radius. Without this reset the box would reach slightly
    // past the size asked for.
    box.m_radius = 0.0f;
    b2Transform xf(ToB2(point), b2Rot(angle * Mathf::Deg2Rad));
    return OverlapShape(w, box, xf, layerMask, w.hitTriggers);
}

Collider2D* Physics2D::OverlapArea(const Vector2& a, const Vector2& b, int layerMask) {
    return First(OverlapAreaAll(a, b, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(const Vector2& a, const Vector2& b, int layerMask) {
    // The corners may come in either order: (3, 1) and (1, 5) give size (2, 4) around the centre
    // (2, 3).
    Vector2 size(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    return OverlapBoxAll((a + b) * 0.5f, size, 0.0f, layerMask);
}

// Tests each fixture of the collider against the world and gathers the others it overlaps into one
// list. It doesn't sync by itself, so callers go through W() first, or the poses may be out of
// date.
void PhysicsWorld2D::OverlapsOf(const Collider2D& collider, bool useTriggers, int layerMask,
                                std::vector<Collider2D*>& out) {
    out.clear();
    if (!collider.inWorld()) return;
    for (b2Fixture* f : collider.fixtures_) {
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        b2AABB box;
        shape->ComputeAABB(&box, xf, 0);
        ForEachFixture(box, [&](b2Fixture* g) {
            Collider2D* c = ColliderOf(g);
            if (!c || c == &collider || !Accept(c, layerMask, useTriggers)) return;
            // The list spans all fixtures of the collider, so another one touching two of them is
            // still entered once.
            if (std::find(out.begin(), out.end(), c) != out.end()) return;
            if (ShapesOverlap(shape, xf, g->GetShape(), g->GetBody()->GetTransform())) out.push_back(c);
        });
    }
    // Depth, then creation: a total order, so the unstable sort (which allocates nothing) will do.
    std::sort(out.begin(), out.end(), Before);
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter) {
    PhysicsWorld2D& w = W();
    std::vector<Collider2D*> out;
    // Triggers follow the filter and not the world's hitTriggers setting. Without a layer mask in
    // the filter every layer counts, "Ignore Raycast" included, unlike the default mask of the
    // other queries.
    w.OverlapsOf(collider, filter.useTriggers, filter.useLayerMask ? filter.layerMask : AllLayers, out);
    return out;
}

int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter, Collider2D** results,
                               int capacity) {
    PhysicsWorld2D& w = W();
    if (!results || capacity <= 0) return 0;
    std::vector<Collider2D*>& found = w.overlapScratch;
    w.OverlapsOf(collider, filter.useTriggers, filter.useLayerMask ? filter.layerMask : AllLayers, found);
    int n = std::min(capacity, static_cast<int>(found.size()));
    std::copy_n(found.begin(), n, results);
    return n;
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, Collider2D** results, int capacity) const {
    return Physics2D::OverlapCollider(*this, filter, results, capacity);
}

// ---------------------------------------------------------------- casts

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
    // A point test (no direction or no length) takes the nearest collider at the point from the
    // world's scratch list, as RaycastAll's first hit: a pointer's hover asked every frame
    // allocates nothing.
    if (direction.normalized() == Vector2() || !(distance > 0.0f)) {
        PhysicsWorld2D& w = W();
        std::vector<Collider2D*>& found = w.overlapScratch;
        PointInto(w, origin, layerMask, found);
        return found.empty() ? RaycastHit2D{} : MakeHit(found.front(), origin, Vector2(), origin, 0.0f, 0.0f);
    }
    return First(RayAll(origin, direction, distance, layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                int layerMask) {
    return RayAll(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Linecast(const Vector2& start, const Vector2& end, int layerMask) {
    return First(LinecastAll(start, end, layerMask));
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(const Vector2& start, const Vector2& end, int layerMask) {
    Vector2 d = end - start;
    // The length of the segment is the cast distance, so a hit's fraction runs from 0 at start to
    // 1 at end: (1, 1) to (4, 5) casts 5 units. Equal points give a zero direction and become a
    // point test.
    return RayAll(start, d, d.magnitude(), layerMask);
}

RaycastHit2D Physics2D::CircleCast(const Vector2& origin, float radius, const Vector2& direction, float distance,
                                   int layerMask) {
    return First(CircleCastAll(origin, radius, direction, distance, layerMask));
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(const Vector2& origin, float radius, const Vector2& direction,
                                                   float distance, int layerMask) {
    // A circle without a positive radius is cast as a plain ray, so its hits follow the ray rules,
    // including the point test for a missing direction.
    if (!(radius > 0.0f)) return RayAll(origin, direction, distance, layerMask);
    b2CircleShape circle = CircleShape(radius);
    return ShapeCastAll(circle, origin, 0.0f, direction, distance, layerMask);
}

RaycastHit2D Physics2D::BoxCast(const Vector2& origin, const Vector2& size, float angle, const Vector2& direction,
                                float distance, int layerMask) {
    return First(BoxCastAll(origin, size, angle, direction, distance, layerMask));
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(const Vector2& origin, const Vector2& size, float angle,
                                                const Vector2& direction, float distance, int layerMask) {
    if (std::fabs(size.x) < b2_linearSlop && std::fabs(size.y) < b2_linearSlop)
        return RayAll(origin, direction, distance, layerMask);
    float r;
    b2PolygonShape box = BoxShape(size, r);
    box.m_radius = 0.0f;
    // The cast works in radians, so the degrees are converted here, once.
    return ShapeCastAll(box, origin, angle * Mathf::Deg2Rad, direction, distance, layerMask);
}

}  // namespace engine

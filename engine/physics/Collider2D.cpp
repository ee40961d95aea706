/*
 * Turns each collider's settings into convex pieces in its body's frame and answers point, bounds
 * and touch queries about the result. Data runs one way: a setter stores a value and calls
 * MarkShapeChanged, the world takes note, and BuildShapes appends fresh pieces through an
 * Affine2D. The geometric queries go through inWorld first, which syncs the world, and then read
 * the fixtures kept there. Without a world they fall back to the transform's position, false or
 * the given point. Outlines pass through ConvexPieces, because one piece holds at most 8 points.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/Engine.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld2DInternal.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

float Affine2D::MaxScale() const {
    // The columns (a, c) and (b, d) are the images of the x and y axes, so their lengths are the
    // axis scales. With a = 2, d = 3 and the rest 0 this gives 3.
    return std::max(std::sqrt(a * a + c * c), std::sqrt(b * b + d * d));
}

// ---------------------------------------------------------------- Collider2D

Collider2D::~Collider2D() {
    // world_ starts out null, so a collider destroyed before it joined a world skips this.
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::Awake() { PhysicsWorld2D::Of(Engine::Current()).AddCollider(*this); }

void Collider2D::OnDestroy() {
    if (world_) world_->ColliderDestroyed(*this);
}

void Collider2D::MarkShapeChanged() {
    shapeChanged_ = true;
    if (world_) world_->ColliderChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return PhysicsWorld2D::BodyOf(*this); }

const PhysicsMaterial2D* Collider2D::material() const {
    if (material_) return material_.get();
    // A body already recorded in rigidbody_ is used first; the look-up runs only without one. With
    // neither material nor body the result is null, and friction() and bounciness() then give 0.4
    // and 0.
    Rigidbody2D* rb = rigidbody_ ? rigidbody_ : PhysicsWorld2D::BodyOf(*this);
    return rb ? rb->material_.get() : nullptr;
}

bool Collider2D::inWorld() const {
    if (!world_) return false;
    // The sync has to come before the test below, which reads the fixtures and body the world
    // keeps. A const query can therefore set off work in the world.
    world_->Sync();
    return !fixtures_.empty() && body_ && body_->IsEnabled();
}

Bounds Collider2D::bounds() const {
    Vector3 p = transform().position();
    // Passing this check also means fixtures_ is not empty, which the read of fixtures_[0] below
    // relies on.
    if (!inWorld()) return Bounds(p, Vector3(0, 0, 0));
    // Without Box2D's polygon skin.
    auto tight = [](b2Fixture* f) {
        b2AABB box;
        const b2Shape* shape = f->GetShape();
        shape->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        // Box2D grows a polygon's box by its radius r on each side, so a width of 1 comes back as
        // 1 + 2r. Only the default skin is taken off again; any other radius is real rounding and
        // stays in the bounds.
        if (shape->GetType() == b2Shape::e_polygon && shape->m_radius == b2_polygonRadius) {
            b2Vec2 r(shape->m_radius, shape->m_radius);
            box.lowerBound += r;
            box.upperBound -= r;
        }
        return box;
    };
    b2AABB box = tight(fixtures_[0]);
    for (size_t i = 1; i < fixtures_.size(); ++i) box.Combine(tight(fixtures_[i]));
    Bounds b;
    b.SetMinMax(Vector3(box.lowerBound.x, box.lowerBound.y, p.z), Vector3(box.upperBound.x, box.upperBound.y, p.z));
    return b;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    if (!inWorld()) return false;
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

Vector2 Collider2D::ClosestPoint(const Vector2& point) const {
    if (!inWorld()) return point;
    b2CircleShape dot;
    // A circle of radius 0 stands in for the point, so with useRadii on only the collider's own
    // radius shortens the distance.
    dot.m_radius = 0.0f;
    b2DistanceInput in;
    in.proxyA.Set(&dot, 0);
    in.transformA.SetIdentity();
    in.transformA.p = ToB2(point);
    in.useRadii = true;
    // Starts above any distance expected here, so the first piece measured becomes the best so
    // far.
    float best = 1e30f;
    Vector2 result = point;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        in.proxyB.Set(shape, 0);
        // Box2D's polygon skin is not part of the shape.
        bool skinned = shape->GetType() == b2Shape::e_polygon || shape->GetType() == b2Shape::e_edge;
        if (skinned && shape->m_radius == b2_polygonRadius) in.proxyB.m_radius = 0.0f;
        in.transformB = f->GetBody()->GetTransform();
        b2SimplexCache cache;
        // A count of 0 tells b2Distance that there is no earlier simplex to start from; the cache
        // is new for each fixture.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        // Inside (or on) a piece: the point itself.
        if (out.distance * out.distance < 9.9999994e-11f) return point;
        if (out.distance < best) {
            best = out.distance;
            result = FromB2(out.pointB);
        }
    }
    return result;
}

bool Collider2D::IsTouching(const Collider2D& other) const { return world_ && world_->IsTouching(*this, other); }

bool Collider2D::IsTouchingLayers(int layerMask) const { return world_ && world_->IsTouchingLayers(*this, layerMask); }

Collider2D::ListenerId Collider2D::AddContactListener(ContactListener listener) {
    // Ids count up from 1 per collider and are not reused, so an id means something only on the
    // collider that gave it out.
    ListenerId id = nextListener_++;
    ++listenerAdds_;
    listeners_.push_back(std::make_shared<Listener>(Listener{id, std::move(listener)}));
    return id;
}

void Collider2D::RemoveContactListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        Listener& l = **it;
        // A listener already marked as removed is passed over, so removing the same id twice does
        // nothing the second time.
        if (l.id != id || l.removedAt != 0) continue;
        // Erasing during a delivery would shift the entries being walked. The clock is raised
        // before it is stored, so a mark is at least 1 and cannot be mistaken for the 0 of a
        // listener still in place.
        if (listenerLoops_ > 0)
            l.removedAt = ++listenerClock_;  // dropped when the running deliveries end
        else
            listeners_.erase(it);
        return;
    }
}

// ---------------------------------------------------------------- shapes

namespace {

// The points go into fixed storage that throws std::length_error past 8, so longer outlines must
// be split before they get here.
ShapePrimitive2D Polygon(const std::vector<Vector2>& pts, float radius = 0.0f) {
    ShapePrimitive2D s;
    s.kind = ShapePrimitive2D::Polygon;
    s.points.assign(pts.begin(), pts.end());
    s.radius = radius;
    return s;
}

ShapePrimitive2D Polygon(std::initializer_list<Vector2> pts, float radius = 0.0f) {
    ShapePrimitive2D s;
    s.kind = ShapePrimitive2D::Polygon;
    s.points = pts;
    s.radius = radius;
    return s;
}

ShapePrimitive2D Circle(const Vector2& c, float r) {
    ShapePrimitive2D s;
    s.kind = ShapePrimitive2D::Circle;
    s.points = {c};
    s.radius = r;
    return s;
}

// Twice the signed area of triangle o, a, b: positive for a left turn, negative for a right turn,
// 0 on a line. For (0,0), (1,0), (0,1) it is 1.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum: positive for counter-clockwise order, negative for clockwise. The modulo closes
// the outline from the last point to the first.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Drops the points where a counter-clockwise polygon goes straight on.
void DropStraightPoints(std::vector<Vector2>& p) {
    // After an erase the next point moves into slot i, so i advances only when nothing was
    // dropped. At least 3 points are left. The tolerance grows with the squared distance between
    // the neighbours, as the cross product does.
    for (size_t i = 0; p.size() > 3 && i < p.size();) {
        const Vector2& a = p[(i + p.size() - 1) % p.size()];
        const Vector2& c = p[(i + 1) % p.size()];
        if (std::fabs(Cross(a, p[i], c)) <= 1e-9f * std::max(1.0f, (c - a).sqrMagnitude()))
            p.erase(p.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

// Only right turns fail, so the points must already be counter-clockwise; straight corners pass.
bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0.0f) return false;
    return true;
}

// Joins two counter-clockwise pieces along their shared edge (a, b in `x`, b, a in `y`) when the
// union is convex and has at most `maxPoints` corners.
bool TryMerge(const std::vector<Vector2>& x, const std::vector<Vector2>& y, size_t maxPoints,
              std::vector<Vector2>& merged) {
    for (size_t i = 0; i < x.size(); ++i) {
        const Vector2& a = x[i];
        const Vector2& b = x[(i + 1) % x.size()];
        for (size_t j = 0; j < y.size(); ++j) {
            // Both pieces run counter-clockwise, so they pass along a shared edge in opposite
            // directions.
            if (!(y[j] == b && y[(j + 1) % y.size()] == a)) continue;
            merged.clear();
            // x from b round to a, then y from a round to b, leaving out the shared corners once.
            for (size_t k = 1; k <= x.size(); ++k) merged.push_back(x[(i + k) % x.size()]);
            // Starting at 2 skips b and a, which x has already supplied: two triangles give 3 + 1
            // = 4 corners.
            for (size_t k = 2; k < y.size(); ++k) merged.push_back(y[(j + k) % y.size()]);
            DropStraightPoints(merged);
            // The first shared edge decides. On false, `merged` may still hold the rejected union,
            // so use it only on true. Straight points are gone by now and do not count towards the
            // limit.
            return merged.size() <= maxPoints && IsConvex(merged);
        }
    }
    return false;
}

// Splits a simple polygon into convex pieces of at most 8 corners (what Box2D takes): itself when
// convex and small enough, else triangles by ear clipping, joined again greedily across their
// inner edges while the union stays convex and small enough.
void ConvexPieces(std::vector<Vector2> pts, std::vector<ShapePrimitive2D>& out) {
    constexpr size_t kMaxPoints = 8;
    // Drop repeated points (also a closing copy of the first).
    std::vector<Vector2> clean;
    // The limit is on the squared distance, so points within 1e-6 of the last kept one are merged
    // into it.
    for (const Vector2& p : pts)
        if (clean.empty() || (p - clean.back()).sqrMagnitude() > 1e-12f) clean.push_back(p);
    while (clean.size() > 1 && (clean.front() - clean.back()).sqrMagnitude() <= 1e-12f) clean.pop_back();
    if (clean.size() < 3) return;
    // The turn tests below assume counter-clockwise order. A mirroring transform, such as a scale
    // of -1 on one axis, reverses an outline's order, so it is settled here on the mapped points.
    if (SignedArea(clean) < 0.0f) std::reverse(clean.begin(), clean.end());
    DropStraightPoints(clean);
    if (IsConvex(clean) && clean.size() <= kMaxPoints) {
        out.push_back(Polygon(clean));
        return;
    }
    std::vector<std::vector<Vector2>> pieces;
    std::vector<Vector2> v = clean;
    // Each pass removes one corner or ends the loop, so n corners take at most n - 3 passes; the
    // guard caps that at 10000.
    int guard = 0;
    while (v.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < v.size(); ++i) {
            const Vector2& a = v[(i + v.size() - 1) % v.size()];
            const Vector2& b = v[i];
            const Vector2& c = v[(i + 1) % v.size()];
            float turn = Cross(a, b, c);
            if (turn < 0.0f) continue;  // reflex corner
            if (turn == 0.0f) {         // collinear: the point adds nothing
                v.erase(v.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            bool empty = true;
            for (size_t k = 0; k < v.size() && empty; ++k) {
                // The ear's own three corners lie on its border and would count as inside, so they
                // are left out of the test.
                if (k == i || k == (i + 1) % v.size() || k == (i + v.size() - 1) % v.size()) continue;
                if (InTriangle(v[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // a, b and c refer into v, so the triangle is copied out before the erase shifts the
            // elements.
            pieces.push_back({a, b, c});
            v.erase(v.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (v.size() == 3) pieces.push_back(v);
    std::vector<Vector2> merged;
    // Each join changes the list, so the search starts over until a full pass finds no pair. Since
    // j > i, erasing j leaves piece i in its place.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < pieces.size() && !joined; ++i)
            for (size_t j = i + 1; j < pieces.size() && !joined; ++j)
                if (TryMerge(pieces[i], pieces[j], kMaxPoints, merged)) {
                    pieces[i] = merged;
                    pieces.erase(pieces.begin() + static_cast<long>(j));
                    joined = true;
                }
    }
    for (const auto& piece : pieces) out.push_back(Polygon(piece));
}

}  // namespace

void BoxCollider2D::BuildShapes(const Affine2D& m, std::vector<ShapePrimitive2D>& out) const {
    // The offset is added before the mapping, so it is scaled and rotated with the shape. Each
    // corner is mapped by itself, while the rounding takes the larger scale: 0.1 under scales 2
    // and 3 becomes 0.3.
    Vector2 h = size_ * 0.5f;
    Vector2 o = offset();
    out.push_back(Polygon({m.Apply(o + Vector2(-h.x, -h.y)), m.Apply(o + Vector2(h.x, -h.y)),
                           m.Apply(o + Vector2(h.x, h.y)), m.Apply(o + Vector2(-h.x, h.y))},
                          edgeRadius_ * m.MaxScale()));
}

void CircleCollider2D::BuildShapes(const Affine2D& m, std::vector<ShapePrimitive2D>& out) const {
    // A circle stays a circle under uneven scale: radius 0.5 with scales 2 and 3 becomes 1.5.
    out.push_back(Circle(m.Apply(offset()), radius_ * m.MaxScale()));
}

void CapsuleCollider2D::BuildShapes(const Affine2D& m, std::vector<ShapePrimitive2D>& out) const {
    Vector2 ax(m.a, m.c), ay(m.b, m.d);
    float sx = ax.magnitude(), sy = ay.magnitude();
    // An axis scaled to almost nothing has no direction to normalise, so no piece is added.
    if (sx < 1e-6f || sy < 1e-6f) return;
    ax = ax / sx;
    ay = ay / sy;
    Vector2 center = m.Apply(offset());
    float w = std::fabs(size_.x) * sx, h = std::fabs(size_.y) * sy;
    // Along the capsule's long axis `u`, across it `v`.
    Vector2 u = ay, v = ax;
    float length = h, thickness = w;
    if (direction_ == CapsuleDirection2D::Horizontal) {
        u = ax;
        v = ay;
        length = w;
        thickness = h;
    }
    float r = thickness * 0.5f;
    // With no straight part left, the capsule is a single circle of half its thickness.
    if (length <= thickness) {
        out.push_back(Circle(center, r));
        return;
    }
    // Distance from the centre to each end circle. Size 0.5 x 1, vertical and unscaled, gives r =
    // 0.25 and half = 0.25, so the ends reach 0.5 each way and the full length is 1.
    float half = (length - thickness) * 0.5f;
    out.push_back(Polygon({center - u * half - v * r, center - u * half + v * r, center + u * half + v * r,
                           center + u * half - v * r}));
    out.push_back(Circle(center + u * half, r));
    out.push_back(Circle(center - u * half, r));
}

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count clears the paths. Growing adds empty paths, which yield no pieces.
    paths_.resize(static_cast<size_t>(std::max(count, 0)));
    MarkShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vector2> kEmpty;
    if (index < 0 || index >= static_cast<int>(paths_.size())) return kEmpty;
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) throw std::out_of_range("PolygonCollider2D::SetPath: negative path index");
    // Setting index 2 on a collider with one path leaves path 1 empty in between.
    if (index >= static_cast<int>(paths_.size())) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    MarkShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    int n = 0;
    for (auto& p : paths_) n += static_cast<int>(p.size());
    return n;
}

void PolygonCollider2D::CreateFromSprite(const Sprite& sprite) {
    paths_ = sprite.physicsShapes();
    MarkShapeChanged();
}

void PolygonCollider2D::Awake() {
    // Paths set beforehand win over the sprite's. They must be filled in before the base Awake,
    // which adds the collider to the world.
    if (paths_.empty())
        if (auto* renderer = gameObject().GetComponent<SpriteRenderer>())
            if (renderer->sprite() && renderer->sprite()->GetPhysicsShapeCount() > 0) paths_ = renderer->sprite()->physicsShapes();
    Collider2D::Awake();
}

void PolygonCollider2D::BuildShapes(const Affine2D& m, std::vector<ShapePrimitive2D>& out) const {
    // Each path is split by itself, so a path lying inside another adds solid pieces and does not
    // cut a hole.
    for (const auto& path : paths_) {
        std::vector<Vector2> mapped;
        mapped.reserve(path.size());
        for (const Vector2& p : path) mapped.push_back(m.Apply(p + offset()));
        ConvexPieces(std::move(mapped), out);
    }
}

void EdgeCollider2D::BuildShapes(const Affine2D& m, std::vector<ShapePrimitive2D>& out) const {
    float r = edgeRadius_ * m.MaxScale();
    // Writing i + 1 < size() avoids the unsigned wrap of size() - 1 on an empty list. Three points
    // give two edges; fewer than two give none.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        ShapePrimitive2D s;
        s.kind = ShapePrimitive2D::Edge;
        s.points = {m.Apply(points_[i] + offset()), m.Apply(points_[i + 1] + offset())};
        s.radius = r;
        out.push_back(s);
    }
}

}  // namespace engine

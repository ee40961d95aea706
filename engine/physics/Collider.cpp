#include "engine/physics/Collider.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/Engine.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kNoExtent = 1e-6f;   // below this on every axis a shape has no extent
constexpr float kThinnest = 1e-4f;   // Bullet's shapes are at least this thick
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.005f;
constexpr float kMeshMargin = 0.01f;

// A world normal from a local one (through the inverse transpose).
Vector3 NormalToWorld(const Transform& t, const Vector3& n) {
    Matrix4x4 m = t.worldToLocalMatrix();
    Vector3 w(m(0, 0) * n.x + m(1, 0) * n.y + m(2, 0) * n.z, m(0, 1) * n.x + m(1, 1) * n.y + m(2, 1) * n.z,
              m(0, 2) * n.x + m(1, 2) * n.y + m(2, 2) * n.z);
    return w.normalized();
}

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// A capsule in world space: the segment between the centres of its end spheres, and the radius.
struct WorldCapsule {
    Vector3 a, b;
    float radius = 0.0f;
};

WorldCapsule CapsuleInWorld(const Transform& t, const Vector3& center, float radius, float height, int direction) {
    Vector3 s = Abs(t.lossyScale());
    float axisScale = s[direction];
    float radiusScale = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
    WorldCapsule c;
    c.radius = radius * radiusScale;
    float half = std::max(0.0f, height * axisScale * 0.5f - c.radius);
    Vector3 axis;
    axis[direction] = 1.0f;
    Vector3 w = (t.rotation() * axis).normalized();
    Vector3 mid = t.TransformPoint(center);
    c.a = mid - w * half;
    c.b = mid + w * half;
    return c;
}

Bounds CapsuleBounds(const WorldCapsule& c) {
    Bounds b(c.a, Vector3());
    b.Encapsulate(c.b);
    b.Expand(2.0f * c.radius);
    return b;
}

// The first hit of a ray with a sphere from outside it.
bool RaySphere(const Ray& ray, const Vector3& c, float r, float& t) {
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    float cc = Vector3::Dot(oc, oc) - r * r;
    if (cc <= 0.0f) return false;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    float tHit = -b - std::sqrt(disc);
    if (tHit < 0.0f) return false;
    t = tHit;
    return true;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    if (len2 <= 0.0f) return a;
    float s = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

bool RayCapsule(const Ray& ray, const WorldCapsule& cap, float maxDistance, RaycastHit& hit) {
    const Vector3& o = ray.origin;
    const Vector3& d = ray.direction;
    float r = cap.radius;
    if ((o - ClosestOnSegment(cap.a, cap.b, o)).sqrMagnitude() <= r * r) return false;  // starts inside
    float best = Mathf::Infinity;
    Vector3 ab = cap.b - cap.a;
    float len2 = Vector3::Dot(ab, ab);
    if (len2 > 1e-12f) {
        // The side: points whose distance from the axis line is r, between the end planes.
        Vector3 ao = o - cap.a;
        float abd = Vector3::Dot(ab, d), abao = Vector3::Dot(ab, ao);
        Vector3 dp = d * len2 - ab * abd;
        Vector3 op = ao * len2 - ab * abao;
        float A = Vector3::Dot(dp, dp), B = 2.0f * Vector3::Dot(dp, op), C = Vector3::Dot(op, op) - r * r * len2 * len2;
        if (A > 1e-12f) {
            float disc = B * B - 4.0f * A * C;
            if (disc >= 0.0f) {
                float t = (-B - std::sqrt(disc)) / (2.0f * A);
                float s = (abao + t * abd) / len2;
                if (t >= 0.0f && s >= 0.0f && s <= 1.0f) best = t;
            }
        }
    }
    float t;
    if (RaySphere(ray, cap.a, r, t)) best = std::min(best, t);
    if (RaySphere(ray, cap.b, r, t)) best = std::min(best, t);
    if (!(best <= maxDistance)) return false;
    hit.distance = best;
    hit.point = ray.GetPoint(best);
    hit.normal = (hit.point - ClosestOnSegment(cap.a, cap.b, hit.point)).normalized();
    return true;
}

// Moller-Trumbore in world space. `facing` < 0 for a triangle seen from its front.
struct TriangleHit {
    float distance, u, v;
    Vector3 face;
};
bool RayTriangle(const Ray& ray, const Vector3& a, const Vector3& b, const Vector3& c, bool twoSided,
                 TriangleHit& out) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 face = Vector3::Cross(e1, e2);
    float facing = Vector3::Dot(face, ray.direction);
    if (facing >= 0.0f && !twoSided) return false;  // seen from behind
    Vector3 p = Vector3::Cross(ray.direction, e2);
    float det = Vector3::Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    Vector3 s = ray.origin - a;
    float u = Vector3::Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    Vector3 q = Vector3::Cross(s, e1);
    float v = Vector3::Dot(ray.direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    float dist = Vector3::Dot(e2, q) * inv;
    if (dist < 0.0f) return false;
    out = {dist, u, v, face};
    return true;
}

Vector3 ToVector(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

}  // namespace

// ---------------------------------------------------------------- Collision

const ContactPoint& Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) throw std::out_of_range("contact index out of range");
    return contacts[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- Collider

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::Awake() { PhysicsWorld3D::Of(Engine::Current()).AddCollider(*this); }

void Collider::OnDestroy() {
    if (world_) world_->ColliderDestroyed(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsWorld3D::BodyOf(*this); }

bool Collider::inWorld() const { return world_ && world_->InWorld(*this); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    RaycastHit h;
    if (!(maxDistance >= 0.0f) || !Intersect(ray, maxDistance, h)) return false;
    h.collider = const_cast<Collider*>(this);
    h.transform = &transform();
    h.rigidbody = attachedRigidbody();
    hit = h;
    return true;
}

Collider::ListenerId Collider::AddContactListener(ContactListener listener) {
    ListenerId id = nextListener_++;
    listeners_.push_back({id, std::make_shared<const ContactListener>(std::move(listener))});
    return id;
}

void Collider::RemoveContactListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

// ---------------------------------------------------------------- box

Bounds BoxCollider::bounds() const {
    Bounds b(transform().TransformPoint(center_), Vector3());
    Vector3 h = size_ * 0.5f;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner(center_.x + ((i & 1) ? h.x : -h.x), center_.y + ((i & 2) ? h.y : -h.y),
                       center_.z + ((i & 4) ? h.z : -h.z));
        b.Encapsulate(transform().TransformPoint(corner));
    }
    return b;
}

bool BoxCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform& t = transform();
    // In local space the ray's parameter stays the world distance.
    Vector3 o = t.InverseTransformPoint(ray.origin);
    Vector3 d = t.InverseTransformVector(ray.direction);
    Vector3 lo = center_ - Abs(size_) * 0.5f, hi = center_ + Abs(size_) * 0.5f;
    float tmin = -Mathf::Infinity, tmax = Mathf::Infinity;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        float near = std::min(t1, t2), far = std::max(t1, t2);
        if (near > tmin) {
            tmin = near;
            axis = i;
            sign = d[i] > 0 ? -1.0f : 1.0f;
        }
        tmax = std::min(tmax, far);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return false;  // starts inside, or too far
    Vector3 n;
    n[axis] = sign;
    hit.distance = tmin;
    hit.point = ray.GetPoint(tmin);
    hit.normal = NormalToWorld(t, n);
    return true;
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 h = Abs(Vector3::Scale(size_, scale)) * 0.5f;
    if (MaxAbs(h) < kNoExtent) return nullptr;
    btVector3 half(std::max(h.x, kThinnest), std::max(h.y, kThinnest), std::max(h.z, kThinnest));
    auto* box = new btBoxShape(half);
    box->setMargin(std::min({kBoxMargin, half.x(), half.y(), half.z()}));
    return box;
}

// ---------------------------------------------------------------- sphere

Bounds SphereCollider::bounds() const {
    float r = radius_ * MaxAbs(transform().lossyScale());
    return Bounds(transform().TransformPoint(center_), Vector3(2 * r, 2 * r, 2 * r));
}

bool SphereCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c = transform().TransformPoint(center_);
    float r = radius_ * MaxAbs(transform().lossyScale());
    float t;
    if (!RaySphere(ray, c, r, t) || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).normalized();
    return true;
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& scale) const {
    float r = radius_ * MaxAbs(scale);
    if (r < kNoExtent) return nullptr;
    return new btSphereShape(r);
}

// ---------------------------------------------------------------- capsules

namespace {
btCollisionShape* MakeCapsule(float radius, float height, int direction, const Vector3& scale) {
    Vector3 s = Abs(scale);
    float r = radius * std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
    float h = height * s[direction];
    if (r < kNoExtent && h < kNoExtent) return nullptr;
    r = std::max(r, kThinnest);
    float cylinder = std::max(0.0f, h - 2.0f * r);
    switch (direction) {
        case 0: return new btCapsuleShapeX(r, cylinder);
        case 2: return new btCapsuleShapeZ(r, cylinder);
        default: return new btCapsuleShape(r, cylinder);
    }
}
}  // namespace

Bounds CapsuleCollider::bounds() const {
    return CapsuleBounds(CapsuleInWorld(transform(), center_, radius_, height_, direction_));
}

bool CapsuleCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    return RayCapsule(ray, CapsuleInWorld(transform(), center_, radius_, height_, direction_), maxDistance, hit);
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& scale) const {
    return MakeCapsule(radius_, height_, direction_, scale);
}

Bounds CharacterController::bounds() const {
    return CapsuleBounds(CapsuleInWorld(transform(), center_, radius_, height_, 1));
}

bool CharacterController::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    return RayCapsule(ray, CapsuleInWorld(transform(), center_, radius_, height_, 1), maxDistance, hit);
}

btCollisionShape* CharacterController::CreateShape(const Vector3& scale) const {
    return MakeCapsule(radius_, height_, 1, scale);
}

// ---------------------------------------------------------------- mesh

std::unique_ptr<MeshData> BuildMeshData(const PhysicsMesh& mesh) {
    auto data = std::make_unique<MeshData>();
    int n = static_cast<int>(mesh.vertices.size());
    data->vertices.reserve(mesh.vertices.size() * 3);
    for (const Vector3& v : mesh.vertices) {
        data->vertices.push_back(v.x);
        data->vertices.push_back(v.y);
        data->vertices.push_back(v.z);
    }
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int i0 = mesh.triangles[i], i1 = mesh.triangles[i + 1], i2 = mesh.triangles[i + 2];
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        data->indices.insert(data->indices.end(), {i0, i1, i2});
        data->triangleOf.push_back(static_cast<int>(i / 3));
    }
    if (n > 0) {
        btVector3 lo = ToBt(mesh.vertices[0]), hi = lo;
        for (const Vector3& v : mesh.vertices) {
            lo.setMin(ToBt(v));
            hi.setMax(ToBt(v));
        }
        data->boundsMin = lo;
        data->boundsMax = hi;
    }
    if (!data->triangleOf.empty()) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(data->triangleOf.size());
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = n;
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        data->array = std::make_unique<btTriangleIndexVertexArray>();
        data->array->addIndexedMesh(part, PHY_INTEGER);
        data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true, true);
        data->bvh->setMargin(kMeshMargin);
    }
    // The hull.
    if (n >= 3) {
        btConvexHullComputer hull;
        hull.compute(data->vertices.data(), 3 * sizeof(btScalar), n, 0.0f, 0.0f);
        for (int i = 0; i < hull.vertices.size(); ++i) data->hullPoints.push_back(hull.vertices[i]);
        btVector3 centroid(0, 0, 0);
        for (const btVector3& p : data->hullPoints) centroid += p;
        if (!data->hullPoints.empty()) centroid /= static_cast<btScalar>(data->hullPoints.size());
        float volume = 0.0f;
        for (int f = 0; f < hull.faces.size(); ++f) {
            const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
            int v0 = first->getSourceVertex();
            const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
            int v1 = e->getSourceVertex();
            for (e = e->getNextEdgeOfFace(); e != first; e = e->getNextEdgeOfFace()) {
                int v2 = e->getSourceVertex();
                const btVector3 &a = hull.vertices[v0], &b = hull.vertices[v1], &c = hull.vertices[v2];
                btVector3 normal = (b - a).cross(c - a);
                if (normal.length2() > 1e-20f) {
                    normal.normalize();
                    if (normal.dot(a - centroid) < 0) normal = -normal;
                }
                volume += std::fabs((a - centroid).dot((b - centroid).cross(c - centroid))) / 6.0f;
                data->hullTriangles.insert(data->hullTriangles.end(), {a, b, c});
                data->hullNormals.push_back(normal);
                v1 = v2;
            }
        }
        btVector3 extent = data->boundsMax - data->boundsMin;
        float scale = std::max({extent.x(), extent.y(), extent.z(), 1e-6f});
        data->hullSolid = volume > 1e-6f * scale * scale * scale;
    }
    return data;
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    mesh_ = std::move(mesh);
    data_.reset();
    MarkShapeChanged();
}

void MeshCollider::SetSharedMesh(const Mesh* mesh) {
    if (!mesh) {
        SetSharedMesh(std::shared_ptr<const PhysicsMesh>());
        return;
    }
    auto copy = std::make_shared<PhysicsMesh>();
    copy->vertices = mesh->vertices();
    copy->triangles = mesh->triangles();
    copy->uv = mesh->uv();
    SetSharedMesh(std::shared_ptr<const PhysicsMesh>(std::move(copy)));
}

const MeshData* MeshCollider::meshData() const {
    if (!mesh_) return nullptr;
    if (!data_) data_ = BuildMeshData(*mesh_);
    return data_.get();
}

Bounds MeshCollider::bounds() const {
    if (!mesh_ || mesh_->vertices.empty()) return Bounds(transform().position(), Vector3());
    Bounds b(transform().TransformPoint(mesh_->vertices[0]), Vector3());
    for (const Vector3& v : mesh_->vertices) b.Encapsulate(transform().TransformPoint(v));
    return b;
}

btCollisionShape* MeshCollider::CreateShape(const Vector3& scale) const {
    const MeshData* data = meshData();
    if (!data || MaxAbs(scale) < kNoExtent) return nullptr;
    if (convex_) {
        if (data->hullPoints.empty()) return nullptr;
        auto* hull = new btConvexHullShape(&data->hullPoints[0].x(), static_cast<int>(data->hullPoints.size()),
                                           sizeof(btVector3));
        hull->setLocalScaling(ToBt(scale));
        hull->setMargin(kHullMargin);
        return hull;
    }
    if (!data->bvh) return nullptr;
    return new btScaledBvhTriangleMeshShape(data->bvh.get(), ToBt(scale));
}

bool MeshCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const MeshData* data = meshData();
    if (!data) return false;
    Matrix4x4 m = transform().localToWorldMatrix();
    if (convex_) {
        if (data->hullTriangles.empty()) return false;
        if (data->hullSolid) {
            // A ray from inside the hull does not hit it.
            Vector3 o = transform().InverseTransformPoint(ray.origin);
            bool inside = true;
            for (size_t i = 0; i < data->hullNormals.size() && inside; ++i)
                if (Vector3::Dot(ToVector(data->hullNormals[i]), o - ToVector(data->hullTriangles[i * 3])) > 0.0f)
                    inside = false;
            if (inside) return false;
        }
        bool found = false;
        float best = maxDistance;
        for (size_t i = 0; i < data->hullNormals.size(); ++i) {
            Vector3 a = m.MultiplyPoint3x4(ToVector(data->hullTriangles[i * 3]));
            Vector3 b = m.MultiplyPoint3x4(ToVector(data->hullTriangles[i * 3 + 1]));
            Vector3 c = m.MultiplyPoint3x4(ToVector(data->hullTriangles[i * 3 + 2]));
            TriangleHit th;
            if (!RayTriangle(ray, a, b, c, true, th) || th.distance > best || (found && th.distance == best)) continue;
            found = true;
            best = th.distance;
            hit.distance = th.distance;
            hit.point = ray.GetPoint(th.distance);
            Vector3 n = NormalToWorld(transform(), ToVector(data->hullNormals[i]));
            hit.normal = Vector3::Dot(n, ray.direction) > 0.0f ? -n : n;
        }
        return found;
    }
    if (!data->bvh) return false;
    // The part of the ray inside the mesh's box, in the mesh's space (distances carry over).
    Vector3 o = transform().InverseTransformPoint(ray.origin);
    Vector3 d = transform().InverseTransformVector(ray.direction);
    float t0 = 0.0f, t1 = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float lo = data->boundsMin[i] - kMeshMargin, hi = data->boundsMax[i] + kMeshMargin;
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo || o[i] > hi) return false;
            continue;
        }
        float a = (lo - o[i]) / d[i], b = (hi - o[i]) / d[i];
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
        if (t0 > t1) return false;
    }
    struct Callback : btTriangleCallback {
        const MeshData* data;
        const Ray* ray;
        const Matrix4x4* m;
        bool twoSided;
        float best;
        bool found = false;
        int triangle = -1;
        TriangleHit th{};
        void processTriangle(btVector3* tri, int, int index) override {
            Vector3 a = m->MultiplyPoint3x4(ToVector(tri[0]));
            Vector3 b = m->MultiplyPoint3x4(ToVector(tri[1]));
            Vector3 c = m->MultiplyPoint3x4(ToVector(tri[2]));
            TriangleHit h;
            if (!RayTriangle(*ray, a, b, c, twoSided, h)) return;
            int original = data->triangleOf[static_cast<size_t>(index)];
            // Ties go to the triangle that comes first in the mesh.
            if (h.distance > best || (found && (h.distance == best && original >= triangle))) return;
            found = true;
            best = h.distance;
            triangle = original;
            th = h;
        }
    } cb;
    cb.data = data;
    cb.ray = &ray;
    cb.m = &m;
    cb.twoSided = world() ? world()->hitBackfaces : false;
    cb.best = maxDistance;
    Vector3 from = o + d * t0, to = o + d * t1;
    data->bvh->performRaycast(&cb, ToBt(from), ToBt(to));
    if (!cb.found) return false;
    hit.distance = cb.th.distance;
    hit.point = ray.GetPoint(cb.th.distance);
    Vector3 normal = cb.th.face.normalized();
    hit.normal = Vector3::Dot(cb.th.face, ray.direction) > 0.0f ? -normal : normal;
    float u = cb.th.u, v = cb.th.v;
    hit.barycentricCoordinate = Vector3(1.0f - u - v, u, v);
    hit.triangleIndex = cb.triangle;
    const auto& uv = mesh_->uv;
    size_t k = static_cast<size_t>(cb.triangle) * 3;
    int i0 = mesh_->triangles[k], i1 = mesh_->triangles[k + 1], i2 = mesh_->triangles[k + 2];
    if (uv.size() >= mesh_->vertices.size())
        hit.textureCoord = uv[i0] * (1.0f - u - v) + uv[i1] * u + uv[i2] * v;
    else
        hit.textureCoord = Vector2();
    return true;
}

}  // namespace engine

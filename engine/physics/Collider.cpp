/*
 * Turns collider settings into Bullet shapes, world bounds and ray answers. Each CreateShape takes
 * the lossy scale and returns a new shape that the caller owns, or null when there is nothing to
 * collide with; the centre is not in the shape but comes from shapeCenter. The bounds methods work
 * from the transform and need no Bullet shape. Mesh colliders add a stage: BuildMeshData converts
 * the mesh once, MeshCollider caches the result, and the shapes for triangle meshes point into
 * that cache, so it must outlive them.
 */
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

float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// A capsule in world space: the segment between the centres of its end spheres, and the radius.
struct WorldCapsule {
    Vector3 a, b;
    float radius = 0.0f;
};

// Must scale the way MakeCapsule does, or bounds and shape drift apart. With direction 1, radius
// 0.5, height 2 and scale (1, 2, 3), the radius takes the larger cross axis and becomes 1.5, and
// half is 2 * 2 * 0.5 - 1.5 = 0.5.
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
    // Written as a negated test so that NaN is refused too.
    if (!(maxDistance >= 0.0f)) return false;
    // A temporary shape at the present scale, so the answer does not depend on the world having
    // caught up with the transform, or on the collider being registered.
    std::unique_ptr<btCollisionShape> shape(CreateShape(transform().lossyScale()));
    if (!shape) return false;
    bool backfaces = world_ ? world_->hitBackfaces : false;
    return PhysicsWorld3D::RayTest(*this, *shape, LeafPoseOf(*this), ray, maxDistance, backfaces, hit);
}

void Collider::DescribeTriangleHit(int, RaycastHit&) const {}

Collider::ListenerId Collider::AddContactListener(ContactListener listener) {
    // Ids count up and are not reused, so a stale id cannot remove a later listener.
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
        // The bits of i choose the signs: i = 5 is binary 101 and gives +x, -y, +z.
        Vector3 corner(center_.x + ((i & 1) ? h.x : -h.x), center_.y + ((i & 2) ? h.y : -h.y),
                       center_.z + ((i & 4) ? h.z : -h.z));
        b.Encapsulate(transform().TransformPoint(corner));
    }
    return b;
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& scale) const {
    Vector3 h = Abs(Vector3::Scale(size_, scale)) * 0.5f;
    // Null only when all three axes vanish. Size (1, 1, 1) at scale (2, 0, 2) is a flat box and
    // becomes half extents (1, 0.0001, 1).
    if (MaxAbs(h) < kNoExtent) return nullptr;
    btVector3 half(std::max(h.x, kThinnest), std::max(h.y, kThinnest), std::max(h.z, kThinnest));
    auto* box = new btBoxShape(half);
    // Bullet counts a box's margin inside its half extents, so the margin may not exceed the
    // thinnest: a half extent of 0.01 lowers it from 0.04 to 0.01.
    box->setMargin(std::min({kBoxMargin, half.x(), half.y(), half.z()}));
    return box;
}

// ---------------------------------------------------------------- sphere

Bounds SphereCollider::bounds() const {
    float r = radius_ * MaxAbs(transform().lossyScale());
    return Bounds(transform().TransformPoint(center_), Vector3(2 * r, 2 * r, 2 * r));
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
    // Bullet wants the distance between the end spheres' centres, not the whole length: radius 0.5
    // and height 2 give 1. Zero leaves a sphere.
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

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& scale) const {
    return MakeCapsule(radius_, height_, direction_, scale);
}

Bounds CharacterController::bounds() const {
    return CapsuleBounds(CapsuleInWorld(transform(), center_, radius_, height_, 1));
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
        // Skipping renumbers the triangles for Bullet, so the original number is kept: with the
        // second of three skipped, this holds 0, 2. DescribeTriangleHit maps back through it.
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
        // Bullet stores these pointers and does not copy the arrays, so indices and vertices must
        // not be resized from here on, and must live as long as the bvh.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = n;
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        part.m_indexType = PHY_INTEGER;
        // Holds only while btScalar is a single-precision float.
        part.m_vertexType = PHY_FLOAT;
        data->array = std::make_unique<btTriangleIndexVertexArray>();
        data->array->addIndexedMesh(part, PHY_INTEGER);
        data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->array.get(), true, true);
        data->bvh->setMargin(kMeshMargin);
    }
    // The hull.
    if (n >= 3) {
        btConvexHullComputer hull;
        // All vertices count, including those that no accepted triangle uses. The two zeros mean
        // that the hull is not shrunk.
        hull.compute(data->vertices.data(), 3 * sizeof(btScalar), n, 0.0f, 0.0f);
        for (int i = 0; i < hull.vertices.size(); ++i) data->hullPoints.push_back(hull.vertices[i]);
        // The mean of the hull points lies within the hull, so tetrahedra from it to the surface
        // fill the volume without overlap.
        btVector3 centroid(0, 0, 0);
        for (const btVector3& p : data->hullPoints) centroid += p;
        if (!data->hullPoints.empty()) centroid /= static_cast<btScalar>(data->hullPoints.size());
        float volume = 0.0f;
        for (int f = 0; f < hull.faces.size(); ++f) {
            const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
            int v0 = first->getSourceVertex();
            const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
            int v1 = e->getSourceVertex();
            // Walks the face as a fan around v0: a face with four corners gives (v0, v1, v2) and
            // (v0, v2, v3). The absolute value makes the winding irrelevant.
            for (e = e->getNextEdgeOfFace(); e != first; e = e->getNextEdgeOfFace()) {
                int v2 = e->getSourceVertex();
                const btVector3 &a = hull.vertices[v0], &b = hull.vertices[v1], &c = hull.vertices[v2];
                volume += std::fabs((a - centroid).dot((b - centroid).cross(c - centroid))) / 6.0f;
                v1 = v2;
            }
        }
        btVector3 extent = data->boundsMax - data->boundsMin;
        float scale = std::max({extent.x(), extent.y(), extent.z(), 1e-6f});
        // Measured against the mesh's own size, so small solids still count: a mesh 10 long needs
        // a volume above 0.001.
        data->hullSolid = volume > 1e-6f * scale * scale * scale;
    }
    return data;
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    mesh_ = std::move(mesh);
    // Only this collider's hold is dropped; the world may still keep the old data through
    // shapeSource. New data is built on next use.
    data_.reset();
    MarkShapeChanged();
}

void MeshCollider::SetSharedMesh(const Mesh* mesh) {
    if (!mesh) {
        // The type is spelled out because a bare nullptr would pick this overload again and
        // recurse without end.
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

std::shared_ptr<const void> MeshCollider::shapeSource() const {
    meshData();
    return data_;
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
        // This shape copies the points. The stride is sizeof(btVector3) because each point carries
        // a fourth component that is not a coordinate.
        auto* hull = new btConvexHullShape(&data->hullPoints[0].x(), static_cast<int>(data->hullPoints.size()),
                                           sizeof(btVector3));
        hull->setLocalScaling(ToBt(scale));
        hull->setMargin(kHullMargin);
        return hull;
    }
    if (!data->bvh) return nullptr;
    // Wraps the shared tree, so a new scale costs no rebuild, but the wrapper is valid only while
    // the cached mesh data lives.
    return new btScaledBvhTriangleMeshShape(data->bvh.get(), ToBt(scale));
}

bool MeshCollider::solid() const {
    const MeshData* data = meshData();
    return convex_ && data && data->hullSolid;
}

void MeshCollider::DescribeTriangleHit(int triangle, RaycastHit& hit) const {
    const MeshData* data = meshData();
    if (!data || triangle < 0 || static_cast<size_t>(triangle) >= data->triangleOf.size()) return;
    int original = data->triangleOf[static_cast<size_t>(triangle)];
    size_t k = static_cast<size_t>(original) * 3;
    int i0 = mesh_->triangles[k], i1 = mesh_->triangles[k + 1], i2 = mesh_->triangles[k + 2];
    // Where the hit lies on the triangle, in the mesh's own space (an affine map keeps the weights).
    const Vector3 &a = mesh_->vertices[static_cast<size_t>(i0)], &b = mesh_->vertices[static_cast<size_t>(i1)],
                  &c = mesh_->vertices[static_cast<size_t>(i2)];
    Vector3 p = transform().InverseTransformPoint(hit.point);
    Vector3 e1 = b - a, e2 = c - a, ep = p - a;
    float d11 = Vector3::Dot(e1, e1), d12 = Vector3::Dot(e1, e2), d22 = Vector3::Dot(e2, e2);
    float dp1 = Vector3::Dot(ep, e1), dp2 = Vector3::Dot(ep, e2);
    // Zero for a triangle without area; u and v then stay 0 and the weight falls on the first
    // vertex.
    float det = d11 * d22 - d12 * d12;
    float u = 0.0f, v = 0.0f;
    if (std::fabs(det) > 0.0f) {
        // Solves p = a + u * e1 + v * e2. With a = (0, 0, 0), b = (2, 0, 0), c = (0, 2, 0) and p =
        // (1, 0.5, 0), det is 16, u = 8 / 16 = 0.5 and v = 4 / 16 = 0.25, so the weights are
        // (0.25, 0.5, 0.25).
        u = (d22 * dp1 - d12 * dp2) / det;
        v = (d11 * dp2 - d12 * dp1) / det;
    }
    hit.triangleIndex = original;
    hit.barycentricCoordinate = Vector3(1.0f - u - v, u, v);
    const auto& uv = mesh_->uv;
    // With fewer coordinates than vertices, textureCoord keeps what the caller put in.
    if (uv.size() >= mesh_->vertices.size())
        hit.textureCoord = uv[static_cast<size_t>(i0)] * (1.0f - u - v) + uv[static_cast<size_t>(i1)] * u +
                           uv[static_cast<size_t>(i2)] * v;
}

}  // namespace engine

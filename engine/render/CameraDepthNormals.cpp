/*
 * Rasterises meshes on the CPU into two arrays that hold, for each pixel, the nearest distance
 * from the camera and the camera-space normal there. Fill calls Begin and then hands the object to
 * the installed pass; DrawMesh relies on the matrices, viewport and size that Begin stored, so
 * Begin has to come first. DrawMesh also grows a rectangle around the pixels it writes, and the
 * next Begin empties just that rectangle. Code that runs during a camera's passes finds the buffer
 * through the shared current pointer.
 */
#include "engine/render/CameraDepthNormals.h"

#include <cstddef>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Infinity loses against any finite depth in DrawMesh's test, and covered compares with this exact
// value.
constexpr float kEmptyDepth = std::numeric_limits<float>::infinity();

// Set by the frame module when the program starts (engine/frame/FrameSlots.cpp); constant
// initialised, so it is null until then whatever the order of start-up.
constinit CameraDepthNormals::FillPass installedFill = nullptr;
bool warnedNoFill = false;
// Main thread sets it around a camera's passes; the workers of a pass only read it.
constinit const CameraDepthNormals* currentTarget = nullptr;

struct DepthNormalsVertex {
    float x = 0, y = 0;   // target pixels
    float invW = 1;       // 1 / clip w, for perspective-correct weights
    // Camera-space z with its sign turned, so it is positive in front of the camera.
    float eyeDepth = 0;
    Vector3 normal;
};

}  // namespace

float CameraDepthNormals::depth(int x, int y) const {
    // Tested against the present size, not the storage, which may be larger and laid out for
    // another width. Reading past the border therefore gives an empty pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kEmptyDepth;
    return depth_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Vector3 CameraDepthNormals::normal(int x, int y) const {
    // A zero normal stands for no surface, both outside the target and on empty pixels; it must
    // not be normalised blindly.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vector3::zero();
    return normal_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool CameraDepthNormals::covered(int x, int y) const { return depth(x, y) != kEmptyDepth; }

void CameraDepthNormals::Begin(const Camera& camera, int width, int height, const Rect& viewport) {
    const int w = std::max(0, width), h = std::max(0, height);
    viewport_ = viewport;
    worldToCamera_ = camera.worldToCameraMatrix();
    projection_ = camera.projectionMatrix();
    near_ = camera.nearClipPlane();
    // Only what the last fill wrote is not empty: emptied at the size it was written at, every
    // pixel of the storage is empty again, whatever size this camera's target has. (Cameras of
    // different sizes take turns on one renderer's target: a new size must not clear it whole.)
    for (int y = dirtyY0_; y < dirtyY1_ && dirtyX0_ < dirtyX1_; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
        std::fill(depth_.begin() + static_cast<std::ptrdiff_t>(row + dirtyX0_),
                  depth_.begin() + static_cast<std::ptrdiff_t>(row + dirtyX1_), kEmptyDepth);
        std::fill(normal_.begin() + static_cast<std::ptrdiff_t>(row + dirtyX0_),
                  normal_.begin() + static_cast<std::ptrdiff_t>(row + dirtyX1_), Vector3::zero());
    }
    // The width may change only after the emptying above, which finds its rows by the old one.
    // Pixel (3, 2) written at width 100 is entry 203; with a new width of 50 the loop would look
    // at entry 103 and leave the old depth behind.
    width_ = w;
    height_ = h;
    // An empty rectangle: DrawMesh takes x1 <= x0 as nothing written yet.
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    Reserve(w, h);
}

void CameraDepthNormals::Reserve(int width, int height) {
    // The storage only grows (the largest target yet), so a steady frame allocates nothing. The
    // pixels written stay where they are (they are indexed by width_, which this leaves alone);
    // the new ones are empty.
    const size_t n = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
    // Both arrays grow together, so one index is valid for both. After 100 by 100, a 50 by 50
    // target keeps the 10000 entries and uses the first 2500.
    if (n > depth_.size()) {
        depth_.resize(n, kEmptyDepth);
        normal_.resize(n, Vector3::zero());
    }
}

// Projects each triangle, then tests the pixel centres in its bounding box and keeps the nearest
// surface. The arrays and the written rectangle are changed without a lock, so meshes for one
// target must be drawn one after another.
void CameraDepthNormals::DrawMesh(const Mesh& mesh, const Matrix4x4& objectToWorld) {
    if (width_ == 0 || height_ == 0) return;
    const Matrix4x4 toCamera = worldToCamera_ * objectToWorld;
    // Keeps normals perpendicular under uneven scale: with x stretched by 2, normal (1, 1, 0)
    // becomes (0.5, 1, 0), still at right angles to the stretched edge (2, -1, 0).
    const Matrix4x4 normalToCamera = toCamera.inverse().transpose();
    // Tells apart the two forms that Camera::projectionMatrix builds by their last row.
    const bool orthographic = projection_(3, 3) == 1.0f && projection_(3, 2) == 0.0f;
    const std::vector<Vector3>& vertices = mesh.vertices();
    const std::vector<Vector3>& normals = mesh.normals();
    // Without exactly one normal per vertex, each triangle uses its own flat normal.
    const bool vertexNormals = normals.size() == vertices.size();
    // The viewport is rounded outwards and cut to the target, which keeps the array index below in
    // range. A viewport from 10.5 to 20.2 covers columns 10 to 20, the upper limit 21 being
    // exclusive.
    const int x0Limit = std::max(0, static_cast<int>(std::floor(viewport_.xMin())));
    const int y0Limit = std::max(0, static_cast<int>(std::floor(viewport_.yMin())));
    const int x1Limit = std::min(width_, static_cast<int>(std::ceil(viewport_.xMax())));
    const int y1Limit = std::min(height_, static_cast<int>(std::ceil(viewport_.yMax())));

    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        if (mesh.GetTopology(sub) != MeshTopology::Triangles) continue;
        const std::vector<int>& indices = mesh.GetIndices(sub);
        // Indices left over at the end are ignored: 7 indices make two triangles.
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vector3 cam[3];
            DepthNormalsVertex v[3];
            bool visible = true;
            for (int k = 0; k < 3; ++k) {
                const int index = indices[t + static_cast<size_t>(k)];
                if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
                    visible = false;
                    break;
                }
                cam[k] = toCamera.MultiplyPoint3x4(vertices[static_cast<size_t>(index)]);
                const float eyeDepth = -cam[k].z;
                // Triangles are not cut at the near plane; one corner on or before it drops the
                // whole triangle. Written as a negation, the test drops NaN too.
                if (!(eyeDepth > near_)) {
                    visible = false;
                    break;
                }
                const Vector4 clip = projection_ * Vector4(cam[k].x, cam[k].y, cam[k].z, 1.0f);
                if (!(clip.w > 1e-6f)) {
                    visible = false;
                    break;
                }
                v[k].invW = 1.0f / clip.w;
                // From -1..1 to target pixels: 0.5 in a viewport at x 0 with width 200 gives 150.
                v[k].x = viewport_.x + (clip.x * v[k].invW + 1.0f) * 0.5f * viewport_.width;
                v[k].y = viewport_.y + (clip.y * v[k].invW + 1.0f) * 0.5f * viewport_.height;
                v[k].eyeDepth = eyeDepth;
                if (vertexNormals) v[k].normal = normalToCamera.MultiplyVector(normals[static_cast<size_t>(index)]);
            }
            if (!visible) continue;
            Vector3 face = Vector3::Cross(cam[1] - cam[0], cam[2] - cam[0]);
            // The cross product's length is twice the area, so a triangle shrunk to a line or
            // point has no usable normal.
            if (face.sqrMagnitude() < 1e-20f) continue;
            // Both faces count: the normals are turned towards the camera (the triangle's own by
            // its winding, a vertex's by their sum).
            const Vector3 towardsCamera = orthographic ? Vector3(0, 0, 1) : (cam[0] + cam[1] + cam[2]) * (-1.0f / 3.0f);
            if (Vector3::Dot(face, towardsCamera) < 0.0f) face = face * -1.0f;
            face = face.normalized();
            if (vertexNormals) {
                // One sign for all three corners: turning each on its own could leave neighbours
                // pointing opposite ways, and the blend between them would pass through zero.
                const float facing = Vector3::Dot(v[0].normal + v[1].normal + v[2].normal, towardsCamera) < 0.0f ? -1.0f : 1.0f;
                for (auto& sv : v) sv.normal = sv.normal * facing;
            } else {
                for (auto& sv : v) sv.normal = face;
            }

            const float area = (v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y);
            // A triangle seen edge-on covers no pixels and would make invArea blow up.
            if (std::fabs(area) < 1e-12f) continue;
            const int minX = std::max(x0Limit, static_cast<int>(std::floor(std::min({v[0].x, v[1].x, v[2].x}))));
            // The loops include their upper bound, hence the limit minus one. A triangle beside
            // the viewport gets a minimum above its maximum and no loop runs.
            const int maxX = std::min(x1Limit - 1, static_cast<int>(std::ceil(std::max({v[0].x, v[1].x, v[2].x}))));
            const int minY = std::max(y0Limit, static_cast<int>(std::floor(std::min({v[0].y, v[1].y, v[2].y}))));
            const int maxY = std::min(y1Limit - 1, static_cast<int>(std::ceil(std::max({v[0].y, v[1].y, v[2].y}))));
            const float invArea = 1.0f / area;
            for (int y = minY; y <= maxY; ++y) {
                const float py = static_cast<float>(y) + 0.5f;
                for (int x = minX; x <= maxX; ++x) {
                    const float px = static_cast<float>(x) + 0.5f;
                    // Barycentric weights of the pixel centre (positive inside, either winding).
                    const float w0 = ((v[1].x - px) * (v[2].y - py) - (v[2].x - px) * (v[1].y - py)) * invArea;
                    const float w1 = ((v[2].x - px) * (v[0].y - py) - (v[0].x - px) * (v[2].y - py)) * invArea;
                    const float w2 = 1.0f - w0 - w1;
                    if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                    // Weights on the screen are not linear in depth, so each is scaled by 1 / w.
                    // Halfway between corners at depths 1 and 3 this gives 0.5 and 0.167, and a
                    // depth of 1.5 rather than 2. In an orthographic view w is 1 and nothing
                    // changes.
                    const float p0 = w0 * v[0].invW, p1 = w1 * v[1].invW, p2 = w2 * v[2].invW;
                    const float sum = p0 + p1 + p2;
                    if (!(sum > 0.0f)) continue;
                    const float d = (p0 * v[0].eyeDepth + p1 * v[1].eyeDepth + p2 * v[2].eyeDepth) / sum;
                    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
                    // Strictly nearer: at equal depth the first surface stays, which also settles
                    // a pixel centre on an edge shared by two triangles.
                    if (!(d < depth_[at])) continue;
                    depth_[at] = d;
                    // Every pixel written must widen this rectangle, or the next Begin would leave
                    // it filled. The upper bounds are exclusive, so a single pixel at x 7 is
                    // stored as 7 and 8.
                    if (dirtyX1_ <= dirtyX0_) {
                        dirtyX0_ = x;
                        dirtyY0_ = y;
                        dirtyX1_ = x + 1;
                        dirtyY1_ = y + 1;
                    } else {
                        dirtyX0_ = std::min(dirtyX0_, x);
                        dirtyY0_ = std::min(dirtyY0_, y);
                        dirtyX1_ = std::max(dirtyX1_, x + 1);
                        dirtyY1_ = std::max(dirtyY1_, y + 1);
                    }
                    Vector3 n = vertexNormals ? (v[0].normal * p0 + v[1].normal * p1 + v[2].normal * p2) / sum : face;
                    const float length = n.magnitude();
                    // Blended normals can cancel out; the triangle's own normal then takes their
                    // place, so a covered pixel has a direction.
                    normal_[at] = length > 1e-12f ? n / length : face;
                }
            }
        }
    }
}

void CameraDepthNormals::Fill(const Camera& camera, int width, int height) {
    // Runs even when no pass is installed, so the previous camera's surfaces do not show through
    // as this one's.
    Begin(camera, width, height, camera.pixelRect());
    if (installedFill) {
        installedFill(camera, *this);
    } else if (!warnedNoFill) {
        warnedNoFill = true;
        Log::Warning("CameraDepthNormals: no fill is installed (the frame module installs it), so the camera's depth "
                     "and normals stay empty");
    }
}

const CameraDepthNormals* CameraDepthNormals::current() { return currentTarget; }

// The pointer is not owned: the target has to live for as long as it is set here, and null means
// there is none.
void CameraDepthNormals::SetCurrent(const CameraDepthNormals* target) { currentTarget = target; }

void CameraDepthNormals::SetFillPass(FillPass pass) {
    // Installing a pass, or null, lets the warning in Fill appear once more.
    installedFill = pass;
    warnedNoFill = false;
}

CameraDepthNormals::FillPass CameraDepthNormals::fillPass() { return installedFill; }

}  // namespace engine

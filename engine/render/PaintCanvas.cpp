/*
 * Turns strokes into pixel edits on a canvas's texture. World-space strokes first become a texture
 * coordinate by searching the mesh's triangles, while direct strokes and triangle hits bring their
 * own; all of them end in Stamp. Stamp checks the material filter, has Target find the texture and
 * save its pixels, then blends a round stamp. The saved pixels are what erasing blends back to, so
 * they are taken before the first stroke writes.
 */
#include "engine/render/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// One mesh triangle with its corners in world space and the texture coordinate of each corner.
struct Triangle3 {
    Vector3 a, b, c;
    Vector2 ua, ub, uc;
};

// Barycentric weights of p (in the triangle's plane) for a, b, c.
Vector3 Barycentric(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
    const float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
    // Any part of p - a at right angles to the plane drops out of these dot products, so a point
    // off the plane gets the weights of its projection.
    const float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
    const float denom = d00 * d11 - d01 * d01;
    // The denominator is the squared length of the edges' cross product, near zero for a triangle
    // collapsed to a line or point. All the weight then goes to a, avoiding the division.
    if (std::fabs(denom) < 1e-12f) return {1, 0, 0};
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25,0.5,0), v is 0.25 and w is 0.5,
    // which leaves 0.25 for a. A negative weight means p projects outside the triangle.
    const float v = (d11 * d20 - d01 * d21) / denom, w = (d00 * d21 - d01 * d20) / denom;
    return {1 - v - w, v, w};
}

// The point of the triangle nearest p.
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 bary = Barycentric(p, a, b, c);
    if (bary.x >= 0 && bary.y >= 0 && bary.z >= 0) {
        // The projection of p onto the plane lies inside.
        return a * bary.x + b * bary.y + c * bary.z;
    }
    auto onSegment = [&](const Vector3& s, const Vector3& e) {
        const Vector3 d = e - s;
        const float len = Vector3::Dot(d, d);
        // Clamping keeps the point between the segment's ends; a segment of no length gives its
        // start.
        const float t = len > 0 ? std::clamp(Vector3::Dot(p - s, d) / len, 0.0f, 1.0f) : 0.0f;
        return s + d * t;
    };
    // With the projection outside, the nearest point must lie on an edge, so the best of the three
    // edges is the answer.
    const Vector3 candidates[3] = {onSegment(a, b), onSegment(b, c), onSegment(c, a)};
    Vector3 best = candidates[0];
    for (const Vector3& q : candidates)
        if ((q - p).sqrMagnitude() < (best - p).sqrMagnitude()) best = q;
    return best;
}

// Built anew for each search, so moves of the object and mesh edits are picked up, at a cost that
// grows with the triangle count. Line sub-meshes are not in triangles() and can't be painted.
std::vector<Triangle3> WorldTriangles(const GameObject& go) {
    std::vector<Triangle3> out;
    const auto* filter = go.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return out;
    const Mesh& mesh = *filter->sharedMesh();
    const auto& v = mesh.vertices();
    const auto& uv = mesh.uv();
    const auto& t = mesh.triangles();
    const Transform& tr = go.transform();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Triangle3 tri{tr.TransformPoint(v[t[i]]), tr.TransformPoint(v[t[i + 1]]), tr.TransformPoint(v[t[i + 2]]), {}, {}, {}};
        // Mesh keeps uv empty or as long as the vertices, so one test covers every index.
        if (!uv.empty()) {
            tri.ua = uv[t[i]];
            tri.ub = uv[t[i + 1]];
            tri.uc = uv[t[i + 2]];
        }
        out.push_back(tri);
    }
    return out;
}

}  // namespace

bool PaintCanvas::Accepts(const Material* filter) const {
    if (!filter) return true;
    const auto* renderer = gameObject().GetComponent<Renderer>();
    if (!renderer) return false;
    // Compares pointers: a copy of the material with equal properties does not match.
    for (const auto& m : renderer->sharedMaterials())
        if (m.get() == filter) return true;
    return false;
}

Texture2D* PaintCanvas::Target() {
    if (!paintTexture) {
        if (const auto* renderer = gameObject().GetComponent<Renderer>()) {
            // A main texture that is not a Texture2D casts to null, and the stroke then fails.
            // Once found, the texture stays in paintTexture and the material is not asked again.
            if (auto material = renderer->sharedMaterial())
                paintTexture = std::dynamic_pointer_cast<Texture2D>(material->mainTexture());
        }
    }
    if (paintTexture && original_.size() != static_cast<size_t>(paintTexture->width() * paintTexture->height()))
        original_ = paintTexture->GetPixels32();
    return paintTexture.get();
}

bool PaintCanvas::Stamp(const PaintBrush& brush, const Vector2& uv, const Material* filter, bool erase) {
    if (!Accepts(filter)) return false;
    Texture2D* tex = Target();
    if (!tex || !std::isfinite(uv.x) || !std::isfinite(uv.y) || brush.scale <= 0) return false;
    const int w = tex->width(), h = tex->height();
    // The radius comes from the width alone, so the stamp is round in pixels even on a texture
    // that is not square. Scale 0.05 on a width of 256 gives 12.8 pixels; at uv.x = 0.5 the centre
    // is 128 and the columns run from 115 to 141.
    const float radius = brush.scale * static_cast<float>(w);
    const float cx = uv.x * static_cast<float>(w), cy = uv.y * static_cast<float>(h);
    // The box is cut at the texture's edges and does not wrap round; a stamp wholly outside leaves
    // an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius))), x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - radius))), y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + radius)));
    bool changed = false;
    const float hard = std::clamp(brush.hardness, 0.0f, 1.0f);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Distance is measured to the pixel's centre, hence the half.
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float r = std::sqrt(dx * dx + dy * dy) / std::max(radius, 1e-6f);
            if (r > 1) continue;
            // Full strength up to the hard share, then a straight fall to 0 at the rim: with
            // hardness 0.8, r = 0.9 gives 0.1 / 0.2 = 0.5. The floor on the divisor matters for a
            // hardness just under 1.
            const float strength = r <= hard ? 1.0f : (1 - r) / std::max(1 - hard, 1e-6f);
            const Color d = tex->GetPixel(x, y);
            const Color s = erase ? Color(original_[static_cast<size_t>(x + y * w)]) : brush.color;
            // Erasing ignores the brush's alpha; only the distance from the centre weakens it.
            const float a = erase ? strength : strength * brush.color.a;
            // Painting moves alpha towards 1, so 0.5 with a = 0.5 becomes 0.75, while erasing
            // moves it towards the saved alpha, which can be lower.
            tex->SetPixel(x, y, Color(d.r + (s.r - d.r) * a, d.g + (s.g - d.g) * a, d.b + (s.b - d.b) * a,
                                      erase ? d.a + (s.a - d.a) * a : d.a + (1 - d.a) * a));
            changed = true;
        }
    }
    // One upload after the loop serves all the pixels written.
    if (changed) tex->Apply(false);
    return changed;
}

std::optional<Vector2> PaintCanvas::UVOfWorldPoint(const Vector3& point) const {
    for (const Triangle3& t : WorldTriangles(gameObject())) {
        const Vector3 q = ClosestOnTriangle(point, t.a, t.b, t.c);
        // Compares squared distances, so 1e-6 stands for 1e-3. The first triangle in mesh order
        // that is close enough wins, which decides the coordinate on an edge where two triangles
        // map to different parts of the texture.
        if ((q - point).sqrMagnitude() > 1e-6f) continue;
        const Vector3 bary = Barycentric(q, t.a, t.b, t.c);
        return t.ua * bary.x + t.ub * bary.y + t.uc * bary.z;
    }
    return std::nullopt;
}

std::optional<Vector2> PaintCanvas::UVOfNearestSurfacePoint(const Vector3& point) const {
    std::optional<Vector2> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Triangle3& t : WorldTriangles(gameObject())) {
        const Vector3 q = ClosestOnTriangle(point, t.a, t.b, t.c);
        const float d = (q - point).sqrMagnitude();
        // On a tie the earlier triangle stays. A mesh without triangles leaves the result empty.
        if (d >= bestDistance) continue;
        bestDistance = d;
        const Vector3 bary = Barycentric(q, t.a, t.b, t.c);
        best = t.ua * bary.x + t.ub * bary.y + t.uc * bary.z;
    }
    return best;
}

bool PaintCanvas::PaintUVDirect(const PaintBrush& brush, const Vector2& uv, const Material* filter) {
    return Stamp(brush, uv, filter, false);
}
bool PaintCanvas::EraseUVDirect(const PaintBrush& brush, const Vector2& uv, const Material* filter) {
    return Stamp(brush, uv, filter, true);
}

bool PaintCanvas::PaintByRaycastHit(const PaintBrush& brush, const PaintHit& hit, const Material* filter) {
    // Only the sign of the index counts; the coordinate is taken from the hit and not recomputed.
    if (hit.triangleIndex >= 0) return Stamp(brush, hit.textureCoord, filter, false);
    return PaintNearestTriangleSurface(brush, hit.point, filter);
}
bool PaintCanvas::EraseByRaycastHit(const PaintBrush& brush, const PaintHit& hit, const Material* filter) {
    if (hit.triangleIndex >= 0) return Stamp(brush, hit.textureCoord, filter, true);
    return EraseNearestTriangleSurface(brush, hit.point, filter);
}

bool PaintCanvas::PaintAtWorldPoint(const PaintBrush& brush, const Vector3& point, const Material* filter, const Camera*) {
    const auto uv = UVOfWorldPoint(point);
    // A point off the surface has no coordinate, and the test stops before the dereference, so
    // nothing is painted.
    return uv && Stamp(brush, *uv, filter, false);
}
bool PaintCanvas::EraseAtWorldPoint(const PaintBrush& brush, const Vector3& point, const Material* filter, const Camera*) {
    const auto uv = UVOfWorldPoint(point);
    return uv && Stamp(brush, *uv, filter, true);
}

bool PaintCanvas::PaintNearestTriangleSurface(const PaintBrush& brush, const Vector3& point, const Material* filter,
                                              const Camera*) {
    // Has no distance limit: a point far from the mesh still paints at its closest spot.
    const auto uv = UVOfNearestSurfacePoint(point);
    return uv && Stamp(brush, *uv, filter, false);
}
bool PaintCanvas::EraseNearestTriangleSurface(const PaintBrush& brush, const Vector3& point, const Material* filter,
                                              const Camera*) {
    const auto uv = UVOfNearestSurfacePoint(point);
    return uv && Stamp(brush, *uv, filter, true);
}

}  // namespace engine

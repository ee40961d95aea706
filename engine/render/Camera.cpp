/*
 * Turns a camera's settings and its object's transform into matrices, point conversions and rays,
 * and draws the camera's picture into its target. Conversions between world, viewport and screen
 * points pass through camera space and carry the forward distance along in z; those that need
 * pixels take them from pixelRect. Render works in a fixed order: prepare the target, run the view
 * pass, then the renderer's passes, then the volumes. The view pass is one pointer shared by all
 * cameras and has to be set before the first Render that should show anything. The camera searches
 * run over the loaded scenes, and the frustum helpers at the end work from the combined matrix.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Screen.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Set by the frame module when the program starts (engine/frame/FrameSlots.cpp); constant
// initialised, so it is null until then whatever the order of start-up.
constinit Camera::ViewPass installedViewPass = nullptr;
bool warnedNoViewPass = false;

void WarnNoViewPass() {
    if (warnedNoViewPass) return;
    warnedNoViewPass = true;
    Log::Warning("Camera::Render: no view pass is installed (the frame module installs it), so the camera draws "
                 "no renderers or canvases");
}

}  // namespace

// ---------------------------------------------------------------- Camera

void Camera::SetViewPass(ViewPass pass) {
    // Setting a pass, null included, arms the warning again, so taking the pass away is reported
    // at the next Render.
    installedViewPass = pass;
    warnedNoViewPass = false;
}

Camera::ViewPass Camera::viewPass() { return installedViewPass; }

Rect Camera::pixelRect() const {
    float w, h;
    if (targetTexture_) {
        w = static_cast<float>(targetTexture_->width());
        h = static_cast<float>(targetTexture_->height());
    } else {
        w = static_cast<float>(Screen::width());
        h = static_cast<float>(Screen::height());
    }
    Rect r = rect_;
    // The edges are clamped, not the size: x -0.25 with width 1 has edges -0.25 and 0.75, which
    // become 0 and 0.75, or 600 pixels of an 800 pixel target. Edges in the wrong order give size
    // 0, never a negative one.
    float x0 = Mathf::Clamp01(r.xMin()), y0 = Mathf::Clamp01(r.yMin());
    float x1 = Mathf::Clamp01(r.xMax()), y1 = Mathf::Clamp01(r.yMax());
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

// The fraction is cut off: half of a target 801 pixels wide is 400.5 in pixelRect and 400 here.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    // Zero or less means that no value was set, and the ratio follows the pixel rect. A rect
    // without height gives 1 instead of a division by zero.
    if (aspect_ > 0.0f) return aspect_;
    Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

std::shared_ptr<ScriptableRenderer> Camera::renderer() const {
    return renderer_ ? renderer_ : RenderPipeline::defaultRenderer();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so scaling it does not zoom the view. The z flip makes a
    // point 5 units ahead come out at z -5, as projectionMatrix expects; ToCameraSpace has no flip
    // and gives +5 for the same point.
    Matrix4x4 world = Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one());
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * world.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 m;
    float a = aspect();
    float n = near_, f = far_;
    if (orthographic_) {
        // With size 5 and aspect 2 the view spans x from -10 to 10, so the factor is 0.1 and the
        // edges land on -1 and 1.
        m(0, 0) = 1.0f / (orthographicSize_ * a);
        m(1, 1) = 1.0f / orthographicSize_;
        m(2, 2) = -2.0f / (f - n);
        m(2, 3) = -(f + n) / (f - n);
        m(3, 3) = 1.0f;
    } else {
        float cot = 1.0f / std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        m(0, 0) = cot / a;
        m(1, 1) = cot;
        m(2, 2) = -(f + n) / (f - n);
        m(2, 3) = -2.0f * f * n / (f - n);
        // Makes clip w the distance forward, so dividing by w shrinks what is far away. A point on
        // the near plane gets clip z -n and w n, hence depth -1.
        m(3, 2) = -1.0f;
    }
    return m;
}

Vector3 Camera::ToCameraSpace(const Vector3& world) const {
    const Transform& t = transform();
    return Quaternion::Inverse(t.rotation()) * (world - t.position());
}

Vector3 Camera::FromCameraSpace(const Vector3& local) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = ToCameraSpace(world);
    float a = aspect();
    float nx, ny;
    if (orthographic_) {
        nx = local.x / (orthographicSize_ * a);
        ny = local.y / orthographicSize_;
    } else {
        float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        // Keeps the division finite for a point level with the camera, and keeps the sign. Behind
        // the camera z is negative and x and y come out mirrored, so a caller must look at the
        // returned z before using them.
        float z = std::fabs(local.z) < 1e-7f ? (local.z < 0 ? -1e-7f : 1e-7f) : local.z;
        nx = local.x / (z * tanHalf * a);
        ny = local.y / (z * tanHalf);
    }
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
    float a = aspect();
    Vector3 local;
    if (orthographic_) {
        local = {nx * orthographicSize_ * a, ny * orthographicSize_, viewport.z};
    } else {
        float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
        // Undoes WorldToViewportPoint: with a 90 degree field of view, aspect 1 and z 2, viewport
        // x 0.75 gives nx 0.5 and local x 1. At z 0 every viewport point falls on the camera's
        // position.
        local = {nx * viewport.z * tanHalf * a, ny * viewport.z * tanHalf, viewport.z};
    }
    return FromCameraSpace(local);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    // An empty rect divides by 1, so the result stays finite.
    float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_) return Ray(onNear, transform().forward());
    // In perspective the direction runs from the camera's position to the near point, so the near
    // distance must not be 0, or the two coincide and there is no direction.
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

int Camera::RenderInto(const RenderTexture& target) {
    std::vector<Camera*> cameras;
    allCameras(cameras);
    // Compared by address; a camera that draws to the screen has a null target and never matches.
    std::erase_if(cameras, [&target](const Camera* c) { return c->targetTexture().get() != &target; });
    // Stable, so cameras of equal depth keep their scene order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (auto* camera : cameras) camera->Render();
    return static_cast<int>(cameras.size());
}

void Camera::Render() {
    // Held here as a shared pointer, so the target outlives the passes even if one of them gives
    // the camera another texture.
    std::shared_ptr<RenderTexture> target = targetTexture_ ? targetTexture_ : Graphics::ScreenBuffer();
    target->Create();
    Rect area = pixelRect();
    {
        // The block ends the context before the renderer's passes and the volumes work on the same
        // target.
        DrawContext context(target.get(), viewProjectionMatrix(), area, this);
        // A target of which only a part is used is drawn there alone, and as far around it as
        // the camera's volumes blur (the part's pixels take colour from that far); a radial
        // blur takes it from anywhere, so that picture is drawn whole.
        const Rect* used = target->usedArea();
        if (used) {
            const int reach = postfx::BlurReach(*this, *target);
            // A negative reach sets no limit. Otherwise a used area from x 100 to 200 with reach 8
            // is drawn from 92 to 208.
            if (reach >= 0) {
                const float r = static_cast<float>(reach);
                context.LimitTo(Rect::MinMaxRect(used->xMin() - r, used->yMin() - r, used->xMax() + r, used->yMax() + r));
            }
        }
        // Items that write every pixel of a view that is the whole target leave nothing of a
        // clear nor of the earlier content to see.
        if (HidesEarlierContent()) target->DiscardContentOnCpu();
        else if (clearFlags_ == CameraClearFlags::SolidColor || clearFlags_ == CameraClearFlags::Skybox)
            context.Clear(backgroundColor_);
        if (installedViewPass) installedViewPass(*this, context);
        else WarnNoViewPass();
    }
    renderer()->RenderCameraPasses(*this, *target);
    postfx::ApplyVolumes(*this, *target);  // the post-processing volumes on the composed frame
}

bool Camera::HidesEarlierContent() const {
    if (!coversView_) return false;
    const RenderTexture& target = targetTexture_ ? *targetTexture_ : *Graphics::ScreenBuffer();
    // With a used area Render may draw only around it, so earlier content elsewhere would remain.
    if (target.usedArea()) return false;
    const Rect area = pixelRect();
    return area.xMin() <= 0.0f && area.yMin() <= 0.0f && area.xMax() >= static_cast<float>(target.width()) &&
           area.yMax() >= static_cast<float>(target.height());
}

Camera* Camera::main() {
    // Asked every frame by some views: the list of cameras is kept (main thread only).
    static std::vector<Camera*> cameras;
    allCameras(cameras);
    Camera* found = nullptr;
    for (Camera* c : cameras)
        if (c->CompareTag("MainCamera")) {
            found = c;
            break;
        }
    // The storage is reused, but no camera pointer is kept between calls, as a camera may be
    // destroyed by then.
    cameras.clear();
    return found;
}

std::vector<Camera*> Camera::allCameras() { return FindEnabledObjectsOfType<Camera>(); }

void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    detail::ForEachLoadedRoot([&out](GameObject& root) {
        detail::CollectInChildren<Camera>(root, false, &out, nullptr);
        return true;
    });
    // Erasing keeps the order of the rest, on which main's first match and the ties in RenderInto
    // depend.
    std::erase_if(out, [](const Camera* c) { return !c->enabled(); });
}

Camera* Camera::FindEnabled(std::string_view objectName) {
    for (Camera* c : FindEnabledObjectsOfType<Camera>())
        if (c->gameObject().name() == objectName) return c;
    return nullptr;
}

// ---------------------------------------------------------------- GeometryUtility

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.viewProjectionMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A point is inside when -w <= x <= w, and likewise for y and z, so each sum or difference of
    // rows is a plane that is positive inside. With size 5 and aspect 2 at the origin, r3 + r0 is
    // (0.1, 0, 0, 1), which normalises to normal x 1 and distance 10: the left edge at x -10.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        Vector3 n = raw[i].xyz();
        float len = n.magnitude();
        if (len > 0.0f) planes[i] = Plane(n / len, raw[i].w / len);
        else planes[i] = Plane(Vector3::zero(), raw[i].w);
    }
    return planes;
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // The corner furthest along the normal; if even that is behind the plane, the whole box
        // is. For normal x 1 and distance 10, a box at x -11 with extent 2 reaches -9 and passes,
        // with extent 0.5 it reaches -10.5 and fails. A box near a frustum corner can pass while
        // lying outside.
        Vector3 far(bounds.center.x + (p.normal.x >= 0 ? bounds.extents.x : -bounds.extents.x),
                    bounds.center.y + (p.normal.y >= 0 ? bounds.extents.y : -bounds.extents.y),
                    bounds.center.z + (p.normal.z >= 0 ? bounds.extents.z : -bounds.extents.z));
        if (p.GetDistanceToPoint(far) < 0.0f) return false;
    }
    return true;
}

}  // namespace engine

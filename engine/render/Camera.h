#pragma once
// Cameras: what part of the world is seen (orthographic or perspective, looking along the
// object's forward axis) and where it is drawn (the screen, or a target render texture).
//
// Screen points are in pixels from the bottom-left corner of the target (its size is the
// screen size, or the target texture's); z is the distance in world units in front of the
// camera. Viewport points are the same with x and y from 0 to 1 across the camera's rect.
//
// Render() draws, back to front, every enabled renderer on an active object whose layer is in
// the culling mask, after clearing by the clear flags.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class DrawContext;
class RenderTexture;
class ScriptableRenderer;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    ENGINE_TYPE_NAME(Camera)

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool ortho) { orthographic_ = ortho; }
    // Half the seen height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }

    // Object layers drawn (bit n for layer n); everything by default.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    // Cameras draw in increasing depth.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // The clear colour (also used for Skybox, as no sky is drawn).
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
    // The camera's items write every pixel of its view with no regard to what was there (a
    // picture filling the view through a pixel program that gives each pixel its colour): where
    // the view is the whole target and no part of it is set apart (RenderTexture::SetUsedArea),
    // the camera neither clears nor brings the earlier content up to date, and the CPU stage
    // writes over its copy as it stands. False by default.
    bool coversView() const { return coversView_; }
    void SetCoversView(bool covers) { coversView_ = covers; }
    // Whether what this camera draws hides all that was drawn into its target before it: it
    // covers its view, which is the whole target, no part of it set apart. A frame does not draw
    // the cameras just before such a one that draw into the same target, with no camera of another
    // target between them (FrameRender::Render).
    bool HidesEarlierContent() const;

    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

    // The normalised rectangle of the target the camera draws into.
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& r) { rect_ = r; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the pixel rect (or the value set).
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }

    // The renderer (feature list) this camera draws with; the pipeline's default one unless set.
    std::shared_ptr<ScriptableRenderer> renderer() const;
    void SetRenderer(std::shared_ptr<ScriptableRenderer> renderer) { renderer_ = std::move(renderer); }

    // World to camera space (x right, y up, looking down -z), projection (clip space -1..1),
    // and their product.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Draws once into the target texture, or the screen buffer when there is none: the clear,
    // the view (the installed view pass), then the renderer's camera passes and the
    // post-processing volumes.
    void Render();

    // What draws a camera's view into its context: its renderers and canvases in drawing order.
    // Drawing a view is frame assembly: the frame module (engine/frame) installs its pass when
    // the program starts. Render without one draws no view and logs a warning (once, until a
    // pass is set again).
    using ViewPass = void (*)(const Camera& camera, DrawContext& context);
    static void SetViewPass(ViewPass pass);
    static ViewPass viewPass();

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object, in scene order.
    static std::vector<Camera*> allCameras();
    // The same into `out` (its capacity kept).
    static void allCameras(std::vector<Camera*>& out);
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
    // The first enabled camera whose object has this name, or null.
    static Camera* FindEnabled(std::string_view objectName);
    // Renders now, by depth, every enabled camera on an active object that draws into `target`
    // (a picture taken from a render texture in a frame that is not drawn, or before the frame
    // is drawn); the number rendered.
    static int RenderInto(const RenderTexture& target);

private:
    // Camera-space point (x right, y up, z = distance forward) of a world point and back.
    Vector3 ToCameraSpace(const Vector3& world) const;
    Vector3 FromCameraSpace(const Vector3& local) const;

    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int cullingMask_ = -1;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    bool coversView_ = false;
    std::shared_ptr<RenderTexture> targetTexture_;
    Rect rect_{0, 0, 1, 1};
    float aspect_ = 0.0f;
    std::shared_ptr<ScriptableRenderer> renderer_;
};

class GeometryUtility {
public:
    // Left, right, bottom, top, near, far; normals point into the frustum.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    // False when the box lies wholly outside one of the planes.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine

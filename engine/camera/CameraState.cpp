/*
 * Copies a real camera's lens settings into a value and blends two lenses or two whole camera
 * states. CameraState::Lerp passes its lenses on to LensSettings::Lerp, and both clamp t first, so
 * the unclamped math calls never extrapolate.
 */
#include "engine/camera/CameraState.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

LensSettings LensSettings::FromCamera(const Camera& camera) {
    LensSettings lens;
    lens.orthographicSize = camera.orthographicSize();
    lens.fieldOfView = camera.fieldOfView();
    lens.nearClipPlane = camera.nearClipPlane();
    lens.farClipPlane = camera.farClipPlane();
    lens.orthographic = camera.orthographic();
    lens.aspect = camera.aspect();
    return lens;
}

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    t = Mathf::Clamp01(t);
    // Starting from b carries over its orthographic flag and aspect, which have no in-between
    // value here; even t = 0 gives b's mode.
    LensSettings out = b;
    out.orthographicSize = Mathf::LerpUnclamped(a.orthographicSize, b.orthographicSize, t);
    out.fieldOfView = Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t);
    out.nearClipPlane = Mathf::LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t);
    out.farClipPlane = Mathf::LerpUnclamped(a.farClipPlane, b.farClipPlane, t);
    return out;
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    t = Mathf::Clamp01(t);
    CameraState out;
    out.lens = LensSettings::Lerp(a.lens, b.lens, t);
    // Each side's correction is folded into the raw pose, so keeping a correction as well would
    // count the shake twice.
    out.rawPosition = Vector3::LerpUnclamped(a.FinalPosition(), b.FinalPosition(), t);
    out.rawOrientation = Quaternion::SlerpUnclamped(a.FinalOrientation(), b.FinalOrientation(), t);
    out.referenceUp = b.referenceUp;
    return out;
}

}  // namespace engine

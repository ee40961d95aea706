#pragma once
// What a virtual camera computes each frame, and what the brain writes to the real camera:
// the lens and the pose. The pose is a raw position and orientation (where the body and aim
// stages put the camera) plus corrections on top (noise), so that the raw values stay free of
// shake: the final pose is raw position + position correction and raw orientation × orientation
// correction.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

// The order of a virtual camera's update: the body places the camera, the aim turns it, the
// noise shakes it, and finalise is the last chance for extensions to change the result.
enum class CameraStage { Body, Aim, Noise, Finalize };

struct LensSettings {
    // Half the seen height in world units (orthographic cameras).
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Of the real camera the lens is used for; set by the brain, not by the scene.
    bool orthographic = true;
    float aspect = 16.0f / 9.0f;

    static LensSettings FromCamera(const Camera& camera);
    // Field by field, t clamped to [0, 1]; the mode and aspect are b's.
    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

struct CameraState {
    LensSettings lens;
    Vector3 rawPosition;
    Quaternion rawOrientation = Quaternion::identity();
    Vector3 positionCorrection;
    Quaternion orientationCorrection = Quaternion::identity();
    // The world's up direction the stages keep the camera upright against.
    Vector3 referenceUp = Vector3::up();

    Vector3 FinalPosition() const { return rawPosition + positionCorrection; }
    Quaternion FinalOrientation() const { return rawOrientation * orientationCorrection; }

    // The state a fraction t (clamped to [0, 1]) of the way from a to b: final positions lerped,
    // final orientations slerped, lens lerped. The result carries no corrections.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace engine

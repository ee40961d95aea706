#pragma once
// The stage components a virtual camera can carry (VirtualCamera::AddPipelineComponent<T>()).
//
// Bodies (need a follow target):
//   Transposer         the camera at the target's position + followOffset (world axes);
//   FramingTransposer  the camera cameraDistance behind (along its own forward axis) the
//                      tracked point = the target's position + trackedObjectOffset.
//   Both damp the move per axis of the camera (x right, y up, z forward).
// Aim (needs a look-at target):
//   Composer           turns the camera to look at the target's position + trackedObjectOffset,
//                      keeping it upright against the world up; damping in seconds.
// Noise:
//   MultiChannelNoise  Perlin shake from a noise profile: each of the six channels (position
//                      along the camera's x, y, z; rotation about them in degrees) sums its
//                      layers, amplitude × a noise in [-1, 1] at frequency (Hz) × noise time.
//                      The noise time advances by delta time × frequencyGain; every value is
//                      multiplied by amplitudeGain. A camera without a profile is not shaken.
#include <memory>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transposer : public CameraPipelineComponent {
public:
    CameraStage stage() const override { return CameraStage::Body; }
    const Vector3& followOffset() const { return followOffset_; }
    void SetFollowOffset(const Vector3& offset) { followOffset_ = offset; }
    float xDamping() const { return damping_.x; }
    float yDamping() const { return damping_.y; }
    float zDamping() const { return damping_.z; }
    void SetXDamping(float seconds) { damping_.x = seconds; }
    void SetYDamping(float seconds) { damping_.y = seconds; }
    void SetZDamping(float seconds) { damping_.z = seconds; }
    void MutateCameraState(VirtualCamera& camera, CameraState& state, float deltaTime, bool previousStateIsValid) override;

private:
    Vector3 followOffset_{0.0f, 0.0f, -10.0f};
    Vector3 damping_{1.0f, 1.0f, 1.0f};
};

class FramingTransposer : public CameraPipelineComponent {
public:
    CameraStage stage() const override { return CameraStage::Body; }
    const Vector3& trackedObjectOffset() const { return trackedObjectOffset_; }
    void SetTrackedObjectOffset(const Vector3& offset) { trackedObjectOffset_ = offset; }
    float cameraDistance() const { return cameraDistance_; }
    void SetCameraDistance(float distance) { cameraDistance_ = distance; }
    float xDamping() const { return damping_.x; }
    float yDamping() const { return damping_.y; }
    float zDamping() const { return damping_.z; }
    void SetXDamping(float seconds) { damping_.x = seconds; }
    void SetYDamping(float seconds) { damping_.y = seconds; }
    void SetZDamping(float seconds) { damping_.z = seconds; }
    void MutateCameraState(VirtualCamera& camera, CameraState& state, float deltaTime, bool previousStateIsValid) override;

private:
    Vector3 trackedObjectOffset_;
    float cameraDistance_ = 10.0f;
    Vector3 damping_{1.0f, 1.0f, 1.0f};
};

class Composer : public CameraPipelineComponent {
public:
    CameraStage stage() const override { return CameraStage::Aim; }
    const Vector3& trackedObjectOffset() const { return trackedObjectOffset_; }
    void SetTrackedObjectOffset(const Vector3& offset) { trackedObjectOffset_ = offset; }
    float damping() const { return damping_; }
    void SetDamping(float seconds) { damping_ = seconds; }
    void MutateCameraState(VirtualCamera& camera, CameraState& state, float deltaTime, bool previousStateIsValid) override;

private:
    Vector3 trackedObjectOffset_;
    float damping_ = 0.5f;
};

// One layer of a noise channel.
struct NoiseLayer {
    float frequency = 1.0f;  // cycles per second of noise time
    float amplitude = 0.0f;  // world units (position) or degrees (rotation)
};

// The shape of a shake: layers for each of the six channels.
struct NoiseProfile {
    std::vector<NoiseLayer> positionX, positionY, positionZ;
    std::vector<NoiseLayer> rotationX, rotationY, rotationZ;
};

class MultiChannelNoise : public CameraPipelineComponent {
public:
    CameraStage stage() const override { return CameraStage::Noise; }
    const std::shared_ptr<const NoiseProfile>& profile() const { return profile_; }
    void SetProfile(std::shared_ptr<const NoiseProfile> profile) { profile_ = std::move(profile); }
    float amplitudeGain() const { return amplitudeGain_; }
    void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
    float frequencyGain() const { return frequencyGain_; }
    void SetFrequencyGain(float gain) { frequencyGain_ = gain; }
    // Picks another stretch of the noise, so cameras sharing a profile need not shake alike.
    int seed() const { return seed_; }
    void SetSeed(int seed) { seed_ = seed; }
    float noiseTime() const { return noiseTime_; }
    void MutateCameraState(VirtualCamera& camera, CameraState& state, float deltaTime, bool previousStateIsValid) override;

    // The position (camera axes) and rotation (degrees) offsets at the current noise time,
    // before amplitudeGain.
    void Sample(Vector3& position, Vector3& rotation) const;

private:
    std::shared_ptr<const NoiseProfile> profile_;
    float amplitudeGain_ = 1.0f;
    float frequencyGain_ = 1.0f;
    int seed_ = 0;
    float noiseTime_ = 0.0f;
};

// The part of a gap that damping closes in one frame: all of it without damping, none when no
// time passes; a damping of d seconds closes 99 % in d seconds.
float CameraDampFraction(float dampingSeconds, float deltaTime, bool previousStateIsValid);

}  // namespace engine

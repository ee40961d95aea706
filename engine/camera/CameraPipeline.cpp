/*
 * Moves, aims and shakes a virtual camera by editing the CameraState passed to each stage
 * component. The bodies and the composer compute a desired pose from a target and close part of
 * the gap to the raw pose, with CameraDampFraction setting how much; without a target they leave
 * the state alone. The noise writes only to the correction fields, so the raw pose that damping
 * starts from stays free of shake.
 */
#include "engine/camera/CameraPipeline.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {
// ln(100): e^-k = 1 % left after the damping time.
constexpr float kDampingRate = 4.60517019f;

// Moves from `current` towards `desired`, each of the camera's axes damped on its own.
Vector3 DampedMove(const Vector3& current, const Vector3& desired, const Quaternion& orientation,
                   const Vector3& damping, float deltaTime, bool previousStateIsValid) {
    // Turns the gap into the camera's own axes so that x, y and z can close at different rates,
    // then the return turns it back to world axes.
    Vector3 gap = Quaternion::Inverse(orientation) * (desired - current);
    gap.x *= CameraDampFraction(damping.x, deltaTime, previousStateIsValid);
    gap.y *= CameraDampFraction(damping.y, deltaTime, previousStateIsValid);
    gap.z *= CameraDampFraction(damping.z, deltaTime, previousStateIsValid);
    if (gap.x == 0.0f && gap.y == 0.0f && gap.z == 0.0f) return current;
    return current + orientation * gap;
}

float SumLayers(const std::vector<NoiseLayer>& layers, float time, float seedOffset, int channel) {
    float sum = 0.0f;
    for (size_t i = 0; i < layers.size(); ++i) {
        const NoiseLayer& layer = layers[i];
        // Skipping a silent layer leaves the others unchanged, because their rows depend on their
        // index and not on how many layers were summed.
        if (layer.amplitude == 0.0f) continue;
        // Each channel and layer reads its own row of the noise plane, off the whole numbers
        // (where the noise is always at its midpoint).
        float x = layer.frequency * time + seedOffset + 7.31f * static_cast<float>(i);
        float y = 0.5f + 13.17f * static_cast<float>(channel) + 3.79f * static_cast<float>(i);
        // Stretches noise from 0..1 to -1..1: a sample of 0.75 with amplitude 2 adds 2 × 0.5 = 1.
        sum += layer.amplitude * (2.0f * Mathf::PerlinNoise(x, y) - 1.0f);
    }
    return sum;
}
}  // namespace

float CameraDampFraction(float dampingSeconds, float deltaTime, bool previousStateIsValid) {
    // Returning 1 makes the camera snap when there is no earlier state to damp from. The negated
    // comparison also catches NaN.
    if (!previousStateIsValid || !(dampingSeconds > 0.0f)) return 1.0f;
    if (!(deltaTime > 0.0f)) return 0.0f;
    // Exponential decay makes the result independent of the frame rate for a still target. With 1
    // s of damping, a 0.5 s step closes 90 %; a second one leaves 0.1 × 0.1 = 1 %.
    return 1.0f - std::exp(-kDampingRate * deltaTime / dampingSeconds);
}

void Transposer::MutateCameraState(VirtualCamera& camera, CameraState& state, float deltaTime,
                                   bool previousStateIsValid) {
    Transform* target = camera.follow();
    if (!target) return;
    Vector3 desired = target->position() + followOffset_;
    state.rawPosition =
        DampedMove(state.rawPosition, desired, state.rawOrientation, damping_, deltaTime, previousStateIsValid);
}

void FramingTransposer::MutateCameraState(VirtualCamera& camera, CameraState& state, float deltaTime,
                                          bool previousStateIsValid) {
    Transform* target = camera.follow();
    if (!target) return;
    Vector3 forward = state.rawOrientation * Vector3::forward();
    // Backs away along the orientation already in the state, so turning the camera also moves the
    // place it heads for.
    Vector3 desired = target->position() + trackedObjectOffset_ - forward * cameraDistance_;
    state.rawPosition =
        DampedMove(state.rawPosition, desired, state.rawOrientation, damping_, deltaTime, previousStateIsValid);
}

void Composer::MutateCameraState(VirtualCamera& camera, CameraState& state, float deltaTime,
                                 bool previousStateIsValid) {
    Transform* target = camera.lookAt();
    if (!target) return;
    Vector3 direction = target->position() + trackedObjectOffset_ - state.rawPosition;
    // Closer than 1e-5 units the direction is mostly rounding error, so the orientation is kept.
    if (direction.sqrMagnitude() < 1e-10f) return;
    Quaternion desired = Quaternion::LookRotation(direction, state.referenceUp);
    float fraction = CameraDampFraction(damping_, deltaTime, previousStateIsValid);
    state.rawOrientation = fraction >= 1.0f ? desired : Quaternion::Slerp(state.rawOrientation, desired, fraction);
}

void MultiChannelNoise::Sample(Vector3& position, Vector3& rotation) const {
    position = Vector3::zero();
    rotation = Vector3::zero();
    if (!profile_) return;
    // Wrapping keeps x small for large seeds, where a float would lose the fraction. Seed 7 gives
    // about 264.11, wrapped to 8.11, plus 0.37 = 8.48.
    float seedOffset = std::fmod(static_cast<float>(seed_) * 37.73f, 256.0f) + 0.37f;
    position.x = SumLayers(profile_->positionX, noiseTime_, seedOffset, 0);
    position.y = SumLayers(profile_->positionY, noiseTime_, seedOffset, 1);
    position.z = SumLayers(profile_->positionZ, noiseTime_, seedOffset, 2);
    rotation.x = SumLayers(profile_->rotationX, noiseTime_, seedOffset, 3);
    rotation.y = SumLayers(profile_->rotationY, noiseTime_, seedOffset, 4);
    rotation.z = SumLayers(profile_->rotationZ, noiseTime_, seedOffset, 5);
}

void MultiChannelNoise::MutateCameraState(VirtualCamera&, CameraState& state, float deltaTime, bool) {
    // Summing the scaled steps means a new gain changes the speed from here on without a jump in
    // the shake. A gain that is not finite is ignored, as it would spoil the sum for good. Time
    // also runs on while there is no profile or the amplitude is zero.
    if (deltaTime > 0.0f && std::isfinite(frequencyGain_)) noiseTime_ += deltaTime * frequencyGain_;
    if (!profile_ || amplitudeGain_ == 0.0f) return;
    Vector3 position, rotation;
    Sample(position, rotation);
    state.positionCorrection += state.rawOrientation * (position * amplitudeGain_);
    // Multiplying on the right applies the shake about the axes already turned by the earlier
    // correction.
    state.orientationCorrection = state.orientationCorrection * Quaternion::Euler(rotation * amplitudeGain_);
}

}  // namespace engine

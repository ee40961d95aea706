#pragma once
// Virtual cameras: scene components that each describe a way to look at the scene. A brain on
// a real camera (CameraBrain.h) shows the live one among them and blends between them.
//
// Which one is live: among the enabled virtual cameras on active objects whose layer the
// brain's camera culls in, the highest priority; on equal priority the one activated (enabled
// on an active object) most recently.
//
// Each frame the brain updates the cameras it shows (at most once a frame each), in stages:
//   start     the lens, and the pose of the camera's own transform;
//   Body      the body component places the camera relative to the follow target (only with a
//             follow target); then every enabled extension is told the stage ended;
//   Aim       the aim component turns the camera towards the look-at target (only with one);
//             extensions;
//   Noise     the noise component shakes the camera (corrections only); extensions;
//   Finalize  extensions only.
// Extensions are enabled `VirtualCameraExtension` components on the camera's object, told in
// component order after each stage; they may change the state (a post-body extension may pin
// or clamp axes of the raw position).
//
// When the body (or aim) moved the camera, the camera's transform takes the raw position (or
// orientation), so the transform shows where the camera stands without its shake; a camera
// whose follow target is cleared stays where it was. Without a follow target the camera is
// where its transform is, so moving the transform, or a parent of it, moves the view.
//
// Only the cameras a brain shows are updated; the others keep their last state and transform
// until they are shown again.
//
// Damping is frame-rate independent: a damping of d seconds closes 99 % of a gap in d seconds.
// The first update after a frame in which the camera was not updated (or after InvalidateState)
// does not damp: the camera snaps to where its stages put it.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/camera/CameraState.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class VirtualCamera;
class CameraRig;

// A stage component of a virtual camera's pipeline (body, aim or noise), owned by the camera.
class CameraPipelineComponent {
public:
    virtual ~CameraPipelineComponent() = default;
    virtual CameraStage stage() const = 0;
    // Changes the state for this frame. `previousStateIsValid` is false when damping must not
    // apply (see VirtualCamera).
    virtual void MutateCameraState(VirtualCamera& camera, CameraState& state, float deltaTime,
                                   bool previousStateIsValid) = 0;
};

// A scene component on a virtual camera's object that is told after each stage of its update.
class VirtualCameraExtension : public Component {
public:
    // The virtual camera on the same object, or null.
    VirtualCamera* virtualCamera() const;
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

class VirtualCamera : public Component {
public:
    ENGINE_TYPE_NAME(VirtualCamera)
    VirtualCamera();
    ~VirtualCamera() override;

    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    // Whom the body follows and the aim looks at; null for none (a destroyed target reads null).
    Transform* follow() const { return follow_.get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    Transform* lookAt() const { return lookAt_.get(); }
    void SetLookAt(Transform* target) { lookAt_ = target; }

    LensSettings& lens() { return lens_; }
    const LensSettings& lens() const { return lens_; }
    void SetLens(const LensSettings& lens) { lens_ = lens; }

    // Adds a stage component of type T (a body, aim or noise), replacing the stage's earlier one.
    template <class T, class... Args>
    T& AddPipelineComponent(Args&&... args);
    // The stage component of type T, or null.
    template <class T>
    T* GetPipelineComponent() const;
    CameraPipelineComponent* GetPipelineComponent(CameraStage stage) const;
    void DestroyPipelineComponent(CameraStage stage);

    // The state of the last update.
    const CameraState& state() const { return state_; }
    // The next update snaps instead of damping (after a teleport of the target, say).
    void InvalidateState() { invalidated_ = true; }
    // Shown, alone or in a blend, by an enabled brain.
    bool IsLive() const;
    // Counts activations: the higher, the more recent.
    uint64_t activationSequence() const { return activationSequence_; }

    // Runs the pipeline once for this frame (later calls in the same frame do nothing). The
    // brain calls it with its camera's lens mode and aspect, its world up and its delta time.
    void UpdateCameraState(const Vector3& worldUp, float deltaTime, bool orthographic, float aspect);

    void OnEnable() override;
    void OnDisable() override;

private:
    void RunExtensions(CameraStage stage, CameraState& state, float deltaTime);
    void SetStage(std::unique_ptr<CameraPipelineComponent> component);

    int priority_ = 10;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    LensSettings lens_;
    std::unique_ptr<CameraPipelineComponent> stages_[3];  // body, aim, noise
    CameraState state_;
    int lastUpdateFrame_ = -1;
    bool invalidated_ = false;
    uint64_t activationSequence_ = 0;
    CameraRig* rig_ = nullptr;
};

template <class T, class... Args>
T& VirtualCamera::AddPipelineComponent(Args&&... args) {
    static_assert(std::is_base_of_v<CameraPipelineComponent, T>, "a pipeline component derives CameraPipelineComponent");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    SetStage(std::move(owned));
    return component;
}

template <class T>
T* VirtualCamera::GetPipelineComponent() const {
    for (const auto& stage : stages_)
        if (auto* t = dynamic_cast<T*>(stage.get())) return t;
    return nullptr;
}

}  // namespace engine

/*
 * Runs a virtual camera's staged update and keeps its place in the camera rig. Enabling registers
 * the camera and disabling or destroying it takes it out again. An update builds a fresh
 * CameraState from the lens and transform, passes that one object through the stage components and
 * the extensions, then stores it and writes the moved parts back to the transform.
 */
#include "engine/camera/VirtualCamera.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Exact comparisons (the == of the math types allows a tolerance, which would drop the last
// small steps of a damped move).
bool SameBits(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameBits(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
}  // namespace

VirtualCamera* VirtualCameraExtension::virtualCamera() const { return GetComponent<VirtualCamera>(); }

VirtualCamera::VirtualCamera() = default;

VirtualCamera::~VirtualCamera() {
    // The rig is first looked up in OnEnable, so a camera that was never enabled has none to
    // leave.
    if (rig_) rig_->RemoveCamera(this);
}

CameraPipelineComponent* VirtualCamera::GetPipelineComponent(CameraStage stage) const {
    // Finalize has the value 3 and no slot in stages_, so asking for it gives null.
    int index = static_cast<int>(stage);
    return index >= 0 && index < 3 ? stages_[index].get() : nullptr;
}

void VirtualCamera::DestroyPipelineComponent(CameraStage stage) {
    int index = static_cast<int>(stage);
    if (index >= 0 && index < 3) stages_[index].reset();
}

void VirtualCamera::SetStage(std::unique_ptr<CameraPipelineComponent> component) {
    int index = static_cast<int>(component->stage());
    // Checked before the move, so a refused component leaves the three slots as they were.
    if (index < 0 || index >= 3)
        throw std::invalid_argument("a virtual camera's stage components are bodies, aims or noises");
    stages_[index] = std::move(component);
}

bool VirtualCamera::IsLive() const {
    if (!rig_) return false;
    for (CameraBrain* brain : rig_->brains())
        if (brain && brain->IsLive(*this)) return true;
    return false;
}

void VirtualCamera::OnEnable() {
    if (!rig_) rig_ = &CameraRig::Current();
    activationSequence_ = rig_->AddCamera(this);
}

void VirtualCamera::OnDisable() {
    if (rig_) rig_->RemoveCamera(this);
}

void VirtualCamera::UpdateCameraState(const Vector3& worldUp, float deltaTime, bool orthographic, float aspect) {
    int frame = Time::frameCount();
    if (frame == lastUpdateFrame_) return;
    // Damping needs a state from exactly one frame ago: in frame 42 a last update in 41 counts,
    // one in 40 does not. This must be read before the next two lines overwrite both members.
    bool previousValid = !invalidated_ && lastUpdateFrame_ >= 0 && lastUpdateFrame_ == frame - 1;
    lastUpdateFrame_ = frame;
    invalidated_ = false;

    CameraState state;
    state.lens = lens_;
    // The mode and aspect are set on the copy only; lens_ keeps what the scene gave it.
    state.lens.orthographic = orthographic;
    state.lens.aspect = aspect;
    state.referenceUp = worldUp;
    Transform& own = transform();
    state.rawPosition = own.position();
    state.rawOrientation = own.rotation();

    bool placed = false, turned = false;
    if (auto* body = stages_[0].get(); body && follow()) {
        body->MutateCameraState(*this, state, deltaTime, previousValid);
        placed = true;
    }
    RunExtensions(CameraStage::Body, state, deltaTime);
    if (auto* aim = stages_[1].get(); aim && lookAt()) {
        aim->MutateCameraState(*this, state, deltaTime, previousValid);
        turned = true;
    }
    RunExtensions(CameraStage::Aim, state, deltaTime);
    if (auto* noise = stages_[2].get()) noise->MutateCameraState(*this, state, deltaTime, previousValid);
    RunExtensions(CameraStage::Noise, state, deltaTime);
    RunExtensions(CameraStage::Finalize, state, deltaTime);

    // Stored after the last stage, so a stage or extension calling state() still sees the previous
    // update's result.
    state_ = state;
    // Only the raw pose goes back. The next update starts from this transform, so writing the
    // final pose would let the shake pile up frame after frame.
    if (placed && !SameBits(own.position(), state.rawPosition)) own.SetPosition(state.rawPosition);
    if (turned && !SameBits(own.rotation(), state.rawOrientation)) own.SetRotation(state.rawOrientation);
}

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float deltaTime) {
    // Components are owned by the object and only freed at the end of the frame, so the list
    // may be walked by index even when an extension adds components.
    const auto& components = gameObject().components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* extension = dynamic_cast<VirtualCameraExtension*>(components[i]);
        if (!extension || !extension->enabled()) continue;
        // A throwing extension is logged and the remaining ones still run; what it changed in the
        // state before throwing stays.
        try {
            extension->PostPipelineStageCallback(*this, stage, state, deltaTime);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception(std::string(extension->TypeName()) + ": unknown exception");
        }
    }
}

}  // namespace engine

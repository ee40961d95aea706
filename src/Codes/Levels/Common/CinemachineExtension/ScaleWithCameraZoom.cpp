/*
 * Rescales the listed parts from values stored in Awake, through a frame hook that lives from
 * OnEnable to OnDisable. writtenFactor links the steps: Apply skips a part whose factor is
 * unchanged, and a reset to 0 makes it write again.
 */
#include "Codes/Levels/Common/CinemachineExtension/ScaleWithCameraZoom.h"

#include "engine/core/LiveHandler.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common::CinemachineExtension {

void ScaleWithCameraZoom::Awake() {
    camera_ = gameObject().GetComponent<engine::Camera>();
    authored_.clear();
    for (const auto& part : parts)
        if (engine::Transform* t = part.get()) authored_.push_back({t, t->localPosition(), t->localScale()});
}

void ScaleWithCameraZoom::OnEnable() {
    // Forces a fresh write after each enable, even at an unchanged zoom.
    for (Authored& a : authored_) a.writtenFactor = 0.0f;
    if (hooked_) return;
    auto apply = engine::LiveHandler<void()>::Bind(this, [this] { Apply(); });
    hook_ = engine::Engine::Current().AddHook(engine::FramePhase::AfterLateUpdate, [apply] { apply(); }, 10);
    hooked_ = true;
}

void ScaleWithCameraZoom::OnDisable() {
    if (!hooked_) return;
    // The engine may already be gone at this point, so it is asked for in the form that can return
    // null.
    if (engine::Engine* engine = engine::Engine::CurrentOrNull()) engine->RemoveHook(hook_);
    hooked_ = false;
}

void ScaleWithCameraZoom::Apply() {
    const engine::Camera* camera = camera_.get();
    if (!camera || !(referenceSize > 0.0f)) return;
    // With referenceSize 10 and an orthographic size of 5, k is 0.5, and a part stored at x 4 goes
    // to x 2.
    const float k = camera->orthographicSize() / referenceSize;
    for (Authored& a : authored_) {
        engine::Transform* t = a.part.get();
        if (!t || t->parent() != &transform()) {
            a.writtenFactor = 0.0f;
            continue;
        }
        if (a.writtenFactor == k) continue;
        a.writtenFactor = k;
        const engine::Vector3 p(a.localPosition.x * k, a.localPosition.y * k, a.localPosition.z);
        const engine::Vector3 s(a.localScale.x * k, a.localScale.y * k, a.localScale.z);
        if (t->localPosition() != p) t->SetLocalPosition(p);
        if (t->localScale() != s) t->SetLocalScale(s);
    }
}

}  // namespace Codes::Levels::Common::CinemachineExtension

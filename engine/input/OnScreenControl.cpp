/*
 * Ties the claim on a virtual control to the component's enabled state: enabling claims the path,
 * disabling gives it up, and a new path while enabled claims again. Values pass straight through
 * to the claim.
 */
#include "engine/input/OnScreenControl.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

void OnScreenControl::Claim() {
    // Releasing first means that an empty or rejected path leaves no control, rather than the old
    // one.
    claim_.Release();
    const std::string& path = controlPathInternal();
    if (path.empty()) {
        Log::Error(std::string(TypeName()) + " on '" + name() + "' has no control path");
        return;
    }
    try {
        claim_ = InputSystem::Current().AcquireVirtualControl(path);
    } catch (const std::invalid_argument& e) {
        Log::Error(std::string(TypeName()) + " on '" + name() + "': " + e.what());
    }
}

void OnScreenControl::OnEnable() { Claim(); }

void OnScreenControl::OnDisable() { claim_.Release(); }

void OnScreenControl::SetControlPath(std::string path) {
    if (path == controlPathInternal()) return;
    SetControlPathInternal(std::move(path));
    if (isActiveAndEnabled()) Claim();
}

void OnScreenControl::SendValueToControl(Vector2 value) { claim_.Write(value); }
void OnScreenControl::SendValueToControl(float value) { claim_.Write(value); }
void OnScreenControl::SentDefaultValueToControl() { claim_.WriteDefault(); }

}  // namespace engine

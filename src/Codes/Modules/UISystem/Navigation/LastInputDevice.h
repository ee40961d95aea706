#pragma once
// LastInputDevice (on "LastInputDevice" in "_Persistent", for the whole run): which kind of
// controls the player pressed last, for prompts that show keys or buttons. Each frame a press on
// a gamepad (a button, the d-pad, a stick past its press point) makes it Gamepad, a key press on
// the keyboard Keyboard; a frame with presses on both, or none, keeps the last kind. On-screen
// (virtual) devices do not count. Nothing pressed yet (or no such object) reads None.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::UISystem {

enum class EInputDeviceKind { None, Keyboard, Gamepad };

class LastInputDevice : public engine::Component {
public:
    ENGINE_TYPE_NAME(LastInputDevice)

    void Awake() override { instance_ = this; }
    // Early in the frame's updates, so every reader of the frame sees its presses.
    void Update() override;

    EInputDeviceKind kind() const { return kind_; }
    // The kind the run's object holds (None without one).
    static EInputDeviceKind LastUsed() {
        LastInputDevice* last = instance_.get();
        return last ? last->kind_ : EInputDeviceKind::None;
    }

private:
    static inline engine::Ref<LastInputDevice> instance_;
    EInputDeviceKind kind_ = EInputDeviceKind::None;
};

}  // namespace Codes::Modules::UISystem

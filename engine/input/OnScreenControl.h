#pragma once
// The base of on-screen controls (a touch stick, an on-screen button): a component that names a
// control path ("<Gamepad>/leftStick"), keeps a virtual device with that control while it is
// enabled, and writes values into that control. Actions bound to the path read those values as
// they would a real device's. Subclasses give the path (controlPathInternal) and call
// SendValueToControl; a subclass that overrides OnEnable or OnDisable calls the base's.
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/scene/Component.h"

namespace engine {

class OnScreenControl : public Component {
public:
    ENGINE_TYPE_NAME(OnScreenControl)

    const std::string& controlPath() const { return controlPathInternal(); }
    // Takes a new path; while enabled the control moves to it (the old one is reset).
    void SetControlPath(std::string path);
    // The control written while enabled, or null.
    InputControl* control() const { return claim_.control(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual const std::string& controlPathInternal() const = 0;
    virtual void SetControlPathInternal(std::string path) = 0;

    void SendValueToControl(Vector2 value);
    void SendValueToControl(float value);
    void SentDefaultValueToControl();

private:
    void Claim();
    VirtualControl claim_;
};

}  // namespace engine

#pragma once
// ScreenVirtualJoystick: the touch stick's knob. Presses, drags and the release (UI pointer events,
// forwarded by JoystickEventExecutor) place the knob inside its movement range and write a 2D value
// into the virtual control named by the control path, where the input actions read it as a gamepad
// stick. On top of the plain stick: a dead zone (moveThreshold, a fraction of the range), optional
// normalisation to unit length and optional snapping of the direction to angleThreshold-degree
// steps, with the snapped directions cached per angle.
//
// Isolated mode (m_UseIsolatedInputActions): the stick takes no UI pointer events; it reads the
// pointer through input actions of its own, built when it is enabled from m_PointerDownBinding
// (a button, "<Pointer>/press") and m_PointerMoveBinding (a position, "<Pointer>/position"). A
// press raycasts the press point through every raycaster of the current event system (one result
// list and one probe event, kept and reused) and takes the press only when the stick's own object
// (or its dynamic-origin circle) is among the hits; moves then drag the stick and the release lets
// it go, all through GetCanvasCamera. Disabling the stick ends a press in progress.
//
// The snapping step and the direction table belong together: whoever changes the angle threshold
// after the stick has started calls BuildDirectionTable (ApplyConfig does), so snapping never
// runs with a step of another threshold, nor with no step at all.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/OnScreenControl.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
class Sprite;
}  // namespace engine

namespace Codes::Modules::MobileInteraction::Configs {
class ScreenVirtualJoystickConfig;
}

namespace Codes::Modules::MobileInteraction::Joystick {

class ScreenVirtualJoystick : public engine::OnScreenControl,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IDragHandler {
public:
    ENGINE_TYPE_NAME(ScreenVirtualJoystick)

    enum class Behaviour {
        RelativePositionWithStaticOrigin = 0,
        ExactPositionWithStaticOrigin = 1,
        ExactPositionWithDynamicOrigin = 2,
    };

    static constexpr std::string_view DynamicOriginClickableName = "DynamicOriginClickable";

    float m_MovementRange = 50.0f;
    float m_DynamicOriginRange = 100.0f;
    std::string m_ControlPath;
    Behaviour m_Behaviour = Behaviour::RelativePositionWithStaticOrigin;
    bool m_UseIsolatedInputActions = false;
    std::string m_PointerDownBinding = "<Pointer>/press";
    std::string m_PointerMoveBinding = "<Pointer>/position";
    engine::Vector3 m_RestPosition;
    engine::Vector2 m_PressOrigin;
    float m_MoveThreshold = 0.3f;
    int m_AngleThreshold = 0;
    bool m_IsSendNormalizedValue = true;
    float m_AngleStep = 0.0f;
    std::map<float, engine::Vector2> m_DirectionTable;

    float movementRange() const { return m_MovementRange; }
    void SetMovementRange(float v) { m_MovementRange = v; }
    float dynamicOriginRange() const { return m_DynamicOriginRange; }
    // A new value resizes the dynamic-origin circle; the current value changes nothing.
    void SetDynamicOriginRange(float v);
    Behaviour behaviour() const { return m_Behaviour; }
    void SetBehaviour(Behaviour b) { m_Behaviour = b; }
    bool useIsolatedInputActions() const { return m_UseIsolatedInputActions; }
    void SetUseIsolatedInputActions(bool v) { m_UseIsolatedInputActions = v; }
    float moveThreshold() const { return m_MoveThreshold; }
    void SetMoveThreshold(float v) { m_MoveThreshold = v; }
    int angleThreshold() const { return m_AngleThreshold; }
    // Does not rebuild the direction table (BuildDirectionTable or ApplyConfig do).
    void SetAngleThreshold(int v) { m_AngleThreshold = v; }
    bool isSendNormalizedValue() const { return m_IsSendNormalizedValue; }
    void SetIsSendNormalizedValue(bool v) { m_IsSendNormalizedValue = v; }

    // Writes the settings asset's thresholds and normalisation into the stick and rebuilds the
    // direction table for the new angle threshold.
    void ApplyConfig(const Configs::ScreenVirtualJoystickConfig& config);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Isolated mode's handlers of the pointer actions (press started, position changed, press
    // released). A press off the stick is ignored, and so are moves and releases of no press.
    void OnIsolatedPointerDown(engine::InputAction::CallbackContext& context);
    void OnIsolatedPointerMove(engine::InputAction::CallbackContext& context);
    void OnIsolatedPointerUp(engine::InputAction::CallbackContext& context);
    // The camera screen points convert through: the stick's canvas's camera (the main camera when
    // it has none), or null for an overlay canvas or no canvas.
    engine::Camera* GetCanvasCamera() const;
    // The isolated mode's actions while enabled in that mode, else null.
    engine::InputAction* pointerDownAction() const { return pointerDown_; }
    engine::InputAction* pointerMoveAction() const { return pointerMove_; }
    bool isolatedPressActive() const { return isolatedPressed_; }

    // Nothing in isolated mode; otherwise press, drag or release the stick.
    // std::invalid_argument naming "eventData" for a missing event.
    void OnPointerDown(engine::PointerEvent& eventData) override;
    void OnDrag(engine::PointerEvent& eventData) override;
    void OnPointerUp(engine::PointerEvent& eventData) override;
    void OnPointerDown(engine::PointerEvent* eventData);
    void OnDrag(engine::PointerEvent* eventData);

    void PressStick(const engine::Vector2& screenPoint, const engine::Camera* camera);
    void DragStick(const engine::Vector2& screenPoint, const engine::Camera* camera);
    void ReleaseStick();

    void SendStickValue(float x, float y);
    void SendZeroValue();
    engine::Vector2 SnapToDirection(int threshold, float x, float y);
    void BuildDirectionTable();

    // The editor's reset: the defaults of a freshly added stick (movement range 100).
    void Reset();

    // The value last written to the control ((0, 0) before any).
    engine::Vector2 lastSentValue() const { return lastSent_; }

    // A 2r x 2r picture of a filled disc of `colour` on transparent black.
    static std::shared_ptr<engine::Sprite> CreateCircleSprite(int radius, const engine::Color& colour);
    void ResizeDynamicOriginClickable();

protected:
    const std::string& controlPathInternal() const override { return m_ControlPath; }
    void SetControlPathInternal(std::string path) override { m_ControlPath = std::move(path); }

private:
    engine::RectTransform* KnobRect() const;
    // The nearest rectangle transform at or above the knob's parent, or null (logged).
    engine::RectTransform* ReferenceRect() const;
    void Send(engine::Vector2 value);
    void EnableIsolatedActions();
    void DisableIsolatedActions();
    // Whether the stick's object or its dynamic-origin circle is among raycastResults_.
    bool PressHitsStick() const;
    engine::Vector2 lastSent_;
    std::shared_ptr<engine::InputActionAsset> isolatedActions_;
    engine::InputAction* pointerDown_ = nullptr;
    engine::InputAction* pointerMove_ = nullptr;
    std::vector<engine::PointerHit> raycastResults_;
    engine::PointerEvent pointerProbe_;
    bool isolatedPressed_ = false;
};

}  // namespace Codes::Modules::MobileInteraction::Joystick

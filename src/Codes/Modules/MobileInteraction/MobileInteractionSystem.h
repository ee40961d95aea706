#pragma once
// MobileInteractionSystem: the touch layer of phones and tablets. It owns the joystick panel (shown
// only when the engine runs on a mobile platform), turns presses, drags and releases on the touch
// area into calls on the JoystickEventExecutor, and copies the stick settings asset into the stick.
// Open and Close come from the pause menu and the game-start flow; Close during a touch releases
// the stick first.
#include <memory>
#include <vector>

#include "MorvLib/Core/Singleton/MonoSingleton.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Button;
class Camera;
class EventTrigger;
class RectTransform;
}  // namespace engine

namespace Codes::Modules::MobileInteraction {

namespace Configs {
class ScreenVirtualJoystickConfig;
}
class JoystickEventExecutor;

class MobileInteractionSystem : public MorvLib::Core::Singleton::MonoSingleton<MobileInteractionSystem> {
public:
    ENGINE_TYPE_NAME(MobileInteractionSystem)

    engine::Ref<engine::GameObject> uiPanel;
    std::vector<engine::Ref<engine::Button>> showEffectButtons;
    engine::Ref<engine::RectTransform> clickJoystickRectButton;
    engine::Ref<JoystickEventExecutor> joystickEventExecutor;
    std::shared_ptr<Configs::ScreenVirtualJoystickConfig> joystickConfig;
    engine::Ref<engine::EventTrigger> joystickAreaTrigger;

    void Start() override;

    void Open();
    void Close();
    void TestOpenInteraction() {}

    void OnJoystickAreaPointerDown(engine::BaseEventData& eventData);
    void OnJoystickAreaDrag(engine::BaseEventData& eventData);
    void OnJoystickAreaPointerUp(engine::BaseEventData& eventData);
    void OnShowEffectButtonClicked(engine::Button&) {}

    // The camera of the UI canvas above the touch area when it renders in screen-space-camera
    // mode, else none.
    engine::Camera* GetCanvasSpaceCamera() const;

private:
    void BindShowEffectButtons();
    void BindJoystickArea();
};

}  // namespace Codes::Modules::MobileInteraction

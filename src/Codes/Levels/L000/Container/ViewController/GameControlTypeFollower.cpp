/*
 * Turns the input device used last into a keyboard or gamepad guide type once per frame, and
 * leaves the write to the model to a command.
 */
#include "Codes/Levels/L000/Container/ViewController/GameControlTypeFollower.h"

#include "Codes/Modules/UISystem/Navigation/LastInputDevice.h"
#include "engine/scene/Application.h"

namespace Codes::Levels::L000::Container::ViewController {

void GameControlTypeFollower::Update() {
    using Modules::UISystem::EInputDeviceKind;
    if (engine::Application::isMobilePlatform()) return;
    Model::TutorialModel* model = Model();
    const EInputDeviceKind last = Modules::UISystem::LastInputDevice::LastUsed();
    if (!model || last == EInputDeviceKind::None) return;
    const EGameControlType type = last == EInputDeviceKind::Gamepad ? EGameControlType::Gamepad : EGameControlType::Keyboard;
    // Sends on a difference only; otherwise the command would go out every frame. A last kind
    // other than None or Gamepad counts as Keyboard.
    if (model->gameControlType.Value() != type) Send<Command::ChangeGameControlTypeCommand>(type);
}

}  // namespace Codes::Levels::L000::Container::ViewController

#pragma once
// Gives the input component an object listens to.
namespace Codes::Modules::InputSystem {
class GameInput;
}

namespace Codes::Modules::InputSystem::Interface {

class IInputControllerGetter {
public:
    virtual ~IInputControllerGetter() = default;
    virtual GameInput* GetInputController() = 0;
};

}  // namespace Codes::Modules::InputSystem::Interface

#pragma once
// The game switch of an input component.
namespace Codes::Modules::InputSystem::Interface {

class ISwitchInputControl {
public:
    virtual ~ISwitchInputControl() = default;
    virtual void SwitchInputEnabled(bool enabled) = 0;
};

}  // namespace Codes::Modules::InputSystem::Interface

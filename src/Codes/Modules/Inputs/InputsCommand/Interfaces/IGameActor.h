#pragma once
// The actor of the older input layer: one operation per key action.
namespace Codes::Modules::Inputs::InputsCommand::Interfaces {

class IGameActor {
public:
    virtual ~IGameActor() = default;
    virtual void UpAction() = 0;
    virtual void DownAction() = 0;
    virtual void LeftAction() = 0;
    virtual void RightAction() = 0;
    virtual void SpaceAction() = 0;
    virtual void AxisAction() = 0;
    virtual void UpHoldingAction() = 0;
    virtual void DownHoldingAction() = 0;
    virtual void LeftHoldingAction() = 0;
    virtual void RightHoldingAction() = 0;
    virtual void SpaceHoldingAction() = 0;
    virtual void UpReleaseAction() = 0;
    virtual void DownReleaseAction() = 0;
    virtual void LeftReleaseAction() = 0;
    virtual void RightReleaseAction() = 0;
    virtual void SpaceReleaseAction() = 0;
};

// A key action as an object: Execute calls one operation of the actor; Undo does nothing.
class IInputCommand {
public:
    virtual ~IInputCommand() = default;
    virtual void Execute(IGameActor& gameActor) = 0;
    virtual void Undo() = 0;
};

}  // namespace Codes::Modules::Inputs::InputsCommand::Interfaces

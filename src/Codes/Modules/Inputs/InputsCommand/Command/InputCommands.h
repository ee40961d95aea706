#pragma once
// The key commands of the older input layer. Each holds no state (one instance may be shared),
// calls exactly one operation of the actor it is executed on (EmptyCommand none), and undoes
// nothing.
#include "Codes/Modules/Inputs/InputsCommand/Interfaces/IGameActor.h"

namespace Codes::Modules::Inputs::InputsCommand::Command {

using Interfaces::IGameActor;
using Interfaces::IInputCommand;

#define MOMENTS_KEY_COMMAND(Name, Operation)                                  \
    class Name : public IInputCommand {                                       \
    public:                                                                   \
        void Execute(IGameActor& gameActor) override { gameActor.Operation(); } \
        void Undo() override {}                                               \
    };

MOMENTS_KEY_COMMAND(UpCommand, UpAction)
MOMENTS_KEY_COMMAND(DownCommand, DownAction)
MOMENTS_KEY_COMMAND(LeftCommand, LeftAction)
MOMENTS_KEY_COMMAND(RightCommand, RightAction)
MOMENTS_KEY_COMMAND(SpaceKeyActionCommand, SpaceAction)
MOMENTS_KEY_COMMAND(AxisVectorCommand, AxisAction)
MOMENTS_KEY_COMMAND(HoldingUpCommand, UpHoldingAction)
MOMENTS_KEY_COMMAND(HoldingDownCommand, DownHoldingAction)
MOMENTS_KEY_COMMAND(HoldingLeftCommand, LeftHoldingAction)
MOMENTS_KEY_COMMAND(HoldingRightCommand, RightHoldingAction)
MOMENTS_KEY_COMMAND(HoldingSpaceCommand, SpaceHoldingAction)
MOMENTS_KEY_COMMAND(ReleaseUpCommand, UpReleaseAction)
MOMENTS_KEY_COMMAND(ReleaseDownCommand, DownReleaseAction)
MOMENTS_KEY_COMMAND(ReleaseLeftCommand, LeftReleaseAction)
MOMENTS_KEY_COMMAND(ReleaseRightCommand, RightReleaseAction)
MOMENTS_KEY_COMMAND(ReleaseSpaceCommand, SpaceReleaseAction)

#undef MOMENTS_KEY_COMMAND

class EmptyCommand : public IInputCommand {
public:
    void Execute(IGameActor&) override {}
    void Undo() override {}
};

}  // namespace Codes::Modules::Inputs::InputsCommand::Command

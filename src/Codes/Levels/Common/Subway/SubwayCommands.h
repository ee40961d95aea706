#pragma once
// The ride's commands and its one event. Commands run at once in the container they are sent to.
#include "Codes/Levels/Common/Subway/SubwayContainer.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/math/Vector2.h"

namespace Codes::Levels::Common::Subway {

// The push of the car starting (to the right) or braking (to the left), sent every physics step
// while it lasts.
class NotifyAddSubwayForceArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    explicit NotifyAddSubwayForceArgs(engine::Vector2 f) : force(f) {}
    engine::Vector2 force;
};

// Sets the ride state; the same state again changes nothing.
class SwitchSubwayStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchSubwayStateCommand(ESubwayState state) : targetState(state) {}
    ESubwayState targetState;

protected:
    void OnExecute() override;
};

// Sends NotifyAddSubwayForceArgs with the force in this container. With `logSent` it first
// writes "Subway force is sent"; the ride asks for that line once per push, not per step.
class AddSubwayForceCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit AddSubwayForceCommand(engine::Vector2 f, bool logSent = true) : force(f), logSent_(logSent) {}
    engine::Vector2 force;

protected:
    void OnExecute() override;

private:
    bool logSent_;
};

}  // namespace Codes::Levels::Common::Subway

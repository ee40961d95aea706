#pragma once
// The events the shared level commands send through a level's container.
#include <string>
#include <utility>

#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace Codes::Levels::Common::FrameworkContainer {

// A skeletal character should show another skin.
class ChangeSpineSkinEventArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    explicit ChangeSpineSkinEventArgs(std::string skinName) : SkinName(std::move(skinName)) {}
    std::string SkinName;
};

// Declared for levels; no command sends it.
class NotifyChangeLevelFlowState : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    explicit NotifyChangeLevelFlowState(std::string transitionName) : TransitionName(std::move(transitionName)) {}
    std::string TransitionName;
};

// A level-flow state ran one of its stages.
class NotifyInStateEventInvokedEventArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    NotifyInStateEventInvokedEventArgs(std::string stateName, EStateMachineStage inMachineStage)
        : stateName_(std::move(stateName)), inMachineStage_(inMachineStage) {}
    const std::string& StateName() const { return stateName_; }
    EStateMachineStage InMachineStage() const { return inMachineStage_; }

private:
    std::string stateName_;
    EStateMachineStage inMachineStage_;
};

}  // namespace Codes::Levels::Common::FrameworkContainer

#pragma once
// The start menu's level flow and its container.
#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::L000GameStart {

class L000GameStartContainer : public MorvLib::MVCContainer::AbstractGameContainer<L000GameStartContainer> {
public:
    void Init() override {}
};

class L000GameStartLevelFlow : public FlowMachine::BaseStateMainFlow {
public:
    ENGINE_TYPE_NAME(L000GameStartLevelFlow)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return L000GameStartContainer::Container(); }
};

}  // namespace Codes::Levels::L000GameStart

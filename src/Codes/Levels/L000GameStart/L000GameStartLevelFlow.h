#pragma once
// The start menu's level flow and its container. It runs the shared level rules with the start
// menu's row (10000); the start menu has no in-level pause menu, so it registers no pause-menu
// callbacks.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace Codes::Levels::L000GameStart {

class L000GameStartContainer : public MorvLib::MVCContainer::AbstractGameContainer<L000GameStartContainer> {
public:
    void Init() override {}
};

class L000GameStartLevelFlow : public FlowMachine::LevelFlow<Common::Characters::Base::LevelMainActorController> {
public:
    ENGINE_TYPE_NAME(L000GameStartLevelFlow)
    static constexpr int kLevelId = 10000;

    L000GameStartLevelFlow() { levelDataTableId = kLevelId; }
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return L000GameStartContainer::Container(); }

protected:
    void InitializeOnEntry() override {}
    void RegisterPauseMenuStateCallbacks() override {}
};

}  // namespace Codes::Levels::L000GameStart

#pragma once
// The flow of level L002. "Entry" shows the intro camera (the toaster close up) and hides the
// main one; entering "Interaction" shows the main camera (the whole table) and hides the intro
// one; the camera brain blends between them. No code of the flow moves the states on: the
// toaster's intro triggers "Interaction" and its pop triggers "End"; the scene's graph leaves
// "End" for "Exit". Every achievement of the level belongs to the component where its
// condition occurs; none is given for doing nothing.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"
#include "Codes/Levels/L002/PrepareBreakfastMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L002 {

class L002LevelFlow : public FlowMachine::LevelFlow<PrepareBreakfastMainActorController>,
                      public Container::BreakfastContainerUser {
public:
    ENGINE_TYPE_NAME(L002LevelFlow)
    static constexpr int kLevelId = 10002;

    // Scene data.
    engine::Ref<engine::VirtualCamera> introCamera;
    engine::Ref<engine::VirtualCamera> mainCamera;

    L002LevelFlow() { levelDataTableId = kLevelId; }

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}

private:
    static void Show(engine::VirtualCamera* camera, bool shown);
};

}  // namespace Codes::Levels::L002

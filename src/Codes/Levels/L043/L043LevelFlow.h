#pragma once
// The flow of the cup-noodle level. Its set-up (on "Entry"): it hears its own "End" (the frame
// splits to the ending 1.5 s after "End", in two frames, over 2 s) and the two end requests.
// Pulling the lid's tab (NotifyTryEnteringEndEventArgs) ends the level only with well-cooked
// noodles; the watch at zero (NotifyEnterEndEventArgs) always ends it, handing the control to the
// fork hand first (the left hand opens the lid): well cooked, or the noodle block ("L043_A1").
// An applied ending is final.
//
// "Introduction" -> "Interaction" (1 s) and "End" -> "Exit" (4 s) are the graph's own moves.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L043/Container/ViewController/CupNoodleControllers.h"
#include "Codes/Levels/L043/Container/WaitForCupNoodleContainer.h"
#include "Codes/Levels/L043/WaitForCupNoodleMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L043 {

class L043LevelFlow : public FlowMachine::LevelFlow<WaitForCupNoodleMainActorController>,
                      public Container::WaitForCupNoodleContainerUser,
                      public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(L043LevelFlow)
    static constexpr int kLevelId = 10043;
    static constexpr float kEndToSplit = 1.5f;
    static constexpr float kSplitDuration = 2.0f;

    // Scene data.
    engine::Ref<Container::ViewController::CupNoodleTimeController> cupNoodleTimeController;
    engine::Ref<engine::GameObject> normalEndGroup;
    engine::Ref<engine::GameObject> noodleBlockEndGroup;
    engine::Ref<engine::GameObject> wellCookedNoodleInBowl;
    engine::Ref<engine::GameObject> noodleBlockInBowl;
    // Run time.
    bool hasEnded = false;

    L043LevelFlow() { levelDataTableId = kLevelId; }

    void OnTryEnteringEnd();
    void OnEnterEnd();
    void ShowWellCookedEnding();
    void ShowNoodleBlockEnding();
    void OnEndEnter() override;
    void PlayEndingSplit();

protected:
    void InitializeOnEntry() override;
    void RegisterDoNothingCallbacks() override {}

private:
    Container::EEndNoodleType NoodleState() const;
};

}  // namespace Codes::Levels::L043

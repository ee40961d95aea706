#pragma once
// The flow of the licensing office. On "Entry" it starts the waiting music and follows the
// model's CallNumber, AdamStandUpState and FormScreen. The scene binds OnEnterInteractionState to
// the entry of "Interaction" (the panels split to 0.55 over 2 s) and EnterEndState to the entry of
// "End" (the form check is logged; it unlocks nothing).
//
// Adam's stand-ups move the split: for the fake number to 0.6 over 1 s, back to 0.55 over 1 s when
// he sits again, and for the real number to 1 (the office fills the frame) over 2 s, after which
// the flow enters "End" at once and logs "InteractionToEnd". A split asked for while one runs is
// passed over. In "Entry" and "Introduction" (and before any state) a change of Adam's pose only
// logs "Skip split screen". The board view's locator slides to the x of each FormScreen over 1 s.
//
// The graph moves "Introduction" to "Interaction" after 2 s and "End" to "Exit" after 6 s, which
// outlasts Adam's walk away; no code of the level moves them.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L072/Container/WaitInDMVContainer.h"
#include "Codes/Levels/L072/WaitInDMVMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L072 {

class L072LevelFlow : public FlowMachine::LevelFlow<WaitInDMVMainActorController>, public Container::WaitInDMVContainerUser {
public:
    ENGINE_TYPE_NAME(L072LevelFlow)
    static constexpr int kLevelId = 10072;
    static constexpr const char* kSoundBankName = "L072";

    // Scene data.
    engine::Ref<engine::Transform> cutscene2Locator;
    float locatorLeftX = 0.0f;
    float locatorRightX = 0.0f;
    float locatorStandUpX = 0.0f;

    L072LevelFlow() {
        levelDataTableId = kLevelId;
        levelSoundBankName = kSoundBankName;
    }

    void OnEnterInteractionState();
    void EnterEndState();

    // The handlers (public for tests).
    void OnCallNumberChanged(int number);
    void OnAdamStandUpStateChanged(Container::EAdamStandUpState state);
    void OnFormScreenChanged(Container::EFormScreen screen);

protected:
    void InitializeOnEntry() override;

private:
    Container::Model::WaitInDMVModel* model = nullptr;
};

}  // namespace Codes::Levels::L072

#pragma once
// The flow of the clerks chatting. Its set-up (on "Entry") follows isSplitScreen for the flow's
// lifetime: at once with false (the panels go to one panel over transitionDuration), then every
// change until the level is ready to end. A change stops the frame's running moves, slides the
// close-up (cutscene1) to cutscene1SplitX or cutscene1EndX and splits the frame at 0.4 or shows
// the left panel whole (EDisplay::ToRight), all over transitionDuration.
//
// isReadyToEnd becoming true shows one panel again (the split's later changes no longer reach the
// panels) and triggers "End" 5 s later on a timer tied to the flow.
//
// "Introduction" -> "Interaction" (2 s) and "End" -> "Exit" (3 s) are the graph's own moves.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L073/Container/WaitClerkChattingContainer.h"
#include "Codes/Levels/L073/WaitClerkChattingMainActorController.h"

namespace Codes::Levels::L073 {

class L073LevelFlow : public FlowMachine::LevelFlow<WaitClerkChattingMainActorController>,
                      public Container::WaitClerkChattingContainerUser {
public:
    ENGINE_TYPE_NAME(L073LevelFlow)
    static constexpr int kLevelId = 10073;
    static constexpr float kSplitValue = 0.4f;
    static constexpr float kEndDelay = 5.0f;

    L073LevelFlow() { levelDataTableId = kLevelId; }

    void ApplySplitScreen(bool split);
    // How often the panels were sent to a split or one panel (for tests).
    int PanelChanges() const { return panelChanges_; }

protected:
    void InitializeOnEntry() override;

private:
    void OnSplitScreenChanged(bool split);
    void OnReadyToEndChanged(bool ready);
    void TriggerEnd();
    int panelChanges_ = 0;
};

}  // namespace Codes::Levels::L073

#pragma once
// The flow of the wait for Julia. Its set-up (on "Entry") follows the sudoku state, the hand state
// and the photo board's condition for the flow's lifetime and listens to the deliveries.
//
// The season clock runs only in "Interaction", not while the hand reads the newspaper or holds the
// photo board, and stops at Winter3: each time it runs below 0 the season goes one step on (one
// step whatever the overshoot) and the clock starts again from seasonTimerMax. Taking the
// newspaper or opening the photo board's close-up gives the season 1 s more.
//
// The two-panel frame: 1 shows the room alone; the right panel shows one close-up group at a time
// (x 0 in view, 100 out of it). A delivery opens its close-up and closes it 2.5 s later; reading
// the sudoku opens the sudoku close-up; the photo board's shake shakes the room camera for 2.5 s
// after 0.5 s and puts it back exactly where it stood.
//
// "Introduction" -> "Interaction" (2 s) and "End" -> "Exit" (3 s) are the graph's own moves; "End"
// comes from Julia's car (WindowOutsideController).
#include <array>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L097/Container/WaitJuliaVisitContainer.h"
#include "Codes/Levels/L097/WaitJuliaVisitMainActorController.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

class FrameOutlineGroupControl;

namespace engine {
class VirtualCamera;
}

namespace Codes::Levels::L097 {

class L097LevelFlow : public FlowMachine::LevelFlow<WaitJuliaVisitMainActorController>,
                      public Container::WaitJuliaVisitContainerUser {
public:
    ENGINE_TYPE_NAME(L097LevelFlow)
    static constexpr int kLevelId = 10097;
    static constexpr float kGroupOutX = 100.0f;
    static constexpr float kShakeDelay = 0.5f, kShakeDuration = 2.5f;

    L097LevelFlow() { levelDataTableId = kLevelId; }

    // Scene data.
    engine::Ref<engine::Transform> deliveryGroup;
    engine::Ref<engine::Transform> sudokuGroup;
    engine::Ref<engine::Transform> photoBoardGroup;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;
    float seasonTimerMax = 10.0f;
    float deliveryClipValue = 0.5f;
    float sudokuClipValue = 0.5f;
    float photoBoardClipValue = 0.5f;
    // Run time.
    float seasonTimer = 0.0f;
    std::array<engine::Ref<engine::Transform>, 3> rightPanelGroups;

    void ShowRightPanelGroup(engine::Transform* group);
    void SplitFrameTo(float clip);
    void TickSeasonTimer();
    void CloseDeliveryPanel();
    void RestoreCameraPosition();

    // The last split asked for (for tests: the frame's tween takes TransitionDuration to get there).
    float LastSplitTarget() const { return lastSplit_; }

protected:
    void InitializeOnEntry() override;
    void OnStateUpdated(MorvLib::FStateMachine::IState& state) override;

private:
    void OnReceiveDelivery();
    void OnSudokuStateChanged(ESudokuState state);
    void OnHandStateChanged(EHandState state);
    void OnPhotoBoardConditionChanged(EPhotoBoardCondition condition);
    float lastSplit_ = 1.0f;
    engine::Vector3 cameraRestPosition_{0, 0, 0};
};

}  // namespace Codes::Levels::L097

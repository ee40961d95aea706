#pragma once
// The flow of the evening in the amusement park. On "Entry" it listens to Adam's posture and to
// the purse's clutch and the two platform events. On "Interaction" it shows the park camera and
// starts the crowd: a chain of timers over callCrowdBatchIntervals, each measured from the one
// before (the first from "Interaction"), each calling its batch ("Calling crowd batch <i>",
// CallCrowdBatchCommand). The last batch moves the flow to "End" in the same step, so the level
// lasts the sum of the intervals and ends by itself. On "End", Adam floating in the sky earns
// "L019_A2" and keeps the float camera shown from then on; otherwise the ending camera shows.
// "Exit" stops the float camera following and switches its range lock off.
//
// The purse splits the frame to showPurseClipVal while it is open and back to 1 when it closes,
// over screenSplitTime. Its panel (pursePanel) is shown as the split opens and hidden once the
// split has closed again, so the full frame shows the park alone. The platform camera is shown
// and hidden by the platform events, which no component of the level sends.
//
// An empty interval list would never call a batch and never end the level: the flow reports
// it at "Interaction" and moves to "End" on the next frame.
//
// The graph moves "Introduction" to "Interaction" and "End" to "Exit" (no code does either). No
// achievement is given for doing nothing (all four belong to components or to this ending).
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/LockCinemachineCameraRange.h"
#include "Codes/Levels/L019/AmusementParkMainActorController.h"
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L019 {

class L019LevelFlow : public FlowMachine::LevelFlow<AmusementParkMainActorController>, public Container::WaitInAmusementContainerUser {
public:
    ENGINE_TYPE_NAME(L019LevelFlow)
    static constexpr int kLevelId = 10019;

    // Scene data.
    engine::Ref<engine::VirtualCamera> mainCam;
    engine::Ref<engine::VirtualCamera> floatCam;
    engine::Ref<engine::VirtualCamera> platformCam;
    engine::Ref<engine::VirtualCamera> endingCam;
    engine::Ref<Common::LockCinemachineCameraRange> floatCamLock;
    // The purse's panel, drawn beyond the split: shown while the frame is split for it.
    engine::Ref<engine::Transform> pursePanel;
    float screenSplitTime = 1.0f;
    float showPurseClipVal = 0.75f;
    std::vector<float> callCrowdBatchIntervals;
    int callCrowdBatchIndex = 0;
    bool lockFloatCam = false;

    L019LevelFlow() { levelDataTableId = kLevelId; }
    // Commands go through the container user's Send (LevelFlow's own Send does the same).
    using Container::WaitInAmusementContainerUser::Send;
    bool IsBatchPending() const { return !batchTimer_.DisposableTimer.IsDisposed(); }
    bool IsPursePanelShown() const;

    // The handlers (public for tests).
    void ScheduleNextCrowdBatch();
    void CallCrowdBatch();
    void OnAdamStateChanged(Container::EAdamState state);
    void OnToggleClutch(bool show);

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}

private:
    static void Show(engine::VirtualCamera* cam, bool shown);
    TesskUtil::Core::FluentExt::RxTimerInfo batchTimer_;
    // Hides the purse's panel once the frame has closed over it; a new opening cancels it.
    TesskUtil::Core::FluentExt::RxTimerInfo panelHideTimer_;
};

}  // namespace Codes::Levels::L019

#pragma once
// The flow of the plane. Its set-up (on "Entry") listens, in this order, to NotifyToggleCameraArgs
// (Zoom shows or hides zoomCam, CheatZoom cheatZoomCam, Main changes nothing),
// NotifyAttendantReturnedArgs (hides attendantCam) and NotifyCallAttendantArgs (shows
// attendantCam; a call that only makes the attendant peek hides it again peekShowTime later,
// also while a refill visit is under way). A camera is shown or hidden by its object.
//
// "Interaction" comes from the graph (no code moves "Introduction" on). "End" comes from the map's
// plane when its flight is over; on "End" the frame splits to 0 over 2 s (started, not awaited).
// "Exit" comes from the landing 12 s after "End" (the graph never leaves "End" by itself); on
// "Exit" the ending cutscene is kept under the flow's own object (its world place kept). The
// level's achievements all belong to its components: no do-nothing achievement.
#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "Codes/Levels/L033/WaitInPlaneMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L033 {

class L033LevelFlow : public FlowMachine::LevelFlow<WaitInPlaneMainActorController>, public Container::WaitInPlaneContainerUser {
public:
    ENGINE_TYPE_NAME(L033LevelFlow)
    static constexpr int kLevelId = 10033;

    // Scene data.
    engine::Ref<engine::VirtualCamera> zoomCam;
    engine::Ref<engine::VirtualCamera> cheatZoomCam;
    engine::Ref<engine::VirtualCamera> attendantCam;
    engine::Ref<engine::Transform> endingCutscene;
    float peekShowTime = 2.0f;

    L033LevelFlow() { levelDataTableId = kLevelId; }

    // The handlers (public for tests).
    void OnCallAttendant(bool isRefill);
    void OnAttendantReturned();
    void OnToggleCamera(Container::ECamType camType, bool isOn);

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L033

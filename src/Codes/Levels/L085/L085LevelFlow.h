#pragma once
// The flow of the award ceremony. On "Entry" it collects its four area cameras (auditorium,
// hallway, lounge, audio-visual room, in that order) into areaCameras, switches them on Adam's
// area moves (NotifyMoveAdamToAreaArgs) and the audio-visual room's zone
// (NotifySwitchAvRoomCameraArgs: in, the room's camera; out, the hallway's), starts on the
// auditorium's, and turns the frame with IsInControlPanel: the running frame tween is stopped
// where it is and the frame tweens over DefaultTweenDuration to its left panel (the close-up)
// while the close-up is open, else to its right one. While the close-up is open its camera
// (controlPanelCamera) is the active one; closing it goes back to the camera active before.
//
// The flow itself triggers no state: the graph moves "Introduction" to "Interaction" and "End" to
// "Exit"; "End" comes from Adam reaching the stage in Award4. The level unlocks no achievement.
//
// The container is cleared when the flow is destroyed, except when the level restarts itself
// (LevelTransitionManager::RestartCurrentLevel): the reloaded scene goes on with the model.
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L085/AwardCeremonyMainActorController.h"
#include "Codes/Levels/L085/Container/AwardCeremonyContainer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

class FrameOutlineGroupControl;

namespace Codes::Levels::L085 {

class L085LevelFlow : public FlowMachine::LevelFlow<AwardCeremonyMainActorController>,
                      public Container::AwardCeremonyContainerUser {
public:
    ENGINE_TYPE_NAME(L085LevelFlow)
    static constexpr int kLevelId = 10085;

    // Scene data.
    engine::Ref<engine::VirtualCamera> auditoriumCamera;
    engine::Ref<engine::VirtualCamera> hallwayCamera;
    engine::Ref<engine::VirtualCamera> loungeCamera;
    engine::Ref<engine::VirtualCamera> avRoomCamera;
    engine::Ref<engine::VirtualCamera> controlPanelCamera;
    engine::Ref<FrameOutlineGroupControl> frameOutlineControl;
    // Filled at set-up from the camera fields, in their order.
    std::vector<engine::Ref<engine::VirtualCamera>> areaCameras;

    L085LevelFlow() { levelDataTableId = kLevelId; }

    // Makes `camera` the only active one of areaCameras.
    void ActivateCamera(engine::VirtualCamera* camera);
    void OnMoveAdamToArea(const Container::Event::NotifyMoveAdamToAreaArgs& e);
    void OnSwitchAvRoomCamera(const Container::Event::NotifySwitchAvRoomCameraArgs& e);
    void OnControlPanelChanged(bool isInControlPanel);

    void OnDestroy() override;

private:
    engine::Ref<engine::VirtualCamera> cameraBeforeControlPanel_;

protected:
    void InitializeOnEntry() override;
    // The level has no achievement: doing nothing unlocks none.
    void RegisterDoNothingCallbacks() override {}
};

}  // namespace Codes::Levels::L085

#pragma once
// The flow of the stair-lift level. Its own work is to keep one of four virtual cameras live:
// the intro camera from "Entry", the stair-lift camera at "Interaction", the end camera at
// "End"; the jet-pack camera 1.5 s after the jet pack goes on and the stair-lift camera 1 s after
// it goes off (the value the model holds when "Entry" subscribes switches nothing).
//
// Only the latest jet-pack change switches: a change disposes the camera timer still pending
// from the one before, so a flight shorter than its 1.5 s never leaves the jet-pack camera live
// after the back-switch. A change during "End" still switches after its delay.
//
// The chair ends the level ("End" on its arrival); the scene's graph moves "Introduction" to
// "Interaction" after 2 s and "End" to "Exit" 3 s after "End".
#include <vector>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L096/Container/DownStairsContainer.h"
#include "Codes/Levels/L096/LookAtPointMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"

namespace Codes::Levels::L096 {

class L096LevelFlow : public FlowMachine::LevelFlow<LookAtPointMainActorController>, public Container::DownStairsContainerUser {
public:
    ENGINE_TYPE_NAME(L096LevelFlow)
    static constexpr int kLevelId = 10096;
    static constexpr float kJetPackCameraDelay = 1.5f;
    static constexpr float kStairLiftCameraDelay = 1.0f;

    L096LevelFlow() { levelDataTableId = kLevelId; }

    // Scene data.
    engine::Ref<engine::VirtualCamera> introCamera;
    engine::Ref<engine::VirtualCamera> stairLiftCamera;
    engine::Ref<engine::VirtualCamera> jetPackCamera;
    engine::Ref<engine::VirtualCamera> endCamera;
    // Own state: the four, in the order intro, stair lift, jet pack, end.
    std::vector<engine::Ref<engine::VirtualCamera>> levelCameras;

    void ActivateOnlyCamera(engine::VirtualCamera* camera);
    void OnJetPackChanged(bool on);
    void ShowStairLiftCamera();
    void ShowJetPackCamera();
    // The live one of the four, or null.
    engine::VirtualCamera* LiveCamera() const;

protected:
    void InitializeOnEntry() override;
    void OnStateEntered(MorvLib::FStateMachine::IState& state) override;

private:
    engine::Disposable pendingCameraTimer_;
};

}  // namespace Codes::Levels::L096

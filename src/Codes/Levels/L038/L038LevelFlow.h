#pragma once
// The flow of the subway ride. Its set-up (on "Entry"), in order: the left camera followed from
// the model's AdamState (hidden at once with RightHand; shown while Adam sits; Resetting leaves
// it), the two pan triggers (a crotch entering panLeftCollider shows leftCam,
// panRightCollider hides it; other colliders change nothing), the ride's completion action,
// and the ride started without a worker. The ride (its stops, waits and start delay are scene
// data) is stepped by the frame's time only while the flow is in "Interaction"; one frame after
// its last stop has run it completes and triggers "End", whatever Adam is doing. That is the
// level's only end; the graph moves "Introduction" to "Interaction" and "End" to "Exit".
#include <memory>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/Common/Subway/SubwayController.h"
#include "Codes/Levels/Common/Subway/SubwayStop.h"
#include "Codes/Levels/L038/Container/WaitInSubwayContainer.h"
#include "Codes/Levels/L038/WaitInSubwayMainActorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L038 {

class L038LevelFlow : public FlowMachine::LevelFlow<WaitInSubwayMainActorController>, public Container::WaitInSubwayContainerUser {
public:
    ENGINE_TYPE_NAME(L038LevelFlow)
    static constexpr int kLevelId = 10038;

    // Scene data.
    engine::Ref<engine::VirtualCamera> leftCam;
    engine::Ref<engine::BoxCollider2D> panLeftCollider;
    engine::Ref<engine::BoxCollider2D> panRightCollider;
    engine::Ref<Common::Subway::SubwayController> subwayController;
    Common::Subway::SubwayActionSequence subwayActionSequence;

    L038LevelFlow() { levelDataTableId = kLevelId; }

    // The handlers (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void OnPanLeftEntered();
    void OnPanRightEntered();
    void OnRideCompleted();

    // The level's container and the ride's own go with the level: played again (or after
    // another level), the ride starts from a fresh model with no listener of this visit.
    void OnDestroy() override;

protected:
    void InitializeOnEntry() override;
    void OnStateUpdated(MorvLib::FStateMachine::IState& state) override;
    void RegisterDoNothingCallbacks() override {}

private:
    void ShowLeftCam(bool shown);
};

}  // namespace Codes::Levels::L038

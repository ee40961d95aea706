#pragma once
// The park around Adam.
//   CrowdFigureController  one figure of the waiting crowd. When the flow calls its batch it
//                          walks its path to its spot (facing along each segment), or, when it
//                          stands in the part of the park opposite to Adam's, is placed there at
//                          once; at the spot it idles facing right, held by its spring.
//   CastleController       at "End" launches its fireworks, all in one frame.
//   CamPanTriggerController  Adam walking into its zone sets the part of the park he is in.
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "Codes/Levels/L019/Gameplay/Firework.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/tween/TweenPath.h"

namespace Codes::Levels::L019::Container::ViewController {

class CrowdFigureController : public WaitInAmusementViewController {
public:
    ENGINE_TYPE_NAME(CrowdFigureController)
    engine::Ref<engine::TweenPath> path;
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::SpringJoint2D> figureSpring;
    ESide side = ESide::Center;
    int batchNumber = 0;

    // Whether a figure on `figureSide` is placed at its spot (else it walks) while Adam is on
    // `adamSide`.
    static bool IsPlaced(ESide adamSide, ESide figureSide);

    void Start() override;
    void OnCallCrowdBatch(int batchIndex);
    void OnWaypointReached(int index);
    bool IsWalking() const { return walk_.IsPlaying(); }

private:
    void PlaceAtPathEnd();
    void WalkAlongPath();
    void OnArrived();
    void Face(bool right);
    void Act(Common::Characters::Spine::TableAnimSpineController::EActionType action);
    void HoldHere();
    std::vector<engine::Vector3> walkPoints_;
    engine::Tween walk_;
};

class CastleController : public WaitInAmusementViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(CastleController)
    std::vector<engine::Ref<Gameplay::Firework>> fireworks;
    void Start() override;
    void OnEndEnter() override;
};

class CamPanTriggerController : public WaitInAmusementViewController {
public:
    ENGINE_TYPE_NAME(CamPanTriggerController)
    engine::Ref<engine::Collider2D> panTrigger;
    ESide targetSide = ESide::Center;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Codes::Levels::L019::Container::ViewController

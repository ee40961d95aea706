#pragma once
// The people of the office: Taylor at the next desk and the two workers crossing the room.
//
// TaylorController: each switch-off of Taylor's computer rolls his chair repowerScootDist along x
// and back (scootTime / 2 each way, InOutQuad), reaches his hand to the power button and back
// (pushButtonTime / 2 each way; his pointing look "Taylor" on the way, "Taylor_NoPoint" once back)
// and raises his annoyance one step (Working, Annoyed, VeryAnnoyed), all in that order in one
// frame. At the end of the roll out, when he is now Annoyed (the first switch-off), "L067_A0" is
// unlocked; when his hand reaches the button he presses it (TaylorPressesPowerCommand). Becoming
// very annoyed sets the fencing mode to Regular.
//
// OfficeWorkerManagerController: from "Interaction" on, carries out its move orders one after
// another and over again, each moveDelay after the one before; an order sends its worker from one
// end of the walkway to the other. An empty order list carries out nothing.
// OfficeWorker: snaps to the start, walks (its walking look, facing the way it goes: Right when
// the end's x is not smaller) at walkSpeed to the end, then stands (its idle look).
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L067/Container/WaitInOfficeContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L067::Container::ViewController {

class TaylorController : public WaitInOfficeViewController {
public:
    ENGINE_TYPE_NAME(TaylorController)
    enum class EHeadState { Working = 0, Annoyed = 1, VeryAnnoyed = 2 };

    // Scene data.
    engine::Ref<engine::GameObject> workingHead;
    engine::Ref<engine::GameObject> annoyedHead;
    engine::Ref<engine::GameObject> veryAnnoyedHead;
    engine::Ref<engine::Transform> handIK;
    engine::Ref<engine::Transform> turnOnComputerTarget;
    // The two looks of his hand: pointing ("Taylor") and not ("Taylor_NoPoint").
    engine::Ref<engine::GameObject> pointingLook;
    engine::Ref<engine::GameObject> noPointLook;
    float repowerScootDist = 3.0f;
    float scootTime = 1.8f;
    float pushButtonTime = 1.8f;
    // Run time.
    EHeadState headState = EHeadState::Working;
    engine::Vector3 handIKRestPosition;

    void Start() override;
    void OnToggleComputerPower(bool powerOn, EWorker worker);
    void SetSkin(bool pointing);
    bool IsPointing() const;

private:
    void ScootToRepower();
    void ReachForPowerButton();
    void RaiseAnnoyance();
};

class OfficeWorker : public engine::Component {
public:
    ENGINE_TYPE_NAME(OfficeWorker)
    enum class EFace { Left = 0, Right = 1 };
    // Scene data.
    engine::Ref<engine::GameObject> walkLook;
    engine::Ref<engine::GameObject> idleLook;
    float walkSpeed = 3.0f;
    EFace face = EFace::Right;
    bool walking = false;

    void WalkToTarget(const engine::Vector3& start, const engine::Vector3& end);

private:
    void Act(bool walk);
};

class OfficeWorkerManagerController : public WaitInOfficeViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(OfficeWorkerManagerController)
    enum class EWorkerType { Male = 0, Female = 1 };
    enum class EWalkDirection { Left = 0, Right = 1 };
    struct MoveOrder {
        float moveDelay = 0.0f;
        EWorkerType workerType = EWorkerType::Male;
        EWalkDirection walkDir = EWalkDirection::Right;
    };

    // Scene data.
    engine::Ref<engine::Transform> leftTarget;
    engine::Ref<engine::Transform> rightTarget;
    engine::Ref<OfficeWorker> maleWorker;
    engine::Ref<OfficeWorker> femaleWorker;
    std::vector<MoveOrder> moveOrders;
    int moveOrderIndex = 0;
    int ordersCarriedOut = 0;

    void Start() override;
    void OnInteractionEnter() override { ScheduleNextMoveOrder(); }
    void ScheduleNextMoveOrder();
    void ExecuteMoveOrder(const MoveOrder& order);
};

}  // namespace Codes::Levels::L067::Container::ViewController

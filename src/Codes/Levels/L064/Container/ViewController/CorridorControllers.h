#pragma once
// The corridor of the interview: the candidates called in one by one, the office door and the
// camera's jolt.
//
// CandidateUnitController: one per figure in the queue (candidateIndex 0: already in the office
// when "Interaction" starts, interviewed 1 to 5 s; 1 and 2: on the bench, 40 to 60 s each; 3:
// Adam's own figure, never interviewed: its arrival in the office sends "End"). A candidate whose
// index (not 0) the model's CandidateIndex takes walks along the door, waits for it to open,
// walks in, is interviewed behind the closed door, walks out sad, leaves the corridor, hides and
// calls the next index. Every timer and tween is bound to the candidate: one destroyed during
// its interview never leaves and the chain stops there (a known limit: nothing in the level
// destroys a candidate). An index no candidate carries moves nobody.
//
// OfficeDoorController: the door leaf turns to its open rotation (world Euler angles) or to zero
// in the model's DoorSwingDuration, ease InOutQuad.
// CameraShakeController: a spotted flaw shakes the object it is on (the level camera) 0.5 s at
// strength 0.5, and puts it back where it was when the shake completes.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L064/Container/WaitInInterviewContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L064::Gameplay {

// The five walk points every candidate uses, direct children of this object.
class CandidateMovingPoints : public engine::Component {
public:
    ENGINE_TYPE_NAME(CandidateMovingPoints)
    engine::Ref<engine::Transform> readyByDoorPoint, byDoorPoint, readyLeavePoint, walkInPoint, leavePoint;

    engine::Vector3 ReadyByDoorPosition() const { return Local(readyByDoorPoint); }
    engine::Vector3 ByDoorPosition() const { return Local(byDoorPoint); }
    engine::Vector3 ReadyLeavePosition() const { return Local(readyLeavePoint); }
    engine::Vector3 WalkInPosition() const { return Local(walkInPoint); }
    engine::Vector3 LeavePosition() const { return Local(leavePoint); }

private:
    static engine::Vector3 Local(const engine::Ref<engine::Transform>& t) { return t ? t->localPosition() : engine::Vector3{0, 0, 0}; }
};

}  // namespace Codes::Levels::L064::Gameplay

namespace Codes::Levels::L064::Container::ViewController {

class CandidateUnitController : public WaitInInterviewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(CandidateUnitController)
    enum class ECandidateType { First = 0, Normal = 1, Adam = 2 };

    // Scene data.
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Ref<Gameplay::CandidateMovingPoints> movingPoints;
    int candidateIndex = 1;
    std::string standSkin, sadSkin, sitSkin;
    std::string middleLayer = "Middle";
    std::string backgroundLayer = "Background";
    std::string frontLayer = "Front";
    std::string idleAnim = "Idle";
    std::string walkAnim = "Walk";
    float walkSpeed = 6.0f;
    MorvLib::Types::MinMaxFloat interviewDurationRange{40.0f, 60.0f};
    // Run time.
    engine::Ref<engine::SortingGroup> sortingGroup;
    ECandidateType candidateType = ECandidateType::Normal;
    float interviewDuration = 0.0f;

    void Start() override;
    void OnInteractionEnter() override;

    // The x-y distance from the candidate's local position to `target`, over walkSpeed.
    float GetWalkDuration(const engine::Vector3& target) const;

private:
    void OnCandidateIndexChanged(int value);
    void StartInterview();
    void OnInterviewOver();
    void WalkByDoor(bool isWalkingIn);
    void WalkIntoOffice();
    void OnEnteredOffice();
    void LeaveCorridor();
    void OnLeft();
    void PlayClip(const std::string& clip);
    void SetSkin(const std::string& skin);
    void Face(bool right);
    void SetLayer(const std::string& layer);
    void MoveUnderPoints();
};

class OfficeDoorController : public WaitInInterviewController {
public:
    ENGINE_TYPE_NAME(OfficeDoorController)
    engine::Ref<engine::Transform> door;
    engine::Vector3 doorOpenRotation{0, 0, 0};

    void Start() override;
    void OnOpenCloseDoor(bool isOpen);
};

class CameraShakeController : public WaitInInterviewController {
public:
    ENGINE_TYPE_NAME(CameraShakeController)
    void Start() override;
    void OnShakeCamera();
};

}  // namespace Codes::Levels::L064::Container::ViewController

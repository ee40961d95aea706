#pragma once
// The two queues of the cafeteria and everyone who stands in them.
//
// CafeteriaQueueMemberController: the common base of the students, the orderers (students who
// carry a burger order), Johnny and Adam's queue figure. It walks a member to a point at its own
// speed (drawn once from speedRange), waits it for food at the counter, sends it out along the
// exit path with the burger on its tray (hidden and destroyed at the path's end), and keeps its
// body on the side it faces. The kinds hook in: an orderer syncs its look when called and gives
// its order on arrival; Johnny's first completed walk ends "Introduction"; Adam's figure switches
// his input off while a queue walks him, sends "End" on reaching the counter and "Exit"
// exitDelay after setting off with his food, or at the end of his exit path when that comes
// first (the figure's object is gone then, and the level must not stay in "End").
//
// CafeteriaQueueController: one queue. Members stand in slots (slot 0 at the counter); every
// advanceLineInterval the line moves up into free slots, and from "Interaction" on a new student
// comes whenever emptySlotsToSpawn slots are free and none is on its way. The new students are
// copies of the templates made when the queue first becomes active (as many of each as the queue
// can have out at once, StudentPoolCapacity), which live their first frames at the spawn point
// and then wait hidden; one sent in is first put back in its template's state (its transform and
// children, skeleton, body, tray and fields: a fresh copy's), and at the end of its exit path it
// is hidden and waits again instead of being destroyed. When every copy of a template is out, a
// new one is made (and kept afterwards). A call for its side
// sends the front member to serveFoodPoint; a call that finds the front slot free is kept owed
// and sent to the next member who reaches it. A serve sends the member at the counter out with
// its food. Adam's figure joins at once before "Interaction"; from then on it is held as standby
// when it enters a joining area and joins when Adam stops, once; leaving the queue's area frees
// his slot.
#include "Codes/Levels/Common/Kit/PartsAsMade.h"
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L041/Container/WaitInCafeteriaContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenPath.h"

namespace Codes::Levels::L041 {
class WaitInCafeteriaMainActorController;
}
namespace Codes::Levels::L041::Gameplay {
class BurgerOrder;
}

namespace Codes::Levels::L041::Container::ViewController::Queue {

class CafeteriaQueueController;

class CafeteriaQueueMemberController : public WaitInCafeteriaViewController {
public:
    using Spine = Common::Characters::Spine::TableAnimSpineController;
    static constexpr const char* kIdleBack = "Idle_Back";
    static constexpr const char* kWalkBack = "Walk_Back";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kBackSkin = "_Back";
    static constexpr const char* kAppear = "Appear";

    // Scene data.
    engine::Ref<engine::SpringJoint2D> springJoint;
    engine::Ref<Spine> spineController;
    engine::Ref<engine::Animator> burgerOnTrayAnimator;
    engine::Ref<engine::CapsuleCollider2D> capsule;
    MorvLib::Types::MinMaxFloat speedRange{3.0f, 4.0f};
    float capsuleOffset = 1.4f;
    // Run time.
    float speed = 3.0f;
    EQueueMemberState state = EQueueMemberState::Idle;
    std::string walkAnimName = kWalkBack;

    void InitInQueue(const engine::Vector3& localPosition, engine::Rigidbody2D* connection);
    void InitOutOfQueue(engine::Rigidbody2D* connection);
    void AdvanceInQueue(const engine::Vector3& localTarget);
    void MoveToWaitForFood(EQueueSide side, const engine::Vector3& localTarget);
    void ForceWaitForFood(EQueueSide side) { OnStartWaitingForFood(side); }
    void EnterQueue() { OnEnterQueue(); }
    void ExitWithFood(engine::TweenPath* exitPath);
    void SyncCapsule();
    EQueueMemberState GetState() const { return state; }

    void Start() override;

    // A queue's pooled copy of `source`: what it is like as made (before its start) is kept, and
    // the end of its exit path hands it back to `pool` (hidden) instead of destroying it.
    void KeepAsPooled(CafeteriaQueueController& pool, const engine::Prefab& source);
    const engine::Prefab* PooledTemplate() const { return pooledTemplate_; }
    // Back to the state it had as made: transform and children, skeleton (skin, clip, facing,
    // sorting), body, tray, state and walk; the object stays hidden.
    void BackToFreshState();
    // Hidden and back in its fresh state, to wait in the pool for the first time.
    void ParkInPool();
    // The steps of the start once more (speed, walk clip, the kind's own set-up), for a pooled
    // copy sent in again.
    void Restart();

protected:
    virtual void OnStartMove(const engine::Vector3& target) {}
    virtual void OnMoveToServePoint() {}
    virtual void OnStartWaitingForFood(EQueueSide side);
    virtual void OnEnterQueue() {}
    virtual void InitializeMember() {}
    virtual void OnExitWithFood() {}
    virtual void OnMoveComplete() {}
    // The exit path has ended: the member's object goes next.
    virtual void OnExitPathEnd() {}

    void PlayLooped(const std::string& clip);
    void Face(bool right);
    void SetSkinAction(const std::string& action);

private:
    void StandingPose();
    void MoveTo(const engine::Vector3& target, void (*arrival)(CafeteriaQueueMemberController&));
    void ConnectSpring(engine::Rigidbody2D* connection, engine::Vector2 anchor);
    void OnPassedWaypoint(int index);
    std::vector<engine::Vector3> exitPoints_;
    EQueueSide servingSide_ = EQueueSide::Left;

    // A pooled copy's queue and template, and what it was like as made.
    engine::Ref<CafeteriaQueueController> pool_;
    const engine::Prefab* pooledTemplate_ = nullptr;
    Common::Kit::PartsAsMade freshParts_;
    struct FreshLook {
        std::string skin;
        std::string skinAction;
        std::string clip;
        bool loop = true;
        Spine::Direction facing = Spine::Direction::Left;
        bool facingLocked = false;
        int sortingLayer = 0;
        int sortingOrder = 0;
    } freshLook_;
    engine::Vector2 freshCapsuleOffset;
    bool freshCapsuleEnabled = true;
};

class CafeteriaQueueStudentController : public CafeteriaQueueMemberController {
public:
    ENGINE_TYPE_NAME(CafeteriaQueueStudentController)
    EGender gender = EGender::F;
    int skinNum = 0;
    // The skin with every "_Back" removed and its last character replaced by the drawn digit.
    static std::string StudentSkin(const std::string& current, int skinNum);

protected:
    void InitializeMember() override;
};

class CafeteriaQueueOrdererController : public CafeteriaQueueStudentController {
public:
    ENGINE_TYPE_NAME(CafeteriaQueueOrdererController)
    std::shared_ptr<engine::Prefab> orderTemplate;
    engine::Ref<Gameplay::BurgerOrder> order;

protected:
    void InitializeMember() override;
    void OnMoveToServePoint() override;
    void OnStartWaitingForFood(EQueueSide side) override;
};

class CafeteriaQueueJohnnyController : public CafeteriaQueueMemberController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(CafeteriaQueueJohnnyController)
    engine::Ref<engine::Transform> introductionWalkTarget;
    float entryWalkDelay = 1.0f;
    bool introWalkComplete = false;

    void OnIntroductionEnter() override;

protected:
    void InitializeMember() override;
    void OnMoveComplete() override;
    void OnExitWithFood() override;
};

class CafeteriaQueueAdamController : public CafeteriaQueueMemberController, public FlowMachine::IOnIntroductionEnter {
public:
    ENGINE_TYPE_NAME(CafeteriaQueueAdamController)
    engine::Ref<WaitInCafeteriaMainActorController> mainActor;
    engine::Ref<engine::Transform> introductionWalkTarget;
    float exitDelay = 4.0f;
    bool facingBack = false;
    bool exitSent = false;

    void OnIntroductionEnter() override;
    void OnAdamLeaveQueue();
    void SetFacingBack(bool value) { facingBack = value; }

protected:
    void InitializeMember() override;
    void OnStartMove(const engine::Vector3& target) override;
    void OnMoveComplete() override;
    void OnEnterQueue() override;
    void OnStartWaitingForFood(EQueueSide side) override;
    void OnExitWithFood() override;
    void OnExitPathEnd() override;

private:
    void SendExit();
};

class CafeteriaQueueController : public WaitInCafeteriaViewController,
                                 public FlowMachine::IOnIntroductionEnter,
                                 public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(CafeteriaQueueController)

    // Scene data.
    std::vector<std::shared_ptr<engine::Prefab>> studentTemplates;
    engine::Ref<engine::Transform> queueMemberContainer;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::vector<engine::Ref<engine::Transform>> queueWaypoints;
    engine::Ref<engine::Transform> serveFoodPoint;
    engine::Ref<engine::TweenPath> exitPath;
    std::vector<engine::Ref<CafeteriaQueueMemberController>> initialQueueMembers;
    engine::Ref<CafeteriaQueueMemberController> initialBeingServedMember;
    engine::Ref<engine::Rigidbody2D> springJointConnection;
    std::vector<engine::Ref<engine::Collider2D>> enterQueueTriggers;
    engine::Ref<engine::Collider2D> exitQueueTrigger;
    EQueueSide side = EQueueSide::Left;
    int emptySlotsToSpawn = 2;
    MorvLib::Types::MinMaxFloat joiningMemberWalkDelay{1.0f, 5.0f};
    float advanceLineInterval = 0.3f;
    // How many served students may still walk the exit path at once (scene: from the path's
    // length, the slowest walk and the quickest serving).
    int studentsLeavingAtOnce = 2;
    // Run time. A free slot holds null.
    std::vector<engine::Ref<CafeteriaQueueMemberController>> queueMembers;
    engine::Ref<CafeteriaQueueMemberController> joiningMember;
    engine::Ref<CafeteriaQueueMemberController> beingServedMember;
    bool spawnStudents = false;
    engine::Ref<CafeteriaQueueAdamController> adamQueueStandby;
    bool interactionStarted = false;
    // A call that found the front slot free: the next member to reach it is sent.
    bool callOwed = false;

    void Start() override;
    void OnIntroductionEnter() override;
    void OnInteractionEnter() override;

    // How many copies of each template the queue can have out at once: the line with the one on
    // its way (a new student comes only while emptySlotsToSpawn slots are free), the one at the
    // counter, and studentsLeavingAtOnce still on the exit path.
    int StudentPoolCapacity() const;
    // The copies of `source` waiting to be sent in, and all made so far.
    int WaitingStudents(const engine::Prefab& source) const;
    int PooledStudents(const engine::Prefab& source) const;
    // A copy of `source` at the end of its exit path waits again (hidden).
    void ReturnToPool(CafeteriaQueueMemberController& member);

    // The handlers and steps (public for tests).
    void AdvanceLine();
    void OnMemberEnterQueueTrigger(engine::Collider2D* collider);
    void OnAdamExitQueueTrigger(engine::Collider2D* collider);
    void OnAdamEnterQueue();
    void OnCallStudent(EQueueSide calledSide);
    void OnServeFood(EQueueSide servedSide);
    bool Contains(const CafeteriaQueueMemberController* member) const;
    int MemberCount() const { return static_cast<int>(queueMembers.size()); }

private:
    void AddToQueue(CafeteriaQueueMemberController& member);
    void SpawnJoiningMember();
    void UpdateEnterQueueTriggers();
    void SendFrontToCounter();
    engine::Vector3 SlotPosition(int slot) const;
    void MakeStudentPools();
    void ParkWarmStudents();
    CafeteriaQueueMemberController* TakeStudent(const std::shared_ptr<engine::Prefab>& source, bool& reused);
    CafeteriaQueueMemberController* NewPooledStudent(const std::shared_ptr<engine::Prefab>& source);
    struct StudentPool {
        const engine::Prefab* source = nullptr;
        std::vector<engine::Ref<CafeteriaQueueMemberController>> all;
        std::vector<engine::Ref<CafeteriaQueueMemberController>> waiting;
    };
    std::vector<StudentPool> studentPools_;
    // The copies made at the start still live their first frames (hidden at the next step).
    bool poolWarming_ = false;
    float advanceLineTimeLeft_ = 0.0f;
    // The new student whose walk to the back waits on its timer, and the number of its spawn.
    engine::Ref<CafeteriaQueueMemberController> joinWalker_;
    unsigned joinSpawns_ = 0;
    std::string joinLine_;
};

}  // namespace Codes::Levels::L041::Container::ViewController::Queue

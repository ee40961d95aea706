#pragma once
// The principal on the stage. Each trophy drop he counts; a count that leaves a remainder by
// alternatePullOutInterval (an interval of 0 always leaves one) pulls a trophy out ("PullOut",
// idle after pullOutTime), the others cheer ("Cheer_In" cheerInTime, "Cheer_Hold" cheerTime,
// "Cheer_Out" on track 0 cheerOutTime, then idle); a call's cheer (NotifyCheerArgs) cheers only
// while he stands at his place.
//
// A stolen trophy (NotifyStoleTrophyArgs) sends him after Adam on the hall's nav map (re-aimed
// when Adam is more than repathDistanceThreshold from the last aim); his reclaim trigger touching
// Adam takes the trophy back (or logs an error when Adam holds none and leaves the trigger shown),
// he walks home (his start local position, used unchanged as the destination) and puts the
// trophy back on the podium. The nav callbacks ignore whether the point was reached.
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"

namespace Codes::Levels::L013::Interaction {
class TrophyInteractable;
}

namespace Codes::Levels::L013::Container::ViewController {

class PrincipalController : public WaitForAwardViewController {
public:
    ENGINE_TYPE_NAME(PrincipalController)
    enum class EPrincipalState { Default = 0, Chasing = 1, Returning = 2 };

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    int alternatePullOutInterval = 3;
    engine::Ref<engine::NavAgent2D> polyNavAgent;
    engine::Ref<engine::Collider2D> reclaimTrophyTrigger;
    engine::Ref<engine::Transform> trophyContainer;
    engine::Ref<engine::SpringJoint2D> springJoint;
    engine::Ref<engine::Collider2D> bodyCollider;
    float pullOutTime = 0.4f;
    float cheerInTime = 0.8f;
    float cheerOutTime = 0.8f;
    float cheerTime = 1.0f;
    float repathDistanceThreshold = 2.0f;
    // Run-time state.
    EPrincipalState state = EPrincipalState::Default;
    int currentTrophyNum = 0;
    engine::Ref<engine::Transform> adamTransform;
    engine::Ref<Interaction::TrophyInteractable> heldTrophy;
    engine::Vector3 cacheWalkTarget;
    engine::Vector3 homeLocalPosition;

    // Whether the drop with this number pulls a trophy out (else he cheers).
    static bool PullsOut(int trophyNum, int interval) { return interval == 0 || trophyNum % interval != 0; }

    void Start() override;

    // The handlers (public for tests).
    void OnDropTrophy();
    void OnCheer();
    void OnStoleTrophy();
    void OnReclaimTriggerEnter();

private:
    void Play(const std::string& clip, bool restart = true);
    void Cheer();
    void ChaseAdam();
    void UpdateChase();
    void StopWalking();
    void ReturnHome();
    void OnReturnedHome();
    void SetHomeParts(bool enabled);
};

}  // namespace Codes::Levels::L013::Container::ViewController

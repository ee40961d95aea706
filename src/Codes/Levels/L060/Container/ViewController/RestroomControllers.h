#pragma once
// The restroom's clock and its end.
//
// PoopingManController: the man in the occupied cell. His remaining time (poopTimer, from
// poopTimerMax) runs down every frame while AdamState is Idle or Moving, his cell's door is shut,
// Adam is not lying on the wet floor and time is left; at half speed while Adam is in the janitor closet. Each change of
// AdamState adds to it: Knocking, InPuzzle, AreaSwitch 0.5 s; Poop, SlipWater 2 s; Idle, Moving
// nothing. When it runs out: in the closet he is hidden and ManFinishPoopingCommand goes at once;
// in the restroom he stands (the standing picture, the stand-up sound), 1 s later the command
// goes and he walks to the wash basin (1 s wait, 0.5 s down, 2 s across, 0.2 s up) and stands
// there seen from behind. His skeleton wears the skins (sitting, standing, standing back) and plays
// the clips (Idle on the toilet, Walk, Idle_Back at the basin); the panel inside the cell shows him
// on a second skeleton that wears the same skin and clip until he leaves the cell.
//
// EndLevelSequenceController: the freed cell. When the man has finished with Adam in the
// restroom it waits 3 s and sends the final walk; with Adam in the closet it waits for his first
// idle moment back in the restroom (the dotted line goes for good) and sends it then. A state
// other than Idle in the restroom cancels a pending delayed walk (he walks at his next idle
// moment). An Idle heard while the delayed walk is pending sends nothing, so one walk starts,
// whichever of the actor and this controller hears the finish first. On arrival Adam's body goes
// under this object and the flow enters "End". A final walk that cannot reach the cell leaves
// Adam idle: the controller says so once and tries again every retry interval.
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L060 {
class WaitRestroomMainActorController;
}
namespace Codes::Levels::L060::Container::Interaction {
class KnockRoomCellInteractable;
}

namespace Codes::Levels::L060::Container::ViewController {

class PoopingManController : public WaitForPoopViewController {
public:
    ENGINE_TYPE_NAME(PoopingManController)

    // Scene data.
    engine::Ref<Interaction::KnockRoomCellInteractable> roomCell;  // its open door stops the clock
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineBaseController;
    engine::Ref<Common::Characters::Spine::SpineBaseController> panelSpineController;  // him in the panel inside the cell
    engine::Ref<engine::Transform> waterSinkMovePoint;
    float poopTimerMax = 60.0f;
    std::string seatedSkin = "ManTakingDump_Sitting";
    std::string standingSkin = "ManTakingDump_Standing";
    std::string standingBackSkin = "ManTakingDump_Standing_Back";
    std::string idleAnimation = "Idle";
    std::string idleBackAnimation = "Idle_Back";
    std::string walkAnimation = "Walk";
    // Run time.
    float poopTimer = 0.0f;
    bool adamSlipping = false;
    bool hasFinished = false;

    // The seconds a change into the state adds to the man's time.
    static float AddedSeconds(EAdamState state);

    void Start() override;
    void Update() override;

private:
    void OnAdamStateChanged(EAdamState state);
    void FinishPooping();
    void LeaveCell();
    void SetSkin(const std::string& skin);
    void PlayClip(const std::string& clip);
    void Face(bool right);
};

class EndLevelSequenceController : public WaitForPoopViewController, public Interface::IPolyNavCallback {
public:
    ENGINE_TYPE_NAME(EndLevelSequenceController)

    // Scene data.
    engine::Ref<engine::Transform> moveTarget;
    float walkDelay = 3.0f;
    float retryInterval = 1.0f;
    // Run time.
    bool isCellFreed = false;
    bool isWalkPending = false;   // the delayed walk is waiting
    bool isWalking = false;       // the final walk was sent and has not arrived
    int walksSent = 0;
    TesskUtil::Core::FluentExt::RxTimerInfo walkTimer;

    void Start() override;
    void InvokePolyNavCallback() override;

private:
    void OnManFinishPooping();
    void OnAdamStateChanged(EAdamState state);
    void SendFinalWalk();
    void CancelWalkTimer();
    bool warnedUnreachable_ = false;
};

}  // namespace Codes::Levels::L060::Container::ViewController

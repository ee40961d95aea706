#pragma once
// The double door of the operating theater. Each leaf is drawn by sprite objects per state: a
// leaf opens by stretching or squeezing its closed sprite, swapping it for an opened one that
// starts at punchAmount and settles to its size; closing runs the steps backwards.
//
// The intern's left-leaf sequences are guarded by internSequenceActive: an opening while one runs
// is refused with an Error line; a closing request while an opening runs waits for the opening's
// end. A closing request while a closing runs is chained behind that closing's own completion
// (which always resumes the operation and resets the intern), never in its place. An intern
// opening pauses the operation, hides the door's interactable and, with exactly
// noiseSourceForAchievement noise sources set off, unlocks "L080_A2"; the closing resumes the
// operation, shows the interactable again and sends ResetInternCommand. The intro's opening (on
// the kick-out) points at Adam and closes itself introDoorCloseDelay after its end. The stretcher
// opens both leaves the other way and closes them; on "End" the doctor comes out and "Exit"
// follows (3.0 s with the defaults). While swingHitBox is shown, Adam entering it is knocked back.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/L080/Container/WaitInHospitalContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L080::Interaction {
class DoorInteractable;
}

namespace Codes::Levels::L080::Container::ViewController {

class DoorController : public WaitInHospitalViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(DoorController)
    static const int PointParameterId;
    static const int WagParameterId;

    // Scene data.
    engine::Ref<engine::GameObject> leftClosedDoor;
    engine::Ref<engine::GameObject> leftOpenedDoor;
    engine::Ref<engine::GameObject> leftOpenedDoorInvert;
    engine::Ref<engine::GameObject> rightClosedDoor;
    engine::Ref<engine::GameObject> rightOpenedDoorInvert;
    engine::Ref<engine::Animator> internAnimator;
    engine::Ref<Common::Bubbles::BaseMangaBubble> internTalkingBubble;
    engine::Ref<engine::GameObject> doctorGroup;
    engine::Ref<engine::GameObject> doctorOutTarget;
    engine::Ref<engine::GameObject> doctorArm;
    engine::Ref<engine::Collider2D> swingHitBox;
    engine::Ref<engine::Collider2D> swingCollider;
    engine::Ref<Interaction::DoorInteractable> doorInteractable;
    engine::Ref<engine::GameObject> knockBackTarget;
    float scaleTime = 0.2f;
    float punchTime = 0.2f;
    float scaleAmount = 0.5f;
    float punchAmount = 1.1f;
    float minimumRemainOpenTime = 0.5f;
    float internBubbleDelay = 1.0f;
    float internCloseDoorDelay = 1.0f;
    float waitForAdamTime = 2.0f;
    float knockBackTime = 1.0f;
    float doctorMoveTime = 0.8f;
    float doctorArmRot = 90.0f;
    float doctorArmRotTime = 0.5f;
    float doctorArmRotDelay = 0.3f;
    float exitDelay = 1.0f;
    int noiseSourceForAchievement = 3;
    float introDoorCloseDelay = 2.0f;
    // Run time.
    bool internSequenceActive = false;
    engine::Sequence internSequence;

    void Start() override;
    void OnEndEnter() override;

    void OnInternToggleDoor(const Event::NotifyInternToggleDoorArgs& args);
    void OnKickOutAdam();
    void OnStretcherToggleDoor(const Event::NotifyStretcherToggleDoorArgs& args);
    void OnSwingHitBoxEntered(engine::Collider2D* other);
    void OpenInternDoor(bool introSequence);
    void CloseInternDoor();
    void OpenDoorForStretcher();
    void CloseDoorForStretcher();
    void PlayDoctorSequence();
    void TryUnlockNoiseAchievement();

    engine::Tween TweenDoorWidth(engine::GameObject& door, float width);
    engine::Tween TweenDoorWidthBack(engine::GameObject& door);
    engine::Tween TweenDoorPunchUp(engine::GameObject& door);
    engine::Tween TweenDoorSettle(engine::GameObject& door);

private:
    void OnInternCloseComplete();
    void ExitLevel();
    // Both leaves the stretcher's way, opening or closing.
    void RunStretcherLeaves(bool open);
    void Show(const engine::Ref<engine::GameObject>& object, bool show);
    void ShowCollider(const engine::Ref<engine::Collider2D>& collider, bool show);
    void ShowInteractable(bool show);
    // Whether the sequence in internSequence is a closing (its completion is OnInternCloseComplete).
    bool runningSequenceIsClosing_ = false;
};

}  // namespace Codes::Levels::L080::Container::ViewController

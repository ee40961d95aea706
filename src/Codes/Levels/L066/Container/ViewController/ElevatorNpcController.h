#pragma once
// A passenger of the car and a colleague's pressing hand.
//
// ElevatorNpcController: a colleague who waits on the landing of his floor. The car moves him
// with MoveNpcCommand (his own type only): Show waits at home, Enter walks to the panel (the
// Close button works while he walks in; his collider is on then, so the closing doors can
// squash him), presses his button through his hand (1.5 s) and steps back to his place, Leave
// walks out and off, LeaveOnFire (taken only from Show) runs 10 units to the right after 1 s,
// Hide makes him invisible. During LeaveOnFire only Hide is taken. A squash while he walks in
// (NotifyNpcClampArgs for a colleague) shudders him for 0.5 s in his squashed look, then he walks
// on from where he stands; once per appearance.
//
// A colleague is a skeleton among his children (found when he is made): three skins, `skinName`
// (from the front), `skinName` + "_Back" and `skinName` + "_Clamp", and the clips "Idle", "Walk",
// "Idle_Clamp", "Idle_Back" and "Walk_Back"; facing Left shows it unmirrored, Right mirrors it;
// hiding him switches its renderer off. From the front he is drawn at `landingSortingOrder`
// (behind the door leaves), from behind and squashed at `carSortingOrder` (in front of them).
// A passenger without a skeleton (the ghost) has his looks as pictures under `figure`.
//
// ColleagueHandController: the colleague's hand at the panel. On NotifyNpcPressButtonArgs of its
// own type it reaches the button in 0.4 d, squeezes the finger (0.1 d each way), sends
// PressElevatorButtonCommand and comes back in 0.4 d.
#include <array>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L066 {

class ElevatorButton;

class ElevatorNpcController : public Container::InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(ElevatorNpcController)

    // Scene data.
    engine::Ref<engine::Transform> pressPosition;
    engine::Ref<engine::Transform> standingPosition;
    engine::Ref<ElevatorButton> targetButton;
    engine::Ref<engine::Transform> leavePosition;
    float enterSpeed = 3.0f;
    float leaveSpeed = 3.0f;
    float moveToStandingSpeed = 3.0f;
    ENpcType npcType = ENpcType::Colleague1;
    int landingSortingOrder = -20;
    int carSortingOrder = 30;
    // Without a skeleton: the figure (switched off to hide him) and his three looks under it.
    engine::Ref<engine::GameObject> figure;
    engine::Ref<engine::GameObject> frontLook;
    engine::Ref<engine::GameObject> backLook;
    engine::Ref<engine::GameObject> clampLook;

    void Awake() override;
    void Start() override;

    // The planar distance over the speed (z is ignored).
    static float GetMoveDuration(const engine::Vector3& from, const engine::Vector3& to, float speed);

    ENpcMoveState MoveState() const { return moveState; }
    bool IsClamped() const { return isClamped; }
    const std::string& SkinName() const { return currentSkin; }
    virtual bool IsGhost() const { return false; }

    // The handlers (public for tests).
    void OnMoveNpc(ENpcType type, ENpcMoveState state);
    virtual void OnClamp(bool isGhost);

protected:
    virtual void DoShow();
    virtual void DoLeaveOnFire();
    virtual void DoEnter();
    virtual void DoHide();
    virtual void DoLeave();

    void SetSkin(const std::string& skin);
    void Play(const char* clip);
    void FaceLeft(bool left);
    void KillMoves();

    engine::Vector3 startPosition;
    ENpcMoveState moveState = ENpcMoveState::Show;
    engine::Sequence moveSequence;
    std::string skinName;
    // skinName + "_Back" and + "_Clamp", made once at the start, so that a change of look on the
    // ride makes no text.
    std::string backSkin;
    std::string clampSkin;
    std::string currentSkin;
    bool isClamped = false;
    engine::Ref<engine::Collider2D> npcCollider;
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Ref<engine::SkeletonAnimation> spineRenderer;
};

class ColleagueHandController : public Container::InTheElevatorViewController {
public:
    ENGINE_TYPE_NAME(ColleagueHandController)

    // Scene data.
    engine::Ref<engine::Transform> handIndex;
    ENpcType npcType = ENpcType::Colleague1;

    void Start() override;
    // Presses the button for a press of its own colleague; other colleagues' presses are ignored.
    void OnNpcPressButton(ENpcType type, ElevatorButton* button, float duration);

private:
    engine::Vector3 startLocalPosition;
    // The buttons of the presses under way, each in a slot its press's callback names (so that
    // the callback holds no reference of its own and a press allocates nothing).
    std::array<engine::Ref<ElevatorButton>, 4> pressing_;
    unsigned nextPress_ = 0;
};

}  // namespace Codes::Levels::L066

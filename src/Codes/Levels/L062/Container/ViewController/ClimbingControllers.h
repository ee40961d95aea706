#pragma once
// The climbing game of L062 and what frames it: the screen fade, the light switches and the
// lights they switch, the climbers' selection markers, the power cable, the two climbers with
// their ladder-grid movers, the tower trigger that starts the game and the roof arrival.
//
// The climbing rules (LadderGridMoverController): a climber's cell is the top of his body, which
// covers that row and the three below it; his lowest top row is 3. A step is blocked by a Block
// point in any of the four body cells, or by the other climber's body in the same column; a
// sideways step that puts his top row exactly on the other's bottom row with an open Default
// point below his body pulls the other's trousers instead. Up past the top row climbs onto the
// roof (four strokes), down from row 3 steps off the ladder (Walking).
//
// The two lockouts of the main actor: the climb lockout (no climb input, no climber switch) is on
// during the intro, roof and step-off climbs and while a spotted climber waits for the white
// fade; the switch lockout during each step or bump. A trouser pull's step ends with the switch
// lockout lifted too, so the player can switch climbers after the black fade; the intro climb's
// end clears the mover's cancelled-step flag, so the next sideways step off the grid bumps.
//
// The screen fade drives both overlays from one sequence, so each callback of a fade runs once:
// a fade sent during another's fade-in cuts that one off (its callbacks never run); one sent in
// another's hold leaves that one's fade back and completion to run.
//
// A climber's head looks at a point within lookAngleRange: to the right the head is mirrored
// (scale y -1) and tilted by the angle, to the left it tilts by the mirrored angle (180 - angle,
// wrapped), so a point level with the head gives no tilt on either side.
//
// While a spotted climber waits for his white fade, the flow ignores further spots, so one
// sequence undoes one step.
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"
#include "Codes/Levels/L062/Container/WaitForFireworksContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L062::Gameplay {

// Marks a climber's body for the lights.
class ClimberBodyLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClimberBodyLocator)
    Container::EActiveClimber climber = Container::EActiveClimber::Adam;
};

// A climber's skin, clip and head look: the clips are played on his skeleton; the head bone is
// posed from `headBone`, which the look turns and mirrors.
class ClimberSpineAnim : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClimberSpineAnim)
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineController;
    engine::Ref<engine::Transform> headBone;
    engine::Ref<engine::Transform> headRoot;
    std::string baseSkinName = "Adam_Ladder";
    MorvLib::Types::MinMaxFloat lookAngleRange{-15, 15};
    // Run time: the skin and clip last asked for.
    std::string skin;
    std::string clip;

    void Reset();
    void SideLook(const engine::Vector3& target);
    void ShockLook(const engine::Vector3& target);
    void Pants();
    void LookAt(const engine::Vector3& target);

private:
    void Play(const std::string& name);
    void SetSkin(const std::string& name);
};

// A gust that a sideways step pushes out.
class ClimberWindBox : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClimberWindBox)
    engine::Ref<engine::Collider2D> windTrigger;
    float windMag = 5;
    engine::Vector2 windForce{0, 0};

    void Start() override;
    void Activate(bool left);
    void Deactivate();
};

}  // namespace Codes::Levels::L062::Gameplay

namespace Codes::Levels::L062::Container::ViewController {

class ClimberController;

// The white or black fade over the screen (two overlays, one sequence).
class FadeoutController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(FadeoutController)
    engine::Ref<engine::SpriteRenderer> screenRef1, screenRef2;
    float fadeTime = 1;
    float holdTime = 2;
    engine::Color whiteColor{1, 1, 1, 1};
    engine::Color blackColor{0, 0, 0, 1};

    void Start() override;
    void OnFadeout(const Event::NotifyFadeoutArgs& args);
    static void Run(const std::shared_ptr<FireworksCallback>& callback) {
        if (callback) callback->Invoke();
    }

private:
    void FadeBack(std::shared_ptr<FireworksCallback> onComplete);
};

// A switch on the tower: a punch, the flip at its middle, its light group told.
class LightSwitchController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(LightSwitchController)
    engine::Ref<engine::Transform> punchPoint;
    engine::Ref<engine::SpriteRenderer> toggledOnSwitch, toggledOffSwitch;
    int lightId = 0;
    float punchTime = 0.2f;
    float punchScale = 1.05f;
    bool toggled = false;

    void Start() override;
    void ActivateSwitch();
    void SetToggleState(bool on);
};

// A lamp of a light group: its cone shows while lit and spots a climber entering it.
class LightController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(LightController)
    engine::Ref<engine::GameObject> lightConeGroup;
    engine::Ref<engine::Collider2D> lightConeCollider;
    int lightId = 0;
    bool invertToggle = false;

    void Start() override;
    void OnToggleLightGroup(int id, bool on);
    void OnClimberEnterLight(engine::Collider2D& other);
};

// The power cable drawn through its nodes every frame.
class PowerCableController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(PowerCableController)
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::Transform>> nodeTransforms;

    void Start() override;
    void UpdateCableLine();
};

// The marker over a climber: shown over the active one.
class ClimberSelectionMarkerController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(ClimberSelectionMarkerController)
    engine::Ref<engine::SpriteRenderer> markerRenderer;
    engine::Ref<Common::TweenAnim::IdleFloatControl> idleFloat;
    EActiveClimber ownerClimber = EActiveClimber::Adam;
    float fadeTime = 1;
    float fadeHeight = 2;

    void Start() override;
    void ShowMarker();
    void HideMarker(bool instantly);
};

// The climbing rules over the ladder grid (see the file's head).
class LadderGridMoverController : public Common::Characters::Mover::GridMoverController, public WaitForFireworksContainerUser {
public:
    ENGINE_TYPE_NAME(LadderGridMoverController)
    engine::Ref<ClimberController> climberController;
    engine::Ref<engine::Collider2D> switchPrimer;
    engine::Ref<LadderGridMoverController> otherGridMover;
    engine::Ref<Gameplay::ClimberWindBox> windBox;
    int height = 4;
    float tweenClimbStepDist = 4;
    int roofClimbStepCount = 4;
    float introClimbDelay = 2;
    int startingRoofRowIndex = 0;
    int startingRoodColumnIndex = 0;
    engine::Ref<LightSwitchController> primedSwitch;
    bool pantsOther = false;
    bool reachedRoof = false;

    void ResetPosition();
    void ResetPositionRoof();
    bool ReachedRoof() const { return reachedRoof; }
    bool OverlapsOther() const;
    bool PullsOthersTrousers(EGridDirection direction) const;

protected:
    void InitGridMover() override;
    void OnMoveStarted(EGridDirection direction) override;
    void OnMoveHalfway() override;
    void OnMoveCompleted() override;
    void OnInvalidMoveStarted() override;
    void OnInvalidMoveCompleted() override;
    bool RevertIfBlocked() override;
    bool ValidateStep(EGridDirection direction) override;

private:
    std::string Who() const;
    void ClimbOntoRoof();
    void StepOffClimb();
    void IntroClimb();
    bool BodyBlocked() const;
};

// One climber on the ladder: strokes, hops, the spotted, pull and fall reactions.
class ClimberController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(ClimberController)
    enum class EHandSide { Left = 0, Right = 1 };

    engine::Ref<LadderGridMoverController> gridMover;
    engine::Ref<Gameplay::ClimberSpineAnim> spineController;
    engine::Ref<engine::Transform> headRoot;
    engine::Ref<engine::Collider2D> switchAboveCheck, switchBelowCheck;
    engine::Ref<engine::Transform> spineTransform;
    engine::Ref<::SurpriseVfxControl> surpriseControl;
    engine::Ref<engine::GameObject> heldPants;
    engine::Ref<engine::SortingGroup> spineSorting;
    engine::Ref<engine::Transform> leftHandIK, rightHandIK, leftFootIK, rightFootIK;
    engine::Ref<engine::Transform> leftHandLowPoint, leftHandHighPoint, rightHandLowPoint, rightHandHighPoint;
    engine::Ref<engine::Transform> leftFootLowPoint, leftFootHighPoint, rightFootLowPoint, rightFootHighPoint;
    engine::Ref<engine::Transform> leftHandSwingPoint, rightHandSwingPoint;
    engine::Ref<engine::Transform> leftHandGrabPoint, rightHandGrabPoint;
    engine::Ref<engine::Transform> leftFootDanglePoint, rightFootDanglePoint;
    EActiveClimber climber = EActiveClimber::Adam;
    EHandSide initialLeadingHand = EHandSide::Left;
    float tweenTime = 0.5f;
    float jumpHeight = 1;
    float fallDist = -14;
    float fallTime = 0.5f;
    int fallingSortingOrder = 100;
    bool active = false;
    EHandSide leadingHand = EHandSide::Left;
    bool switchAbove = false, switchBelow = false;
    engine::Vector2 saveUndoAxisVector{0, 0};

    void Start() override;
    void MoveSpineVertically(bool up);
    void MoveSpineHorizontally();
    void SaveUndoMovement(engine::Vector2 v) { saveUndoAxisVector = v; }
    void DoPantsFall();
    void StartDangle();
    void ReachRoof();
    void MoveLimbs(bool hasSwitch, bool up, bool instantly);

private:
    void MoveLimb(engine::Transform* limb, engine::Transform* point, bool instantly);
    void SwingLimb(engine::Transform* limb, engine::Transform* point, engine::Transform* swing);
    void OnResetClimbingGame(bool toGround);
    void OnActiveClimberChanged(EActiveClimber c);
};

// The tower's foot: walking in starts the climbing game; its end on the ground puts Adam and
// Johnny beside the tower.
class TowerClimbTriggerController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(TowerClimbTriggerController)
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> moveTarget;
    engine::Ref<engine::Collider2D> moveTrigger;
    engine::Ref<engine::Transform> climbingGameAdamReturnPoint, climbingGameJohnnyReturnPoint;
    bool usedTrigger = false;

    void Start() override;
    void OnReachedClimbStart();
    void OnAdamStateChanged(EAdamState state);
};

// Johnny on foot (the ground instance, or the rooftop one): he follows Adam when Adam is more
// than triggerFollowDistance away and stops within triggerStopDistance, re-planning when Adam is
// more than repathDistance from the walk's target; only the ground one while Adam walks, only the
// rooftop one while Adam is on the roof, neither while he climbs.
class JohnnyController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(JohnnyController)
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spineController;
    engine::Ref<engine::NavAgent2D> polyNavAgent;
    engine::Ref<engine::Transform> adamRootTransform;
    engine::Ref<engine::SpringJoint2D> springJoint;
    float triggerFollowDistance = 6;
    float triggerStopDistance = 2;
    float repathDistance = 3;
    bool rooftopJohnny = false;
    bool walking = false;
    engine::Vector3 savedTargetPos{0, 0, 0};

    void Start() override;
    void ToggleNav(bool on);
    void ResetSpringAnchor();
    void FollowAdam();
    void StopWalking();

private:
    void WalkTo(const engine::Vector3& p);
    void Face(Facing facing);
};

// A climber on the roof: "L062_A2", OnRoof, Adam at his roof place, Adam the active climber.
class RooftopController : public WaitForFireworksViewController {
public:
    ENGINE_TYPE_NAME(RooftopController)
    engine::Ref<engine::Transform> adamMovePoint;
    engine::Ref<engine::Transform> johnnyMovePoint;
    engine::Ref<JohnnyController> johnnyClone;

    void Start() override;
    void MoveToRoof();
};

}  // namespace Codes::Levels::L062::Container::ViewController

namespace Codes::Levels::L062::Interaction {

// A ladder on the roof: Adam is walked to it and goes back to the climbing game, or (with
// returnToLadderGame off) a black fade takes him down to the street.
class ReturnLadderInteractable : public Container::WaitForFireworksInteractable {
public:
    ENGINE_TYPE_NAME(ReturnLadderInteractable)
    bool returnToLadderGame = true;

    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnReachedLadder();
};

}  // namespace Codes::Levels::L062::Interaction

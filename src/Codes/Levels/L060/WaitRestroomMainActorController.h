#pragma once
// The main actor of L060: a pointer the player moves over the restroom, a child of Adam's body.
// A press sends Adam walking to the pointer along the restroom's navigation map, or lets what is
// under the pointer react. The pointer's icon tells what a press does (the cursor mode):
//
//   Wait         AdamState is not Idle: the sand clock spins and the pointer is pinned where it
//                was in the world; a press only shakes the icon (and, on the edge, the meter)
//   Interaction  an interactable is under the pointer: a press touches it
//   NoWalk       the pointer is off the walkable floor: a press shakes the icon
//   Walk         else: a press walks Adam there
//
// His head looks at the pointer's height: t = where the pointer's local y lies in its vertical
// range (not clamped); the head tilts from headRotationRangeZ's max at the bottom to its min at
// the top (clamped) and moves from headMoveRangeX's min to its max (not clamped). A vertical
// range of no height (equal viewport corners) is reported once, when play begins, and the head keeps
// still.
//
// The pointer is kept inside the camera's view (its viewport corners, read into the body's space
// every frame). A walk (MoveTo) sets Moving, faces Adam the way he goes and asks the body's
// navigation agent; on arrival it calls the walk's callback, or sets Idle when it has none. A walk
// that cannot reach its goal sets Idle and drops the callback: nothing acts as though he had
// arrived (a doorway puts its obstacle back and presses count again). Idle switches input on 0.5 s
// later.
//
// The walk-in on "Introduction": his skeleton walks from x -35 to 0 in 6 s; 0.5 s later the actor
// moves the flow to "Interaction"; 0.5 s after that the pointer shows and glides 10 units right in
// 1 s, then input is on. When the man has finished while Adam is in the restroom Adam stops and
// becomes Idle. A slip (NotifySlipOnWaterArgs with true) sets SlipWater, hides his skeleton, stops
// him and plays the cut-out slip; at its end he is up (SlipOnWaterCommand with false), Idle, with
// input back. When the meter drops (SpamState Dropped) Adam has his accident (Poop): the accident
// sounds, he stops, the light cone fades in and the confetti shows; a knock (Knocking, set by the cell door once he is
// there): he faces right, 0.2 s later a small bounce puts on the knocking skin and clip, 1.05 s after it
// the same bounce and he is Idle again (1.475 s after the knock began); "L060_A2" 1.5 s after the drop; 18 s later the music
// again, he is Idle with input and normal speed, the cone fades out. On the edge he walks at
// slowWalkingSpeed; presses while he walks on the edge count (one a press, less one a second of
// walking, reset by any other state) and more than edgeSpamMaxClicking drop the meter; presses
// on the way through a doorway never count. Over a doorway the pointer shows footsteps. On an area
// change Adam's body is put at that area's teleport position, facing into it (right in the closet,
// left back in the restroom), and his skeleton walks in from 10 units off (5 on the edge, at half
// pace) in areaSwitchDuration; then he is Idle, the pointer shows on his body 0.1 s later and
// glides 10 units away from the door in 0.5 s, and input is back. On "End" his skeleton walks into the cell (to (-2, 1.16) in 1.5 s, 3 s on the edge).
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"
#include "Codes/Levels/L060/Container/ViewController/WaterControllers.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonBoneLink.h"

namespace Codes::Levels::L060 {

// Beside the pointer's trigger: what the pointer overlaps, kept up by its trigger contacts (each
// physics step while a contact lasts, and when it ends). A navigation obstacle's collider marks
// it on an obstacle, a doorway's in a doorway; the navigation map's collider marks it on the
// map, and leaving it outside. IsInNoWalkZone: on an obstacle or outside the map.
class ThirdPersonTriggerAreaDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(ThirdPersonTriggerAreaDetector)
    bool isOnObstacle = false;
    bool isInAreaSwitch = false;
    bool isOutsideMap = false;

    bool IsInAreaSwitch() const { return isInAreaSwitch; }
    bool IsInNoWalkZone() const { return isOnObstacle || isOutsideMap; }

    void OnTriggerEnter2D(engine::Collider2D& other) override { Overlaps(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Overlaps(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Overlaps(engine::Collider2D& other);
};

class WaitRestroomMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                        public Container::WaitForPoopContainerUser,
                                        public FlowMachine::IOnIntroductionEnter,
                                        public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(WaitRestroomMainActorController)

    enum class ECursorMode { Walk = 0, NoWalk = 1, Interaction = 2, Wait = 3, FootStep = 4 };

    // Scene data.
    engine::Ref<engine::LineRenderer> dottedLine;
    engine::Ref<engine::NavAgent2D> polyNavAgent;
    engine::Ref<ThirdPersonTriggerAreaDetector> triggerAreaDetector;
    // Adam's skeleton under his body (it walks in and out); its transform is the skeleton's.
    engine::Ref<Common::Characters::Spine::SpineBaseController> spineBaseController;
    engine::Ref<engine::Transform> icon;        // the pointer's icon; its children are the modes' icons
    engine::Ref<engine::GameObject> walkIcon, noWalkIcon, sandClockIcon, eyeIcon, footStepIcon;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<Gameplay::SlipOnWaterMovement> slipOnWaterMovement;
    engine::Ref<engine::SpriteRenderer> poopLightCone;  // the light from above during the accident
    engine::Ref<engine::ParticleSystem> confettiBurstParticle;  // shown (and so played) by the accident
    // On his head bone: Follow lets the clips turn the head, Override poses it from its object,
    // whose local rotation and x are the head bone's (the object sits on a follower of the neck's bone).
    engine::Ref<engine::SkeletonBoneLink> headOverride;
    engine::Vector2 headRotationRangeZ{-10.0f, 10.0f};   // degrees (min, max)
    engine::Vector2 headMoveRangeX{-0.1f, 0.1f};         // the head bone's local x (min, max)
    engine::Vector3 bottomLeftViewportPosition{0.05f, 0.05f, 0};
    engine::Vector3 topRightViewportPosition{0.95f, 0.95f, 0};
    // The body's local position on entering each area.
    engine::Vector3 janitorClosetTeleportPosition;
    engine::Vector3 restroomTeleportPosition;
    float normalWalkingSpeed = 5.0f;
    float slowWalkingSpeed = 2.5f;
    float edgeSpamMaxClicking = 3.0f;
    float edgeSpamClickingCounter = 0.0f;
    // Run time.
    engine::ReactiveProperty<ECursorMode> cursorMode{ECursorMode::Walk};
    engine::Vector3 cursorAnchor;
    engine::Vector2 cursorRangeY;  // the pointer's last vertical range in body space (min, max)
    bool headLookOn = false;       // the head follows the pointer (off while he knocks, walks in or out)
    bool isGoingToSwitchArea = false;  // Adam is walking through a doorway
    Container::EArea lastArea = Container::EArea::Restroom;
    bool lineHiddenForGood = false;
    // Clip and skin names.
    std::string idleAnimation = "Idle";
    std::string walkAnimation = "Walk";
    std::string knockingAnimation = "Idle_DiarrheaKnocking";
    std::string diarrheaSkin = "Adam_Teen_Diarrhea";
    std::string knockDoorSkin = "Adam_Teen_Diarrhea_KnockDoor";
    std::string hallelujahSkin = "Adam_Teen_Hallelujah";

    void PerformInteraction(bool pressed) override;
    void PerformMove(engine::Vector2 direction) override;
    void Update() override;
    void LateUpdate() override;
    void OnIntroductionEnter() override;
    void OnEndEnter() override;

    // The path move every walk of the level uses (the callback may be null).
    void MoveTo(const engine::Vector3& target, Interface::IPolyNavCallback* callback);
    // The dotted line and icon go for good.
    void HideLineRenderer();
    engine::Transform* BodyRoot() { return transform().parent(); }
    // What a press would do now.
    ECursorMode ModeFor(Container::EAdamState state, bool overInteractable, bool onWalkableFloor, bool overDoorway = false) const;

protected:
    void InitActor() override;

private:
    void OnAdamStateChanged(Container::EAdamState state);
    void OnSpamStateChanged(Container::ESpamState state);
    void OnCursorModeChanged(ECursorMode mode);
    void OnManFinishPooping();
    void OnAreaChanged(Container::EArea area);
    void PlayAreaEntry(bool toCloset);
    void OnSlipOnWater(bool slipping);
    void PlayPoopSequence();
    void PlayKnockSequence();
    engine::Transform* Skeleton();
    void ShowSkeleton(bool on);
    void PlayClip(const std::string& clip, float timeScale = 1.0f);
    void SetPlaybackSpeed(float speed);
    void StopAndLockInput();
    void ResumeControl();
    void UpdateCursorRange();
    void UpdateCursorMode();
    void UpdateEdgeClicking();
    void UpdateFacing();
    void UpdateHeadLook();
    void OnWalkEnded(bool arrived);
    void DropWalkCallback();  // the walk ends short of its goal: nothing acts on an arrival
    void ShowPointer(bool on);
    void PlayClickFeedback(bool punch);
    Container::EAdamState State() const;
    Container::ESpamState Spam() const;

    Interface::IPolyNavCallback* walkCallback_ = nullptr;
    engine::Sequence knockSequence_;
    bool warnedFlatRange_ = false;
    std::vector<engine::Vector3> linePoints_;
};

}  // namespace Codes::Levels::L060

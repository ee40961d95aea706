#pragma once
// The view controllers of Adam's room: the locking thinking bubble over Adam, the inspiration
// bulbs, the perspective puzzles with their pieces, the perspective lines, the sky's clouds and
// cover, and the birds outside.
//
// LockingScalableThinkingBubbleController: the scalable thinking bubble that locks Adam's
// interaction for each open and close sequence (locked at its first step, unlocked at its last),
// holds a stand request until a sequence ends (then Walking), or runs one stored action instead
// at that end (the held stand is then dropped). A sequence killed by a new one runs no last step.
//
// InspirationBulb: hidden at start; Activate shows it transparent, 1 s later plays its stars and
// fades it in over 0.1 s, 2 s after that fades it out over 1 s. A second Activate kills the
// running fade, not the first one's timers.
//
// PerspectiveInspirationController: the puzzle of one inspiration type. A pivot with a 3D body
// carries the picture's pieces; while the puzzle accepts input the move input sets a world
// torque (-y, -x, 0) x forceMult added each physics step (an exact (0, 0) stops adding it, the
// spin goes on). While Adam is Thinking the pieces are drawn in order of their world z and the
// pivot's local x and y are tested each frame: both within the tolerance of 0 (or 360), or both
// of 180, held for targetRotationHoldTime, finish the puzzle: lock Adam, zero the spin, turn the
// pivot the shortest way to targetRotation over finishRotationTime (out-cubic), then Painting
// and this type's off. A toggle off hides the pivot and leaves the puzzle's phase as it is.
//
// PerspectiveLineController / LineConnector: on this type's on, one two-point line object per
// pair of neighbouring waypoints of each group; each end is its waypoint's local position pushed
// along the ray from the render camera by a fresh random distance of offsetRange, so the drawing
// holds together only from that camera. Each off destroys every line made so far.
//
// BackgroundCloudScrollController / CloudCoverController: any inspiration on scrolls the two
// cloud groups endlessly (speed-based, linear) and parts the cover; any off stops the clouds
// where they are and closes the cover when it was parted.
//
// BirdController: on "End" logs the blue " BirdController OnEndEnter - outside animation " and
// sets the outside's "Swoop".
//
// Handlers, timers and tweens are bound to the component that starts them.
#include <functional>
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/Base/ScalableThinkingBubble.h"
#include "Codes/Levels/L040/Container/WaitForInspirationContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L040::Container::ViewController {

class LockingScalableThinkingBubbleController : public Common::Bubbles::Base::ScalableThinkingBubble,
                                                public WaitForInspirationContainerUser {
public:
    ENGINE_TYPE_NAME(LockingScalableThinkingBubbleController)

    // Run time.
    bool standBuffered = false;
    bool seqActive = false;
    std::function<void()> onCompleteOverride;

    bool SeqActive() const { return seqActive; }
    void OverrideOnCompleteAction(std::function<void()> action) { onCompleteOverride = std::move(action); }

protected:
    void OnBubbleInitialize() override;
    void OnBubbleSequenceComplete() override;
    void OnBubbleSequenceStart() override;

private:
    void OnTryStand();
};

class InspirationBulb : public engine::Component {
public:
    ENGINE_TYPE_NAME(InspirationBulb)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> bulbRenderer;
    engine::Ref<engine::ParticleSystem> starParticles;
    float fadeInTime = 0.1f;
    float fadeInDelay = 1.0f;
    float fadeOutDelay = 2.0f;
    float fadeOutTime = 1.0f;

    void Start() override;
    void Activate() { LightUp(); }

private:
    void LightUp();
    void FadeInBulb();
    void FadeOutBulb();
};

class PerspectivePuzzlePiece : public engine::Component {
public:
    ENGINE_TYPE_NAME(PerspectivePuzzlePiece)

    // Scene data.
    engine::Ref<engine::SortingGroup> sortingGroup;

    void SetSortingOrder(int order);
    // 1 for null; throws std::invalid_argument "Object is not a PerspectivePuzzlePiece!" for
    // anything but a piece; else this piece's world z against the other's (-1, 0 or 1).
    int CompareTo(const engine::Object* other) const;
};

class PerspectiveInspirationController : public WaitForInspirationViewController {
public:
    ENGINE_TYPE_NAME(PerspectiveInspirationController)

    // Scene data.
    engine::Ref<engine::Rigidbody> pivotRigidbody;
    std::vector<engine::Ref<PerspectivePuzzlePiece>> puzzlePieces;
    EInspirationType type = EInspirationType::Cat;
    float forceMult = 2.0f;
    engine::Vector3 initialRotation;
    engine::Vector3 targetRotation;
    float targetRotationTolerance = 5.0f;
    float targetRotationHoldTime = 1.0f;
    float finishRotationTime = 1.0f;
    // Run time.
    bool acceptInputs = false;
    engine::Vector3 torque;
    bool applyTorque = false;
    bool hasFinishTimer = false;
    TesskUtil::Core::FluentExt::RxTimerInfo finishTimer;

    void Start() override;
    void Update() override { UpdatePuzzle(); }
    void FixedUpdate() override { ApplyTorque(); }

    // Local Euler x and y (degrees, in [0, 360)) inside the target zone of `tolerance`.
    static bool IsInTargetZone(float x, float y, float tolerance);
    void SortPieces();

private:
    using Sender = MorvLib::Module::SimpleEvent::Sender;
    void OnAdamStateChanged(EAdamState state);
    void OnToggleInspiration(const Event::NotifyToggleInspirationArgs& args);
    void OnInspirationMove(const Event::NotifyDoInspirationMoveArgs& args);
    void ApplyTorque();
    void UpdatePuzzle();
    void CheckTargetRotation();
    void CancelFinishTimer();
    // Logs "L040: the <type> pivot's x (or y) is lined up" when that axis comes within the
    // tolerance, while the zone is tested.
    void LogAxesLinedUp(const engine::Vector3& euler);
    void FinishRotation();
    void OnFinishRotationComplete();
    void ShowPivot(bool show);
    EAdamState adamState_ = EAdamState::Painting;
    bool xLinedUp_ = false;
    bool yLinedUp_ = false;
};

class LineConnector : public engine::Component {
public:
    ENGINE_TYPE_NAME(LineConnector)

    // Scene data.
    engine::Ref<engine::LineRenderer> lineRenderer;
    MorvLib::Types::MinMaxFloat offsetRange;

    void InitLine(engine::Transform& from, engine::Transform& to, const engine::Vector3& cameraPosition);
    // The push of a point along the unit ray from the camera, by a fresh draw of offsetRange;
    // zero when the point is not more than 0.00001 from the camera.
    engine::Vector3 GetDepthOffset(const engine::Vector3& point, const engine::Vector3& cameraPosition) const;
};

class PerspectiveLineController : public WaitForInspirationViewController {
public:
    ENGINE_TYPE_NAME(PerspectiveLineController)

    struct LineGroup {
        std::vector<engine::Ref<engine::Transform>> waypoints;
    };

    // Scene data.
    std::shared_ptr<engine::Prefab> lineTemplate;
    engine::Ref<engine::Transform> lineContainer;
    std::vector<LineGroup> lineGroups;
    engine::Ref<engine::Transform> rtCamTransform;
    EInspirationType type = EInspirationType::Cat;
    // Run time.
    std::vector<engine::Ref<engine::GameObject>> createdLines;

    void Awake() override;

private:
    void OnToggleInspiration(const Event::NotifyToggleInspirationArgs& args);
    void CreateLines();
    void CreateGroupLines(const LineGroup& group);
    void DestroyLines();
};

class BackgroundCloudScrollController : public WaitForInspirationViewController {
public:
    ENGINE_TYPE_NAME(BackgroundCloudScrollController)

    // Scene data.
    engine::Ref<engine::Transform> cloudGroup1;
    engine::Ref<engine::Transform> cloudGroup2;
    float scrollSpeed = 1.0f;
    // Run time.
    engine::Vector3 group1Start;
    engine::Vector3 group2Start;
    engine::Vector3 group1End;

    void Start() override;

private:
    void OnToggleInspiration(const Event::NotifyToggleInspirationArgs& args);
    void StartScroll();
    void RestartScroll();
};

class CloudCoverController : public WaitForInspirationViewController {
public:
    ENGINE_TYPE_NAME(CloudCoverController)
    static const int PartHash;
    static const int ResetHash;

    // Scene data.
    engine::Ref<engine::Animator> cloudCoverAnimator;
    // Run time.
    bool parted = false;

    void Start() override;

private:
    void OnToggleInspiration(const Event::NotifyToggleInspirationArgs& args);
};

class BirdController : public WaitForInspirationViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(BirdController)
    static const int SwoopHash;

    // Scene data.
    engine::Ref<engine::Animator> outsideAnimator;

    void Awake() override;
    void OnEndEnter() override;
};

}  // namespace Codes::Levels::L040::Container::ViewController

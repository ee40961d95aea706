#pragma once
// The things that hide around Adam. Each frame a hiding object tests whether its mark
// (visiblePointMark) lies in Adam's sight: the level plays ("Interaction"), Adam looks around,
// the mark is at less than viewAngle (19) degrees from his view direction (the forward axis of
// the main actor's cameraOffsetPivot) and no collider on raycastLayer lies on the 3D ray from his
// eye to the mark. Only what stands between the eye and the mark blocks it: the ray ends at the
// mark (or at 100 units), so a wall behind a friend does not hide the friend. On top of that each
// keeps a gaze timer: isSeen (in sight and exposed) held for gazeTimeLimit completes a gaze,
// after which the timer rests for gazeCoolDown.
//
// At start-up, in this order: isInSight, isExposed and isSeen are set false, and listened to in
// the order isExposed, isInSight, isSeen, so OnConcealed, OnLeaveSight and "<name> is unseen!"
// run once at once; then the per-frame test starts and OnHidingObjectStart runs. Every delivered
// isSeen logs "<name> is seen!" or "<name> is unseen!".
//
// Variants: HidingObjectFriend (Peter, Dylan or Jessi: peeks out at random times, spots Adam on a
// completed gaze, is marked when Adam peeks at its spot for markTimeLimit);
// HidingObjectSimpleMovement (a prop that comes out of its hiding pose while in sight);
// HidingObjectSimpleAnimator (a prop whose animator would show it on a completed gaze, which it
// can never get: see the class);
// HidingObjectMedusa (shows herself after showUpTimeLimit in sight; a completed gaze petrifies
// Adam; she hides again gazeHoldDuration later, or when her spot has left every camera's view).
//
// With a main actor that is not the level's seeker the sight test logs an error once and treats
// the mark as out of sight.
#include <string>

#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Visibility.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

namespace Codes::Levels::L024::Gameplay {

class HidingObjectBase : public Container::WaitInHideSeekViewController {
public:
    ENGINE_TYPE_NAME(HidingObjectBase)
    static constexpr float kRayLength = 100.0f;
    static constexpr float kAngleTolerance = 0.001f;

    // Scene data.
    engine::Ref<engine::Transform> visiblePointMark;
    float gazeTimeLimit = 1.0f;
    float gazeCoolDown = 2.0f;
    int raycastLayer = 0;

    engine::ReactiveProperty<bool> isExposed{false};
    engine::ReactiveProperty<bool> isInSight{false};
    engine::ReactiveProperty<bool> isSeen{false};
    float viewAngle = 19.0f;
    float GazeTimer() const { return gazeTimer_; }
    bool IsGazeCoolingDown() const { return isGazeCoolingDown_; }

    // Whether a mark at `mark` is in the sight of an eye at `eye` looking along `forward`:
    // strictly within `viewAngle` degrees (0 when either direction is zero; one within
    // kAngleTolerance of the limit counts as at it) and nothing on
    // `layerMask` on the ray from the eye toward the mark, up to the mark or kRayLength.
    static bool InSight(const engine::Vector3& eye, const engine::Vector3& forward, const engine::Vector3& mark, float viewAngle,
                        int layerMask);

    void Start() override;
    void Update() override;

    // The per-frame steps (public for tests).
    void SightTest();
    void UpdateGaze();

protected:
    HidingObjectBase() = default;

    virtual void OnEnterSight() {}
    virtual void OnTick() {}
    virtual void OnGazeCompleted() {}
    virtual void OnConcealed() {}
    virtual void OnHidingObjectStart() {}
    virtual void OnSeen() {}
    virtual void OnExposed() {}
    virtual void OnLeaveSight() {}
    virtual void OnUnseen() {}

    Container::EAdamState AdamState();
    bool IsAdamPeeking();

private:
    float gazeTimer_ = 0.0f;
    bool isGazeCoolingDown_ = false;
    bool reportedWrongActor_ = false;
};

class HidingObjectFriend : public HidingObjectBase {
public:
    ENGINE_TYPE_NAME(HidingObjectFriend)
    static constexpr const char* idleAnimation = "Idle";
    static constexpr const char* peekAnimation = "Peek";
    static constexpr const char* spotAnimation = "Spot";
    static constexpr const char* minYProperty = "_MinY";
    static constexpr const char* maxYProperty = "_MaxY";
    static constexpr const char* fillProperty = "_Fill";

    // Scene data.
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spine;
    engine::Ref<engine::SpriteRenderer> circle;
    engine::Ref<SurpriseVfxControl> surpriseVfxControl;
    std::shared_ptr<engine::Material> clipMaterial;
    Container::EFriend friendType = Container::EFriend::Peter;
    engine::Ref<engine::Transform> hideMark;
    MorvLib::Types::MinMaxFloat hideTimeRange{10.0f, 15.0f};
    MorvLib::Types::MinMaxFloat showTimeRange{2.0f, 5.0f};
    float stunTime = 1.0f;
    float markTimeLimit = 1.0f;
    float circleAnimationDuration = 0.5f;
    bool isClipUpperPart = false;
    bool needClip = true;

    engine::ReactiveProperty<bool> isMarked{false};
    bool HasFoundAdam() const { return hasFoundAdam_; }
    float HideTime() const { return hideTime_; }
    float ShowTime() const { return showTime_; }
    float MarkTimer() const { return markTimer_; }
    // The material the figure is drawn with in place of its own (a copy of clipMaterial).
    const std::shared_ptr<engine::Material>& ClipMaterialInstance() const { return clipInstance_; }

    // Back into the hidden, unmarked start state.
    void ResetSpot();

protected:
    void OnEnterSight() override;
    void OnTick() override;
    void OnGazeCompleted() override;
    void OnConcealed() override;
    void OnHidingObjectStart() override;
    void OnExposed() override;
    void OnLeaveSight() override;

private:
    void OnMarkedChanged(bool marked);
    void Play(const char* clip);
    engine::Transform* SpineObject();

    float hideTime_ = 0.0f, showTime_ = 0.0f;
    float hiddenTimer_ = 0.0f, shownTimer_ = 0.0f, markTimer_ = 0.0f;
    bool hasFoundAdam_ = false;
    std::shared_ptr<engine::Material> clipInstance_;
};

class HidingObjectSimpleMovement : public HidingObjectBase {
public:
    ENGINE_TYPE_NAME(HidingObjectSimpleMovement)

    // Scene data.
    engine::Ref<engine::Transform> movableObject;
    engine::Ref<engine::Transform> hidePosMark;
    float moveDuration = 0.5f;
    float moveOutDelay = 1.0f;
    engine::Ease showEase = engine::Ease::InOutCubic;
    engine::Ease hideEase = engine::Ease::InOutCubic;

    bool IsOut() const { return isOut_; }

protected:
    void OnHidingObjectStart() override { MoveIn(); }
    void OnEnterSight() override;
    void OnLeaveSight() override;

private:
    void MoveOut();
    void MoveIn();
    bool isOut_ = false;
};

// A prop that would switch its animator's bool "IsShowing" on when a gaze at it completes
// (logging "Find <name>") and off again when it leaves Adam's sight. A gaze needs isSeen, which
// needs isExposed, and nothing ever exposes this prop (it has no hiding phases of its own, unlike
// the friends and the Medusa), so a gaze at it never completes and "IsShowing" never turns on
// however long Adam looks: the level's ball behind the fence, the one prop of this kind, stays
// down. Its props that do come out when seen are HidingObjectSimpleMovement.
class HidingObjectSimpleAnimator : public HidingObjectBase {
public:
    ENGINE_TYPE_NAME(HidingObjectSimpleAnimator)
    static constexpr const char* showingParameter = "IsShowing";

    // Scene data.
    engine::Ref<engine::Animator> animator;

    bool IsShowing() const { return isShowing_; }

protected:
    void OnGazeCompleted() override;
    void OnLeaveSight() override;

private:
    bool isShowing_ = false;
};

class HidingObjectMedusa : public HidingObjectBase, public engine::VisibilityReceiver {
public:
    ENGINE_TYPE_NAME(HidingObjectMedusa)
    static constexpr const char* showingParameter = "IsShowing";

    // Scene data.
    engine::Ref<Common::Characters::Spine::UnitDefaultSpineController> spine;
    engine::Ref<engine::Animator> _animator;
    float showUpTimeLimit = 1.0f;
    float gazeHoldDuration = 1.0f;

    float ShowUpTimer() const { return showUpTimer_; }
    void OnBecameInvisible() override;

protected:
    void OnEnterSight() override { showUpTimer_ = 0.0f; }
    void OnTick() override;
    void OnGazeCompleted() override;
    void OnConcealed() override;
    void OnExposed() override;

private:
    void SetShowing(bool showing);
    float showUpTimer_ = 0.0f;
};

// Scenery that stands in Adam's line of sight; what blocks is its collider on a hiding
// object's raycastLayer.
class VisionBlocker : public engine::Component {
public:
    ENGINE_TYPE_NAME(VisionBlocker)
};

}  // namespace Codes::Levels::L024::Gameplay

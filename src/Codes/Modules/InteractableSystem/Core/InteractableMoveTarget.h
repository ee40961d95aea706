#pragma once
// InteractableMoveTarget: walks the main actor to a place (before an interaction, an intro walk,
// a scripted walk), in a straight line to `moveTarget` or along the TweenPath on the same object.
//
// A walk: DoTargetMove stores the mover, the actor and its walking controller and builds the
// tween. At the tween's start (after any delay): the freeze (applyFreeze; freezeType through the
// InteractableDisable of this object), the actor's in-walk state (its hint bubble hidden), the
// walking clip (skeleton in Manual mode meanwhile), the start facing, then the start listeners.
// At its end: for a path "Idle" and the y rotation back to 0, the ending facing, the completion
// listeners, then after `disableIncrement` seconds (0 means 0.1, stored back) the release:
// Velocity mode and no facing lock again, the actor's hint back, and with applyFreeze the body
// simulated again, the input on, and the freeze-completion listeners. Listeners are one-shot:
// each list is taken and cleared before its listeners run, so a listener may register the next
// walk's listeners (or start it).
//
// One walk at a time: a new DoTargetMove ends the running tween and a pending release, and the
// new walk's release also undoes a freeze the earlier one made. The walk belongs to this target:
// destroyed meanwhile, the target stops the tween and releases what the walk froze (animation
// control, hint, body and input), calling no listener.
//
// The straight walk lasts distance / moveSpeed when moveSpeed > 0, else moveDuration. With
// useTweenLocalMovement it moves the local position to the target's world position converted
// into the mover's parent space, so it ends on the target however the parent is placed.
// With applyFreeze, the release re-enables the input and the body whatever freezeType was.
#include <optional>
#include <string>

#include "Codes/Modules/InteractableSystem/Core/EFreezeType.h"
#include "Codes/Modules/InteractableSystem/Utility/InteractionSystemEvent.h"
#include "MorvLib/Types/Optional.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}
namespace Codes::Modules::InteractableSystem::Actors {
class IWalkAnimation;
class IWalkingActor;
}  // namespace Codes::Modules::InteractableSystem::Actors

namespace Codes::Modules::InteractableSystem::Core {

class InteractableDisable;

class InteractableMoveTarget : public engine::Component {
public:
    ENGINE_TYPE_NAME(InteractableMoveTarget)

    enum class EFaceDirection { Left = 0, Right = 1, Remain = 2 };
    enum class EFlipMode { Spine = 0, RootTransform = 1 };

    // Scene data.
    bool usePath = false;
    engine::Ref<engine::Transform> moveTarget;
    bool useTweenLocalMovement = false;
    float moveDuration = 0.0f;
    float moveSpeed = -1.0f;
    engine::Ease moveDEase = engine::Ease::Linear;
    EFreezeType freezeType = EFreezeType::None;
    float disableIncrement = 0.0f;
    EFlipMode flipMode = EFlipMode::Spine;
    EFaceDirection faceDirection = EFaceDirection::Left;
    EFaceDirection endingFaceDirection = EFaceDirection::Left;
    MorvLib::Types::Optional<std::string> onMovingAnimation{"Walk", true};
    MorvLib::Types::Optional<float> spineAnimationTimeScale{1.0f, true};

    // Run time.
    Utility::ActorActionList onMoveCompleted;
    Utility::ActorActionList onMoveStarted;
    engine::Ref<InteractableDisable> interactableDisable;
    engine::Tween moveTween;
    engine::Ref<engine::Transform> mover;
    engine::Ref<Actors::InteractableActor> actor;
    // The walking main actor's component (an Actors::IWalkingActor).
    engine::Ref<engine::Component> mainActor;
    bool applyFreeze = true;

    // Fluent set-up. The argument-less forms replace every listener registered before with this
    // one; the (transform, actor) forms add the action once, keeping the others.
    InteractableMoveTarget& OnStartMovement(engine::LiveHandler<void()> action);
    InteractableMoveTarget& OnStartMovement(const Utility::ActorAction& action);
    InteractableMoveTarget& OnCompleteMovement(engine::LiveHandler<void()> action);
    InteractableMoveTarget& OnCompleteMovement(const Utility::ActorAction& action);
    InteractableMoveTarget& OnStartDisableInput(const Utility::ActorAction& action);
    InteractableMoveTarget& OnCompleteDisableInput(const Utility::ActorAction& action);
    InteractableMoveTarget& SetMovingDuration(float seconds) {
        moveDuration = seconds;
        return *this;
    }
    InteractableMoveTarget& SetFreezeDuration(float seconds) {
        disableIncrement = seconds;
        return *this;
    }
    InteractableMoveTarget& SetDuration(float moveSeconds, float freezeSeconds) {
        moveDuration = moveSeconds;
        disableIncrement = freezeSeconds;
        return *this;
    }

    InteractableMoveTarget& DoTargetMove(engine::Transform* mover, Actors::InteractableActor* actor, bool applyFreeze);

    // Left (x scale made negative) or Right (positive); Remain leaves it.
    static void FlipRootScale(engine::Transform& transform, EFaceDirection direction);

    // A walk is under way: its tween runs or its release is pending.
    bool IsWalking() const { return walking_; }

    void Start() override;
    void OnDestroy() override;

    // The walk's steps (public for levels that drive them and for tests).
    void OnMoveTweenStarted();
    void OnPathWaypointChanged(int index);
    void OnMoveTweenCompleted();
    void ReleaseFreeze();

private:
    void BeginMoveTween();
    void ApplyFreeze();
    void ApplyStartFacing();
    void ApplyEndingFacing();
    void ScheduleFreezeRelease();
    void EndPreviousWalk();
    // The freeze component of this object (looked up again when not taken yet).
    InteractableDisable* Disable();
    Actors::IWalkAnimation* MoverAnimation() const;
    // mainActor as the walking actor, or null.
    Actors::IWalkingActor* MainActor() const;
    // Gives back what the walk holds, for a walk cut short: animation control, hint, and the
    // body and input when the walk froze them. Calls no listener.
    void ReleaseWithoutListeners();

    engine::Disposable releaseTimer_;
    bool walking_ = false;
    // A freeze was applied and is not released yet.
    bool frozen_ = false;
    int walkId_ = 0;
};
ENGINE_ENUM_NAMES(InteractableMoveTarget::EFaceDirection, "Left", "Right", "Remain")
ENGINE_ENUM_NAMES(InteractableMoveTarget::EFlipMode, "Spine", "RootTransform")

}  // namespace Codes::Modules::InteractableSystem::Core

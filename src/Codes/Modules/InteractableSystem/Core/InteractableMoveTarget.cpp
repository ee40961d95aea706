/*
 * Runs a walk as a chain of callbacks: DoTargetMove ends the previous walk and builds a tween, the
 * tween's start and completion callbacks apply and finish the walk's effects, and a timer then
 * gives animation, body and input back. The tween and timer callbacks carry the walkId_ they were
 * created under and do nothing once the counter has moved on, so a replaced walk cannot act on its
 * successor. walking_ lasts from DoTargetMove to the release, while frozen_ can outlive one walk
 * and pass to the next. The walker may vanish in between, so the steps test their references
 * again.
 */
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/AbstractMoverController.h"
#include "Codes/Modules/InteractableSystem/Actors/CharacterInterfaces.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"

namespace Codes::Modules::InteractableSystem::Core {

using Actors::IWalkAnimation;
using Actors::IWalkingActor;
using Actors::IWalkMover;
using Levels::Common::Characters::Mover::AbstractMoverController;
using MorvLib::Core::Logger::D;
using Side = IWalkAnimation::Side;

namespace {
const engine::Color kCyan(0, 1, 1, 1);

std::string Now() { return engine::Clock::Current()->LocalNow().ToString("MM/dd/yyyy HH:mm:ss"); }

// The actor's walking main actor; else the one on the transform's object; null when neither.
IWalkingActor* FindWalkingActor(engine::Transform* transform, Actors::InteractableActor* actor) {
    if (actor) {
        if (auto* found = actor->GetMainController<IWalkingActor>()) return found;
    }
    return transform ? transform->gameObject().GetComponent<IWalkingActor>() : nullptr;
}

// Takes the listeners out (the list is empty from then on) and calls them.
void FireOnce(Utility::ActorActionList& list, engine::Transform* transform, Actors::InteractableActor* actor) {
    Utility::ActorActionList taken = std::move(list);
    list.Clear();
    taken.Invoke(transform, actor);
}
}  // namespace

void InteractableMoveTarget::Start() { interactableDisable = gameObject().GetComponent<InteractableDisable>(); }

InteractableDisable* InteractableMoveTarget::Disable() {
    // The lookup on demand lets freeze listeners be registered before Start has run.
    if (!interactableDisable) interactableDisable = gameObject().GetComponent<InteractableDisable>();
    return interactableDisable.get();
}

InteractableMoveTarget& InteractableMoveTarget::OnStartMovement(engine::LiveHandler<void()> action) {
    // An empty handler returns before the clear, so it does not wipe the listeners already
    // registered.
    if (!action) return *this;
    onMoveStarted.Clear();
    // The wrapper takes over the handler's own target, so it stays tied to the same object; the
    // transform and actor it is called with are ignored.
    onMoveStarted.AddUnique(Utility::ActorAction(
        Utility::ActorAction::Handler(action.target(), [fn = action](engine::Transform*, Actors::InteractableActor*) { fn(); })));
    return *this;
}

InteractableMoveTarget& InteractableMoveTarget::OnStartMovement(const Utility::ActorAction& action) {
    onMoveStarted.AddUnique(action);
    return *this;
}

InteractableMoveTarget& InteractableMoveTarget::OnCompleteMovement(engine::LiveHandler<void()> action) {
    if (!action) return *this;
    onMoveCompleted.Clear();
    onMoveCompleted.AddUnique(Utility::ActorAction(
        Utility::ActorAction::Handler(action.target(), [fn = action](engine::Transform*, Actors::InteractableActor*) { fn(); })));
    return *this;
}

InteractableMoveTarget& InteractableMoveTarget::OnCompleteMovement(const Utility::ActorAction& action) {
    onMoveCompleted.AddUnique(action);
    return *this;
}

InteractableMoveTarget& InteractableMoveTarget::OnStartDisableInput(const Utility::ActorAction& action) {
    if (!action) return *this;
    // The listener is stored in the InteractableDisable, not here, so a freeze that other code
    // starts through that component calls it too.
    if (auto* disable = Disable()) {
        disable->OnStartFreeze(action);
    } else {
        D::Err("[" + gameObject().name() + "] has no InteractableDisable: the freeze-start listener is dropped.");
    }
    return *this;
}

InteractableMoveTarget& InteractableMoveTarget::OnCompleteDisableInput(const Utility::ActorAction& action) {
    if (!action) return *this;
    if (auto* disable = Disable()) {
        disable->OnCompleteFreeze(action);
    } else {
        D::Err("[" + gameObject().name() + "] has no InteractableDisable: the freeze-completion listener is dropped.");
    }
    return *this;
}

InteractableMoveTarget& InteractableMoveTarget::DoTargetMove(engine::Transform* moverTransform,
                                                             Actors::InteractableActor* walkingActor, bool freeze) {
    // Rejected before EndPreviousWalk, so a call with a null mover leaves a running walk
    // untouched.
    if (!moverTransform) {
        D::Err("[" + gameObject().name() + "] : mover is null. Abort DoTargetMove");
        return *this;
    }
    if (!moveTarget) {
        D::Warning("[" + gameObject().name() + "] : move target is null. Use self object as target.");
        // The fallback is stored, so later walks use this object without another warning.
        moveTarget = &transform();
    }
    EndPreviousWalk();
    mover = moverTransform;
    actor = walkingActor;
    IWalkingActor* walker = FindWalkingActor(moverTransform, walkingActor);
    mainActor = walker ? &walker->UnitComponent() : nullptr;
    applyFreeze = freeze;
    // Must be raised before BeginMoveTween copies it into the callbacks: after walk 4 the new
    // callbacks carry 5, and one left over from 4 fails its test.
    ++walkId_;
    walking_ = true;
    BeginMoveTween();
    return *this;
}

// Leaves walking_, frozen_ and the animation control as they are. The caller must deal with them:
// DoTargetMove hands them to the next walk, OnDestroy releases them.
void InteractableMoveTarget::EndPreviousWalk() {
    if (moveTween) moveTween.Kill();
    moveTween = engine::Tween();
    releaseTimer_.Dispose();
    releaseTimer_ = engine::Disposable();
}

IWalkAnimation* InteractableMoveTarget::MoverAnimation() const {
    auto* m = mover.get();
    if (!m) return nullptr;
    // A component on the mover itself wins over one on a child.
    if (auto* anim = m->gameObject().GetComponent<IWalkAnimation>()) return anim;
    return m->gameObject().GetComponentInChildren<IWalkAnimation>(true);
}

// dynamic_cast of a null pointer gives null, so callers need one test for both a missing main
// actor and one that is not a walking actor.
IWalkingActor* InteractableMoveTarget::MainActor() const { return dynamic_cast<IWalkingActor*>(mainActor.get()); }

void InteractableMoveTarget::BeginMoveTween() {
    engine::Transform& m = *mover;
    // Taken when the tween is built, not when it starts, so a walk still waiting for its start
    // already holds the control. ReleaseFreeze or ReleaseWithoutListeners gives it back.
    if (auto* anim = MoverAnimation()) anim->TakeWalkControl();
    const int id = walkId_;
    engine::TweenPath* path = usePath ? gameObject().GetComponent<engine::TweenPath>() : nullptr;
    if (usePath && !path) {
        D::Err("[" + gameObject().name() + "] walks along a path but has no path component; it walks straight.");
    }
    if (path) {
        std::vector<engine::Vector3> points;
        // The path begins at this object's position, not the mover's, and the waypoints follow in
        // order. moveTarget, moveSpeed, moveDuration and moveDEase are not read in this branch.
        points.push_back(transform().position());
        points.insert(points.end(), path->waypoints.begin(), path->waypoints.end());
        moveTween = path->CreateTween(m, std::move(points));
        moveTween.SetAutoKill(false);
        moveTween.OnWaypointChange([this, id](int index) {
            if (id == walkId_) OnPathWaypointChanged(index);
        });
    } else {
        // Read once while the walk is built, so a target that moves later is not followed.
        const engine::Vector3 end = moveTarget->position();
        // A distance of 6 at moveSpeed 3 takes 2 seconds; with the default speed of -1 the walk
        // takes moveDuration.
        const float duration = moveSpeed > 0.0f ? engine::Vector3::Distance(end, m.position()) / moveSpeed : moveDuration;
        if (useTweenLocalMovement) {
            const engine::Transform* parent = m.parent();
            // For a parent at x 10, unrotated and unscaled, a target at world x 12 becomes local x
            // 2. Without a parent, local and world positions are the same.
            const engine::Vector3 localEnd = parent ? parent->InverseTransformPoint(end) : end;
            moveTween = engine::tween::LocalMove(m, localEnd, duration, false);
        } else {
            moveTween = engine::tween::Move(m, end, duration, false);
        }
        moveTween.SetEase(moveDEase);
    }
    // The walk belongs to this target: it ends with it (and OnDestroy releases what it froze).
    moveTween.SetTarget(*this);
    moveTween.OnStart([this, id] {
        if (id == walkId_) OnMoveTweenStarted();
    });
    moveTween.OnComplete([this, id] {
        if (id == walkId_) OnMoveTweenCompleted();
    });
}

void InteractableMoveTarget::OnMoveTweenStarted() {
    // The walker is gone: nobody hears of a walk without a walker.
    if (!mover) {
        ReleaseWithoutListeners();
        return;
    }
    if (applyFreeze) ApplyFreeze();
    if (auto* a = actor.get()) a->SetInTweenAnimation(true);
    if (onMovingAnimation.enable) {
        if (auto* anim = MoverAnimation()) {
            // A disabled spineAnimationTimeScale means normal speed, whatever value it holds.
            anim->PlayWalkClip(onMovingAnimation.value,
                               spineAnimationTimeScale.enable ? spineAnimationTimeScale.value : 1.0f, false);
        }
    }
    ApplyStartFacing();
    // Comes last, so the listeners find the freeze, the clip and the facing already applied.
    FireOnce(onMoveStarted, mover.get(), actor.get());
}

void InteractableMoveTarget::ApplyFreeze() {
    engine::Transform* m = mover.get();
    AbstractMoverController* body = m ? m->gameObject().GetComponent<AbstractMoverController>() : nullptr;
    InteractableDisable* disable = Disable();
    // Tested before the component, so a walk with None needs no InteractableDisable and logs no
    // error.
    if (freezeType == EFreezeType::None) return;
    if (!disable) {
        D::Err("[" + gameObject().name() + "] freezes the walk but has no InteractableDisable. Abort Freeze.");
        return;
    }
    switch (freezeType) {
        case EFreezeType::RigidOnly: disable->DisableRigidbodySimulation(body, actor.get()); break;
        case EFreezeType::InputOnly: disable->DisableInputControl(MainActor(), actor.get()); break;
        case EFreezeType::RigidWithInput:
            // With a body present, this call empties the start list, so the input freeze below
            // reaches just the listeners added meanwhile. A listener registered once hears of the
            // double freeze once.
            disable->DisableRigidbodySimulation(body, actor.get());
            disable->DisableInputControl(MainActor(), actor.get());
            break;
        default: throw std::out_of_range("freezeType");
    }
    // Tells the release steps that a freeze was requested. They look up the body and the main
    // actor again, as either may be missing by then.
    frozen_ = true;
}

void InteractableMoveTarget::ApplyStartFacing() {
    if (flipMode == EFlipMode::RootTransform) {
        if (auto* m = mover.get()) FlipRootScale(*m, faceDirection);
        return;
    }
    auto* main = MainActor();
    if (!main) {
        D::Err("find no main controller in related actor script");
        return;
    }
    IWalkMover* moverController = main->WalkMover();
    if (!moverController || faceDirection == EFaceDirection::Remain) return;
    if (auto* spine = moverController->WalkAnimation()) {
        spine->Face(faceDirection == EFaceDirection::Left ? Side::Left : Side::Right);
    }
}

// Flips the sign and keeps the size: x scale 2 facing Left becomes -2, and a second Left leaves it
// at -2. A scale of 0 is left alone.
void InteractableMoveTarget::FlipRootScale(engine::Transform& t, EFaceDirection direction) {
    const engine::Vector3 s = t.localScale();
    if ((direction == EFaceDirection::Left && s.x > 0) || (direction == EFaceDirection::Right && s.x < 0)) {
        t.SetLocalScale(engine::Vector3(-s.x, s.y, s.z));
    }
}

void InteractableMoveTarget::OnPathWaypointChanged(int index) {
    const std::vector<engine::Vector3> points = moveTween.PathPoints();
    // The last point has no next one to face: with 4 points, index 2 gives the final leg and index
    // 3 is ignored.
    if (index < 0 || index + 1 >= static_cast<int>(points.size())) return;
    const engine::Vector3 delta = points[static_cast<size_t>(index) + 1] - points[static_cast<size_t>(index)];
    // Points that nearly coincide give a zero direction, which avoids normalizing a length close
    // to 0. The next line reads the sign of x alone: from x 3 to x 1 faces Left, while a vertical
    // or zero step faces Right.
    const engine::Vector3 d = delta.magnitude() < 0.00001f ? engine::Vector3() : delta.normalized();
    if (auto* anim = MoverAnimation()) anim->LockFacing(d.x < 0 ? Side::Left : Side::Right);
}

void InteractableMoveTarget::OnMoveTweenCompleted() {
    // Kept from before the listeners run, because one that calls DoTargetMove raises walkId_.
    const int id = walkId_;
    // The walker was destroyed on the way: give back what the walk froze, tell no listener.
    if (!mover) {
        ReleaseWithoutListeners();
        return;
    }
    // Repeats the test of BeginMoveTween, so a walk that fell back to the straight line skips the
    // idle clip and the rotation reset.
    if (usePath && gameObject().GetComponent<engine::TweenPath>()) {
        if (auto* anim = MoverAnimation()) anim->PlayWalkClip("Idle", 1.0f, true);
        if (auto* m = mover.get()) {
            engine::Vector3 euler = m->localEulerAngles();
            // Must happen before ApplyEndingFacing, which reads the mover's rotation for Remain:
            // under an unrotated parent, with no x or z tilt, the reset makes that choice Right.
            euler.y = 0;
            m->SetLocalEulerAngles(euler);
        }
    }
    ApplyEndingFacing();
    // These listeners run while the freeze still holds and IsWalking is still true; both end with
    // the delayed release.
    FireOnce(onMoveCompleted, mover.get(), actor.get());
    // A completion listener that started the next walk leaves the release to that walk.
    if (id != walkId_) return;
    ScheduleFreezeRelease();
}

void InteractableMoveTarget::ApplyEndingFacing() {
    switch (flipMode) {
        case EFlipMode::RootTransform:
            if (auto* m = mover.get()) FlipRootScale(*m, endingFaceDirection);
            return;
        case EFlipMode::Spine: {
            auto* main = MainActor();
            if (!main) {
                D::Err("find no main controller in related actor script");
                return;
            }
            // The body is looked up on the main actor's object, not on the mover. One that is not
            // an IWalkMover gives null, and the facing is then skipped without an error.
            auto* spineMover =
                dynamic_cast<IWalkMover*>(main->UnitComponent().gameObject().GetComponent<AbstractMoverController>());
            auto* spine = spineMover ? spineMover->WalkAnimation() : nullptr;
            if (!spine) return;
            if (endingFaceDirection == EFaceDirection::Remain) {
                auto* m = mover.get();
                // Remain takes the side from the mover's rotation: y of exactly 0 gives Right, any
                // other value or a missing mover gives Left.
                const bool unturned = m && m->rotation().y == 0.0f;
                spine->Face(unturned ? Side::Right : Side::Left);
            } else {
                spine->Face(endingFaceDirection == EFaceDirection::Left ? Side::Left : Side::Right);
            }
            return;
        }
        default: throw std::out_of_range("flipMode");
    }
}

void InteractableMoveTarget::ScheduleFreezeRelease() {
    D::Info(engine::Format("{0} move complete!  wait for activate freeze ", Now()), kCyan);
    if (disableIncrement == 0.0f) disableIncrement = 0.1f;
    const int id = walkId_;
    // The handle is kept so that EndPreviousWalk can cancel a release that is still pending.
    releaseTimer_ = TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, disableIncrement, [this, id] {
                        if (id == walkId_) ReleaseFreeze();
                    }).DisposableTimer;
}

void InteractableMoveTarget::ReleaseFreeze() {
    releaseTimer_ = engine::Disposable();
    // Cleared before the freeze-completion listeners run, so they see the walk as over and one
    // that starts a new walk does not have its flag reset.
    walking_ = false;
    engine::Transform* m = mover.get();
    AbstractMoverController* body = m ? m->gameObject().GetComponent<AbstractMoverController>() : nullptr;
    if (auto* anim = MoverAnimation()) anim->ReleaseWalkControl();
    if (auto* a = actor.get()) a->SetInTweenAnimation(false);
    // frozen_ covers a freeze taken over from a replaced walk: if walk 1 froze and walk 2 was
    // started with applyFreeze false, the unfreeze below still runs. The animation control and the
    // hint are already given back at this point.
    if (!applyFreeze && !frozen_) return;
    frozen_ = false;
    // The body comes before the input, because ResumeHeldMove has to restore the movement request
    // after the unfreeze has cleared it.
    if (body) body->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeAll);
    if (auto* main = MainActor()) {
        main->SwitchInputEnabled(true);
        // The unfreeze cleared the body's request: a direction held since the input came back
        // on (a level may give it back before this release) is the walker's again.
        if (auto* input = main->GetInputController()) input->ResumeHeldMove();
    }
    // Called after the whole release, so a listener that starts the next walk does not have its
    // state undone. Without a body the listeners get a null transform.
    if (auto* disable = Disable()) FireOnce(disable->OnDisableCompleted, body ? &body->transform() : nullptr, actor.get());
    D::Info(engine::Format("{0} activate freeze complete! ", Now()), kCyan);
}

void InteractableMoveTarget::ReleaseWithoutListeners() {
    walking_ = false;
    engine::Transform* m = mover.get();
    if (auto* anim = MoverAnimation()) anim->ReleaseWalkControl();
    if (auto* a = actor.get()) a->SetInTweenAnimation(false);
    // Unlike ReleaseFreeze, this looks at frozen_ alone, so a walk cut short before it froze
    // anything leaves body and input as they are.
    if (!frozen_) return;
    frozen_ = false;
    if (AbstractMoverController* body = m ? m->gameObject().GetComponent<AbstractMoverController>() : nullptr) {
        body->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeAll);
    }
    // The main actor has its own reference, so the input can come back even when the mover is
    // gone.
    if (auto* main = MainActor()) main->SwitchInputEnabled(true);
}

void InteractableMoveTarget::OnDestroy() {
    const bool underWay = walking_;
    EndPreviousWalk();
    // Rejects a callback of the old walk that might still arrive, before the state it would use is
    // given back.
    ++walkId_;
    // After a finished release walking_ is false, so destroying an idle target does not touch the
    // actor.
    if (underWay) ReleaseWithoutListeners();
    onMoveStarted.Clear();
    onMoveCompleted.Clear();
}

}  // namespace Codes::Modules::InteractableSystem::Core

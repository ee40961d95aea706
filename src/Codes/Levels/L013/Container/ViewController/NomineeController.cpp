/*
 * Runs one nominee as a chain of callbacks: spotlight contact starts Cheer, its timer and tween
 * lead to EndCheer, the walk ends in a wait that opens the trophy trigger, and the trophy contact
 * leads through TakeTrophy and CarryTrophy to JumpOntoPlatform. The targets and platform height
 * arrive separately by event and are read when the carry and jump start, so they have to be
 * announced before that. With trophyStolen set, EndCheer enters a per-frame chase instead, which
 * joins the carry step after touching Adam. Enabling and disabling the trigger, joint and agent
 * keeps each stage from disturbing the next.
 */
#include "Codes/Levels/L013/Container/ViewController/NomineeController.h"

#include "Codes/Levels/L013/Gameplay/SpotlightTriggerLocator.h"
#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"
#include "Codes/Levels/L013/WaitForAwardMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L013::Container::ViewController {

using Interaction::TrophyInteractable;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
namespace tween = engine::tween;

void NomineeController::Play(const std::string& clip) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, true);
}

void NomineeController::FaceRight(bool right) {
    if (auto* spine = spineController.get()) spine->SetFaceDirection(right ? Direction::Right : Direction::Left);
}

void NomineeController::SetJointEnabled(bool enabled) {
    if (auto* joint = springJoint.get()) joint->SetEnabled(enabled);
}

// Redirects the spine controller as well as the visibility, so later Play and FaceRight calls go
// to the controller with the shown skeleton. Callers switch skeletons before playing the next clip
// for that reason.
void NomineeController::UseSkeleton(engine::SkeletonAnimation* shown, engine::SkeletonAnimation* hidden) {
    if (hidden) hidden->gameObject().SetActive(false);
    if (shown) shown->gameObject().SetActive(true);
    if (auto* spine = spineController.get()) spine->skeletonAnimation = shown;
}

void NomineeController::Start() {
    // Only the front skeleton is touched here; the back one is not activated, so the scene has to
    // supply it active.
    if (auto* front = walkSkeleton.get()) front->gameObject().SetActive(false);
    if (auto* spine = spineController.get()) {
        spine->skeletonAnimation = backSkeleton.get();
        auto& look = spine->transform();
        const engine::Vector3 scale = look.localScale();
        // Turns a mirrored scene scale into a facing: x = -1 becomes 1 and the nominee faces
        // right. From then on the direction is set through the controller instead of the scale.
        if (scale.x < 0) {
            look.SetLocalScale({-scale.x, scale.y, scale.z});
            FaceRight(true);
        }
    }
    if (auto* swing = idleSwing.get()) swing->SetEnabled(false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifySetWinnerPlatformTargetArgs>::Create(
                   this, [this](Sender, const Event::NotifySetWinnerPlatformTargetArgs& a) {
                       // Each announcement overwrites the last, so a nominee uses the set that is
                       // current when it starts to carry or jump.
                       walkTarget = a.walkTarget;
                       jumpTarget = a.jumpTarget;
                       platformHeight = a.platformOffset;
                   }));
    if (auto* body = bodyCollider.get())
        engine::OnTriggerEnter2DAsObservable(body->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::SpotlightTriggerLocator>()) Cheer();
        });
    if (auto* take = takeTrophyTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(take->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (!other) return;
            if (auto* trophy = other->gameObject().GetComponent<TrophyInteractable>()) {
                // The same trigger serves two stages, split by chasing: outside a chase it accepts
                // a trophy, during one it accepts Adam. A trophy touched during a chase is
                // ignored.
                if (!chasing) TakeTrophy(*trophy);
            } else if (chasing && other->gameObject().GetComponent<WaitForAwardMainActorController>()) {
                OnCaughtAdam();
            }
        });
        // Closed until EndCheer's path opens it, so a trophy passing the seat is not taken early.
        take->SetEnabled(false);
    }
}

void NomineeController::Cheer() {
    if (activated) return;
    Play("Cheer");
    auto* swing = idleSwing.get();
    if (swing) {
        swing->SetEnabled(true);
        swing->multiply = 0.0f;
        // The tween holds a Ref instead of the raw pointer, so a step that runs after the swing is
        // gone finds null and does nothing.
        engine::Ref<Common::TweenAnim::IdleSwingControl> ref(swing);
        tween::Float(0.0f, 1.0f, swingScaleTime, [ref](float w) {
            if (auto* s = ref.get()) s->multiply = w;
        })
            .SetEase(engine::Ease::InOutQuad)
            .SetTarget(*this);
    }
    // The fade-out starts early enough to end on time: 2.0 - 0.4 = 1.6 s, plus a 0.4 s fade, gives
    // 2.0 s. celebrateTime should be at least twice swingScaleTime, or the fade starts before the
    // rise has finished. Without a swing there is no fade, so the cheer ends at 1.6 s.
    RxTimerExtension::AttachRxTimer(*this, celebrateTime - swingScaleTime, [this] {
        auto* s = idleSwing.get();
        if (!s) {
            EndCheer();
            return;
        }
        engine::Ref<Common::TweenAnim::IdleSwingControl> ref(s);
        // Starts from the weight at that moment instead of assuming 1, which avoids a jump if the
        // rise was cut short.
        tween::Float(s->multiply, 0.0f, swingScaleTime, [ref](float w) {
            if (auto* sw = ref.get()) sw->multiply = w;
        })
            .SetEase(engine::Ease::InOutQuad)
            .SetTarget(*this)
            .OnComplete(*this, [this] { EndCheer(); });
    });
}

void NomineeController::EndCheer() {
    activated = true;
    if (trophyStolen) {
        // In a chase this trigger detects Adam, so it opens at once instead of after the podium
        // wait.
        if (auto* take = takeTrophyTrigger.get()) take->SetEnabled(true);
        StartChase();
        return;
    }
    Play("Walk_Back");
    // The spring has to be off during the walk, or it would pull against the tween that moves the
    // nominee.
    SetJointEnabled(false);
    auto* target = podiumTarget.get();
    if (!target) return;
    // With a speed-based tween the third argument is a speed, not a duration: 6 units at 3.0 take
    // 2 s.
    tween::Move(transform(), target->position(), walkSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] {
            Play("Idle_Back");
            RxTimerExtension::AttachRxTimer(*this, awardWaitTime, [this] {
                if (auto* take = takeTrophyTrigger.get()) take->SetEnabled(true);
                SetJointEnabled(true);
                // Moves the spring's anchor to the standing place; with the old anchor the joint
                // would pull the nominee back towards its seat.
                if (auto* joint = springJoint.get()) {
                    const engine::Vector3 p = transform().localPosition();
                    joint->SetConnectedAnchor({p.x, p.y});
                }
            });
        });
}

// Shared by the normal take and the chase. Resetting the local pose after the re-parenting puts
// the trophy exactly on the holder, whatever pose it had before.
void NomineeController::HoldTrophy(TrophyInteractable& trophy) {
    trophy.TakenByNominee();
    if (auto* holder = trophyContainer.get()) {
        trophy.transform().SetParent(holder, false);
        trophy.transform().SetLocalPosition({0, 0, 0});
        trophy.transform().SetLocalRotation(engine::Quaternion::identity());
        trophy.transform().SetLocalScale({1, 1, 1});
    }
}

void NomineeController::TakeTrophy(TrophyInteractable& trophy) {
    SetJointEnabled(false);
    UseSkeleton(walkSkeleton.get(), backSkeleton.get());
    HoldTrophy(trophy);
    CarryTrophy();
}

void NomineeController::CarryTrophy() {
    Play("Walk_HoldingTrophy");
    if (auto* agent = navAgent.get())
        agent->SetDestination({walkTarget.x, walkTarget.y},
                              engine::LiveHandler<void(bool)>::Bind(this, [this](bool) { JumpOntoPlatform(); }));
    // Keeps a single facing subscription even if carrying starts twice. The step reads
    // updateFacing each frame, so JumpOntoPlatform can silence it by clearing the flag without
    // disposing of it.
    if (!facingStep_.IsDisposed()) return;
    facingStep_ = engine::UpdateAsObservable(*this).Subscribe(*this, [this] {
        if (!updateFacing) return;
        FaceRight(walkTarget.x >= transform().position().x);
    });
}

void NomineeController::JumpOntoPlatform() {
    // Cleared before turning left, or the facing step could turn the nominee back on the next
    // frame.
    updateFacing = false;
    FaceRight(false);
    Play("JumpUp");
    // From here the tweens own the position. The body and trigger go off so that contacts cannot
    // start another cheer or take, and the agent goes off so that it does not steer against the
    // jump.
    if (auto* body = bodyCollider.get()) body->SetEnabled(false);
    if (auto* take = takeTrophyTrigger.get()) take->SetEnabled(false);
    if (auto* agent = navAgent.get()) agent->SetEnabled(false);
    RxTimerExtension::AttachRxTimer(*this, jumpDelay, [this] {
        if (auto* s = shadow.get()) tween::Scale(*s, 0.0f, shadowShrinkTime).SetEase(engine::Ease::Linear);
        // Two motions overlap for the same jumpTime: the skeleton arcs up to platformHeight in
        // local space while the root moves to jumpTarget. They have to stay equal in length to
        // land together.
        if (auto* front = walkSkeleton.get())
            tween::LocalJump(front->transform(), {0, platformHeight, 0}, jumpPower, 1, jumpTime).SetEase(engine::Ease::Linear);
        tween::Move(transform(), jumpTarget, jumpTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] {
            Play("Idle_HoldingTrophy");
            ModelViewControllerExtension::SendCommand(*this, Command::SwitchLightStatusCommand(ELightStatus::ManualControl));
            // Sent only after the move is complete, so the world pose kept by the re-parenting is
            // the landing pose.
            ModelViewControllerExtension::SendCommand(*this, Command::ParentNomineeCommand(&transform()));
        });
    });
}

void NomineeController::StartChase() {
    UseSkeleton(walkSkeleton.get(), backSkeleton.get());
    if (auto* manager = Modules::GameManager::InstanceOrNull())
        if (auto* adam = manager->GetMainActor<WaitForAwardMainActorController>()) adamTransform = &adam->transform();
    // Seeds the last aim with the nominee's own position, so the first run starts only when Adam
    // is farther away than the threshold; at 2 units with a threshold of 3 the nominee just turns
    // to face him.
    walkTarget = transform().position();
    chasing = true;
    if (updateSubscribed) return;
    updateSubscribed = true;
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { ChaseStep(); });
}

void NomineeController::ChaseStep() {
    if (!chasing) return;
    auto* adam = adamTransform.get();
    if (!adam) return;
    const engine::Vector3 a = adam->position();
    FaceRight(a.x >= transform().position().x);
    // Measures how far Adam has moved from the last aim, not from the nominee, which avoids a new
    // path every frame. With 3.0, a shift of 2.9 keeps the path and 3.1 replaces it.
    if ((a - walkTarget).magnitude() <= repathDistanceThreshold) return;
    walkTarget = a;
    Play("Run");
    if (auto* agent = navAgent.get())
        agent->SetDestination({a.x, a.y}, engine::LiveHandler<void(bool)>::Bind(this, [this](bool) {
                                  // Reaching the end of a path does not end the chase: chasing
                                  // stays true, so the next re-aim starts the run again.
                                  if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
                                  if (auto* ag = navAgent.get()) ag->Stop();
                              }));
}

void NomineeController::OnCaughtAdam() {
    // Cleared before the carry begins, or ChaseStep could send the agent after Adam again.
    chasing = false;
    auto* adam = adamTransform.get() ? adamTransform->gameObject().GetComponent<WaitForAwardMainActorController>() : nullptr;
    if (adam && adam->hasTrophy) {
        if (auto* trophy = adam->ReturnTrophy()) HoldTrophy(*trophy);
    } else {
        D::Err("Chase complete but Adam isn't holding a trophy");
    }
    CarryTrophy();
}

}  // namespace Codes::Levels::L013::Container::ViewController

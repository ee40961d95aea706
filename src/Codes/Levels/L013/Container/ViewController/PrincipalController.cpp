/*
 * Moves the principal through three states. At home he answers drops and cheer calls with timed
 * animations, a stolen trophy sends him chasing, the reclaim trigger turns him back, and the nav
 * callback returns him to Default. UpdateChase runs every frame and acts by state, comparing
 * Adam's position with the aim that ChaseAdam left in cacheWalkTarget. A reclaimed trophy stays in
 * heldTrophy from the contact until he is home, and that reference decides both his walk clip and
 * whether a trophy is restored.
 */
#include "Codes/Levels/L013/Container/ViewController/PrincipalController.h"

#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"
#include "Codes/Levels/L013/WaitForAwardMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L013::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using Direction = Common::Characters::Spine::SpineBaseController::Direction;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;

void PrincipalController::Play(const std::string& clip, bool restart) {
    if (auto* spine = spineController.get()) spine->ForcePlayAnimation(clip, 1.0f, true, false, restart);
}

// Joint and body switch together: off before he leaves, so the spring does not hold him at his
// place, and on again once he is back.
void PrincipalController::SetHomeParts(bool enabled) {
    if (auto* joint = springJoint.get()) joint->SetEnabled(enabled);
    if (auto* body = bodyCollider.get()) body->SetEnabled(enabled);
}

void PrincipalController::Start() {
    // Captured before any chase can move him, since both the way home and the final placement
    // depend on it.
    homeLocalPosition = transform().localPosition();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDropTrophyArgs>::Create(this, [this](Sender, const Event::NotifyDropTrophyArgs&) { OnDropTrophy(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCheerArgs>::Create(this, [this](Sender, const Event::NotifyCheerArgs&) { OnCheer(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyStoleTrophyArgs>::Create(this, [this](Sender, const Event::NotifyStoleTrophyArgs&) { OnStoleTrophy(); }));
    if (auto* reclaim = reclaimTrophyTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(reclaim->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<WaitForAwardMainActorController>()) OnReclaimTriggerEnter();
        });
        // Closed until a theft, so Adam walking past does not count as a catch.
        reclaim->SetEnabled(false);
    }
    engine::UpdateAsObservable(*this).Subscribe(*this, [this] { UpdateChase(); });
}

void PrincipalController::OnDropTrophy() {
    // Counted before the test, so the first drop is number 1. With an interval of 3, drops 1 and 2
    // pull out, 3 cheers and 4 pulls out again. PullsOut tests for 0 first, which avoids a
    // division by zero.
    ++currentTrophyNum;
    if (PullsOut(currentTrophyNum, alternatePullOutInterval)) {
        Play("PullOut");
        RxTimerExtension::AttachRxTimer(*this, pullOutTime, [this] {
            if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
        });
    } else {
        Cheer();
    }
}

void PrincipalController::OnCheer() {
    if (state == EPrincipalState::Default) Cheer();
}

void PrincipalController::Cheer() {
    Play("Cheer_In");
    RxTimerExtension::AttachRxTimer(*this, cheerInTime, [this] {
        Play("Cheer_Hold");
        RxTimerExtension::AttachRxTimer(*this, cheerTime, [this] {
            if (auto* spine = spineController.get()) spine->ForcePlayAnimationByTrack("Cheer_Out", 0, 1.0f, true, false, true);
            RxTimerExtension::AttachRxTimer(*this, cheerOutTime, [this] {
                if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
            });
        });
    });
}

void PrincipalController::OnStoleTrophy() {
    state = EPrincipalState::Chasing;
    SetHomeParts(false);
    // Adam is looked up only while the reference is empty, so later thefts reuse it. This has to
    // come before ChaseAdam, which returns without an aim when the reference is null.
    if (!adamTransform.get())
        if (auto* manager = Modules::GameManager::InstanceOrNull())
            if (auto* adam = manager->GetMainActor<WaitForAwardMainActorController>()) adamTransform = &adam->transform();
    if (auto* reclaim = reclaimTrophyTrigger.get()) reclaim->SetEnabled(true);
    ChaseAdam();
}

void PrincipalController::ChaseAdam() {
    auto* adam = adamTransform.get();
    if (!adam) return;
    cacheWalkTarget = adam->position();
    // Passes false for restart because this also runs on every re-aim, where restarting the clip
    // would make the run cycle stutter.
    Play("Run", false);
    if (auto* agent = polyNavAgent.get())
        agent->SetDestination({cacheWalkTarget.x, cacheWalkTarget.y},
                              engine::LiveHandler<void(bool)>::Bind(this, [this](bool) { StopWalking(); }));
}

void PrincipalController::StopWalking() {
    if (auto* spine = spineController.get()) spine->Act(EActionType::Idle);
    if (auto* agent = polyNavAgent.get()) agent->Stop();
}

void PrincipalController::UpdateChase() {
    // Applies on the chase and on the way home. Facing follows the next path point instead of the
    // destination, so he looks where he is stepping when the path bends around something.
    if (state != EPrincipalState::Default)
        if (auto* agent = polyNavAgent.get())
            if (auto* spine = spineController.get())
                spine->SetFaceDirection(agent->nextPoint().x >= transform().position().x ? Direction::Right : Direction::Left);
    if (state != EPrincipalState::Chasing) return;
    auto* adam = adamTransform.get();
    // The comparison is strict and uses the last aim: with a threshold of 2.0, a shift of exactly
    // 2.0 keeps the path and 2.5 plans a new one.
    if (adam && (adam->position() - cacheWalkTarget).magnitude() > repathDistanceThreshold) ChaseAdam();
}

void PrincipalController::OnReclaimTriggerEnter() {
    auto* adam = adamTransform.get() ? adamTransform->gameObject().GetComponent<WaitForAwardMainActorController>() : nullptr;
    if (!adam || !adam->hasTrophy) {
        D::Err("Principal chase finished but Adam wasn't holding a trophy.");
        ReturnHome();
        return;
    }
    // Stored before ReturnHome, which reads heldTrophy to choose the walk clip. If ReturnTrophy
    // yields null, he walks home with the plain walk.
    heldTrophy = adam->ReturnTrophy();
    if (auto* trophy = heldTrophy.get()) {
        trophy->TakenByNominee();
        trophy->transform().SetParent(trophyContainer.get(), false);
        trophy->transform().SetLocalPosition({0, 0, 0});
        trophy->transform().SetLocalRotation(engine::Quaternion::identity());
        trophy->transform().SetLocalScale({1, 1, 1});
    }
    ReturnHome();
    if (auto* reclaim = reclaimTrophyTrigger.get()) reclaim->SetEnabled(false);
}

void PrincipalController::ReturnHome() {
    // Leaving Chasing stops UpdateChase from re-aiming at Adam, which would replace the path home.
    state = EPrincipalState::Returning;
    cacheWalkTarget = homeLocalPosition;
    if (heldTrophy.get())
        Play("Walk_WithTrophy");
    else if (auto* spine = spineController.get())
        spine->Act(EActionType::Walk);
    if (auto* agent = polyNavAgent.get())
        agent->SetDestination({homeLocalPosition.x, homeLocalPosition.y},
                              engine::LiveHandler<void(bool)>::Bind(this, [this](bool) { OnReturnedHome(); }));
}

void PrincipalController::OnReturnedHome() {
    StopWalking();
    state = EPrincipalState::Default;
    SetHomeParts(true);
    // Puts him exactly on his starting place, since the callback also comes when the path ended
    // short of it. The agent is stopped first so that it does not carry him off again.
    transform().SetLocalPosition(homeLocalPosition);
    if (auto* spine = spineController.get()) spine->SetFaceDirection(Direction::Left);
    if (auto* trophy = heldTrophy.get()) {
        trophy->RestoreToPodium();
        // Cleared after the restore, so a later return without a trophy does not restore this one
        // a second time.
        heldTrophy = nullptr;
    }
}

}  // namespace Codes::Levels::L013::Container::ViewController

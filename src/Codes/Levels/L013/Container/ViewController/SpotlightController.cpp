/*
 * Drives the stage beam as a chain of callbacks keyed on the model's LightStatus: a timer, tween,
 * animator state or trigger contact finishes one step and starts the next or sends a command.
 * Dispatch is synchronous, so once OnIntroductionEnter has subscribed, a status change has already
 * run OnLightStatusChanged when SendCommand returns. The flags incrementWalkNum and useAdamReset
 * carry what an earlier status leaves for the next ManualControl. Update and FixedUpdate act on
 * trackTarget, lockout and the live status, so those must be set before the beam is handed over.
 */
#include "Codes/Levels/L013/Container/ViewController/SpotlightController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L013/Container/ViewController/NomineeController.h"
#include "Codes/Levels/L013/Container/ViewController/SpecialAudienceController.h"
#include "Codes/Levels/L013/Gameplay/SpecialAudienceSpineLocator.h"
#include "Codes/Levels/L013/WaitForAwardMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L013::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// The index is not checked here, so the caller must pass 0 to 2. The hashes are computed once, on
// the first call.
int DoMoveHash(int walk) {
    static const int hashes[3] = {engine::Animator::StringToHash("DoMove1"), engine::Animator::StringToHash("DoMove2"),
                                  engine::Animator::StringToHash("DoMove3")};
    return hashes[walk];
}
}  // namespace

int SpotlightController::EllipseWidthId() {
    static const int id = engine::Shader::PropertyToID("_EllipseWidth");
    return id;
}

// Gives 0 when the renderer or its material is absent, so a width tween then starts from a closed
// cone.
float SpotlightController::GetConeWidth() const {
    auto* cone = coneRenderer.get();
    if (!cone) return 0.0f;
    auto material = cone->sharedMaterial();
    return material ? material->GetFloat(EllipseWidthId()) : 0.0f;
}

void SpotlightController::SetConeWidth(float width) {
    auto* cone = coneRenderer.get();
    if (!cone) return;
    if (auto material = cone->material()) material->SetFloat(EllipseWidthId(), width);
}

// Starts from the current width, so a change made halfway through another goes on from where the
// cone stands. The duration is shutterTime whatever the distance, a fact LockOnSpecialAudience
// relies on. An empty onComplete is allowed and attaches nothing.
void SpotlightController::TweenConeWidth(float to, std::function<void()> onComplete) {
    auto t = tween::Float(GetConeWidth(), to, shutterTime, [this](float w) { SetConeWidth(w); })
                 .SetEase(engine::Ease::InOutSine)
                 .SetTarget(*this);
    if (onComplete) t.OnComplete(*this, std::move(onComplete));
}

void SpotlightController::ShowTrigger(const engine::Ref<engine::Collider2D>& trigger, bool shown) {
    if (auto* t = trigger.get()) t->SetEnabled(shown);
}

void SpotlightController::Start() {
    // Home is wherever the beam stands in the scene, so it must be read before the first walk
    // moves it. OnFinishResetMove returns here.
    if (auto* locator = lightLocator.get()) homeLocalPosition = locator->localPosition();
    if (auto* animator = spotlightAnimator.get()) animator->SetEnabled(false);
    ShowTrigger(mainSpotlightTrigger, false);
    ShowTrigger(weakSpotlightTrigger, false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAddSpotlightForceArgs>::Create(
                   this, [this](Sender, const Event::NotifyAddSpotlightForceArgs& a) { adamForce = a.force; }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFinishResetMoveArgs>::Create(
                   this, [this](Sender, const Event::NotifyFinishResetMoveArgs&) { OnFinishResetMove(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFoundSpecialAudienceArgs>::Create(
                   this, [this](Sender, const Event::NotifyFoundSpecialAudienceArgs&) { OnFoundSpecialAudience(); }));
    if (auto* main = mainSpotlightTrigger.get())
        engine::OnTriggerEnter2DAsObservable(main->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other) OnMainTriggerEnter(*other);
        });
    // Both weak handlers filter on the marker component, so a passing nominee or prop neither
    // starts a hover nor cancels one.
    if (auto* weak = weakSpotlightTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(weak->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::SpecialAudienceSpineLocator>()) OnWeakTriggerEnter(*other);
        });
        engine::OnTriggerExit2DAsObservable(weak->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::SpecialAudienceSpineLocator>()) OnWeakTriggerExit(*other);
        });
    }
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
    StartIdle();
}

// Status changes are followed from the introduction on, not from Start. Without a live model
// nothing is subscribed.
void SpotlightController::OnIntroductionEnter() {
    if (auto* model = WaitForAwardContainer::LiveModel())
        model->LightStatus.Subscribe(*this, [this](ELightStatus s) { OnLightStatusChanged(s); });
}

void SpotlightController::StartIdle() {
    if (auto* animator = spotlightAnimator.get()) animator->SetEnabled(false);
    // The old rest is dropped before a new one starts; two running timers would each start a walk.
    idleTimer.DisposableTimer.Dispose();
    idleTimer = RxTimerExtension::AttachRxTimer(*this, idleTime, [this] { StartNextWalk(); });
}

void SpotlightController::StartNextWalk() {
    // With every start point used up no new timer is made, so the cycle stops here. With three
    // points, walk numbers 0, 1 and 2 run and 3 returns.
    if (currentWalkNum >= static_cast<int>(moveStartPos.size())) return;
    // Sent before the checks below, so the trophy event goes out even when the beam or the start
    // point is absent.
    ModelViewControllerExtension::SendCommand(*this, Command::DropTrophyCommand());
    auto* locator = lightLocator.get();
    auto* start = moveStartPos[static_cast<size_t>(currentWalkNum)].get();
    if (!locator || !start) return;
    tween::Kill(*locator);
    // Speed-based, so the third argument is units per second: 6 units at a tweenSpeed of 2 take 3
    // seconds.
    tween::LocalMove(*locator, start->localPosition(), tweenSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { OnReachedWalkStart(); });
}

void SpotlightController::OnReachedWalkStart() {
    // The status goes first because its handler enables the animator, which Start, StartIdle or an
    // earlier status had switched off; the trigger then reaches a running animator.
    ModelViewControllerExtension::SendCommand(*this, Command::SwitchLightStatusCommand(ELightStatus::AnimatorControl));
    if (currentWalkNum >= 0 && currentWalkNum < 3)
        if (auto* animator = spotlightAnimator.get()) animator->SetTrigger(DoMoveHash(currentWalkNum));
    // The walk is marked here but counted only when ManualControl arrives. Adam taking the beam in
    // between clears the mark, so currentWalkNum stays and the same search is repeated.
    incrementWalkNum = true;
}

void SpotlightController::OnLightStatusChanged(ELightStatus status) {
    auto* animator = spotlightAnimator.get();
    switch (CheckedEnum(status, 4, "lightStatus")) {
        case ELightStatus::ManualControl: EnterManualControl(); break;
        case ELightStatus::AnimatorControl:
            if (animator) animator->SetEnabled(true);
            break;
        case ELightStatus::NomineeControl:
            if (animator) animator->SetEnabled(false);
            if (auto* main = mainSpotlightTrigger.get()) {
                main->SetEnabled(true);
                main->transform().SetLocalScale({0, 0, 0});
                tween::Scale(main->transform(), engine::Vector3(1, 1, 1), 0.0f);
            }
            break;
        case ELightStatus::AdamControl:
            if (animator) animator->SetEnabled(false);
            // A move to a start point or back home may still be running, and it would pull the
            // beam against Adam's steering. The rest timer goes for the same reason: its end would
            // call StartNextWalk during the ride.
            if (auto* locator = lightLocator.get()) tween::Kill(*locator);
            idleTimer.DisposableTimer.Dispose();
            SetConeWidth(adamControlConeWidthSmall);
            ShowTrigger(weakSpotlightTrigger, true);
            incrementWalkNum = false;
            useAdamReset = true;
            break;
    }
}

// Ends either a nominee's call or Adam's ride; useAdamReset tells which. Both ways lead to
// FinishResetMoveCommand, and so to OnFinishResetMove. Each flag is cleared as it is used, so it
// affects one return only.
void SpotlightController::EnterManualControl() {
    ShowTrigger(mainSpotlightTrigger, false);
    ShowTrigger(weakSpotlightTrigger, false);
    // Update would otherwise keep placing the beam at the person and override the way home.
    trackTarget = nullptr;
    if (useAdamReset) {
        useAdamReset = false;
        TweenConeWidth(0.0f, [this] { ModelViewControllerExtension::SendCommand(*this, Command::FinishResetMoveCommand()); });
    } else if (auto* animator = spotlightAnimator.get()) {
        animator->SetEnabled(true);
    }
    // After the first nominee's call currentWalkNum goes from 0 to 1; after a ride that cut the
    // search short it stays 0.
    if (incrementWalkNum) {
        incrementWalkNum = false;
        ++currentWalkNum;
    }
}

void SpotlightController::OnFinishResetMove() {
    auto* locator = lightLocator.get();
    if (!locator) return;
    const engine::Vector3 d = locator->localPosition() - homeLocalPosition;
    // Compares squared length, so the limit is a distance of 0.00001 units: an offset of 0.000001
    // squares to 1e-12 and counts as home. The rest then starts at once, without a move of no
    // length.
    if (d.sqrMagnitude() < 1e-10f) {
        StartIdle();
        return;
    }
    tween::LocalMove(*locator, homeLocalPosition, tweenSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] { StartIdle(); });
}

void SpotlightController::OnMainTriggerEnter(engine::Collider2D& other) {
    auto* model = WaitForAwardContainer::LiveModel();
    // The status check matters because StartTracking also shows the main trigger during Adam's
    // ride, and a nominee touched then must not be called.
    if (!model || model->LightStatus.Value() != ELightStatus::NomineeControl) return;
    auto& go = other.gameObject();
    const bool expected = currentWalkNum < 2 ? go.GetComponent<NomineeController>() != nullptr
                                             : go.GetComponent<WaitForAwardMainActorController>() != nullptr;
    if (expected) CallNominee(other);
}

void SpotlightController::CallNominee(engine::Collider2D& other) {
    D::Log("Calling a nominee!");
    ModelViewControllerExtension::SendCommand(*this, Command::CheerCommand(cheerTime));
    trackTarget = &other.transform();
    // Keeps the gap between beam and person as it was at the touch, so the beam does not jump to
    // the person's centre. With a zero base offset, a beam at x 5 and a person at x 4 give 1; when
    // the person reaches 6 the beam is at 7.
    if (auto* locator = lightLocator.get()) followOffset = baseFollowOffset + locator->position() - other.transform().position();
}

void SpotlightController::Update() {
    auto* locator = lightLocator.get();
    if (!locator) return;
    // Following comes before the clamp, so in AdamControl a followed member cannot draw the beam
    // past the bounds.
    if (auto* target = trackTarget.get()) locator->SetPosition(target->position() + followOffset);
    auto* model = WaitForAwardContainer::LiveModel();
    if (model && model->LightStatus.Value() == ELightStatus::AdamControl) {
        // The bounds are in the beam's local space, unlike the world position set above. With x
        // bounds of -3 to 3, a local x of 4.2 becomes 3; z is left alone.
        engine::Vector3 p = locator->localPosition();
        if (p.x < adamControlXBounds.Min) p.x = adamControlXBounds.Min;
        if (p.x > adamControlXBounds.Max) p.x = adamControlXBounds.Max;
        if (p.y < adamControlYBounds.Min) p.y = adamControlYBounds.Min;
        if (p.y > adamControlYBounds.Max) p.y = adamControlYBounds.Max;
        locator->SetLocalPosition(p);
    }
}

void SpotlightController::FixedUpdate() {
    auto* model = WaitForAwardContainer::LiveModel();
    if (!model || model->LightStatus.Value() != ELightStatus::AdamControl || lockout) return;
    // adamForce keeps its last value until another force event replaces it, so one event goes on
    // pushing at every physics step.
    if (auto* body = lightRigidbody.get()) body->AddForce(adamForce);
}

void SpotlightController::OnWeakTriggerEnter(engine::Collider2D& other) {
    auto* locator = other.gameObject().GetComponent<Gameplay::SpecialAudienceSpineLocator>();
    auto* member = locator ? locator->GetController() : nullptr;
    if (!member || member->IsSpotted()) return;
    // Held as a Ref and read again when the timer ends, since the collider may be gone by then.
    engine::Ref<engine::Collider2D> target(&other);
    // The new timer is remembered in place of the last one, which goes on.
    hoverTimer = RxTimerExtension::AttachRxTimer(*this, specialAudienceHoverTime, [this, target] {
        if (auto* t = target.get()) LockOnSpecialAudience(*t);
    });
}

void SpotlightController::OnWeakTriggerExit(engine::Collider2D&) { hoverTimer.DisposableTimer.Dispose(); }

void SpotlightController::LockOnSpecialAudience(engine::Collider2D& member) {
    auto* locator = lightLocator.get();
    if (!locator) return;
    // Stops FixedUpdate from adding force, and the velocity is zeroed next, so the body does not
    // drift while the tween moves the beam.
    lockout = true;
    if (auto* body = lightRigidbody.get()) body->SetVelocity({0, 0});
    engine::Vector3 target = member.transform().position();
    // LocalMove works in the parent's space, so the member's world position is converted first;
    // without a parent the two are the same.
    if (auto* parent = locator->parent()) target = parent->InverseTransformPoint(target);
    const float distance = (target - locator->localPosition()).magnitude();
    // A speed of zero or less gives a move of no length rather than a division by zero.
    const float moveTime = tweenSpeed > 0.0f ? distance / tweenSpeed : 0.0f;
    engine::Ref<engine::Transform> memberRef(&member.transform());
    auto track = [this, memberRef] {
        if (auto* m = memberRef.get()) StartTracking(*m);
    };
    tween::Kill(*locator);
    auto move = tween::LocalMove(*locator, target, moveTime).SetEase(engine::Ease::Linear);
    // Tracking waits for the longer of the two tweens. At speed 2 and a shutterTime of 0.5, a
    // distance of 3 takes 1.5 seconds, so the move's end starts it; a distance of 0.6 takes 0.3
    // seconds, so the cone's end does.
    if (moveTime > shutterTime) {
        move.OnComplete(*this, track);
        TweenConeWidth(adamControlConeWidthLarge, nullptr);
    } else {
        TweenConeWidth(adamControlConeWidthLarge, track);
    }
}

void SpotlightController::StartTracking(engine::Transform& member) {
    ShowTrigger(mainSpotlightTrigger, true);
    trackTarget = &member;
}

// Clearing lockout lets FixedUpdate apply Adam's force again, and clearing trackTarget stops
// Update from holding the beam on the member.
void SpotlightController::OnFoundSpecialAudience() {
    trackTarget = nullptr;
    lockout = false;
    TweenConeWidth(adamControlConeWidthSmall, nullptr);
}

void SpotlightAnimatorStateBehavior::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    D::Log("Light move complete! Going to nominee control.");
    if (resetMove)
        ModelViewControllerExtension::SendCommand(*this, Command::FinishResetMoveCommand());
    else
        ModelViewControllerExtension::SendCommand(*this, Command::SwitchLightStatusCommand(ELightStatus::NomineeControl));
}

}  // namespace Codes::Levels::L013::Container::ViewController

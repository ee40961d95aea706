/*
 * Wires the road's scene objects together: each Start hooks its controller to a collider trigger,
 * to the model's Adam state or to an event, and the handlers answer by moving objects or sending
 * commands. The longest chain starts with the tyre hitting a crow: the crow circles and asks for a
 * check, a power line with no perched crow left sends its crows away and reports a clear, and the
 * end rule counts clears until it triggers End. Crow state links these steps, so it has to change
 * before the check goes out. Tweens carry the flights, and their completion callbacks start the
 * next step.
 */
#include "Codes/Levels/L074/Container/ViewController/RoadsideControllers.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L074/Gameplay/Locators.h"
#include "Codes/Levels/L074/RoadsideMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Format.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L074::Container::ViewController {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;

// ---------------------------------------------------------------- the car and the tyre

void BrokenCarController::Start() {
    // The detach spot stays hidden until OnBackTireLeftGround shows it, so the tyre can't be taken
    // off while the car still stands on it.
    if (auto* spot = detachTireInteractableTransform.get()) spot->gameObject().SetActive(false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyDetachTireArgs>::Create(this, [this](Sender, const Event::NotifyDetachTireArgs&) { OnDetachTire(); }));
    if (auto* wheel = backTireCollider.get()) {
        engine::OnTriggerExit2DAsObservable(wheel->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            // Only leaving a collider whose object carries CarGroundingLocator counts as being
            // lifted; the wheel's trigger parting from anything else changes nothing.
            if (other && other->gameObject().GetComponent<Gameplay::CarGroundingLocator>()) OnBackTireLeftGround();
        });
    }
}

void BrokenCarController::OnBackTireLeftGround() {
    if (auto* spot = detachTireInteractableTransform.get()) spot->gameObject().SetActive(true);
    D::Info("L074: the back wheel is off the ground");
}

void BrokenCarController::OnDetachTire() {
    if (auto* drawn = backTireRenderer.get()) drawn->gameObject().SetActive(false);
    if (auto* loose = tireInteractableTransform.get()) loose->gameObject().SetActive(true);
    D::Info("L074: the tyre is off the car");
}

void TireController::Start() {
    if (auto* item = tireInteractableTransform.get())
        if (auto* body = tireBodyTransform.get()) interactableOffset = item->localPosition() - body->localPosition();
    if (auto* model = RoadsideContainer::StartingModel())
        model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void TireController::Update() {
    auto* item = tireInteractableTransform.get();
    auto* body = tireBodyTransform.get();
    // The position is copied instead of parenting the item to the body, so the item keeps up even
    // while the body hangs under another parent.
    if (item && body) item->SetPosition(body->position() + interactableOffset);
}

void TireController::OnAdamStateChanged(EAdamState state) {
    if (state != EAdamState::Walking) return;
    // Passing true keeps the body's place in the world through the change of parent, so the tyre
    // doesn't jump when it leaves Adam's hands.
    if (auto* body = tireBodyTransform.get()) body->SetParent(&transform(), true);
}

// ---------------------------------------------------------------- the moose

void MooseController::Start() {
    if (auto* kick = kickCollider.get()) {
        engine::OnTriggerEnter2DAsObservable(kick->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<RoadsideMainActorController>()) OnKickColliderEntered(other->gameObject().transform());
        });
    }
}

void MooseController::OnKickColliderEntered(engine::Transform& adam) {
    // Flying is sent before the flight starts because the flight's completion sends Walking; the
    // state has to pass through the two in that order.
    Send<Command::SwitchAdamStateCommand>(EAdamState::Flying);
    LaunchAdam(adam);
    Kick();
}

// Moves Adam by sampling flightPath at t, which runs evenly from 0 to 1 over flightTime: with 2
// seconds, t is 0.25 after half a second. If a second kick came at 1.5 seconds and the first tween
// were left alive, it would send Walking 0.5 seconds into the new flight.
void MooseController::LaunchAdam(engine::Transform& adam) {
    // A new kick ends the flight that runs, without its Walking: the new flight sends it.
    if (flight_.IsActive()) flight_.Kill();
    D::Info("L074: the moose kicks Adam");
    // The tween outlives this call, so it holds a Ref and looks Adam up on each step. If he is
    // gone, the fraction still advances and Walking is still sent at the end.
    engine::Ref<engine::Transform> a(&adam);
    flight_ = engine::tween::Float(0.0f, 1.0f, flightTime, [this, a](float t) {
                  flightFraction = t;
                  auto* path = flightPath.get();
                  if (auto* live = a.get(); live && path) live->SetPosition(path->PositionAt(t));
              })
                  .SetEase(engine::Ease::Linear)
                  .SetTarget(*this)
                  .OnComplete(*this, [this] {
                      D::Info("L074: Adam lands");
                      Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
                  });
}

void MooseController::Kick() {
    auto* picture = mooseRendererTransform.get();
    if (!picture) return;
    engine::Transform* p = picture;
    const float half = kickTime * 0.5f;
    engine::tween::LocalMoveX(*picture, kickDist, half).SetEase(engine::Ease::OutQuad).SetTarget(*picture).OnComplete(*this, [p, half] {
        engine::tween::LocalMoveX(*p, 0.0f, half).SetEase(engine::Ease::InQuad).SetTarget(*p);
    });
}

// ---------------------------------------------------------------- distance markers

void DistanceMarkerController::Start() {
    if (auto* model = RoadsideContainer::StartingModel())
        model->adamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
}

void DistanceMarkerController::OnAdamStateChanged(EAdamState state) {
    if (state != EAdamState::Walking) return;
    if (auto* sign = distanceMarkerInteractableTransform.get()) sign->SetParent(&transform(), true);
}

// ---------------------------------------------------------------- zone triggers

void ZoneChangeController::Start() {
    if (auto* trigger = zoneChangeTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<RoadsideMainActorController>()) OnZoneTriggerEntered();
        });
    }
}

// Sent on each entry without comparing newZone with the zone already active, so entering the same
// trigger twice sends the same zone twice.
void ZoneChangeController::OnZoneTriggerEntered() { Send<Command::SwitchActiveZoneCommand>(newZone); }

// ---------------------------------------------------------------- crows

const int CrowController::StartFlyHash = engine::Animator::StringToHash("StartFly");
const int CrowController::ReturnToPerchHash = engine::Animator::StringToHash("ReturnToPerch");

void CrowController::Start() {
    if (auto* box = hurtBox.get()) {
        engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::TireColliderLocator>())
                OnHurtBoxEntered(other->gameObject().transform().position());
        });
    }
}

void CrowController::OnHurtBoxEntered(const engine::Vector3& hitPosition) {
    // A crow that already circles or leaves ignores the hit; otherwise its half circle count would
    // start again from 0.
    if (crowState != ECrowState::Perched) return;
    // The state must be Circling before the check is sent, or the power line would still find this
    // crow perched and the last hit on a line would never clear it.
    StartCircling(hitPosition);
    Send<Command::CheckCrowLeaveCommand>();
}

// Chooses the first turning point by comparing the hit with this object's x, not the body's. For a
// crow at x 10 hit from x 9, fromLeft is true: it flies to the right point, then
// FlyHalfCircle(true) heads left. A hit at exactly x 10 counts as coming from the right.
void CrowController::StartCircling(const engine::Vector3& hitPosition) {
    arcUp = true;
    crowState = ECrowState::Circling;
    numHalfCircles = 0;
    if (auto* box = hurtBox.get()) box->gameObject().SetActive(false);
    if (auto* animator = crowAnimator.get()) animator->SetTrigger(StartFlyHash);
    D::Info(engine::Format("L074: {0} takes off", gameObject().name()));
    auto* body = crowBodyTransform.get();
    // Away from the tyre: a hit from the left sends the crow to the right turning point first.
    const bool fromLeft = hitPosition.x < transform().position().x;
    auto* first = (fromLeft ? rightCircleTarget : leftCircleTarget).get();
    if (!body || !first) return;
    const engine::Vector3 to = first->localPosition();
    FaceTowardsX(to.x);
    // With SetSpeedBased, flySpeed is units per second and not a duration: a turning point 10
    // units away takes 2 seconds at speed 5.
    engine::tween::LocalMove(*body, to, flySpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::InQuad)
        .SetTarget(*body)
        .OnComplete(*this, [this, fromLeft] { FlyHalfCircle(fromLeft); });
}

// Builds one arc from two tweens on the same body: x runs evenly to the target while y rises to
// the peak and returns in two equal halves. With a target y of 0, a height of 5 and a time of 1
// second, y reaches 5 at 0.5 seconds, or -5 when arcUp is false. Only the x tween's end moves on
// to the next arc.
void CrowController::FlyHalfCircle(bool toLeft) {
    auto* body = crowBodyTransform.get();
    auto* target = (toLeft ? leftCircleTarget : rightCircleTarget).get();
    if (!body || !target) return;
    const engine::Vector3 to = target->localPosition();
    FaceTowardsX(to.x);
    // Clears what is left of the last arc's y tween, which is due to end together with its x
    // tween; two y tweens at once would pull the body both ways.
    StopBodyTweens();
    const float half = circleHalfFlyTime * 0.5f;
    const float peak = arcUp ? to.y + circleFlyHeight : to.y - circleFlyHeight;
    engine::Transform* b = body;
    const float backY = to.y;
    engine::tween::LocalMoveY(*body, peak, half).SetEase(engine::Ease::OutQuad).SetTarget(*body).OnComplete(*this, [this, b, backY, half] {
        engine::tween::LocalMoveY(*b, backY, half).SetEase(engine::Ease::InQuad).SetTarget(*b);
    });
    engine::tween::LocalMoveX(*body, to.x, circleHalfFlyTime)
        .SetEase(engine::Ease::Linear)
        .SetTarget(*body)
        .OnComplete(*this, [this, toLeft] { OnHalfCircleDone(toLeft); });
}

void CrowController::OnHalfCircleDone(bool wasToLeft) {
    // DoLeaveFly may have changed the state in the meantime; a crow on its way out must not begin
    // another arc.
    if (crowState != ECrowState::Circling) return;
    arcUp = !arcUp;
    ++numHalfCircles;
    // The count is raised first, so a setting of 6 gives six arcs: after the fifth, 5 < 6 starts
    // one more, and after the sixth the crow goes home. The check comes after an arc, so even a
    // setting of 0 flies one.
    if (numHalfCircles < circleFlyHalfCircleCount)
        FlyHalfCircle(!wasToLeft);
    else
        FlyBackToPerch();
}

void CrowController::FlyBackToPerch() {
    // Perched is set when the flight home begins, not on landing. From here on the crow holds its
    // power line back again, though it can't be hit until the hurt box returns.
    crowState = ECrowState::Perched;
    FaceTowardsX(0.0f);
    StopBodyTweens();
    auto* body = crowBodyTransform.get();
    if (!body) return;
    // The perch is local position zero, so the body's parent marks where the crow sits.
    engine::tween::LocalMove(*body, {0, 0, 0}, flySpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::OutQuad)
        .SetTarget(*body)
        .OnComplete(*this, [this] {
            if (auto* box = hurtBox.get()) box->gameObject().SetActive(true);
            if (auto* animator = crowAnimator.get()) animator->SetTrigger(ReturnToPerchHash);
        });
}

void CrowController::DoLeaveFly() {
    crowState = ECrowState::Leaving;
    if (auto* box = hurtBox.get()) box->gameObject().SetActive(false);
    auto* target = leaveTarget.get();
    if (target) FaceTowardsX(target->localPosition().x);
    // Ends a running arc or approach along with its callbacks, so nothing else moves the body
    // during the leaving flight.
    StopBodyTweens();
    auto* body = crowBodyTransform.get();
    if (!body || !target) return;
    engine::tween::LocalMove(*body, target->localPosition(), flySpeed).SetSpeedBased().SetEase(engine::Ease::OutQuad).SetTarget(*body);
}

void CrowController::FaceTowardsX(float x) {
    auto* body = crowBodyTransform.get();
    if (!body) return;
    auto s = body->localScale();
    // A scale of -1 faces right and 1 faces left, which also covers a target at the same x. The x
    // scale is overwritten, so a body sized by its x scale would lose that size.
    s.x = body->localPosition().x < x ? -1.0f : 1.0f;
    body->SetLocalScale(s);
}

void CrowController::StopBodyTweens() {
    if (auto* body = crowBodyTransform.get()) engine::tween::Kill(*body);
}

// ---------------------------------------------------------------- power lines

void PowerLineController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCheckCrowLeaveArgs>::Create(this, [this](Sender, const Event::NotifyCheckCrowLeaveArgs&) {
            OnCheckCrowLeave();
        }));
}

// Needs all crows of the line off their perches at once: with two circling and a third flying
// home, the third counts as perched and nobody leaves. The full check runs before the first
// DoLeaveFly, so a line is never sent off in part. Empty references are skipped, and a line
// without crows clears on its first check.
void PowerLineController::OnCheckCrowLeave() {
    if (levelCleared) return;
    for (auto& crow : crows)
        if (auto* c = crow.get(); c && c->GetCrowState() == ECrowState::Perched) return;
    for (auto& crow : crows)
        if (auto* c = crow.get()) c->DoLeaveFly();
    levelCleared = true;
    D::Info(engine::Format("L074: {0} is cleared", gameObject().name()));
    Send<Command::ClearCrowLevelCommand>();
}

// ---------------------------------------------------------------- the swooping crow

void SwoopingCrowController::Start() {
    if (auto* box = hitBox.get()) {
        engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::TireColliderLocator>()) TryKnockOutTire();
        });
    }
    StartSwoop();
}

void SwoopingCrowController::TryKnockOutTire() {
    auto* model = Model();
    // A loose tyre touching the hit box does nothing; the knock is sent only while Adam's state is
    // HoldingTire.
    if (!model || model->adamState.Value() != EAdamState::HoldingTire) return;
    ++knocksSent;
    Send<Command::KnockOutTireCommand>();
}

void SwoopingCrowController::SetPathPercent(float value) {
    pathPercent = value;
    auto* body = birdBody.get();
    auto* path = flightPath.get();
    if (body && path) body->SetPosition(path->PositionAt(value));
}

void SwoopingCrowController::StartSwoop() {
    // Starts from pathPercent, so InvertPath has to be called before Start: it sets 1 as the start
    // and 0 as the end. The whole of flightTime is used whatever the starting percent.
    engine::tween::Float(pathPercent, invertPath ? 0.0f : 1.0f, flightTime, [this](float v) { SetPathPercent(v); })
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        .OnComplete(*this, [this] { engine::Destroy(&gameObject(), 0); });
}

// ---------------------------------------------------------------- the king crow

void KingCrowController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyClearCrowLevelArgs>::Create(this, [this](Sender, const Event::NotifyClearCrowLevelArgs&) {
            OnClearCrowLevel();
        }));
}

void KingCrowController::OnClearCrowLevel() { ++numClearedLevels; }

// ---------------------------------------------------------------- the end rule

void L074EndRule::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyClearCrowLevelArgs>::Create(this, [this](Sender, const Event::NotifyClearCrowLevelArgs&) {
            OnClearCrowLevel();
        }));
}

void L074EndRule::OnClearCrowLevel() {
    // Keeps its own count instead of reading the king crow's, so it doesn't matter which of the
    // two handles the event first.
    ++clearedLevels;
    const int required = kingCrow.get() ? kingCrow->requiredLevelClears : 4;
    // With 4 required, the first three clears stop here and the fourth goes on; endSent turns away
    // those after it.
    if (endSent || clearedLevels < required) return;
    auto* manager = Modules::GameManager::InstanceOrNull();
    // Leaving before endSent is set means a later clear can still trigger the end once a manager
    // exists.
    if (!manager) return;
    endSent = true;
    D::Info(engine::Format("L074: {0} lines cleared, the road is free", clearedLevels));
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager->GetCurrentFlow()));
}

}  // namespace Codes::Levels::L074::Container::ViewController

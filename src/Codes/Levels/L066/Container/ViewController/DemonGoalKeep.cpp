/*
 * Plays one demon's shot from kick to result and moves the goal camera with it. The group reacts
 * to the model's challenge, activates that demon and launches its ball after a delay. From then on
 * two things drive the ball: Update starts routes, tests for a save and sets the scale, while a
 * routine moves it along the current curve. They work together through isReadyForNextRoute,
 * currentRouteIndex and the progress values. A shot ends in a finish command, sent by the save
 * sequence or at the end of the last route.
 */
#include "Codes/Levels/L066/Container/ViewController/DemonGoalKeep.h"

#include <cmath>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L066 {

using Container::Command::FinishCurrentDemonChallengeCommand;
using Container::Command::ShakeCameraCommand;
using Container::Command::ZoomGoalKeepCameraCommand;
using Container::Event::NotifyZoomGoalKeepCameraArgs;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
constexpr float kNearHittingPoint = 2.5f;
void L066BallUniformScale(engine::Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}
// Unit step in the dive's direction, with y pointing up. Center gives zero, so a ball whose saving
// direction is Center would stay where it is when saved.
engine::Vector2 L066DiveVector(EGoalKeepDirection d) {
    switch (d) {
        case EGoalKeepDirection::Up:
            return {0, 1};
        case EGoalKeepDirection::Down:
            return {0, -1};
        case EGoalKeepDirection::Left:
            return {-1, 0};
        case EGoalKeepDirection::Right:
            return {1, 0};
        default:
            return {0, 0};
    }
}
}  // namespace

// ---- the ball

void DemonBallController::FindParts() {
    if (!sortingGroup) sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    if (!idleRotate) idleRotate = gameObject().GetComponent<Common::TweenAnim::IdleRotateControl>();
}

void DemonBallController::Awake() {
    currentRouteIndex = 0;
    routeProgress = 0.0f;
    isReadyForNextRoute = true;
    FindParts();
}

// The reset also switches the flight step off, so a Launch made before Start would be undone here.
void DemonBallController::Start() {
    L066BallUniformScale(&transform(), transformScaleRange.Min);
    ResetToIdle();
}

// Brings the ball back to the first control point of its first route, or leaves it in place when
// that point is missing. The scale update comes last because it reads totalRouteProgress, which
// must be 0 by then to give the smallest ball and the widest outline.
void DemonBallController::ResetToIdle() {
    FindParts();
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(0);
    if (auto* r = idleRotate.get()) r->multiply = 0.0f;
    transform().SetLocalRotation(engine::Quaternion::identity());
    if (!routes.empty() && routes.front() && !routes.front()->controlPoints.empty() && routes.front()->controlPoints.front())
        transform().SetPosition(routes.front()->controlPoints.front()->position());
    flightStepOn = false;
    totalRouteProgress = 0.0f;
    currentRouteIndex = 0;
    isSaved = false;
    isReadyForNextRoute = true;
    UpdateApproachScale();
}

void DemonBallController::Launch() {
    FindParts();
    if (auto* r = idleRotate.get()) r->multiply = 1.0f;
    // Counted on the first launch alone; later launches just turn the step on again, so
    // flightStepsMade does not go above 1.
    if (!flightStepMade) {
        flightStepMade = true;
        ++flightStepsMade;
    }
    flightStepOn = true;
}

// The per-frame flight step (switched on by Launch, off by a save or a reset).
void DemonBallController::Update() {
    if (!flightStepOn) return;
    UpdateFlight();
    UpdateApproachScale();
}

// Progress p is the share of the whole flight: 1.5 routes flown out of 3 gives 0.5. The scale
// share s is the smaller of p / targetApproxRouteRatio and p, so a ratio of 2 gives 0.25 here,
// while a ratio of 0.5 would give 1 and is held at 0.5. With both ranges at 1 to 2 and s at 0.25,
// the ball is scaled to 1.25 and the outline to 1.75. A ratio of 0 means p is used as it is, which
// avoids the division.
void DemonBallController::UpdateApproachScale() {
    const float count = routes.empty() ? 1.0f : static_cast<float>(routes.size());
    const float p = totalRouteProgress / count;
    float s = targetApproxRouteRatio != 0.0f ? p / targetApproxRouteRatio : p;
    if (s > p) s = p;
    if (s < 0.0f) s = 0.0f;
    L066BallUniformScale(&transform(), transformScaleRange.Min + (transformScaleRange.Max - transformScaleRange.Min) * s);
    L066BallUniformScale(blackOutline.get(), blackOutlineScaleRange.Max - s * (blackOutlineScaleRange.Max - blackOutlineScaleRange.Min));
}

void DemonBallController::UpdateFlight() {
    // The flag is true between routes and false while a routine runs, so one route is flown at a
    // time. Past the last route the index test stops further starts.
    if (isReadyForNextRoute && currentRouteIndex <= static_cast<int>(routes.size()) - 1) FlyRoute(currentRouteIndex);
    auto* target = targetHittingPoint.get();
    if (!target) return;
    const auto a = transform().position(), b = target->position();
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Distance in x and y, with z left out. Exactly 2.5 does not count as near.
    isNearHittingPoint = std::sqrt(dx * dx + dy * dy) < kNearHittingPoint;
    if (!isNearHittingPoint) return;
    // The raised sorting order stays until the next ResetToIdle, even if the ball moves out of
    // range again.
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(1);
    auto* model = Model();
    // Compares the direction held now, not the moment of the key press. A dive begun before the
    // ball came near still saves it if the model has not yet returned to Center.
    if (!model || model->GoalKeepDirection.Value() != targetGoalKeepDirection) return;
    Save();
}

void DemonBallController::Save() {
    // Switched off first, so the next Update does not test the ball again and save it twice.
    flightStepOn = false;
    const engine::Vector2 d = L066DiveVector(targetGoalKeepDirection);
    const engine::Vector3 at = transform().localPosition();
    if (goalKeepVFX && targetHittingPoint) {
        auto& vfx = engine::Instantiate(*goalKeepVFX, targetHittingPoint->position(), engine::Quaternion::identity());
        vfx.transform().SetParent(transform().parent(), true);
    }
    Send<ZoomGoalKeepCameraCommand>();
    isSaved = true;
    auto seq = engine::tween::NewSequence();
    // The target is local and keeps z. A ball at (2, 1) saved by a Left dive goes to (-28, 1).
    // With the interval after it, the finish command is sent 2.5 s after the save.
    seq.Append(engine::tween::LocalMove(transform(), {at.x + 30.0f * d.x, at.y + 30.0f * d.y, at.z}, 1.0f).SetEase(engine::Ease::OutQuad));
    seq.AppendInterval(1.5f);
    seq.AppendCallback(*this, [this] { FinishAsSaved(); });
}

void DemonBallController::FinishAsSaved() { Send<FinishCurrentDemonChallengeCommand>(true); }

void DemonBallController::FlyRoute(int routeNumber) {
    // An empty route slot starts nothing and leaves the index alone, so the ball does not go on to
    // later routes.
    if (routeNumber < 0 || routeNumber >= static_cast<int>(routes.size()) || !routes[routeNumber]) return;
    engine::StartRoutine(*this, FlyRouteRoutine(routeNumber));
}

// Progress grows by deltaTime times speedModifier, so a route lasts about 1 / speedModifier
// seconds whatever its length: 2 s at 0.5. The four factors are the cubic Bezier weights; at t =
// 0.5 they are 0.125, 0.375, 0.375 and 0.125. The ball is kept at world z 0.
void DemonBallController::StepOnRoute(const engine::Vector2 (&p)[4]) {
    const float step = engine::Time::deltaTime() * speedModifier;
    totalRouteProgress += step;
    routeProgress += step;
    const float t = routeProgress, u = 1.0f - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, e = t * t * t;
    bezierPosition = {a * p[0].x + b * p[1].x + c * p[2].x + e * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + e * p[3].y};
    transform().SetPosition({bezierPosition.x, bezierPosition.y, 0.0f});
}

engine::Routine DemonBallController::FlyRouteRoutine(int routeNumber) {
    // Cleared before the first wait, or UpdateFlight would start the same route again on the next
    // frame.
    isReadyForNextRoute = false;
    engine::Vector2 p[4];
    const auto& points = routes[routeNumber]->controlPoints;
    // The points are copied once, so moving them during the flight does not bend the curve. A
    // missing point is replaced by the ball's position at the start of the route.
    for (int i = 0; i < 4; ++i) {
        const auto* cp = i < static_cast<int>(points.size()) ? points[i].get() : nullptr;
        const auto w = cp ? cp->position() : transform().position();
        p[i] = {w.x, w.y};
    }
    while (routeProgress < 1.0f) {
        StepOnRoute(p);
        co_await engine::WaitForEndOfFrame{};
    }
    routeProgress = 0.0f;
    // The index moves on before the flag is set, so the next UpdateFlight picks the following
    // route. With three routes, 0 and 1 leave through this branch and 2 goes on to the result.
    currentRouteIndex += 1;
    if (currentRouteIndex <= static_cast<int>(routes.size()) - 1) {
        isReadyForNextRoute = true;
        co_return;
    }
    // Save turns off the Update step but does not stop this routine, which can still reach the end
    // of the last route. The check keeps a saved ball from also finishing as scored.
    if (isSaved) co_return;
    isReadyForNextRoute = false;
    Send<FinishCurrentDemonChallengeCommand>(false);
    Send<ShakeCameraCommand>(0.5f, 2.0f, engine::Vector3(1, 1, 1));
    co_await engine::NextFrame{};
    // This does not start another flight by itself, because the index is now past the last route;
    // ResetToIdle has to set it back to 0.
    isReadyForNextRoute = true;
}

// ---- a demon

void DemonGoalKeepBehavior::ResetToIdle() {
    kicking = false;
    if (auto* l = idleLook.get()) l->SetActive(true);
    if (auto* l = kickLook.get()) l->SetActive(false);
    if (auto* f = demonFigure.get()) f->SetLocalScale({1, 1, 1});
    if (auto* b = ballController.get()) b->ResetToIdle();
}

void DemonGoalKeepBehavior::LaunchBall() {
    auto* f = demonFigure.get();
    if (f) {
        // Back to scale 1 first, so the punch swings around the normal size even if an earlier one
        // was cut short.
        f->SetLocalScale({1, 1, 1});
        engine::tween::PunchScale(*f, engine::Vector3(0.1f, 0.1f, 0.1f), 0.2f);
    }
    kicking = true;
    if (auto* l = idleLook.get()) l->SetActive(false);
    if (auto* l = kickLook.get()) l->SetActive(true);
    if (auto* b = ballController.get()) b->Launch();
}

// ---- the five demons

void DemonGoalKeepGroupController::Start() {
    // Filled before subscribing, because the handler reads it. The order matters: challenge n uses
    // entry n - 1.
    demonGoalKeeps = {demonGoalKeep1, demonGoalKeep2, demonGoalKeep3, demonGoalKeep4, demonGoalKeep5};
    if (auto* model = Model()) model->DemonGoalKeep.Subscribe(*this, [this](EDemonGoalKeep c) { OnDemonGoalKeepChanged(c); });
}

// None hides the demons, while a value outside 1 to 5 changes nothing and leaves the current demon
// on show.
void DemonGoalKeepGroupController::OnDemonGoalKeepChanged(EDemonGoalKeep challenge) {
    const int i = static_cast<int>(challenge);
    if (challenge == EDemonGoalKeep::None)
        ShowOnlyDemon(nullptr);
    else if (i >= 1 && i <= 5)
        ShowOnlyDemon(demonGoalKeeps.size() == 5 ? demonGoalKeeps[i - 1].get() : nullptr);
}

void DemonGoalKeepGroupController::ShowOnlyDemon(DemonGoalKeepBehavior* demon) {
    for (auto& d : demonGoalKeeps)
        if (d) d->gameObject().SetActive(d.get() == demon);
    if (!demon) return;
    // The demon is reset after it has been activated and before its kick is timed, so each showing
    // begins with the idle look and the ball at rest.
    demon->ResetToIdle();
    RxTimerExtension::AttachRxTimer(*this, 3.0f, [d = engine::Ref<DemonGoalKeepBehavior>(demon)] {
        // The demon may be gone when the timer fires, so the reference is tested then and not when
        // the timer is set.
        if (d) d->LaunchBall();
    });
}

// ---- the goal camera

void GoalKeepCameraController::Start() {
    // Read before a zoom can move the camera, since it is the place the zoom returns to.
    baseLocalZ = transform().localPosition().z;
    rigCamera = gameObject().GetComponent<engine::VirtualCamera>();
    if (auto* model = Model()) model->GameMode.Subscribe(*this, [this](EGameMode m) { OnGameModeChanged(m); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyZoomGoalKeepCameraArgs>::Create(this, [this](Sender, const NotifyZoomGoalKeepCameraArgs&) { OnZoomGoalKeepCamera(); }));
}

void GoalKeepCameraController::OnGameModeChanged(EGameMode mode) {
    if (auto* c = rigCamera.get()) c->SetPriority(mode == EGameMode::GoalKeeper ? 20 : 0);
}

// Both targets are computed from the stored z, not from the current one, so zooms that overlap do
// not shift the resting place. From a base of -20 the camera goes to -10 and back in 0.4 s.
void GoalKeepCameraController::OnZoomGoalKeepCamera() {
    auto seq = engine::tween::NewSequence();
    seq.Append(engine::tween::LocalMoveZ(transform(), baseLocalZ + 10.0f, 0.2f).SetEase(engine::Ease::Linear));
    seq.Append(engine::tween::LocalMoveZ(transform(), baseLocalZ, 0.2f).SetEase(engine::Ease::Linear));
}

}  // namespace Codes::Levels::L066

/*
 * Runs the vices' wandering and the prohibition sign's timed stages. A vice loops through its
 * pause timer, a move on the navigation agent and the move's end callback, which sets the next
 * pause; its captured flag breaks the loop. The sign hears colliders enter its two trigger areas
 * and calls EvadeMove or GetCaptured on the vice that came in. Its stages follow one another by
 * callbacks: the end of the icon's scale tween opens the capture area, and a timer closes it.
 */
#include "Codes/Levels/L071/Gameplay/BreakingVice/BreakingVice.h"

#include <cmath>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Gameplay::BreakingVice {

namespace tween = engine::tween;
using MorvLib::Core::Logger::D;

// ---- the vice

void EvasiveVice::StartMoving() { ScheduleIdleMove(); }

void EvasiveVice::StopMoving() {
    // The pause timer goes as well as the move, or it would fire later and start an idle move
    // after the stop.
    idleMoveTimer.Dispose();
    if (auto* agent = navAgent.get()) agent->Stop();
}

void EvasiveVice::ScheduleIdleMove() {
    idleMoveTimer = engine::AttachTimer(*this, engine::Random::Range(idleTimeRange.Min, idleTimeRange.Max),
                                        engine::LiveHandler<void()>::Bind(this, [this] { IdleMove(); }));
}

void EvasiveVice::IdleMove() {
    // The captured check ends the loop: with no move started there is no end callback, so no
    // further pause is set.
    if (captured) return;
    MoveBy(idleMoveSpeed, idleMoveDist);
}

void EvasiveVice::EvadeMove() {
    if (captured) return;
    // The evade move replaces the pause or idle move in progress, so the vice turns off at once at
    // the higher speed.
    StopMoving();
    MoveBy(evadeMoveSpeed, evadeMoveDist);
}

void EvasiveVice::MoveBy(float speed, const MorvLib::Types::MinMaxFloat& distance) {
    auto* agent = navAgent.get();
    if (!agent) return;
    agent->SetMaxSpeed(speed);
    // A random point of the unit disc, made a direction.
    float x = 0, y = 0;
    // Points outside the unit circle are drawn again, so no direction is favoured; taking the
    // whole square would favour the diagonals. (0.9, 0.9) gives 1.62 and is rejected, while (0.3,
    // 0.4) has length 0.5 and becomes the direction (0.6, 0.8). With a distance of 4 the target
    // then lies 2.4 across and 3.2 up.
    do {
        x = engine::Random::Range(-1.0f, 1.0f);
        y = engine::Random::Range(-1.0f, 1.0f);
    } while (x * x + y * y > 1.0f);
    const float length = std::sqrt(x * x + y * y);
    // A point almost at the centre has no usable direction; zero avoids the division and makes the
    // target the vice's own position.
    const engine::Vector2 dir = length > 0.00001f ? engine::Vector2{x / length, y / length} : engine::Vector2::zero();
    const float d = engine::Random::Range(distance.Min, distance.Max);
    const auto at = transform().position();
    agent->SetDestination({at.x + dir.x * d, at.y + dir.y * d}, engine::LiveHandler<void(bool)>::Bind(this, [this](bool reached) {
                              OnMoveEnded(reached);
                          }));
}

void EvasiveVice::OnMoveEnded(bool) { ScheduleIdleMove(); }

void EvasiveVice::GetCaptured() {
    // Logged for the first catch only; the steps below give the same result when repeated.
    if (!captured) D::Log("L071: " + gameObject().name() + " is caught");
    StopMoving();
    if (auto* icon = defaultIcon.get()) icon->gameObject().SetActive(false);
    if (auto* icon = capturedIcon.get()) icon->gameObject().SetActive(true);
    captured = true;
}

// ---- the sign

int InterdictionSymbol::Listen(engine::Collider2D* trigger, bool capture) {
    // -1 means nothing was registered, and OnDestroy skips such an id.
    if (!trigger) return -1;
    return trigger->AddContactListener([this, capture](engine::ContactEvent2D event, engine::Collider2D& other, const engine::Collision2D*) {
        if (event != engine::ContactEvent2D::TriggerEnter) return;
        auto* vice = other.gameObject().GetComponent<EvasiveVice>();
        if (!vice) return;
        if (capture)
            OnCaptureTriggerEnter(*vice);
        else
            OnWarningTriggerEnter(*vice);
    });
}

void InterdictionSymbol::OnWarningTriggerEnter(EvasiveVice& vice) { vice.EvadeMove(); }

void InterdictionSymbol::OnCaptureTriggerEnter(EvasiveVice& vice) { vice.GetCaptured(); }

void InterdictionSymbol::Start() {
    // The colliders listened to are kept apart from the public fields, so that OnDestroy removes
    // each id from the collider that issued it even if a field has been reassigned.
    warningListened_ = warningTrigger;
    captureListened_ = captureTrigger;
    warningId_ = Listen(warningTrigger.get(), false);
    captureId_ = Listen(captureTrigger.get(), true);
    if (auto* c = captureTrigger.get()) c->gameObject().SetActive(false);
    if (auto* g = navObstacleGroup.get()) g->gameObject().SetActive(false);
    // Must come last: without an icon the warning ends at once and switches on the two objects
    // just switched off above.
    PlayWarning();
}

void InterdictionSymbol::OnDestroy() {
    // The listeners hold a plain pointer to this sign, so they must not outlive it.
    if (auto* w = warningListened_.get(); w && warningId_ >= 0) w->RemoveContactListener(warningId_);
    if (auto* c = captureListened_.get(); c && captureId_ >= 0) c->RemoveContactListener(captureId_);
    warningId_ = captureId_ = -1;
}

void InterdictionSymbol::PlayWarning() {
    if (auto* r = navIconRenderer.get()) tween::Fade(*r, 1.0f, warningTime).SetEase(engine::Ease::OutQuad);
    auto* icon = navIconTransform.get();
    if (!icon) {
        OnWarningEnded();
        return;
    }
    // The scale tween alone moves the sign on; the fade beside it has no callback.
    tween::Scale(*icon, 1.0f, warningTime).SetEase(engine::Ease::OutQuad).SetTarget(*icon).OnComplete(*this, [this] { OnWarningEnded(); });
}

void InterdictionSymbol::OnWarningEnded() {
    if (auto* w = warningTrigger.get()) w->gameObject().SetActive(false);
    if (auto* g = navObstacleGroup.get()) g->gameObject().SetActive(true);
    OpenCaptureWindow();
}

void InterdictionSymbol::OpenCaptureWindow() {
    if (auto* c = captureTrigger.get()) c->gameObject().SetActive(true);
    engine::AttachTimer(*this, captureTime, engine::LiveHandler<void()>::Bind(this, [this] { CloseCaptureWindow(); }));
}

void InterdictionSymbol::CloseCaptureWindow() {
    if (auto* c = captureTrigger.get()) c->gameObject().SetActive(false);
}

}  // namespace Codes::Levels::L071::Gameplay::BreakingVice

/*
 * Carries the chair down to its end position in a straight, steady ride that can be interrupted
 * and taken up again. Entering the introduction subscribes to the model's two flags, and from then
 * on the flags drive the ride: the jet pack going on or the stop halts it, and either flag going
 * false resumes it. Update watches the height and raises the stop flag once. Arrival triggers
 * "End" on the current flow.
 */
#include "Codes/Levels/L096/Container/ViewController/MovingChairController.h"

#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L096::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;

namespace {
// Ignores z, so a depth difference between chair and end position does not alter the ride time.
float PlanarDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

void MovingChairController::Start() {
    if (!chairLocator) chairLocator = &transform();
    // Must be read before any ride: it is both the reset position and the base for working out
    // ride times.
    startLocalPosition = chairLocator->localPosition();
    jetPackModel.Fetch();
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void MovingChairController::Update() { CheckStopHeight(); }

// The ride is a tween, so the height is polled. hasStopped is set before the command goes out and
// makes this happen once only.
void MovingChairController::CheckStopHeight() {
    if (hasStopped || !chairLocator) return;
    if (chairLocator->localPosition().y < stopY) {
        hasStopped = true;
        D::Info("MovingChairController: the chair stops");
        SendWhileLive(Command::ChangeStoppedCommand(true));
    }
}

void MovingChairController::OnIntroductionEnter() {
    auto* model = jetPackModel.Get();
    if (!model) return;
    // No Skip(1): the jet pack's current value arrives at once, and a false starts the first ride.
    // The stop flag skips its initial value, which would only ask for that ride again.
    model->IsJetPackOn.Subscribe(*this, [this](bool on) { OnJetPackChanged(on); });
    model->IsStopped.Skip(1).Subscribe(*this, [this](bool stopped) { OnStoppedChanged(stopped); });
}

void MovingChairController::MoveTo(engine::Transform& target, float rideDuration, float wheelSpeed) {
    MoveTo(target.localPosition(), rideDuration, wheelSpeed);
}

// A call during a ride is ignored, so the running tween keeps its target and its time.
void MovingChairController::MoveTo(const engine::Vector3& localPosition, float rideDuration, float) {
    if (isMoving || !chairLocator) return;
    isMoving = true;
    tween::LocalMove(*chairLocator, localPosition, rideDuration).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { OnRideComplete(); });
}

void MovingChairController::ResetCar() {
    if (chairLocator) chairLocator->SetLocalPosition(startLocalPosition);
}

// Scales the time by the distance left, which keeps the speed equal across halts: with 4 of 10
// units left and a duration of 30 s, the rest takes 12 s. A start and end that coincide would
// divide by zero, so that case counts as arrival.
void MovingChairController::ResumeRide() {
    if (!chairLocator || !chairEndPos) return;
    const engine::Vector3 end = chairEndPos->localPosition();
    const float d0 = PlanarDistance(startLocalPosition, end);
    if (d0 <= kNoDistance) {
        if (!isMoving) OnRideComplete();
        return;
    }
    const float d1 = PlanarDistance(chairLocator->localPosition(), end);
    const float rideDuration = d1 / d0 * duration;
    if (!isMoving) D::Info(engine::Format("MovingChairController: the chair rides on for {0:F1} s", rideDuration));
    MoveTo(*chairEndPos, rideDuration, kWheelSpeed);
}

void MovingChairController::OnRideComplete() {
    isMoving = false;
    D::Info("MovingChairController: the chair has arrived");
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand("End", manager ? manager->GetCurrentFlow() : nullptr));
}

// isMoving must be cleared along with the tween, or MoveTo would refuse the next ride.
void MovingChairController::Halt() {
    if (chairLocator) tween::Kill(*chairLocator);
    isMoving = false;
}

void MovingChairController::OnJetPackChanged(bool isOn) {
    if (isOn) {
        Halt();
        D::Info("MovingChairController: the chair waits for the daydream");
    } else
        ResumeRide();
}

// The stop ends through the model: EndStop sets the flag to false after kStopTime, and that change
// comes back here to resume the ride.
void MovingChairController::OnStoppedChanged(bool stopped) {
    if (!stopped) {
        ResumeRide();
        return;
    }
    Halt();
    engine::AttachTimer(*this, kStopTime, [this] { EndStop(); });
}

void MovingChairController::EndStop() { SendWhileLive(Command::ChangeStoppedCommand(false)); }

}  // namespace Codes::Levels::L096::Container::ViewController

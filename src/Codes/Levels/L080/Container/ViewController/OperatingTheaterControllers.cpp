/*
 * Lets the player look around the theater and turns Adam's head to match the height of the view.
 * TheaterViewBase holds the shared cycle: Looking activates the view, input drives the mover,
 * UpdateView limits the result, and a reset glides home before sending Adam back to Walking. The
 * derived views choose the update loop and supply details such as the tilt. The light controller
 * stands apart and only recolours its renderer.
 */
#include "Codes/Levels/L080/Container/ViewController/OperatingTheaterControllers.h"

#include <algorithm>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;

void TheaterViewBase::StartView(bool perFrame) {
    // SendHeadRotation divides by this height. A bad range turns off only the head command; the
    // view itself still moves.
    if (!(yRange.Max > yRange.Min)) {
        headRangeValid_ = false;
        D::Err(engine::Format("L080: {0} on {1}: yRange {2} to {3} has no height; Max must be greater than Min, so no head turn is sent",
                              TypeName(), gameObject().name(), yRange.Min, yRange.Max));
    }
    WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyAdjustLookingArgs>(*this, [this](const Event::NotifyAdjustLookingArgs& e) { OnAdjustLooking(e); });
    Listen<Event::NotifyResetTheaterEyeArgs>(*this, [this] { OnResetTheaterEye(); });
    if (perFrame)
        engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateView(); });
    else
        engine::FixedUpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateView(); });
}

void TheaterViewBase::OnAdamStateChanged(EAdamState state) {
    if (state != EAdamState::Looking) return;
    activated = true;
    if (auto* body = Body()) body->SetSimulated(true);
}

void TheaterViewBase::OnAdjustLooking(const Event::NotifyAdjustLookingArgs& args) {
    if (auto* mover = smoothMover.get()) mover->Move(LookVelocity(args.lookInput));
}

void TheaterViewBase::UpdateView() {
    if (!activated) return;
    // Clamping comes first so that the tilt and the head use the limited position.
    ClampPosition();
    Tilt();
    SendHeadRotation();
}

void TheaterViewBase::ClampPosition() {
    auto p = transform().localPosition();
    // std::clamp needs a lower bound no greater than the upper one. The max ensures that, so a
    // reversed range of 3 to 1 pins the view at 3.
    p.x = std::clamp(p.x, xRange.Min, std::max(xRange.Min, xRange.Max));
    p.y = std::clamp(p.y, yRange.Min, std::max(yRange.Min, yRange.Max));
    transform().SetLocalPosition(p);
}

void TheaterViewBase::SendHeadRotation() {
    if (!headRangeValid_) return;
    // Gives the height as a share of the range: y = 1 in -2 to 2 sends 0.75.
    const float y = transform().localPosition().y;
    Send<Command::RotateAdamHeadCommand>((y - yRange.Min) / (yRange.Max - yRange.Min));
}

void TheaterViewBase::OnResetTheaterEye() {
    // The mover and the body are stopped first so they do not pull against the tween. The view
    // stays activated during the glide, so the head follows it back.
    if (auto* mover = smoothMover.get()) mover->Move({0, 0});
    if (auto* body = Body()) body->SetSimulated(false);
    // Being speed based, the glide takes longer from further away: 4 units at a resetSpeed of 2
    // take 2 seconds.
    engine::tween::LocalMove(transform(), {0, 0, RestZ()}, resetSpeed)
        .SetSpeedBased(true)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(*this, [this] { OnResetComplete(); });
}

void TheaterViewBase::OnResetComplete() {
    OnResetArrived();
    // Cleared before Walking is sent, so later updates no longer tilt the view or send head turns.
    activated = false;
    Send<Command::SwitchAdamStateCommand>(EAdamState::Walking);
}

void OperatingTheaterController::Start() {
    defaultZ = transform().localPosition().z;
    StartView(true);
}

void OperatingTheaterController::ApplyTilt() {
    const auto p = transform().localPosition();
    // Height turns the view about X and sideways offset turns it about Y: position (3, 1) with
    // both multipliers at 2 gives angles (2, 6, 0).
    transform().SetEulerAngles({p.y * verticalRotMult, p.x * horizontalRotMult, 0});
}

void OperatingTheaterController::OnResetArrived() { transform().SetRotation(engine::Quaternion::identity()); }

void OperatingTheaterEyeController::Start() { StartView(false); }

void OperatingTheaterLightController::Start() {
    Listen<Event::NotifyKickOutAdamArgs>(*this, [this] { OnKickOutAdam(); });
    Send<FlowMachine::SubscribeFlowEventCommand>(static_cast<FlowMachine::IStateEvent*>(this));
}

void OperatingTheaterLightController::OnKickOutAdam() {
    if (auto* r = lightRenderer.get()) r->SetColor(inUseColor);
}

void OperatingTheaterLightController::OnEndEnter() {
    if (auto* r = lightRenderer.get()) r->SetColor(completeColor);
}

}  // namespace Codes::Levels::L080::Container::ViewController

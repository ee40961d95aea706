/*
 * Turns touches on the desk's objects into commands for the level, with the tweens and timers that
 * go with them. Each InteractWith runs the base class step first and then its own reaction. The
 * two held buttons work in halves: the press sets pressed_ and may arm a timer, and the release
 * event, subscribed to in OnInitialize, clears the one and drops the other. Rest positions are
 * also taken in OnInitialize, before a touch has moved anything.
 */
#include "Codes/Levels/L053/Interaction/DeskInteractables.h"

#include "Codes/Levels/L053/WaitForNetworkMainActorController.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L053::Interaction {

using Container::EHandState;
using Container::WaitForNetworkInteractable;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;

namespace {
// The hand that pressed, held still until interact is released.
void L053LockPressingHand(HitActor* actor) {
    if (!actor) return;
    if (auto* hand = actor->GetMainController<WaitForNetworkMainActorController>()) hand->LockMovement();
}
}  // namespace

void RouterFlipInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    Send<Command::FlipRouterCommand>();
}

void RouterInfoPanelInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    Send<Command::SwitchHandStateCommand>(EHandState::ViewingRouterInfo);
}

void SquishClockInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    Send<Command::SquishClockCommand>();
}

void RouterFlyInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    Send<Command::FlyRouterCommand>();
}

// ---- plug

void PlugInteractable::OnInitialize() { home_ = transform().position(); }

void PlugInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    tween::Kill(transform());
    if (!unplugged_) {
        // Without a target the plug moves to where it already is, but the power is still cut.
        const engine::Vector3 target = unplugTarget ? unplugTarget->position() : transform().position();
        tween::Move(transform(), target, tweenTime).SetEase(engine::Ease::OutQuad);
        unplugged_ = true;
        Send<Command::ToggleDevicePowerCommand>(device, EDeviceState::Off);
    } else {
        // Power comes back on arrival and not at the press. Until then unplugged_ stays true, so a
        // press on the way home starts that move again over the full tweenTime and does not pull
        // the plug out.
        tween::Move(transform(), home_, tweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] {
            unplugged_ = false;
            Send<Command::ToggleDevicePowerCommand>(device, EDeviceState::On);
        });
    }
}

// ---- power-strip switch

void PowerStripSwitchInteractable::OnInitialize() { deviceState_ = EDeviceState::On; }

void PowerStripSwitchInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    if (lockout_) return;
    deviceState_ = deviceState_ == EDeviceState::On ? EDeviceState::Off : EDeviceState::On;
    PunchSwitch();
    Send<Command::ToggleDevicePowerCommand>(device, deviceState_);
}

// Plays the switch animation in two halves of punchTime, 0.05 s each at the default 0.1. lockout_
// is raised before the first half and lowered at the end of the second, in ShowSwitchState.
// Without a punchPoint both happen within this call, so the next press is taken at once.
void PowerStripSwitchInteractable::PunchSwitch() {
    lockout_ = true;
    auto* punch = punchPoint.get();
    if (!punch) {
        ShowSwitchState();
        return;
    }
    tween::Scale(*punch, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { ShowSwitchState(); });
}

// Shows deviceState_, which InteractWith flipped before the swelling began, and then ends the
// lockout. The scale goes back to 1, so punchPoint is expected to rest at that scale.
void PowerStripSwitchInteractable::ShowSwitchState() {
    const bool on = deviceState_ == EDeviceState::On;
    if (auto* s = onSwitch.get()) s->gameObject().SetActive(on);
    if (auto* s = offSwitch.get()) s->gameObject().SetActive(!on);
    auto* punch = punchPoint.get();
    if (!punch) {
        lockout_ = false;
        return;
    }
    tween::Scale(*punch, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad).OnComplete(*this, [this] { lockout_ = false; });
}

// ---- laptop power button

void LaptopPowerButtonInteractable::OnInitialize() {
    // The rest height is read once, before a press can move the cap. Later moves aim at this
    // value, so a press that interrupts a move does not shift the resting place.
    if (auto* top = buttonTop.get()) buttonRestY_ = top->localPosition().y;
    powered_ = true;
    on_ = true;
    RefreshButtonColor();
    MorvLib::MVCContainer::Listen<Event::NotifyReleaseFingerArgs>(*this, [this] {
        // The handler takes no details of the release, so pressed_ tells whether it belongs to
        // this button.
        if (!pressed_) return;
        pressed_ = false;
        MoveButtonTop(buttonRestY_);
        powerOffTimer_.Dispose();
    });
    MorvLib::MVCContainer::Listen<Event::NotifyToggleDevicePowerArgs>(*this, [this](const Event::NotifyToggleDevicePowerArgs& e) {
        // A power change leaves on_ alone: a switched-on laptop goes from chargingColor to
        // batteryColor, a switched-off one stays at offColor.
        if (e.Device != EDevice::Laptop) return;
        powered_ = e.State == EDeviceState::On;
        RefreshButtonColor();
    });
}

void LaptopPowerButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    if (!actor) return;
    L053LockPressingHand(actor);
    pressed_ = true;
    MoveButtonTop(buttonRestY_ - pushDist);
    // One press makes one switch at most: a press that turns the laptop on arms no timer, so
    // holding on does not turn it off again after powerOffTime.
    if (on_) {
        powerOffTimer_.Dispose();
        powerOffTimer_ = engine::AttachTimer(*this, powerOffTime, [this] { PowerOffLaptop(); });
    } else {
        on_ = true;
        RefreshButtonColor();
        Send<Command::ToggleComputerScreenCommand>(true);
    }
}

void LaptopPowerButtonInteractable::MoveButtonTop(float y) {
    auto* top = buttonTop.get();
    if (!top) return;
    tween::Kill(*top);
    tween::LocalMoveY(*top, y, pushTime).SetEase(engine::Ease::InOutQuad);
}

void LaptopPowerButtonInteractable::PowerOffLaptop() {
    on_ = false;
    RefreshButtonColor();
    Send<Command::ToggleComputerScreenCommand>(false);
}

void LaptopPowerButtonInteractable::RefreshButtonColor() {
    const engine::Color c = ColorFor(on_, powered_);
    for (auto& r : buttonRenderers)
        if (auto* sprite = r.get()) sprite->SetColor(c);
}

// ---- router reset button

void RouterResetButtonInteractable::OnInitialize() {
    if (auto* b = button.get()) restPosition_ = b->localPosition();
    MorvLib::MVCContainer::Listen<Event::NotifyReleaseFingerArgs>(*this, [this] {
        if (!pressed_) return;
        pressed_ = false;
        PushButton(false);
        resetTimer_.Dispose();
    });
}

void RouterResetButtonInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    if (!actor) return;
    L053LockPressingHand(actor);
    pressed_ = true;
    PushButton(true);
    resetTimer_.Dispose();
    resetTimer_ = engine::AttachTimer(*this, resetTime, [this] { Send<Command::ResetRouterCommand>(); });
}

void RouterResetButtonInteractable::PushButton(bool in) {
    auto* b = button.get();
    if (!b) return;
    tween::Kill(*b);
    // Both ends are local positions, so pushTarget has to share the button's parent space. Without
    // it the cap stays at rest, while the reset timer runs all the same.
    const engine::Vector3 to = in ? (pushTarget ? pushTarget->localPosition() : restPosition_) : restPosition_;
    tween::LocalMove(*b, to, pushTime).SetEase(engine::Ease::InOutQuad);
}

// ---- prong and circuit cover

void RouterProngInteractable::OnInitialize() {
    Container::WaitForNetworkContainer::StartingModel()->HandState.Subscribe(
        *this, [this](EHandState s) { gameObject().SetActive(s != EHandState::Wiring); });
}

void RouterProngInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    auto* pivot = prongPivot.get();
    if (!pivot) return;
    // The angle is absolute and not added to the present one, so repeated touches do not drift out
    // of the range: after 1.5, a draw of -0.5 turns the prong to -0.5.
    const float angle = engine::Random::Range(rotationRange.Min, rotationRange.Max);
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, angle}, rotationTime).SetEase(engine::Ease::InOutQuad);
}

void RouterCircuitPanelInteractable::InteractWith(const engine::RaycastHit2D& hit, HitActor* actor) {
    WaitForNetworkInteractable::InteractWith(hit, actor);
    // The cover goes one way, from Closed through Opening to Opened, and nothing here closes it.
    // The touch that opens it does not start the wiring; that takes a further touch after the
    // slide. Without a panel the cover counts as opened at once.
    switch (panelState_) {
        case EPanelState::Closed:
            panelState_ = EPanelState::Opening;
            if (auto* p = panel.get()) {
                tween::LocalMoveX(*p, panelSlideX, panelSlideTime).SetEase(engine::Ease::OutBounce).OnComplete(*this, [this] {
                    panelState_ = EPanelState::Opened;
                });
            } else {
                panelState_ = EPanelState::Opened;
            }
            break;
        case EPanelState::Opening:
            break;
        case EPanelState::Opened:
            Send<Command::SwitchHandStateCommand>(EHandState::Wiring);
            break;
    }
}

}  // namespace Codes::Levels::L053::Interaction

/*
 * Drives the props on the desk by reacting to container events: handlers subscribed in Start set a
 * few flags and show, hide, tint or animate scene objects. The router and the clock also run from
 * Update, so their handlers choose the mode that the next frame reads. Delayed steps use timers
 * attached to the controller, and the flags are read when a timer fires, not when it starts. Scene
 * references are tested before use, so an unassigned one loses only its own effect.
 */
#include "Codes/Levels/L053/Container/ViewController/DeskControllers.h"

#include <cstdio>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L053/Interaction/DeskInteractables.h"
#include "Codes/Levels/L053/WaitForNetworkMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L053::Container::ViewController {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
namespace tween = engine::tween;
using MorvLib::MVCContainer::Listen;

namespace {
void L053SetShown(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
// Works on components such as the interactables: the whole object they sit on is switched, and
// null is accepted.
template <class T>
void L053SetShownItem(T* item, bool shown) {
    if (item) item->gameObject().SetActive(shown);
}
}  // namespace

// ---- router

void RouterController::Start() {
    // The field starts false. Without this line a reset would be ignored until the first power-on
    // event.
    powered_ = true;
    L053SetShownItem(flyInteractable.get(), false);
    L053SetShown(standaloneWire.get(), false);
    Listen<Event::NotifyFinishCircuitGameArgs>(*this, [this] { OnFinishCircuitGame(); });
    Listen<Event::NotifyFlipRouterArgs>(*this, [this] { OnFlipRouter(); });
    Listen<Event::NotifyFlyRouterArgs>(*this, [this] { OnFlyRouter(); });
    Listen<Event::NotifyToggleDevicePowerArgs>(*this, [this](const Event::NotifyToggleDevicePowerArgs& e) { OnToggleDevicePower(e); });
    Listen<Event::NotifyResetRouterArgs>(*this, [this] { OnResetRouter(); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    StartNoInternetBlink();
}

// Records the colour even with no panels assigned, so LightColor() still follows the running
// program.
void RouterController::SetLights(const engine::Color& color) {
    lightColor_ = color;
    for (auto& panel : lightPanels)
        if (auto* r = panel.get()) r->SetColor(color);
}

// Clearing clock and step together gives the first colour a full interval and keeps even steps on
// noInternetColor.
void RouterController::StartNoInternetBlink() {
    lights_ = ELights::NoInternetBlink;
    lightsClock_ = 0.0f;
    lightsStep_ = 0;
    SetLights(noInternetColor);
}

// Both callers run this with the power on, so ended_ alone decides between blinking and steady
// light.
void RouterController::ResumeLights() {
    if (!ended_) {
        StartNoInternetBlink();
        return;
    }
    // The internet is back: a powered router shows it.
    lights_ = ELights::Still;
    SetLights(internetColor);
}

void RouterController::Update() {
    if (lights_ == ELights::Still) return;
    lightsClock_ += engine::Time::deltaTime();
    const float step = lights_ == ELights::NoInternetBlink ? flickerInterval : resetFlickerInterval;
    // An interval of zero or less would keep the loop below from ever finishing.
    if (step <= 0.0f) return;
    // Catches up after a long frame: at 0.5 s per step, a frame of 1.2 s takes two steps and
    // leaves 0.2 s on the clock.
    while (lightsClock_ >= step && lights_ != ELights::Still) {
        lightsClock_ -= step;
        ++lightsStep_;
        if (lights_ == ELights::NoInternetBlink) {
            SetLights(lightsStep_ % 2 == 0 ? noInternetColor : offColor);
        } else if (lightsStep_ >= 2 * numResetFlickers) {
            // With numResetFlickers at 3, steps 1 to 5 go off, reset, off, reset, off, and step 6
            // lands here after 6 x 0.33 = 1.98 s. The return is needed because step still holds
            // the reset interval, not the blink's.
            ResumeLights();
            return;
        } else {
            SetLights(lightsStep_ % 2 == 0 ? resetColor : offColor);
        }
    }
}

void RouterController::OnInteractionEnter() {
    restoreArmed_ = true;
    // The outcome is left to TryRestoreInternet, so a launch or a power change during the wait
    // still counts.
    engine::AttachTimer(*this, restoreInternetDelay, [this] { TryRestoreInternet(); });
}

void RouterController::EndLevel() {
    if (ended_) return;
    // Raised before the command goes out, so whatever runs in response already finds the level
    // ended.
    ended_ = true;
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr));
}

// The launch is tested first, so it decides the ending even when the router has no power. An
// unpowered router only leaves a mark here, and OnToggleDevicePower schedules the next check.
void RouterController::TryRestoreInternet() {
    if (ended_) return;
    if (launched_) {
        engine::AttachTimer(*this, explosionExtraDelay, [this] {
            Send<Command::ShowSpaceCommand>();
            // Started inside the first callback, so the two delays add up: by default the end
            // comes 5 + 10 = 15 s after the check.
            engine::AttachTimer(*this, explosionSequenceTime, [this] { EndLevel(); });
        });
    } else if (powered_) {
        // Stops a blink or reset in progress. Otherwise the next step in Update would paint over
        // internetColor.
        lights_ = ELights::Still;
        SetLights(internetColor);
        D::Info("L053: the internet is back");
        EndLevel();
    } else {
        awaitingRepower_ = true;
    }
}

void RouterController::OnToggleDevicePower(const Event::NotifyToggleDevicePowerArgs& e) {
    if (e.Device != EDevice::Router) return;
    if (e.State == EDeviceState::Off) {
        lights_ = ELights::Still;
        powered_ = false;
        SetLights(offColor);
        powerCycled_ = false;
        // One count of the time off: a second Off starts it again.
        powerCycleTimer_.Dispose();
        // Time off is not measured: the flag turns true only if this timer survives to its end.
        // Off for 6 s, on, then off for 6 s again does not count as 12.
        powerCycleTimer_ = engine::AttachTimer(*this, powerCycleTime, [this] { powerCycled_ = true; });
    } else {
        powered_ = true;
        ResumeLights();
        // Switching off again does not cancel this timer. The check then finds the router
        // unpowered and goes on waiting, and once the level has ended it returns at once.
        if (awaitingRepower_) engine::AttachTimer(*this, repowerExtraDelay, [this] { TryRestoreInternet(); });
        powerCycleTimer_.Dispose();
        if (powerCycled_) {
            // Used up here, so a second On without an Off between them does not unlock again.
            powerCycled_ = false;
            UnlockAchievement("L053_A1");
        }
    }
}

// A reset during a reset starts the count over, because clock and step return to zero.
void RouterController::OnResetRouter() {
    if (!powered_) return;
    lights_ = ELights::ResetFlicker;
    lightsClock_ = 0.0f;
    lightsStep_ = 0;
    SetLights(resetColor);
    D::Info("L053: the router resets");
    UnlockAchievement("L053_A0");
}

void RouterController::OnFlipRouter() {
    flipped_ = !flipped_;
    D::Info(flipped_ ? "L053: the router lies flipped" : "L053: the router stands upright");
    if (auto* a = routerAnimator.get()) a->SetBool("Flipped", flipped_);
    // The hidden spot keeps a second flip from being started there until the timer shows it again,
    // 0.2 s later by default.
    L053SetShownItem(flipInteractable.get(), false);
    engine::AttachTimer(*this, flipLockout, [this] { L053SetShownItem(flipInteractable.get(), true); });
}

void RouterController::OnFinishCircuitGame() {
    L053SetShownItem(flipInteractable.get(), false);
    L053SetShownItem(flyInteractable.get(), true);
    L053SetShown(standaloneWire.get(), true);
}

void RouterController::OnFlyRouter() {
    L053SetShownItem(flyInteractable.get(), false);
    if (auto* a = routerAnimator.get()) a->SetTrigger("Fly");
    // Only marks the launch. The explosion waits for the next TryRestoreInternet, which reads this
    // flag.
    launched_ = true;
    UnlockAchievement("L053_A3");
}

// ---- computer

void ComputerController::Start() {
    L053SetShown(checkIcon.get(), false);
    Listen<Event::NotifyToggleComputerScreenArgs>(*this, [this](const Event::NotifyToggleComputerScreenArgs& e) {
        D::Info(e.turnOn ? "L053: the laptop's screen goes on" : "L053: the laptop's screen goes off");
        L053SetShown(screenGroup.get(), e.turnOn);
    });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void ComputerController::OnEndEnter() {
    L053SetShown(noInternetIcon.get(), false);
    L053SetShown(checkIcon.get(), true);
    if (auto* bar = barColor.get()) tween::ToColor(*bar, internetColor, colorFadeTime).SetEase(engine::Ease::InOutQuad);
    // The pop-up is looked up again when the timer fires, as it may have gone during the delay.
    engine::AttachTimer(*this, popUpCloseDelay, [this] {
        if (auto* popUp = popUpGroup.get()) tween::Scale(*popUp, 0.0f, popUpCloseTime).SetEase(engine::Ease::InBack);
    });
}

// ---- clock

void ClockController::Start() {
    Listen<Event::NotifyToggleDevicePowerArgs>(*this, [this](const Event::NotifyToggleDevicePowerArgs& e) { OnToggleDevicePower(e); });
    Listen<Event::NotifySquishClockArgs>(*this, [this] { OnSquishClock(); });
    // "HH:mm" takes five characters, so rewriting the time under the same prefix needs no new
    // allocation.
    textBuffer_.reserve(monospacePrefix.size() + 8);
}

void ClockController::Update() { UpdateDisplay(engine::Time::deltaTime()); }

void ClockController::SetDisplayShown(bool shown) {
    if (auto* t = displayText.get()) t->gameObject().SetActive(shown);
}

void ClockController::ShowText(const std::string& body) {
    textBuffer_.assign(monospacePrefix);
    textBuffer_.append(body);
    if (auto* t = displayText.get()) t->SetText(textBuffer_);
}

// Unpowered or squished, the clock skips the blink time as well, so the blink continues from where
// it stopped.
void ClockController::UpdateDisplay(float dt) {
    if (off_ || squishing_) return;
    if (timeNotSet_) {
        blinkAccumulator_ += dt;
        if (blinkAccumulator_ >= blinkInterval) {
            // Takes off one interval instead of clearing: at 1 s, a frame of 2.5 s toggles once
            // and leaves 1.5, so the next frame toggles again.
            blinkAccumulator_ -= blinkInterval;
            blinkOff_ = !blinkOff_;
            SetDisplayShown(!blinkOff_);
        }
        return;
    }
    const engine::DateTime now = engine::Clock::Current()->LocalNow();
    // 14:05 becomes 14 * 60 + 5 = 845, one number to compare, so the text is rebuilt once a minute
    // and not every frame.
    const int minuteOfDay = now.Hour() * 60 + now.Minute();
    if (minuteOfDay == shownMinuteOfDay_) return;
    shownMinuteOfDay_ = minuteOfDay;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", now.Hour(), now.Minute());
    textBuffer_.assign(monospacePrefix);
    textBuffer_.append(text);
    if (auto* t = displayText.get()) t->SetText(textBuffer_);
}

void ClockController::OnToggleDevicePower(const Event::NotifyToggleDevicePowerArgs& e) {
    if (e.Device != EDevice::Clock) return;
    if (e.State == EDeviceState::Off) {
        SetDisplayShown(false);
        ShowText(resetTime);
        // No real minute equals -1, so the first reading after the time is set again must rewrite
        // the text.
        shownMinuteOfDay_ = -1;
        timeNotSet_ = true;
        off_ = true;
    } else {
        SetDisplayShown(true);
        // timeNotSet_ is left alone: power alone does not bring the time back, a squish does.
        off_ = false;
    }
}

void ClockController::OnSquishClock() {
    D::Info("L053: the clock is squished");
    // Holds UpdateDisplay back, so a blink cannot show the digits in the middle of the squish.
    squishing_ = true;
    L053SetShownItem(squishClockInteractable.get(), false);
    SetDisplayShown(false);
    auto finish = [this] {
        squishing_ = false;
        L053SetShownItem(squishClockInteractable.get(), true);
        // Power may have gone during the squish, so the digits return only if the clock is on now.
        if (!off_) SetDisplayShown(true);
    };
    auto* stretch = stretchModifier.get();
    auto setTime = [this] {
        if (off_) return;
        timeNotSet_ = false;
        blinkOff_ = false;
        blinkAccumulator_ = 0.0f;
        shownMinuteOfDay_ = -1;
    };
    // With no modifier to animate, both steps run at once in the same order, so a squish still
    // sets the time.
    if (!stretch) {
        setTime();
        finish();
        return;
    }
    // The tween calls these accessors over later frames, so they hold a Ref and test it on each
    // call instead of keeping the raw pointer.
    engine::Ref<engine::deform::Stretch> ref(stretch);
    auto get = [ref] { return ref ? ref->amount() : 0.0f; };
    auto set = [ref](float v) {
        if (ref) ref->SetAmount(v);
    };
    auto seq = tween::NewSequence();
    seq.Append(tween::To(get, set, squishAmount, squishTime / 2).SetEase(engine::Ease::OutQuad));
    // Placed between the halves, 0.2 s in by default, so the power at that moment decides whether
    // the time is set.
    seq.AppendCallback(*this, setTime);
    seq.Append(tween::To(get, set, 0.0f, squishTime / 2).SetEase(engine::Ease::InQuad));
    seq.AppendCallback(*this, finish);
    seq.SetTarget(*this);
}

// ---- lamp, zones, close-up

void LampController::Start() {
    Listen<Event::NotifyToggleDevicePowerArgs>(*this, [this](const Event::NotifyToggleDevicePowerArgs& e) {
        if (e.Device != EDevice::Lamp) return;
        // Start does not touch the cone, which keeps its scene state until the first Lamp event.
        L053SetShown(lightConeTransform.get(), e.State == EDeviceState::On);
    });
}

void UnpluggingTriggerController::Start() {
    auto* box = trigger.get();
    if (!box) return;
    engine::OnTriggerEnter2DAsObservable(box->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        // Other colliders may touch the trigger too; only an object carrying the main actor's
        // controller counts.
        if (other && other->gameObject().GetComponent<WaitForNetworkMainActorController>()) OnActorEnter(other);
    });
}

void UnpluggingTriggerController::OnActorEnter(engine::Collider2D*) {
    Send<Command::SwitchHandStateCommand>(enter ? EHandState::Unplugging : EHandState::FreeMoving);
}

void RouterCloseUpController::Start() {
    // The current state arrives on subscribing. FreeMoving changes no group, so the close-up
    // starts as the scene has it.
    WaitForNetworkContainer::StartingModel()->HandState.Subscribe(*this, [this](EHandState s) { OnHandStateChanged(s); });
    Listen<Event::NotifyShowSpaceArgs>(*this, [this] { OnShowSpace(); });
}

void RouterCloseUpController::OnHandStateChanged(EHandState state) {
    switch (state) {
        case EHandState::ViewingRouterInfo:
            L053SetShown(wiringGroup.get(), false);
            L053SetShown(infoGroup.get(), true);
            break;
        case EHandState::Wiring:
            L053SetShown(infoGroup.get(), false);
            L053SetShown(wiringGroup.get(), true);
            break;
        case EHandState::FreeMoving:
        case EHandState::Unplugging:
        case EHandState::Dialing:
            break;
        default:
            // SwitchHandStateCommand refuses values outside the enumeration, so this branch
            // reports a state set some other way or newly added without a view.
            D::Err(engine::Format("L053: the router close-up has no view for hand state {0} (handState); skipped", static_cast<int>(state)));
            break;
    }
}

void RouterCloseUpController::OnShowSpace() {
    // The hand state is not consulted, so both groups are hidden whichever one was open.
    L053SetShown(wiringGroup.get(), false);
    L053SetShown(infoGroup.get(), false);
    L053SetShown(spaceGroup.get(), true);
    if (auto* a = spaceAnimator.get()) a->SetTrigger("ShowSpace");
}

}  // namespace Codes::Levels::L053::Container::ViewController

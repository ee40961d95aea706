/*
 * Turns presses on the switches into container commands and keeps the on and off drawings in step
 * with isOn. The simple and haunted switches ask for the room light; the haunted one also jumps
 * away from the hand until a press sets isCaught. The concentration switch sends itself in its
 * command instead, so the receiver knows which card was pressed. All of them change their look
 * through TurnOnSwitch and TurnOffSwitch, which end in the same shake.
 */
#include "Codes/Levels/L010/Interaction/LightSwitches.h"

#include <string>

#include "Codes/Levels/L010/HandSubController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L010::Interaction {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void SimpleLightSwitch::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    ModelViewControllerExtension::SendCommand(*this, Container::Command::TurnOnLightCommand());
    TurnOnSwitch();
}

// Changes only the state and the drawing and sends no command, so a caller can light the switch
// without touching the room light. Either drawing may be left unset.
void SimpleLightSwitch::TurnOnSwitch() {
    isOn = true;
    if (auto* on = lightSwitchOn.get()) on->gameObject().SetActive(true);
    if (auto* off = lightSwitchOff.get()) off->gameObject().SetActive(false);
    Shake();
}

void SimpleLightSwitch::TurnOffSwitch() {
    isOn = false;
    if (auto* on = lightSwitchOn.get()) on->gameObject().SetActive(false);
    if (auto* off = lightSwitchOff.get()) off->gameObject().SetActive(true);
    Shake();
}

void SimpleLightSwitch::Shake() {
    engine::tween::ShakeOptions options;
    options.vibrato = 30;
    options.randomness = 90;
    options.snapping = false;
    options.fadeOut = true;
    options.mode = engine::ShakeRandomness::Full;
    tween::ShakePosition(transform(), 0.2f, engine::Vector3(0.1f, 0.1f, 0), options);
}

void HauntedLightSwitch::OnInitialize() {
    SimpleLightSwitch::OnInitialize();
    if (auto* trigger = teleportTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            OnTeleportTriggerEnter(other);
        });
}

void HauntedLightSwitch::OnTeleportTriggerEnter(engine::Collider2D* other) {
    if (!other || isCaught || !other->gameObject().GetComponent<HandSubController>()) return;
    const float r = engine::Random::value();
    // At the default 0.2 a draw of 0.15 waits and a draw of 0.6 jumps at once, so about one entry
    // in five gives the hand stayDuration to press.
    if (r <= probabilityToStay) {
        // Drops the wait already running, so repeated stays lead to one delayed jump and not
        // several.
        stayTimer.DisposableTimer.Dispose();
        stayTimer = RxTimerExtension::AttachRxTimer(*this, stayDuration, [this] { Teleport(); });
    } else {
        Teleport();
    }
}

// Does not look at isCaught itself; the callers must make sure that a caught switch no longer gets
// here.
void HauntedLightSwitch::Teleport() {
    D::Log("Teleport");
    ++teleportCount_;
    auto* hand = handSubController.get();
    const float z = 0;
    engine::Vector3 best = transform().localPosition();
    // Below any real distance, so the first rejected place becomes the best one even when it lies
    // exactly on the hand.
    float bestDistance = -1;
    for (int i = 0; i < maxTeleportTries; ++i) {
        const engine::Vector3 p(engine::Random::Range(xRange.Min, xRange.Max), engine::Random::Range(yRange.Min, yRange.Max), z);
        // The ranges are in local space but the distance is measured in world space, so each
        // candidate is applied to the transform before it is measured. With no hand set, the first
        // candidate stands.
        transform().SetLocalPosition(p);
        if (!hand) return;
        const float d = (hand->transform().position() - transform().position()).magnitude();
        // With a minimum of 2, tries at distances 0.5, 1.4 and 2.3 end at the third.
        if (d >= minDistanceToHand) return;
        if (d > bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    // The transform still holds the last try, which need not be the farthest. With
    // maxTeleportTries at 0 this puts back the starting position.
    transform().SetLocalPosition(best);
    D::Warning(engine::Format("{0}: no place {1} units from the hand in {2} tries; kept the farthest one", gameObject().name(),
                              minDistanceToHand, maxTeleportTries));
}

void HauntedLightSwitch::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    // A pending stay would otherwise move the switch away after it has been caught.
    stayTimer.DisposableTimer.Dispose();
    isCaught = true;
    ModelViewControllerExtension::SendCommand(*this, Container::Command::TurnOnLightCommand());
    TurnOnSwitch();
}

void ConcentrationLightSwitch::InteractWith(const engine::RaycastHit2D&, Modules::InteractableSystem::Actors::InteractableActor*) {
    if (isShuffling || isOn) return;
    // Lit before the command goes out, so the receiver finds isOn already true and a switch-off it
    // makes is not overwritten here.
    TurnOnSwitch();
    ModelViewControllerExtension::SendCommand(*this, Container::Command::ClickConcentrationLightSwitchCommand(this));
}

void ConcentrationLightSwitch::SetIndicator(bool fail) {
    if (auto* i = indicator.get()) i->SetColor(fail ? indicatorColorFail : indicatorColorDefault);
    if (auto* r = indicatorRim.get()) r->SetColor(fail ? indicatorRimColorFail : indicatorRimColorDefault);
}

void ConcentrationLightSwitch::ChangeIndicatorToDefault() { SetIndicator(false); }

void ConcentrationLightSwitch::ChangeIndicatorToFail() {
    SetIndicator(true);
    // All four timers start together, so each delay counts from the call and not from the previous
    // flash; the even 0.2 s steps come from the growing values.
    RxTimerExtension::AttachRxTimer(*this, 0.2f, [this] { SetIndicator(false); });
    RxTimerExtension::AttachRxTimer(*this, 0.4f, [this] { SetIndicator(true); });
    RxTimerExtension::AttachRxTimer(*this, 0.6f, [this] { SetIndicator(false); });
    RxTimerExtension::AttachRxTimer(*this, 0.8f, [this] { SetIndicator(true); });
}

}  // namespace Codes::Levels::L010::Interaction

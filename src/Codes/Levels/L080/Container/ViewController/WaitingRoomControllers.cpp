/*
 * Keeps the couch picture, the chair's noise and the wall clock going. The couch reacts to Adam's
 * state and to seat events, and checks the chair's speed every frame, sending a volume change only
 * when the chair starts or stops being loud. The clock reads the local time once at its start and
 * then moves its hands by fixed steps from a timer that renews itself until the flow reaches its
 * end.
 */
#include "Codes/Levels/L080/Container/ViewController/WaitingRoomControllers.h"

#include <stdexcept>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"

namespace Codes::Levels::L080::Container::ViewController {

using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

// ---- the couch

void CouchController::Start() {
    WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifySetSeatPositionArgs>(*this, [this](const Event::NotifySetSeatPositionArgs& e) { OnSetSeatPosition(e.seatPosition); });
}

void CouchController::Update() { CheckChairNoise(); }

// States other than Walking and Sitting leave the picture as it is, so it stays visible when Adam
// goes from sitting to another state such as Meditating.
void CouchController::OnAdamStateChanged(EAdamState state) {
    auto* picture = adamSitting.get();
    if (!picture) return;
    if (state == EAdamState::Walking) picture->gameObject().SetActive(false);
    if (state == EAdamState::Sitting) picture->gameObject().SetActive(true);
}

void CouchController::OnSetSeatPosition(ESeatPosition seatPosition) {
    engine::Transform* target = nullptr;
    switch (seatPosition) {
        case ESeatPosition::Left:
            target = leftSitTarget.get();
            break;
        case ESeatPosition::Right:
            target = rightSitTarget.get();
            break;
        default:
            throw std::out_of_range("seatPosition");
    }
    // Copies a local position, so the picture and the seat targets need a common parent to line
    // up. It also works while the picture is hidden.
    if (auto* picture = adamSitting.get(); picture && target) picture->SetLocalPosition(target->localPosition());
}

void CouchController::CheckChairNoise() {
    auto* body = chairRigidbody.get();
    if (!body) return;
    const float speed = body->velocity().magnitude();
    // makingNoise remembers whether noiseValue is on the ambient volume, so it is added and
    // removed in pairs. With a threshold of 1, speeds of 0.4, 1.2, 1.5 and 0.8 send nothing,
    // +noiseValue, nothing and -noiseValue.
    if (makingNoise && speed < generateNoiseVelocityThreshold) {
        makingNoise = false;
        Send<Command::SwitchAmbientVolumeCommand>(-noiseValue);
    } else if (!makingNoise && speed >= generateNoiseVelocityThreshold) {
        makingNoise = true;
        Send<Command::SwitchAmbientVolumeCommand>(noiseValue);
    }
}

// ---- the clock

void AnalogClockController::Start() {
    // Set before the flow subscription, so an end event cannot be overwritten by it.
    ticking = true;
    const engine::DateTime now = engine::Clock::Current()->LocalNow();
    const int hour = now.Hour(), minute = now.Minute();
    if (auto* h = hourHand.get()) {
        auto e = h->localEulerAngles();
        // Clockwise is negative z: 30 degrees an hour plus the share of the current hour. At 15:20
        // this gives -90 - 10 = -100, and the minute hand below gets -120.
        e.z = -30.0f * static_cast<float>(hour % 12) - 30.0f * static_cast<float>(minute) / 60.0f;
        h->SetLocalEulerAngles(e);
    }
    if (auto* m = minuteHand.get()) {
        auto e = m->localEulerAngles();
        e.z = -6.0f * static_cast<float>(minute);
        m->SetLocalEulerAngles(e);
    }
    Send<FlowMachine::SubscribeFlowEventCommand>(static_cast<FlowMachine::IStateEvent*>(this));
    Tick();
}

// A timer already pending still moves the hands once more; that Tick then starts no new one.
void AnalogClockController::OnEndEnter() { ticking = false; }

void AnalogClockController::Tick() {
    // Steps for one second: 6 degrees for the second hand and 0.1 for the minute hand, which adds
    // up to 6 degrees a minute.
    for (auto [hand, step] : {std::pair{secondHand.get(), 6.0f}, std::pair{minuteHand.get(), 0.1f}}) {
        if (!hand) continue;
        auto local = hand->localEulerAngles();
        local.z = hand->eulerAngles().z - step;
        hand->SetLocalEulerAngles(local);
    }
    if (ticking) RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { Tick(); });
}

}  // namespace Codes::Levels::L080::Container::ViewController

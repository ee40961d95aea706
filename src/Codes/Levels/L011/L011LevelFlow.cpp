/*
 * Leads the level from its introduction to play and sets cameras and shake from states and events.
 * PlayIntroduction waits, splits the picture and then triggers Interaction; OnStateEntered answers
 * state changes by starting it or by switching cameras. InitializeOnEntry hooks up the referee's
 * state and the events of Peter's arrival and the beating, whose shake passes through RampShake.
 */
#include "Codes/Levels/L011/L011LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/FStateMachine/IState.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L011 {

using Container::EAdamType;
using Container::ERefereeState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace Event = Container::Event;
namespace tween = engine::tween;

engine::MultiChannelNoise* L011LevelFlow::Shake() const {
    auto* cam = vcamInteraction.get();
    return cam ? cam->GetPipelineComponent<engine::MultiChannelNoise>() : nullptr;
}

float L011LevelFlow::ShakeAmplitudeGain() const {
    auto* noise = Shake();
    return noise ? noise->amplitudeGain() : 0.0f;
}

void L011LevelFlow::InitializeOnEntry() {
    if (auto* alert = vcamRefereeAlert.get()) alert->gameObject().SetActive(false);
    RampShake(0.0f, 0.0f);
    auto* model = Model();
    if (model) {
        model->RefereeState.Subscribe(*this, [this](ERefereeState s) {
            if (auto* alert = vcamRefereeAlert.get()) alert->gameObject().SetActive(s == ERefereeState::Alerted);
        });
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyPeterArrivesArgs>::Create(this, [this](Sender, const Event::NotifyPeterArrivesArgs&) {
            // The handler doesn't wait for the split to close; Forget lets it play on in the
            // background.
            cutsceneControl.PlayCutsceneSplit(1.0f, false, cutsceneSplitTime).Forget();
        }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBeatUpAdamArgs>::Create(
                   this, [this](Sender, const Event::NotifyBeatUpAdamArgs&) { RampShake(shakeAmplitude, shakeFrequency); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMoveAdamArgs>::Create(this, [this](Sender, const Event::NotifyMoveAdamArgs& a) {
            if (a.adamType == EAdamType::BeatUp) RampShake(0.0f, 0.0f);
        }));
}

void L011LevelFlow::RampShake(float amplitude, float frequency) {
    auto* noise = Shake();
    if (!noise) return;
    // The tween's target is the flow itself, so this ends a ramp still under way and the new one
    // starts from the gains reached. A ramp from 0 to 1.5 cut off half-way goes back to 0 from
    // 0.75.
    tween::Kill(*this);
    if (shakeRampTime <= 0.0f) {
        noise->SetAmplitudeGain(amplitude);
        noise->SetFrequencyGain(frequency);
        return;
    }
    // The ramp keeps a Ref and looks the camera up at each update, as it may be gone before the
    // ramp ends.
    engine::Ref<engine::VirtualCamera> cam = vcamInteraction;
    auto gains = [cam](float a, float f) {
        if (auto* c = cam.get())
            if (auto* n = c->GetPipelineComponent<engine::MultiChannelNoise>()) {
                n->SetAmplitudeGain(a);
                n->SetFrequencyGain(f);
            }
    };
    const float a0 = noise->amplitudeGain(), f0 = noise->frequencyGain();
    tween::Float(0.0f, 1.0f, shakeRampTime,
                 [gains, a0, f0, amplitude, frequency](float k) { gains(a0 + (amplitude - a0) * k, f0 + (frequency - f0) * k); })
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this);
}

void L011LevelFlow::ShowCamera(engine::VirtualCamera* shown) {
    // A null argument switches all three off. The referee's camera isn't in the list, as it
    // follows RefereeState alone.
    for (auto* cam : {vcamIntroduction.get(), vcamInteraction.get(), vcamEnding.get()})
        if (cam) cam->gameObject().SetActive(cam == shown);
}

void L011LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) {
        PlayIntroduction().Forget();
    } else if (IsInState(StateMachineDefaultDefines::Interaction)) {
        ShowCamera(vcamInteraction.get());
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        ShowCamera(vcamEnding.get());
    }
}

engine::Task<> L011LevelFlow::PlayIntroduction() {
    engine::Ref<L011LevelFlow> self(this);
    // Adding 0.5 rounds to the nearest millisecond instead of cutting off: 0.0296 s gives 30, not
    // 29. The token ends the wait when the flow is destroyed.
    co_await engine::Delay(static_cast<int>(fullscreenIntroTime * 1000.0f + 0.5f), engine::GetCancellationTokenOnDestroy(*this));
    if (!self) co_return;
    try {
        co_await self->cutsceneControl.PlayCutsceneSplit(self->splitClipValue, true, self->cutsceneSplitTime);
    } catch (...) {
        // A split cut short (its objects went) still leads on to "Interaction".
    }
    // The flow may have gone or changed state during the split; triggering Interaction then could
    // pull the level back.
    if (!self || !self->IsInState(StateMachineDefaultDefines::Introduction)) co_return;
    self->TriggerState(StateMachineDefaultDefines::Interaction);
}

}  // namespace Codes::Levels::L011

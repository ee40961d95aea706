/*
 * Turns changes of the model's standing place into cutscene splits, and a fall's impact into a
 * two-part shake of the main camera's noise. Entry saves the camera's gains and then hooks up both
 * sources, so the handlers run on the model's and the event's call. The saved gains tie the two
 * stages together: they are where a shake comes to rest.
 */
#include "Codes/Levels/L013/L013LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/FStateMachine/IState.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L013 {

using Container::EAdamStandingPlace;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace Event = Container::Event;
namespace tween = engine::tween;

engine::MultiChannelNoise* L013LevelFlow::MainCamNoise() const {
    auto* cam = mainCam.get();
    return cam ? cam->GetPipelineComponent<engine::MultiChannelNoise>() : nullptr;
}

void L013LevelFlow::InitializeOnEntry() {
    // Read before the impact event is registered, so a shake's raised gains cannot be saved as the
    // base.
    if (auto* noise = MainCamNoise()) {
        baseAmplitudeGain = noise->amplitudeGain();
        baseFrequencyGain = noise->frequencyGain();
    }
    if (auto* model = Container::WaitForAwardContainer::LiveModel())
        model->AdamStandingPlace.Subscribe(*this, [this](EAdamStandingPlace p) { OnAdamStandingPlaceChanged(p); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFallImpactArgs>::Create(this, [this](Sender, const Event::NotifyFallImpactArgs&) { OnFallImpact(); }));
}

void L013LevelFlow::Split(float clipValue, bool twoFrames) { cutsceneControl.PlayCutsceneSplit(clipValue, twoFrames, splitTime).Forget(); }

void L013LevelFlow::OnAdamStandingPlaceChanged(EAdamStandingPlace place) {
    // Falling already asks for the ground's split, so the picture changes as the fall begins and
    // landing only asks for the same value again.
    switch (Container::CheckedEnum(place, 4, "adamStandingPlace")) {
        case EAdamStandingPlace::OnGround:
        case EAdamStandingPlace::Falling: Split(1.0f, false); break;
        case EAdamStandingPlace::OnCatwalk: Split(0.0f, false); break;
        case EAdamStandingPlace::OnLight: Split(0.75f, true); break;
    }
}

void L013LevelFlow::SetGains(float amplitude, float frequency) {
    if (auto* noise = MainCamNoise()) {
        noise->SetAmplitudeGain(amplitude);
        noise->SetFrequencyGain(frequency);
    }
}

void L013LevelFlow::OnFallImpact() {
    auto* noise = MainCamNoise();
    if (!noise) return;
    const float half = impactShakeTime * 0.5f;
    // The rise starts from the current gains, so a shake begun during another does not jump. From
    // amplitude 0.2 to a peak of 0.6, k = 0.5 gives 0.4.
    const float a0 = noise->amplitudeGain(), f0 = noise->frequencyGain();
    const float a1 = impactShakeAmp, f1 = impactShakeFreq;
    const float aBase = baseAmplitudeGain, fBase = baseFrequencyGain;
    engine::Ref<L013LevelFlow> self(this);
    auto up = tween::Float(0.0f, 1.0f, half, [self, a0, f0, a1, f1](float k) {
                  if (auto* f = self.get()) f->SetGains(a0 + (a1 - a0) * k, f0 + (f1 - f0) * k);
              }).SetEase(engine::Ease::OutQuad);
    // Starts from the peak values, since the gains read above are those from before the rise.
    auto down = tween::Float(0.0f, 1.0f, half, [self, a1, f1, aBase, fBase](float k) {
                    if (auto* f = self.get()) f->SetGains(a1 + (aBase - a1) * k, f1 + (fBase - f1) * k);
                }).SetEase(engine::Ease::InQuad);
    tween::NewSequence().Append(up).Append(down).SetTarget(*this);
}

void L013LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    // The podium walk leaves the standing place as it is, so the subscription would not ask for
    // this split.
    if (IsInState(StateMachineDefaultDefines::End)) Split(0.0f, false);
}

}  // namespace Codes::Levels::L013

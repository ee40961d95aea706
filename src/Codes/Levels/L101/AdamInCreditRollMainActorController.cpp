/*
 * Moves Adam through the credits and lets him wave. Player input is only stored, and Update feeds
 * the base mover from it once the introduction has begun. A wave is a pair of weight fades on a
 * spine track prepared hidden at set-up, followed for the main Adam by a delayed command.
 */
#include "Codes/Levels/L101/AdamInCreditRollMainActorController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/L101/WaveTrack.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Random.h"

namespace Codes::Levels::L101 {

using TesskUtil::Core::FluentExt::RxTimerExtension;

void AdamInCreditRollMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    (void)Container::CreditRollContainer::StartingModel();
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    SwitchInputEnabled(true);
    auto* spine = spineController.get();
    waveTrack = StartHiddenWave(spine ? spine->skeletonAnimation.get() : nullptr, "AdamInCreditRollMainActorController");
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void AdamInCreditRollMainActorController::OnIntroductionEnter() { isAutoWalking = true; }

// Keeps y and drops x. The base mover is called from Update alone, so before the introduction this
// input moves nothing.
void AdamInCreditRollMainActorController::PerformMove(engine::Vector2 direction) { verticalInput = direction.y; }

void AdamInCreditRollMainActorController::Update() {
    if (isAutoWalking) BaseAdamMainActorController::PerformMove(AutoWalkMove());
}

void AdamInCreditRollMainActorController::PerformInteraction() {
    // A press during a wave would otherwise leave the old fade-out running, and it would pull the
    // new wave down early.
    KillWithoutCompleting(waveInTween);
    KillWithoutCompleting(waveOutTween);
    if (waveTrack) {
        waveInTween = FadeWave(*this, waveTrack, 1.0f, fadeInWaveDuration);
        waveOutTween = FadeWave(*this, waveTrack, 0.0f, fadeOutWaveDuration);
        // The delay counts from the press, not from the end of the fade-in. With the defaults the
        // wave is full at 0.3 s, starts to fade at 1.0 s and is gone at 1.5 s.
        waveOutTween.SetDelay(waveDuration);
    }
    if (isMain) {
        const float delay = engine::Random::Range(waveBackDelay.Min, waveBackDelay.Max);
        RxTimerExtension::AttachRxTimer(*this, delay, [this] { SendWave(); });
    }
}

void AdamInCreditRollMainActorController::SendWave() { SendWhileLive(Container::Command::AdamWaveCommand()); }

}  // namespace Codes::Levels::L101

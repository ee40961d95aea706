/*
 * Turns changes in the level's model into camera panels, state changes and log lines. On entry it
 * subscribes to three model properties, and from then on the handlers do the work: Adam's pose
 * drives the split screen and, for the real number, the move to the end state, while the form
 * screen drives the locator. The forms are judged once the end state is entered, when the player's
 * answers are in.
 */
#include "Codes/Levels/L072/L072LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L072 {

using Container::EAdamStandUpState;
using Container::EFormScreen;
using FlowMachine::StateMachineDefaultDefines;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;

void L072LevelFlow::InitializeOnEntry() {
    AudioKit::PlaySound(SoundEvent::L072_Music_Waiting, EAudioPlayerType::Music);
    // The model is fetched before the subscriptions because a subscription delivers its current
    // value at once, and OnCallNumberChanged reads the model.
    model = Container::WaitInDMVContainer::StartingModel();
    model->CallNumber.Subscribe(*this, [this](int n) { OnCallNumberChanged(n); });
    model->AdamStandUpState.Subscribe(*this, [this](EAdamStandUpState s) { OnAdamStandUpStateChanged(s); });
    model->FormScreen.Subscribe(*this, [this](EFormScreen s) { OnFormScreenChanged(s); });
}

void L072LevelFlow::OnEnterInteractionState() { cutsceneControl.PlayCutsceneSplit(0.55f, true, 2.0f).Forget(); }

void L072LevelFlow::EnterEndState() {
    auto* achievements = ModelOf<Container::Model::AchievementModel>();
    // Without an achievement model the result is false rather than an error.
    const bool correct = achievements && achievements->IsFormCorrectlyFilled();
    D::ToDo(engine::Format("achievement unlock: {0}", correct ? "True" : "False"));
}

void L072LevelFlow::OnCallNumberChanged(int number) {
    // The ticket number is read from the model, 68 by default, so the numbers called before it
    // pass without effect.
    if (model && number == model->FakeTicketNumber) D::ToDo("Focus in Ticket. Drop down and rotate.");
}

void L072LevelFlow::OnAdamStandUpStateChanged(EAdamStandUpState state) {
    // Before any state, in "Entry" and in "Introduction" (the subscription's first value comes in
    // "Entry"): the level's five states leave the three later ones.
    if (!IsInState(StateMachineDefaultDefines::Interaction) && !IsInState(StateMachineDefaultDefines::End) &&
        !IsInState(StateMachineDefaultDefines::Exit)) {
        D::Info("Skip split screen");
        return;
    }
    switch (state) {
        case EAdamStandUpState::StandUpRealNumber:
            cutsceneControl.PlayCutsceneSplit(1.0f, false, 2.0f).Forget();
            // The state changes in the same call that starts the split, without waiting for the 2
            // s to run out.
            TriggerState(StateMachineDefaultDefines::End);
            D::Info("InteractionToEnd");
            break;
        case EAdamStandUpState::StandUpFakeNumber:
            cutsceneControl.PlayCutsceneSplit(0.6f, true, 1.0f).Forget();
            break;
        case EAdamStandUpState::SitDown:
            cutsceneControl.PlayCutsceneSplit(0.55f, true, 1.0f).Forget();
            break;
    }
}

void L072LevelFlow::OnFormScreenChanged(EFormScreen screen) {
    auto* locator = cutscene2Locator.get();
    if (!locator) return;
    // Any screen other than Left and Right, which means FakeNumber, uses the stand-up position; it
    // is shown for both of Adam's stand-ups.
    const float x = screen == EFormScreen::Left ? locatorLeftX : screen == EFormScreen::Right ? locatorRightX : locatorStandUpX;
    // Started without stopping one still running on the locator.
    engine::tween::LocalMoveX(*locator, x, 1.0f).SetEase(engine::Ease::InOutCubic);
}

}  // namespace Codes::Levels::L072

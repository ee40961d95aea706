/*
 * Carries one minigame through the shared MiniGameState: Start connects the handlers, a matching
 * start event sets activated and sends Intro, and later state changes call a hook or send the next
 * commands. Every instance subscribes to the same state and events, so the activated flag decides
 * which one responds.
 */
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"

#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L102::Container::ViewController {

void SpendingMiniGameController::Start() {
    if (auto* model = Model()) model->MiniGameState.Subscribe(*this, [this](EMiniGameState s) { OnMiniGameStateChanged(s); });
    MorvLib::MVCContainer::Listen<Event::NotifyStartMiniGameArgs>(*this, [this](const Event::NotifyStartMiniGameArgs& a) { OnStartMiniGame(a); });
    MorvLib::MVCContainer::Listen<Event::NotifyChangeSelectionArgs>(*this,
                                                                    [this](const Event::NotifyChangeSelectionArgs& a) { OnChangeSelectionEvent(a); });
    MorvLib::MVCContainer::Listen<Event::NotifyInteractSelectionArgs>(
        *this, [this](const Event::NotifyInteractSelectionArgs& a) { OnInteractSelectionEvent(a); });
    InitMiniGame();
    // Hiding comes last, after InitMiniGame has prepared the scene objects; a matching start event
    // shows the object again.
    gameObject().SetActive(false);
}

void SpendingMiniGameController::OnStartMiniGame(const Event::NotifyStartMiniGameArgs& args) {
    if (args.miniGame != miniGame) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // Has to be set before Intro is sent, because OnMiniGameStateChanged ignores any state while
    // it is false and OnIntro would not run.
    activated = true;
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Intro);
}

void SpendingMiniGameController::OnMiniGameStateChanged(EMiniGameState state) {
    if (!activated) return;
    switch (state) {
        case EMiniGameState::Inactive:
            Send<Command::StartMiniGameFadeoutCommand>(nextMiniGame);
            Send<Command::SwitchBackgroundCommand>(nextBackground);
            // Without this the next minigame's Intro would run this instance's OnIntro as well.
            activated = false;
            return;
        case EMiniGameState::Intro: OnIntro(); return;
        case EMiniGameState::Interaction: Send<Command::StartMiniGameTimerCommand>(duration, timerOnRef2); return;
        case EMiniGameState::Ending: OnEnding(); return;
    }
}

void SpendingMiniGameController::OnChangeSelectionEvent(const Event::NotifyChangeSelectionArgs& args) {
    if (activated) OnChangeSelection(args.input);
}

void SpendingMiniGameController::OnInteractSelectionEvent(const Event::NotifyInteractSelectionArgs& args) {
    if (activated) OnInteractSelection(args.pressed);
}

}  // namespace Codes::Levels::L102::Container::ViewController

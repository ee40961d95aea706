/*
 * Runs the minigames in list order, driven by events. An open event starts the game at the current
 * index, which asks for its timer; a resolve event makes it report its outcome; a close event
 * hides it, advances the index and schedules the request for the next open. That request travels
 * as a command and comes back to the sequencer as an event, so each open takes the same path.
 * Input is passed on to currentMiniGame.
 */
#include "Codes/Levels/L071/Container/ViewController/ResolutionMiniGameController.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"

namespace Codes::Levels::L071::Container::ViewController {

using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using namespace Container::Event;

// ---- the minigame base

void ResolutionMiniGameController::Start() {
    // Set up while the object is still active, then hidden until its open.
    InitMiniGame();
    gameObject().SetActive(false);
}

void ResolutionMiniGameController::OpenMiniGame() {
    D::Log("Opening mini game " + gameObject().name());
    // Shown before OnOpenMiniGame, so the game's own opening work runs on an active object; the
    // timer is requested last.
    gameObject().SetActive(true);
    OnOpenMiniGame();
    Send<Command::StartResolutionTimerCommand>(duration);
}

void ResolutionMiniGameController::ResolveMiniGame() {
    D::Log("Resolving mini game " + gameObject().name());
    // Set before the hook, so anything the hook calls already sees the game as resolved. It is not
    // reset here on a later open.
    resolved = true;
    OnResolveMiniGame();
}

void ResolutionMiniGameController::CloseMiniGame() {
    D::Log("Closing mini game " + gameObject().name());
    OnCloseMiniGame();
    // The delay leaves the game visible for a moment after its close. With the defaults it is
    // hidden after 1 s and the next opens after 5 s, which leaves 4 s between them.
    engine::AttachTimer(*this, hideDelay, engine::LiveHandler<void()>::Bind(this, [this] { gameObject().SetActive(false); }));
}

void ResolutionMiniGameController::Finish(bool success) { SendWhileLive(Command::FinishResolutionMiniGameCommand(success)); }

// ---- the sequencer

void ResolutionMiniGameManagerController::Start() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyToggleResolutionMiniGameArgs>::Create(
                   this, [this](Sender, const NotifyToggleResolutionMiniGameArgs& a) { OnToggleResolutionMiniGame(a.isOpen); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyResolveResolutionArgs>::Create(this, [this](Sender, const NotifyResolveResolutionArgs&) { OnResolveResolution(); }));
    if (auto* input = resolutionGameInput.get())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
}

void ResolutionMiniGameManagerController::SwitchInput(bool on) {
    if (auto* input = resolutionGameInput.get()) input->SwitchInputEnabled(on);
}

void ResolutionMiniGameManagerController::OnToggleResolutionMiniGame(bool isOpen) {
    if (isOpen) {
        // An index outside the list leaves the current game and the input as they were.
        if (currentMiniGameIndex < 0 || currentMiniGameIndex >= static_cast<int>(miniGames.size())) return;
        currentMiniGame = miniGames[static_cast<std::size_t>(currentMiniGameIndex)];
        if (auto* game = currentMiniGame.get()) game->OpenMiniGame();
        SwitchInput(true);
        return;
    }
    if (auto* game = currentMiniGame.get()) game->CloseMiniGame();
    // Advances on every close, even if the list entry was empty. With five games, closing the one
    // at index 4 makes the index 5, and no further open is scheduled.
    ++currentMiniGameIndex;
    SwitchInput(false);
    if (currentMiniGameIndex < static_cast<int>(miniGames.size()))
        engine::AttachTimer(*this, nextMiniGameDelay, engine::LiveHandler<void()>::Bind(this, [this] { OpenNextMiniGame(); }));
}

void ResolutionMiniGameManagerController::OpenNextMiniGame() { SendWhileLive(Command::ToggleResolutionMiniGameCommand(true)); }

void ResolutionMiniGameManagerController::OnResolveResolution() {
    // currentMiniGame is kept after a close, so until the next open this still refers to the game
    // just closed.
    if (auto* game = currentMiniGame.get()) game->ResolveMiniGame();
}

void ResolutionMiniGameManagerController::OnPerformMove(engine::Vector2 direction) {
    if (auto* game = currentMiniGame.get()) game->OnMove(direction);
}

void ResolutionMiniGameManagerController::OnCancelMove(engine::Vector2 direction) {
    // A cancelled move goes through the same OnMove, so a game needs no separate stop handling.
    if (auto* game = currentMiniGame.get()) game->OnMove(direction);
}

// Releases are passed on as well as presses; each game decides which of them matter.
void ResolutionMiniGameManagerController::OnStartPerformInteraction(bool isPressed) {
    if (auto* game = currentMiniGame.get()) game->OnInteract(isPressed);
}

}  // namespace Codes::Levels::L071::Container::ViewController

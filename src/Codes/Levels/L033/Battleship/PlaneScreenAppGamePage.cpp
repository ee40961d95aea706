/*
 * Drives the page from the shared GameState: its methods send state-switch commands, and
 * OnGameStateChanged answers the new state by starting timers whose callbacks send the next
 * command. One round runs Matchmaking, BeginSetup (Setup), then AdamLose from OnSinkShip or an
 * AdamWin that is handled but not sent here, and returnTimer_ leads back to Matchmaking. ClosePage
 * breaks that loop with Inactive, which disposes the waits. Start must run first, since the
 * subscriptions it makes are what let the commands have an effect on this page.
 */
#include "Codes/Levels/L033/Battleship/PlaneScreenAppGamePage.h"

#include <string>

#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Log.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Levels::L033::Battleship {

using namespace Container;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void PlaneScreenAppGamePage::Start() {
    WaitInPlaneContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
    Listen<Event::NotifySinkShipArgs>(*this, [this](const Event::NotifySinkShipArgs& e) { OnSinkShip(e.Owner); });
    if (auto* area = cheatZoomTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(*area)
            .Where([](engine::Collider2D* other) { return other && IsMainActor(*other); })
            .Subscribe(*this, [this] { OnCheatZoomEnter(); });
        engine::OnTriggerExit2DAsObservable(*area)
            .Where([](engine::Collider2D* other) { return other && IsMainActor(*other); })
            .Subscribe(*this, [this] { OnCheatZoomExit(); });
    }
    HideCheatZoomTrigger();
}

void PlaneScreenAppGamePage::OpenPage(bool closeCurrent) {
    PlaneScreenAppPage::OpenPage(closeCurrent);
    SendWhileLive(Command::SwitchGameStateCommand(EGameState::Matchmaking));
}

void PlaneScreenAppGamePage::ClosePage() {
    PlaneScreenAppPage::ClosePage();
    HideCheatZoomTrigger();
    SendWhileLive(Command::SwitchGameStateCommand(EGameState::Inactive));
}

void PlaneScreenAppGamePage::HideCheatZoomTrigger() {
    if (auto* area = cheatZoomTrigger.get()) area->gameObject().SetActive(false);
}

// Reads the object's own active flag, the one HideCheatZoomTrigger and BeginSetup write; a page
// with no trigger assigned reports false.
bool PlaneScreenAppGamePage::IsCheatZoomAreaShown() const {
    auto* area = cheatZoomTrigger.get();
    return area && area->gameObject().activeSelf();
}

void PlaneScreenAppGamePage::OnCheatZoomEnter() { SendWhileLive(Command::ToggleCameraCommand(ECamType::CheatZoom, true)); }
void PlaneScreenAppGamePage::OnCheatZoomExit() { SendWhileLive(Command::ToggleCameraCommand(ECamType::CheatZoom, false)); }

// The waits are kept as members so that they can be stopped here; a new delayed step of the game
// needs its own member and a Dispose in this list, or it would outlive the page's closing.
void PlaneScreenAppGamePage::CancelGameTimers() {
    matchmakingTimer.DisposableTimer.Dispose();
    gridInitTimer_.DisposableTimer.Dispose();
    destroyGridTimer_.DisposableTimer.Dispose();
    returnTimer_.DisposableTimer.Dispose();
}

void PlaneScreenAppGamePage::OnGameStateChanged(EGameState s) {
    switch (s) {
        case EGameState::Inactive:
            // The game is left: none of its waits may start, clear or revive a game later.
            CancelGameTimers();
            // Disposing gridInitTimer_ stops an InitGrid that is still waiting, but does nothing
            // once that timer has fired, so the grid is told to cancel its set-up as well before
            // it is cleared.
            if (auto* grid = gridController.get()) {
                grid->CancelSetup();
                grid->DestroyGridUniform(false);
            }
            break;
        case EGameState::Matchmaking:
            // With the defaults, a page opened at 0 s reaches BeginSetup at 5 s and InitGrid at 7
            // s.
            matchmakingTimer = RxTimerExtension::AttachRxTimer(*this, matchmakingTime, [this] { BeginSetup(); });
            break;
        case EGameState::AdamWin: {
            // A wait still pending when a game ends must not call BeginSetup in the middle of the
            // end sequence.
            matchmakingTimer.DisposableTimer.Dispose();
            // The clearing and the return run side by side from the win: by default the board goes
            // at 2 s and Matchmaking comes at 3 s. Entering Matchmaking does not stop the
            // clearing, so destroyGridDelay has to stay below the time to the next InitGrid, 3 + 5
            // + 2 = 10 s, or it would clear the new board.
            destroyGridTimer_ = RxTimerExtension::AttachRxTimer(*this, destroyGridDelay, [this] {
                if (auto* grid = gridController.get()) grid->DestroyGridUniform(false);
            });
            UnlockOnFirstWin();
            returnTimer_ = RxTimerExtension::AttachRxTimer(*this, returnToMatchmakingDelay,
                                                           [this] { SendWhileLive(Command::SwitchGameStateCommand(EGameState::Matchmaking)); });
            break;
        }
        // Same timing as a win, but the board goes through DestroyGridScattered and no achievement
        // is involved.
        case EGameState::AdamLose:
            matchmakingTimer.DisposableTimer.Dispose();
            destroyGridTimer_ = RxTimerExtension::AttachRxTimer(*this, destroyGridDelay, [this] {
                if (auto* grid = gridController.get()) grid->DestroyGridScattered();
            });
            returnTimer_ = RxTimerExtension::AttachRxTimer(*this, returnToMatchmakingDelay,
                                                           [this] { SendWhileLive(Command::SwitchGameStateCommand(EGameState::Matchmaking)); });
            break;
        // Setup needs no reaction here, because BeginSetup, which sends it, also starts the board
        // timer itself.
        default: break;
    }
}

// Runs on every win, not just the first; no win count is kept, and the manager's refusal is what
// makes later wins do nothing.
void PlaneScreenAppGamePage::UnlockOnFirstWin() {
    auto* manager = Modules::AchievementSystem::AchievementManager::Instance();
    if (!manager) return;
    if (manager->Unlock(kAchievement)) {
        LogUnlocked();
        return;
    }
    // Refused (had already), or kept by the manager for the end of its catalogue load: then the
    // line waits for the unlock to land, and never comes when the kept unlock is refused too.
    if (manager->IsLoadingCatalogue()) AwaitKeptUnlock(*manager);
}

// Registers one listener at most, however many wins come while the catalogue loads. The flag is
// set after the container check, so a win that finds no container leaves the next one free to try
// again.
void PlaneScreenAppGamePage::AwaitKeptUnlock(Modules::AchievementSystem::AchievementManager& manager) {
    if (awaitingKeptUnlock_) return;
    auto* container = manager.Container();
    if (!container) return;
    awaitingKeptUnlock_ = true;
    using Modules::UISystem::NotifyUnlockAchievementArg;
    const auto listener = MorvLib::Module::SimpleEvent::SimpleEvent<NotifyUnlockAchievementArg>::Create(
        this, [this](MorvLib::Module::SimpleEvent::Sender, const NotifyUnlockAchievementArg& e) {
            // The event is shared by all achievements, so the key decides whether this one has
            // landed.
            if (e.achievementKey == kAchievement) LogUnlocked();
        });
    MorvLib::MVCContainer::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(*this, *container, listener);
}

// Reached both from a direct unlock and from the listener; the flag keeps it to one message per
// page object.
void PlaneScreenAppGamePage::LogUnlocked() {
    if (unlockLogged_) return;
    unlockLogged_ = true;
    engine::SettingsStore::Current().LogWhenSaved(engine::LogType::Info, std::string("Achievement: ") + kAchievement + " is unlocked!");
}

void PlaneScreenAppGamePage::BeginSetup() {
    SendWhileLive(Command::SwitchGameStateCommand(EGameState::Setup));
    // Refilled for each match, since the count was run down by the previous one.
    shipsLeft = numShips;
    gridInitTimer_ = RxTimerExtension::AttachRxTimer(*this, gridInitDelay, [this] {
        if (auto* grid = gridController.get()) grid->InitGrid();
    });
    if (auto* area = cheatZoomTrigger.get()) area->gameObject().SetActive(true);
}

// The owner is the side that lost the ship, so the opponent's losses are ignored. With numShips at
// 3 the count goes 2, 1, 0, and the third of Adam's ships to sink sends AdamLose.
void PlaneScreenAppGamePage::OnSinkShip(EPlayer owner) {
    if (owner != EPlayer::Adam) return;
    --shipsLeft;
    if (shipsLeft <= 0) {
        engine::Log::Info("Adam loses!");
        SendWhileLive(Command::SwitchGameStateCommand(EGameState::AdamLose));
    }
}

}  // namespace Codes::Levels::L033::Battleship

/*
 * Carries out the level's commands in two ways: some write their payload into a model, the others
 * pass it on as an event for listeners to act on. The model commands look their model up on
 * execution and do nothing when it isn't there. The event commands keep no state here, so their
 * effect depends on who is listening.
 */
#include "Codes/Levels/L102/Container/PaycheckContainer.h"

#include <algorithm>

#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L102::Container::Command {

using Model::PaycheckModel;
using Model::StockMarketModel;

void SwitchFocusCommand::OnExecute() {
    if (auto* model = Kit::ModelOf<PaycheckModel>(*this)) model->Focus.SetValue(focus);
}

void SwitchMiniGameStateCommand::OnExecute() {
    auto* model = Kit::ModelOf<PaycheckModel>(*this);
    // Asking for the current state again ends here, with neither a log line nor a write to the
    // model.
    if (!model || model->MiniGameState.Value() == state) return;
    MorvLib::Core::Logger::D::Info(engine::Format("L102: MiniGameState is now {0}", state));
    model->MiniGameState.SetValue(state);
}

void SwitchBackgroundCommand::OnExecute() {
    if (auto* model = Kit::ModelOf<PaycheckModel>(*this)) model->Background.SetValue(background);
}

void SwitchOwnedStocksCommand::OnExecute() {
    // The payload is the new total, not a difference: a command carrying 3 leaves 3 owned,
    // whatever the value was before.
    if (auto* model = Kit::ModelOf<StockMarketModel>(*this)) model->OwnedStocks.SetValue(ownedStocks);
}

void AddToStockPriceHistoryCommand::OnExecute() {
    // Appends, so the history stays in the order the commands ran, and equal prices in a row are
    // kept as separate entries.
    if (auto* model = Kit::ModelOf<StockMarketModel>(*this)) model->PriceHistory.push_back(price);
}

void ChangeSelectionCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyChangeSelectionArgs(input)); }

void InteractSelectionCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyInteractSelectionArgs(pressed)); }

void MakeTransactionCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyMakeTransactionArgs(amount, icon)); }

void StartMiniGameCommand::OnExecute() {
    MorvLib::Core::Logger::D::Info(engine::Format("L102: StartMiniGame {0}", miniGame));
    const auto controllers = engine::FindObjectsOfType<ViewController::SpendingMiniGameController>(true);
    // This search only decides whether to warn. The event below is sent either way, and with no
    // controllers found any_of gives false, so that case warns too.
    const bool played = std::any_of(controllers.begin(), controllers.end(),
                                    [this](const ViewController::SpendingMiniGameController* c) { return c->PlayedMiniGame() == miniGame; });
    if (!played) engine::Log::Warning(engine::Format("StartMiniGameCommand: no minigame plays {0}", miniGame));
    Kit::SendEvent(*this, Event::NotifyStartMiniGameArgs(miniGame));
}

// Carries the minigame that comes next, not the one fading out.
void StartMiniGameFadeoutCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyStartMiniGameFadeoutArgs(nextMiniGame)); }

void StartMiniGameTimerCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyStartMiniGameTimerArgs(duration, timerOnRef2)); }

void MiniSplitScreenCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyMiniSplitScreenArgs(splitAmount)); }

void CrackPhoneCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyCrackPhoneArgs()); }

void ReplacePhoneCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyReplacePhoneArgs(phoneSprite, phoneColor)); }

// The value is forwarded as it came; no range or sign is checked at this point.
void IncreaseCheckValueCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyIncreaseCheckValueArgs(value)); }

void AdvanceCalendarCommand::OnExecute() { Kit::SendEvent(*this, Event::NotifyAdvanceCalendarArgs()); }

}  // namespace Codes::Levels::L102::Container::Command

/*
 * Carries out the menu's two commands: one sends the game-start event, the other writes its value
 * into the model, if there is one.
 */
#include "Codes/Levels/L000GameStart/GameStartMenuContainer.h"

namespace Codes::Levels::L000GameStart {

using MorvLib::MVCContainer::ModelViewControllerExtension;

void GameStartCommand::OnExecute() { ModelViewControllerExtension::SendEvent(*this, this, NotifyGameStart()); }

void ChangeCloseDisclaimerCommand::OnExecute() {
    if (auto* model = ModelViewControllerExtension::GetModel<GameStartMenuModel>(*this))
        model->isDisclaimerClosed.SetValue(isClosed);
}

}  // namespace Codes::Levels::L000GameStart

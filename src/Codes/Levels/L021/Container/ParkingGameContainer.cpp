#include "Codes/Levels/L021/Container/ParkingGameContainer.h"

#include <memory>

#include "Codes/Levels/L021/Gameplay/RacingRoad.h"

namespace Codes::Levels::L021 {

using Container::Model::ParkingGameModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;

namespace Container {

void ParkingGameContainer::Init() { AttachModel(std::make_shared<ParkingGameModel>()); }

ParkingGameModel* ParkingGameContainerUser::Model() { return ModelViewControllerExtension::GetModel<ParkingGameModel>(*this); }

GameMode ParkingGameContainerUser::CurrentMode() {
    auto* m = Model();
    return m ? m->CurrentGameMode.Value() : GameMode::Parking;
}

void ParkingGameContainerUser::SendMode(GameMode mode) {
    ModelViewControllerExtension::SendCommand(*this, Command::GameModeChangeCommand(mode));
}

}  // namespace Container

namespace Container::Command {

void GameModeChangeCommand::OnExecute() {
    if (auto* m = ModelViewControllerExtension::GetModel<ParkingGameModel>(*this)) m->CurrentGameMode.SetValue(mode);
}

void LoadMapCommand::OnExecute() {
    if (auto* m = ModelViewControllerExtension::GetModel<ParkingGameModel>(*this)) m->CurrentMap = map;
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyLoadMapEventArgs(map));
}

void LoadPathCommand::OnExecute() { ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyLoadPathEventArgs(map)); }

void RacingGameEndCommand::OnExecute() {
    ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyRacingGameEndEventArgs(isEscaped));
}

void TriggerEndCommand::OnExecute() { ModelViewControllerExtension::SendEvent(*this, this, Event::NotifyTriggerEndEventArgs()); }

}  // namespace Container::Command

}  // namespace Codes::Levels::L021

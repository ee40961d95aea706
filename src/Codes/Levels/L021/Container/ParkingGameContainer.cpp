/*
 * Gives the level's components access to the game mode that tolerates a missing model, and records
 * a newly entered road tile before announcing it.
 */
#include "Codes/Levels/L021/Container/ParkingGameContainer.h"

#include "Codes/Levels/L021/Gameplay/RacingRoad.h"

namespace Codes::Levels::L021 {

using Container::Model::ParkingGameModel;

namespace Container {

GameMode ParkingGameContainerUser::CurrentMode() {
    auto* m = Model();
    return m ? m->CurrentGameMode.Value() : GameMode::Parking;
}

void ParkingGameContainerUser::SendMode(GameMode mode) { Send<Command::GameModeChangeCommand>(mode); }

}  // namespace Container

namespace Container::Command {

void LoadMapCommand::OnExecute() {
    // Written before the event goes out, so a listener reading CurrentMap finds the tile the event
    // carries; without a model the event is still sent.
    if (auto* m = Kit::ModelOf<ParkingGameModel>(*this)) m->CurrentMap = map;
    Kit::SendEvent(*this, Event::NotifyLoadMapEventArgs(map));
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L021

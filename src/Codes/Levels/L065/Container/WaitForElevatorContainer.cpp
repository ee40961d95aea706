/*
 * Records where Adam stands and announces it: a missing Adam model skips only the write, so the
 * log line, and for the fall the event with its carrier and duration, still go out.
 */
#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Levels::L065::Container::Command {

using MorvLib::Core::Logger::D;

void ChangeStandingPlaceCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<Model::AdamModel>(*this)) m->StandingPlace.SetValue(standingPlace);
    D::ToDo(engine::Format("change standing place to {0}", standingPlace));
}

void FallingDownCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<Model::AdamModel>(*this)) m->StandingPlace.SetValue(place);
    Kit::SendEvent(*this, Event::BrokenElevatorFallingArgs(carrier, duration));
    D::ToDo(engine::Format("change standing place to {0}", place));
}

}  // namespace Codes::Levels::L065::Container::Command

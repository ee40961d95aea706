/*
 * Runs the commands that need a body of their own: one appends a note to the model, or does
 * nothing without one, the other relays a toy.
 */
#include "Codes/Levels/L016/Container/WaitForHolidayContainer.h"

namespace Codes::Levels::L016::Container::Command {

using Model::WaitForHolidayModel;

void AddSolfegeToListCommand::OnExecute() {
    if (auto* m = Common::Kit::ModelOf<WaitForHolidayModel>(*this)) m->bellSolfeges.push_back(solfege);
}
void SetBoxToyCommand::OnExecute() {
    if (!isSuppressed) Common::Kit::SendEvent(*this, Event::NotifySetBoxToyArgs(toyType, boxIndex));
}

}  // namespace Codes::Levels::L016::Container::Command

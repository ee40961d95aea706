/*
 * Steps the puzzle index on by one, which notifies its subscribers; without a model nothing
 * happens.
 */
#include "Codes/Levels/L027/Container/StarGazeContainer.h"

namespace Codes::Levels::L027::Container::Command {

void NextLightsOutLevelCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<StarGazeModel>(*this)) m->LightsOutLevelIndex.SetValue(m->LightsOutLevelIndex.Value() + 1);
}

}  // namespace Codes::Levels::L027::Container::Command

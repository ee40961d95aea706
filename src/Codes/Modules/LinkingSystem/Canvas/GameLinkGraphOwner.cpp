/*
 * Forwards the two entry operations to the owner's graph, each behind the same guard, so an owner
 * without a graph ends in one logged error naming the owner and the operation and not in a null
 * dereference.
 */
#include "Codes/Modules/LinkingSystem/Canvas/GameLinkGraphOwner.h"

#include "MorvLib/Core/Logger/D.h"

namespace Codes::Modules::LinkingSystem::Canvas {

namespace {
bool HasGraph(const GameLinkGraphOwner& owner, const char* operation) {
    if (owner.graph()) return true;
    MorvLib::Core::Logger::D::Err(std::string("GameLinkGraphOwner on \"") + owner.name() +
                                  "\" has no graph: " + operation + " does nothing");
    return false;
}
}  // namespace

void GameLinkGraphOwner::ExecutePrepareEntries() {
    if (HasGraph(*this, "ExecutePrepareEntries")) graph()->RunPrepareEntries();
}

void GameLinkGraphOwner::ExecuteEffectEntries() {
    if (HasGraph(*this, "ExecuteEffectEntries")) graph()->RunEffectEntries();
}

}  // namespace Codes::Modules::LinkingSystem::Canvas

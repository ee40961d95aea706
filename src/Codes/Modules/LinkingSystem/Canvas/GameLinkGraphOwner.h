#pragma once
// GameLinkGraphOwner: the component that holds a scene's game-link graph. The graph starts when
// the owner starts (which evaluates every entry once); scene events can evaluate the entries of
// one kind again through the two Execute operations.
#include "Codes/Modules/LinkingSystem/Canvas/GameLinkGraph.h"
#include "engine/graph/GraphOwner.h"

namespace Codes::Modules::LinkingSystem::Canvas {

class GameLinkGraphOwner : public engine::GraphOwnerOf<GameLinkGraph> {
public:
    ENGINE_TYPE_NAME(GameLinkGraphOwner)

    // RunPrepareEntries / RunEffectEntries of the graph. While the graph does not run, each
    // satisfied connection only logs a warning. An owner without a graph logs an error.
    void ExecutePrepareEntries();
    void ExecuteEffectEntries();
};

}  // namespace Codes::Modules::LinkingSystem::Canvas

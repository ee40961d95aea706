#pragma once
// A level's authored end query (a choice graph, Gameplay/Data/QueryDataNodes.h). A level flow
// holds it; when it is set, the level's "Exit" hands it to the query service instead of leaving,
// and a transition action of the query moves the level on.
#include <memory>

#include "Codes/Modules/QuerySystem/Gameplay/Data/QueryDataNodes.h"

namespace Codes::Modules::QuerySystem {

using Gameplay::Data::QueryDataGraph;

// Implemented by level flows: the level's query graph, or null.
class IQueryServiceProvider {
public:
    virtual ~IQueryServiceProvider() = default;
    virtual std::shared_ptr<QueryDataGraph> GetQueryDataGraph() = 0;
};

}  // namespace Codes::Modules::QuerySystem

#pragma once
// QueryDataGraph: a level's authored end query (a choice graph). A level flow holds it; when it
// is set, the level's "Exit" opens the query instead of leaving, and the query's end moves the
// level on.
#include <memory>

#include "engine/resources/Resources.h"

namespace Codes::Modules::QuerySystem {

class QueryDataGraph : public engine::Asset {};

// Implemented by level flows: the level's query graph, or null.
class IQueryServiceProvider {
public:
    virtual ~IQueryServiceProvider() = default;
    virtual std::shared_ptr<QueryDataGraph> GetQueryDataGraph() = 0;
};

}  // namespace Codes::Modules::QuerySystem

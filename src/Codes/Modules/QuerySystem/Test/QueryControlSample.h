#pragma once
// Plays one query graph when its object starts, on the same UI as real runs (a test driver for
// scenes). Failures are not caught: they reach the error log.
#include <memory>

#include "Codes/Modules/QuerySystem/QueryDataGraph.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::QuerySystem::Test {

class QueryControlSample : public engine::Component {
public:
    ENGINE_TYPE_NAME(QueryControlSample)
    std::shared_ptr<QueryDataGraph> graph;

    void Start() override;

private:
    static engine::Task<> Play(std::shared_ptr<QueryDataGraph> graph);
};

}  // namespace Codes::Modules::QuerySystem::Test

/*
 * Builds the graph's tree and walks it with an executor of its own, bypassing QueryService, so
 * neither its one-run check nor its fallback applies.
 */
#include "Codes/Modules/QuerySystem/Test/QueryControlSample.h"

#include <stdexcept>

#include "Codes/Modules/QuerySystem/Gameplay/Execution/QueryTreeExecutor.h"

namespace Codes::Modules::QuerySystem::Test {

void QueryControlSample::Start() { Play(graph).Forget(); }

// Static, with the graph passed by value: the coroutine uses no member.
engine::Task<> QueryControlSample::Play(std::shared_ptr<QueryDataGraph> graph) {
    if (!graph) throw std::invalid_argument("QueryControlSample has no graph");
    auto tree = Gameplay::Execution::QueryFactory::Instance()->BuildTree(*graph);
    auto executor = std::make_shared<Gameplay::Execution::QueryTreeExecutor>(std::move(tree));
    engine::Task<> walk = executor->Execute(engine::CancellationToken());
    co_await walk;
}

}  // namespace Codes::Modules::QuerySystem::Test

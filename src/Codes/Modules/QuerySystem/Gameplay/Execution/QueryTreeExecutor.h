#pragma once
// The game's query executor: questions and options go to the UI system's query panel
// (IQueryUISystem::Current()); an option step opens the panel and waits, frame by frame, until an
// option is confirmed. QueryFactory builds the tree of a graph (a new one every time).
#include <memory>

#include "Codes/Modules/QuerySystem/Execution/AbstractQueryTreeExecutor.h"
#include "Codes/Modules/QuerySystem/Gameplay/IQueryUISystem.h"
#include "Codes/Modules/QuerySystem/QueryDataGraph.h"
#include "MorvLib/Core/Singleton/Singleton.h"

namespace Codes::Modules::QuerySystem::Gameplay::Execution {

class QueryTreeExecutor : public QuerySystem::Execution::AbstractQueryTreeExecutor {
public:
    using AbstractQueryTreeExecutor::AbstractQueryTreeExecutor;

protected:
    // Fails when the UI system is gone.
    void OnQueryFinished() override;
    engine::Task<Tree::QueryElementPtr> ExecuteBranch(std::shared_ptr<Tree::BranchQueryElement> branch,
                                                      engine::CancellationToken token) override;
    void OnQueryStarted() override;
    engine::Task<> ExecuteSequence(std::shared_ptr<Tree::SequenceQueryElement> element,
                                   engine::CancellationToken token) override;
};

class QueryFactory : public MorvLib::Core::Singleton::Singleton<QueryFactory> {
public:
    MORV_SINGLETON_NAME(QueryFactory)
    std::shared_ptr<Tree::IElementTree> BuildTree(const QueryDataGraph& graph);
};

// The UI system's query face; throws std::runtime_error when there is none (the UI is gone).
IQueryUISystem& QueryUI();

}  // namespace Codes::Modules::QuerySystem::Gameplay::Execution

#pragma once
// Walks an element tree asynchronously on the main loop. Execute: OnQueryStarted, the walk,
// then OnQueryFinished (skipped when the walk fails; the task then fails with that error).
// A cancelled token ends the walk at once without error. An element of no known kind (a
// missing one included) fails with std::out_of_range for "queryTreeRootNode".
#include <memory>

#include "Codes/Modules/QuerySystem/Tree/QueryElements.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Codes::Modules::QuerySystem::Execution {

class IQueryTreeExecutor {
public:
    virtual ~IQueryTreeExecutor() = default;
    virtual engine::Task<> Execute(engine::CancellationToken token) = 0;
};

// The executor must outlive the task Execute returns (hold it while awaiting).
class AbstractQueryTreeExecutor : public IQueryTreeExecutor {
public:
    explicit AbstractQueryTreeExecutor(std::shared_ptr<Tree::IElementTree> elementTree)
        : elementTree(std::move(elementTree)) {}

    engine::Task<> Execute(engine::CancellationToken token) final;

protected:
    virtual void OnQueryFinished() = 0;
    // The element to run next: the chosen option's.
    virtual engine::Task<Tree::QueryElementPtr> ExecuteBranch(std::shared_ptr<Tree::BranchQueryElement> branch,
                                                              engine::CancellationToken token) = 0;
    virtual void OnQueryStarted() = 0;
    virtual engine::Task<> ExecuteSequence(std::shared_ptr<Tree::SequenceQueryElement> element,
                                           engine::CancellationToken token) = 0;

    engine::Task<> ExecuteElement(Tree::QueryElementPtr element, engine::CancellationToken token);

    const std::shared_ptr<Tree::IElementTree> elementTree;
};

}  // namespace Codes::Modules::QuerySystem::Execution

#include "Codes/Modules/QuerySystem/Execution/AbstractQueryTreeExecutor.h"

#include <stdexcept>

namespace Codes::Modules::QuerySystem::Execution {

engine::Task<> AbstractQueryTreeExecutor::Execute(engine::CancellationToken token) {
    OnQueryStarted();
    co_await ExecuteElement(elementTree ? elementTree->Root() : nullptr, token);
    OnQueryFinished();
}

engine::Task<> AbstractQueryTreeExecutor::ExecuteElement(Tree::QueryElementPtr element,
                                                          engine::CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    if (auto branch = std::dynamic_pointer_cast<Tree::BranchQueryElement>(element)) {
        Tree::QueryElementPtr next = co_await ExecuteBranch(std::move(branch), token);
        co_await ExecuteElement(std::move(next), token);
    } else if (auto composite = std::dynamic_pointer_cast<Tree::CompositeElement>(element)) {
        for (const Tree::QueryElementPtr& child : composite->Children()) {
            if (token.IsCancellationRequested()) co_return;
            co_await ExecuteElement(child, token);
        }
    } else if (auto sequence = std::dynamic_pointer_cast<Tree::SequenceQueryElement>(element)) {
        co_await ExecuteSequence(std::move(sequence), token);
    } else if (auto action = std::dynamic_pointer_cast<Tree::ActionElement>(element)) {
        co_await action->Execute();
    } else {
        throw std::out_of_range(std::string("queryTreeRootNode: ") +
                                (element ? "an element of no known kind" : "no element"));
    }
}

}  // namespace Codes::Modules::QuerySystem::Execution

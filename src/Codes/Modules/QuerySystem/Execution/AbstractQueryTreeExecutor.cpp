/*
 * Walks an element tree depth first, leaving questions and options to the subclass's hooks and
 * running actions itself. ExecuteElement picks the step by the element's kind and calls itself for
 * a composite's children and for the element a branch step returns. One step is awaited to its end
 * before the next starts. A walk ended by cancellation returns normally, so Execute still calls
 * OnQueryFinished.
 */
#include "Codes/Modules/QuerySystem/Execution/AbstractQueryTreeExecutor.h"

#include <stdexcept>

namespace Codes::Modules::QuerySystem::Execution {

engine::Task<> AbstractQueryTreeExecutor::Execute(engine::CancellationToken token) {
    OnQueryStarted();
    // Tasks are made into locals before they are awaited: the compiler mishandles temporaries
    // with destructors inside a co_await expression.
    Tree::QueryElementPtr root;
    // Without a tree the root stays null, which ends in the last case of ExecuteElement, unless
    // the token is already cancelled.
    if (elementTree) root = elementTree->Root();
    engine::Task<> walk = ExecuteElement(root, token);
    co_await walk;
    OnQueryFinished();
}

engine::Task<> AbstractQueryTreeExecutor::ExecuteElement(Tree::QueryElementPtr element,
                                                          engine::CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    if (auto branch = std::dynamic_pointer_cast<Tree::BranchQueryElement>(element)) {
        engine::Task<Tree::QueryElementPtr> choice = ExecuteBranch(branch, token);
        Tree::QueryElementPtr next = co_await choice;
        // The chosen option's whole element runs here before an enclosing composite moves on to
        // its next child.
        engine::Task<> rest = ExecuteElement(next, token);
        co_await rest;
    } else if (auto composite = std::dynamic_pointer_cast<Tree::CompositeElement>(element)) {
        for (const Tree::QueryElementPtr& child : composite->Children()) {
            if (token.IsCancellationRequested()) co_return;
            engine::Task<> step = ExecuteElement(child, token);
            co_await step;
        }
    } else if (auto sequence = std::dynamic_pointer_cast<Tree::SequenceQueryElement>(element)) {
        engine::Task<> step = ExecuteSequence(sequence, token);
        co_await step;
    } else if (auto action = std::dynamic_pointer_cast<Tree::ActionElement>(element)) {
        engine::Task<> step = action->Execute();
        co_await step;
    } else {
        throw std::out_of_range(std::string("queryTreeRootNode: ") +
                                (element ? "an element of no known kind" : "no element"));
    }
}

}  // namespace Codes::Modules::QuerySystem::Execution

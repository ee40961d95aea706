/*
 * Plays a query on the UI system's panel. A question step clears the selection and creates the
 * question; a branch step creates the options, opens the panel and polls the selected index until
 * it leaves -1, then returns the element behind that option for the base class to walk. The steps
 * share the selected index, which lives in the UI system.
 */
#include "Codes/Modules/QuerySystem/Gameplay/Execution/QueryTreeExecutor.h"

#include <stdexcept>

#include "Codes/Modules/QuerySystem/Analyzer/AnalyzerUtility.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"

namespace Codes::Modules::QuerySystem::Gameplay::Execution {

using MorvLib::Core::Logger::D;
using MorvLib::Core::Logger::LogType;

namespace {
const engine::Color kQueryYellow(255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
}

IQueryUISystem& QueryUI() {
    IQueryUISystem* ui = IQueryUISystem::Current();
    if (!ui) throw std::runtime_error("the query has no UI system to show it (no QueryService or UI manager)");
    return *ui;
}

std::shared_ptr<Tree::IElementTree> QueryFactory::BuildTree(const QueryDataGraph& graph) {
    return Analyzer::AnalyzerUtility::BuildTree(graph);
}

void QueryTreeExecutor::OnQueryStarted() { D::Info("Starting Query!", kQueryYellow); }

void QueryTreeExecutor::OnQueryFinished() { QueryUI().CloseQueryPanel(); }

engine::Task<> QueryTreeExecutor::ExecuteSequence(std::shared_ptr<Tree::SequenceQueryElement> element,
                                                  engine::CancellationToken) {
    IQueryUISystem& ui = QueryUI();
    ui.SetSelectedQueryOption(-1);
    // A question without texts still clears the selection but creates nothing. Of several texts,
    // the first is shown and the others are not used.
    if (element->Contents().empty()) co_return;
    const Tree::ContentPtr& first = element->Contents().front();
    auto question = first ? first->GetContent<Data::SequenceQueryContent>() : nullptr;
    if (!question) throw std::invalid_argument("a question element without its question");
    D::Log("- " + question->Text());
    ui.CreateQuery(*question);
}

engine::Task<Tree::QueryElementPtr> QueryTreeExecutor::ExecuteBranch(std::shared_ptr<Tree::BranchQueryElement> branch,
                                                                     engine::CancellationToken token) {
    // The walk passes over an empty composite without doing anything, while a null element would
    // make it throw.
    if (branch->Options().empty()) co_return std::make_shared<Tree::CompositeElement>();
    {
        IQueryUISystem& ui = QueryUI();
        // Every option step waits for a choice of its own: an earlier one (of a branch not
        // preceded by a question) must not carry over.
        ui.SetSelectedQueryOption(-1);
        ui.CreateOptions(*branch);
        ui.CloseTimerPanel();
        ui.OpenQueryPanel();
    }
    // The UI system is looked up anew on each poll and after the wait, because a reference kept
    // across the wait could dangle. If it is gone, QueryUI throws and the query fails.
    engine::Task<> wait = engine::WaitWhile([] { return QueryUI().SelectedOptionIndex() == -1; }, token);
    co_await wait;

    const int index = QueryUI().SelectedOptionIndex();
    // Any value but -1 ends the wait, so the range is checked here: with 3 options, 0 to 2 pass,
    // while 3 or -2 throws.
    if (index < 0 || static_cast<size_t>(index) >= branch->Options().size())
        throw std::out_of_range("the confirmed option " + std::to_string(index) + " is not one of the " +
                                std::to_string(branch->Options().size()) + " options");
    const auto& [content, next] = branch->Options()[static_cast<size_t>(index)];
    // The label serves the log alone: an option without content logs an empty text and is still
    // followed.
    auto label = content ? content->GetContent<Data::BranchQueryContent>() : nullptr;
    D::Log("Selected Index: {0}, Selected: {1}", LogType::Information, engine::Color(0, 0, 0, 0), index,
           label ? label->Text() : std::string());
    co_return next;
}

}  // namespace Codes::Modules::QuerySystem::Gameplay::Execution

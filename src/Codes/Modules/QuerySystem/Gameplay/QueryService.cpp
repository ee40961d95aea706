/*
 * Runs one query at a time as a coroutine and turns the calls made during it into canvas, panel
 * and label changes. Load either refuses or starts RunQuery, which builds the element tree, awaits
 * its walk and keeps a failure as text. The panel methods are called while that walk goes on, so
 * an exception from them can end the run. A failed run closes both panels and sends the level on,
 * unless the level has changed or is already moving. running_ ties this together: it is set for
 * the whole run and cleared before the fallback.
 */
#include "Codes/Modules/QuerySystem/Gameplay/QueryService.h"

#include <exception>
#include <stdexcept>

#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "Codes/Levels/Common/FrameworkContainer/TransitLevelCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"

namespace Codes::Modules::QuerySystem::Gameplay {

using Levels::Common::FrameworkContainer::Command::ILevelTransitionController;
using MorvLib::Core::Logger::D;
using UISystem::ECanvasRenderMode;
using UISystem::UISystemContainer;
using UISystem::UpdateUICanvasRenderCameraCommand;

namespace {

void SendCanvasMode(ECanvasRenderMode mode) {
    UpdateUICanvasRenderCameraCommand command(mode);
    UISystemContainer::Instance()->SendCommand(command);
}

std::string NameOf(const std::shared_ptr<QueryDataGraph>& graph) {
    if (!graph) return "(none)";
    return graph->name.empty() ? std::string("(unnamed)") : graph->name;
}

}  // namespace

void QueryService::Awake() {
    Nodes::RegisterQueryGraphTypes();  // so Resources can read query graph files from now on
    if (!IQueryUISystem::Current()) IQueryUISystem::SetCurrent(this);
}

bool QueryService::Load(std::shared_ptr<QueryDataGraph> graph) {
    if (running_) {
        D::Warning("QueryService : the query '" + NameOf(queryDataGraph_) + "' is still running; the query '" +
                   NameOf(graph) + "' is not started");
        return false;
    }
    // Stored before the move below, so that a later refused Load can name the query that is
    // running.
    queryDataGraph_ = graph;
    RunQuery(std::move(graph)).Forget();
    return true;
}

engine::Task<> QueryService::RunQuery(std::shared_ptr<QueryDataGraph> graph) {
    // The coroutine can outlive the component; this reference is tested after the await, before
    // any member is touched again.
    engine::Ref<QueryService> self(this);
    // The flow the query belongs to, remembered now because the current flow may be another one by
    // the time a failure is handled.
    engine::Ref<engine::Component> flowAtStart(GameManager::Instance()->currentFlow);
    running_ = true;
    executor = nullptr;
    std::string failure;
    try {
        // Thrown inside the try so that a null graph takes the same path as a failed build: logged
        // as "(none)", then the fallback.
        if (!graph) throw std::invalid_argument("no query graph was given");
        auto tree = Execution::QueryFactory::Instance()->BuildTree(*graph);
        // The local pointer keeps the executor alive across the await, even when the member is
        // reset or the component goes.
        auto run = std::make_shared<Execution::QueryTreeExecutor>(std::move(tree));
        executor = run;
        engine::Task<> walk = run->Execute(engine::CancellationToken());
        co_await walk;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!self) co_return;  // the UI went away with the run
    // Cleared before the fallback, so a Load that follows from the transition is not refused.
    running_ = false;
    if (!failure.empty()) FallBackToTransition(NameOf(graph), failure, flowAtStart);
}

void QueryService::FallBackToTransition(const std::string& graphName, const std::string& failure,
                                        const engine::Ref<engine::Component>& flowAtStart) {
    D::Err("QueryService : the query '" + graphName + "' failed: " + failure +
           "; closing it and going on to the next level");
    // A panel that cannot be closed must not hold up the transition below, so the failure ends
    // here in the log.
    try {
        CloseTimerPanel();
        CloseQueryPanel();
    } catch (const std::exception& e) {
        D::Err("QueryService : the query panels could not be closed: " + std::string(e.what()));
    }
    // Only the level the query belongs to moves on, and only when it is not moving on already.
    auto* flow = GameManager::Instance()->GetCurrentFlow();
    if (!flow || &flow->FlowComponent() != flowAtStart.get()) return;
    auto* transitions = Transition::LevelTransitionManager::InstanceOrNull();
    // Without a transition manager nothing counts as in progress, and the command is sent.
    if (transitions && transitions->IsTransiting()) return;
    // A cast across to another interface of the flow; it gives null when the flow does not
    // implement it.
    Levels::Common::FrameworkContainer::TransitLevelCommand command(dynamic_cast<ILevelTransitionController*>(flow));
    UISystemContainer::Instance()->SendCommand(command);
}

// Without the query panel no option can ever be confirmed: the run fails (and falls back to the
// level's transition) rather than wait for ever.
void QueryService::OpenQueryPanel() {
    // Sent before the check: on a throw the canvas is already in overlay mode, and the fallback's
    // CloseQueryPanel sets it back.
    SendCanvasMode(ECanvasRenderMode::ScreenSpaceOverlay);
    if (!queryController) throw std::runtime_error(name() + " : QueryService has no queryController");
    queryController->Open();
}

void QueryService::CloseQueryPanel() {
    SendCanvasMode(ECanvasRenderMode::ScreenSpaceCamera);
    if (queryController) queryController->Close();
    else D::Err(name() + " : QueryService has no queryController");
}

void QueryService::OpenTimerPanel(int milliseconds) {
    SendCanvasMode(ECanvasRenderMode::ScreenSpaceOverlay);
    if (!timerPanelController) {
        D::Err(name() + " : QueryService has no timerPanelController");
        return;
    }
    // Written before the panel grows into view, so it does not open on an earlier time; 5000 shows
    // as "5s".
    timerPanelController->SetTimer(milliseconds);
    timerPanelController->Open();
}

void QueryService::CloseTimerPanel() {
    if (timerPanelController) timerPanelController->Close();
    else D::Err(name() + " : QueryService has no timerPanelController");
}

void QueryService::CreateOptions(const Tree::BranchQueryElement& branch) {
    std::vector<std::string> labels;
    // One label per option, in order, so button i stands for option i. An option without content
    // keeps its place with an empty label; a payload of another type throws before the panel is
    // touched.
    for (const auto& [content, next] : branch.Options()) {
        auto label = content ? content->GetContent<Data::BranchQueryContent>() : nullptr;
        labels.push_back(label ? label->Text() : std::string());
    }
    if (!queryController) throw std::runtime_error(name() + " : QueryService has no queryController");
    queryController->SetOptions(labels);
}

void QueryService::CreateQuery(const Data::SequenceQueryContent& content) {
    if (queryController) queryController->SetQuestion(content.Text());
    else D::Err(name() + " : QueryService has no queryController");
}

}  // namespace Codes::Modules::QuerySystem::Gameplay

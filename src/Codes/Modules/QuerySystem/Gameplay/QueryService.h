#pragma once
// QueryService: the component of the persistent UI object that owns the two query panels and
// runs a level's end query. Load builds the graph's element tree and walks it (fire and forget);
// one run at a time: a Load while a run goes on is refused with a warning. A run that fails (a
// graph that cannot be built, a step that throws) is logged, its panels are closed and the level
// goes on to its next scene as it would without a query, so a level end is never left stuck.
//
// The UI system manager on the same object is the query face and forwards to the service; while
// the UI has no manager the service is the UI system's query face itself (IQueryUISystem): it
// registers itself when it wakes unless another is registered, and holds the confirmed option.
#include <memory>
#include <string>

#include "Codes/Modules/QuerySystem/Gameplay/Execution/QueryTreeExecutor.h"
#include "Codes/Modules/QuerySystem/Gameplay/IQueryUISystem.h"
#include "Codes/Modules/QuerySystem/QueryDataGraph.h"
#include "Codes/Modules/QuerySystem/QueryPanelController.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Modules::QuerySystem::Gameplay {

class QueryService : public engine::Component, public IQueryUISystem {
public:
    ENGINE_TYPE_NAME(QueryService)

    engine::Ref<engine::Transform> root;
    engine::Ref<QueryPanelController> queryController;
    engine::Ref<QueryTimerPanelController> timerPanelController;
    // The executor of the latest run.
    std::shared_ptr<Execution::QueryTreeExecutor> executor;

    // The graph of the latest Load.
    const std::shared_ptr<QueryDataGraph>& queryDataGraph() const { return queryDataGraph_; }
    bool isRunning() const { return running_; }

    void Awake() override;

    // Starts a run of the graph and returns at once: true when it started, false (with a
    // warning) when another run still goes on, so the caller can move on by itself.
    bool Load(std::shared_ptr<QueryDataGraph> graph);

    // These two throw std::runtime_error without a queryController (nothing could be confirmed).
    void OpenQueryPanel() override;
    void CloseQueryPanel() override;
    void OpenTimerPanel(int milliseconds) override;
    void CloseTimerPanel() override;
    void CreateOptions(const Tree::BranchQueryElement& branch) override;  // throws as OpenQueryPanel
    void CreateQuery(const Data::SequenceQueryContent& content) override;
    int SelectedOptionIndex() const override { return selectedOptionIndex_; }
    void SetSelectedQueryOption(int index) override { selectedOptionIndex_ = index; }

private:
    engine::Task<> RunQuery(std::shared_ptr<QueryDataGraph> graph);
    void FallBackToTransition(const std::string& graphName, const std::string& failure,
                              const engine::Ref<engine::Component>& flowAtStart);

    std::shared_ptr<QueryDataGraph> queryDataGraph_;
    bool running_ = false;
    int selectedOptionIndex_ = -1;
};

}  // namespace Codes::Modules::QuerySystem::Gameplay

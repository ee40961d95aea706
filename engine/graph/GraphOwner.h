#pragma once
// The component that runs a graph on its scene object: the graph's agent is the owner, and its
// blackboard the owner's. The owner starts the graph when it starts (its Start call) and updates
// it once per frame in its Update, with the scaled frame time. Disabling the owner pauses a
// running graph and enabling it again resumes it; destroying the owner stops the graph (as
// failed). The graph instance belongs to the owner.
//
//   auto& owner = go.AddComponent<GraphOwnerOf<MyGraph>>();
//   MyGraph& graph = owner.CreateGraph();       // or SetGraph(std::make_unique<MyGraph>())
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/graph/Blackboard.h"
#include "engine/graph/Graph.h"
#include "engine/scene/Component.h"

namespace engine {

class GraphOwner : public Component {
public:
    ENGINE_TYPE_NAME(GraphOwner)
    GraphOwner();
    ~GraphOwner() override;

    Graph* graph() const { return graph_.get(); }
    // Replaces the graph (a running one is stopped first, as failed). A graph set after the
    // owner started starts at once when the owner is active and enabled.
    void SetGraph(std::unique_ptr<Graph> graph);

    Blackboard& blackboard() const { return *blackboard_; }
    const std::shared_ptr<Blackboard>& sharedBlackboard() const { return blackboard_; }

    // Starts the graph with this owner as agent; false when there is no graph or it cannot start.
    bool StartBehaviour();
    void StopBehaviour(bool success = true);
    void PauseBehaviour();
    bool isRunning() const { return graph_ && graph_->isRunning(); }
    bool isPaused() const { return graph_ && graph_->isPaused(); }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Graph> graph_;
    std::shared_ptr<Blackboard> blackboard_;
    bool pausedByDisable_ = false;
};

// An owner bound to one graph type.
template <class TGraph>
class GraphOwnerOf : public GraphOwner {
public:
    static_assert(std::is_base_of_v<Graph, TGraph>, "GraphOwnerOf takes a Graph type");

    TGraph* graph() const { return static_cast<TGraph*>(GraphOwner::graph()); }
    void SetGraph(std::unique_ptr<TGraph> graph) { GraphOwner::SetGraph(std::move(graph)); }
    template <class... Args>
    TGraph& CreateGraph(Args&&... args) {
        auto graph = std::make_unique<TGraph>(std::forward<Args>(args)...);
        TGraph& result = *graph;
        GraphOwner::SetGraph(std::move(graph));
        return result;
    }
};

}  // namespace engine

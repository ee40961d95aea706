/*
 * Ties a graph's life to its component: the component's start, update, enable, disable and destroy
 * calls are passed on to the graph it owns. A flag separates a pause caused by disabling from one
 * asked for through PauseBehaviour, so enabling resumes only the former.
 */
#include "engine/graph/GraphOwner.h"

#include "engine/time/Time.h"

namespace engine {

GraphOwner::GraphOwner() : blackboard_(std::make_shared<Blackboard>()) {}

GraphOwner::~GraphOwner() = default;

void GraphOwner::SetGraph(std::unique_ptr<Graph> graph) {
    if (graph_ && graph_->isRunning()) graph_->Stop(false);
    graph_ = std::move(graph);
    if (graph_ && started() && isActiveAndEnabled()) StartBehaviour();
}

bool GraphOwner::StartBehaviour() {
    if (!graph_) return false;
    pausedByDisable_ = false;
    return graph_->Start(this, blackboard_);
}

void GraphOwner::StopBehaviour(bool success) {
    pausedByDisable_ = false;
    if (graph_) graph_->Stop(success);
}

void GraphOwner::PauseBehaviour() {
    if (graph_) graph_->Pause();
}

void GraphOwner::Start() {
    // A paused graph still counts as running, so this call does not resume it.
    if (graph_ && !graph_->isRunning()) StartBehaviour();
}

void GraphOwner::Update() {
    if (graph_ && graph_->isRunning()) graph_->UpdateGraph(Time::deltaTime());
}

void GraphOwner::OnEnable() {
    if (pausedByDisable_ && graph_ && graph_->isPaused()) {
        pausedByDisable_ = false;
        graph_->Start();
    }
}

void GraphOwner::OnDisable() {
    if (graph_ && graph_->isRunning() && !graph_->isPaused()) {
        graph_->Pause();
        // Set only when this call did the pausing; a graph paused earlier stays paused after
        // enabling.
        pausedByDisable_ = true;
    }
}

void GraphOwner::OnDestroy() {
    if (graph_ && graph_->isRunning()) graph_->Stop(false);
}

}  // namespace engine

/*
 * Builds node graphs and runs them on an agent. Join links two nodes once their rules pass; the
 * graph owns nodes and connections, while each node holds plain pointers to its links. Starting,
 * pausing and stopping flip the shared running and paused flags before calling hooks, so a hook
 * sees the new state. Node timing reads the graph's elapsed seconds, which a fresh Start zeroes
 * and UpdateGraph advances. Work from other threads waits in a locked queue that both of those
 * drain.
 */
#include "engine/graph/Graph.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// ---------------------------------------------------------------- Connection

Graph& Connection::graph() const { return source_->graph(); }

void Connection::SetTask(std::unique_ptr<GraphTask> task) {
    if (!task) {
        condition_.reset();
        return;
    }
    auto* condition = dynamic_cast<ConditionTask*>(task.get());
    if (!condition) {
        throw std::invalid_argument(std::string("a ") + TypeName() + " takes a condition task, not a " +
                                    task->TypeName());
    }
    // Ownership moves only after the cast has succeeded; on the throw above, the argument still
    // owns the task and destroys it.
    task.release();
    condition_.reset(condition);
}

void Connection::Reset(bool recursively) {
    status_ = Status::Resting;
    if (recursively && target_) target_->Reset(true);
}

// ---------------------------------------------------------------- Node

Component* Node::graphAgent() const { return graph_ ? graph_->agent() : nullptr; }
Blackboard* Node::graphBlackboard() const { return graph_ ? &graph_->blackboard() : nullptr; }

// Stamps the times that elapsedTime reads: leaving Resting sets the start, and entering anything
// but Running sets the end. Going from Success back to Running keeps the old start, so the time
// counts from when the node last left Resting.
void Node::SetStatus(Status status) {
    if (status == status_) return;
    double now = graph_ ? graph_->elapsed_ : 0.0;
    if (status_ == Status::Resting) startTime_ = now;
    if (status != Status::Running) endTime_ = now;
    status_ = status;
}

float Node::elapsedTime() const {
    if (status_ == Status::Resting) return 0.0f;
    double now = graph_ ? graph_->elapsed_ : 0.0;
    // A node that left Resting at 2.0 and succeeded at 3.5 keeps reporting 1.5, however far the
    // graph clock moves on.
    double end = status_ == Status::Running ? now : endTime_;
    return static_cast<float>(end - startTime_);
}

Status Node::Execute(Component* agent, Blackboard* blackboard) {
    if (status_ == Status::Resting) startTime_ = graph_ ? graph_->elapsed_ : 0.0;
    Status result = OnExecute(agent, blackboard);
    SetStatus(result);
    return status_;
}

void Node::Reset(bool recursively) {
    if (status_ == Status::Resting) return;
    OnReset();
    // OnReset has run with the old status still readable. Resting must be set before the walk: in
    // a loop A to B to A, the walk comes back to A, finds it Resting and ends.
    status_ = Status::Resting;
    if (!recursively) return;
    auto out = out_;  // a reset hook may change the connections
    for (Connection* c : out) c->Reset(true);
}

// ---------------------------------------------------------------- Graph

Graph::Graph() : local_(std::make_shared<Blackboard>()), blackboard_(local_) {}

Graph::~Graph() = default;

std::string Graph::ToString() const { return name_ + " (" + TypeName() + ")"; }

// Takes ownership of a node and registers it. Both checks come before any change, so a throw
// leaves the graph as it was.
void Graph::Adopt(std::unique_ptr<Node> node) {
    if (!node) throw std::invalid_argument("a graph node cannot be null");
    if (!IsNodeAllowed(*node)) {
        throw std::invalid_argument(std::string("graph '") + name_ + "' (" + TypeName() + ") does not take a " +
                                    node->TypeName() + " node ('" + node->name() + "')");
    }
    Node* raw = node.get();
    raw->graph_ = this;
    nodes_.push_back(std::move(node));
    nodeList_.push_back(raw);
    if (!prime_ && raw->allowAsPrime()) prime_ = raw;
    // Runs last, so the hook can already reach the graph and find the node in its list.
    raw->OnCreate();
}

Node& Graph::AddNode(std::unique_ptr<Node> node) {
    // Taken before the move empties the pointer; a null node makes Adopt throw before this is
    // dereferenced.
    Node* raw = node.get();
    Adopt(std::move(node));
    return *raw;
}

void Graph::RefuseConnection(const Node& source, const Node& target, const std::string& why) const {
    Log::Warning("Graph '" + name_ + "': cannot connect '" + source.name() + "' to '" + target.name() + "': " + why);
}

Connection* Graph::Connect(Node& source, Node& target) { return Join(source, target, source.NewOutConnection()); }

// Takes the connection by value, so a refused one is destroyed on return. Nothing is linked until
// every check has passed.
Connection* Graph::Join(Node& source, Node& target, std::unique_ptr<Connection> connection) {
    if (source.graph_ != this || target.graph_ != this) {
        RefuseConnection(source, target, "both nodes must belong to this graph");
        return nullptr;
    }
    if (!connection) {
        RefuseConnection(source, target, "the source node makes no connections");
        return nullptr;
    }
    if (&source == &target && !source.canSelfConnect()) {
        RefuseConnection(source, target, "the node cannot connect to itself");
        return nullptr;
    }
    // A negative limit skips the check. With a limit of 2, the second connection passes (1 < 2)
    // and the third is refused; a limit of 0 refuses all.
    if (source.maxOutConnections() >= 0 && static_cast<int>(source.out_.size()) >= source.maxOutConnections()) {
        RefuseConnection(source, target, "the source has all the outgoing connections it may have");
        return nullptr;
    }
    if (target.maxInConnections() >= 0 && static_cast<int>(target.in_.size()) >= target.maxInConnections()) {
        RefuseConnection(source, target, "the target has all the incoming connections it may have");
        return nullptr;
    }
    if (!source.CanConnectTo(target)) return nullptr;
    Connection* raw = connection.get();
    raw->source_ = &source;
    raw->target_ = &target;
    connections_.push_back(std::move(connection));
    source.out_.push_back(raw);
    target.in_.push_back(raw);
    return raw;
}

void Graph::RemoveConnection(Connection& connection) {
    // Both nodes drop their pointers first, because the last erase destroys the connection and
    // leaves the caller's reference dangling.
    std::erase(connection.source_->out_, &connection);
    std::erase(connection.target_->in_, &connection);
    std::erase_if(connections_, [&](const std::unique_ptr<Connection>& c) { return c.get() == &connection; });
}

bool Graph::SetPrimeNode(Node* node) {
    if (!node) {
        prime_ = nullptr;
        return true;
    }
    if (node->graph_ != this) {
        Log::Warning("Graph '" + name_ + "': '" + node->name() + "' is not a node of this graph");
        return false;
    }
    if (!node->allowAsPrime()) {
        Log::Warning("Graph '" + name_ + "': '" + node->name() + "' cannot be the start node");
        return false;
    }
    prime_ = node;
    return true;
}

// Null falls back to the graph's own blackboard, so blackboard() has an object to dereference.
void Graph::SetBlackboard(std::shared_ptr<Blackboard> blackboard) { blackboard_ = blackboard ? blackboard : local_; }

bool Graph::Start(Component* agent, std::shared_ptr<Blackboard> blackboard, std::function<void(bool)> onFinish) {
    if (running_) {
        if (paused_) {
            paused_ = false;
            OnGraphUnpaused();
            // Hooks run over a copy of the list, since a hook that adds a node could reallocate
            // the original mid-loop. Nodes added this way miss the current round.
            for (Node* n : std::vector<Node*>(nodeList_)) n->OnGraphUnpaused();
            return true;
        }
        Log::Warning("Graph '" + name_ + "' is already running");
        return false;
    }
    // Agent and blackboard are stored before the checks, so they stay set even when the start is
    // refused below.
    if (agent) agent_.Reset(agent);
    if (blackboard) blackboard_ = std::move(blackboard);
    if (requiresAgent() && !agent_) {
        Log::Error("Graph '" + name_ + "' (" + TypeName() + ") needs an agent to start");
        return false;
    }
    if (requiresPrimeNode() && !prime_) {
        Log::Error("Graph '" + name_ + "' (" + TypeName() + ") needs a start node to start");
        return false;
    }
    // Queued work runs ahead of validation, so nodes it adds are validated and started with the
    // rest.
    DrainMainThreadWork();
    if (!validated_) {
        validated_ = true;
        for (Node* n : std::vector<Node*>(nodeList_)) n->OnValidate();
    }
    if (!initialized_) {
        initialized_ = true;
        OnGraphInitialize();
    }
    onFinish_ = std::move(onFinish);
    elapsed_ = 0;
    running_ = true;
    paused_ = false;
    for (Node* n : std::vector<Node*>(nodeList_)) n->OnGraphStarted();
    // A node's hook may already have stopped the graph; its own hook is then skipped, though Start
    // still returns true.
    if (running_) OnGraphStarted();
    return true;
}

void Graph::UpdateGraph(float deltaTime) {
    DrainMainThreadWork();
    // Checked after the drain, because queued work may stop or pause the graph. The queue is
    // emptied even while the graph is idle.
    if (!running_ || paused_) return;
    elapsed_ += deltaTime;
    OnGraphUpdate();
}

void Graph::Pause() {
    if (!running_ || paused_) return;
    paused_ = true;
    OnGraphPaused();
    for (Node* n : std::vector<Node*>(nodeList_)) n->OnGraphPaused();
}

void Graph::Stop(bool success) {
    if (!running_) return;
    // Cleared before the hooks, so a Stop called from one of them returns at once instead of
    // running the sequence twice.
    running_ = false;
    paused_ = false;
    OnGraphStopped();
    auto nodes = nodeList_;
    for (Node* n : nodes) n->OnGraphStopped();
    // No recursion is needed, as the loop itself visits the nodes; connections are put back to
    // Resting separately below.
    for (Node* n : nodes) n->Reset(false);
    for (auto& c : connections_) c->SetStatus(Status::Resting);
    // Moved to a local and cleared before the call, so the callback may start the graph again with
    // a new callback without losing it.
    auto finish = std::move(onFinish_);
    onFinish_ = nullptr;
    if (finish) finish(success);
}

void Graph::RunOnMainThread(std::function<void()> work) {
    if (!work) return;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || engine->IsMainThread()) {
        work();
        return;
    }
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pending_.push_back(std::move(work));
}

void Graph::DrainMainThreadWork() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        if (pending_.empty()) return;
        // Swapping under the lock lets the work run unlocked, so other threads can keep queuing
        // meanwhile. What they add waits for the next drain.
        work.swap(pending_);
    }
    for (auto& w : work) w();
}

}  // namespace engine

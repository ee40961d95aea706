#pragma once
// The node-graph framework: graphs of nodes joined by connections, run on an agent with a
// blackboard. Graph types (a state machine, the game-link graph...) derive from Graph and fill
// its hooks; node and connection types derive from Node and Connection.
//
// Graph lifecycle:
//   Start(agent, blackboard)  the first time ever: every node's OnValidate, then OnGraphInitialize
//                             (once per graph instance); then the running flag is set, every
//                             node's OnGraphStarted (node order), then the graph's OnGraphStarted.
//                             Start on a paused graph resumes it instead (OnGraphUnpaused).
//   UpdateGraph(dt)           while running and not paused: elapsed time, then OnGraphUpdate.
//   Pause()                   running graphs only: OnGraphPaused of the graph, then of every node.
//   Stop(success)             running graphs only: the running flag is cleared, the graph's
//                             OnGraphStopped, every node's OnGraphStopped, then every node is
//                             reset (Reset without recursion, node order), then the finish
//                             callback given to Start gets `success`.
//
// Nodes: Execute(agent, bb) stores and returns what OnExecute returns. Reset() calls OnReset and
// puts the node back to Resting, unless it is Resting already; with recursion it goes on along
// the outgoing connections (a node already resting stops the walk, so cycles end).
//
// Graphs are authored in code:
//   auto& a = graph.AddNode<MyState>("A");
//   auto& b = graph.AddNode<MyState>("B");
//   Connection* ab = graph.Connect(a, b);            // the type the source node asks for
//   ab->SetCondition(std::make_unique<MyCondition>());
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/graph/Blackboard.h"
#include "engine/graph/Status.h"
#include "engine/graph/Tasks.h"
#include "engine/scene/Component.h"

namespace engine {

class Graph;
class Node;

class Connection {
public:
    Connection() = default;
    virtual ~Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    virtual const char* TypeName() const { return "Connection"; }

    Node& sourceNode() const { return *source_; }
    Node& targetNode() const { return *target_; }
    Graph& graph() const;

    // Inactive connections are skipped by the graphs that walk them.
    bool isActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    Status status() const { return status_; }
    void SetStatus(Status status) { status_ = status; }

    // The assignable task slot: a condition, or none.
    ConditionTask* condition() const { return condition_.get(); }
    void SetCondition(std::unique_ptr<ConditionTask> condition) { condition_ = std::move(condition); }
    // The slot seen as a plain task. Assigning a task that is not a condition throws
    // std::invalid_argument (and leaves the slot as it was).
    GraphTask* task() const { return condition_.get(); }
    void SetTask(std::unique_ptr<GraphTask> task);

    // Status back to Resting; with recursion the target node is reset as well.
    void Reset(bool recursively = true);

private:
    friend class Graph;
    Node* source_ = nullptr;
    Node* target_ = nullptr;
    bool active_ = true;
    Status status_ = Status::Resting;
    std::unique_ptr<ConditionTask> condition_;
};

class Node {
public:
    Node() = default;
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual const char* TypeName() const { return "Node"; }

    Graph& graph() const { return *graph_; }
    // The graph's agent and blackboard.
    Component* graphAgent() const;
    Blackboard* graphBlackboard() const;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    Status status() const { return status_; }
    // Seconds of graph time since the node left Resting (frozen once it finished).
    float elapsedTime() const;

    const std::vector<Connection*>& outConnections() const { return out_; }
    const std::vector<Connection*>& inConnections() const { return in_; }

    // Runs OnExecute and stores the status it returns.
    Status Execute(Component* agent, Blackboard* blackboard);
    // Unless Resting: OnReset, then Resting. With recursion, also the outgoing connections.
    void Reset(bool recursively = true);

    // Connection rules (checked by Graph::Connect); -1 means any number.
    virtual int maxInConnections() const { return -1; }
    virtual int maxOutConnections() const { return -1; }
    virtual bool allowAsPrime() const { return true; }
    virtual bool canSelfConnect() const { return false; }
    // A last say on a new connection (after the rules above); false refuses it. A refusing
    // node logs its own reason.
    virtual bool CanConnectTo(const Node& target) const { return true; }
    // The connection type Graph::Connect makes for an outgoing connection of this node.
    virtual std::unique_ptr<Connection> NewOutConnection() const { return std::make_unique<Connection>(); }

protected:
    friend class Graph;
    void SetStatus(Status status);

    // Hooks.
    virtual void OnCreate() {}     // just added to its graph
    virtual void OnValidate() {}   // before the graph's first start (fill in missing parts)
    virtual Status OnExecute(Component* agent, Blackboard* blackboard) { return Status::Success; }
    virtual void OnReset() {}
    virtual void OnGraphStarted() {}
    virtual void OnGraphStopped() {}
    virtual void OnGraphPaused() {}
    virtual void OnGraphUnpaused() {}

private:
    Graph* graph_ = nullptr;
    std::string name_;
    std::string tag_;
    Status status_ = Status::Resting;
    double startTime_ = 0;
    double endTime_ = 0;
    std::vector<Connection*> out_;
    std::vector<Connection*> in_;
};

class Graph {
public:
    Graph();
    virtual ~Graph();
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    virtual const char* TypeName() const { return "Graph"; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The text form used in logs: "<name> (<TypeName>)".
    virtual std::string ToString() const;

    // What the graph type declares of itself.
    virtual bool requiresAgent() const { return true; }
    virtual bool requiresPrimeNode() const { return true; }
    virtual bool isTree() const { return false; }
    virtual bool allowBlackboardOverrides() const { return false; }
    virtual bool canAcceptVariableDrops() const { return false; }
    // The node types the graph takes; AddNode refuses others.
    virtual bool IsNodeAllowed(const Node& node) const { return true; }

    // ---- nodes and connections
    // Adds a node at the end of the node list. The first node that may be the start node
    // becomes it when there is none. Throws std::invalid_argument for a node the graph refuses.
    template <class TNode, class... Args>
    TNode& AddNode(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<Node, TNode>, "graph nodes derive from engine::Node");
        auto node = std::make_unique<TNode>(std::forward<Args>(args)...);
        TNode& result = *node;
        result.SetName(std::move(name));
        Adopt(std::move(node));
        return result;
    }
    Node& AddNode(std::unique_ptr<Node> node);
    const std::vector<Node*>& allNodes() const { return nodeList_; }
    size_t nodeCount() const { return nodeList_.size(); }

    // Joins two nodes of this graph with the source's connection type, or with TConnection.
    // Null, with a warning naming both nodes, when a rule refuses it.
    Connection* Connect(Node& source, Node& target);
    template <class TConnection, class... Args>
    TConnection* ConnectAs(Node& source, Node& target, Args&&... args) {
        static_assert(std::is_base_of_v<Connection, TConnection>, "connections derive from engine::Connection");
        return static_cast<TConnection*>(Join(source, target, std::make_unique<TConnection>(std::forward<Args>(args)...)));
    }
    void RemoveConnection(Connection& connection);

    Node* primeNode() const { return prime_; }
    // Refused with a warning when the node does not allow it or is not in this graph.
    bool SetPrimeNode(Node* node);

    // ---- running
    Component* agent() const { return agent_.get(); }
    void SetAgent(Component* agent) { agent_.Reset(agent); }
    // The blackboard the graph runs with: the one given to Start, else its own.
    Blackboard& blackboard() const { return *blackboard_; }
    Blackboard& localBlackboard() { return *local_; }
    void SetBlackboard(std::shared_ptr<Blackboard> blackboard);

    bool isRunning() const { return running_; }
    bool isPaused() const { return paused_; }
    bool hasInitialized() const { return initialized_; }
    // Seconds of UpdateGraph time since the graph started.
    float elapsedTime() const { return static_cast<float>(elapsed_); }

    // Null agent / blackboard keep the current ones. False (with an error) when the graph
    // needs an agent or a start node and has none, and when it already runs.
    bool Start(Component* agent = nullptr, std::shared_ptr<Blackboard> blackboard = nullptr,
               std::function<void(bool success)> onFinish = {});
    void UpdateGraph(float deltaTime);
    void Pause();
    void Stop(bool success = true);

    // Runs `work` at once on the main thread (or with no engine); from another thread it waits
    // for the graph's next Start or UpdateGraph on the main thread.
    void RunOnMainThread(std::function<void()> work);

protected:
    // Hooks of the graph type.
    virtual void OnGraphInitialize() {}
    virtual void OnGraphStarted() {}
    virtual void OnGraphUpdate() {}
    virtual void OnGraphStopped() {}
    virtual void OnGraphPaused() {}
    virtual void OnGraphUnpaused() {}

private:
    friend class Node;
    void Adopt(std::unique_ptr<Node> node);
    Connection* Join(Node& source, Node& target, std::unique_ptr<Connection> connection);
    void RefuseConnection(const Node& source, const Node& target, const std::string& why) const;
    void DrainMainThreadWork();

    std::string name_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Node*> nodeList_;
    std::vector<std::unique_ptr<Connection>> connections_;
    Node* prime_ = nullptr;
    Ref<Component> agent_;
    std::shared_ptr<Blackboard> local_;
    std::shared_ptr<Blackboard> blackboard_;
    bool running_ = false;
    bool paused_ = false;
    bool initialized_ = false;
    bool validated_ = false;
    double elapsed_ = 0;
    std::function<void(bool)> onFinish_;
    std::mutex pendingMutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine

#pragma once
// The game-link graph: entry nodes joined, by connections that each carry a condition, to the
// nodes that change a link's state (Codes/Modules/LinkingSystem/GameLinkStatus.h).
//
// When the graph starts, every entry is evaluated once: first every prepare entry
// (GameLinkActionEntry), then every effect entry (GameLinkEffectEntry), each in node-list
// order, so a link prepared at start can take effect in the same start. For each active
// outgoing connection of an entry, in order, the condition is enabled and checked with the
// graph's agent and blackboard; when it holds, the target node runs. The target's own
// connections are not followed: one evaluation goes one step from an entry. A connection
// without a condition is an authoring error: it is logged, naming the graph, and skipped.
//
// Authoring in code:
//   auto& graph = owner.CreateGraph();
//   graph.SetName("L012 Links");
//   auto& entry = graph.AddNode<GameLinkActionEntry>("Prepare");
//   auto& prepare = graph.AddNode<PrepareGameLinkStatus>("Prepare 12");
//   prepare.GameLinkId = 12;
//   graph.Connect(entry, prepare)->SetCondition(std::make_unique<SomeCondition>());
#include <memory>
#include <vector>

#include "engine/graph/Blackboard.h"
#include "engine/graph/Graph.h"
#include "engine/graph/Tasks.h"

namespace Codes::Modules::LinkingSystem::Canvas {

// Every outgoing connection of a game-link node; its task slot holds the condition.
class GameLinkDataConnection : public engine::Connection {
public:
    const char* TypeName() const override { return "GameLinkDataConnection"; }
};

// The base node type of the graph.
class AbstractGameLinkGraphNode : public engine::Node {
public:
    const char* TypeName() const override { return "AbstractGameLinkGraphNode"; }

protected:
    AbstractGameLinkGraphNode() = default;
};

// The connection rules of every game-link node: any number of connections in and out, all of
// them GameLinkDataConnection; never the start node; no connection to itself.
class GameLinkGraphNode : public AbstractGameLinkGraphNode {
public:
    const char* TypeName() const override { return "GameLinkGraphNode"; }
    bool allowAsPrime() const final { return false; }
    bool canSelfConnect() const final { return false; }
    std::unique_ptr<engine::Connection> NewOutConnection() const final {
        return std::make_unique<GameLinkDataConnection>();
    }

protected:
    GameLinkGraphNode() = default;
    // The value of a link-id parameter bound to `blackboard`; false, after an error naming the
    // node and its graph, when the parameter has no usable value.
    bool ReadLinkId(engine::BBParameter<int>& parameter, engine::Blackboard* blackboard, int& id) const;
};

// An entry of the graph.
class GameLinkEntry : public GameLinkGraphNode {
public:
    const char* TypeName() const override { return "GameLinkEntry"; }

protected:
    GameLinkEntry() = default;
};

// The prepare entry: evaluated first when the graph starts.
class GameLinkActionEntry : public GameLinkEntry {
public:
    const char* TypeName() const override { return "GameLinkActionEntry"; }
};

}  // namespace Codes::Modules::LinkingSystem::Canvas

// The effect entry: evaluated after every prepare entry when the graph starts, and again on
// each ExecuteEffectEntries of the graph's owner.
class GameLinkEffectEntry : public Codes::Modules::LinkingSystem::Canvas::GameLinkEntry {
public:
    const char* TypeName() const override { return "GameLinkEffectEntry"; }
};

namespace Codes::Modules::LinkingSystem::Canvas {

// Marks the link's prerequisite as met.
class PrepareGameLinkStatus : public GameLinkGraphNode {
public:
    const char* TypeName() const override { return "PrepareGameLinkStatus"; }
    static constexpr const char* kDescription =
        "The node that will update game link status when the game link is prepared.";

    engine::BBParameter<int> GameLinkId;

protected:
    engine::Status OnExecute(engine::Component* agent, engine::Blackboard* blackboard) override;
};

// Marks the link as effected, then runs its action list once and ends it at once (actions
// still running are stopped); the node's status is what that execution returned.
class OnGameLinkEffected : public GameLinkGraphNode {
public:
    const char* TypeName() const override { return "OnGameLinkEffected"; }
    static constexpr const char* kDescription =
        "The node that will update game link status when the game link is effected.";

    engine::BBParameter<int> GameLinkId;

    // Made (parallel) before the graph's first start when none was set.
    engine::ActionList* onEffectedList() const { return OnEffectedList.get(); }
    void SetOnEffectedList(std::unique_ptr<engine::ActionList> list) { OnEffectedList = std::move(list); }

protected:
    void OnValidate() override;
    engine::Status OnExecute(engine::Component* agent, engine::Blackboard* blackboard) override;

private:
    std::unique_ptr<engine::ActionList> OnEffectedList;
};

// A state of the graph with an action list; entering it runs nothing.
class GameLinkState : public GameLinkGraphNode {
public:
    const char* TypeName() const override { return "GameLinkState"; }

    engine::ActionList* onActionList() const { return onActionList_.get(); }
    void SetOnActionList(std::unique_ptr<engine::ActionList> list) { onActionList_ = std::move(list); }

protected:
    void OnValidate() override;

private:
    std::unique_ptr<engine::ActionList> onActionList_;
};

class GameLinkGraph : public engine::Graph {
public:
    const char* TypeName() const override { return "GameLinkGraph"; }

    bool requiresAgent() const override { return false; }
    bool requiresPrimeNode() const override { return false; }
    bool isTree() const override { return false; }
    bool allowBlackboardOverrides() const override { return true; }
    bool canAcceptVariableDrops() const override { return false; }
    // Game-link nodes only.
    bool IsNodeAllowed(const engine::Node& node) const override;

    // The entries of one kind, in node-list order, each through RunEntryConnections.
    void RunPrepareEntries();
    void RunEffectEntries();
    void RunEntries(const std::vector<GameLinkEntry*>& entries);
    // TryConnection for each outgoing connection of the entry, in order.
    void RunEntryConnections(GameLinkEntry& entry);
    // Runs the target when the connection is active and its condition holds.
    void TryConnection(engine::Connection& connection);
    // Executes the node with the graph's agent and blackboard; false, with a warning, when the
    // graph does not run or there is no node.
    bool EnterNode(engine::Node* node);

protected:
    // The start rule (above).
    void OnGraphStarted() override;

private:
    template <class TEntry>
    std::vector<GameLinkEntry*> EntriesOf() const;
};

}  // namespace Codes::Modules::LinkingSystem::Canvas

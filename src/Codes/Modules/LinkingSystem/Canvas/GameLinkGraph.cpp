/*
 * Runs a graph whose entries lead, through conditional connections, to nodes that record the
 * progress of game links. Starting the graph walks the prepare entries and then the effect
 * entries; each connection whose condition holds executes its target at once. The nodes read their
 * link id from a parameter that may refer to the blackboard, and pass it to the shared
 * GameLinkStatus.
 */
#include "Codes/Modules/LinkingSystem/Canvas/GameLinkGraph.h"

#include "Codes/Modules/LinkingSystem/GameLinkStatus.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/math/Color.h"

namespace Codes::Modules::LinkingSystem::Canvas {

using MorvLib::Core::Logger::D;

// ---------------------------------------------------------------- nodes

bool GameLinkGraphNode::ReadLinkId(engine::BBParameter<int>& parameter, engine::Blackboard* blackboard,
                                   int& id) const {
    // Binding comes first because the null test and the value may depend on a blackboard variable.
    // On failure id is left as it was, so callers must test the result before using it.
    parameter.Bind(blackboard);
    if (parameter.isNull()) {
        D::Err(std::string(TypeName()) + " \"" + name() + "\" of " + graph().ToString() + ": GameLinkId " +
               (parameter.isBound() ? "names the blackboard variable \"" + parameter.name() + "\", which is missing"
                                    : std::string("is not set")));
        return false;
    }
    id = parameter.value();
    return true;
}

engine::Status PrepareGameLinkStatus::OnExecute(engine::Component*, engine::Blackboard* blackboard) {
    int id = 0;
    if (!ReadLinkId(GameLinkId, blackboard, id)) return engine::Status::Failure;
    GameLinkStatus::MarkPrerequisiteMet(id);
    return engine::Status::Success;
}

namespace {
std::unique_ptr<engine::ActionList> NewParallelList(engine::Graph& graph) {
    auto list = engine::GraphTask::Create<engine::ActionList>(&graph);
    list->mode = engine::ActionList::Mode::Parallel;
    return list;
}
}  // namespace

void OnGameLinkEffected::OnValidate() {
    // Creates a list only where none exists, so one that is already filled survives repeated
    // validation.
    if (!OnEffectedList) OnEffectedList = NewParallelList(graph());
}

engine::Status OnGameLinkEffected::OnExecute(engine::Component* agent, engine::Blackboard* blackboard) {
    int id = 0;
    if (!ReadLinkId(GameLinkId, blackboard, id)) return engine::Status::Failure;
    // The link is marked before its actions run, and the mark stays even if they fail.
    GameLinkStatus::MarkEffected(id);
    if (!OnEffectedList) return engine::Status::Success;
    engine::Status status = OnEffectedList->Execute(agent, blackboard);
    // The list gets a single Execute per call and is then ended. The status was taken beforehand,
    // so the node reports what that one call returned.
    OnEffectedList->EndAction(false);
    return status;
}

void GameLinkState::OnValidate() {
    if (!onActionList_) onActionList_ = NewParallelList(graph());
}

// ---------------------------------------------------------------- graph

bool GameLinkGraph::IsNodeAllowed(const engine::Node& node) const {
    return dynamic_cast<const AbstractGameLinkGraphNode*>(&node) != nullptr;
}

// Selects nodes by dynamic type, in the order of allNodes(). Asking for the base GameLinkEntry
// therefore yields every kind of entry, and a derived type only its own kind.
template <class TEntry>
std::vector<GameLinkEntry*> GameLinkGraph::EntriesOf() const {
    std::vector<GameLinkEntry*> entries;
    for (engine::Node* node : allNodes()) {
        if (auto* entry = dynamic_cast<TEntry*>(node)) entries.push_back(entry);
    }
    return entries;
}

void GameLinkGraph::OnGraphStarted() {
    D::Info("[Game Link]: " + name() + " OnGraphStarted", engine::Color(0, 1, 0, 1));
    if (EntriesOf<GameLinkEntry>().empty()) {
        D::Err(" " + name() + " OnGraphStarted no GameLinkActionEntry");
        return;
    }
    // Prepare entries go first, so a prerequisite marked by their targets is already recorded when
    // the effect entries' conditions are checked.
    RunPrepareEntries();
    RunEffectEntries();
}

void GameLinkGraph::RunPrepareEntries() { RunEntries(EntriesOf<GameLinkActionEntry>()); }

void GameLinkGraph::RunEffectEntries() { RunEntries(EntriesOf<::GameLinkEffectEntry>()); }

void GameLinkGraph::RunEntries(const std::vector<GameLinkEntry*>& entries) {
    for (GameLinkEntry* entry : entries) {
        if (entry) RunEntryConnections(*entry);
    }
}

void GameLinkGraph::RunEntryConnections(GameLinkEntry& entry) {
    // A target may change the graph's connections; walk the ones the entry had.
    const std::vector<engine::Connection*> connections = entry.outConnections();
    // The walk does not stop at the first match: if two of three conditions hold, both targets are
    // executed, in connection order.
    for (engine::Connection* connection : connections) TryConnection(*connection);
}

void GameLinkGraph::TryConnection(engine::Connection& connection) {
    if (!connection.isActive()) return;
    engine::ConditionTask* condition = connection.condition();
    if (!condition) {
        D::Err("[Game Link]: " + ToString() + ": the connection from \"" + connection.sourceNode().name() +
               "\" to \"" + connection.targetNode().name() + "\" has no condition and is skipped");
        return;
    }
    // Enabled before it is checked, with the same agent and blackboard, so that the condition is
    // set up for this run.
    condition->Enable(agent(), &blackboard());
    if (condition->Check(agent(), &blackboard())) EnterNode(&connection.targetNode());
}

bool GameLinkGraph::EnterNode(engine::Node* node) {
    // Tested for each target, because a node executed earlier in the same walk may have stopped
    // the graph.
    if (!isRunning()) {
        D::Warning("Tried to EnterState on an FSM that was not running", "Execution", *this);
        return false;
    }
    if (!node) {
        D::Warning("Tried to Enter Null State", "Execution", *this);
        return false;
    }
    // The node's status is dropped: true means only that the node was executed, not that it
    // succeeded.
    node->Execute(agent(), &blackboard());
    return true;
}

}  // namespace Codes::Modules::LinkingSystem::Canvas

/*
 * Turns a query graph into an element tree. BuildTree registers one element per data node in a
 * fresh repo, then follows the flow from the entry's Output port; BuildChain collects the nodes it
 * meets, in flow order, into a CompositeElement. Each node met is linked through LinkElement,
 * which receives the same repo. A node reached by several paths shares one element and is linked
 * once, while a real cycle throws QueryGraphCycleError.
 */
#include "Codes/Modules/QuerySystem/Analyzer/AnalyzerUtility.h"

#include <algorithm>

#include "Codes/Modules/QuerySystem/Data/QueryDataBase.h"
#include "Codes/Modules/QuerySystem/Nodes/QueryNodes.h"

namespace Codes::Modules::QuerySystem::Analyzer {

using Data::AbstractBaseQueryDataNode;
using Data::AbstractQueryDataGraph;
using Tree::QueryElementPtr;

namespace {

// What the build is in the middle of, to tell a cycle from a shared node: the graphs being
// built (outer first) and the nodes whose LinkElement is under way. Main thread only; the
// guards below keep both true when a build throws.
std::vector<const AbstractQueryDataGraph*> graphsBeingBuilt;
std::vector<const AbstractBaseQueryDataNode*> nodesBeingLinked;

template <class T>
struct StackGuard {
    std::vector<const T*>& stack;
    StackGuard(std::vector<const T*>& s, const T* item) : stack(s) { stack.push_back(item); }
    ~StackGuard() { stack.pop_back(); }
    // A copy would pop a second time for a single push, so copying is ruled out.
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;
};

template <class T>
bool Contains(const std::vector<const T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string GraphName(const engine::PortGraph* graph) {
    if (!graph) return "'(no graph)'";
    return "'" + (graph->name.empty() ? std::string("(unnamed)") : graph->name) + "'";
}

[[noreturn]] void ThrowCycle(const AbstractBaseQueryDataNode& node, const char* how) {
    throw QueryGraphCycleError("Query graph " + AnalyzerUtility::Describe(node) + ": " + how +
                               "; query graphs must be acyclic along their flow");
}

}  // namespace

void AnalyzerRepo::Register(const AbstractBaseQueryDataNode& node, QueryElementPtr element) {
    // emplace keeps the first element when the node is already a key, so a duplicate throws
    // without replacing it. Keys are addresses, so the nodes must outlive the repo.
    if (!elementsByNode.emplace(&node, std::move(element)).second)
        throw std::logic_error("AnalyzerRepo: " + AnalyzerUtility::Describe(node) + " is registered already");
}

bool AnalyzerRepo::TryGetElement(const AbstractBaseQueryDataNode& node, QueryElementPtr& element) const {
    auto it = elementsByNode.find(&node);
    if (it == elementsByNode.end()) {
        element = nullptr;
        return false;
    }
    element = it->second;
    return true;
}

bool AnalyzerRepo::IsLinked(const AbstractBaseQueryDataNode& node) const { return Contains(linkedNodes, &node); }

std::string AnalyzerUtility::Describe(const engine::PortNode& node) {
    return GraphName(node.graph()) + " node '" + node.name() + "'";
}

std::shared_ptr<Tree::ElementTree> AnalyzerUtility::CreateEmptyTree() {
    return std::make_shared<Tree::ElementTree>(std::make_shared<Tree::SequenceQueryElement>());
}

bool AnalyzerUtility::TryGetEntryNode(const AbstractQueryDataGraph& graph, const Nodes::EntryQueryNode*& entry) {
    for (const engine::PortNode* node : graph.nodes()) {
        // Types derived from EntryQueryNode do not count, and with several entries the first in
        // node order wins.
        if (engine::IsExactly<Nodes::EntryQueryNode>(*node)) {
            entry = static_cast<const Nodes::EntryQueryNode*>(node);
            return true;
        }
    }
    entry = nullptr;
    return false;
}

bool AnalyzerUtility::TryGetConnectedDataNode(const engine::NodePort* port, const AbstractBaseQueryDataNode*& node) {
    node = nullptr;
    if (!port || !port->valueType().IsExactly<Nodes::QueryFlow>()) return false;
    // Only the first connection is followed; further ones on the same port are ignored.
    const engine::NodePort* other = port->GetConnection(0);
    if (!other) return false;
    node = dynamic_cast<const AbstractBaseQueryDataNode*>(&other->node());
    return node != nullptr;
}

std::shared_ptr<Tree::IElementTree> AnalyzerUtility::BuildTree(const AbstractQueryDataGraph& graph) {
    // Checked before the push below, so a hit means an outer call is still building this graph. If
    // A embeds B and B embeds A, the second build of A finds A and B on the stack and throws
    // instead of recursing without end.
    if (Contains(graphsBeingBuilt, &graph))
        throw QueryGraphCycleError("Query graph " + GraphName(&graph) +
                                   " embeds itself through its sub-graphs; query graphs must be acyclic");
    StackGuard<AbstractQueryDataGraph> building(graphsBeingBuilt, &graph);

    const Nodes::EntryQueryNode* entry = nullptr;
    if (!TryGetEntryNode(graph, entry)) return CreateEmptyTree();

    AnalyzerRepo repo;
    // Every node is registered before any is linked, because building a chain looks up elements of
    // nodes further along the flow.
    for (const AbstractBaseQueryDataNode* node : GetNodesOfType<AbstractBaseQueryDataNode>(graph, true))
        repo.Register(*node, node->CreateElement());

    QueryElementPtr root = BuildFromPort(repo, entry->GetOutputPort("Output"));
    return std::make_shared<Tree::ElementTree>(std::move(root));
}

// An unconnected port yields an empty sequence, so the caller gets an element and not null.
QueryElementPtr AnalyzerUtility::BuildFromPort(IAnalyzerRepoProvider& repo, const engine::NodePort* port) {
    const AbstractBaseQueryDataNode* node = nullptr;
    if (TryGetConnectedDataNode(port, node)) return BuildChain(repo, *node);
    return std::make_shared<Tree::SequenceQueryElement>();
}

QueryElementPtr AnalyzerUtility::BuildChain(IAnalyzerRepoProvider& repo, const AbstractBaseQueryDataNode& node) {
    QueryElementPtr element;
    if (!repo.TryGetElement(node, element)) return std::make_shared<Tree::CompositeElement>();

    std::vector<QueryElementPtr> list;
    std::vector<const AbstractBaseQueryDataNode*> onChain;
    const AbstractBaseQueryDataNode* current = &node;
    while (current && element) {
        // For A to B to C and back to B, onChain holds A, B and C when B comes up again, and the
        // loop throws instead of running forever.
        if (Contains(onChain, current)) ThrowCycle(*current, "the chain comes back to this node");
        // onChain is local to one call, so it cannot see a chain built from within a LinkElement
        // arriving back at the node being linked; this shared stack can.
        if (Contains(nodesBeingLinked, current)) ThrowCycle(*current, "an option leads back to this node");
        onChain.push_back(current);
        list.push_back(element);
        LinkOnce(repo, *current, element);

        const AbstractBaseQueryDataNode* next = nullptr;
        QueryElementPtr nextElement;
        // The chain ends quietly at a port without a data node behind it or at a node the repo
        // does not know.
        if (!TryGetConnectedDataNode(current->GetOutputPort("Output"), next) || !repo.TryGetElement(*next, nextElement))
            break;
        current = next;
        element = std::move(nextElement);
    }
    return std::make_shared<Tree::CompositeElement>(std::move(list));
}

void AnalyzerUtility::LinkOnce(IAnalyzerRepoProvider& repo, const AbstractBaseQueryDataNode& node,
                               const QueryElementPtr& element) {
    if (repo.IsLinked(node)) return;
    {
        StackGuard<AbstractBaseQueryDataNode> linking(nodesBeingLinked, &node);
        node.LinkElement(element, repo);
    }
    // Marked only once LinkElement has returned, so a throw leaves the node unmarked. Until then
    // IsLinked stays false, and BuildChain relies on nodesBeingLinked to catch a return to the
    // node.
    repo.MarkLinked(node);
}

}  // namespace Codes::Modules::QuerySystem::Analyzer

#pragma once
// Turns a query graph into its element tree in one synchronous pass: find the entry node, give
// every data node one element, then follow the flow from the entry, filling each element once
// and grouping each chain of nodes into a composite. A new tree for every build; nothing is
// cached.
//
// Graphs must be acyclic along flow connections and sub-graph embedding. A build that meets a
// cycle (a chain that comes back to one of its nodes, an option that leads back to a node being
// linked, a graph that embeds itself) throws QueryGraphCycleError naming the graph and the node;
// a branch-option node with fewer option ports than entries throws std::out_of_range naming
// both. No tree is returned then.
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "Codes/Modules/QuerySystem/Tree/QueryElements.h"
#include "engine/graph/PortGraph.h"

namespace Codes::Modules::QuerySystem::Data {
class AbstractBaseQueryDataNode;
class AbstractQueryDataGraph;
}  // namespace Codes::Modules::QuerySystem::Data
namespace Codes::Modules::QuerySystem::Nodes {
class EntryQueryNode;
}

namespace Codes::Modules::QuerySystem::Analyzer {

class QueryGraphCycleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-build store handed to every node's LinkElement.
class IAnalyzerRepoProvider {
public:
    virtual ~IAnalyzerRepoProvider() = default;
    virtual void Register(const Data::AbstractBaseQueryDataNode& node, Tree::QueryElementPtr element) = 0;
    virtual bool TryGetElement(const Data::AbstractBaseQueryDataNode& node, Tree::QueryElementPtr& element) const = 0;
    virtual void MarkLinked(const Data::AbstractBaseQueryDataNode& node) = 0;
    virtual bool IsLinked(const Data::AbstractBaseQueryDataNode& node) const = 0;
};

class AnalyzerRepo : public IAnalyzerRepoProvider {
public:
    // A node registered twice throws std::logic_error (the build never does it).
    void Register(const Data::AbstractBaseQueryDataNode& node, Tree::QueryElementPtr element) override;
    bool TryGetElement(const Data::AbstractBaseQueryDataNode& node, Tree::QueryElementPtr& element) const override;
    void MarkLinked(const Data::AbstractBaseQueryDataNode& node) override { linkedNodes.push_back(&node); }
    bool IsLinked(const Data::AbstractBaseQueryDataNode& node) const override;

    std::unordered_map<const Data::AbstractBaseQueryDataNode*, Tree::QueryElementPtr> elementsByNode;
    std::vector<const Data::AbstractBaseQueryDataNode*> linkedNodes;
};

struct AnalyzerUtility {
    static std::shared_ptr<Tree::IElementTree> BuildTree(const Data::AbstractQueryDataGraph& graph);
    // The elements behind one flow output port; an empty question when it leads to no data node.
    static Tree::QueryElementPtr BuildFromPort(IAnalyzerRepoProvider& repo, const engine::NodePort* port);
    // The composite of the chain that starts at `node`.
    static Tree::QueryElementPtr BuildChain(IAnalyzerRepoProvider& repo, const Data::AbstractBaseQueryDataNode& node);

    static std::shared_ptr<Tree::ElementTree> CreateEmptyTree();
    static bool TryGetEntryNode(const Data::AbstractQueryDataGraph& graph, const Nodes::EntryQueryNode*& entry);
    static bool TryGetConnectedDataNode(const engine::NodePort* port, const Data::AbstractBaseQueryDataNode*& node);
    // Links the node into its element unless it was linked already.
    static void LinkOnce(IAnalyzerRepoProvider& repo, const Data::AbstractBaseQueryDataNode& node,
                         const Tree::QueryElementPtr& element);
    template <class T>
    static std::vector<const T*> GetNodesOfType(const engine::PortGraph& graph, bool includeDerived) {
        std::vector<const T*> out;
        for (const T* node : graph.GetNodesOfType<T>(includeDerived)) out.push_back(node);
        return out;
    }

    // "'<graph>' node '<node>'", for messages.
    static std::string Describe(const engine::PortNode& node);
};

}  // namespace Codes::Modules::QuerySystem::Analyzer

#pragma once
// The query graph's abstract bases: the graph asset, the data node (flow "Input" and "Output")
// and the node families (question, options, embedded graph, action) with their link steps.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/QuerySystem/Analyzer/AnalyzerUtility.h"
#include "Codes/Modules/QuerySystem/Nodes/QueryNodes.h"
#include "Codes/Modules/QuerySystem/Tree/QueryElements.h"
#include "engine/graph/PortGraph.h"

namespace Codes::Modules::QuerySystem::Data {

class AbstractQueryDataGraph : public engine::PortGraph {
public:
    // A graph reads its node types by name: they are registered before the first one is made.
    AbstractQueryDataGraph() { Nodes::RegisterQueryGraphTypes(); }
    const char* TypeName() const override { return "AbstractQueryDataGraph"; }
};

class AbstractBaseQueryDataNode : public engine::PortNode {
public:
    AbstractBaseQueryDataNode() {
        Nodes::RegisterQueryGraphTypes();
        AddInput<Nodes::QueryFlow>("Input");
        AddOutput<Nodes::QueryFlow>("Output");
    }
    const char* TypeName() const override { return "AbstractBaseQueryDataNode"; }
    std::any GetValue(const engine::NodePort&) override { return {}; }

    // Fills the element this node made, once per build.
    virtual void LinkElement(const Tree::QueryElementPtr& element, Analyzer::IAnalyzerRepoProvider& repo) const = 0;
    // A new, empty element of the node's kind.
    virtual Tree::QueryElementPtr CreateElement() const = 0;
};

// A question node: its texts, in order.
template <class TContent>
class AbstractSequenceDataNode : public AbstractBaseQueryDataNode {
public:
    std::vector<TContent> entries;

    void LinkElement(const Tree::QueryElementPtr& element, Analyzer::IAnalyzerRepoProvider&) const override {
        auto* sequence = dynamic_cast<Tree::SequenceQueryElement*>(element.get());
        if (!sequence) return;
        for (const TContent& entry : entries) sequence->Add(std::make_shared<Tree::QueryContent>(CreateContent(entry)));
    }
    virtual std::any CreateContent(const TContent& entry) const = 0;
};

// An options node: the options in display order; the i-th dynamic output port (a QueryFlow
// port) leads to what follows option i.
template <class TContent>
class AbstractBranchOptionDataNode : public AbstractBaseQueryDataNode {
public:
    std::vector<TContent> entries;

    void LinkElement(const Tree::QueryElementPtr& element, Analyzer::IAnalyzerRepoProvider& repo) const override {
        auto* branch = dynamic_cast<Tree::BranchQueryElement*>(element.get());
        if (!branch) return;
        const std::vector<engine::NodePort*> ports = DynamicOutputs();
        for (size_t i = 0; i < entries.size(); ++i) {
            auto content = std::make_shared<Tree::QueryContent>(CreateContent(entries[i]));
            if (i >= ports.size())
                throw std::out_of_range("Query graph " + Analyzer::AnalyzerUtility::Describe(*this) + " has " +
                                        std::to_string(ports.size()) + " option ports for " +
                                        std::to_string(entries.size()) + " options: option " + std::to_string(i) +
                                        " has no port");
            branch->Add(std::move(content), Analyzer::AnalyzerUtility::BuildFromPort(repo, ports[i]));
        }
    }
    virtual std::any CreateContent(const TContent& entry) const = 0;
};

// Embeds the whole query of another graph here (may be empty).
template <class TGraph>
class AbstractSubGraphDataNode : public AbstractBaseQueryDataNode {
public:
    std::shared_ptr<TGraph> subGraph;

    void LinkElement(const Tree::QueryElementPtr& element, Analyzer::IAnalyzerRepoProvider&) const override {
        auto* composite = dynamic_cast<Tree::CompositeElement*>(element.get());
        if (!composite || !subGraph) return;
        composite->Add(Analyzer::AnalyzerUtility::BuildTree(*subGraph)->Root());
    }
    Tree::QueryElementPtr CreateElement() const override { return std::make_shared<Tree::CompositeElement>(); }
};

class AbstractActionDataNode : public AbstractBaseQueryDataNode {
public:
    void LinkElement(const Tree::QueryElementPtr&, Analyzer::IAnalyzerRepoProvider&) const override {}
};

}  // namespace Codes::Modules::QuerySystem::Data

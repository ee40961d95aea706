#pragma once
// The game's query graph asset and its concrete nodes, with their element and content
// factories. Graph files name the node types as below (see engine/graph/PortGraph.h); node data:
//   SequenceDataNode, BranchOptionDataNode: {"entries": [{"text": "..."}, ...]}
//     (a branch-option node has one dynamic QueryFlow output per entry, in entry order)
//   SubGraphDataNode: {"subGraph": "<resource name of another QueryDataGraph>"} (optional)
//   EntryQueryNode, QuitGameActionDataNode, TransitLevelActionDataNode, ShowLevelSummaryNode: none
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "Codes/Modules/QuerySystem/Data/QueryDataBase.h"
#include "Codes/Modules/QuerySystem/Tree/ActionElements.h"

namespace Codes::Modules::QuerySystem::Gameplay::Data {

// The asset designers make and level flows hold (LevelFlow::levelQueryDataGraph).
class QueryDataGraph final : public QuerySystem::Data::AbstractQueryDataGraph {
public:
    const char* TypeName() const override { return "QueryDataGraph"; }
};

struct SequenceEntryData {
    std::string text;
    const std::string& Text() const { return text; }
};
struct BranchOptionEntryData {
    std::string text;
    const std::string& Text() const { return text; }
};

// The question a query shows.
class SequenceQueryContent {
public:
    explicit SequenceQueryContent(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};
// An option's label.
class BranchQueryContent {
public:
    explicit BranchQueryContent(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

class SequenceDataNode : public QuerySystem::Data::AbstractSequenceDataNode<SequenceEntryData> {
public:
    const char* TypeName() const override { return "SequenceDataNode"; }
    Tree::QueryElementPtr CreateElement() const override { return std::make_shared<Tree::SequenceQueryElement>(); }
    std::any CreateContent(const SequenceEntryData& entry) const override {
        return std::make_shared<SequenceQueryContent>(entry.text);
    }
    void ReadJson(const engine::Json& data, const engine::PortGraphReader& reader) override;
};

class BranchOptionDataNode : public QuerySystem::Data::AbstractBranchOptionDataNode<BranchOptionEntryData> {
public:
    const char* TypeName() const override { return "BranchOptionDataNode"; }
    Tree::QueryElementPtr CreateElement() const override { return std::make_shared<Tree::BranchQueryElement>(); }
    std::any CreateContent(const BranchOptionEntryData& entry) const override {
        return std::make_shared<BranchQueryContent>(entry.text);
    }
    void ReadJson(const engine::Json& data, const engine::PortGraphReader& reader) override;
};

// Its element is a composite that holds the embedded graph's root.
class SubGraphDataNode final : public QuerySystem::Data::AbstractSubGraphDataNode<QueryDataGraph> {
public:
    const char* TypeName() const override { return "SubGraphDataNode"; }
    void ReadJson(const engine::Json& data, const engine::PortGraphReader& reader) override;
};

}  // namespace Codes::Modules::QuerySystem::Gameplay::Data

namespace Codes::Modules::QuerySystem::Gameplay::Data::ActionDataNode {

class QuitGameActionDataNode : public QuerySystem::Data::AbstractActionDataNode {
public:
    const char* TypeName() const override { return "QuitGameActionDataNode"; }
    Tree::QueryElementPtr CreateElement() const override { return std::make_shared<Tree::QuitGameActionElement>(); }
};
class TransitLevelActionDataNode : public QuerySystem::Data::AbstractActionDataNode {
public:
    const char* TypeName() const override { return "TransitLevelActionDataNode"; }
    Tree::QueryElementPtr CreateElement() const override { return std::make_shared<Tree::TransitionActionElement>(); }
};
class ShowLevelSummaryNode : public QuerySystem::Data::AbstractActionDataNode {
public:
    const char* TypeName() const override { return "ShowLevelSummaryNode"; }
    Tree::QueryElementPtr CreateElement() const override {
        return std::make_shared<Tree::ShowLevelSummaryActionElement>();
    }
};

}  // namespace Codes::Modules::QuerySystem::Gameplay::Data::ActionDataNode

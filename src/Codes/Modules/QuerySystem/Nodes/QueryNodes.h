#pragma once
// The flow type of query graphs and their entry node.
#include "engine/graph/PortGraph.h"

namespace Codes::Modules::QuerySystem::Nodes {

// The value type of every flow port: a port carries the query's flow exactly when its value
// type is QueryFlow.
struct QueryFlow {};

// Names the query graph types in the engine's type registry (so graph files can name them) and
// lets Resources load QueryDataGraph files. Safe to call any number of times; every query graph
// and node calls it when it is made, and QueryService when it wakes.
void RegisterQueryGraphTypes();

// Where a query starts: its flow output "Output".
class EntryQueryNode : public engine::PortNode {
public:
    EntryQueryNode() {
        RegisterQueryGraphTypes();
        AddOutput<QueryFlow>("Output");
    }
    const char* TypeName() const override { return "EntryQueryNode"; }
    std::any GetValue(const engine::NodePort&) override { return {}; }
};

}  // namespace Codes::Modules::QuerySystem::Nodes

/*
 * Fills the concrete nodes from their JSON data and registers the node types by name. The question
 * and option nodes share one reader template, so their format and error texts stay the same; the
 * sub-graph node loads the graph it names while it is being read itself. Registration is triggered
 * by the constructors of the graph and data node bases.
 */
#include "Codes/Modules/QuerySystem/Gameplay/Data/QueryDataNodes.h"

#include <string>

namespace Codes::Modules::QuerySystem {

namespace {

// {"entries": [{"text": "..."}, ...]}: no "entries" is an empty list; an entry without "text"
// has an empty text.
template <class TEntry>
std::vector<TEntry> ReadEntries(const engine::Json& data, const engine::PortGraphReader& reader) {
    std::vector<TEntry> entries;
    // Null data counts as no entries; any other non-object, such as a number or a list, is
    // reported.
    if (!data.is_object()) {
        if (!data.is_null()) reader.Fail("\"data\" must be an object");
        return entries;
    }
    auto it = data.find("entries");
    if (it == data.end()) return entries;
    if (!it->is_array()) reader.Fail("\"entries\" must be a list");
    for (size_t i = 0; i < it->size(); ++i) {
        const engine::Json& entry = (*it)[i];
        if (!entry.is_object()) reader.Fail("entries[" + std::to_string(i) + "] must be an object");
        TEntry e;
        auto text = entry.find("text");
        if (text != entry.end()) {
            if (!text->is_string()) reader.Fail("entries[" + std::to_string(i) + "].text must be a string");
            e.text = text->get<std::string>();
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace

namespace Gameplay::Data {

void SequenceDataNode::ReadJson(const engine::Json& data, const engine::PortGraphReader& reader) {
    entries = ReadEntries<SequenceEntryData>(data, reader);
}

// The order read here matters: LinkElement pairs entries[i] with the i-th dynamic output, so three
// entries need at least three such ports.
void BranchOptionDataNode::ReadJson(const engine::Json& data, const engine::PortGraphReader& reader) {
    entries = ReadEntries<BranchOptionEntryData>(data, reader);
}

void SubGraphDataNode::ReadJson(const engine::Json& data, const engine::PortGraphReader& reader) {
    if (!data.is_object()) return;
    auto it = data.find("subGraph");
    // An absent or null name leaves subGraph empty on a new node, and LinkElement then adds
    // nothing to the composite.
    if (it == data.end() || it->is_null()) return;
    if (!it->is_string()) reader.Fail("\"subGraph\" must name a query graph");
    subGraph = reader.LoadGraph<QueryDataGraph>(it->get<std::string>());
}

}  // namespace Gameplay::Data

void Nodes::RegisterQueryGraphTypes() {
    // The initialiser runs on the first call only. Nothing in it may construct a graph or data
    // node: that constructor calls this function again, and re-entering the initialiser of a
    // static is undefined behaviour.
    static const bool registered = [] {
        using engine::TypeRegistry;
        using namespace Gameplay::Data;
        using namespace Gameplay::Data::ActionDataNode;
        TypeRegistry::Register<Nodes::QueryFlow>("QueryFlow");
        TypeRegistry::Register<engine::PortNode>("PortNode");
        TypeRegistry::Register<Nodes::EntryQueryNode, engine::PortNode>("EntryQueryNode");
        TypeRegistry::Register<QuerySystem::Data::AbstractBaseQueryDataNode, engine::PortNode>("AbstractBaseQueryDataNode");
        TypeRegistry::Register<QuerySystem::Data::AbstractActionDataNode, QuerySystem::Data::AbstractBaseQueryDataNode>(
            "AbstractActionDataNode");
        // The second type argument is the registered base. The class templates in between, such as
        // AbstractSequenceDataNode, are not registered, so these nodes name
        // AbstractBaseQueryDataNode directly.
        TypeRegistry::Register<SequenceDataNode, QuerySystem::Data::AbstractBaseQueryDataNode>("SequenceDataNode");
        TypeRegistry::Register<BranchOptionDataNode, QuerySystem::Data::AbstractBaseQueryDataNode>("BranchOptionDataNode");
        TypeRegistry::Register<SubGraphDataNode, QuerySystem::Data::AbstractBaseQueryDataNode>("SubGraphDataNode");
        TypeRegistry::Register<QuitGameActionDataNode, QuerySystem::Data::AbstractActionDataNode>("QuitGameActionDataNode");
        TypeRegistry::Register<TransitLevelActionDataNode, QuerySystem::Data::AbstractActionDataNode>(
            "TransitLevelActionDataNode");
        TypeRegistry::Register<ShowLevelSummaryNode, QuerySystem::Data::AbstractActionDataNode>("ShowLevelSummaryNode");
        engine::PortGraph::RegisterResourceLoader<QueryDataGraph>();
        return true;
    }();
    (void)registered;
}

}  // namespace Codes::Modules::QuerySystem

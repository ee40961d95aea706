/*
 * Implements the runtime type registry, port and node linking, and the JSON reader for port
 * graphs. Registered types are looked up by C++ type or by name, and the reader uses the name to
 * make nodes and to type their dynamic ports. A link is stored as a raw pointer in both ports, so
 * code that adds or drops one must update both sides, and a node's links must be cut before it is
 * destroyed. ReadFile passes its text to ReadText, which parses it and calls Read; Read empties
 * the graph again if ReadInto throws. Inside ReadInto all nodes are made before any connection is
 * resolved.
 */
#include "engine/graph/PortGraph.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/FileRead.h"

namespace engine {

// ---------------------------------------------------------------- types

namespace {
// The entries own the TypeInfo objects and both maps only point at them. Each object has its own
// allocation, so its address holds while the vector grows; TypeInfo::Is depends on that because it
// compares addresses.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> entries;
    std::unordered_map<std::type_index, const TypeInfo*> byId;
    // std::less<> lets Find search with a string_view without building a std::string first.
    std::map<std::string, const TypeInfo*, std::less<>> byName;
};
Registry& Types() {
    // Built on first use, so a registration that runs during static initialisation of another
    // source file still finds a constructed registry.
    static Registry registry;
    return registry;
}
}  // namespace

bool TypeInfo::Is(const TypeInfo& other) const {
    // Walks from this type up through its bases, starting with itself. With SequenceDataNode over
    // AbstractBaseQueryDataNode over PortNode, asking for PortNode succeeds on the third
    // comparison. A type without a base ends the walk.
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

// Both lookups and all the checks come before the first insert, so a refused registration leaves
// the registry as it was.
const TypeInfo& TypeRegistry::Add(std::string name, const TypeInfo* base, std::type_index id,
                                  std::function<std::unique_ptr<PortNode>()> create) {
    Registry& r = Types();
    auto byId = r.byId.find(id);
    auto byName = r.byName.find(name);
    if (byId != r.byId.end()) {
        // Repeating a registration must match in name and base. The first entry is returned and
        // the new create function is dropped, so the type keeps one TypeInfo address.
        if (byId->second->name() == name && byId->second->base() == base) return *byId->second;
        throw std::logic_error("TypeRegistry: the type registered as '" + byId->second->name() +
                               "' cannot be registered again as '" + name + "'");
    }
    if (byName != r.byName.end()) throw std::logic_error("TypeRegistry: the name '" + name + "' is taken");
    if (name.empty()) throw std::logic_error("TypeRegistry: a type needs a name");
    // Plain new, because the constructor is private and open to TypeRegistry as a friend, which
    // std::make_unique is not.
    auto* info = new TypeInfo(std::move(name), base, id);
    info->create_ = std::move(create);
    r.entries.emplace_back(info);
    r.byId.emplace(id, info);
    // The name argument was moved from above, so the key is taken from the entry itself.
    r.byName.emplace(info->name(), info);
    return *info;
}

const TypeInfo* TypeRegistry::Find(std::type_index id) {
    Registry& r = Types();
    auto it = r.byId.find(id);
    return it == r.byId.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = Types();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Of(std::type_index id) {
    if (const TypeInfo* t = Find(id)) return *t;
    throw std::logic_error("TypeRegistry: a port or node type was used before it was registered");
}

// PortNode is polymorphic, so typeid gives the object's actual class. The result is null if that
// very class is not registered, even when one of its bases is.
const TypeInfo* TypeRegistry::TypeOf(const PortNode& node) { return Find(std::type_index(typeid(node))); }

// ---------------------------------------------------------------- ports

void NodePort::Connect(NodePort& other) {
    // A lambda, so the text naming both ports is built only when a check fails.
    auto where = [&] {
        return "'" + node_->name() + "." + name_ + "' and '" + other.node_->name() + "." + other.name_ + "'";
    };
    if (direction_ == other.direction_)
        throw std::invalid_argument("cannot join two " + std::string(isInput() ? "inputs" : "outputs") + ": " + where());
    if (node_ == other.node_) throw std::invalid_argument("cannot join two ports of one node: " + where());
    if (node_->graph() != other.node_->graph())
        throw std::invalid_argument("cannot join ports of different graphs: " + where());
    // Looking at one side is enough, because Connect and Disconnect change both lists together.
    if (std::find(connections_.begin(), connections_.end(), &other) != connections_.end())
        throw std::invalid_argument("the ports are joined already: " + where());
    connections_.push_back(&other);
    other.connections_.push_back(this);
    // Either port may be the one Connect is called on. Sorting them here means both hooks get the
    // output first and the input second, with the output's node told first.
    NodePort& from = isOutput() ? *this : other;
    NodePort& to = isOutput() ? other : *this;
    from.node_->OnCreateConnection(from, to);
    to.node_->OnCreateConnection(from, to);
}

// Does nothing if the ports are not joined. Both lists are updated before either hook runs, so a
// hook sees the link gone from both ends.
void NodePort::Disconnect(NodePort& other) {
    auto it = std::find(connections_.begin(), connections_.end(), &other);
    if (it == connections_.end()) return;
    connections_.erase(it);
    std::erase(other.connections_, this);
    node_->OnRemoveConnection(*this);
    other.node_->OnRemoveConnection(other);
}

// Reads the list afresh on each pass, since Disconnect shrinks it and an iterator would not
// survive. Links go newest first, and the hooks of both nodes run for each.
void NodePort::ClearConnections() {
    while (!connections_.empty()) Disconnect(*connections_.back());
}

// ---------------------------------------------------------------- nodes

PortNode::~PortNode() = default;

NodePort* PortNode::GetPort(std::string_view name) const {
    for (NodePort* p : portList_)
        if (p->name() == name) return p;
    return nullptr;
}

NodePort* PortNode::GetInputPort(std::string_view name) const {
    NodePort* p = GetPort(name);
    // Names are unique across a node's inputs and outputs, so a port of the wrong direction means
    // there is no other match to look for.
    return p && p->isInput() ? p : nullptr;
}

NodePort* PortNode::GetOutputPort(std::string_view name) const {
    NodePort* p = GetPort(name);
    return p && p->isOutput() ? p : nullptr;
}

std::vector<NodePort*> PortNode::Inputs() const {
    std::vector<NodePort*> out;
    for (NodePort* p : portList_)
        if (p->isInput()) out.push_back(p);
    return out;
}

std::vector<NodePort*> PortNode::Outputs() const {
    std::vector<NodePort*> out;
    for (NodePort* p : portList_)
        if (p->isOutput()) out.push_back(p);
    return out;
}

std::vector<NodePort*> PortNode::DynamicOutputs() const {
    std::vector<NodePort*> out;
    for (NodePort* p : portList_)
        if (p->isDynamic() && p->isOutput()) out.push_back(p);
    return out;
}

std::vector<NodePort*> PortNode::DynamicPorts() const {
    std::vector<NodePort*> out;
    for (NodePort* p : portList_)
        if (p->isDynamic()) out.push_back(p);
    return out;
}

// Shared by static and dynamic ports. An empty name takes the next free number: if
// "dynamicOutput0" was already given by hand, the first unnamed port becomes "dynamicOutput1". The
// counter does not go back when a port is removed, so generated numbers are not reused.
NodePort& PortNode::AddPort(const TypeInfo& type, std::string name, NodePort::Direction direction, bool dynamic) {
    if (name.empty()) {
        do {
            name = "dynamicOutput" + std::to_string(dynamicCounter_++);
        } while (GetPort(name));
    }
    if (GetPort(name))
        throw std::invalid_argument("node '" + name_ + "' already has a port named '" + name + "'");
    // Each port is allocated separately because portList_ and the ports of other nodes hold its
    // address. Plain new is used since the constructor is private to NodePort and its friends.
    ports_.push_back(std::unique_ptr<NodePort>(new NodePort(std::move(name), direction, type, *this, dynamic)));
    RebuildList();
    return *ports_.back();
}

// ports_ keeps the order of adding, while portList_ puts static ports first. A static port added
// after a dynamic one is therefore still listed before it.
void PortNode::RebuildList() {
    portList_.clear();
    for (auto& p : ports_)
        if (!p->isDynamic()) portList_.push_back(p.get());
    for (auto& p : ports_)
        if (p->isDynamic()) portList_.push_back(p.get());
}

NodePort& PortNode::AddInput(const TypeInfo& type, std::string name) {
    return AddPort(type, std::move(name), NodePort::Direction::Input, false);
}

NodePort& PortNode::AddOutput(const TypeInfo& type, std::string name) {
    return AddPort(type, std::move(name), NodePort::Direction::Output, false);
}

NodePort& PortNode::AddDynamicOutput(const TypeInfo& type, std::string name) {
    return AddPort(type, std::move(name), NodePort::Direction::Output, true);
}

void PortNode::RemoveDynamicPort(NodePort& port) {
    // A static port, or a port of another node, is silently left alone.
    if (!port.isDynamic() || &port.node() != this) return;
    // Must come before the erase: the connected ports point at this one, and the hooks receive it
    // while it still exists. The caller's reference is dangling once the function returns.
    port.ClearConnections();
    std::erase_if(ports_, [&](const std::unique_ptr<NodePort>& p) { return p.get() == &port; });
    RebuildList();
}

// ---------------------------------------------------------------- graphs

PortGraph::~PortGraph() {
    // Ports point at each other across nodes: cut every link before the nodes go.
    for (auto& n : nodes_)
        for (NodePort* p : n->ports()) p->connections_.clear();
}

PortNode& PortGraph::AddNode(std::unique_ptr<PortNode> node) {
    if (!node) throw std::invalid_argument("a port graph node cannot be null");
    PortNode* raw = node.get();
    // Set before Init, so the hook can already reach the graph and find the node in its list.
    raw->graph_ = this;
    nodes_.push_back(std::move(node));
    nodeList_.push_back(raw);
    raw->Init();
    return *raw;
}

void PortGraph::RemoveNode(PortNode& node) {
    if (node.graph_ != this) return;
    // Links are cut while the node is alive, so no port elsewhere keeps a pointer into it and the
    // hooks can still run. The last erase destroys the node, and the caller's reference with it.
    for (NodePort* p : node.ports()) p->ClearConnections();
    std::erase(nodeList_, &node);
    std::erase_if(nodes_, [&](const std::unique_ptr<PortNode>& n) { return n.get() == &node; });
}

[[noreturn]] void PortGraphReader::Fail(const std::string& message) const {
    throw std::runtime_error(source_ + ": " + where_ + ": " + message);
}

namespace {

[[noreturn]] void Fail(std::string_view source, const std::string& where, const std::string& message) {
    throw std::runtime_error(std::string(source) + ": " + where + ": " + message);
}

// Tells a missing member from a mistyped one in the error. Only string, array and object are
// recognised; another value_t is reported as a wrong type. The result refers into the given
// object, so that must outlive it.
const Json& Member(const Json& object, const char* key, Json::value_t type, const char* typeName,
                   std::string_view source, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) Fail(source, where, std::string("\"") + key + "\" is missing");
    bool ok = type == Json::value_t::string ? it->is_string()
              : type == Json::value_t::array ? it->is_array()
              : type == Json::value_t::object ? it->is_object()
                                              : false;
    if (!ok) Fail(source, where, std::string("\"") + key + "\" must be " + typeName);
    return *it;
}

// The caller passes the full place, so a bad id reads like "connections[3].from: no node with id
// 'x'". Direction is not checked here.
NodePort& ResolvePort(const Json& ref, const std::map<std::string, PortNode*, std::less<>>& byId,
                      std::string_view source, const std::string& where) {
    if (!ref.is_object()) Fail(source, where, "must be an object with \"node\" and \"port\"");
    const std::string& nodeId = Member(ref, "node", Json::value_t::string, "a string", source, where).get_ref<const std::string&>();
    const std::string& portName = Member(ref, "port", Json::value_t::string, "a string", source, where).get_ref<const std::string&>();
    auto it = byId.find(nodeId);
    if (it == byId.end()) Fail(source, where, "no node with id '" + nodeId + "'");
    NodePort* port = it->second->GetPort(portName);
    if (!port) Fail(source, where, "node '" + nodeId + "' has no port '" + portName + "'");
    return *port;
}

// Graph files being read right now (a graph that embeds itself would never end).
std::vector<std::string>& ReadingNow() {
    static std::vector<std::string> stack;
    return stack;
}

}  // namespace

// Throws at the first fault and leaves whatever was built so far in the graph; Read does the
// cleaning up.
static void ReadInto(PortGraph& graph, const Json& root, std::string_view source) {
    if (!root.is_object()) Fail(source, "root", "a graph file holds one JSON object");
    if (auto it = root.find("name"); it != root.end()) {
        if (!it->is_string()) Fail(source, "root", "\"name\" must be a string");
        graph.name = it->get<std::string>();
    }
    const Json& nodes = Member(root, "nodes", Json::value_t::array, "an array", source, "root");
    std::map<std::string, PortNode*, std::less<>> byId;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Json& n = nodes[i];
        // Starts as "nodes[2]" and gains the id once that is known to be valid, giving "nodes[2]
        // 'seq1'" in later messages.
        std::string where = "nodes[" + std::to_string(i) + "]";
        if (!n.is_object()) Fail(source, where, "a node must be an object");
        const std::string& id = Member(n, "id", Json::value_t::string, "a string", source, where).get_ref<const std::string&>();
        if (id.empty()) Fail(source, where, "\"id\" must not be empty");
        if (byId.count(id)) Fail(source, where, "the id '" + id + "' is used twice");
        where += " '" + id + "'";
        const std::string& typeName = Member(n, "type", Json::value_t::string, "a string", source, where).get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) Fail(source, where, "unknown node type '" + typeName + "'");
        if (!type->canCreate()) Fail(source, where, "'" + typeName + "' is not a node type that can be made");
        std::unique_ptr<PortNode> node = type->Create();
        std::string nodeName = id;
        if (auto it = n.find("name"); it != n.end()) {
            if (!it->is_string()) Fail(source, where, "\"name\" must be a string");
            nodeName = it->get<std::string>();
        }
        node->SetName(std::move(nodeName));
        // Dynamic outputs are added before ReadJson runs, so the node can look them up there next
        // to its static ports.
        if (auto it = n.find("dynamicOutputs"); it != n.end()) {
            if (!it->is_array()) Fail(source, where, "\"dynamicOutputs\" must be an array");
            for (size_t k = 0; k < it->size(); ++k) {
                const Json& d = (*it)[k];
                std::string at = where + ".dynamicOutputs[" + std::to_string(k) + "]";
                if (!d.is_object()) Fail(source, at, "a port must be an object");
                const std::string& portType = Member(d, "type", Json::value_t::string, "a string", source, at).get_ref<const std::string&>();
                const TypeInfo* valueType = TypeRegistry::Find(portType);
                if (!valueType) Fail(source, at, "unknown port type '" + portType + "'");
                // Left empty when the file gives no name, and AddPort then generates one.
                std::string portName;
                if (auto pn = d.find("name"); pn != d.end()) {
                    if (!pn->is_string()) Fail(source, at, "\"name\" must be a string");
                    portName = pn->get<std::string>();
                }
                try {
                    // A name that clashes with any port of the node, static ones included, throws
                    // without a place, so the catch adds it.
                    node->AddDynamicOutput(*valueType, std::move(portName));
                } catch (const std::invalid_argument& e) {
                    Fail(source, at, e.what());
                }
            }
        }
        if (auto it = n.find("data"); it != n.end()) {
            if (!it->is_object()) Fail(source, where, "\"data\" must be an object");
            PortGraphReader reader{std::string(source), where};
            try {
                node->ReadJson(*it, reader);
            } catch (const Json::exception& e) {
                Fail(source, where, std::string("bad data: ") + e.what());
            }
        }
        // Joining the graph comes last, so graph() is still null during ReadJson, while Init sees
        // the name, ports and data in place. Connections and later nodes do not exist yet at that
        // point.
        PortNode& added = graph.AddNode(std::move(node));
        byId.emplace(id, &added);
    }
    // Runs after every node exists, so a connection may name nodes in any order. Each port's
    // connection order follows the order of this array.
    if (auto it = root.find("connections"); it != root.end()) {
        if (!it->is_array()) Fail(source, "root", "\"connections\" must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& c = (*it)[i];
            std::string where = "connections[" + std::to_string(i) + "]";
            if (!c.is_object()) Fail(source, where, "a connection must be an object");
            auto from = c.find("from");
            auto to = c.find("to");
            if (from == c.end()) Fail(source, where, "\"from\" is missing");
            if (to == c.end()) Fail(source, where, "\"to\" is missing");
            NodePort& out = ResolvePort(*from, byId, source, where + ".from");
            NodePort& in = ResolvePort(*to, byId, source, where + ".to");
            // Connect accepts its ports either way round, so a swapped "from" and "to" would go
            // unnoticed without these two checks.
            if (!out.isOutput()) Fail(source, where, "\"from\" must name an output port");
            if (!in.isInput()) Fail(source, where, "\"to\" must name an input port");
            try {
                out.Connect(in);
            } catch (const std::invalid_argument& e) {
                Fail(source, where, e.what());
            }
        }
    }
}

// On failure the nodes are removed through RemoveNode, last first, so links are cut and removal
// hooks run. Nodes the graph held before the call go too, and a name already read stays.
void PortGraph::Read(PortGraph& graph, const Json& root, std::string_view source) {
    try {
        ReadInto(graph, root, source);
    } catch (...) {
        while (!graph.nodeList_.empty()) graph.RemoveNode(*graph.nodeList_.back());
        throw;
    }
}

bool PortGraph::ReadText(PortGraph& graph, std::string_view text, const std::string& source) {
    auto& reading = ReadingNow();
    // Searches the whole stack, so longer loops are caught as well: while a reads b, a second read
    // of a is refused. Sources are compared as plain text.
    if (std::find(reading.begin(), reading.end(), source) != reading.end()) {
        Log::Error(source + ": the graph embeds itself");
        return false;
    }
    Json root;
    std::string why;
    if (!TryParseJson(text, root, why)) {
        Log::Error(source + ": not valid JSON: " + why);
        return false;
    }
    reading.push_back(source);
    bool ok = true;
    try {
        Read(graph, root, source);
    } catch (const std::exception& e) {
        // Turning the exception into a false result also makes sure the pop below is reached. An
        // entry left behind would make later reads of this source look like a loop.
        Log::Error(e.what());
        ok = false;
    }
    reading.pop_back();
    return ok;
}

bool PortGraph::ReadFile(PortGraph& graph, const std::filesystem::path& file) {
    // 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB.
    constexpr std::size_t kMaxGraphBytes = 64u << 20;
    std::string text, why;
    if (!FileRead::Whole(file, kMaxGraphBytes, text, why)) {
        Log::Error(file.string() + ": cannot open the graph file: " + why);
        return false;
    }
    // Drops a UTF-8 byte order mark. With position 0, rfind tests only the start of the text.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    // Set before reading, so a "name" in the file replaces it: "graphs/intro.json" gives "intro"
    // unless the file says otherwise. A name the caller set beforehand is kept over the file stem.
    if (graph.name.empty()) graph.name = file.stem().string();
    return ReadText(graph, text, file.string());
}

}  // namespace engine

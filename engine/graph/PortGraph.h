#pragma once
// Port graphs: data assets that own an ordered list of nodes. A node has named, typed input and
// output ports; connections join an output port of one node to an input port of another, and
// every port keeps its connections in the order they were made. Dynamic output ports are added
// to a node one by one (from its data file) and keep that order.
//
// C++ has no reflection, so the types that take part (node classes and port value types) are
// named in a small TypeRegistry, each with its base type:
//
//   TypeRegistry::Register<QueryFlow>("QueryFlow");
//   TypeRegistry::Register<AbstractBaseQueryDataNode, PortNode>("AbstractBaseQueryDataNode");
//   TypeRegistry::Register<SequenceDataNode, AbstractBaseQueryDataNode>("SequenceDataNode");
//
// Register bases before the types that derive from them. A registered node type that can be
// made with its default constructor can be named in a data file.
//
// Nodes declare their static ports in their constructor (AddInput<QueryFlow>("Input")) and read
// the fields of their data object in ReadJson.
//
// Data file (JSON, one graph):
//   {
//     "name": "L001Query",                          optional; else the resource name
//     "nodes": [                                    the node list, in order
//       { "id": "entry",                            unique in the file; connections use it
//         "type": "EntryQueryNode",                 a registered, constructible node type
//         "name": "Entry",                          optional; default: the id
//         "dynamicOutputs": [                       optional, in port order
//           { "name": "Option1", "type": "QueryFlow" } ],
//         "data": { ... } },                        optional; given to the node's ReadJson
//       ...
//     ],
//     "connections": [                              optional; in connection order per port
//       { "from": { "node": "entry", "port": "Output" },
//         "to":   { "node": "seq1",  "port": "Input" } }
//     ]
//   }
// Anything else in the file is an error naming the file and the place ("nodes[2]: unknown node
// type 'X'"): a missing or mistyped member, a repeated id, an unknown node, port or type, a
// connection that does not go from an output to an input, or the same connection twice.
#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

class PortNode;
class PortGraph;

// A registered type: its name, its base (or none) and how to make one (node types only).
class TypeInfo {
public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    std::type_index id() const { return id_; }
    // This very type.
    bool IsExactly(const TypeInfo& other) const { return this == &other; }
    // This type, or a type that derives from it.
    bool Is(const TypeInfo& other) const;
    template <class T>
    bool Is() const;
    template <class T>
    bool IsExactly() const;
    bool canCreate() const { return static_cast<bool>(create_); }
    // A new node of this type; null for a type that cannot be made.
    std::unique_ptr<PortNode> Create() const { return create_ ? create_() : nullptr; }

private:
    friend class TypeRegistry;
    TypeInfo(std::string name, const TypeInfo* base, std::type_index id)
        : name_(std::move(name)), base_(base), id_(id) {}
    std::string name_;
    const TypeInfo* base_;
    std::type_index id_;
    std::function<std::unique_ptr<PortNode>()> create_;
};

class TypeRegistry {
public:
    // Registers T under `name`, deriving from Base (void: no base). Registering the same type
    // again under the same name returns the first entry; a clash of names or types throws
    // std::logic_error, and so does an unregistered Base.
    template <class T, class Base = void>
    static const TypeInfo& Register(std::string name);

    template <class T>
    static const TypeInfo* Find() {
        return Find(std::type_index(typeid(T)));
    }
    static const TypeInfo* Find(std::type_index id);
    static const TypeInfo* Find(std::string_view name);
    // The entry of T; throws std::logic_error when T was never registered.
    template <class T>
    static const TypeInfo& Of() {
        return Of(std::type_index(typeid(T)));
    }
    static const TypeInfo& Of(std::type_index id);
    // The registered type of a node object (its most derived class).
    static const TypeInfo* TypeOf(const PortNode& node);

private:
    static const TypeInfo& Add(std::string name, const TypeInfo* base, std::type_index id,
                               std::function<std::unique_ptr<PortNode>()> create);
};

class NodePort {
public:
    enum class Direction { Input, Output };

    NodePort(const NodePort&) = delete;
    NodePort& operator=(const NodePort&) = delete;

    const std::string& name() const { return name_; }
    Direction direction() const { return direction_; }
    bool isInput() const { return direction_ == Direction::Input; }
    bool isOutput() const { return direction_ == Direction::Output; }
    bool isDynamic() const { return dynamic_; }
    const TypeInfo& valueType() const { return *type_; }
    // The node that owns the port.
    PortNode& node() const { return *node_; }

    // The ports this one is joined to, in connection order.
    const std::vector<NodePort*>& connections() const { return connections_; }
    size_t connectionCount() const { return connections_.size(); }
    bool isConnected() const { return !connections_.empty(); }
    // The i-th connected port, or null.
    NodePort* GetConnection(size_t index) const { return index < connections_.size() ? connections_[index] : nullptr; }

    // Joins an output and an input port of two nodes of the same graph (either way round).
    // Throws std::invalid_argument for two inputs, two outputs, ports of one node, ports of
    // different graphs, or ports already joined.
    void Connect(NodePort& other);
    void Disconnect(NodePort& other);
    void ClearConnections();

private:
    friend class PortNode;
    friend class PortGraph;
    NodePort(std::string name, Direction direction, const TypeInfo& type, PortNode& node, bool dynamic)
        : name_(std::move(name)), direction_(direction), type_(&type), node_(&node), dynamic_(dynamic) {}

    std::string name_;
    Direction direction_;
    const TypeInfo* type_;
    PortNode* node_;
    bool dynamic_;
    std::vector<NodePort*> connections_;
};

// What a node's ReadJson may ask of the file being read.
class PortGraphReader {
public:
    PortGraphReader(std::string source, std::string where) : source_(std::move(source)), where_(std::move(where)) {}
    // "<file>" or "<resource>", for messages.
    const std::string& source() const { return source_; }
    // Throws the error for this node: "<source>: <where>: <message>".
    [[noreturn]] void Fail(const std::string& message) const;
    // A graph asset named in the data, through Resources::Load<TGraph>; null when `name` is
    // empty. A graph that is missing, is not a TGraph, or embeds itself fails the read.
    template <class TGraph>
    std::shared_ptr<TGraph> LoadGraph(const std::string& name) const;

private:
    std::string source_;
    std::string where_;
};

class PortNode {
public:
    PortNode() = default;
    virtual ~PortNode();
    PortNode(const PortNode&) = delete;
    PortNode& operator=(const PortNode&) = delete;

    virtual const char* TypeName() const { return "PortNode"; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    PortGraph* graph() const { return graph_; }

    // Every port: the static ones in declaration order, then the dynamic ones.
    const std::vector<NodePort*>& ports() const { return portList_; }
    NodePort* GetPort(std::string_view name) const;
    NodePort* GetInputPort(std::string_view name) const;
    NodePort* GetOutputPort(std::string_view name) const;
    std::vector<NodePort*> Inputs() const;
    std::vector<NodePort*> Outputs() const;
    std::vector<NodePort*> DynamicOutputs() const;
    std::vector<NodePort*> DynamicPorts() const;

    // Adds an output port after the others; an empty name becomes "dynamicOutput<k>". Throws
    // std::invalid_argument for a name the node already has.
    NodePort& AddDynamicOutput(const TypeInfo& type, std::string name = {});
    template <class T>
    NodePort& AddDynamicOutput(std::string name = {}) {
        return AddDynamicOutput(TypeRegistry::Of<T>(), std::move(name));
    }
    // Removes a dynamic port and its connections.
    void RemoveDynamicPort(NodePort& port);

    // Hooks.
    virtual void Init() {}
    // The value the node gives through an output port (none by default).
    virtual std::any GetValue(const NodePort& port) { return {}; }
    virtual void OnCreateConnection(NodePort& from, NodePort& to) {}
    virtual void OnRemoveConnection(NodePort& port) {}
    // Reads the node's own fields from its "data" object in a graph file (nothing by default).
    virtual void ReadJson(const Json& data, const PortGraphReader& reader) {}

protected:
    // Static ports, declared by the node's constructor.
    NodePort& AddInput(const TypeInfo& type, std::string name);
    NodePort& AddOutput(const TypeInfo& type, std::string name);
    template <class T>
    NodePort& AddInput(std::string name) {
        return AddInput(TypeRegistry::Of<T>(), std::move(name));
    }
    template <class T>
    NodePort& AddOutput(std::string name) {
        return AddOutput(TypeRegistry::Of<T>(), std::move(name));
    }

private:
    friend class PortGraph;
    NodePort& AddPort(const TypeInfo& type, std::string name, NodePort::Direction direction, bool dynamic);
    void RebuildList();

    std::string name_;
    PortGraph* graph_ = nullptr;
    std::vector<std::unique_ptr<NodePort>> ports_;
    std::vector<NodePort*> portList_;
    int dynamicCounter_ = 0;
};

// The node's object is exactly a T (a subclass does not count).
template <class T>
bool IsExactly(const PortNode& node) {
    return typeid(node) == typeid(T);
}

class PortGraph : public Asset {
public:
    PortGraph() = default;
    ~PortGraph() override;
    PortGraph(const PortGraph&) = delete;
    PortGraph& operator=(const PortGraph&) = delete;

    virtual const char* TypeName() const { return "PortGraph"; }

    // The node list, in order.
    const std::vector<PortNode*>& nodes() const { return nodeList_; }

    template <class TNode, class... Args>
    TNode& AddNode(std::string name = {}, Args&&... args) {
        static_assert(std::is_base_of_v<PortNode, TNode>, "port graph nodes derive from engine::PortNode");
        auto node = std::make_unique<TNode>(std::forward<Args>(args)...);
        TNode& result = *node;
        result.SetName(std::move(name));
        AddNode(std::unique_ptr<PortNode>(std::move(node)));
        return result;
    }
    PortNode& AddNode(std::unique_ptr<PortNode> node);
    // Removes the node and every connection of its ports.
    void RemoveNode(PortNode& node);

    // The nodes whose type is T (includeDerived: or derives from T), in node order.
    template <class T>
    std::vector<T*> GetNodesOfType(bool includeDerived) const {
        std::vector<T*> out;
        for (PortNode* n : nodeList_) {
            if (includeDerived) {
                if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
            } else if (typeid(*n) == typeid(T)) {
                out.push_back(static_cast<T*>(n));
            }
        }
        return out;
    }

    // Fills `graph` from a data file's JSON (schema above). `source` names the file in errors.
    // Throws std::runtime_error naming the source and the place on any fault; the graph then
    // holds no nodes.
    static void Read(PortGraph& graph, const Json& root, std::string_view source);
    template <class TGraph = PortGraph>
    static std::shared_ptr<TGraph> FromJson(const Json& root, std::string_view source) {
        static_assert(std::is_base_of_v<PortGraph, TGraph>, "FromJson makes port graphs");
        auto graph = std::make_shared<TGraph>();
        Read(*graph, root, source);
        return graph;
    }
    // Reads a graph file; null, after an error line naming the file and the fault, when the file
    // cannot be read or is not a valid graph.
    template <class TGraph = PortGraph>
    static std::shared_ptr<TGraph> LoadFile(const std::filesystem::path& file) {
        auto graph = std::make_shared<TGraph>();
        if (!ReadFile(*graph, file)) return nullptr;
        return graph;
    }
    static bool ReadFile(PortGraph& graph, const std::filesystem::path& file);
    // Lets Resources::Load<TGraph>(name) read <root>/<name>.json as a graph of this type.
    template <class TGraph>
    static void RegisterResourceLoader() {
        Resources::AddTypeLoader<TGraph>([](const TextAsset& file) -> std::shared_ptr<TGraph> {
            auto graph = std::make_shared<TGraph>();
            if (!ReadText(*graph, file.text(), file.source().empty() ? std::string("graph") : file.source().string()))
                return nullptr;
            return graph;
        });
    }

private:
    static bool ReadText(PortGraph& graph, std::string_view text, const std::string& source);

    std::vector<std::unique_ptr<PortNode>> nodes_;
    std::vector<PortNode*> nodeList_;
};

// ---- implementation

template <class T, class Base>
const TypeInfo& TypeRegistry::Register(std::string name) {
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "Register<T, Base>: T must derive from Base");
        base = Find<Base>();
        if (!base) throw std::logic_error("TypeRegistry: register the base of '" + name + "' first");
    }
    std::function<std::unique_ptr<PortNode>()> create;
    if constexpr (std::is_base_of_v<PortNode, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        create = [] { return std::unique_ptr<PortNode>(std::make_unique<T>()); };
    }
    return Add(std::move(name), base, std::type_index(typeid(T)), std::move(create));
}

template <class T>
bool TypeInfo::Is() const {
    const TypeInfo* t = TypeRegistry::Find<T>();
    return t && Is(*t);
}

template <class T>
bool TypeInfo::IsExactly() const {
    return id_ == std::type_index(typeid(T));
}

template <class TGraph>
std::shared_ptr<TGraph> PortGraphReader::LoadGraph(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto graph = Resources::Load<TGraph>(name);
    if (!graph) Fail("the graph '" + name + "' could not be loaded");
    return graph;
}

}  // namespace engine

/*
 * Builds small graphs from JSON and in code, then checks how PortGraph loads them, finds nodes by
 * type and joins ports. The node types make their static ports in constructors and take their own
 * data in ReadJson; RegisterTypes ties them to the names that JSON uses, and must run before a
 * graph is loaded. The fixture does this and gives each test a temporary folder that is also a
 * root of Resources, so a written file loads by path or by bare name. Faulty files go through one
 * parameterized test, which expects a null graph and a single error line.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graph/PortGraph.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// A small query-like graph: a flow type, an entry, a data-node base with "Input" and "Output",
// a sequence node with texts, a branch node with one dynamic output per option, an action and
// a sub-graph node.
struct Flow {};
// Derives from Flow so that tests can separate "is or derives from" from "is exactly": a
// SpecialFlow port passes the first test against Flow and fails the second.
struct SpecialFlow : Flow {};

// Derives from PortNode directly and has no input, so it can only start a walk, and queries for
// DataNode pass it by.
class EntryNode : public PortNode {
public:
    EntryNode() { AddOutput<Flow>("Output"); }
    const char* TypeName() const override { return "EntryNode"; }
};
// Inherits TypeName and so also answers "EntryNode", while TypeRegistry knows it as
// "SpecialEntryNode".
class SpecialEntryNode : public EntryNode {};

class DataNode : public PortNode {
public:
    // Making the ports in the base constructor gives each derived node both of them from the
    // start, so connections in JSON can name "Input" and "Output" without declaring them.
    DataNode() {
        AddInput<Flow>("Input");
        AddOutput<Flow>("Output");
    }
};

class SequenceNode : public DataNode {
public:
    std::vector<std::string> entries;
    // Appends without clearing, so it counts on one call per node. A missing "entries" or an
    // element that is not a string makes the JSON library throw; the loader reports this as "bad
    // data", as the case with entries [1] shows.
    void ReadJson(const Json& data, const PortGraphReader& reader) override {
        for (const auto& e : data.at("entries")) entries.push_back(e.get<std::string>());
    }
};

// The option texts create no ports. The file has to list a matching entry under "dynamicOutputs"
// for each option, as kQuery does for "Go" and "Stay".
class BranchNode : public DataNode {
public:
    std::vector<std::string> options;
    void ReadJson(const Json& data, const PortGraphReader& reader) override {
        for (const auto& e : data.at("options")) options.push_back(e.get<std::string>());
        // Five options pass and a sixth fails. The message gives only the rule; the error line
        // puts the place before it, as in "nodes[0] 'a': ".
        if (options.size() > 5) reader.Fail("a branch has at most five options");
    }
};

// Adds nothing to DataNode but a type of its own, which makes it the plain node for cases that
// need no data.
class QuitNode : public DataNode {};

class TestGraph : public PortGraph {
public:
    const char* TypeName() const override { return "TestGraph"; }
};

class SubGraphNode : public DataNode {
public:
    std::shared_ptr<TestGraph> subGraph;
    void ReadJson(const Json& data, const PortGraphReader& reader) override {
        // Loads the inner graph while the outer one is still being read, so a graph that names
        // itself is met again before its first load has ended. The pointer is shared with
        // Resources, not a private copy.
        subGraph = reader.LoadGraph<TestGraph>(data.value("subGraph", std::string()));
    }
};

// Bases come before the types derived from them, because Register throws std::logic_error when the
// base is not registered yet.
void RegisterTypes() {
    // SetUp calls this for every test, but the initializer of a static local runs once per
    // process, so the registrations happen a single time.
    static bool done = [] {
        TypeRegistry::Register<Flow>("Flow");
        TypeRegistry::Register<SpecialFlow, Flow>("SpecialFlow");
        TypeRegistry::Register<PortNode>("PortNode");
        TypeRegistry::Register<EntryNode, PortNode>("EntryNode");
        TypeRegistry::Register<SpecialEntryNode, EntryNode>("SpecialEntryNode");
        TypeRegistry::Register<DataNode, PortNode>("DataNode");
        TypeRegistry::Register<SequenceNode, DataNode>("SequenceNode");
        TypeRegistry::Register<BranchNode, DataNode>("BranchNode");
        TypeRegistry::Register<QuitNode, DataNode>("QuitNode");
        TypeRegistry::Register<SubGraphNode, DataNode>("SubGraphNode");
        // Lets Resources::Load<TestGraph> find graphs by name; LoadFile takes a path instead.
        PortGraph::RegisterResourceLoader<TestGraph>();
        return true;
    }();
    (void)done;
}

class PortGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTypes();
        // The test name keeps the folders of different tests apart. For a parameterized test that
        // name contains a slash, as in "IsRefused.../not_json", so the path gains one more level.
        dir_ = std::filesystem::temp_directory_path() /
               ("portgraph-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates parent folders as well, which the extra level of parameterized test names needs.
        std::filesystem::create_directories(dir_);
        // Resources is reached through static calls and outlives a test, so it is cleared before
        // and after each one to keep loaded graphs from leaking into the next.
        Resources::Clear();
        Resources::AddFileRoot(dir_);
    }
    void TearDown() override {
        Resources::Clear();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        auto file = dir_ / (name + ".json");
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before the caller gets the path.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path dir_;
};

// entry -> seq -> branch; option "Go" -> quit; option "Stay" -> nothing; a stray node.
const char* kQuery = R"({
  "name": "Q",
  "nodes": [
    {"id": "seq", "type": "SequenceNode", "data": {"entries": ["Ready?", "Sure?"]}},
    {"id": "stray", "type": "QuitNode"},
    {"id": "entry", "type": "EntryNode", "name": "Start"},
    {"id": "branch", "type": "BranchNode", "data": {"options": ["Go", "Stay"]},
     "dynamicOutputs": [{"name": "Go", "type": "Flow"}, {"name": "Stay", "type": "Flow"}]},
    {"id": "quit", "type": "QuitNode"}
  ],
  "connections": [
    {"from": {"node": "entry", "port": "Output"}, "to": {"node": "seq", "port": "Input"}},
    {"from": {"node": "seq", "port": "Output"}, "to": {"node": "branch", "port": "Input"}},
    {"from": {"node": "branch", "port": "Go"}, "to": {"node": "quit", "port": "Input"}},
    {"from": {"node": "entry", "port": "Output"}, "to": {"node": "stray", "port": "Input"}}
  ]
})";

}  // namespace

TEST_F(PortGraphTest, LoadsFromJsonAndIsWalkedByFirstConnections) {
    auto graph = PortGraph::LoadFile<TestGraph>(Write("query", kQuery));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->name, "Q");

    std::vector<std::string> order;
    // Nodes keep the order of the file, not that of the connections. A node without "name" goes by
    // its id, so only "entry" shows up differently, as "Start".
    for (PortNode* n : graph->nodes()) order.push_back(n->name());
    EXPECT_EQ(order, (std::vector<std::string>{"seq", "stray", "Start", "branch", "quit"}));

    auto entries = graph->GetNodesOfType<EntryNode>(false);
    ASSERT_EQ(entries.size(), 1u);
    NodePort* out = entries[0]->GetOutputPort("Output");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->valueType().IsExactly<Flow>());
    // The entry's output has two connections, to "seq" and, listed last in the file, to "stray".
    // Their order matters, since a walk follows index 0.
    ASSERT_EQ(out->connectionCount(), 2u);

    // Walk: entry -> (first connection) seq -> branch.
    NodePort* first = out->GetConnection(0);
    ASSERT_NE(first, nullptr);
    auto* seq = dynamic_cast<SequenceNode*>(&first->node());
    ASSERT_NE(seq, nullptr) << "the first connection is the one listed first, not the later 'stray'";
    EXPECT_EQ(seq->entries, (std::vector<std::string>{"Ready?", "Sure?"}));
    auto* branch = dynamic_cast<BranchNode*>(&seq->GetOutputPort("Output")->GetConnection(0)->node());
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->options, (std::vector<std::string>{"Go", "Stay"}));

    auto dynamic = branch->DynamicOutputs();
    ASSERT_EQ(dynamic.size(), 2u);
    EXPECT_EQ(dynamic[0]->name(), "Go");
    EXPECT_EQ(dynamic[1]->name(), "Stay");
    EXPECT_EQ(&dynamic[0]->node(), branch) << "a port knows the node that owns it";
    EXPECT_EQ(dynamic[0]->GetConnection(0)->node().name(), "quit");
    // "Stay" is joined to nothing, so index 0 is already past the end. GetConnection answers null
    // there, as it does for index 5, and callers can probe without asking for the count.
    EXPECT_EQ(dynamic[1]->GetConnection(0), nullptr);
    EXPECT_EQ(dynamic[1]->GetConnection(5), nullptr);
    EXPECT_EQ(branch->Outputs().back(), dynamic[1]) << "dynamic ports come after the static ones";
    EXPECT_FALSE(graph->nodes()[0]->GetInputPort("Output")) << "an output is not found as an input";
}

TEST_F(PortGraphTest, TypeTestsAreExactOrIsOrDerives) {
    TestGraph graph;
    auto& entry = graph.AddNode<EntryNode>("e");
    auto& special = graph.AddNode<SpecialEntryNode>("s");
    auto& seq = graph.AddNode<SequenceNode>("q");
    // Counts only towards the DataNode queries below: with subtypes allowed they find "q" and "x",
    // two nodes, and with exact matching none.
    graph.AddNode<QuitNode>("x");

    EXPECT_EQ(graph.GetNodesOfType<EntryNode>(false), (std::vector<EntryNode*>{&entry}));
    // True also admits derived types, which adds "s" to the result; false above leaves only "e".
    // Both keep the order of adding.
    EXPECT_EQ(graph.GetNodesOfType<EntryNode>(true), (std::vector<EntryNode*>{&entry, &special}));
    EXPECT_EQ(graph.GetNodesOfType<DataNode>(true).size(), 2u);
    EXPECT_TRUE(graph.GetNodesOfType<DataNode>(false).empty()) << "no node is exactly a DataNode";
    EXPECT_TRUE(IsExactly<SequenceNode>(seq));
    EXPECT_FALSE(IsExactly<DataNode>(seq));

    const TypeInfo& flow = TypeRegistry::Of<Flow>();
    const TypeInfo& specialFlow = TypeRegistry::Of<SpecialFlow>();
    EXPECT_TRUE(specialFlow.Is(flow));
    EXPECT_FALSE(specialFlow.IsExactly(flow));
    EXPECT_FALSE(flow.Is(specialFlow));
    EXPECT_TRUE(TypeRegistry::TypeOf(special)->Is<EntryNode>());
    EXPECT_EQ(TypeRegistry::Find("SequenceNode"), TypeRegistry::TypeOf(seq));

    // Given no name, the port gets a numbered one, starting at dynamicOutput0.
    NodePort& port = seq.AddDynamicOutput<SpecialFlow>();
    EXPECT_EQ(port.name(), "dynamicOutput0");
    EXPECT_FALSE(port.valueType().IsExactly<Flow>()) << "a port of a derived type is not exactly a Flow port";
}

TEST_F(PortGraphTest, RegistryRefusesClashesAndMissingBases) {
    struct Unregistered {};
    struct Orphan : Unregistered {};
    // Unregistered has to be unknown at this point, since the missing base is what makes Register
    // throw.
    EXPECT_THROW((TypeRegistry::Register<Orphan, Unregistered>("Orphan")), std::logic_error);
    EXPECT_THROW(TypeRegistry::Register<Unregistered>("Flow"), std::logic_error) << "the name is taken";
    EXPECT_THROW(TypeRegistry::Register<Flow>("OtherFlow"), std::logic_error) << "the type has a name";
    // Only a repeat with the same type and the same name is accepted; changing either one throws,
    // as the two lines above show.
    EXPECT_NO_THROW(TypeRegistry::Register<Flow>("Flow")) << "the same registration again is harmless";
    // Still unknown, because the refused attempt to register it as "Flow" left nothing behind.
    EXPECT_THROW(TypeRegistry::Of<Unregistered>(), std::logic_error);
}

TEST_F(PortGraphTest, PortsJoinOnlyOutputsToInputsOnce) {
    TestGraph graph, other;
    auto& a = graph.AddNode<SequenceNode>("a");
    auto& b = graph.AddNode<SequenceNode>("b");
    auto& c = other.AddNode<SequenceNode>("c");
    NodePort& aOut = *a.GetOutputPort("Output");
    NodePort& bIn = *b.GetInputPort("Input");
    // Called on the input, yet the result is the same connection from output to input, so the next
    // line finds bIn at index 0 of aOut.
    bIn.Connect(aOut);  // either way round
    EXPECT_EQ(aOut.GetConnection(0), &bIn);
    // Four refusals follow: a pair that is already joined, output to output, a node to itself, and
    // a node of another graph.
    EXPECT_THROW(aOut.Connect(bIn), std::invalid_argument);
    EXPECT_THROW(aOut.Connect(*b.GetOutputPort("Output")), std::invalid_argument);
    EXPECT_THROW(aOut.Connect(*a.GetInputPort("Input")), std::invalid_argument);
    EXPECT_THROW(aOut.Connect(*c.GetInputPort("Input")), std::invalid_argument);
    // The link to b was the only one aOut had, so removing b must leave it unconnected.
    graph.RemoveNode(b);
    EXPECT_FALSE(aOut.isConnected()) << "removing a node removes its connections";
}

TEST_F(PortGraphTest, ResourcesLoadGraphsAndSubGraphsByName) {
    Write("inner", R"({"nodes": [{"id": "entry", "type": "EntryNode"}]})");
    Write("outer", R"({"nodes": [{"id": "sub", "type": "SubGraphNode", "data": {"subGraph": "inner"}}]})");
    auto outer = Resources::Load<TestGraph>("outer");
    ASSERT_NE(outer, nullptr);
    // The JSON has no "name", so the graph takes the name it was loaded under.
    EXPECT_EQ(outer->name, "outer");
    auto* sub = dynamic_cast<SubGraphNode*>(outer->nodes()[0]);
    ASSERT_NE(sub, nullptr);
    ASSERT_NE(sub->subGraph, nullptr);
    // Compares pointers, not contents: a second load of "inner" has to return the very object that
    // the sub-graph node holds.
    EXPECT_EQ(sub->subGraph, Resources::Load<TestGraph>("inner")) << "the embedded graph is the shared asset";
}

TEST_F(PortGraphTest, AGraphThatEmbedsItselfFailsToLoad) {
    Write("loop", R"({"nodes": [{"id": "sub", "type": "SubGraphNode", "data": {"subGraph": "loop"}}]})");
    LogCapture capture;
    // The failure of the inner load also fails the outer one, so the caller gets null and not a
    // graph with an empty sub-graph.
    EXPECT_EQ(Resources::Load<TestGraph>("loop"), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "the graph embeds itself"));
}

namespace {
// One faulty file: `what` labels the case and also becomes its test name, so it must stay unique
// after the characters are replaced.
struct BadFile {
    const char* what;
    const char* json;
    const char* error;  // fragment of the error line
};

class PortGraphBadFile : public PortGraphTest, public ::testing::WithParamInterface<BadFile> {};
}  // namespace

TEST_P(PortGraphBadFile, IsRefusedWithAnErrorNamingTheFileAndThePlace) {
    auto file = Write("bad", GetParam().json);
    LogCapture capture;
    EXPECT_EQ(PortGraph::LoadFile<TestGraph>(file), nullptr);
    // Exactly one error is expected, so a fault may not set off follow-up errors. ASSERT stops the
    // test here because back() below needs at least one line.
    ASSERT_EQ(capture.Count(LogType::Error), 1u);
    const std::string& line = capture.Lines().back().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().error), std::string::npos) << line;
}

// Each case holds one fault, and its fragment pins the place as well as the reason. Indices count
// from 0, so a repeated id is reported at nodes[1], the second user, and a doubled connection at
// connections[1].
INSTANTIATE_TEST_SUITE_P(
    Faults, PortGraphBadFile,
    ::testing::Values(
        BadFile{"not json", R"({"nodes": [)", "not valid JSON"},
        BadFile{"no nodes", R"({"name": "x"})", "root: \"nodes\" is missing"},
        BadFile{"unknown type", R"({"nodes": [{"id": "a", "type": "Nope"}]})", "nodes[0] 'a': unknown node type 'Nope'"},
        BadFile{"abstract type", R"({"nodes": [{"id": "a", "type": "Flow"}]})", "is not a node type that can be made"},
        BadFile{"repeated id",
                R"({"nodes": [{"id": "a", "type": "QuitNode"}, {"id": "a", "type": "QuitNode"}]})",
                "nodes[1]: the id 'a' is used twice"},
        BadFile{"unknown port type",
                R"({"nodes": [{"id": "a", "type": "BranchNode", "dynamicOutputs": [{"type": "Nope"}]}]})",
                "nodes[0] 'a'.dynamicOutputs[0]: unknown port type 'Nope'"},
        BadFile{"bad node data", R"({"nodes": [{"id": "a", "type": "SequenceNode", "data": {"entries": [1]}}]})",
                "nodes[0] 'a': bad data"},
        BadFile{"node's own check",
                R"({"nodes": [{"id": "a", "type": "BranchNode", "data": {"options": ["1","2","3","4","5","6"]}}]})",
                "nodes[0] 'a': a branch has at most five options"},
        BadFile{"unknown node in a connection",
                R"({"nodes": [{"id": "a", "type": "QuitNode"}],
                    "connections": [{"from": {"node": "a", "port": "Output"}, "to": {"node": "b", "port": "Input"}}]})",
                "connections[0].to: no node with id 'b'"},
        BadFile{"unknown port",
                R"({"nodes": [{"id": "a", "type": "QuitNode"}, {"id": "b", "type": "QuitNode"}],
                    "connections": [{"from": {"node": "a", "port": "Out"}, "to": {"node": "b", "port": "Input"}}]})",
                "connections[0].from: node 'a' has no port 'Out'"},
        BadFile{"input to output",
                R"({"nodes": [{"id": "a", "type": "QuitNode"}, {"id": "b", "type": "QuitNode"}],
                    "connections": [{"from": {"node": "a", "port": "Input"}, "to": {"node": "b", "port": "Output"}}]})",
                "connections[0]: \"from\" must name an output port"},
        BadFile{"same connection twice",
                R"({"nodes": [{"id": "a", "type": "QuitNode"}, {"id": "b", "type": "QuitNode"}],
                    "connections": [{"from": {"node": "a", "port": "Output"}, "to": {"node": "b", "port": "Input"}},
                                    {"from": {"node": "a", "port": "Output"}, "to": {"node": "b", "port": "Input"}}]})",
                "connections[1]: the ports are joined already"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        std::string name;
        // GoogleTest allows only letters, digits and underscores in these names, so "node's own
        // check" becomes "node_s_own_check". The cast matters because isalnum is undefined for
        // negative char values.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

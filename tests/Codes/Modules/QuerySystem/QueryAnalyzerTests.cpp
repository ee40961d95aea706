// The query graph's element tree: its shape for chains, options and embedded graphs, shared
// nodes linked once, graphs that do not fit (no entry, missing ports, cycles), the contents, and
// graphs read from their data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>

#include "Codes/Modules/Dialogue/DialogueGraph.h"
#include "Codes/Modules/QuerySystem/Analyzer/AnalyzerUtility.h"
#include "Codes/Modules/QuerySystem/QueryDataGraph.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

using namespace Codes::Modules::QuerySystem;
using namespace Codes::Modules::QuerySystem::Tree;
using namespace Codes::Modules::QuerySystem::Gameplay::Data;
using namespace Codes::Modules::QuerySystem::Gameplay::Data::ActionDataNode;
using Analyzer::AnalyzerUtility;
using Analyzer::QueryGraphCycleError;
using Nodes::EntryQueryNode;
using Nodes::QueryFlow;

// Joins a's "Output" (or the named output) to b's "Input".
void Link(engine::PortNode& a, engine::PortNode& b, const std::string& output = "Output") {
    // Both ports are dereferenced without a check, so they must exist before the call. Dynamic
    // ports such as "Option0" have to be added to the options node first.
    a.GetOutputPort(output)->Connect(*b.GetInputPort("Input"));
}

// An empty list of texts is allowed and gives a node without entries. The returned reference
// points at the node inside the graph, so it is good only while that graph lives.
SequenceDataNode& Question(QueryDataGraph& g, const std::string& name, std::initializer_list<const char*> texts) {
    auto& node = g.AddNode<SequenceDataNode>(name);
    for (const char* t : texts) node.entries.push_back({t});
    return node;
}

// An options node with one port per label (or `ports` ports).
BranchOptionDataNode& Options(QueryDataGraph& g, const std::string& name, std::initializer_list<const char*> labels,
                              int ports = -1) {
    auto& node = g.AddNode<BranchOptionDataNode>(name);
    for (const char* l : labels) node.entries.push_back({l});
    // A negative count means one port for each label. An explicit count may differ from the labels
    // on purpose: three labels with ports = 2 give only "Option0" and "Option1", which is how the
    // port mismatch tests get their graphs.
    const int n = ports < 0 ? static_cast<int>(labels.size()) : ports;
    // The port number follows the order of the labels, so "Option1" belongs to the second label.
    // The Link calls in the tests spell these names out and must change together with this line.
    for (int i = 0; i < n; ++i) node.AddDynamicOutput<QueryFlow>("Option" + std::to_string(i));
    return node;
}

// Gives null for a null element as well as for one of another type. Tests therefore use it both as
// a type check and as a cast, and a wrong shape shows up as a null result.
template <class T>
std::shared_ptr<T> As(const QueryElementPtr& e) {
    return std::dynamic_pointer_cast<T>(e);
}

// The index is not checked, so callers need at least i + 1 contents. The payload must be a
// SequenceQueryContent, since GetContent throws for another payload type.
std::string QuestionText(const SequenceQueryElement& e, size_t i) {
    return e.Contents()[i]->GetContent<SequenceQueryContent>()->Text();
}

// Each option is a pair: first holds the label's content, second the element that the option leads
// to.
std::string Label(const BranchQueryElement& b, size_t i) {
    return b.Options()[i].first->GetContent<BranchQueryContent>()->Text();
}

}  // namespace

// entry -> question -> options (transit | quit): the root is [question, options] and each option
// leads to a composite of its action.
TEST(QueryAnalyzerTest, AChainBecomesTheRootCompositeWithOptionComposites) {
    auto graph = std::make_shared<QueryDataGraph>();
    graph->name = "End";
    auto& entry = graph->AddNode<EntryQueryNode>("Entry");
    auto& question = Question(*graph, "Q", {"Again?", "(not shown)"});
    auto& options = Options(*graph, "O", {"Next level", "Quit"});
    auto& transit = graph->AddNode<TransitLevelActionDataNode>("T");
    auto& quit = graph->AddNode<QuitGameActionDataNode>("X");
    Link(entry, question);
    Link(question, options);
    Link(options, transit, "Option0");
    Link(options, quit, "Option1");

    auto tree = AnalyzerUtility::BuildTree(*graph);
    auto root = As<CompositeElement>(tree->Root());
    ASSERT_TRUE(root);
    // Two children, although five nodes are linked: the entry adds no element of its own, and the
    // two actions hang below their options instead of following the branch in the root.
    ASSERT_EQ(root->Children().size(), 2u);
    auto seq = As<SequenceQueryElement>(root->Children()[0]);
    auto branch = As<BranchQueryElement>(root->Children()[1]);
    ASSERT_TRUE(seq && branch);
    // Every entry of the question node is kept in the tree, including the one whose text says it
    // is not shown.
    ASSERT_EQ(seq->Contents().size(), 2u);
    EXPECT_EQ(QuestionText(*seq, 0), "Again?");
    ASSERT_EQ(branch->Options().size(), 2u);
    EXPECT_EQ(Label(*branch, 0), "Next level");
    EXPECT_EQ(Label(*branch, 1), "Quit");
    // Even a single action is wrapped in a composite, so code that walks an option can treat its
    // target as a chain of any length.
    auto first = As<CompositeElement>(branch->Options()[0].second);
    auto second = As<CompositeElement>(branch->Options()[1].second);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->Children().size(), 1u);
    ASSERT_EQ(second->Children().size(), 1u);
    EXPECT_TRUE(As<TransitionActionElement>(first->Children()[0]));
    EXPECT_TRUE(As<QuitGameActionElement>(second->Children()[0]));
}

// A node two options reach is one element, linked once: its texts appear once, and an action
// reached twice is the same object in both option chains.
TEST(QueryAnalyzerTest, ASharedNodeIsOneElementLinkedOnce) {
    QueryDataGraph graph;
    auto& entry = graph.AddNode<EntryQueryNode>();
    auto& options = Options(graph, "O", {"A", "B", "C"});
    auto& shared = Question(graph, "Shared", {"Sure?"});
    auto& summary = graph.AddNode<ShowLevelSummaryNode>("S");
    Link(entry, options);
    Link(options, shared, "Option0");
    Link(options, shared, "Option1");
    Link(options, summary, "Option2");
    // The summary is now reachable in two ways: directly from option C, and through the shared
    // question from options A and B. The expected chains are [Shared, S] for A and B, and [S] for
    // C.
    Link(shared, summary);

    auto root = As<CompositeElement>(AnalyzerUtility::BuildTree(graph)->Root());
    ASSERT_TRUE(root);
    auto branch = As<BranchQueryElement>(root->Children()[0]);
    ASSERT_TRUE(branch);
    auto a = As<CompositeElement>(branch->Options()[0].second);
    auto b = As<CompositeElement>(branch->Options()[1].second);
    auto c = As<CompositeElement>(branch->Options()[2].second);
    ASSERT_EQ(a->Children().size(), 2u);
    ASSERT_EQ(b->Children().size(), 2u);
    // Comparing the shared pointers compares addresses, so two separate elements with equal texts
    // would fail here.
    EXPECT_EQ(a->Children()[0], b->Children()[0]);
    // Filling the contents again on the second visit, through option B, would leave two texts here
    // instead of one.
    EXPECT_EQ(As<SequenceQueryElement>(a->Children()[0])->Contents().size(), 1u);
    EXPECT_EQ(a->Children()[1], c->Children()[0]);
    EXPECT_EQ(b->Children()[1], c->Children()[0]);
}

// What a graph that does not fit gives: no entry and a dangling entry give an empty question;
// the first entry of the node list wins; an option without a connection, an empty sequence and
// an empty sub-graph give empty elements.
TEST(QueryAnalyzerTest, GraphsThatDoNotFitYieldEmptyElements) {
    {
        QueryDataGraph graph;
        Question(graph, "Q", {"Lonely"});
        // The fallback root is a bare sequence element, not a composite with an empty sequence in
        // it, so the cast to SequenceQueryElement tells the two apart.
        auto root = As<SequenceQueryElement>(AnalyzerUtility::BuildTree(graph)->Root());
        ASSERT_TRUE(root) << "no entry";
        EXPECT_TRUE(root->Contents().empty());
    }
    {
        QueryDataGraph graph;
        graph.AddNode<EntryQueryNode>();
        auto root = As<SequenceQueryElement>(AnalyzerUtility::BuildTree(graph)->Root());
        ASSERT_TRUE(root) << "entry without a connection";
        EXPECT_TRUE(root->Contents().empty());
    }
    {
        QueryDataGraph graph;
        auto& first = graph.AddNode<EntryQueryNode>("First");
        auto& second = graph.AddNode<EntryQueryNode>("Second");
        Link(first, Question(graph, "A", {"from the first"}));
        Link(second, Question(graph, "B", {"from the second"}));
        auto root = As<CompositeElement>(AnalyzerUtility::BuildTree(graph)->Root());
        ASSERT_TRUE(root);
        // One child shows that the second entry's chain is left out altogether, not appended after
        // the first.
        ASSERT_EQ(root->Children().size(), 1u);
        EXPECT_EQ(QuestionText(*As<SequenceQueryElement>(root->Children()[0]), 0), "from the first");
    }
    {
        QueryDataGraph graph;
        auto& entry = graph.AddNode<EntryQueryNode>();
        auto& options = Options(graph, "O", {"Dangling"});
        auto& empty = Question(graph, "Empty", {});
        // Its subGraph is never set, so this node covers the case of an embedding node with
        // nothing to embed.
        auto& sub = graph.AddNode<SubGraphDataNode>("Sub");
        Link(entry, options);
        Link(options, empty, "Option0");
        Link(empty, sub);
        auto root = As<CompositeElement>(AnalyzerUtility::BuildTree(graph)->Root());
        auto branch = As<BranchQueryElement>(root->Children()[0]);
        auto chain = As<CompositeElement>(branch->Options()[0].second);
        // The chain is [Empty, Sub]. An element without content keeps its place, and the flow goes
        // on through it to the next node.
        ASSERT_EQ(chain->Children().size(), 2u);
        EXPECT_TRUE(As<SequenceQueryElement>(chain->Children()[0])->Contents().empty());
        auto subElement = As<CompositeElement>(chain->Children()[1]);
        ASSERT_TRUE(subElement) << "a sub-graph node gets a composite";
        EXPECT_TRUE(subElement->Children().empty());
    }
}

// A sub-graph node holds the embedded graph's own root; the chain goes on after it.
TEST(QueryAnalyzerTest, ASubGraphNodeEmbedsTheOtherGraphsRoot) {
    auto inner = std::make_shared<QueryDataGraph>();
    auto& innerEntry = inner->AddNode<EntryQueryNode>();
    Link(innerEntry, Question(*inner, "Inner", {"Inside"}));

    QueryDataGraph outer;
    auto& entry = outer.AddNode<EntryQueryNode>();
    auto& sub = outer.AddNode<SubGraphDataNode>("Sub");
    // The node keeps a shared pointer to the embedded graph, which is why inner is made with
    // make_shared while outer can live on the stack.
    sub.subGraph = inner;
    auto& transit = outer.AddNode<TransitLevelActionDataNode>();
    Link(entry, sub);
    Link(sub, transit);

    auto root = As<CompositeElement>(AnalyzerUtility::BuildTree(outer)->Root());
    ASSERT_EQ(root->Children().size(), 2u);
    auto embedded = As<CompositeElement>(root->Children()[0]);
    ASSERT_TRUE(embedded);
    // The embedded graph's root sits below the sub-graph's composite as one child; its elements
    // are not spliced into the outer chain. The nesting is root, embedded, innerRoot, then the
    // question "Inside".
    ASSERT_EQ(embedded->Children().size(), 1u);
    auto innerRoot = As<CompositeElement>(embedded->Children()[0]);
    ASSERT_TRUE(innerRoot);
    EXPECT_EQ(QuestionText(*As<SequenceQueryElement>(innerRoot->Children()[0]), 0), "Inside");
    EXPECT_TRUE(As<TransitionActionElement>(root->Children()[1]));
}

// Fewer option ports than options fail the build with a message naming the graph and the node.
TEST(QueryAnalyzerTest, FewerPortsThanOptionsIsAClearError) {
    QueryDataGraph graph;
    graph.name = "L001Query";
    auto& entry = graph.AddNode<EntryQueryNode>();
    // Two ports cover the labels at index 0 and 1, so "C" at index 2 is the first one without a
    // port. That is the number the message must give.
    auto& options = Options(graph, "Choice", {"A", "B", "C"}, 2);
    Link(entry, options);
    try {
        AnalyzerUtility::BuildTree(graph);
        // FAIL returns from the test, so the part about extra ports runs only when the error was
        // thrown.
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Query graph 'L001Query' node 'Choice' has 2 option ports for 3 options: option 2 has no port");
    }
    // Extra ports beyond the options are ignored.
    QueryDataGraph more;
    auto& start = more.AddNode<EntryQueryNode>();
    Link(start, Options(more, "Choice", {"A"}, 3));
    auto root = As<CompositeElement>(AnalyzerUtility::BuildTree(more)->Root());
    // One label with three ports gives one option: the labels set the number of options, not the
    // ports.
    EXPECT_EQ(As<BranchQueryElement>(root->Children()[0])->Options().size(), 1u);
}

// Flow that comes back, through a chain, an option or sub-graphs, is reported, not followed
// for ever; a node reached twice without a loop is not a cycle.
TEST(QueryAnalyzerTest, CyclesAreReportedNotFollowed) {
    struct Case {
        const char* what;
        const char* message;
    };
    // ADD_FAILURE records the problem without leaving the test, so the remaining graphs are still
    // tried. An exception of another type is not caught here and fails the whole test.
    auto expectCycle = [](QueryDataGraph& graph, const std::string& message) {
        try {
            AnalyzerUtility::BuildTree(graph);
            ADD_FAILURE() << "no error for " << message;
        } catch (const QueryGraphCycleError& e) {
            // One side is a std::string, so the texts are compared in full and not the pointers. A
            // changed wording in the builder has to be repeated in the cases below.
            EXPECT_EQ(e.what(), message);
        }
    };
    {
        QueryDataGraph graph;
        graph.name = "Loop";
        auto& entry = graph.AddNode<EntryQueryNode>();
        auto& a = Question(graph, "A", {"a"});
        auto& b = Question(graph, "B", {"b"});
        Link(entry, a);
        Link(a, b);
        // The walk goes from the entry to A, to B and to A again. The message names A, the node
        // met for the second time, not B, whose link closes the loop.
        Link(b, a);
        expectCycle(graph, "Query graph 'Loop' node 'A': the chain comes back to this node; query graphs must be "
                           "acyclic along their flow");
    }
    {
        QueryDataGraph graph;
        graph.name = "Back";
        auto& entry = graph.AddNode<EntryQueryNode>();
        auto& q = Question(graph, "Q", {"q"});
        auto& options = Options(graph, "O", {"Again", "Stop"});
        Link(entry, q);
        Link(q, options);
        // Option 0 leads to Q, and from there the flow reaches O again. The error names O, the
        // branching node, although the link itself enters at Q.
        Link(options, q, "Option0");
        expectCycle(graph, "Query graph 'Back' node 'O': an option leads back to this node; query graphs must be "
                           "acyclic along their flow");
    }
    {
        auto graph = std::make_shared<QueryDataGraph>();
        graph->name = "Self";
        auto& entry = graph->AddNode<EntryQueryNode>();
        auto& sub = graph->AddNode<SubGraphDataNode>("Sub");
        Link(entry, sub);
        // No port link forms a loop here, as the flow is only entry to Sub. The cycle lies in the
        // embedding, so the message names the graph and no node.
        sub.subGraph = graph;
        expectCycle(*graph, "Query graph 'Self' embeds itself through its sub-graphs; query graphs must be acyclic");
        // Without this the reference count would never reach zero and the graph would not be
        // freed. It has to come after the build, which needs the self-reference.
        sub.subGraph.reset();  // the graph held itself
    }
    {
        // Diamond: two options join again at one question; fine.
        QueryDataGraph graph;
        auto& entry = graph.AddNode<EntryQueryNode>();
        auto& options = Options(graph, "O", {"A", "B"});
        auto& a = Question(graph, "A", {"a"});
        auto& join = Question(graph, "J", {"j"});
        Link(entry, options);
        Link(options, a, "Option0");
        Link(options, join, "Option1");
        // J is now the end of both chains, [A, J] and [J]. A check that refused every node seen
        // before would reject this graph; only a node still open on the current path counts as a
        // loop.
        Link(a, join);
        EXPECT_NO_THROW(AnalyzerUtility::BuildTree(graph));
    }
    // A failed build leaves nothing behind: the next build of a good graph works.
    QueryDataGraph good;
    Link(good.AddNode<EntryQueryNode>(), Question(good, "Q", {"fine"}));
    EXPECT_TRUE(As<CompositeElement>(AnalyzerUtility::BuildTree(good)->Root()));
}

// Contents: null gives null, another payload type an invalid cast; the element views are live.
TEST(QueryAnalyzerTest, ContentsAndViews) {
    QueryContent none{std::any()};
    EXPECT_EQ(none.GetContent<SequenceQueryContent>(), nullptr);
    QueryContent label{std::any(std::make_shared<BranchQueryContent>("Yes"))};
    EXPECT_EQ(label.GetContent<BranchQueryContent>()->Text(), "Yes");
    // std::any reports a wrong type with std::bad_any_cast, which derives from std::bad_cast, so
    // either exception satisfies this line.
    EXPECT_THROW(label.GetContent<SequenceQueryContent>(), std::bad_cast);

    CompositeElement composite;
    auto view = composite.Children();
    EXPECT_TRUE(view.empty());
    composite.Add(std::make_shared<QuitGameActionElement>());
    EXPECT_EQ(composite.Children().size(), 1u);

    SequenceDataNode node;
    EXPECT_TRUE(As<SequenceQueryElement>(node.CreateElement()));
    // Each call makes a new element, so a node reached twice is one object only because the tree
    // builder reuses the element it made. Both results are alive during the comparison, so their
    // addresses cannot coincide by reuse.
    EXPECT_NE(node.CreateElement(), node.CreateElement());
    EXPECT_TRUE(As<CompositeElement>(SubGraphDataNode().CreateElement()));
}

namespace {
class QueryFileTest : public ::testing::Test {
protected:
    // Resources is reached through static calls and outlives a single test, so it is cleared
    // before this test's directory becomes a root. The node types are registered here because the
    // graph files name them as text.
    void SetUp() override {
        // The running test's name is part of the path, so tests of this fixture do not read or
        // delete each other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("query-graphs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
        engine::Resources::Clear();
        engine::Resources::AddFileRoot(dir_);
        Nodes::RegisterQueryGraphTypes();
    }
    void TearDown() override {
        engine::Resources::Clear();
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // following Load reads it. The name is given without ".json", just as Load and the sub-graph
    // entries use it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / (name + ".json")) << text; }
    std::filesystem::path dir_;
};
}  // namespace

// A graph file names its node types and their texts; a sub-graph names another graph resource.
TEST_F(QueryFileTest, GraphsLoadFromTheirFilesWithSubGraphs) {
    Write("Inner", R"({"nodes": [
        {"id": "e", "type": "EntryQueryNode"},
        {"id": "t", "type": "TransitLevelActionDataNode"}],
      "connections": [{"from": {"node": "e", "port": "Output"}, "to": {"node": "t", "port": "Input"}}]})");
    Write("Outer", R"({"nodes": [
        {"id": "e", "type": "EntryQueryNode"},
        {"id": "q", "type": "SequenceDataNode", "data": {"entries": [{"text": "Go on?"}]}},
        {"id": "o", "type": "BranchOptionDataNode", "data": {"entries": [{"text": "Yes"}, {"text": "No"}]},
         "dynamicOutputs": [{"name": "Yes", "type": "QueryFlow"}, {"name": "No", "type": "QueryFlow"}]},
        {"id": "s", "type": "SubGraphDataNode", "data": {"subGraph": "Inner"}},
        {"id": "x", "type": "QuitGameActionDataNode"}],
      "connections": [
        {"from": {"node": "e", "port": "Output"}, "to": {"node": "q", "port": "Input"}},
        {"from": {"node": "q", "port": "Output"}, "to": {"node": "o", "port": "Input"}},
        {"from": {"node": "o", "port": "Yes"}, "to": {"node": "s", "port": "Input"}},
        {"from": {"node": "o", "port": "No"}, "to": {"node": "x", "port": "Input"}}]})");
    // Only "Outer" is asked for; "Inner" has to be brought in by the sub-graph entry that names
    // it. Both files are written beforehand.
    auto graph = engine::Resources::Load<QueryDataGraph>("Outer");
    ASSERT_TRUE(graph);
    auto root = As<CompositeElement>(AnalyzerUtility::BuildTree(*graph)->Root());
    ASSERT_EQ(root->Children().size(), 2u);
    EXPECT_EQ(QuestionText(*As<SequenceQueryElement>(root->Children()[0]), 0), "Go on?");
    auto branch = As<BranchQueryElement>(root->Children()[1]);
    EXPECT_EQ(Label(*branch, 1), "No");
    // The first option runs through three composites: the option's chain, the sub-graph node's
    // composite and the inner graph's root, whose first child is the transition.
    auto yes = As<CompositeElement>(branch->Options()[0].second);
    auto embedded = As<CompositeElement>(yes->Children()[0]);
    auto innerRoot = As<CompositeElement>(embedded->Children()[0]);
    EXPECT_TRUE(As<TransitionActionElement>(innerRoot->Children()[0]));
}

// A text that is not a string is refused naming the file and the node.
TEST_F(QueryFileTest, ABadEntryIsRefusedNamingTheFile) {
    Write("Bad", R"({"nodes": [{"id": "q", "type": "SequenceDataNode", "data": {"entries": [{"text": 3}]}}]})");
    // The capture must exist before the load, because the reason for the refusal is read from the
    // log; the load itself only returns null.
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<QueryDataGraph>("Bad"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "entries[0].text must be a string"));
}

// Dialogue graphs are data only: their files load with the dialogue node types.
TEST_F(QueryFileTest, DialogueGraphFilesLoad) {
    // The fixture registers only the query node types, so the dialogue types are added before
    // their file is read.
    Codes::Modules::Dialogue::RegisterDialogueGraphTypes();
    Write("Talk", R"({"nodes": [{"id": "a", "type": "DialogueNode"}, {"id": "b", "type": "DialogueNode"}],
      "connections": [{"from": {"node": "a", "port": "output"}, "to": {"node": "b", "port": "input"}}]})");
    auto graph = engine::Resources::Load<Codes::Modules::Dialogue::DialogueGraph>("Talk");
    ASSERT_TRUE(graph);
    ASSERT_EQ(graph->nodes().size(), 2u);
    // The nodes keep the order of the file, so index 0 is "a". Its connection gives the port at
    // the other end, whose node takes its name from the id "b". These ports are spelled in lower
    // case, unlike "Output" and "Input" on the query nodes.
    EXPECT_EQ(graph->nodes()[0]->GetOutputPort("output")->GetConnection(0)->node().name(), "b");
}

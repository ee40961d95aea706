// Running a query on the persistent UI's panels: the walk with its automatic confirmation, the
// summary and its timer panel, a run that fails and falls back to the level's transition, one
// run at a time, and the panels' own rules (labels, highlight, confirmation timer, timer text).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/BaseStateMainFlow.h"
#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/QuerySystem/Gameplay/QueryService.h"
#include "Codes/Modules/QuerySystem/QueryPanelController.h"
#include "Codes/Modules/QuerySystem/Test/QueryControlSample.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIText.h"

namespace query_execution_tests {

namespace {

using namespace Codes::Modules::QuerySystem;
using namespace Codes::Modules::QuerySystem::Tree;
using namespace Codes::Modules::QuerySystem::Gameplay::Data;
using namespace Codes::Modules::QuerySystem::Gameplay::Data::ActionDataNode;
using Codes::Modules::GameManager;
using Codes::Modules::QuerySystem::Nodes::EntryQueryNode;
using Codes::Modules::QuerySystem::Gameplay::IQueryUISystem;
using Codes::Modules::QuerySystem::Gameplay::QueryService;
using Codes::Modules::QuerySystem::Gameplay::Execution::QueryTreeExecutor;
using Codes::Modules::UISystem::UISystemContainer;
using Codes::Modules::UISystem::UISystemModel;
using Codes::Modules::UISystem::UISystemModule;
using engine::GameObject;

// A level flow that counts its transitions.
class CountingFlow : public Codes::FlowMachine::BaseStateMainFlow,
                     public Codes::Levels::Common::FrameworkContainer::Command::ILevelTransitionController,
                     public Codes::Levels::Common::FrameworkContainer::Command::IRecordTimerController {
public:
    ENGINE_TYPE_NAME(CountingFlow)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return UISystemContainer::Container(); }
    void TransitToLevel() override { ++transits; }
    int GetRecordTime() override { return recordTime; }
    void StartRecordTime() override {}
    void StopRecordTime() override {}
    int transits = 0;
    int recordTime = 0;
};

const engine::Color kYellow(255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
const engine::Color kWhite(1, 1, 1, 1);
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);

class QueryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& ui = GameObject::Create("UISystem");
        auto& panelObject = GameObject::CreateWith<engine::RectTransform>("QueryPanel", &ui.transform());
        panelObject.transform().SetLocalScale({0, 1, 1});
        panel = &panelObject.AddComponent<QueryPanelController>();
        question = &GameObject::CreateWith<engine::RectTransform>("Question", &panelObject.transform())
                        .AddComponent<engine::UIText>();
        panel->questionText = question;
        for (int i = 0; i < 5; ++i) {
            auto& button = GameObject::CreateWith<engine::RectTransform>("Option" + std::to_string(i + 1),
                                                                         &panelObject.transform());
            images[i] = &button.AddComponent<engine::Image>();
            images[i]->SetColor(kGrey);
            labels[i] = &GameObject::CreateWith<engine::RectTransform>("Label", &button.transform())
                             .AddComponent<engine::UIText>();
            labels[i]->SetText("old " + std::to_string(i));
            buttons[i] = &button.transform();
        }
        panel->option1Button = buttons[0];
        panel->option2Button = buttons[1];
        panel->option3Button = buttons[2];
        panel->option4Button = buttons[3];
        panel->option5Button = buttons[4];

        auto& timerObject = GameObject::CreateWith<engine::RectTransform>("TimerPanel", &ui.transform());
        timerObject.transform().SetLocalScale({0, 1, 1});
        timerPanel = &timerObject.AddComponent<QueryTimerPanelController>();
        timerText = &GameObject::CreateWith<engine::RectTransform>("Time", &timerObject.transform())
                         .AddComponent<engine::UIText>();
        timerPanel->timerText = timerText;

        service = &ui.AddComponent<QueryService>();
        service->queryController = panel;
        service->timerPanelController = timerPanel;

        flow = &GameObject::Create("Flow").AddComponent<CountingFlow>();
        GameManager::Instance()->SetCurrentFlow(flow);
    }
    void TearDown() override {
        if (UISystemContainer::HasInstance()) UISystemContainer::Instance()->Clear();
    }

    static UISystemModel& Model() { return *UISystemContainer::Instance()->GetModel<UISystemModel>(); }
    static UISystemModule& Module() { return *UISystemContainer::Instance()->GetModule<UISystemModule>(); }
    float ScaleX(engine::Component& c) const { return c.transform().localScale().x; }

    // Runs frames until the predicate holds (at most 20 s of game time); the game time then.
    float RunUntil(const std::function<bool()>& done) {
        EXPECT_TRUE(e.stepUntil(done, 1200));
        return engine::Time::time();
    }
    // Position of the first line holding the fragment, or -1.
    static int IndexOf(const engine::LogCapture& log, const std::string& fragment) {
        auto texts = log.Texts();
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    static int Count(const engine::LogCapture& log, const std::string& fragment) {
        int n = 0;
        for (const auto& t : log.Texts()) n += t.find(fragment) != std::string::npos;
        return n;
    }

    engine::HeadlessEngine e;
    QueryService* service = nullptr;
    QueryPanelController* panel = nullptr;
    QueryTimerPanelController* timerPanel = nullptr;
    engine::UIText* question = nullptr;
    engine::UIText* timerText = nullptr;
    engine::Transform* buttons[5]{};
    engine::Image* images[5]{};
    engine::UIText* labels[5]{};
    CountingFlow* flow = nullptr;
};

// entry -> question -> options (Next: transit, Quit: quit), read from its file.
const char* kEndQuery = R"({"name": "EndQuery", "nodes": [
    {"id": "e", "type": "EntryQueryNode"},
    {"id": "q", "type": "SequenceDataNode", "data": {"entries": [{"text": "Where to?"}]}},
    {"id": "o", "type": "BranchOptionDataNode", "data": {"entries": [{"text": "Next"}, {"text": "Quit"}]},
     "dynamicOutputs": [{"name": "Next", "type": "QueryFlow"}, {"name": "Quit", "type": "QueryFlow"}]},
    {"id": "t", "type": "TransitLevelActionDataNode"},
    {"id": "x", "type": "QuitGameActionDataNode"}],
  "connections": [
    {"from": {"node": "e", "port": "Output"}, "to": {"node": "q", "port": "Input"}},
    {"from": {"node": "q", "port": "Output"}, "to": {"node": "o", "port": "Input"}},
    {"from": {"node": "o", "port": "Next"}, "to": {"node": "t", "port": "Input"}},
    {"from": {"node": "o", "port": "Quit"}, "to": {"node": "x", "port": "Input"}}]})";

std::shared_ptr<QueryDataGraph> LoadGraphFile(const std::string& text) {
    auto dir = std::filesystem::temp_directory_path() /
               ("query-run-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "EndQuery.json") << text;
    auto graph = QueryDataGraph::LoadFile<QueryDataGraph>(dir / "EndQuery.json");
    std::filesystem::remove_all(dir);
    return graph;
}

void Link(engine::PortNode& a, engine::PortNode& b, const std::string& output = "Output") {
    a.GetOutputPort(output)->Connect(*b.GetInputPort("Input"));
}

BranchOptionDataNode& Options(QueryDataGraph& g, std::initializer_list<const char*> texts) {
    auto& node = g.AddNode<BranchOptionDataNode>("Options");
    for (const char* t : texts) {
        node.entries.push_back({t});
        node.AddDynamicOutput<Nodes::QueryFlow>();
    }
    return node;
}

}  // namespace

// With no input, the question shows, the panel opens, and 5 s later the first option is
// confirmed: its transit runs, the panel closes and the canvas goes back to camera mode.
TEST_F(QueryRunTest, ARunWithoutInputConfirmsTheFirstOptionAfterFiveSeconds) {
    auto graph = LoadGraphFile(kEndQuery);
    ASSERT_TRUE(graph);
    engine::LogCapture log;
    const float start = engine::Time::time();
    service->Load(graph);
    EXPECT_EQ(service->queryDataGraph(), graph);
    EXPECT_TRUE(service->isRunning());
    EXPECT_EQ(question->text(), "Where to?");
    EXPECT_TRUE(panel->isOpen);
    EXPECT_EQ(labels[0]->text(), "Next");
    EXPECT_EQ(labels[1]->text(), "Quit");
    EXPECT_TRUE(buttons[1]->gameObject().activeSelf());
    EXPECT_FALSE(buttons[2]->gameObject().activeSelf());
    EXPECT_EQ(Model().queryOptionRange, (MorvLib::Types::MinMaxInt{0, 1}));

    const float end = RunUntil([&] { return flow->transits > 0; });
    EXPECT_NEAR(end - start, 5.0f, 0.05f);
    EXPECT_EQ(flow->transits, 1);
    EXPECT_FALSE(panel->isOpen);
    EXPECT_FALSE(service->isRunning());
    RunUntil([&] { return ScaleX(*panel) == 0.0f; });

    const int started = IndexOf(log, "Starting Query!");
    const int asked = IndexOf(log, "- Where to?");
    const int confirmed = IndexOf(log, "ConfirmQuerySelectionCommand");
    const int selected = IndexOf(log, "Selected Index: 0, Selected: Next");
    ASSERT_GE(started, 0);
    EXPECT_LT(started, asked);
    EXPECT_LT(asked, confirmed);
    EXPECT_LT(confirmed, selected);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "<color=#FFEB04>Starting Query!</color>"));
    // Overlay when the panel opened, camera mode when it closed: one switch each.
    EXPECT_EQ(Count(log, "UpdateUICanvasRenderCameraCommand"), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

// The player's highlight is what gets confirmed: down moves it (within the range), and the
// buttons' images follow it while the panel is open.
TEST_F(QueryRunTest, TheHighlightedOptionIsConfirmed) {
    auto graph = LoadGraphFile(kEndQuery);
    engine::LogCapture log;
    service->Load(graph);
    Module().MoveQueryOptionDown(1);
    EXPECT_EQ(images[1]->color(), kYellow);
    Module().MoveQueryOptionDown(1);  // clamped: stays on the last option
    EXPECT_EQ(Model().queryOptionIndex.Value(), 1);
    Module().MoveQueryOptionUp(1);
    EXPECT_EQ(images[0]->color(), kYellow);
    EXPECT_EQ(images[1]->color(), kWhite);
    Module().MoveQueryOptionDown(1);
    e.stepUntil([&] { return e.engine().quitRequested(); }, 400);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Selected Index: 1, Selected: Quit"));
    EXPECT_TRUE(e.engine().quitRequested());  // the quit action ends the application
    EXPECT_EQ(flow->transits, 0);
}

// A summary after the chosen option: the timer panel shows the record time and closes 5 s after
// it opened, then the walk ends.
TEST_F(QueryRunTest, TheSummaryShowsTheRecordTimeForFiveSeconds) {
    flow->recordTime = 61999;
    auto graph = std::make_shared<QueryDataGraph>();
    auto& entry = graph->AddNode<EntryQueryNode>();
    auto& q = graph->AddNode<SequenceDataNode>("Q");
    q.entries.push_back({"Done?"});
    auto& options = Options(*graph, {"Yes"});
    auto& summary = graph->AddNode<ShowLevelSummaryNode>();
    Link(entry, q);
    Link(q, options);
    Link(options, summary);  // after the branch, in the same chain
    service->Load(graph);
    const float confirmed = RunUntil([&] { return ScaleX(*timerPanel) > 0.0f; });
    EXPECT_EQ(timerText->text(), "61s");
    EXPECT_TRUE(service->isRunning());
    RunUntil([&] { return !service->isRunning(); });
    EXPECT_NEAR(engine::Time::time() - confirmed, 5.0f, 0.05f);
    RunUntil([&] { return ScaleX(*timerPanel) == 0.0f; });
}

// A branch that follows another without a question between waits for its own choice instead of
// taking the earlier one at once.
TEST_F(QueryRunTest, ABranchWithoutAQuestionBeforeItWaitsForItsOwnChoice) {
    auto graph = std::make_shared<QueryDataGraph>();
    auto& entry = graph->AddNode<EntryQueryNode>();
    auto& q = graph->AddNode<SequenceDataNode>("Q");
    q.entries.push_back({"First?"});
    auto& first = Options(*graph, {"A"});
    auto& second = graph->AddNode<BranchOptionDataNode>("Second");
    second.entries.push_back({"B"});
    second.AddDynamicOutput<Nodes::QueryFlow>();
    auto& transit = graph->AddNode<TransitLevelActionDataNode>();
    Link(entry, q);
    Link(q, first);
    Link(first, transit, "dynamicOutput0");  // option A leads to no question
    Link(first, second);
    engine::LogCapture log;
    const float start = engine::Time::time();
    service->Load(graph);
    const float firstChoice = RunUntil([&] { return log.Contains(engine::LogType::Info, "Selected: A"); });
    const float secondChoice = RunUntil([&] { return log.Contains(engine::LogType::Info, "Selected: B"); });
    EXPECT_NEAR(firstChoice - start, 5.0f, 0.05f);
    EXPECT_NEAR(secondChoice - firstChoice, 5.0f, 0.05f);
}

// A Load while a run goes on is refused; the first run goes on alone.
TEST_F(QueryRunTest, ASecondLoadDuringARunIsRefused) {
    auto graph = LoadGraphFile(kEndQuery);
    auto other = std::make_shared<QueryDataGraph>();
    other->name = "Other";
    engine::LogCapture log;
    EXPECT_TRUE(service->Load(graph));
    EXPECT_FALSE(service->Load(other));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "QueryService : the query 'EndQuery' is still running; the query 'Other' is not started"));
    EXPECT_EQ(service->queryDataGraph(), graph);
    RunUntil([&] { return !service->isRunning(); });
    EXPECT_EQ(Count(log, "Starting Query!"), 1);
    EXPECT_EQ(flow->transits, 1);
    // Once it is over, a new Load runs.
    service->Load(other);
    EXPECT_EQ(Count(log, "Starting Query!"), 2);
}

// A run that fails, in its build or in a step, is logged, closes its panels and lets the level
// go on as it would without a query.
TEST_F(QueryRunTest, AFailedRunClosesThePanelAndFallsBackToTheTransition) {
    struct Case {
        const char* what;
        std::function<std::shared_ptr<QueryDataGraph>()> graph;
        const char* failure;
    };
    std::vector<Case> cases = {
        {"fewer ports than options",
         [] {
             auto g = std::make_shared<QueryDataGraph>();
             g->name = "Ports";
             auto& entry = g->AddNode<EntryQueryNode>();
             auto& o = g->AddNode<BranchOptionDataNode>("O");
             o.entries = {{"A"}, {"B"}};
             o.AddDynamicOutput<Nodes::QueryFlow>();
             Link(entry, o);
             return g;
         },
         "QueryService : the query 'Ports' failed: Query graph 'Ports' node 'O' has 1 option ports for 2 options"},
        {"a cycle",
         [] {
             auto g = std::make_shared<QueryDataGraph>();
             g->name = "Cycle";
             auto& entry = g->AddNode<EntryQueryNode>();
             auto& a = g->AddNode<SequenceDataNode>("A");
             auto& b = g->AddNode<SequenceDataNode>("B");
             Link(entry, a);
             Link(a, b);
             Link(b, a);
             return g;
         },
         "QueryService : the query 'Cycle' failed: Query graph 'Cycle' node 'A': the chain comes back"},
        {"six options",
         [] {
             auto g = std::make_shared<QueryDataGraph>();
             g->name = "Six";
             auto& entry = g->AddNode<EntryQueryNode>();
             Link(entry, Options(*g, {"1", "2", "3", "4", "5", "6"}));
             return g;
         },
         "QueryService : the query 'Six' failed: index: a query shows at most 5 options, not 6"},
        {"no graph", [] { return std::shared_ptr<QueryDataGraph>(); },
         "QueryService : the query '(none)' failed: no query graph was given"},
        {"no query panel",
         [this] {
             service->queryController = nullptr;
             auto g = std::make_shared<QueryDataGraph>();
             g->name = "NoPanel";
             auto& entry = g->AddNode<EntryQueryNode>();
             Link(entry, Options(*g, {"A"}));
             return g;
         },
         "QueryService : the query 'NoPanel' failed: UISystem : QueryService has no queryController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flow->transits = 0;
        panel->Open();  // as if an earlier question had opened it
        engine::LogCapture log;
        service->Load(c.graph());
        e.step(1);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.failure)) << (log.Texts().empty() ? "" : log.Texts().back());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "; closing it and going on to the next level"));
        if (service->queryController) {
            EXPECT_FALSE(panel->isOpen);  // the last case has none to close
        }
        EXPECT_FALSE(service->isRunning());
        EXPECT_EQ(flow->transits, 1);
        // Six labels touch no button.
        EXPECT_EQ(labels[5 - 1]->text(), "old 4");
    }
}

// A run whose level has moved on already does not transit a second time.
TEST_F(QueryRunTest, AFailureAfterTheLevelMovedOnDoesNotTransitAgain) {
    auto graph = std::make_shared<QueryDataGraph>();
    auto& entry = graph->AddNode<EntryQueryNode>();
    auto& q = graph->AddNode<SequenceDataNode>("Q");
    q.entries.push_back({"Ready?"});
    auto& o = Options(*graph, {"Go"});
    auto& six = Options(*graph, {"1", "2", "3", "4", "5", "6"});
    Link(entry, q);
    Link(q, o);
    Link(o, six, "dynamicOutput0");
    service->Load(graph);
    auto* next = &GameObject::Create("NextFlow").AddComponent<CountingFlow>();
    GameManager::Instance()->SetCurrentFlow(next);  // the next level started meanwhile
    engine::LogCapture log;
    RunUntil([&] { return !service->isRunning(); });
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "failed"));
    EXPECT_EQ(flow->transits, 0);
    EXPECT_EQ(next->transits, 0);
}

// With a cancelled token the walk stops at once and the panel is closed.
TEST_F(QueryRunTest, ACancelledRunStartsAndFinishesAtOnce) {
    auto graph = LoadGraphFile(kEndQuery);
    auto executor = std::make_shared<QueryTreeExecutor>(Gameplay::Execution::QueryFactory::Instance()->BuildTree(*graph));
    engine::CancellationTokenSource source;
    source.Cancel();
    panel->Open();
    engine::LogCapture log;
    auto task = executor->Execute(source.Token());
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Starting Query!"));
    EXPECT_FALSE(log.Contains(engine::LogType::Info, "Where to?"));
    EXPECT_FALSE(panel->isOpen);
}

// A question straight followed by an action sets the text and runs the action without opening
// the panel; a question without texts still forgets the earlier choice.
TEST_F(QueryRunTest, AQuestionWithoutOptionsDoesNotOpenThePanel) {
    auto graph = std::make_shared<QueryDataGraph>();
    auto& entry = graph->AddNode<EntryQueryNode>();
    auto& q = graph->AddNode<SequenceDataNode>("Q");
    q.entries.push_back({"Bye"});
    auto& empty = graph->AddNode<SequenceDataNode>("Empty");
    auto& transit = graph->AddNode<TransitLevelActionDataNode>();
    Link(entry, q);
    Link(q, empty);
    Link(empty, transit);
    service->SetSelectedQueryOption(3);
    engine::LogCapture log;
    service->Load(graph);
    EXPECT_EQ(question->text(), "Bye");
    EXPECT_EQ(service->SelectedOptionIndex(), -1);
    EXPECT_EQ(flow->transits, 1);
    EXPECT_FALSE(service->isRunning());
    EXPECT_EQ(Count(log, "UpdateUICanvasRenderCameraCommand"), 1);  // only the close at the end
}

// ---- the panels

// Open starts the countdown afresh; Close drops a pending confirmation.
TEST_F(QueryRunTest, TheConfirmationTimerRestartsOnOpenAndDiesWithClose) {
    engine::LogCapture log;
    panel->Open();
    e.step(120);  // 2 s
    panel->Open();
    const float second = engine::Time::time();
    const float fired = RunUntil([&] { return service->SelectedOptionIndex() != -1; });
    EXPECT_NEAR(fired - second, 5.0f, 0.05f);
    e.step(400);
    EXPECT_EQ(Count(log, "ConfirmQuerySelectionCommand"), 1);
    EXPECT_EQ(service->SelectedOptionIndex(), 0);  // nothing highlighted (-1) confirms 0

    service->SetSelectedQueryOption(-1);
    panel->Open();
    e.step(60);
    panel->Close();
    e.step(600);
    EXPECT_EQ(Count(log, "ConfirmQuerySelectionCommand"), 1);
    EXPECT_EQ(service->SelectedOptionIndex(), -1);
}

// New options hide the buttons left over, reset the range and the index; while the panel is
// open the old highlight turns white and the first button yellow.
TEST_F(QueryRunTest, NewOptionsReplaceTheOldOnesAndMoveTheHighlight) {
    panel->SetOptions({"a", "b", "c", "d"});
    panel->Open();
    Module().SetQueryOptionIndex(2);
    EXPECT_EQ(images[2]->color(), kYellow);
    panel->SetOptions({"x", "y"});
    EXPECT_EQ(images[2]->color(), kWhite);
    EXPECT_EQ(images[0]->color(), kYellow);
    EXPECT_EQ(labels[0]->text(), "x");
    EXPECT_EQ(labels[1]->text(), "y");
    EXPECT_TRUE(buttons[1]->gameObject().activeSelf());
    EXPECT_FALSE(buttons[2]->gameObject().activeSelf());
    EXPECT_FALSE(buttons[3]->gameObject().activeSelf());
    EXPECT_EQ(Model().queryOptionRange, (MorvLib::Types::MinMaxInt{0, 1}));

    // One option: up and down stay on it, nothing is recoloured.
    panel->SetOptions({"only"});
    images[0]->SetColor(kGrey);
    Module().MoveQueryOptionDown(1);
    Module().MoveQueryOptionUp(1);
    EXPECT_EQ(Model().queryOptionIndex.Value(), 0);
    EXPECT_EQ(images[0]->color(), kGrey);

    EXPECT_THROW(panel->GetOptionTransform(5), std::out_of_range);
    EXPECT_THROW(panel->GetOptionTransform(-1), std::out_of_range);
}

// The first option step after the panel was closed colours nothing at first.
TEST_F(QueryRunTest, AClosedPanelDoesNotColourItsButtons) {
    panel->SetOptions({"a", "b"});
    Module().SetQueryOptionIndex(1);
    EXPECT_EQ(images[1]->color(), kGrey);
    panel->SetOptions({"a", "b"});
    panel->Open();
    EXPECT_EQ(images[0]->color(), kGrey);
}

TEST_F(QueryRunTest, TheTimerShowsWholeSecondsTruncatedTowardZero) {
    struct Case {
        int milliseconds;
        const char* text;
    };
    for (const Case& c : {Case{61999, "61s"}, Case{999, "0s"}, Case{-1500, "-1s"}, Case{0, "0s"}}) {
        timerPanel->SetTimer(c.milliseconds);
        EXPECT_EQ(timerText->text(), c.text) << c.milliseconds;
    }
}

// The sample driver plays its graph on the same panels when its object starts.
TEST_F(QueryRunTest, TheSampleDriverPlaysItsGraphWhenItStarts) {
    auto& sample = GameObject::Create("Sample").AddComponent<Codes::Modules::QuerySystem::Test::QueryControlSample>();
    sample.graph = LoadGraphFile(kEndQuery);
    engine::LogCapture log;
    e.step(1);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "Starting Query!"));
    EXPECT_EQ(question->text(), "Where to?");
    EXPECT_TRUE(panel->isOpen);
    RunUntil([&] { return flow->transits == 1; });
}

}  // namespace query_execution_tests

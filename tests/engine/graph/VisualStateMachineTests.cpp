/*
 * Runs a door with three states on a headless engine and checks the order of notifications,
 * refused triggers, transitions from any state and authoring errors. Listeners on the states and
 * on the machine write to one shared journal, so its order is the order of the calls.
 * ListeningMachine keeps a separate record through a listener it holds only while enabled. There
 * is no current state until the engine has stepped once, so tests that trigger transitions step
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graph/VisualStateMachine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

using State = VisualStateMachine::State;

// A subclass in the way timed exits use the machine: it listens to "state entered" only while
// it is enabled.
class ListeningMachine : public VisualStateMachine {
public:
    std::vector<std::string> heard;
    // Pairs with OnDisable through the stored id. Without that removal, each new enable would add
    // another listener and record every entry twice or more.
    void OnEnable() override {
        listener_ = onStateEntered.Add([this](State& s) { heard.push_back(s.id()); });
    }
    void OnDisable() override { onStateEntered.Remove(listener_); }

private:
    Multicast<State&>::Id listener_ = 0;
};

class VisualStateMachineTest : public ::testing::Test {
protected:
    // No entry state is named here; "closed", added first, is the one the machine enters.
    void SetUp() override {
        auto& go = GameObject::Create("Door");
        vsm = &go.AddComponent<ListeningMachine>();
        vsm->AddState("closed");
        vsm->AddState("open");
        vsm->AddState("broken");
        vsm->AddTransition("t-open", "closed", "open");
        vsm->AddTransition("t-close", "open", "closed");
        vsm->AddTransition("t-break", VisualStateMachine::kAnyStateId, "broken");
        // Runs after all three states are added, since a state added later would get no journal
        // listeners.
        for (State* s : vsm->states()) {
            s->onEnter.Add([this](State& st) {
                journal.push_back("enter " + st.id() + " current=" + vsm->currentState()->id());
            });
            s->onExit.Add([this](State& st) { journal.push_back("exit " + st.id()); });
        }
        vsm->onStateEntered.Add([this](State& st) {
            journal.push_back("entered " + st.id() + " current=" + vsm->currentState()->id());
        });
    }

    // Built before SetUp runs, so the engine exists when the game object is created.
    HeadlessEngine e;
    ListeningMachine* vsm = nullptr;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(VisualStateMachineTest, EntersItsEntryStateAtStartAndNotifiesInOrder) {
    EXPECT_EQ(vsm->currentState(), nullptr);
    e.step(1);
    ASSERT_NE(vsm->currentState(), nullptr);
    EXPECT_EQ(vsm->currentState()->id(), "closed");
    EXPECT_EQ(vsm->heard, (std::vector<std::string>{"closed"})) << "the entry state at start is announced too";

    // Drops what the start wrote, leaving only the lines of the transition.
    journal.clear();
    EXPECT_TRUE(vsm->TriggerTransition("t-open"));
    EXPECT_EQ(journal, (std::vector<std::string>{"exit closed", "entered open current=open", "enter open current=open"}))
        << "the multicast comes after the state became current and before its own entered event";
    EXPECT_EQ(vsm->previousState()->id(), "closed");
}

TEST_F(VisualStateMachineTest, RefusesATriggerFromAnotherStateWithAWarning) {
    e.step(1);
    // Created after the step, so only warnings from the triggers are counted.
    LogCapture capture;
    journal.clear();
    EXPECT_FALSE(vsm->TriggerTransition("t-close"));
    EXPECT_EQ(vsm->currentState()->id(), "closed");
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_EQ(capture.Texts(LogType::Warning)[0],
              "VisualStateMachine 'Door': transition 't-close' starts at state 'open', not at the current state "
              "'closed'; not triggered");

    // An unknown id also returns false with a warning; it does not throw.
    EXPECT_FALSE(vsm->TriggerTransition("t-missing"));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "VisualStateMachine 'Door': no transition with id 't-missing'"));
    EXPECT_EQ(vsm->currentState()->id(), "closed");
}

TEST_F(VisualStateMachineTest, AnyStateTransitionsWorkFromEveryState) {
    e.step(1);
    EXPECT_TRUE(vsm->TriggerTransition("t-break"));
    EXPECT_EQ(vsm->currentState()->id(), "broken");
    EXPECT_TRUE(vsm->TriggerTransition("t-break")) << "also from its own target: the state is entered again";
    EXPECT_EQ(vsm->heard, (std::vector<std::string>{"closed", "broken", "broken"}));
}

TEST_F(VisualStateMachineTest, ASubclassHearsEntriesOnlyWhileEnabled) {
    e.step(1);
    vsm->SetEnabled(false);
    vsm->TriggerTransition("t-open");
    EXPECT_EQ(vsm->currentState()->id(), "open") << "a disabled machine still performs triggers";
    vsm->SetEnabled(true);
    vsm->TriggerTransition("t-close");
    // "closed" from the start, nothing for "open" while disabled, then "closed" again after
    // enabling.
    EXPECT_EQ(vsm->heard, (std::vector<std::string>{"closed", "closed"}));
}

// Covers a repeated state id, the reserved any-state id, a repeated transition id and an unknown
// target. These throw on adding, so no step is needed.
TEST_F(VisualStateMachineTest, AuthoringFaultsThrow) {
    EXPECT_THROW(vsm->AddState("open"), std::invalid_argument);
    EXPECT_THROW(vsm->AddState(VisualStateMachine::kAnyStateId), std::invalid_argument);
    EXPECT_THROW(vsm->AddTransition("t-open", "open", "closed"), std::invalid_argument);
    EXPECT_THROW(vsm->AddTransition("t-x", "open", "nowhere"), std::invalid_argument);
}

/*
 * Runs a state machine that leaves a state by itself after a set time, on a headless engine
 * stepped at 60 frames to the second. The fixture builds a machine with known states and
 * transitions and records the state entries with their times. Tests fill autoExits before the
 * first step, because that step enters A and so starts the first timer. After that they advance
 * time in whole frames, trigger transitions by hand in between, and check the current state, the
 * recorded entries and the logged warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/StateMachine/TimedExitStateMachine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using Codes::StateMachine::TimedExitStateMachine;
using AutoExit = TimedExitStateMachine::AutoExit;
using engine::LogCapture;
using engine::LogType;

namespace {

// One recorded entry: the state's id and the engine time at the moment it was entered.
struct Entry {
    std::string state;
    float time;
};

// States A, B, C; A-B, A-C, B-A, C-A and an any-state transition to C.
class TimedExitTest : public ::testing::Test {
protected:
    // A is added first and is the state the machine is in after one step. The listener is attached
    // before that step, so the entry into A is recorded too.
    void SetUp() override {
        go = &engine::GameObject::Create("Machine");
        machine = &go->AddComponent<TimedExitStateMachine>();
        for (const char* id : {"A", "B", "C"}) machine->AddState(id);
        machine->AddTransition("A-B", "A", "B");
        machine->AddTransition("A-C", "A", "C");
        machine->AddTransition("B-A", "B", "A");
        machine->AddTransition("C-A", "C", "A");
        machine->AddTransition("any-C", engine::VisualStateMachine::kAnyStateId, "C");
        machine->onStateEntered.Add(
            [this](engine::VisualStateMachine::State& s) { entries.push_back({s.id(), engine::Time::time()}); });
    }
    static AutoExit Exit(bool enabled, float seconds, std::string transition, std::string from) {
        AutoExit a;
        a.isEnable = enabled;
        a.exitDuration = seconds;
        a.transitionId = std::move(transition);
        a.from = std::move(from);
        return a;
    }
    // Gives "none" while there is no current state, so a comparison with a state id simply fails
    // instead of reading through a null pointer.
    std::string current() const { return machine->currentState() ? machine->currentState()->id() : "none"; }
    // Rounds to the nearest whole frame. Without the 0.5, a product that lands just under a whole
    // number would lose a frame: 1.1 s has to give 66 steps, not 65.
    void Seconds(float s) { e.step(static_cast<int>(s * 60.0f + 0.5f)); }

    // Declared before the engine: objects destroyed with it may still report here.
    std::vector<Entry> entries;
    engine::HeadlessEngine e;
    engine::GameObject* go = nullptr;
    TimedExitStateMachine* machine = nullptr;
};

// An exit can only act on a frame, so a measured duration may miss the configured one by up to
// this much.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

// The comparison is not symmetric: the test for a longer other is exact, and the 0.001 tolerance
// covers only a shorter one. So 2 against 2.0005 gives -1, while the same pair swapped gives 0 and
// not 1.
TEST(AutoExitCompare, OrdersByDurationWithATolerance) {
    auto make = [](float d) {
        AutoExit a;
        a.exitDuration = d;
        return a;
    };
    struct Case {
        float self, other;
        int expected;
    };
    const Case cases[] = {
        {2.0f, 5.0f, -1},     // the other is longer
        {5.0f, 2.0f, 1},      // the other is shorter
        {2.0f, 2.0f, 0},      // equal
        {2.0f, 2.0005f, -1},  // a longer other wins before the tolerance
        {2.0005f, 2.0f, 0},   // a shorter other within 0.001
        {2.002f, 2.0f, 1},
    };
    for (const Case& c : cases) {
        AutoExit self = make(c.self), other = make(c.other);
        EXPECT_EQ(self.CompareTo(&other), c.expected) << c.self << " vs " << c.other;
    }
    // No other entry ranks behind an existing one, so a search for the shortest can start from
    // null.
    EXPECT_EQ(make(1.0f).CompareTo(nullptr), -1);
}

TEST_F(TimedExitTest, PicksTheShortestEnabledExitAndTriggersItThatLongAfterTheEntry) {
    // The longer exit is listed first, so a machine that took the first match instead of the
    // shortest would still be in A after 2 s and the check for B would fail.
    machine->autoExits = {Exit(true, 5.0f, "A-C", "A"), Exit(true, 2.0f, "A-B", "A")};
    e.step(1);
    ASSERT_EQ(current(), "A");
    const float enteredAt = entries.back().time;
    e.stepUntil([&] { return current() != "A"; }, 600);
    EXPECT_EQ(current(), "B");
    EXPECT_NEAR(entries.back().time - enteredAt, 2.0f, kFrame + 1e-4f);
    Seconds(5.0f);
    EXPECT_EQ(current(), "B") << "the 5 s exit was never scheduled";
    // The entries are A and B. A late 5 s timer would at least have tried A-C, but no exit is
    // listed for B, so nothing moves again.
    EXPECT_EQ(entries.size(), 2u);
}

TEST(TimedExitChoice, ChoosesAmongEqualDisabledAndUnmatchedEntries) {
    auto Exit = [](bool enabled, float seconds, std::string transition, std::string from) {
        AutoExit a;
        a.isEnable = enabled;
        a.exitDuration = seconds;
        a.transitionId = std::move(transition);
        a.from = std::move(from);
        return a;
    };
    struct Case {
        const char* name;
        std::vector<AutoExit> exits;
        // The state expected after 3 s, well past the longest exit of 1 s; "A" means that no exit
        // acted.
        const char* after3s;
    };
    // The from text has to equal the state id exactly: neither "a" nor an empty text matches state
    // A.
    const std::vector<Case> cases = {
        {"equal durations: the first listed", {Exit(true, 1.0f, "A-C", "A"), Exit(true, 1.0f, "A-B", "A")}, "C"},
        {"a disabled shortest is ignored", {Exit(false, 0.5f, "A-C", "A"), Exit(true, 1.0f, "A-B", "A")}, "B"},
        {"no enabled entry", {Exit(false, 1.0f, "A-B", "A")}, "A"},
        {"unmatched or empty from", {Exit(true, 1.0f, "A-B", "a"), Exit(true, 1.0f, "A-B", "")}, "A"},
    };
    for (const Case& c : cases) {
        // Each case has its own engine, created before its machine, so no object or pending timer
        // reaches the next case.
        engine::HeadlessEngine local;
        auto& m = engine::GameObject::Create("Machine").AddComponent<TimedExitStateMachine>();
        for (const char* id : {"A", "B", "C"}) m.AddState(id);
        m.AddTransition("A-B", "A", "B");
        m.AddTransition("A-C", "A", "C");
        m.autoExits = c.exits;
        local.step(3 * 60);
        EXPECT_EQ(m.currentState()->id(), c.after3s) << c.name;
    }
}

TEST_F(TimedExitTest, AStaleTimerIsRefusedAndTheMachineStays) {
    machine->autoExits = {Exit(true, 2.0f, "A-B", "A")};
    e.step(1);
    Seconds(1.0f);
    ASSERT_TRUE(machine->TriggerTransition("A-C"));
    EXPECT_EQ(current(), "C");
    LogCapture capture;
    // The timer started at about 0 s is due at 2 s. This runs the clock to about 2.5 s, with the
    // machine in C, where A-B cannot start.
    Seconds(1.5f);
    EXPECT_EQ(current(), "C") << "leaving A did not cancel the timer, but its trigger is refused";
    ASSERT_EQ(capture.Count(LogType::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "'A-B'"));
}

TEST_F(TimedExitTest, EveryEntryStartsItsOwnTimerAndEachActsOnlyIfTheMachineIsBack) {
    machine->autoExits = {Exit(true, 2.0f, "A-B", "A")};
    e.step(1);          // A at about 0 s: a timer for 2 s
    Seconds(0.5f);
    machine->TriggerTransition("A-C");
    Seconds(0.5f);
    machine->TriggerTransition("C-A");  // A again at about 1 s: a timer for 3 s
    LogCapture capture;
    Seconds(1.1f);
    EXPECT_EQ(current(), "B") << "the first timer found the machine back in A";
    Seconds(1.0f);
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(capture.Count(LogType::Warning), 1u) << "the second timer's trigger is refused";
}

TEST_F(TimedExitTest, AnAnyStateTransitionFiresWhateverTheCurrentState) {
    machine->autoExits = {Exit(true, 1.0f, "any-C", "A")};
    e.step(1);
    Seconds(0.5f);
    // The timer was started in A, but any-C has no fixed source state, so it still works at 1 s
    // although the machine has been in B since 0.5 s.
    machine->TriggerTransition("A-B");
    Seconds(0.6f);
    EXPECT_EQ(current(), "C");
}

TEST_F(TimedExitTest, ADisabledMachineSchedulesNothingAndDestructionCancelsPendingExits) {
    machine->autoExits = {Exit(true, 1.0f, "C-A", "C"), Exit(true, 1.0f, "A-B", "A")};
    e.step(1);
    machine->SetEnabled(false);
    machine->TriggerTransition("any-C");  // entered while disabled: nothing scheduled
    // Had the entry into C started its 1 s exit, C-A would have put the machine back in A by the
    // end of this wait.
    Seconds(2.0f);
    EXPECT_EQ(current(), "C");
    machine->SetEnabled(true);
    machine->TriggerTransition("C-A");  // A: its exit is scheduled again
    Seconds(0.5f);
    // The object goes half way through the 1 s exit. Neither go nor machine may be used after
    // that, so the check relies on the entry count, which the fixture owns.
    const size_t before = entries.size();
    engine::Destroy(*go);
    Seconds(1.0f);
    EXPECT_EQ(entries.size(), before) << "the pending exit went with the object";
}

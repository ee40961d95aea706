// The actor state machine: start, change, re-enter, stop and resume, clearing, unknown ids, and
// a state that switches (or clears) the machine from inside its own call.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Fight/Input/PlayerInputInfo.h"
#include "Codes/Levels/Common/Fight/State/ActorStateMachine.h"

using namespace Codes::Levels::Common::Fight;
using State::ActorStateMachine;
using State::StateArgs;

namespace {

// The ids match those of the journal states, and 0 is what the machine reports when nothing is
// current.
enum class ETestState { None = 0, Idle = 1, Walk = 2, Attack = 3 };
ENGINE_ENUM_NAMES(ETestState, "None", "Idle", "Walk", "Attack")

// Writes every call it gets to the shared journal as "<id>:<call>(<detail>)".
class JournalState : public State::IActorState {
public:
    // The journal is held by reference, so it must outlive the state. States with the same id
    // write identical lines and can be told apart only by pointer.
    JournalState(int id, std::vector<std::string>& journal) : id_(id), journal_(journal) {}
    // Runs inside Tick, after the tick has been noted, so whatever it makes the machine do appears
    // in the journal after the "Tick()" line.
    std::function<void()> onTick;

    int StateId() const override { return id_; }
    // Only the number of arguments is noted, not their values: StateArgs{&machine} reads as 1.
    void Initialize(const StateArgs& args) override { Note("Initialize", std::to_string(args.size())); }
    void Enter(int from, const StateArgs& args) override {
        Note("Enter", std::to_string(from) + "," + std::to_string(args.size()));
    }
    void Exit(int next, const StateArgs& args) override {
        Note("Exit", std::to_string(next) + "," + std::to_string(args.size()));
    }
    void Reenter(const StateArgs& args) override { Note("Reenter", std::to_string(args.size())); }
    void Tick(float) override {
        Note("Tick", "");
        if (onTick) onTick();
    }
    void FixedTick(float) override { Note("FixedTick", ""); }
    void OnInputMove(const engine::Vector2&) override { Note("Move", ""); }
    void OnInputInteractionUp(const Input::PlayerInputInfo& info) override {
        // The duration is cut to a whole number, so the line does not depend on how a float is
        // printed.
        Note("Up", std::to_string(static_cast<int>(info.pressedDuration)));
    }

private:
    void Note(const char* call, const std::string& detail) {
        journal_.push_back(std::to_string(id_) + ":" + call + "(" + detail + ")");
    }
    int id_;
    std::vector<std::string>& journal_;
};

// The journal comes before the machine and the states because the states refer to it; members are
// destroyed in reverse order, so it goes last.
struct Machine : ::testing::Test {
    std::vector<std::string> journal;
    ActorStateMachine machine;
    std::shared_ptr<JournalState> idle = std::make_shared<JournalState>(1, journal);
    std::shared_ptr<JournalState> walk = std::make_shared<JournalState>(2, journal);

    // The hosts' set-up: stop, clear, register with the host, start at Idle, resume.
    void SetUpLikeAHost() {
        // The journal is emptied at the end, so a test that starts from here sees only its own
        // calls, with state 1 current and the machine running.
        machine.Stop();
        machine.ClearStates();
        machine.RegisterState(idle, StateArgs{&machine});
        machine.RegisterState(walk, StateArgs{&machine});
        machine.StartMachine<ETestState>(1, StateArgs{});
        machine.Resume();
        journal.clear();
    }
    // The journal since the last call.
    std::vector<std::string> Take() {
        // Swapping with an empty vector hands over the lines and resets the journal in one go, so
        // each check sees only what happened since the last one.
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(Machine, HostSetUpInitialisesEachStateThenEntersTheInitialOneFromItself) {
    machine.Stop();
    machine.RegisterState(idle, StateArgs{&machine});
    machine.RegisterState(walk, StateArgs{&machine});
    machine.StartMachine<ETestState>(1, StateArgs{});  // works while stopped
    // The initial state is entered with its own id as the origin, 1 rather than 0, and gets the
    // start arguments, not the one it was registered with.
    EXPECT_EQ(Take(), (Lines{"1:Initialize(1)", "2:Initialize(1)", "1:Enter(1,0)"}));
    EXPECT_EQ(machine.GetCurrentStateId(), 1);
    // The names come from the enum given to StartMachine, so they include "Attack", for which no
    // state is registered.
    EXPECT_EQ(machine.StateNames(), (Lines{"None", "Idle", "Walk", "Attack"}));
}

// One journey through the table of changes, each step with what the states hear.
TEST_F(Machine, ChangesFollowTheTable) {
    SetUpLikeAHost();
    struct Step {
        const char* what;
        std::function<void()> act;
        Lines heard;
        int current;
    };
    // The steps share one machine and must run in this order, as each starts from the state the
    // one before left. The second, for instance, is a re-entry only because the first made 2
    // current.
    const Step steps[] = {
        {"to another id: exit with the next id and args, enter from the old id",
         [&] { machine.ChangeState(2, StateArgs{1, 2}); }, {"1:Exit(2,2)", "2:Enter(1,2)"}, 2},
        {"to the same id: re-enter with no arguments, no exit, no enter",
         [&] { machine.ChangeState(2, StateArgs{1, 2, 3}); }, {"2:Reenter(0)"}, 2},
        {"ticks and input go to the current state", [&] {
             machine.Tick(0.1f);
             machine.FixedTick(0.02f);
             machine.OnInputMove({1, 0});
             // The pressed duration of this input is 2, heard as "2:Up(2)".
             machine.OnInputInteractionUp(Input::PlayerInputInfo{1.0f, 3.0f, 2.0f});
         },
         {"2:Tick()", "2:FixedTick()", "2:Move()", "2:Up(2)"}, 2},
        {"stopped: changes, ticks and input do nothing", [&] {
             machine.Stop();
             machine.ChangeState(1, StateArgs{});
             machine.Tick(0.1f);
             machine.FixedTick(0.02f);
             machine.OnInputMove({1, 0});
             machine.OnInputInteractionUp(Input::PlayerInputInfo{});
         },
         {}, 2},
        {"resumed: back to work", [&] {
             // The change to 1 asked for while stopped was dropped, not queued: resuming alone
             // leaves 2 current, and the change has to be asked for again.
             machine.Resume();
             machine.ChangeState(1, StateArgs{});
         },
         {"2:Exit(1,0)", "1:Enter(2,0)"}, 1},
        {"cleared: nothing current, no exit", [&] { machine.ClearStates(); }, {}, 0},
        {"registered again: the first change enters from 0", [&] {
             // Clearing does not stop the machine, so a change works at once without another
             // start. Only the state 2 is registered now.
             machine.RegisterState(walk, StateArgs{});
             machine.ChangeState(2, StateArgs{});
         },
         {"2:Initialize(0)", "2:Enter(0,0)"}, 2},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Take(), step.heard) << step.what;
        EXPECT_EQ(machine.GetCurrentStateId(), step.current) << step.what;
    }
}

TEST_F(Machine, AnUnregisteredIdThrowsAndLeavesTheCurrentStateAlone) {
    SetUpLikeAHost();
    // Caught by hand rather than with EXPECT_THROW, because the message, with the id in it, is
    // checked too.
    try {
        machine.ChangeState(7, StateArgs{});
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "State not registered: 7");
    }
    EXPECT_EQ(machine.GetCurrentStateId(), 1);
    // The id has to be looked up before the current state is told to exit; otherwise "1:Exit(7,0)"
    // would be here and the machine would be left half changed.
    EXPECT_TRUE(Take().empty());  // nobody exited

    ActorStateMachine empty;
    EXPECT_THROW(empty.StartMachine<ETestState>(3, StateArgs{}), std::invalid_argument);
    EXPECT_EQ(empty.GetCurrentStateId(), 0);
    empty.Tick(0.1f);  // nothing current: nothing to forward
}

TEST_F(Machine, RegisteringAnIdAgainReplacesTheState) {
    SetUpLikeAHost();
    auto other = std::make_shared<JournalState>(2, journal);
    // Both states have id 2 and write the same lines, so the journal cannot show which one was
    // entered; the pointer comparison at the end does.
    machine.RegisterState(other, StateArgs{});
    machine.ChangeState(2, StateArgs{});
    machine.Tick(0.1f);
    EXPECT_EQ(Take(), (Lines{"2:Initialize(0)", "1:Exit(2,0)", "2:Enter(1,0)", "2:Tick()"}));
    EXPECT_EQ(machine.GetCurrentState(), other.get());
}

// A state may switch the machine, or even empty it, from inside its own tick; it stays alive
// until its call returns (the address sanitizer watches this).
TEST_F(Machine, AStateCanSwitchOrClearTheMachineFromItsOwnTick) {
    SetUpLikeAHost();
    // The change takes effect inside the tick, not after it: Exit and Enter follow the Tick line,
    // and the newly entered state is not ticked in the same round.
    idle->onTick = [&] { machine.ChangeState(2, StateArgs{}); };
    machine.Tick(0.1f);
    EXPECT_EQ(Take(), (Lines{"1:Tick()", "1:Exit(2,0)", "2:Enter(1,0)"}));

    walk->onTick = [&] { machine.ClearStates(); };
    std::weak_ptr<JournalState> watched = walk;
    // With the test's own pointers gone, the machine holds the last ones, and ClearStates drops
    // them while the state's Tick is still running. The machine must therefore keep the state
    // alive for the length of the call, yet hold nothing afterwards, which the expired pointer
    // shows.
    walk.reset();
    idle.reset();
    machine.Tick(0.1f);  // the last owner goes inside the tick
    EXPECT_EQ(machine.GetCurrentStateId(), 0);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(Take(), (Lines{"2:Tick()"}));
}

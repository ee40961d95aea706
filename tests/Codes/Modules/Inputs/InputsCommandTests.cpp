/*
 * Checks that each input command forwards to one operation of the actor it is given. Commands are
 * made through factories, executed against an actor that records operation names, and the recorded
 * list is compared with the expected one. The commands take the actor as an argument of Execute,
 * which is what allows one instance to serve several actors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Modules/Inputs/InputsCommand/Command/InputCommands.h"

using namespace Codes::Modules::Inputs::InputsCommand;
using Lines = std::vector<std::string>;

namespace {

// Each override records its own name, so a command wired to the wrong operation shows up as a
// different word in the list.
struct RecordingActor : Interfaces::IGameActor {
    Lines calls;
    void UpAction() override { calls.push_back("UpAction"); }
    void DownAction() override { calls.push_back("DownAction"); }
    void LeftAction() override { calls.push_back("LeftAction"); }
    void RightAction() override { calls.push_back("RightAction"); }
    void SpaceAction() override { calls.push_back("SpaceAction"); }
    void AxisAction() override { calls.push_back("AxisAction"); }
    void UpHoldingAction() override { calls.push_back("UpHoldingAction"); }
    void DownHoldingAction() override { calls.push_back("DownHoldingAction"); }
    void LeftHoldingAction() override { calls.push_back("LeftHoldingAction"); }
    void RightHoldingAction() override { calls.push_back("RightHoldingAction"); }
    void SpaceHoldingAction() override { calls.push_back("SpaceHoldingAction"); }
    void UpReleaseAction() override { calls.push_back("UpReleaseAction"); }
    void DownReleaseAction() override { calls.push_back("DownReleaseAction"); }
    void LeftReleaseAction() override { calls.push_back("LeftReleaseAction"); }
    void RightReleaseAction() override { calls.push_back("RightReleaseAction"); }
    void SpaceReleaseAction() override { calls.push_back("SpaceReleaseAction"); }
};

// Wraps the creation of a command in a function, so that commands of different types fit in one
// table. C needs a default constructor and must derive from the command interface.
template <class C>
std::function<std::unique_ptr<Interfaces::IInputCommand>()> Make() {
    return [] { return std::make_unique<C>(); };
}

}  // namespace

TEST(InputsCommand, EachCommandCallsExactlyItsOperation) {
    using namespace Command;
    // The last row expects an empty list: that command must run without touching the actor.
    const std::vector<std::pair<std::function<std::unique_ptr<Interfaces::IInputCommand>()>, Lines>> cases{
        {Make<UpCommand>(), {"UpAction"}},
        {Make<DownCommand>(), {"DownAction"}},
        {Make<LeftCommand>(), {"LeftAction"}},
        {Make<RightCommand>(), {"RightAction"}},
        {Make<SpaceKeyActionCommand>(), {"SpaceAction"}},
        {Make<AxisVectorCommand>(), {"AxisAction"}},
        {Make<HoldingUpCommand>(), {"UpHoldingAction"}},
        {Make<HoldingDownCommand>(), {"DownHoldingAction"}},
        {Make<HoldingLeftCommand>(), {"LeftHoldingAction"}},
        {Make<HoldingRightCommand>(), {"RightHoldingAction"}},
        {Make<HoldingSpaceCommand>(), {"SpaceHoldingAction"}},
        {Make<ReleaseUpCommand>(), {"UpReleaseAction"}},
        {Make<ReleaseDownCommand>(), {"DownReleaseAction"}},
        {Make<ReleaseLeftCommand>(), {"LeftReleaseAction"}},
        {Make<ReleaseRightCommand>(), {"RightReleaseAction"}},
        {Make<ReleaseSpaceCommand>(), {"SpaceReleaseAction"}},
        {Make<EmptyCommand>(), {}},
    };
    for (auto& [make, expected] : cases) {
        // A fresh actor for each row keeps the calls of earlier commands out of the comparison.
        RecordingActor actor;
        auto command = make();
        command->Execute(actor);
        // Undo is expected to add no call, so the list still holds what Execute did.
        command->Undo();
        // The label is chosen by emptiness because front() on an empty list is undefined.
        EXPECT_EQ(actor.calls, expected) << (expected.empty() ? "EmptyCommand" : expected.front());
    }
}

TEST(InputsCommand, OneSharedInstanceServesManyActors) {
    Command::LeftCommand shared;
    RecordingActor a, b;
    // The calls alternate between a, b and a again, so a command that held on to its first actor
    // would give the wrong counts of two and one.
    shared.Execute(a);
    shared.Execute(b);
    shared.Execute(a);
    EXPECT_EQ(a.calls, (Lines{"LeftAction", "LeftAction"}));
    EXPECT_EQ(b.calls, (Lines{"LeftAction"}));
}

// Level "L053"'s steady frames with its two minigames on the screen allocate nothing: the circuit
// board open (the screwdriver on its first screw) and a hotline call at its first node (the map
// in its bubble seen through the map camera, the robot talking and rocking its head, the strip
// scrolling; the handset's close-up beside it). This executable counts every operator new of the test's thread.
#include <gtest/gtest.h>


#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "support/AllocationCounter.h"
#include "support/SteadyLevelEngine.h"

namespace {

using namespace Codes::Levels::L053::Container;

TEST(L053FrameAllocation, TheOpenBoardAndAHotlineCallAllocateNothingInASteadyFrame) {
    testing_support::SteadyLevelEngine e;
    ASSERT_TRUE(e.Load("L053"));
    e.step(600);
    auto send = [](auto&& command) { WaitForNetworkContainer::Container()->SendCommand(command); };
    auto* model = WaitForNetworkContainer::LiveModel();
    ASSERT_NE(model, nullptr);

    send(Command::SwitchHandStateCommand(EHandState::Wiring));
    e.step(180);  // the split opened, the screwdriver stepped onto the board
    ASSERT_EQ(model->HandState.Value(), EHandState::Wiring);
    {
        testing_support::AllocationScope frames;
        e.step(60);
        EXPECT_EQ(frames.count(), 0) << "the open circuit board";
    }

    send(Command::SwitchHandStateCommand(EHandState::Dialing));
    e.step(120);  // the handset up, the finger on the keypad
    ASSERT_EQ(model->PhoneState.Value(), EPhoneState::Dialing);
    send(Command::SwitchActiveNodeCommand(0));
    send(Command::SwitchPhoneStateCommand(EPhoneState::CallingCustomerService));
    e.step(240);  // the bubble open, the camera zoomed in, the robot's option read
    ASSERT_EQ(model->ActiveNodeId.Value(), 0);
    {
        testing_support::AllocationScope frames;
        e.step(60);
        EXPECT_EQ(frames.count(), 0) << "the hotline call at node 0";
    }
}

}  // namespace

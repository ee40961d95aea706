// Level "L053"'s steady frames with its two minigames on the screen allocate nothing: the circuit
// board open (the screwdriver on its first screw) and a hotline call at its first node (the map
// in its bubble seen through the map camera, the robot talking and rocking its head, the strip
// scrolling; the handset's close-up beside it). This executable counts every operator new of the test's thread.
#include <gtest/gtest.h>

#include <filesystem>

#include "Codes/FlowMachine/LevelFlow.h"
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/AllocationCounter.h"

namespace {

using namespace Codes::Levels::L053::Container;

TEST(L053FrameAllocation, TheOpenBoardAndAHotlineCallAllocateNothingInASteadyFrame) {
    struct QuietSink {
        engine::Log::SinkId id = engine::Log::AddSink([](const engine::LogLine&) {});
        ~QuietSink() { engine::Log::RemoveSink(id); }
    } quiet;
    engine::EngineConfig config;
    config.hasSeed = true;
    config.seed = 1;
    engine::HeadlessEngine e(config);
    engine::Resources::AddFileRoot(std::filesystem::path(MOMENTS_BUILD_DIR) / "Resources");
    engine::Screen::SetResolution(1280, 720, false);
    engine::SceneManager::LoadSceneNow("L053");
    e.step(1);
    auto* flow = engine::FindObjectOfType<Codes::FlowMachine::BaseStateMainFlow>();
    ASSERT_NE(flow, nullptr);
    Codes::FlowMachine::LevelFlowBase::TriggerIntroductionAfterLoad(*flow);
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

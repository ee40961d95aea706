// The subway-car world's container: one container and model for every component, the model's
// first state, and the commands dispatching their events (with the log line first, the command
// as sender, nothing when nobody listens).
#include <gtest/gtest.h>

#include <vector>

#include "Codes/Levels/Common/SubwayCar/Command/SubwayCarCommands.h"
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/LevelContainers.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::Common::SubwayCar;
using Container::ESubwayCarState;
using Container::EStationBroadcast;
using Container::SubwayCarContainer;
using Container::SubwayCarModel;
using Container::SubwayCarViewController;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

namespace {

class Listener : public SubwayCarViewController {
public:
    ENGINE_TYPE_NAME(Listener)
};

struct World : ::testing::Test {
    // No container of this test's scenes outlives it (declared before the engine, it ends after it).
    Tests::Levels::FreshContainers fresh;
    engine::HeadlessEngine e;
    Listener& a = engine::GameObject::Create("A").AddComponent<Listener>();
    Listener& b = engine::GameObject::Create("B").AddComponent<Listener>();
};

}  // namespace

TEST_F(World, EveryComponentReachesTheSameContainerAndAModelAtStationZeroMoving) {
    EXPECT_EQ(a.Container(), b.Container());
    auto* model = ModelViewControllerExtension::GetModel<SubwayCarModel>(a);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model, ModelViewControllerExtension::GetModel<SubwayCarModel>(b));
    EXPECT_EQ(model->CurrentStationIndex.Value(), 0);
    EXPECT_EQ(model->CarState.Value(), ESubwayCarState::Moving);  // not Starting
    EXPECT_FALSE(model->IsScheduleCompleted.Value());
}

TEST_F(World, AScheduleSwitchLogsOnceBeforeItsEventArrives) {
    engine::LogCapture log;
    std::vector<size_t> linesWhenHeard;
    Sender heardFrom = nullptr;
    int station = 0;
    ESubwayCarState state = ESubwayCarState::Starting;
    auto handler = SimpleEvent<Event::NotifyScheduleSwitchArgs>::Create(
        &a, [&](Sender sender, const Event::NotifyScheduleSwitchArgs& args) {
            linesWhenHeard.push_back(log.Texts().size());
            heardFrom = sender;
            station = args.StationIndex;
            state = args.State;
        });
    ModelViewControllerExtension::RegisterEvent(a, handler);
    Command::ScheduleSwitchCommand command(-1, ESubwayCarState::Stopped);
    ModelViewControllerExtension::SendCommand(b, command);
    ModelViewControllerExtension::UnRegisterEvent(a, handler);

    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"schedule switch"}));
    EXPECT_EQ(linesWhenHeard, (std::vector<size_t>{1}));
    EXPECT_EQ(heardFrom, static_cast<Sender>(&command));
    EXPECT_EQ(station, -1);  // delivered as built
    EXPECT_EQ(state, ESubwayCarState::Stopped);
    // The model is the conductor's to write, not the command's.
    EXPECT_EQ(ModelViewControllerExtension::GetModel<SubwayCarModel>(a)->CarState.Value(), ESubwayCarState::Moving);
}

TEST_F(World, TheOtherCommandsCarryTheirValues) {
    std::vector<std::string> heard;
    auto broadcast = SimpleEvent<Event::NotifyStationBroadcastArgs>::Create(
        &a, [&](Sender, const Event::NotifyStationBroadcastArgs& args) {
            heard.push_back("broadcast " + std::to_string(args.StationIndex) + " " +
                            std::to_string(static_cast<int>(args.Broadcast)));
        });
    auto doors = SimpleEvent<Event::NotifySubwayCarDoorChangeArgs>::Create(
        &a, [&](Sender, const Event::NotifySubwayCarDoorChangeArgs& args) {
            heard.push_back(args.IsOpen ? "doors open" : "doors closed");
        });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(a, broadcast);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(a, doors);
    ModelViewControllerExtension::SendCommand(b, Command::StationBroadcastCommand(2, EStationBroadcast::Leaving));
    ModelViewControllerExtension::SendCommand(b, Command::SubwayCarDoorChangeCommand(true));
    // Nobody listens for the driving force: the dispatch reaches nobody and changes nothing.
    ModelViewControllerExtension::SendCommand(b, Command::SubwayCarAddForceCommand({1, 0}, 25.0f));
    EXPECT_EQ(heard, (std::vector<std::string>{"broadcast 2 2", "doors open"}));

    // The handlers leave with their component.
    engine::Destroy(&a.gameObject());
    e.step(1);
    ModelViewControllerExtension::SendCommand(b, Command::SubwayCarDoorChangeCommand(false));
    EXPECT_EQ(heard.size(), 2u);
}

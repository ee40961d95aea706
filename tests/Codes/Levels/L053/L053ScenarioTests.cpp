// Level "L053" played headless and seeded: the router's return of the internet (and the flow's
// wiring of it), the flow's splits and cameras by hand state, the hand's lockout, the router's
// power cycle, the power strip and the plugs, the laptop's button, the desk clock and the cable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L053/Container/ViewController/DeskControllers.h"
#include "Codes/Levels/L053/Container/WaitForNetworkContainer.h"
#include "Codes/Levels/L053/Gameplay/ThreeDimensionalCable.h"
#include "Codes/Levels/L053/Interaction/DeskInteractables.h"
#include "Codes/Levels/L053/L053LevelFlow.h"
#include "Codes/Levels/L053/WaitForNetworkMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

namespace {

using namespace Codes::Levels::L053;
using namespace Codes::Levels::L053::Container;
using namespace Codes::Levels::L053::Container::ViewController;
using namespace Codes::Levels::L053::Interaction;

constexpr double kFrame = 1.0 / 60.0;

class L053ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L053");
        flow = &Find<L053LevelFlow>();
        hand = &Find<WaitForNetworkMainActorController>();
        router = &Find<RouterController>();
    }
    template <class C>
    void Send(C&& command) {
        WaitForNetworkContainer::Container()->SendCommand(command);
    }
    EHandState Hand() const { return WaitForNetworkContainer::LiveModel()->HandState.Value(); }
    bool InState(const char* state) const { return flow->IsInState(state); }
    void WaitForInteraction() {
        ASSERT_TRUE(StepUntil([this] { return InState("Interaction"); }, 3));
        interactionAt = Now();
    }
    template <class T>
    T& Named(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        return *go->GetComponent<T>();
    }
    void Touch(Codes::Modules::InteractableSystem::Core::InteractableBase& item) { item.InteractWith({}, hand->interactableActor.get()); }
    void Power(EDevice device, EDeviceState state) { Send(Command::ToggleDevicePowerCommand(device, state)); }
    size_t SplitsOver() const { return LinesWith("L053: the split to").size(); }
    float Clip() const { return flow->cutsceneControl.frameOutlineGroupControl->clipValue; }
    bool ErrorLogged(const std::string& fragment) const {
        for (const auto& e : Errors())
            if (e.find(fragment) != std::string::npos) return true;
        return false;
    }
    bool UnderDeskCam() const { return flow->unpluggingCam->gameObject().activeSelf(); }
    double SinceInteraction() const { return Now() - interactionAt; }

    L053LevelFlow* flow = nullptr;
    WaitForNetworkMainActorController* hand = nullptr;
    RouterController* router = nullptr;
    double interactionAt = 0;
};

// Doing nothing: the router joined the flow and armed its check on "Interaction"; 120 s later it
// has power, its lights turn green and the level ends; "Exit" 3 s later; only the do-nothing
// sticker. The laptop's pop-up turns to the tick on "End".
TEST_F(L053ScenarioTest, DoingNothingTheInternetComesBackOneHundredTwentySecondsAfterInteraction) {
    Load();
    WaitForInteraction();
    EXPECT_TRUE(router->IsRestoreArmed()) << "the router missed the flow's \"Interaction\"";
    ASSERT_TRUE(StepUntil([this] { return InState("End"); }, 125));
    EXPECT_NEAR(SinceInteraction(), 120.0, 2 * kFrame);
    EXPECT_EQ(router->LightColor(), router->internetColor);
    auto& computer = Find<ComputerController>();
    EXPECT_TRUE(computer.checkIcon->gameObject().activeSelf());
    EXPECT_FALSE(computer.noInternetIcon->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([this] { return InState("Exit"); }, 4));
    EXPECT_TRUE(Unlocked("L053_A4"));
    for (const char* key : {"L053_A0", "L053_A1", "L053_A2", "L053_A3"}) EXPECT_FALSE(Unlocked(key)) << key;
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter End ").size(), 1u);
}

// The flow's table: the split each hand state asks for and the under-desk camera.
struct HandStateCase {
    const char* name;
    EHandState state;
    float clip;          // the frame's split once it is over
    bool underDeskCam;   // the under-desk camera afterwards
    bool splits;         // a split request (and its FinishCutsceneSplitCommand)
};

class L053HandStates : public L053ScenarioTest, public ::testing::WithParamInterface<HandStateCase> {};

TEST_P(L053HandStates, SplitTheFrameAndMoveTheCameraAsTheFlowSays) {
    const auto& c = GetParam();
    Load();
    WaitForInteraction();
    Send(Command::SwitchHandStateCommand(EHandState::Unplugging));
    StepSeconds(0.1);
    const size_t before = SplitsOver();
    Send(Command::SwitchHandStateCommand(c.state));
    StepSeconds(1.2);
    EXPECT_NEAR(Clip(), c.clip, 1e-3f);
    EXPECT_EQ(UnderDeskCam(), c.underDeskCam);
    EXPECT_EQ(SplitsOver() - before, c.splits ? 1u : 0u);
    EXPECT_FALSE(hand->IsFullyLockedOut());
}

INSTANTIATE_TEST_SUITE_P(Table, L053HandStates,
                         ::testing::Values(HandStateCase{"FreeMoving", EHandState::FreeMoving, 0.0f, false, true},
                                           HandStateCase{"ViewingRouterInfo", EHandState::ViewingRouterInfo, 0.5f, true, true},
                                           HandStateCase{"Wiring", EHandState::Wiring, 0.8f, true, true},
                                           HandStateCase{"Unplugging", EHandState::Unplugging, 0.0f, true, false},
                                           HandStateCase{"Dialing", EHandState::Dialing, 0.0f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every split request ends in one FinishCutsceneSplitCommand: the one asked for while another
// split runs completes at once (the screen keeps the running split); the hand's lockout follows:
// set on opening the info and on going back, lifted by each finish.
TEST_F(L053ScenarioTest, EverySplitRequestFinishesOnceAndTheLockoutFollowsTheFinishes) {
    Load();
    WaitForInteraction();
    const size_t before = SplitsOver();
    Send(Command::SwitchHandStateCommand(EHandState::ViewingRouterInfo));
    EXPECT_TRUE(hand->IsFullyLockedOut());
    StepSeconds(0.3);
    EXPECT_TRUE(flow->IsCutsceneInAnimation());
    // The hand's press is dropped meanwhile; the hand state changing back while the split still
    // runs asks for a split that completes at once.
    hand->PerformInteraction(true);
    EXPECT_EQ(Hand(), EHandState::ViewingRouterInfo);
    Send(Command::SwitchHandStateCommand(EHandState::FreeMoving));
    EXPECT_EQ(SplitsOver() - before, 1u) << "the busy split's request ends at once";
    EXPECT_FALSE(hand->IsFullyLockedOut()) << "and its finish lifts the lockout";
    StepSeconds(1.0);
    EXPECT_EQ(SplitsOver() - before, 2u);
    EXPECT_NEAR(Clip(), 0.5f, 1e-3f) << "the running split was kept";
    // Unplugging and Dialing lock nothing; going back from them neither.
    for (EHandState s : {EHandState::Unplugging, EHandState::FreeMoving, EHandState::Dialing, EHandState::FreeMoving}) {
        Send(Command::SwitchHandStateCommand(s));
        EXPECT_FALSE(hand->IsFullyLockedOut()) << static_cast<int>(s);
    }
    StepSeconds(1.2);
    // While locked out a press does nothing; after the finish it goes back.
    Send(Command::SwitchHandStateCommand(EHandState::ViewingRouterInfo));
    hand->PerformInteraction(true);
    EXPECT_EQ(Hand(), EHandState::ViewingRouterInfo);
    StepSeconds(1.2);
    hand->PerformInteraction(false);
    EXPECT_EQ(Hand(), EHandState::ViewingRouterInfo) << "a release does nothing in the info";
    hand->PerformInteraction(true);
    EXPECT_EQ(Hand(), EHandState::FreeMoving);
    EXPECT_TRUE(hand->IsFullyLockedOut());
    StepSeconds(1.2);
    EXPECT_FALSE(hand->IsFullyLockedOut());
}

// A hand state outside the five: logged as an error, not set; nobody reacts.
TEST_F(L053ScenarioTest, AHandStateOutsideTheFiveIsRefused) {
    Load();
    WaitForInteraction();
    Send(Command::SwitchHandStateCommand(static_cast<EHandState>(7)));
    EXPECT_EQ(Hand(), EHandState::FreeMoving);
    EXPECT_TRUE(ErrorLogged("L053: no hand state 7"));
    hand->OnHandStateChanged(static_cast<EHandState>(9));
    EXPECT_TRUE(ErrorLogged("L053: the hand has no state 9"));
    EXPECT_FALSE(hand->IsFullyLockedOut());
    // The router's close-up keeps the group it showed.
    auto& closeUp = Find<RouterCloseUpController>();
    closeUp.OnHandStateChanged(EHandState::ViewingRouterInfo);
    closeUp.OnHandStateChanged(static_cast<EHandState>(9));
    EXPECT_TRUE(ErrorLogged("L053: the router close-up has no view for hand state 9"));
    EXPECT_TRUE(closeUp.infoGroup->gameObject().activeSelf());
    EXPECT_FALSE(closeUp.wiringGroup->gameObject().activeSelf());
}

// The restore check's decisions, at the moments the router's power changes (seconds after
// "Interaction"; 0 = no change) and with or without the launch.
struct RestoreCase {
    const char* name;
    bool launched;
    std::vector<std::pair<double, EDeviceState>> power;
    double endAt;      // "End", seconds after "Interaction"
    bool space;        // the space ending ("?" beside the title)
};

class L053Restore : public L053ScenarioTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(L053Restore, TheRouterDecidesWhenTheLevelEnds) {
    const auto& c = GetParam();
    Load();
    WaitForInteraction();
    if (c.launched) Send(Command::FlyRouterCommand());
    for (const auto& [at, state] : c.power) {
        StepSeconds(at - SinceInteraction());
        Power(EDevice::Router, state);
    }
    ASSERT_TRUE(StepUntil([this] { return InState("End"); }, c.endAt + 5 - SinceInteraction()));
    EXPECT_NEAR(SinceInteraction(), c.endAt, 2 * kFrame);
    EXPECT_EQ(Logged("L053: the internet is back"), !c.space);
    EXPECT_EQ(LinesWith("L053: the split to 0.3 is over").size(), c.space ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, L053Restore,
    ::testing::Values(RestoreCase{"Powered", false, {}, 120.0, false}, RestoreCase{"Launched", true, {}, 135.0, true},
                      RestoreCase{"LaunchedAndUnpowered", true, {{100.0, EDeviceState::Off}}, 135.0, true},
                      RestoreCase{"OffAtTheCheckThenOn", false, {{110.0, EDeviceState::Off}, {130.0, EDeviceState::On}}, 145.0, false},
                      // Off again when the first retry falls due: the next power-on waits its own 15 s.
                      RestoreCase{"RepeatedCycles",
                                  false,
                                  {{110.0, EDeviceState::Off}, {125.0, EDeviceState::On}, {135.0, EDeviceState::Off}, {150.0, EDeviceState::On}},
                                  165.0,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// "L053_A1" after an unbroken stretch of at least 10 s without power: 9.9 s is not enough, 10 s
// is; a second Off in between starts the count again.
TEST_F(L053ScenarioTest, ThePowerCycleNeedsTenSecondsOffInOneStretch) {
    Load();
    WaitForInteraction();
    Power(EDevice::Router, EDeviceState::Off);
    StepSeconds(9.9);
    Power(EDevice::Router, EDeviceState::On);
    EXPECT_FALSE(Unlocked("L053_A1"));
    Power(EDevice::Router, EDeviceState::Off);
    StepSeconds(6);
    Power(EDevice::Router, EDeviceState::Off);  // the plug pulled too: the count starts again
    StepSeconds(6);
    Power(EDevice::Router, EDeviceState::On);
    EXPECT_FALSE(Unlocked("L053_A1"));
    EXPECT_TRUE(router->IsPowered());
    Power(EDevice::Router, EDeviceState::Off);
    StepSeconds(10.0 + kFrame);
    Power(EDevice::Router, EDeviceState::On);
    StepSeconds(3 * kFrame);
    EXPECT_TRUE(Unlocked("L053_A1"));
    EXPECT_EQ(LinesWith("Achievement: L053_A1 is unlocked!").size(), 1u);
}

// A reset while powered flashes red and white three times (0.33 s each), blinks yellow again from
// 1.98 s and unlocks "L053_A0"; while unpowered it does nothing.
TEST_F(L053ScenarioTest, AResetFlashesOnlyWithPower) {
    Load();
    WaitForInteraction();
    Power(EDevice::Router, EDeviceState::Off);
    Send(Command::ResetRouterCommand());
    EXPECT_EQ(router->LightColor(), router->offColor);
    EXPECT_FALSE(Logged("L053: the router resets"));
    Power(EDevice::Router, EDeviceState::On);
    Send(Command::ResetRouterCommand());
    EXPECT_EQ(router->LightColor(), router->resetColor);
    StepSeconds(0.4);
    EXPECT_EQ(router->LightColor(), router->offColor);
    StepSeconds(1.65);
    EXPECT_EQ(router->LightColor(), router->noInternetColor);
    StepSeconds(3 * kFrame);
    EXPECT_TRUE(Unlocked("L053_A0"));
}

// Once the internet is back the router shows it: power taken and given back lights it green
// again, and a reset's red and white flashes end in green, not in the no-internet blink.
TEST_F(L053ScenarioTest, OnceTheInternetIsBackTheRouterStaysGreen) {
    Load();
    WaitForInteraction();
    ASSERT_TRUE(StepUntil([this] { return InState("End"); }, 125));
    Power(EDevice::Router, EDeviceState::Off);
    EXPECT_EQ(router->LightColor(), router->offColor);
    Power(EDevice::Router, EDeviceState::On);
    EXPECT_EQ(router->LightColor(), router->internetColor);
    StepSeconds(0.6);
    EXPECT_EQ(router->LightColor(), router->internetColor) << "no blink after the end";
    Send(Command::ResetRouterCommand());
    EXPECT_EQ(router->LightColor(), router->resetColor);
    StepSeconds(2.1);
    EXPECT_EQ(router->LightColor(), router->internetColor);
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter End ").size(), 1u);
}

// The switch and the plug of one device do not add up: the last message wins.
TEST_F(L053ScenarioTest, SwitchAndPlugTheLastMessageWins) {
    Load();
    WaitForInteraction();
    auto& sw = Named<PowerStripSwitchInteractable>("RouterSwitch");
    auto& plug = Named<PlugInteractable>("RouterPlug");
    Touch(sw);
    EXPECT_EQ(sw.State(), EDeviceState::Off);
    EXPECT_FALSE(router->IsPowered());
    Touch(sw);  // within the switch's 0.1 s: refused
    EXPECT_EQ(sw.State(), EDeviceState::Off);
    StepSeconds(0.2);
    Touch(plug);
    EXPECT_TRUE(plug.IsUnplugged());
    StepSeconds(0.6);
    Touch(plug);  // pushed back: On on arrival
    EXPECT_FALSE(router->IsPowered());
    StepSeconds(0.6);
    EXPECT_TRUE(router->IsPowered()) << "the plug's On powers the router whatever the switch shows";
    EXPECT_EQ(sw.State(), EDeviceState::Off);
    EXPECT_TRUE(sw.offSwitch->gameObject().activeSelf());
    // A plug pressed on its way out goes home again with one On on arrival.
    const size_t ons = LinesWith("Device Router had its state toggled to On").size();
    Touch(plug);
    StepSeconds(0.2);
    Touch(plug);
    StepSeconds(0.6);
    EXPECT_EQ(LinesWith("Device Router had its state toggled to On").size(), ons + 1);
    EXPECT_EQ(LinesWith("Device Router had its state toggled to Off").size(), 3u);
}

// The laptop button's colour by switch and power, and the 2 s hold.
TEST_F(L053ScenarioTest, TheLaptopButtonColoursAndItsHold) {
    Load();
    WaitForInteraction();
    auto& button = Find<LaptopPowerButtonInteractable>();
    struct {
        bool on, powered;
        engine::Color color;
    } table[] = {{false, true, button.offColor}, {false, false, button.offColor}, {true, true, button.chargingColor}, {true, false, button.batteryColor}};
    for (const auto& row : table) EXPECT_EQ(button.ColorFor(row.on, row.powered), row.color) << row.on << row.powered;
    auto color = [&] { return button.buttonRenderers[0]->color(); };
    EXPECT_EQ(color(), button.chargingColor);
    Power(EDevice::Laptop, EDeviceState::Off);
    EXPECT_EQ(color(), button.batteryColor);
    // Released after 1.9 s: still on.
    hand->PerformInteraction(true);
    Touch(button);
    EXPECT_TRUE(hand->IsMovementLocked());
    StepSeconds(1.9);
    hand->PerformInteraction(false);
    EXPECT_FALSE(hand->IsMovementLocked());
    StepSeconds(0.5);
    EXPECT_TRUE(button.IsOn());
    // Held 2 s: off (white) while still held; a press while off switches it on at once.
    Touch(button);
    StepSeconds(2.05);
    EXPECT_FALSE(button.IsOn());
    EXPECT_EQ(color(), button.offColor);
    EXPECT_FALSE(Find<ComputerController>().screenGroup->gameObject().activeSelf());
    hand->PerformInteraction(false);
    Touch(button);
    EXPECT_TRUE(button.IsOn());
    EXPECT_EQ(color(), button.batteryColor);
    EXPECT_TRUE(Find<ComputerController>().screenGroup->gameObject().activeSelf());
}

// The clock shows the injected local time; power off hides it and loses the time ("00:00"); power
// on shows "00:00" blinking once a second until a squish with power sets it again.
TEST_F(L053ScenarioTest, TheClockShowsTheTimeAndBlinksZerosAfterAPowerLoss) {
    auto previous = engine::Clock::Current();
    auto fixed = std::make_shared<engine::FixedClock>(0, 0);
    fixed->SetLocal(engine::DateTime(2026, 3, 1, 9, 5, 0), 60);
    engine::Clock::SetCurrent(fixed);
    Load();
    WaitForInteraction();
    auto& clock = Find<ClockController>();
    auto& text = *clock.displayText;
    auto shown = [&] { return text.gameObject().activeSelf(); };
    EXPECT_EQ(text.text(), "<mspace=0.6em>09:05");
    Power(EDevice::Clock, EDeviceState::Off);
    EXPECT_FALSE(shown());
    EXPECT_EQ(text.text(), "<mspace=0.6em>00:00");
    StepSeconds(1.5);
    Power(EDevice::Clock, EDeviceState::On);
    EXPECT_TRUE(shown());
    StepSeconds(1.0 + kFrame);
    EXPECT_FALSE(shown());
    StepSeconds(1.0);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text.text(), "<mspace=0.6em>00:00");
    // A long frame toggles once.
    clock.UpdateDisplay(2.5f);
    EXPECT_FALSE(shown());
    clock.UpdateDisplay(0.6f);
    EXPECT_TRUE(shown());
    Send(Command::SquishClockCommand());
    StepSeconds(0.5);
    EXPECT_FALSE(clock.IsTimeNotSet());
    EXPECT_TRUE(shown());
    EXPECT_EQ(text.text(), "<mspace=0.6em>09:05");
    // The set clock follows the time of day: a minute to midnight, then midnight.
    fixed->SetLocal(engine::DateTime(2026, 3, 1, 23, 59, 30), 60);
    StepSeconds(2 * kFrame);
    EXPECT_EQ(text.text(), "<mspace=0.6em>23:59");
    fixed->AdvanceMilliseconds(60000);
    StepSeconds(2 * kFrame);
    EXPECT_EQ(text.text(), "<mspace=0.6em>00:00");
    EXPECT_TRUE(shown());
    engine::Clock::SetCurrent(previous);
}

// A cable of one link draws two points at the link; one without links is refused at its start.
TEST_F(L053ScenarioTest, ACableOfOneLinkDrawsTwoEqualPointsAndAnEmptyOneIsRefused) {
    Load();
    auto& one = engine::GameObject::Create("OneLinkCable");
    auto& line = one.AddComponent<engine::LineRenderer>();
    auto& link = engine::GameObject::Create("Link");
    link.transform().SetParent(&one.transform());
    link.transform().SetLocalPosition({0.5f, -1.5f, 0});
    auto& piece = link.AddComponent<Gameplay::ThreeDimensionalCablePiece>();
    auto& cable = one.AddComponent<Gameplay::ThreeDimensionalCable>();
    cable.cableRenderer = &line;
    cable.cablePieces = {&piece};
    auto& empty = engine::GameObject::Create("EmptyCable");
    auto& emptyCable = empty.AddComponent<Gameplay::ThreeDimensionalCable>();
    emptyCable.cableRenderer = &empty.AddComponent<engine::LineRenderer>();
    StepSeconds(2 * kFrame);
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(0), engine::Vector3(0.5f, -1.5f, 0));
    EXPECT_EQ(line.GetPosition(1), engine::Vector3(0.5f, -1.5f, 0));
    EXPECT_FALSE(emptyCable.enabled());
    EXPECT_TRUE(ErrorLogged("L053: the cable EmptyCable has no links to draw"));
    // The scene's own cable: seven points, the last one the last link's.
    auto& scene = Named<Gameplay::ThreeDimensionalCable>("RouterCable");
    ASSERT_EQ(scene.cableRenderer->positionCount(), 7);
    EXPECT_EQ(scene.cableRenderer->GetPosition(6), scene.cableRenderer->GetPosition(5));
    // It is marked as the strip's power cable, as the strip is marked as the strip.
    EXPECT_NE(scene.gameObject().GetComponent<PowerCableController>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<PowerStripController>(), nullptr);
}

// The strip's own cable: drawn once by the scene through its points, in its own space, and left
// as it is while the level plays (the strip's switches and the plugs do not move it).
TEST_F(L053ScenarioTest, ThePowerStripsCableIsDrawnThroughItsPointsAndStaysSo) {
    Load();
    auto& cable = Find<PowerStripCable>();
    ASSERT_TRUE(cable.cableRenderer);
    EXPECT_EQ(cable.cableRenderer->gameObject().GetComponent<PowerStripCable>(), &cable);
    ASSERT_EQ(cable.cablePoints.size(), 4u);
    ASSERT_EQ(cable.cableRenderer->positionCount(), 4);
    EXPECT_FALSE(cable.cableRenderer->useWorldSpace());
    EXPECT_NE(cable.transform().parent()->gameObject().GetComponent<PowerStripController>(), nullptr);
    const std::vector<engine::Vector3> drawn = cable.cableRenderer->GetPositions();
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], cable.cablePoints[i]->localPosition()) << i;
    WaitForInteraction();
    Send(Command::ToggleDevicePowerCommand(EDevice::Router, EDeviceState::Off));
    StepSeconds(3.0);
    EXPECT_EQ(cable.cableRenderer->GetPositions(), drawn);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace

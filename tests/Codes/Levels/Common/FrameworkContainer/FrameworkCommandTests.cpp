/*
 * Sends framework commands through a small game container and checks their effect on target
 * objects, on the container's model and on its events. One recording struct implements the target
 * interfaces, so a test can compare the calls and their order as lines of text. The containers are
 * reached through static accessors and can outlast a test body, so the fixture clears them after
 * each test. The last part builds a scene of inputs and checks which of them a group switch turns
 * on or off, read from the enabled state of their actions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/FrameworkContainer/ChangeHandStateCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/ChangeSortingGroupCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/ChangeSpineSkinCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/ControlSpineCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/Events.h"
#include "Codes/Levels/Common/FrameworkContainer/HandActorModel.h"
#include "Codes/Levels/Common/FrameworkContainer/LevelTimerCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/SetSpineActivationCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/StateMachineEventInvokedCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/SwitchEnableInputControllerCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/SwitchEnabledInputGroupCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TickGameCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TransitLevelCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/InputSystem/DebugInput.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace Codes::Levels::Common::FrameworkContainer;
using Codes::Modules::InputSystem::DebugInput;
using Codes::Modules::InputSystem::GameInput;
using Codes::Modules::InputSystem::UIInput;
using Codes::Modules::InputSystem::Interface::ISwitchInputControl;
using Lines = std::vector<std::string>;

namespace {

// Carries the one model that ChangeHandStateCommand looks up, so a test can fetch it with GetModel
// and needs no setup of its own.
class TestContainer : public MorvLib::MVCContainer::AbstractGameContainer<TestContainer> {
public:
    void Init() override { AttachModel(std::make_shared<Model::HandActorModel>()); }
};

// Has no model attached, which lets a test send a command that needs HandActorModel and see how it
// reports the lack.
class BareContainer : public MorvLib::MVCContainer::AbstractGameContainer<BareContainer> {
public:
    void Init() override {}
};

// Records every call the commands make on their targets.
struct Targets : Interface::IStateTransit,
                 Command::ILevelTransitionController,
                 Command::IRecordTimerController,
                 Interface::ISortGroupChanger,
                 Interface::IMoverController,
                 Interface::IGameTickWorker,
                 ISwitchInputControl {
    // Calls from all the interfaces land in this one list in the order they arrive, so a command
    // given the same object as two targets shows which one it used first.
    Lines calls;
    bool TriggerState(const std::string& stateName) override {
        calls.push_back("TriggerState " + stateName);
        return true;
    }
    void TransitToLevel() override { calls.push_back("TransitToLevel"); }
    // The returned number is not checked by the tests here; the recorded line is what shows that
    // the command asked for the time.
    int GetRecordTime() override {
        calls.push_back("GetRecordTime");
        return 1234;
    }
    void StartRecordTime() override { calls.push_back("StartRecordTime"); }
    void StopRecordTime() override { calls.push_back("StopRecordTime"); }
    void SetSortingGroupOrder(int order) override { calls.push_back("SetSortingGroupOrder " + std::to_string(order)); }
    void SetMaxMoveSpeed(float) override { calls.push_back("SetMaxMoveSpeed"); }
    // This getter leaves no line, so a command that just reads the speed would not show up in the
    // list.
    float GetMaxMoveSpeed() override { return 0; }
    void FreezeRigidbodySimulation(bool freeze, bool keepSimulated, engine::RigidbodyConstraints2D c) override {
        // std::to_string turns the bools into 0 or 1 and the cast shows the constraints as a
        // number: freeze on, keepSimulated off and constraints 7 give "FreezeRigidbodySimulation 1
        // 0 7".
        calls.push_back("FreezeRigidbodySimulation " + std::to_string(freeze) + " " + std::to_string(keepSimulated) + " " +
                        std::to_string(static_cast<int>(c)));
    }
    // std::to_string prints six decimals, so a frame of 1/60 s is recorded as "OnGameTick
    // 0.016667".
    void OnGameTick(float dt) override { calls.push_back("OnGameTick " + std::to_string(dt)); }
    void SwitchInputEnabled(bool enabled) override { calls.push_back("SwitchInputEnabled " + std::to_string(enabled)); }
};

struct ContainerFixture : ::testing::Test {
    // Container() is also how a test first gets its container, so HasInstance is asked first and
    // one that was never used is left alone. Handlers registered by a test capture its locals by
    // reference, so they must not be called after it. This runs after the test body, when its
    // local HeadlessEngine is already gone.
    void TearDown() override {
        if (TestContainer::HasInstance()) TestContainer::Container()->Clear();
        if (BareContainer::HasInstance()) BareContainer::Container()->Clear();
    }
    MorvLib::MVCContainer::IFrameworkContainer& container() { return *TestContainer::Container(); }
};

}  // namespace

using FrameworkCommands = ContainerFixture;

// These four commands take a null target quietly: not one log line of any type. The commands in
// CommandsThatNeedATargetReportItsAbsence log errors instead, so the two groups must not be given
// one shared null check.
TEST_F(FrameworkCommands, CommandsWithAMissingTargetDoNothing) {
    engine::HeadlessEngine e;
    engine::LogCapture logs;
    TriggerStateCommand trigger("End", nullptr);
    TransitLevelCommand transit(nullptr);
    LevelTimerCommand timer(nullptr, RecordTimerOperation::Start);
    TickGameCommand tick(nullptr);
    container().SendCommand(trigger);
    container().SendCommand(transit);
    container().SendCommand(timer);
    container().SendCommand(tick);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(FrameworkCommands, TriggerAndTransitReachTheFlow) {
    engine::HeadlessEngine e;
    Targets flow;
    TriggerStateCommand trigger("End", &flow);
    container().SendCommand(trigger);
    TransitLevelCommand transit(&flow);
    container().SendCommand(transit);
    EXPECT_EQ(flow.calls, (Lines{"TriggerState End", "TransitToLevel"}));
}

TEST_F(FrameworkCommands, LevelTimerOperations) {
    engine::HeadlessEngine e;
    struct Case {
        RecordTimerOperation op;
        Lines calls;
    };
    // The cast of 7 is an operation the command has no action for: it must call nothing on the
    // timer and must not throw, hence the empty list.
    for (const Case& c : {Case{RecordTimerOperation::Start, {"StartRecordTime"}}, Case{RecordTimerOperation::Stop, {"StopRecordTime"}},
                          Case{RecordTimerOperation::GetRecordTime, {"GetRecordTime"}},
                          Case{static_cast<RecordTimerOperation>(7), {}}}) {
        // A new recorder for each case keeps the lines of one operation out of the comparison for
        // the next.
        Targets timer;
        LevelTimerCommand command(&timer, c.op);
        container().SendCommand(command);
        EXPECT_EQ(timer.calls, c.calls) << static_cast<int>(c.op);
    }
}

TEST_F(FrameworkCommands, TickGivesTheFrameDelta) {
    engine::HeadlessEngine e;
    e.step(2);
    Targets worker;
    TickGameCommand tick(&worker);
    container().SendCommand(tick);
    // The expected text is built from the same delta with the same formatting, so it matches
    // exactly without a tolerance. The check after it pins the delta itself to the default step of
    // 1/60 s.
    EXPECT_EQ(worker.calls, (Lines{"OnGameTick " + std::to_string(engine::Time::deltaTime())}));
    EXPECT_NEAR(engine::Time::deltaTime(), 1.0f / 60.0f, 1e-6f);
}

// The third argument is the freeze flag, and the input gets its opposite; the fourth is passed on
// as keepSimulated. So (true, false) gives input 0 and then freeze "1 0", and (false, true) gives
// input 1 and then "0 1". The constraints are 7 in both directions, also on release.
TEST_F(FrameworkCommands, ControlSpineSwitchesInputThenFreezesTheBody) {
    engine::HeadlessEngine e;
    Targets t;
    ControlSpineCommand freeze(&t, &t, true, false);
    container().SendCommand(freeze);
    ControlSpineCommand release(&t, &t, false, true);
    container().SendCommand(release);
    EXPECT_EQ(t.calls, (Lines{"SwitchInputEnabled 0", "FreezeRigidbodySimulation 1 0 7", "SwitchInputEnabled 1",
                              "FreezeRigidbodySimulation 0 1 7"}));
}

TEST_F(FrameworkCommands, ViewCommandsReachTheirTargets) {
    engine::HeadlessEngine e;
    Targets t;
    ChangeSortingGroupCommand sort(12, &t);
    container().SendCommand(sort);
    SwitchEnableInputControllerCommand input(false, &t);
    container().SendCommand(input);
    // Built without any target, so all it has to show is that sending it does no harm; the
    // expected list holds lines from the other two commands alone.
    SetSpineActivationCommand nothing;
    container().SendCommand(nothing);
    EXPECT_EQ(t.calls, (Lines{"SetSortingGroupOrder 12", "SwitchInputEnabled 0"}));
}

TEST_F(FrameworkCommands, CommandsThatNeedATargetReportItsAbsence) {
    engine::HeadlessEngine e;
    engine::LogCapture logs;
    ChangeSortingGroupCommand sort(3, nullptr);
    SwitchEnableInputControllerCommand input(true, nullptr);
    ControlSpineCommand spine(nullptr, nullptr, true, true);
    container().SendCommand(sort);
    container().SendCommand(input);
    container().SendCommand(spine);
    // Three commands give four errors, because the spine command lacks both of its targets, the
    // input and the body.
    EXPECT_EQ(logs.Count(engine::LogType::Error), 4u);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "ChangeSortingGroupCommand"));
}

TEST_F(FrameworkCommands, ChangeHandStateSetsTheModel) {
    engine::HeadlessEngine e;
    auto* model = container().GetModel<Model::HandActorModel>();
    ASSERT_NE(model, nullptr);
    std::vector<Model::EHand> seen;
    // Subscribing delivers the current value at once, so Idle is in the list before a command is
    // sent; the command then adds Point.
    model->HandState.Subscribe([&](Model::EHand h) { seen.push_back(h); });
    ChangeHandStateCommand point(Model::EHand::Point);
    container().SendCommand(point);
    EXPECT_EQ(model->HandState.Value(), Model::EHand::Point);
    EXPECT_EQ(seen, (std::vector<Model::EHand>{Model::EHand::Idle, Model::EHand::Point}));

    engine::LogCapture logs;
    ChangeHandStateCommand onBare(Model::EHand::Point);
    // GetModel has nothing to give here, and the command answers with an error that names the
    // model type instead of throwing.
    BareContainer::Container()->SendCommand(onBare);
    EXPECT_TRUE(logs.Contains(engine::LogType::Error, "HandActorModel"));
}

TEST_F(FrameworkCommands, EventCommandsSendThroughTheContainer) {
    engine::HeadlessEngine e;
    using MorvLib::Module::SimpleEvent::Sender;
    using MorvLib::Module::SimpleEvent::SimpleEvent;
    Lines got;
    // Both start as null, so a handler that never ran would also fail the sender checks below.
    Sender skinSender = nullptr, stateSender = nullptr;
    container().RegisterEvent(SimpleEvent<ChangeSpineSkinEventArgs>::Create([&](Sender s, const ChangeSpineSkinEventArgs& a) {
        skinSender = s;
        got.push_back("skin " + a.SkinName);
    }));
    container().RegisterEvent(
        SimpleEvent<NotifyInStateEventInvokedEventArgs>::Create([&](Sender s, const NotifyInStateEventInvokedEventArgs& a) {
            stateSender = s;
            got.push_back("state " + a.StateName() + " " + engine::ToText(a.InMachineStage()));
        }));
    // Both handlers are registered before either command is sent. The list then shows that each
    // event type reached its own handler once and not the other one.
    ChangeSpineSkinCommand skin("Coat");
    container().SendCommand(skin);
    StateMachineEventInvokedCommand state("Interaction", EStateMachineStage::OnExit);
    container().SendCommand(state);
    EXPECT_EQ(got, (Lines{"skin Coat", "state Interaction OnExit"}));
    // The sender is the command object itself, not the container. The commands are still alive
    // here, so their addresses can be compared.
    EXPECT_EQ(skinSender, static_cast<const void*>(&skin));
    EXPECT_EQ(stateSender, static_cast<const void*>(&state));
    // This type is just built and read back here; it is not sent through the container.
    NotifyChangeLevelFlowState declared("ToEnd");
    EXPECT_EQ(declared.TransitionName, "ToEnd");
}

// ---------------------------------------------------------------- the group switch

namespace {

// Points at components that live on scene objects, so it must not be used once the HeadlessEngine
// it was built with is gone.
struct GroupScene {
    GameInput* plain;
    UIInput* ui;
    DebugInput* debug;
    GameInput* inactivePlain;
    UIInput* inactiveUi;
};

// Registered inputs with their state switch on: each is live exactly when its game switch is on.
GroupScene BuildGroupScene(engine::HeadlessEngine& e) {
    GroupScene s;
    s.plain = &engine::GameObject::Create("Plain").AddComponent<GameInput>();
    s.ui = &engine::GameObject::Create("Menu").AddComponent<UIInput>();
    s.debug = &engine::GameObject::Create("Debugger").AddComponent<DebugInput>();
    // Both hidden inputs sit on one object, so a single SetActive call reaches the two of them.
    auto& hidden = engine::GameObject::Create("Hidden");
    s.inactivePlain = &hidden.AddComponent<GameInput>();
    s.inactiveUi = &hidden.AddComponent<UIInput>();
    // Switched off before the first step, so these two have not started yet when a test sends its
    // command.
    hidden.SetActive(false);
    e.step(1);
    // A braced list in a range-for needs one element type, so the UI and debug pointers are cast
    // to their base GameInput; without the casts this does not compile.
    for (GameInput* i : {s.plain, static_cast<GameInput*>(s.ui), static_cast<GameInput*>(s.debug), s.inactivePlain,
                         static_cast<GameInput*>(s.inactiveUi)}) {
        // A null command is enough: the tests need the input to count as registered, not to have a
        // command run.
        i->RegisterCommand(nullptr);
        i->SetInputInternalState(true);
    }
    return s;
}

bool Live(const GameInput& i) { return i.PlayerInputActions()->enabled(); }

}  // namespace

TEST_F(FrameworkCommands, SwitchEnabledInputGroupChoosesByType) {
    struct Case {
        InputGroup group;
        bool plain, ui, debug;
    };
    // UIInput and DebugInput both derive from GameInput, yet the Game group leaves them off, so a
    // plain is-a test would choose wrongly. The UI group takes the debug input along with the menu
    // input.
    for (const Case& c : {Case{InputGroup::Game, true, false, false}, Case{InputGroup::UI, false, true, true},
                          Case{InputGroup::All, true, true, true}}) {
        SCOPED_TRACE(engine::ToText(c.group));
        // A new engine for each case starts with new inputs, so switches turned on for one group
        // cannot help the next.
        engine::HeadlessEngine e;
        GroupScene s = BuildGroupScene(e);
        SwitchEnabledInputGroupCommand on(c.group, true);
        container().SendCommand(on);
        EXPECT_EQ(Live(*s.plain), c.plain);
        EXPECT_EQ(Live(*s.ui), c.ui);
        EXPECT_EQ(Live(*s.debug), c.debug);

        // Inputs on inactive objects are not collected: once they start they still read off.
        s.inactivePlain->gameObject().SetActive(true);
        e.step(1);
        // Their state switch was turned on in BuildGroupScene, so it is the game switch, never
        // reached by the command, that keeps them off.
        EXPECT_FALSE(Live(*s.inactivePlain));
        EXPECT_FALSE(Live(*s.inactiveUi));

        // For the Game group the menu and debug inputs were off already, so their checks show
        // little here; the next test turns them on first to show that this group leaves them
        // alone.
        SwitchEnabledInputGroupCommand off(c.group, false);
        container().SendCommand(off);
        EXPECT_FALSE(Live(*s.plain));
        EXPECT_FALSE(Live(*s.ui));
        EXPECT_FALSE(Live(*s.debug));
    }
}

TEST_F(FrameworkCommands, SwitchEnabledInputGroupGameLeavesUIInputsUntouched) {
    engine::HeadlessEngine e;
    GroupScene s = BuildGroupScene(e);
    // Switched on by hand, because a command for the Game group would not do it. Only from the on
    // state can the test tell inputs left alone from inputs switched off.
    s.ui->SwitchInputEnabled(true);
    s.debug->SwitchInputEnabled(true);
    SwitchEnabledInputGroupCommand off(InputGroup::Game, false);
    container().SendCommand(off);
    EXPECT_TRUE(Live(*s.ui));
    EXPECT_TRUE(Live(*s.debug));
    EXPECT_FALSE(Live(*s.plain));
}

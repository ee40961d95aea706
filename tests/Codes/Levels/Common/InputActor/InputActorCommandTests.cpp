/*
 * Checks the commands that turn many inputs on or off at once. A registered input is live only
 * while both its switches are on: the game switch, set by SwitchInputEnabled, and the internal
 * state, set by SetInputInternalState. The tests therefore build a scene, set switches by hand,
 * send a command that works on one of the two and read which inputs are live. The container is
 * cleared after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Codes/Levels/Common/InputActor/InputActorCommands.h"
#include "Codes/Modules/InputSystem/DebugInput.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace Codes::Levels::Common::InputActor;
using Codes::Modules::InputSystem::DebugInput;
using Codes::Modules::InputSystem::GameInput;
using Codes::Modules::InputSystem::UIInput;

namespace {

class InputTestContainer : public MorvLib::MVCContainer::AbstractGameContainer<InputTestContainer> {
public:
    void Init() override {}
};

// A plain input (default on), a plain input left out of the default activation, a menu input,
// a debugger input and a plain input on an inactive object; each registered, so whether its
// actions are live tells its two switches.
struct Scene {
    GameInput* plain;
    GameInput* notDefault;
    UIInput* ui;
    DebugInput* debug;
    GameInput* inactive;
    // Includes the inactive input, so setup loops reach it directly although the commands pass it
    // by.
    std::vector<GameInput*> all() const { return {plain, notDefault, ui, debug, inactive}; }
};

Scene Build(engine::HeadlessEngine& e) {
    Scene s;
    s.plain = &engine::GameObject::Create("Plain").AddComponent<GameInput>();
    s.notDefault = &engine::GameObject::Create("Late").AddComponent<GameInput>();
    // Keeps this input out of ActivateDefaultInputs alone; ActivateGameInputs still turns it on.
    s.notDefault->SetActivatedInIntroductionState(false);
    s.ui = &engine::GameObject::Create("Menu").AddComponent<UIInput>();
    s.debug = &engine::GameObject::Create("Debugger").AddComponent<DebugInput>();
    s.inactive = &engine::GameObject::Create("Hidden").AddComponent<GameInput>();
    e.step(1);
    for (GameInput* i : s.all()) i->RegisterCommand(nullptr);
    // Deactivated after the step and the registration, so a command passes this input by because
    // its object is inactive, not because it was never registered.
    s.inactive->gameObject().SetActive(false);
    return s;
}

bool Live(const GameInput& i) { return i.PlayerInputActions()->enabled(); }

// Which of plain, notDefault, ui, debug are live.
std::vector<bool> LiveSet(const Scene& s) { return {Live(*s.plain), Live(*s.notDefault), Live(*s.ui), Live(*s.debug)}; }

// Both calls are needed, since either switch alone leaves the input dead. Their order does not
// matter: DisableAllByFlag brings inputs back with either one last.
void SwitchOnBoth(GameInput& i) {
    i.SwitchInputEnabled(true);
    i.SetInputInternalState(true);
}

// An exception thrown by a running command comes out of SendCommand to the caller, and the tests
// for bad options and flags rely on that.
void Send(MorvLib::MVCContainer::ICommand& c) { InputTestContainer::Container()->SendCommand(c); }

struct InputActorCommands : ::testing::Test {
    void TearDown() override {
        if (InputTestContainer::HasInstance()) InputTestContainer::Container()->Clear();
    }
};

}  // namespace

TEST_F(InputActorCommands, InternalStateOptions) {
    struct Case {
        GameInputCommandOption option;
        std::vector<bool> live;
    };
    // The lists follow the order of LiveSet: plain, notDefault, ui, debug. The debugger input goes
    // with the UI inputs, and both also count as game inputs and as default ones.
    for (const Case& c : {Case{GameInputCommandOption::ActivateGameInputs, {true, true, true, true}},
                          Case{GameInputCommandOption::ActivateDefaultInputs, {true, false, true, true}},
                          Case{GameInputCommandOption::ActivateUIInputs, {false, false, true, true}},
                          Case{GameInputCommandOption::DisableAllGameInputs, {false, false, false, false}}}) {
        SCOPED_TRACE(engine::ToText(c.option));
        engine::HeadlessEngine e;
        Scene s = Build(e);
        for (GameInput* i : s.all()) i->SwitchInputEnabled(true);  // the game switch on everywhere
        ActivateInputsInternalStateCommand command(c.option);
        Send(command);
        EXPECT_EQ(LiveSet(s), c.live);
        // The input on the inactive object was not collected.
        EXPECT_FALSE(Live(*s.inactive));
    }
}

TEST_F(InputActorCommands, DisableUIInputsIsNoStateOption) {
    engine::HeadlessEngine e;
    Scene s = Build(e);
    for (GameInput* i : s.all()) SwitchOnBoth(*i);
    // Building the command with an option it does not handle is accepted; the exception comes when
    // it is sent. No switch has changed by then, as the four inputs are still live afterwards.
    ActivateInputsInternalStateCommand command(GameInputCommandOption::DisableUIInputs);
    EXPECT_THROW(Send(command), std::out_of_range);
    EXPECT_EQ(LiveSet(s), (std::vector<bool>{true, true, true, true}));
    ActivateInputsInternalStateCommand bad(static_cast<GameInputCommandOption>(9));
    EXPECT_THROW(Send(bad), std::out_of_range);
}

TEST_F(InputActorCommands, InGameOptions) {
    struct Case {
        GameInputCommandOption option;
        bool startOn;
        std::vector<bool> live;
    };
    // DisableUIInputs, refused by the internal state command, is valid here and leaves the two
    // plain inputs live. The disabling options start with the game switch on, because from the off
    // state a command that did nothing would pass as well.
    for (const Case& c : {Case{GameInputCommandOption::ActivateGameInputs, false, {true, true, true, true}},
                          Case{GameInputCommandOption::ActivateDefaultInputs, false, {true, false, true, true}},
                          Case{GameInputCommandOption::ActivateUIInputs, false, {false, false, true, true}},
                          Case{GameInputCommandOption::DisableAllGameInputs, true, {false, false, false, false}},
                          Case{GameInputCommandOption::DisableUIInputs, true, {true, true, false, false}}}) {
        SCOPED_TRACE(engine::ToText(c.option));
        engine::HeadlessEngine e;
        Scene s = Build(e);
        for (GameInput* i : s.all()) {
            // The internal state is on throughout, so what is live afterwards depends on the game
            // switch alone.
            i->SetInputInternalState(true);
            i->SwitchInputEnabled(c.startOn);
        }
        ActivateInputsInGameCommand command(c.option);
        Send(command);
        EXPECT_EQ(LiveSet(s), c.live);
    }
}

TEST_F(InputActorCommands, DisableAllByFlag) {
    for (EInputFlag flag : {EInputFlag::GameInput, EInputFlag::InternalState}) {
        SCOPED_TRACE(engine::ToText(flag));
        engine::HeadlessEngine e;
        Scene s = Build(e);
        for (GameInput* i : s.all()) SwitchOnBoth(*i);
        DisableAllGameInputsCommand command(flag);
        Send(command);
        EXPECT_EQ(LiveSet(s), (std::vector<bool>{false, false, false, false}));
        // Only the named switch went off: turning the other one off and on again does not help.
        for (GameInput* i : {s.plain, s.notDefault, static_cast<GameInput*>(s.ui), static_cast<GameInput*>(s.debug)}) {
            // Each branch first cycles the switch that the command should have left alone, and the
            // input must stay dead. Then it turns on the switch named by the flag, and the input
            // must come alive. If the command had cleared both switches, the input would already
            // be live or dead for the wrong reason, so the order of these calls matters.
            if (flag == EInputFlag::GameInput) {
                i->SetInputInternalState(false);
                i->SetInputInternalState(true);
                EXPECT_FALSE(Live(*i));
                i->SwitchInputEnabled(true);
            } else {
                i->SwitchInputEnabled(false);
                i->SwitchInputEnabled(true);
                EXPECT_FALSE(Live(*i));
                i->SetInputInternalState(true);
            }
            EXPECT_TRUE(Live(*i));
        }
    }
}

TEST_F(InputActorCommands, UnknownFlagFailsAtTheFirstInput) {
    {
        // The inner block ends this engine before the next one is created, so the empty scene and
        // the filled one never exist together.
        engine::HeadlessEngine e;  // no input at all: nothing to fail on
        DisableAllGameInputsCommand command(static_cast<EInputFlag>(5));
        EXPECT_NO_THROW(Send(command));
    }
    engine::HeadlessEngine e;
    Build(e);
    DisableAllGameInputsCommand command(static_cast<EInputFlag>(5));
    // The flag is looked at for each input, not up front, so the same command that passed in an
    // empty scene throws once there is an input to switch.
    EXPECT_THROW(Send(command), std::out_of_range);
}

TEST_F(InputActorCommands, DefaultActivationAfterDisableNeedsTheGameSwitch) {
    engine::HeadlessEngine e;
    Scene s = Build(e);
    s.plain->SwitchInputEnabled(true);
    s.ui->SwitchInputEnabled(false);
    // The internal state goes on, off and on again for both inputs. plain ends up live because its
    // game switch stayed on; the menu input does not, since neither command touches the game
    // switch.
    for (GameInput* i : s.all()) i->SetInputInternalState(true);
    DisableAllGameInputsCommand off(EInputFlag::InternalState);
    Send(off);
    ActivateInputsInternalStateCommand on(GameInputCommandOption::ActivateDefaultInputs);
    Send(on);
    EXPECT_TRUE(Live(*s.plain));
    EXPECT_FALSE(Live(*s.ui)) << "its game switch is off";
}

/*
 * Checks how a main actor sets itself up, drives its input component and becomes known to the game
 * manager. The actor's set-up runs when the engine first steps, so the tests assign its input
 * component and flags before that step. Set-up registers the actor for interaction commands and
 * switches its input on. The manager tests then ask which actor is the main one and which input
 * belongs to it. The shared manager instance outlives a single test, so tests that use it reset
 * it.
 */
#include <gtest/gtest.h>

#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using Codes::Levels::Common::Characters::Base::LevelMainActorController;
using Codes::Levels::Common::Characters::Base::UnitController::BaseInputUnitController;
using Codes::Modules::InputSystem::GameInput;

namespace {

// Also implements the interaction interface, which lets it pass itself to RegisterCommand.
class TestActor : public LevelMainActorController, public Codes::Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(TestActor)
    int initCount = 0;
    int interactions = 0;
    // A release adds 0, so only presses are counted.
    void OnStartPerformInteraction(bool pressed) override { interactions += pressed ? 1 : 0; }

protected:
    // The base set-up runs first. The input component is then used without a null check, so a test
    // must assign inputController before the first step.
    void InitActor() override {
        LevelMainActorController::InitActor();
        ++initCount;
        inputController->RegisterCommand(*this);
        SwitchInputEnabled(true);
    }
};

}  // namespace

TEST(MainActorBase, InitActorRunsOnceAtStartAndRegisters) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Adam");
    auto& input = go.AddComponent<GameInput>();
    auto& actor = go.AddComponent<TestActor>();
    actor.inputController = &input;
    EXPECT_TRUE(actor.isSetMainActor);
    EXPECT_EQ(actor.GetInputController(), &input);
    e.step(3);
    EXPECT_EQ(actor.initCount, 1);
    ASSERT_NE(input.PlayerInputActions(), nullptr);
    // With the internal state on as well, the actions are enabled; the actor's own switch is then
    // enough to turn them off.
    input.SetInputInternalState(true);
    EXPECT_TRUE(input.PlayerInputActions()->enabled());
    actor.SwitchInputEnabled(false);
    EXPECT_FALSE(input.PlayerInputActions()->enabled());
}

// The unit has no input component, so the test passes if the switch simply returns without
// touching one.
TEST(MainActorBase, UnitWithoutInputIgnoresTheSwitch) {
    engine::HeadlessEngine e;
    auto& unit = engine::GameObject::Create("Crank").AddComponent<BaseInputUnitController>();
    EXPECT_EQ(unit.GetInputController(), nullptr);
    unit.SwitchInputEnabled(true);
}

// The main actor is the one that started last with isSetMainActor; a secondary actor leaves it.
TEST(MainActorBase, TheLastStartedMainActorWinsAndSecondaryOnesLeaveIt) {
    using Codes::Modules::GameManager;
    // Clears any main actor left by an earlier test. The reset at the end drops the pointer to
    // this test's actor while the engine that owns it is still alive.
    GameManager::ResetForTests();
    GameManager* manager = GameManager::Instance();
    engine::HeadlessEngine e;
    auto& first = engine::GameObject::Create("First").AddComponent<TestActor>();
    first.inputController = &first.gameObject().AddComponent<GameInput>();
    // Lets the first actor start alone, so that the second one is certain to start later.
    e.step(1);
    auto& second = engine::GameObject::Create("Second").AddComponent<TestActor>();
    second.inputController = &second.gameObject().AddComponent<GameInput>();
    auto& opponent = engine::GameObject::Create("Opponent").AddComponent<TestActor>();
    opponent.inputController = &opponent.gameObject().AddComponent<GameInput>();
    // Cleared before the step in which the opponent starts, since that is when the main actor is
    // set.
    opponent.isSetMainActor = false;
    e.step(1);
    EXPECT_EQ(manager->GetMainActor<TestActor>(), &second);
    EXPECT_EQ(opponent.initCount, 1) << "a secondary actor is set up all the same";
    EXPECT_EQ(first.initCount, 1);
    GameManager::ResetForTests();
}

// The game manager hands out the main actor's input component.
TEST(MainActorBase, TheGameManagerGivesTheMainActorsInput) {
    engine::HeadlessEngine e;
    Codes::Modules::GameManager::ResetForTests();
    // A local manager with the actor set by hand: no step runs here, so the actor's own start
    // plays no part.
    Codes::Modules::GameManager manager;
    EXPECT_EQ(manager.GetMainActorInput(), nullptr) << "no main actor";
    auto& go = engine::GameObject::Create("Adam");
    auto& input = go.AddComponent<GameInput>();
    auto& actor = go.AddComponent<TestActor>();
    actor.inputController = &input;
    manager.SetMainActor(&actor);
    EXPECT_EQ(manager.GetMainActorInput(), &input);
    // The manager reads the input from the actor at each request, so clearing the field shows at
    // once.
    actor.inputController = nullptr;
    EXPECT_EQ(manager.GetMainActorInput(), nullptr);
    manager.SetMainActor(&go.transform());  // not an input unit
    EXPECT_EQ(manager.GetMainActorInput(), nullptr);
}

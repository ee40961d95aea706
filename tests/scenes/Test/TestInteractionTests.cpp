/*
 * Plays one scene in a headless engine with queued key events as its input, and judges the outcome
 * by component state, positions and captured log lines. The stages build on each other: the hero
 * has to be in reach before the interact key means anything, and the walk has to end before the
 * input can come back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableHint.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

namespace {
// The change is only queued, so a caller steps the engine afterwards; a key pressed here needs a
// second call with false.
void Press(engine::Key key, bool down) { engine::InputSystem::Current().QueueKey(key, down); }
}  // namespace

// The player walks the hero to the cup by keyboard, its marker shows; one interact press logs the
// touch, walks him beside the cup with input off, and gives the input back after he arrived.
TEST(TestInteraction, WalkToTheCupAndTouchIt) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    engine::SceneManager::LoadSceneNow("TestInteraction");
    e.step(2);
    auto* hero = engine::GameObject::Find("Adam");
    auto* cup = engine::GameObject::Find("Cup");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(cup, nullptr);
    auto* input = hero->GetComponent<Codes::Modules::InputSystem::GameInput>();
    auto* actor = hero->GetComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    // Reads the actions anew at each call, so one lambda serves as both a check and a wait
    // condition.
    auto live = [&] { return input->PlayerInputActions() && input->PlayerInputActions()->enabled(); };
    ASSERT_TRUE(live());

    Press(engine::Key::D, true);
    // D stays down until the cup is counted, and its release stops the hero before x = 1.1,
    // leaving a stretch for the automatic walk.
    ASSERT_TRUE(e.stepUntil([&] { return actor->InteractableItemsCount() == 1; }, 400)) << "walked into reach";
    Press(engine::Key::D, false);
    e.step(2);
    auto* hint = cup->GetComponent<Codes::Modules::InteractableSystem::Hints::InteractableHint>();
    ASSERT_NE(hint->hintObject.get(), nullptr);
    EXPECT_TRUE(hint->hintObject->activeInHierarchy());
    EXPECT_LT(hero->transform().position().x, 1.1f) << "stopped short of the spot";

    Press(engine::Key::Space, true);
    e.step(2);
    Press(engine::Key::Space, false);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "interacts with [Cup]"));
    EXPECT_FALSE(live()) << "frozen for the walk";
    ASSERT_TRUE(e.stepUntil([&] { return log.Contains(engine::LogType::Info, "Adam stands by the cup"); }, 200));
    EXPECT_NEAR(hero->transform().position().x, 1.1f, 1e-4f);
    EXPECT_GT(hero->transform().localScale().x, 0.0f) << "turned to face the cup";
    EXPECT_FALSE(live());
    // At 60 frames a second 0.1 s is 6 frames, so the limit of 10 leaves a few to spare.
    ASSERT_TRUE(e.stepUntil(live, 10)) << "input back 0.1 s after arrival";
}

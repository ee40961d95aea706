// The state debug display: off without debug mode, and bound from its text template otherwise.
#include <gtest/gtest.h>

#include "Codes/Levels/Common/Fight/Actor/ActorStateDisplay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/text/WorldText.h"

using namespace Codes::Levels::Common::Fight;

namespace {

// Both tests share this setup, with the engine declared first so that it exists before the objects
// made in it.
struct Display : ::testing::Test {
    engine::HeadlessEngine e;
    // Never started and given no states, so it has no current state, which is why the display
    // shows "None" below.
    State::ActorStateMachine machine;
    // Two texts, each under a holder of its own: "Holder/CurrentStateText", "DataText".
    engine::Prefab textTemplate{"StateText", [](engine::GameObject& root) {
                                    // The state text sits one level under this holder, so its
                                    // holder can be scaled without changing the data text.
                                    auto& holder = engine::GameObject::Create("CurrentStateText", &root.transform());
                                    engine::GameObject::Create("Label", &holder.transform())
                                        .AddComponent<engine::WorldText>();
                                    engine::GameObject::Create("DataText", &root.transform())
                                        .AddComponent<engine::WorldText>();
                                }};

    // Returns a display on a child of the host, with debug mode still off.
    Actor::ActorStateDisplay& Make() {
        auto& host = engine::GameObject::Create("Host");
        auto& child = engine::GameObject::Create("_[StateDebugObject]", &host.transform());
        return child.AddComponent<Actor::ActorStateDisplay>();
    }
};

}  // namespace

TEST_F(Display, WithoutDebugModeTheDisplaySwitchesItselfOffWhateverIsPassed) {
    auto& display = Make();
    Actor::ActorProperty property;
    // Template, machine, property source and enemy flag are all valid here, so only the debug mode
    // can explain that nothing is bound.
    display.BindDisplay(&textTemplate, &machine, [&] { return &property; }, true);
    EXPECT_FALSE(display.enabled());
    EXPECT_EQ(display.transform().childCount(), 0);
    EXPECT_EQ(display.stateMachine, nullptr);
}

TEST_F(Display, InDebugModeItShowsNoneAndZerosAndShrinksAnEnemysStateText) {
    auto& display = Make();
    display.SetDebugMode(true);
    display.BindDisplay(nullptr, &machine, nullptr, false);  // no template: nothing happens
    EXPECT_EQ(display.stateMachine, nullptr);

    // The null property source is accepted and read as zeros, hence "0-0-0".
    display.BindDisplay(&textTemplate, &machine, nullptr, true);
    ASSERT_NE(display.StateTextElement(), nullptr);
    ASSERT_NE(display.DataTextElement(), nullptr);
    EXPECT_EQ(display.StateTextElement()->text(), "None");
    EXPECT_EQ(display.DataTextElement()->text(), "0-0-0");
    EXPECT_EQ(display.stateMachine, &machine);
    EXPECT_EQ(display.stateText->transform().parent()->localScale(), (engine::Vector3{0.75f, 0.75f, 0.75f}));

    // Bound again: the texts are made once.
    display.BindDisplay(&textTemplate, &machine, nullptr, false);
    // The one child is the template's root with both texts beneath it; a second copy would make
    // the count 2.
    EXPECT_EQ(display.transform().childCount(), 1);
}

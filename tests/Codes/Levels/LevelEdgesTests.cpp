// The levels' edges: once a level is played, each direction of "Move" (a, d, w, s) held 10 s
// leaves the main actor the player steers whole inside the frame, as the view check measures it
// (the part the player steers, else its body). A table over the levels whose ranges or walls
// keep their actor in: a range wider than the frame, or a street without its end walls, lets the
// actor walk out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Debugger/LevelViewCheck.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/input/InputSystem.h"

namespace {

using Codes::Debugger::LevelView;
using Codes::Debugger::ReadLevelView;

class LevelEdgesTest : public Tests::Levels::LevelScenarioFixture {};

const LevelView::Target* SteeredActor(const LevelView& view) {
    for (const auto& t : view.targets)
        if (t.mainActor) return &t;
    return nullptr;
}

TEST_F(LevelEdgesTest, EachHeldDirectionKeepsTheMainActorInTheFrame) {
    const struct {
        const char* scene;
        const char* actor;
        double seconds;  // each key's hold: long enough to cross the view
        int keysInPlay;  // how many of the holds end before the level does
    } cases[] = {{"L002", "PrepareBreakfastHand", 2.5, 3}, {"L003", "Adam", 10.0, 4}, {"L011", "Adam", 10.0, 4}, {"L013", "Adam", 10.0, 4}, {"L014", "RightHand", 4.0, 4}, {"L023", "AdamLeftHand", 3.0, 4}, {"L034", "Adam", 10.0, 4}};
    const struct {
        engine::Key key;
        const char* name;
    } keys[] = {{engine::Key::A, "a"}, {engine::Key::D, "d"}, {engine::Key::W, "w"}, {engine::Key::S, "s"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        LoadLevel(c.scene);
        // In play: the main actor takes the player's input.
        ASSERT_TRUE(StepUntil([] { return SteeredActor(ReadLevelView()) != nullptr; }, 60)) << "the player never steers a main actor";
        // Each key held while the level is still played: a short level ends before the last keys.
        int held = 0;
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string("held ") + k.name);
            engine::InputSystem::Current().QueueKey(k.key, true);
            StepSeconds(c.seconds);
            const LevelView view = ReadLevelView();
            engine::InputSystem::Current().QueueKey(k.key, false);
            StepSeconds(0.1);
            if (!Flow() || Flow()->IsInState("End") || Flow()->IsInState("Exit") || view.scene != c.scene) break;
            ++held;
            const auto* actor = SteeredActor(view);
            ASSERT_TRUE(actor) << "the main actor is still steered";
            EXPECT_EQ(actor->name, c.actor);
            ASSERT_FALSE(view.frame.Empty());
            EXPECT_TRUE(actor->rect.Inside(view.frame, 2.0f)) << actor->rect.Text() << " in the frame " << view.frame.Text();
        }
        EXPECT_GE(held, c.keysInPlay) << "the keys held while the level is played";
    }
}

}  // namespace

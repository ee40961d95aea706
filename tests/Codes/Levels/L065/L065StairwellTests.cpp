// Level "L065" headless: the fire-escape stairwell (threshold crossings stacking the linked floors
// 24 apart and hiding the rest, the maze's two outcomes, the floors put back on each entry, the
// flights' walkable edges and Adam's drawing order, the layer zone), the dark look there, Adam's
// skin by move input, and the money spot in the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Codes/Levels/L065/Container/Interaction/FireEscapeDoorInteractable.h"
#include "Codes/Levels/L065/Container/ViewController/CoworkerSpineController.h"
#include "Codes/Levels/L065/Container/ViewController/LobbyControllers.h"
#include "Codes/Levels/L065/Container/ViewController/StairwellControllers.h"
#include "Codes/Levels/L065/Container/WaitForElevatorContainer.h"
#include "Codes/Levels/L065/L065LevelFlow.h"
#include "Codes/Levels/L065/WaitForElevatorMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scenes/L065/L065Scene.h"

namespace {

using namespace Codes::Levels::L065;
using namespace Codes::Levels::L065::Container;
using namespace Codes::Levels::L065::Container::ViewController;

// Shared setup and readings for the stairwell tests. Load finds the level's objects and the
// helpers read through what it stored, so a test calls Load before any helper that touches floors.
// The tests call the handlers (OnThresholdCrossed, ToggleColliders, OnZoneEnter) themselves with a
// chosen collider, instead of walking Adam into the triggers.
class L065StairwellTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // A plain method rather than SetUp, so a test can call it again to start a second case on a
    // fresh level. It returns void because gtest's ASSERT macros can't be used in a function that
    // returns a value.
    void Load() {
        StartAchievements();
        LoadLevel("L065");
        flow = &Find<L065LevelFlow>();
        adam = &Find<WaitForElevatorMainActorController>();
        for (const char* name : {"FloorB3", "FloorB2", "Floor1F", "Floor2F", "Floor3F"}) {
            auto* go = engine::GameObject::Find(name);
            ASSERT_NE(go, nullptr) << name;
            floors[name] = go->GetComponent<FireEscapeFloorController>();
        }
        // The collider the stairs and thresholds react to. It is distinct from the one on Adam's
        // own object, which the tests use as the body that must be ignored there.
        stairFeet = engine::GameObject::Find("AdamStairDetector")->GetComponent<engine::Collider2D>();
    }
    // The named parameter is an lvalue inside, so callers can pass a temporary command straight
    // in.
    template <class C>
    void Send(C&& command) {
        WaitForElevatorContainer::Container()->SendCommand(command);
    }
    // The short step lets the level act on the new standing place before a test reads or changes
    // the floors.
    void EnterStairwell() {
        Send(Command::ChangeStandingPlaceCommand(EStandingPlace::StairsRoom));
        StepSeconds(0.05);
    }
    // Lists the floors from lowest to highest, whatever their current heights, so a caller
    // expecting another order has to sort both sides before comparing.
    std::vector<std::string> ShownFloors() {
        std::vector<std::string> shown;
        for (const char* name : {"FloorB3", "FloorB2", "Floor1F", "Floor2F", "Floor3F"})
            if (floors[name]->gameObject().activeSelf()) shown.push_back(name);
        return shown;
    }
    // The name must be one of the five that Load registered: operator[] would insert a null
    // pointer for any other, and it would be dereferenced at once.
    float Y(const char* name) { return floors[name]->transform().position().y; }
    // Reads the edge object's own active flag, so it tells how the flight was switched and not
    // whether its floor is shown.
    bool Walkable(const char* name) { return floors[name]->stairs->edgeColliders->gameObject().activeSelf(); }
    // Counts over the log so far, so an expected number includes the lines that earlier steps of
    // the same test produced.
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }

    engine::Ref<L065LevelFlow> flow;
    engine::Ref<WaitForElevatorMainActorController> adam;
    // Not owned: the components belong to the loaded level, and a second Load overwrites all five
    // entries.
    std::map<std::string, FireEscapeFloorController*> floors;
    engine::Collider2D* stairFeet = nullptr;
};

// The two cases mirror each other around 1F. With 1F at y, the normal outcome puts 2F at y + 24
// and B2 at y - 24; the reversed one swaps them.
TEST_F(L065StairwellTest, ACrossingStacksTheLinkedFloorsTwentyFourApartAndHidesTheRest) {
    struct Case {
        int outcome;  // of the maze floor 1F: 1 normal, 0 reversed
        const char* above;
        const char* below;
    };
    for (const auto& c : std::vector<Case>{{1, "Floor2F", "FloorB2"}, {0, "FloorB2", "Floor2F"}}) {
        Load();
        EnterStairwell();
        auto& f1 = *floors["Floor1F"];
        // Forces the outcome so the random roll plays no part. It has to come before the crossing,
        // which places the neighbours by the links set here.
        f1.ApplyShuffle(c.outcome);
        f1.OnThresholdCrossed(*stairFeet);
        StepSeconds(0.05);
        // Read after the crossing, so the checks hold relative to 1F wherever it stands.
        const float y = Y("Floor1F");
        EXPECT_FLOAT_EQ(Y(c.above), y + 24.0f) << c.outcome;
        EXPECT_FLOAT_EQ(Y(c.below), y - 24.0f) << c.outcome;
        auto shown = ShownFloors();
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> expected{"Floor1F", c.above, c.below};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << c.outcome;
        // The flights' links must follow the shuffled floors as well. They are checked from both
        // sides: 1F's flight points up to the upper one, and the lower one points up to 1F's.
        EXPECT_EQ(f1.stairs->stairsAbove.get(), floors[c.above]->stairs.get());
        EXPECT_EQ(floors[c.below]->stairs->stairsAbove.get(), f1.stairs.get());
        EXPECT_TRUE(Walkable("Floor1F"));
        EXPECT_FALSE(floors[c.above]->stairs->edgeColliders->gameObject().activeSelf());
        EXPECT_TRUE(Logged(std::string("    The floor above is: ") + c.above));
        EXPECT_TRUE(Logged(std::string("    The floor below is: ") + c.below));
    }
}

TEST_F(L065StairwellTest, OnlyAStairColliderCrossesAThresholdAndTheSameCrossingTwiceCountsNoFloor) {
    Load();
    EnterStairwell();
    auto& stranger = engine::GameObject::Create("Stranger").AddComponent<engine::CircleCollider2D>();
    floors["Floor2F"]->OnThresholdCrossed(stranger);
    floors["Floor2F"]->OnThresholdCrossed(*adam->gameObject().GetComponent<engine::Collider2D>());
    StepSeconds(0.05);
    // Neither collider may leave a trace: no crossing is logged, and since a crossing hides the
    // unlinked floors, all five still being shown confirms it.
    EXPECT_EQ(Count("Threshold crossed for floor:"), 0u);
    EXPECT_EQ(ShownFloors().size(), 5u);
    // From the lobby the first floor Adam can cross is 1F: one from the counter's start.
    floors["Floor1F"]->OnThresholdCrossed(*stairFeet);
    // The repeat is still logged, hence two lines below, but the floor counter stays at 1.
    floors["Floor1F"]->OnThresholdCrossed(*stairFeet);
    StepSeconds(0.1);
    EXPECT_EQ(adam->curFloorNum, 1);
    EXPECT_EQ(Count("Threshold crossed for floor: Floor1F"), 2u);
    EXPECT_EQ(Count("Achievement: L065_A0 is unlocked!"), 0u);
    // B2's flight comes up at 1F: that crossing counts two floors.
    floors["FloorB2"]->OnThresholdCrossed(*stairFeet);
    floors["Floor1F"]->OnThresholdCrossed(*stairFeet);
    StepSeconds(0.1);
    EXPECT_EQ(Count("Achievement: L065_A0 is unlocked!"), 2u);  // leaving 1F for B2, then coming back
}

// The landing point must already lie inside the floor's trigger. The floors are checked where the
// level built them, without entering the stairwell first.
TEST_F(L065StairwellTest, TheStairwellsDoorsLeaveAdamInsideTheThresholdOfTheirOwnFloor) {
    Load();
    struct Case {
        const char* door;
        const char* floor;
    };
    for (const auto& c : std::vector<Case>{{"DoorL1ToStairs", "Floor1F"}, {"DoorB3ToStairs", "FloorB3"}}) {
        auto* go = engine::GameObject::Find(c.door);
        ASSERT_NE(go, nullptr) << c.door;
        const auto at = go->GetComponent<Interaction::FireEscapeDoorInteractable>()->afterSceneChangeTarget->position();
        auto* threshold = floors[c.floor]->thresholdTrigger.get();
        // Tests the target position itself as a point, not the extent of Adam's collider around
        // it.
        EXPECT_TRUE(threshold->OverlapPoint({at.x, at.y})) << c.door;
    }
}

TEST_F(L065StairwellTest, TheShufflerReRollsOnlyTheMazeFloorAndEachOutcomeShowsItsHint) {
    Load();
    EnterStairwell();
    auto& f1 = *floors["Floor1F"];
    f1.ApplyShuffle(0);
    EXPECT_TRUE(f1.reversed);
    EXPECT_TRUE(f1.downHint->gameObject().activeSelf());
    EXPECT_FALSE(f1.upHint->gameObject().activeSelf());
    EXPECT_EQ(f1.linkedAbove.get(), floors["FloorB2"]);
    EXPECT_TRUE(Logged("Reversed maze floor: Floor1F"));
    f1.ApplyShuffle(1);
    EXPECT_FALSE(f1.reversed);
    EXPECT_TRUE(f1.upHint->gameObject().activeSelf());
    EXPECT_EQ(f1.linkedAbove.get(), floors["Floor2F"]);
    EXPECT_TRUE(Logged("Normalized maze floor: Floor1F"));
    // Crossing the shuffler rolls the maze floor once, and nothing moves until the next crossing.
    const float y1 = Y("Floor1F");
    floors["Floor2F"]->OnThresholdCrossed(*stairFeet);
    StepSeconds(0.05);
    // Two lines come from the ApplyShuffle calls above and the third from the roll. The fragment
    // matches both the "Reversed" and the "Normalized" line, so the count holds whichever way the
    // roll falls.
    EXPECT_EQ(Count("maze floor: Floor1F"), 3u);
    EXPECT_EQ(Count("maze floor: Floor2F"), 0u);
    // 2F's own link down stays on 1F after either roll; the shuffle changes the links of 1F.
    EXPECT_EQ(floors["Floor2F"]->linkedBelow.get(), floors["Floor1F"]);
    // As built, 1F is already 24 below 2F, so this crossing has no reason to shift it, and the
    // roll by itself changes links, not heights.
    EXPECT_FLOAT_EQ(Y("Floor1F"), y1);
}

TEST_F(L065StairwellTest, EachEntryPutsTheFloorsBackWhereTheyWereBuiltAndKeepsTheMazesOutcome) {
    Load();
    EnterStairwell();
    auto& f1 = *floors["Floor1F"];
    f1.ApplyShuffle(0);
    f1.OnThresholdCrossed(*stairFeet);
    StepSeconds(0.05);
    // B2 is built one step above B3, but the reversed crossing has put it above 1F. Without this
    // check the test could pass with floors that had never moved.
    ASSERT_NE(Y("FloorB2"), Scenes::L065::kStairsB3Y + 24.0f);
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::L1));
    StepSeconds(0.05);
    // The crossing left three floors shown; leaving the stairwell brings back the two hidden ones.
    EXPECT_EQ(ShownFloors().size(), 5u);
    EnterStairwell();
    const char* names[] = {"FloorB3", "FloorB2", "Floor1F", "Floor2F", "Floor3F"};
    // The array runs from the lowest floor up, so the index gives the built height: Floor2F has i
    // = 3 and belongs at kStairsB3Y + 72.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Y(names[i]), Scenes::L065::kStairsB3Y + 24.0f * static_cast<float>(i)) << names[i];
    // The reset covers positions, not the maze: 1F stays reversed with B2 linked above, even
    // though B2 is again standing below it.
    EXPECT_TRUE(f1.reversed);
    EXPECT_EQ(f1.linkedAbove.get(), floors["FloorB2"]);
}

TEST_F(L065StairwellTest, AFlightsEndsMakeItTheOnlyWalkableOneAndItsTriggersSetAdamsDrawingOrder) {
    Load();
    EnterStairwell();
    auto& stairs = *floors["Floor1F"]->stairs;
    auto& group = *adam->adamSortingGroup;
    auto& body = *adam->gameObject().GetComponent<engine::Collider2D>();
    // Only the stair collider counts.
    stairs.ToggleColliders(body);
    stairs.ApplyAdamSortingOrder(body, true);
    // Adam's body changed nothing: the neighbour's edges are still on and the drawing order is
    // still 10.
    EXPECT_TRUE(Walkable("FloorB2"));
    EXPECT_EQ(group.sortingOrder(), 10);
    struct Step {
        const char* trigger;
        int order;
        bool ownWalkable, neighboursWalkable;
    };
    // Up the flight from its lower end; then the middle triggers while the neighbours walk.
    for (const auto& s : std::vector<Step>{{"Floor1FLowerFront", 45, true, false}, {"Floor1FCenterBack", 0, true, false}}) {
        auto* t = engine::GameObject::Find(s.trigger);
        ASSERT_NE(t, nullptr);
        // The side comes from the trigger's name: "Floor1FLowerFront" gives true and order 45,
        // "Floor1FCenterBack" gives false and order 0.
        const bool front = std::string(s.trigger).find("Front") != std::string::npos;
        stairs.ApplyAdamSortingOrder(*stairFeet, front);
        // Just the flight's end switches the edges. The centre step skips this call, so its
        // walkable values are those left by the step before, which shows that the drawing order
        // changes without touching them.
        if (std::string(s.trigger).find("Lower") != std::string::npos) stairs.ToggleColliders(*stairFeet);
        StepSeconds(0.02);
        EXPECT_EQ(group.sortingOrder(), s.order) << s.trigger;
        EXPECT_EQ(Walkable("Floor1F"), s.ownWalkable) << s.trigger;
        EXPECT_EQ(Walkable("FloorB2"), s.neighboursWalkable) << s.trigger;
        EXPECT_EQ(Walkable("Floor2F"), s.neighboursWalkable) << s.trigger;
    }
    // A flight without links turns its own edges on and touches nothing else.
    auto& top = *floors["Floor3F"]->stairs;
    top.stairsAbove = nullptr;
    top.stairsBelow = nullptr;
    // Switched off first, so that finding them on afterwards proves the toggle did it.
    top.edgeColliders->gameObject().SetActive(false);
    top.ToggleColliders(*stairFeet);
    EXPECT_TRUE(Walkable("Floor3F"));
    // 1F's edges were left on by the loop above and must survive a toggle on an unlinked flight.
    EXPECT_TRUE(Walkable("Floor1F"));
}

TEST_F(L065StairwellTest, TheAlcoveZoneTakesAdamAndACoworkerToTheRearLayerAndBack) {
    Load();
    auto& zone = Find<LayerChangerController>();
    auto& adamBody = *adam->gameObject().GetComponent<engine::Collider2D>();
    zone.OnZoneEnter(*stairFeet);  // a part of Adam without the layer changer: nothing
    EXPECT_EQ(adam->adamSortingGroup->sortingLayerName(), "Middle");
    zone.OnZoneEnter(adamBody);
    EXPECT_EQ(adam->adamSortingGroup->sortingLayerName(), "Background");
    zone.OnZoneExit(adamBody);
    EXPECT_EQ(adam->adamSortingGroup->sortingLayerName(), "Middle");
    auto* coworker = engine::GameObject::Find("Coworker1");
    auto& c = *coworker->GetComponent<CoworkerSpineController>();
    auto& cBody = *coworker->GetComponent<engine::Collider2D>();
    zone.OnZoneEnter(cBody);
    EXPECT_EQ(c.sortingGroup->sortingLayerName(), "Background");
    // The zone exit must restore the layer even for a coworker whose rigidbody is no longer
    // simulated.
    coworker->GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
    zone.OnZoneExit(cBody);
    EXPECT_EQ(c.sortingGroup->sortingLayerName(), "Middle");
}

TEST_F(L065StairwellTest, AdamIsDrawnWithHisDarkMaterialExactlyWhileInTheStairwell) {
    Load();
    auto* over = adam->overrideSpineMaterial.get();
    ASSERT_NE(over, nullptr);
    ASSERT_NE(over->replacementMaterial, nullptr);
    ASSERT_NE(over->originalMaterial, nullptr);
    auto* skeleton = over->_skeletonAnimation.get();
    ASSERT_NE(skeleton, nullptr);
    StepSeconds(0.1);
    // Overrides are looked up by the original material, so that is the key asked for here and
    // below, not the replacement.
    EXPECT_FALSE(skeleton->HasMaterialOverride(over->originalMaterial));
    ASSERT_FALSE(skeleton->drawList().parts.empty());
    EXPECT_EQ(skeleton->drawList().parts[0].material, over->originalMaterial);
    EnterStairwell();
    EXPECT_TRUE(skeleton->HasMaterialOverride(over->originalMaterial));
    // The draw list is read after a further step, so the test covers what is drawn and not just
    // the registered override.
    StepSeconds(0.05);
    EXPECT_EQ(skeleton->drawList().parts[0].material, over->replacementMaterial);
    EXPECT_LT(over->replacementMaterial->color().r, 0.6f);
    EXPECT_EQ(adam->adamShadow->color(), adam->inDarknessShadowColor);
    // Leaves for B3 rather than the lobby: the normal look must return on that floor too.
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::B3));
    StepSeconds(0.05);
    EXPECT_FALSE(skeleton->HasMaterialOverride(over->originalMaterial));
    EXPECT_EQ(adam->adamShadow->color(), adam->defaultShadowColor);
}

TEST_F(L065StairwellTest, StandingStillBeforeTheLiftShowsHisBackAndAnyOtherMoveHisFront) {
    Load();
    // The cases start once the flow has reached Interaction, since they need Adam to answer to
    // move input.
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    auto* spine = adam->GetAdamSpineController();
    ASSERT_NE(spine, nullptr);
    struct Case {
        bool inFront;
        engine::Vector2 move;
        bool locked;
        const char* skin;
        bool walks;
    };
    // The back skin needs both conditions, in front of the lift and no movement. The last row
    // separates look from motion: a locked Adam given a move keeps the front skin but stays where
    // he is.
    const std::vector<Case> cases = {
        {true, {0, 0}, false, WaitForElevatorMainActorController::kBackSkin, false},
        {true, {1, 0}, false, WaitForElevatorMainActorController::kFrontSkin, true},
        {false, {0, 0}, false, WaitForElevatorMainActorController::kFrontSkin, false},
        {false, {-1, 0}, true, WaitForElevatorMainActorController::kFrontSkin, false},
    };
    for (const auto& c : cases) {
        Send(Command::AdamInFrontOfElevatorCommand(c.inFront));
        // Brings Adam to rest before the lock and the start position are set, so no movement from
        // the previous case enters the measurement.
        adam->PerformMove({0, 0});
        StepSeconds(0.1);
        adam->ToggleMovementLockout(c.locked);
        const float x = adam->transform().position().x;
        adam->PerformMove(c.move);
        // Checked before any time is stepped: PerformMove must set the skin within the call.
        EXPECT_EQ(spine->skinBaseName, c.skin) << c.inFront << " " << c.move.x;
        StepSeconds(0.3);
        // Walking means more than 0.2 units covered in the 0.3 s just stepped, in either
        // direction.
        EXPECT_EQ(std::abs(adam->transform().position().x - x) > 0.2f, c.walks) << c.inFront << " " << c.move.x;
        adam->ToggleMovementLockout(false);
        adam->PerformMove({0, 0});
        StepSeconds(0.1);
    }
}

TEST_F(L065StairwellTest, TheMoneySpotOpensItsBubbleAfterTwoSecondsHoldsAdamThreeAndWalksHimBack) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 10));
    StepSeconds(0.1);
    auto& money = Find<MoneyBubbleController>();
    auto& body = *adam->gameObject().GetComponent<engine::Collider2D>();
    // Out again after 1.5 s: nothing.
    money.OnZoneEntered(body);
    StepSeconds(1.5);
    money.OnZoneExited(body);
    // 1.5 s inside plus 1 s outside makes 2.5 s, past the 2 s delay, so a timer that kept running
    // after the exit would have opened the bubble by now.
    StepSeconds(1.0);
    EXPECT_FALSE(money.moneyBubble->open);
    EXPECT_FALSE(adam->movementLocked);
    // Not on the lobby floor: nothing.
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::B3));
    money.OnZoneEntered(body);
    // Longer than the 2 s delay, so a closed bubble here is due to the standing place and not to a
    // short wait.
    StepSeconds(2.5);
    EXPECT_FALSE(money.moneyBubble->open);
    Send(Command::ChangeStandingPlaceCommand(EStandingPlace::L1));
    StepSeconds(0.1);
    // A stay of 2 s: the bubble, 3 s without walking, then the walk to the reset spot.
    const double entered = Now();
    money.OnZoneEntered(body);
    ASSERT_TRUE(StepUntil([&] { return money.moneyBubble->open; }, 3));
    EXPECT_NEAR(Now() - entered, 2.0, 0.05);
    EXPECT_TRUE(adam->movementLocked);
    const float x = adam->transform().position().x;
    // A move given during the hold must have no effect: after a second Adam is within 0.05 units
    // of where he stood.
    adam->PerformMove({1, 0});
    StepSeconds(1.0);
    EXPECT_NEAR(adam->transform().position().x, x, 0.05);
    // Clears the held input, so that it can't carry Adam away from the reset spot once the lock
    // ends.
    adam->PerformMove({0, 0});
    ASSERT_TRUE(StepUntil([&] { return !money.moneyBubble->open; }, 3));
    // Measured from the entry: 2 s until the bubble opens plus 3 s of it being open.
    EXPECT_NEAR(Now() - entered, 5.0, 0.1);
    // The lock is waited for separately from the bubble, because the walk back comes after it
    // closes; the position is compared once Adam is free again.
    ASSERT_TRUE(StepUntil([&] { return !adam->movementLocked; }, 10));
    const auto spot = money.resetWalk->transform().position();
    EXPECT_NEAR(adam->transform().position().x, spot.x, 0.3);
    EXPECT_NEAR(adam->transform().position().y, spot.y, 0.3);
}

}  // namespace

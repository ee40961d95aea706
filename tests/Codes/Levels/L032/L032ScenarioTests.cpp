// Level "L032" played headless and seeded: the opening's timing, the window's frames, the
// street's clock and sections, the parents' questions, the suitcase's sequences, the items'
// stacking order and the search hand's reach and hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"
#include "Codes/Levels/L032/Container/Interaction/DriveInteractables.h"
#include "Codes/Levels/L032/Container/ViewController/DriveControllers.h"
#include "Codes/Levels/L032/DriveToAirportMainActorController.h"
#include "Codes/Levels/L032/FindItemHandController.h"
#include "Codes/Levels/L032/L032LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L032/L032Scene.h"

namespace {

using namespace Codes::Levels::L032;
using namespace Codes::Levels::L032::Container;
using namespace Codes::Levels::L032::Container::Interaction;
using namespace Codes::Levels::L032::Container::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

constexpr float kFrame = 1.0f / 60.0f;

class L032ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L032");
        flow = engine::FindObjectOfType<L032LevelFlow>();
        hand = engine::FindObjectOfType<DriveToAirportMainActorController>();
        finder = engine::FindObjectOfType<FindItemHandController>();
        glass = engine::FindObjectOfType<CarWindowController>();
        street = engine::FindObjectOfType<StreetViewController>();
        parents = engine::FindObjectOfType<ParentsController>();
        suitcase = engine::FindObjectOfType<InCarSuitcaseController>();
        tracker = engine::FindObjectOfType<SuitcaseItemsTracker>();
        ASSERT_TRUE(flow && hand && finder && glass && street && parents && suitcase && tracker);
    }
    template <class C>
    void Send(C&& command) {
        DriveToAirportContainer::Container()->SendCommand(command);
    }
    template <class T>
    std::shared_ptr<int> Count() {
        auto n = std::make_shared<int>(0);
        DriveToAirportContainer::Container()->RegisterEvent(SimpleEvent<T>::Create([n](Sender, const T&) { ++*n; }));
        return n;
    }
    Model::DriveToAirportModel& Model() { return *LiveModel(); }
    SuitcaseItemInteractable* Item(EItemType type) {
        for (auto& r : tracker->items)
            if (r && r->GetItemType() == type) return r.get();
        return nullptr;
    }
    float GlassY() const { return glass->transform().localPosition().y; }
    void SetGlassY(float y) {
        auto p = glass->transform().localPosition();
        glass->transform().SetLocalPosition({p.x, y, p.z});
    }

    L032LevelFlow* flow = nullptr;
    DriveToAirportMainActorController* hand = nullptr;
    FindItemHandController* finder = nullptr;
    CarWindowController* glass = nullptr;
    StreetViewController* street = nullptr;
    ParentsController* parents = nullptr;
    InCarSuitcaseController* suitcase = nullptr;
    SuitcaseItemsTracker* tracker = nullptr;
};

// The opening: "Interaction" comes exactly introDuration after "Introduction", with ToLeft; the
// car hand has its input back 1 s + 1 s later; the model starts from its constructor's values.
TEST_F(L032ScenarioTest, OpeningTurnsToTheCarAndTheHandTakesOverTwoSecondsLater) {
    Load();
    EXPECT_EQ(Model().SplitScreen.Value(), ESplitScreen::ToRight);
    EXPECT_EQ(Model().QuestionedItem, EItemType::Wallet);
    EXPECT_FALSE(hand->IsInputOn());
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    EXPECT_NEAR(Now(), Scenes::L032::kIntroDuration, 2 * kFrame);
    EXPECT_EQ(Model().SplitScreen.Value(), ESplitScreen::ToLeft);
    StepSeconds(1.9);
    EXPECT_FALSE(hand->IsInputOn()) << "the wait and the glide come first";
    StepSeconds(0.2);
    EXPECT_TRUE(hand->IsInputOn());
}

// The glass, frame by frame: every test reads the height at the frame's start.
TEST_F(L032ScenarioTest, WindowDropsAtTheTopWithEitherButtonAndSixPassesUnlockOnce) {
    Load();
    auto* up = glass->upButton.get();
    auto* down = glass->downButton.get();
    ASSERT_TRUE(up && down);
    // Only down held with the glass at its top still drops the dropping (it moves down).
    SetGlassY(glass->topPositionY);
    down->isPressed = true;
    glass->MoveWindow(kFrame);
    EXPECT_TRUE(glass->hasBirdPooped);
    EXPECT_LT(GlassY(), glass->topPositionY);
    down->isPressed = false;
    // One pass: above the band's top, then below its bottom.
    auto pass = [&] {
        up->isPressed = true;
        down->isPressed = false;
        SetGlassY(glass->birdPoopSmudgeTopY + 0.5f);
        glass->MoveWindow(kFrame);
        up->isPressed = false;
        down->isPressed = true;
        SetGlassY(glass->birdPoopSmudgeBottomY - 0.5f);
        glass->MoveWindow(kFrame);
        down->isPressed = false;
    };
    for (int i = 0; i < 5; ++i) pass();
    EXPECT_EQ(glass->WipeStepsLeft(), 1);
    EXPECT_FALSE(Logged("Achievement: L032_A0"));
    pass();
    EXPECT_EQ(glass->WipeStepsLeft(), 0);
    pass();
    pass();
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("L032: wipe 6 of 6").size(), 1u);
    EXPECT_TRUE(Unlocked("L032_A0"));
}

TEST_F(L032ScenarioTest, WindowPassesBeforeTheDropAreUsedUpAndTheTunnelStopsTheDrop) {
    Load();
    auto* up = glass->upButton.get();
    auto* down = glass->downButton.get();
    up->isPressed = true;
    SetGlassY(glass->birdPoopSmudgeTopY + 0.5f);
    glass->MoveWindow(kFrame);
    up->isPressed = false;
    down->isPressed = true;
    SetGlassY(glass->birdPoopSmudgeBottomY - 0.5f);
    glass->MoveWindow(kFrame);
    EXPECT_FALSE(glass->hasPassedSmudgeTop) << "the pass is used up";
    EXPECT_EQ(glass->WipeStepsLeft(), 6) << "for nothing: no dropping yet";
    down->isPressed = false;
    // No button held: nothing moves, nothing is tested.
    SetGlassY(glass->topPositionY);
    glass->MoveWindow(kFrame);
    EXPECT_FALSE(glass->hasBirdPooped);
    Send(Command::HasReachedTunnelCommand());
    up->isPressed = true;
    glass->MoveWindow(kFrame);
    EXPECT_FALSE(glass->hasBirdPooped);
    up->isPressed = false;
}

// The street: never more than two sections; at the tunnel none is made or removed, both go 4 s
// later, and "End" comes once, 8 s after the tunnel, after ToLeft has reached everyone.
TEST_F(L032ScenarioTest, StreetKeepsTwoSectionsAndEndsTheLevelEightSecondsAfterTheTunnel) {
    Load();
    int most = 0;
    for (int i = 0; i < 600; ++i) {
        StepSeconds(kFrame);
        most = std::max(most, street->SectionCount());
    }
    EXPECT_EQ(most, 2);
    auto ends = Count<Event::NotifyEndLevelArgs>();
    auto tunnels = Count<Event::NotifyReachedTunnelArgs>();
    street->ReachTunnel();
    EXPECT_EQ(*tunnels, 1);
    EXPECT_EQ(Model().SplitScreen.Value(), ESplitScreen::ToLeft);
    EXPECT_TRUE(hand->hasReachedTunnel) << "the tunnel reached the hand before ToLeft";
    const int sections = street->SectionCount();
    StepSeconds(3.9);
    EXPECT_EQ(street->SectionCount(), sections) << "none made or removed in the tunnel";
    StepSeconds(0.2);
    EXPECT_EQ(street->SectionCount(), 0);
    StepSeconds(3.8);
    EXPECT_EQ(*ends, 0);
    StepSeconds(0.3);
    EXPECT_EQ(*ends, 1);
    EXPECT_TRUE(flow->IsInState("End") || flow->IsInState("Exit"));
    StepSeconds(3.0);
    EXPECT_EQ(*ends, 1);
}

// The split and the parents: the suitcase marker opens the split once; Mom asks 1.5 s after it;
// leaving mid-question closes her bubble at once; the last find unlocks "L032_A1" 5.5 s later.
TEST_F(L032ScenarioTest, ParentsAskCloseOnLeavingAndUnlockFiveAndAHalfSecondsAfterTheLastFind) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    StepSeconds(1.4);
    EXPECT_FALSE(parents->IsBubbleOpen());
    StepSeconds(0.2);
    EXPECT_TRUE(parents->IsBubbleOpen());
    EXPECT_TRUE(Logged("L032: Mom asks for the Wallet"));
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
    EXPECT_FALSE(parents->IsBubbleOpen()) << "leaving closes it at once";
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    StepSeconds(2.0);
    Send(Command::FoundCorrectItemCommand());
    StepSeconds(1.4);
    EXPECT_EQ(Model().QuestionedItem, EItemType::Wallet);
    StepSeconds(0.2);
    EXPECT_EQ(Model().QuestionedItem, EItemType::Passport);
    StepSeconds(1.5);
    Send(Command::FoundCorrectItemCommand());
    StepSeconds(2.4);
    EXPECT_NE(Model().QuestionedItem, EItemType::None);
    StepSeconds(0.2);
    EXPECT_EQ(Model().QuestionedItem, EItemType::None);
    StepSeconds(2.7);
    EXPECT_FALSE(Logged("Achievement: L032_A1"));
    StepSeconds(0.5);
    StepSeconds(1.0);
    EXPECT_TRUE(Unlocked("L032_A1"));
}

// The suitcase: the first ToRight does not animate; the close waits 1 s after leaving and runs
// only once the open has finished.
TEST_F(L032ScenarioTest, SuitcaseOpensOnTheSplitAndClosesOnlyAfterTheOpenFinished) {
    Load();
    StepSeconds(1.5);
    EXPECT_FALSE(suitcase->IsSequenceRunning());
    EXPECT_FALSE(suitcase->isSuitcaseOpen);
    EXPECT_EQ(suitcase->StretchAmount(), 0.0f);
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    EXPECT_TRUE(suitcase->IsSequenceRunning());
    StepSeconds(0.1);
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
    StepSeconds(0.75);
    EXPECT_TRUE(suitcase->isSuitcaseOpen) << "the open ends at 0.8 s";
    StepSeconds(0.3);
    EXPECT_TRUE(suitcase->IsSequenceRunning()) << "the close started 1 s after leaving";
    StepSeconds(0.8);
    EXPECT_FALSE(suitcase->isSuitcaseOpen);
    // Leaving before the open has finished: the close at +1 s finds it not open yet.
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    StepSeconds(0.1);
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    StepSeconds(1.05);
    EXPECT_TRUE(suitcase->isSuitcaseOpen);
}

// The tracker: the scene's 12 items, 3 of them named, are dealt 1..3 to the named ones and
// 4..12 to the fillers; every grab lifts the item on top; the grab that would give 41 renumbers
// all to 1..n in their stacking order, the grabbed item on top; names carry the order.
TEST_F(L032ScenarioTest, TrackerDealsNamedItemsUnderFillersAndRepacksPastForty) {
    Load();
    const int n = static_cast<int>(tracker->items.size());
    ASSERT_EQ(n, 12);
    EXPECT_EQ(tracker->GetHighestOrder(), n);
    int named = 0;
    std::vector<int> dealt;
    for (auto& r : tracker->items) {
        const int order = r->GetSortingOrder();
        dealt.push_back(order);
        if (r->GetItemType() == EItemType::Normal) {
            EXPECT_GE(order, 4) << r->baseName;
        } else {
            ++named;
            EXPECT_LE(order, 3) << r->baseName;
        }
        EXPECT_EQ(r->gameObject().name(), r->baseName + ", order: " + std::to_string(order));
    }
    EXPECT_EQ(named, 3);
    std::sort(dealt.begin(), dealt.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(dealt[static_cast<size_t>(i)], i + 1) << "each order once";
    engine::RaycastHit2D hit;
    int grabs = 0;
    while (tracker->GetHighestOrder() < 40) {
        auto* item = tracker->items[static_cast<size_t>(grabs % n)].get();
        const int before = tracker->GetHighestOrder();
        item->InteractWith(hit, nullptr);
        item->BeReleased();
        ++grabs;
        EXPECT_EQ(tracker->GetHighestOrder(), before + 1);
        EXPECT_EQ(item->GetSortingOrder(), tracker->GetHighestOrder());
    }
    auto* last = Item(EItemType::Wallet);
    last->InteractWith(hit, nullptr);
    EXPECT_EQ(tracker->GetHighestOrder(), n) << "41 renumbers";
    EXPECT_EQ(last->GetSortingOrder(), n) << "the grabbed item on top";
    std::vector<int> orders;
    for (auto& r : tracker->items) orders.push_back(r->GetSortingOrder());
    for (int i = 0; i < n; ++i) EXPECT_EQ(orders[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(last->gameObject().name(), last->baseName + ", order: " + std::to_string(n));
    EXPECT_FLOAT_EQ(last->transform().localPosition().z, SuitcaseItemInteractable::kDepthPerOrder * static_cast<float>(n)) << "the depth follows the order";
}

// A grab punches the item's scale only when it lies right of local x 0.97 (kept as written).
TEST_F(L032ScenarioTest, GrabPunchesOnlyItemsRightOfTheMark) {
    Load();
    engine::RaycastHit2D hit;
    struct Case {
        float x;
        bool punches;
    };
    for (const Case& c : {Case{0.5f, false}, Case{2.0f, true}}) {
        auto* item = Item(EItemType::Umbrella);
        const auto p = item->transform().localPosition();
        item->transform().SetLocalPosition({c.x, p.y, p.z});
        item->InteractWith(hit, nullptr);
        StepSeconds(0.05);
        const bool changed = std::abs(item->transform().localScale().x - 1.0f) > 1e-4f;
        EXPECT_EQ(changed, c.punches) << "at x " << c.x;
        StepSeconds(0.4);
        EXPECT_NEAR(item->transform().localScale().x, 1.0f, 1e-3f);
        finder->ReleaseItem();  // the hand took it (the grab announces it): its release lets it go
        EXPECT_FALSE(item->isPicked);
        StepSeconds(0.4);
    }
}

// The search hand: an item announced while one is held is ignored; a release during the reach
// cancels it; after every question (None) no grab celebrates.
TEST_F(L032ScenarioTest, SearchHandHoldsTheFirstItemOnlyAndNoneNeverCelebrates) {
    Load();
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    StepSeconds(0.2);
    auto* filler = Item(EItemType::Normal);
    auto* passport = Item(EItemType::Passport);
    finder->OnPickItem(filler);
    finder->OnPickItem(passport);
    EXPECT_EQ(finder->heldItem.get(), filler);
    finder->ReleaseItem();
    EXPECT_FALSE(finder->heldItem);
    // A release during the reach: the reach's end never runs, nothing is taken.
    const size_t before = LinesWith("interacts with").size();
    finder->PerformInteraction(true);
    StepSeconds(0.03);
    finder->PerformInteraction(false);
    StepSeconds(0.3);
    EXPECT_EQ(LinesWith("interacts with").size(), before);
    EXPECT_FALSE(finder->heldItem);
    Send(Command::ChangeQuestionedItemCommand(EItemType::None));
    finder->OnPickItem(Item(EItemType::Wallet));
    EXPECT_FALSE(finder->isShowingCorrectItem);
    StepSeconds(1.5);
    EXPECT_FALSE(Logged("L032: found the"));
}

// A press over stacked items takes the one on top: the hand stands in front of the pile, and an
// item's depth follows its stacking order. Over the wallet's place the wallet lies under the
// shirt and the jeans (fillers, dealt above every named item): the first press takes the upper
// cover; with the wallet lifted above both, the press takes the wallet.
TEST_F(L032ScenarioTest, SearchHandPressOverStackedItemsTakesTheUpperOne) {
    Load();
    Send(Command::ChangeQuestionedItemCommand(EItemType::None));
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    StepSeconds(2.2);
    SuitcaseItemInteractable* shirt = nullptr;
    SuitcaseItemInteractable* jeans = nullptr;
    for (auto& r : tracker->items) {
        if (r && r->baseName == "l032_item_shirt_striped") shirt = r.get();
        if (r && r->baseName == "l032_item_jeans_blue") jeans = r.get();
    }
    auto* wallet = Item(EItemType::Wallet);
    ASSERT_TRUE(shirt && jeans && wallet);
    const auto start = finder->transform().localPosition();
    struct Case {
        const char* what;
        bool liftWallet;
    };
    for (const Case& c : {Case{"as dealt", false}, Case{"the wallet lifted", true}}) {
        if (c.liftWallet) wallet->SetSortingOrder(std::max(shirt->GetSortingOrder(), jeans->GetSortingOrder()) + 1);
        SuitcaseItemInteractable* upper = shirt->GetSortingOrder() > jeans->GetSortingOrder() ? shirt : jeans;
        if (wallet->GetSortingOrder() > upper->GetSortingOrder()) upper = wallet;
        EXPECT_EQ(upper == wallet, c.liftWallet) << c.what;
        finder->transform().SetLocalPosition({Scenes::L032::kWalletSpot.x, Scenes::L032::kWalletSpot.y, start.z});
        StepSeconds(0.1);
        finder->PerformInteraction(true);
        StepSeconds(0.2);
        EXPECT_EQ(finder->heldItem.get(), upper) << c.what;
        for (auto* item : {shirt, jeans, wallet}) EXPECT_EQ(item->isPicked, item == upper) << c.what << ": " << item->baseName;
        finder->PerformInteraction(false);
        StepSeconds(0.2);
        ASSERT_FALSE(finder->heldItem) << c.what;
        // The taken item goes back where it lay (the hand held still).
        upper->transform().SetLocalPosition({Scenes::L032::kWalletSpot.x, Scenes::L032::kWalletSpot.y, upper->transform().localPosition().z});
    }
}

// The stick moves the search hand from the split on, before any find: the car hand is steered
// into the suitcase by the stick, and the stick, held on or pushed again, then moves the search
// hand (during its glide back to its start and after it).
TEST_F(L032ScenarioTest, StickMovesTheSearchHandFromTheSplitOn) {
    struct Case {
        const char* what;
        bool heldThrough;  // the stick is not let go at the split
        double pushAfter;  // seconds after the split the stick is pushed (again)
    };
    for (const Case& c : {Case{"held through the split", true, 0.0}, Case{"pushed again during the glide", false, 0.5},
                          Case{"pushed again after the glide", false, 2.5}}) {
        SCOPED_TRACE(c.what);
        Load();
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
        ASSERT_TRUE(StepUntil([&] { return hand->IsInputOn(); }, 3));
        auto& input = engine::InputSystem::Current();
        auto& pad = input.AddGamepad();
        input.QueueStick(pad, true, {1.0f, -0.1f});
        ASSERT_TRUE(StepUntil([&] { return Model().SplitScreen.Value() == ESplitScreen::ToMiddle; }, 4));
        if (!c.heldThrough) {
            input.QueueStick(pad, true, {0, 0});
            StepSeconds(c.pushAfter);
            input.QueueStick(pad, true, {1.0f, 0});
        }
        // The glide ends 2 s after the split; from then on the hand goes where the stick points.
        StepSeconds(std::max(2.1 - c.pushAfter, 0.1));
        const float from = finder->transform().localPosition().x;
        StepSeconds(0.5);
        EXPECT_TRUE(finder->IsInputOn());
        EXPECT_GT(finder->transform().localPosition().x, from + 1.0f) << "the stick moves the search hand";
        EXPECT_LT(std::abs(hand->transform().localPosition().x - Scenes::L032::kHandSplit.x), 0.01f) << "the car hand stays aside";
        input.QueueStick(pad, true, {0, 0});
        StepSeconds(0.1);
        input.RemoveDevice(pad);
        StepSeconds(0.1);
    }
}

// The tilt: Max at the left end of the range, Min at the right, the mean halfway; a range of no
// width keeps the left end's tilt instead of dividing by zero.
TEST_F(L032ScenarioTest, SearchHandTiltFollowsItsPlaceAcrossTheRange) {
    Load();
    const auto p = finder->transform().localPosition();
    struct Case {
        float x;
        float tilt;
    };
    finder->screenXRange = {-10, 10};
    finder->handRotateRange = {-12, 12};
    for (const Case& c : {Case{-10, 12}, Case{10, -12}, Case{0, 0}}) {
        finder->transform().SetLocalPosition({c.x, p.y, p.z});
        finder->UpdateHandTilt();
        float z = finder->transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, c.tilt, 0.01f) << "at x " << c.x;
    }
    finder->screenXRange = {3, 3};
    finder->UpdateHandTilt();
    float z = finder->transform().localEulerAngles().z;
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, 12.0f, 0.01f);
    EXPECT_FALSE(std::isnan(z));
}

}  // namespace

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
#include "support/TextContrast.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"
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
        FindParts();
    }
    // The level's parts, found anew (after a reload too).
    void FindParts() {
        flow = &Find<L032LevelFlow>();
        hand = &Find<DriveToAirportMainActorController>();
        finder = &Find<FindItemHandController>();
        glass = &Find<CarWindowController>();
        street = &Find<StreetViewController>();
        parents = &Find<ParentsController>();
        suitcase = &Find<InCarSuitcaseController>();
        tracker = &Find<SuitcaseItemsTracker>();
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
    Model::DriveToAirportModel& Model() { return *DriveToAirportContainer::LiveModel(); }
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

// The dropping: shown at the glass's top, it falls to its place on the glass in 0.7 s at an even
// pace (half way at 0.35 s) and splashes there ("Splash": the drop gives way to the splat), not
// a frame before it lands.
TEST_F(L032ScenarioTest, TheDroppingFallsInSevenTenthsOfASecondThenSplashes) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    auto* poop = glass->birdPoop.get();
    ASSERT_NE(poop, nullptr);
    auto* drop = poop->transform().Find("Drop");
    auto* splat = poop->transform().Find("Splat");
    ASSERT_TRUE(drop && splat);
    const engine::Vector3 from = poop->transform().localPosition(), to = glass->birdPoopTargetPosition;
    EXPECT_FALSE(poop->activeSelf()) << "no dropping before the glass reaches its top";
    auto* up = glass->upButton.get();
    ASSERT_NE(up, nullptr);
    up->isPressed = true;  // the glass held up at its top
    SetGlassY(glass->topPositionY);
    glass->MoveWindow(kFrame);
    up->isPressed = false;
    const double start = Now();
    EXPECT_TRUE(poop->activeSelf());
    EXPECT_TRUE(Logged("L032: a bird's dropping falls on the window"));
    StepSeconds(0.35);
    const float halfWay = (from.y + to.y) * 0.5f;
    EXPECT_NEAR(poop->transform().localPosition().y, halfWay, std::fabs(from.y - to.y) * 0.05f) << "an even fall";
    EXPECT_TRUE(drop->gameObject().activeSelf());
    EXPECT_FALSE(splat->gameObject().activeSelf()) << "no splash in mid-air";
    StepSeconds(0.7 - kFrame - (Now() - start) - 1e-4);
    EXPECT_FALSE(splat->gameObject().activeSelf()) << "not before it lands";
    ASSERT_TRUE(StepUntil([&] { return splat->gameObject().activeSelf(); }, 4 * kFrame)) << "it splashes where it lands";
    EXPECT_NEAR(Now() - start, 0.7, 3 * kFrame);
    EXPECT_NEAR(poop->transform().localPosition().y, to.y, 1e-3f);
    EXPECT_FALSE(drop->gameObject().activeSelf());
    up->isPressed = true;
    SetGlassY(glass->topPositionY);
    glass->MoveWindow(kFrame);
    up->isPressed = false;
    EXPECT_EQ(LinesWith("L032: a bird's dropping falls on the window").size(), 1u) << "one dropping a ride";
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

// The glass moves speed x each frame's own time (not a step fixed by the first frame); with both
// buttons held between the limits the moves cancel; a limit is passed by less than a step.
TEST_F(L032ScenarioTest, WindowMovesBySpeedTimesEachFramesTime) {
    Load();
    auto* up = glass->upButton.get();
    auto* down = glass->downButton.get();
    SetGlassY(-3.0f);
    up->isPressed = true;
    for (float dt : {0.1f, 0.05f, 0.2f}) {
        const float before = GlassY();
        glass->MoveWindow(dt);
        EXPECT_NEAR(GlassY() - before, glass->speed * dt, 1e-4f) << "a frame of " << dt << " s";
    }
    down->isPressed = true;
    const float both = GlassY();
    glass->MoveWindow(0.1f);
    EXPECT_FLOAT_EQ(GlassY(), both);
    down->isPressed = false;
    SetGlassY(glass->topPositionY - 0.01f);
    glass->MoveWindow(0.1f);
    EXPECT_NEAR(GlassY(), glass->topPositionY - 0.01f + glass->speed * 0.1f, 1e-4f) << "past the top by less than a step";
    const float top = GlassY();
    glass->MoveWindow(0.1f);
    EXPECT_FLOAT_EQ(GlassY(), top) << "and stops there";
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

// The drive's clock runs from the scene's start, whatever the flow does: the tunnel comes
// timeToAirport after the scene started (90 s in the scene; 4 s here), "End" 8 s later, once,
// and the graph moves on to "Exit" 2 s after that; nothing is unlocked on the way.
TEST_F(L032ScenarioTest, TheTunnelComesTimeToAirportAfterTheSceneStartsAndEndEightSecondsLater) {
    float sceneValue = 0;
    LoadLevel("L032", [&] {
        auto* s = engine::FindObjectOfType<StreetViewController>();
        sceneValue = s->timeToAirport;
        s->timeToAirport = 4.0f;
    });
    FindParts();
    EXPECT_EQ(sceneValue, Scenes::L032::kTimeToAirport);
    EXPECT_EQ(Scenes::L032::kTimeToAirport, 90.0f);
    ASSERT_TRUE(StepUntil([&] { return Logged("L032: the car reaches the tunnel"); }, 6));
    EXPECT_NEAR(SinceLoad(LinesWith("L032: the car reaches the tunnel")[0].time), 4.0, 2 * kFrame);
    EXPECT_EQ(Model().SplitScreen.Value(), ESplitScreen::ToLeft);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 9));
    const double end = Now();
    EXPECT_NEAR(SinceLoad(end), 12.0, 2 * kFrame);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 3));
    EXPECT_NEAR(Now() - end, 2.0, 2 * kFrame);
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter End ").size(), 1u);
    EXPECT_FALSE(Logged("Achievement:"));
    EXPECT_FALSE(Unlocked("L032_A0"));
    EXPECT_FALSE(Unlocked("L032_A1"));
}

// After the tunnel no question opens, though the screen is split again by hand.
TEST_F(L032ScenarioTest, NoQuestionOpensAfterTheTunnel) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    Send(Command::HasReachedTunnelCommand());
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    StepSeconds(2.0);
    EXPECT_FALSE(parents->IsBubbleOpen());
    EXPECT_FALSE(Logged("L032: Mom asks for"));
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

// The find comes 1 s after the grab, not before: the hand takes the questioned item, holds it
// with its input off (a release is ignored), announces the find and shows its effect 1 s later,
// and lets go by itself 2.7 s after the grab with its input back. When the layout has left the
// split meanwhile (the tunnel's ToLeft), the hand lets go but keeps its input off.
TEST_F(L032ScenarioTest, TheFindComesOneSecondAfterTheGrabAndTheHandLetsGoAtTwoPointSeven) {
    for (const bool leaveMidway : {false, true}) {
        SCOPED_TRACE(leaveMidway ? "the split left during the celebration" : "still split");
        Load();
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
        Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
        StepSeconds(2.2);
        auto finds = Count<Event::NotifyFoundCorrectItemArgs>();
        const size_t foundBefore = LinesWith("L032: found the Wallet").size();
        auto* wallet = Item(EItemType::Wallet);
        int top = 0;
        for (auto& r : tracker->items) top = std::max(top, r->GetSortingOrder());
        wallet->SetSortingOrder(top + 1);  // uncovered
        const auto z = finder->transform().localPosition().z;
        finder->transform().SetLocalPosition({Scenes::L032::kWalletSpot.x, Scenes::L032::kWalletSpot.y, z});
        StepSeconds(0.1);
        finder->PerformInteraction(true);
        ASSERT_TRUE(StepUntil([&] { return finder->heldItem.get() == wallet; }, 0.3));
        const double grab = Now();
        EXPECT_TRUE(finder->isShowingCorrectItem);
        EXPECT_FALSE(finder->IsInputOn());
        finder->PerformInteraction(false);
        EXPECT_EQ(finder->heldItem.get(), wallet) << "a release during the celebration is ignored";
        StepSeconds(0.9);
        EXPECT_EQ(*finds, 0) << "not before 1 s";
        EXPECT_EQ(LinesWith("L032: found the Wallet").size(), foundBefore);
        EXPECT_FALSE(finder->correctItemEffect->gameObject().activeSelf());
        StepSeconds(0.15);
        EXPECT_EQ(*finds, 1);
        const auto found = LinesWith("L032: found the Wallet");
        ASSERT_EQ(found.size(), foundBefore + 1);
        EXPECT_NEAR(found.back().time - grab, 1.0, 2 * kFrame);
        EXPECT_TRUE(finder->correctItemEffect->gameObject().activeSelf());
        if (leaveMidway) Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
        StepSeconds(grab + 2.6 - Now());
        EXPECT_EQ(finder->heldItem.get(), wallet) << "held through the effect";
        StepSeconds(0.2);
        EXPECT_FALSE(finder->heldItem) << "let go by itself";
        EXPECT_FALSE(wallet->isPicked);
        EXPECT_FALSE(finder->isShowingCorrectItem);
        EXPECT_FALSE(finder->correctItemEffect->gameObject().activeSelf());
        EXPECT_EQ(finder->IsInputOn(), !leaveMidway) << "the input only while still split";
        EXPECT_EQ(*finds, 1);
    }
}

// The car hand's press and release. Over nothing: a dip of 0.2 and back within 0.2 s, nothing
// interacted with, the ranges kept. Over a window button: the button pressed, the hand dips and
// is held still (its ranges collapsed) until the release, which lifts it by 0.2, lets the
// button up and gives back the ranges the scene set (not (-100, 100)). The interact flag
// follows the button.
TEST_F(L032ScenarioTest, CarHandDipsOverNothingAndIsHeldOverAButtonUntilTheRelease) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    ASSERT_TRUE(StepUntil([&] { return hand->IsInputOn(); }, 3));
    const auto sceneX = hand->screenXRange;
    const auto sceneY = hand->screenYRange;
    auto y = [&] { return hand->transform().localPosition().y; };
    auto rangesAreTheScenes = [&] {
        return hand->screenXRange.Min == sceneX.Min && hand->screenXRange.Max == sceneX.Max && hand->screenYRange.Min == sceneY.Min &&
               hand->screenYRange.Max == sceneY.Max;
    };

    // Over nothing.
    ASSERT_TRUE(hand->interactableActor->actorInteractableItems.empty());
    const float startY = y();
    const size_t interactions = LinesWith("interacts with").size();
    hand->PerformInteraction(true);
    EXPECT_TRUE(Model().IsMainActorInteracted.Value());
    StepSeconds(0.1);
    EXPECT_NEAR(y(), startY - 0.2f, 0.03f) << "the dip";
    StepSeconds(0.12);
    EXPECT_NEAR(y(), startY, 1e-3f) << "and back within 0.2 s";
    EXPECT_TRUE(rangesAreTheScenes());
    hand->PerformInteraction(false);
    EXPECT_FALSE(Model().IsMainActorInteracted.Value());
    EXPECT_TRUE(rangesAreTheScenes());
    EXPECT_EQ(LinesWith("interacts with").size(), interactions);

    // Over the up button.
    auto* up = glass->upButton.get();
    const auto at = up->transform().localPosition();
    hand->transform().SetLocalPosition({at.x, at.y, hand->transform().localPosition().z});
    StepSeconds(0.1);
    ASSERT_FALSE(hand->interactableActor->actorInteractableItems.empty());
    const float buttonY = y();
    hand->PerformInteraction(true);
    EXPECT_TRUE(up->IsPressed());
    EXPECT_TRUE(Logged("interacts with [WindowUpButton]"));
    StepSeconds(0.15);
    EXPECT_NEAR(y(), buttonY - 0.2f, 1e-3f);
    EXPECT_EQ(hand->screenXRange.Min, hand->screenXRange.Max) << "held by collapsed ranges";
    const auto held = hand->transform().localPosition();
    hand->PerformMove({1, 0});
    StepSeconds(0.3);
    hand->PerformMove({0, 0});
    EXPECT_NEAR(hand->transform().localPosition().x, held.x, 1e-3f) << "held still";
    EXPECT_NEAR(y(), held.y, 1e-3f);
    EXPECT_TRUE(up->IsPressed());
    hand->PerformInteraction(false);
    EXPECT_FALSE(up->IsPressed()) << "the flag's change lets it up";
    EXPECT_TRUE(rangesAreTheScenes()) << "the scene's ranges, not (-100, 100)";
    StepSeconds(0.15);
    EXPECT_NEAR(y(), buttonY, 1e-3f) << "lifted by 0.2";
    hand->PerformMove({1, 0});
    StepSeconds(0.3);
    hand->PerformMove({0, 0});
    EXPECT_GT(hand->transform().localPosition().x, held.x + 0.5f) << "free again";
}

// The suitcase marker: a touch sends ToMiddle once (a second touch while split does nothing);
// after the tunnel a touch does nothing. The car hand glides aside and turns to the suitcase
// 0.7 s in.
TEST_F(L032ScenarioTest, SuitcaseMarkerSplitsOnceAndNeverAfterTheTunnel) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    ASSERT_TRUE(StepUntil([&] { return hand->IsInputOn(); }, 3));
    std::vector<ESplitScreen> seen;
    auto sub = Model().SplitScreen.Subscribe([&](ESplitScreen v) { seen.push_back(v); });
    seen.clear();
    const float z = hand->transform().localPosition().z;
    auto touchMarker = [&] {
        hand->transform().SetLocalPosition({Scenes::L032::kSuitcase.x, Scenes::L032::kSuitcase.y, z});
        StepSeconds(0.05);
    };
    touchMarker();
    ASSERT_EQ(seen, std::vector<ESplitScreen>{ESplitScreen::ToMiddle});
    EXPECT_FALSE(hand->IsInputOn());
    StepSeconds(0.6);
    EXPECT_TRUE(hand->spineMesh->enabled()) << "still facing front";
    StepSeconds(0.15);
    EXPECT_FALSE(hand->spineMesh->enabled());
    EXPECT_TRUE(hand->suitcaseSideSpineMesh->enabled()) << "turned to the suitcase 0.7 s in";
    StepSeconds(1.4);
    EXPECT_NEAR(hand->transform().localPosition().x, Scenes::L032::kHandSplit.x, 1e-3f);
    hand->transform().SetLocalPosition({0, -4, z});
    StepSeconds(0.05);
    touchMarker();
    EXPECT_EQ(seen.size(), 1u) << "no second ToMiddle while split";
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
    StepSeconds(2.1);
    EXPECT_TRUE(hand->IsInputOn());
    EXPECT_TRUE(hand->spineMesh->enabled());
    Send(Command::HasReachedTunnelCommand());
    hand->transform().SetLocalPosition({0, -4, z});
    StepSeconds(0.05);
    touchMarker();
    EXPECT_EQ(seen, (std::vector<ESplitScreen>{ESplitScreen::ToMiddle, ESplitScreen::ToLeft})) << "none after the tunnel";
    sub.Dispose();
}

// The flow's layouts. "Entry" applies ToRight and Lower at once: the frame to split value 1 and
// both views to their full-screen places over 2 s, view 1 to its lower height over 1 s. Then
// each layout over 2 s: ToMiddle splits at 0.65 with the views at their split places, ToLeft
// fills the frame with the car (0) and parks both views; the value it already has changes
// nothing; a change during a running split stops it where it is and goes on from there.
TEST_F(L032ScenarioTest, FlowAppliesEachLayoutAndAChangeMidSplitGoesOnFromWhereItWas) {
    bool moved = false;
    LoadLevel("L032", [&] {
        // Away from their places before the first frame, so the entry's moves show.
        auto* f = engine::FindObjectOfType<L032LevelFlow>();
        f->cutsceneControl.cutscene1->SetLocalPosition({-20, 0, 0});
        f->cutsceneControl.cutscene2->SetLocalPosition({20, 5, 0});
        f->cutsceneControl.frameOutlineGroupControl->SetClipValue(0.3f);
        moved = true;
    });
    FindParts();
    ASSERT_TRUE(moved);
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    auto* view1 = flow->cutsceneControl.cutscene1.get();
    auto* view2 = flow->cutsceneControl.cutscene2.get();
    using Scenes::L032::kParentsAwayX;
    using Scenes::L032::kParentsSplitX;
    using Scenes::L032::kSuitcaseAwayX;
    using Scenes::L032::kSuitcaseLowerY;
    using Scenes::L032::kSuitcaseSplitX;
    using Scenes::L032::kSuitcaseUpperY;
    // The entry's ToRight and Lower, under way.
    StepSeconds(0.5);
    EXPECT_GT(frame->ClipValue(), 0.3f);
    EXPECT_LT(frame->ClipValue(), 1.0f);
    EXPECT_LT(view1->localPosition().x, -20.0f);
    EXPECT_GT(view1->localPosition().x, kSuitcaseAwayX);
    StepSeconds(0.6);
    EXPECT_NEAR(view1->localPosition().y, kSuitcaseLowerY, 1e-3f) << "the lower height in 1 s";
    StepSeconds(0.85);
    EXPECT_NEAR(frame->ClipValue(), 1.0f, 0.02f);
    EXPECT_NEAR(view1->localPosition().x, kSuitcaseAwayX, 0.3f);
    EXPECT_NEAR(view2->localPosition().x, kParentsAwayX, 0.3f);
    EXPECT_NEAR(view2->localPosition().y, 0.0f, 0.1f);
    // "Interaction" turns to the car (ToLeft).
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 1));
    StepSeconds(2.05);
    struct Case {
        ESplitScreen layout;
        float clip, view1X, view2X;
    };
    for (const Case& c : {Case{ESplitScreen::ToLeft, 0.0f, kSuitcaseAwayX, kParentsAwayX},
                          Case{ESplitScreen::ToMiddle, 0.65f, kSuitcaseSplitX, kParentsSplitX},
                          Case{ESplitScreen::ToLeft, 0.0f, kSuitcaseAwayX, kParentsAwayX}}) {
        SCOPED_TRACE(static_cast<int>(c.layout));
        Send(Command::ChangeSplitScreenCommand(c.layout));
        StepSeconds(2.05);
        EXPECT_NEAR(frame->ClipValue(), c.clip, 1e-3f);
        EXPECT_NEAR(view1->localPosition().x, c.view1X, 1e-3f);
        EXPECT_NEAR(view2->localPosition().x, c.view2X, 1e-3f);
        EXPECT_NEAR(view2->localPosition().y, 0.0f, 1e-3f);
    }
    // The value it already has: nothing moves.
    view1->SetLocalPosition({-20, kSuitcaseLowerY, 0});
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
    StepSeconds(2.05);
    EXPECT_FLOAT_EQ(view1->localPosition().x, -20.0f) << "a repeat restarts nothing";
    view1->SetLocalPosition({kSuitcaseAwayX, kSuitcaseLowerY, 0});
    // A change mid-split: from where the split had got to, on to the new layout.
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    StepSeconds(1.0);
    const float clipMid = frame->ClipValue();
    const float xMid = view1->localPosition().x;
    EXPECT_GT(clipMid, 0.05f);
    EXPECT_LT(clipMid, 0.6f);
    EXPECT_GT(xMid, kSuitcaseAwayX + 1.0f);
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToLeft));
    StepSeconds(kFrame);
    EXPECT_NEAR(frame->ClipValue(), clipMid, 0.02f) << "no jump";
    EXPECT_NEAR(view1->localPosition().x, xMid, 0.5f);
    EXPECT_LT(view1->localPosition().x, xMid) << "heading back";
    StepSeconds(1.2);
    EXPECT_LT(frame->ClipValue(), clipMid) << "the split's own moves were stopped";
    StepSeconds(0.9);
    EXPECT_NEAR(frame->ClipValue(), 0.0f, 1e-3f);
    EXPECT_NEAR(view1->localPosition().x, kSuitcaseAwayX, 1e-3f);
    // The hand areas: Upper and Lower move view 1 over 1 s, Leave leaves it.
    Send(Command::ChangeHandAreaCommand(EHandArea::Upper));
    StepSeconds(1.05);
    EXPECT_NEAR(view1->localPosition().y, kSuitcaseUpperY, 1e-3f);
    Send(Command::ChangeHandAreaCommand(EHandArea::Leave));
    StepSeconds(1.05);
    EXPECT_NEAR(view1->localPosition().y, kSuitcaseUpperY, 1e-3f);
    Send(Command::ChangeHandAreaCommand(EHandArea::Lower));
    StepSeconds(1.05);
    EXPECT_NEAR(view1->localPosition().y, kSuitcaseLowerY, 1e-3f);
}

// A second play of the level starts from the model's first values (the container goes with the
// flow): the screen at ToRight and the wallet asked for, whatever the last play left.
TEST_F(L032ScenarioTest, ASecondPlayStartsFromTheFirstQuestion) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    Send(Command::ChangeQuestionedItemCommand(EItemType::None));
    Send(Command::ChangeSplitScreenCommand(ESplitScreen::ToMiddle));
    Send(Command::ChangeHandAreaCommand(EHandArea::Upper));
    Send(Command::ChangeIsMainActorInteractedCommand(true));
    StepSeconds(0.5);
    Load();
    EXPECT_EQ(Model().SplitScreen.Value(), ESplitScreen::ToRight);
    EXPECT_EQ(Model().HandArea.Value(), EHandArea::Lower);
    EXPECT_FALSE(Model().IsMainActorInteracted.Value());
    EXPECT_EQ(Model().QuestionedItem, EItemType::Wallet);
    EXPECT_FALSE(finder->IsInputOn());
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

// Adam on the back seat has a head: a face in skin colour, with his hair on top, over his body,
// drawn where the player sees him (in the car's view at "Interaction").
TEST_F(L032ScenarioTest, AdamOnTheBackSeatShowsHisHead) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    StepSeconds(2.5);
    auto* adam = engine::GameObject::Find("Adam");
    ASSERT_NE(adam, nullptr);
    engine::SpriteRenderer *head = nullptr, *body = nullptr;
    for (auto* r : adam->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (r->gameObject().name() == "l032_adam_head_skin") head = r;
        if (r->gameObject().name() == "l032_adam_facing_front") body = r;
    }
    ASSERT_TRUE(head && body);
    const auto h = head->bounds(), b = body->bounds();
    EXPECT_GE(h.min().y, b.max().y - 0.2f) << "on top of the body";
    EXPECT_GT(h.center.x, b.min().x);
    EXPECT_LT(h.center.x, b.max().x);
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    engine::FrameRender::Render();
    const engine::Vector3 at = camera->WorldToScreenPoint(h.center);
    const engine::Color c = engine::Graphics::ScreenBuffer()->DevicePixel(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_NEAR(c.r, 0.98f, 0.06f) << "his face shows";
    EXPECT_NEAR(c.g, 0.8f, 0.06f);
    EXPECT_NEAR(c.b, 0.65f, 0.06f);
}

// The window's two buttons are alike but for their colour, so each shows which way it moves
// the glass: an arrow on its cap (moving with it as it is pressed), drawn over the cap and seen
// in the car's view at "Interaction".
TEST_F(L032ScenarioTest, EachWindowButtonShowsItsArrow) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    StepSeconds(2.5);
    engine::FrameRender::Render();
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    const struct {
        WindowButtonInteractable* button;
        const char* arrow;
    } buttons[] = {{glass->upButton.get(), "\u25b2"}, {glass->downButton.get(), "\u25bc"}};
    for (const auto& b : buttons) {
        ASSERT_NE(b.button, nullptr);
        SCOPED_TRACE(b.button->gameObject().name());
        auto* cap = b.button->button.get();
        ASSERT_NE(cap, nullptr);
        auto* label = cap->GetComponentInChildren<engine::WorldText>(true);
        ASSERT_NE(label, nullptr) << "no arrow on the cap";
        EXPECT_EQ(label->text(), b.arrow);
        auto* picture = cap->GetComponentInChildren<engine::SpriteRenderer>(true);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::LabelLiesOn(*label, *picture));
        EXPECT_GE(testing_support::InkPixels(*label, *camera), 20) << "the arrow's ink shows in the car's view";
    }
}

}  // namespace

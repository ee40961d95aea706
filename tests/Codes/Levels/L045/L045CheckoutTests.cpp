// Level "L045"'s shelf and self-checkout, in its authored scene (and the parts alone where a table
// needs other frame times): the diamond's push directions, spin and touch rules, Johnny's hand,
// the diamond's place among the items, the bag and the counter's light by checkout state, the
// scan chances with a seeded draw, the screen's rows and prices, the cashier's help timeline, the
// speed-line trail's steps at two frame rates (and a paused frame), Johnny's startled pose, and a
// second visit starting afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L045/Container/Interaction/ShelfInteractables.h"
#include "Codes/Levels/L045/Container/ShoppingContainer.h"
#include "Codes/Levels/L045/Container/ViewController/CashierLaneControllers.h"
#include "Codes/Levels/L045/Container/ViewController/CheckoutControllers.h"
#include "Codes/Levels/L045/L045LevelFlow.h"
#include "Codes/Levels/L045/ShoppingMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "scenes/L045/L045CloseUps.h"

namespace {

using namespace Codes::Levels::L045;
using namespace Codes::Levels::L045::Container;
using namespace Codes::Levels::L045::Container::Interaction;
using namespace Codes::Levels::L045::Container::ViewController;
namespace Cmd = Codes::Levels::L045::Container::Command;
using EHandState = JohnnyHandController::EHandState;
using EItemType = ItemUnitController::EItemType;

class L045CheckoutProbe : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(L045CheckoutProbe)
    struct Heard {
        std::string what;
        double time;
    };
    std::vector<Heard> heard;
    int shocks = 0;
    double (*clock)() = nullptr;
    void Start() override {
        using namespace MorvLib::MVCContainer;
        Listen<Event::NotifyCashierComeHelpArgs>(*this, [this](const Event::NotifyCashierComeHelpArgs& a) { Note(a.isComing ? "come" : "over"); });
        Listen<Event::NotifyCashierScanCardArgs>(*this, [this](const Event::NotifyCashierScanCardArgs& a) { Note(a.isStart ? "card" : "cardDone"); });
        Listen<Event::NotifyShowNextItemEventArgs>(*this, [this] { Note("next"); });
        Listen<Event::NotifyJohnnyShockArgs>(*this, [this] { ++shocks; });
        ShoppingContainer::StartingModel()->SelfCheckoutState.Subscribe(*this, [this](ESelfCheckoutState s) {
            if (s == ESelfCheckoutState::WaitForScan) Note("wait");
        });
    }
    void Note(const char* what) { heard.push_back({what, clock ? clock() : 0.0}); }
    double TimeOf(const std::string& what, int nth = 0) const {
        for (const auto& h : heard)
            if (h.what == what && nth-- == 0) return h.time;
        return -1;
    }
};

class L045CheckoutTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const char* scene = "L045LongQueue") {
        LoadLevel(scene, [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L045LevelFlow>();
        diamond = &Find<DiamondInteractable>();
        johnnyHand = &Find<JohnnyHandController>();
        feeder = &Find<ItemMovementSubActorController>();
        probe = &engine::GameObject::Create("L045CheckoutProbe").AddComponent<L045CheckoutProbe>();
        static L045CheckoutTest* self = nullptr;
        self = this;
        probe->clock = [] { return self->Now(); };
        StepSeconds(0.05);
    }
    template <class C>
    void Send(C&& command) {
        ShoppingContainer::Container()->SendCommand(command);
    }
    Model::ShoppingModel& Model() { return *ShoppingContainer::LiveModel(); }
    ItemUnitController& Item(const std::string& name) {
        for (auto& ref : feeder->itemList)
            if (ref && ref->gameObject().name() == name) return *ref;
        if (feeder->diamondItem && feeder->diamondItem->gameObject().name() == name) return *feeder->diamondItem;
        throw std::runtime_error("no item " + name);
    }
    engine::Collider2D& Scanner() { return *engine::GameObject::Find("Scanner")->GetComponent<engine::Collider2D>(); }
    void Touch() { diamond->InteractWith(engine::RaycastHit2D{}, nullptr); }
    void ToShelf() {
        Send(Cmd::ChangeAdamStateCommand(EAdamState::Shelf));
        StepSeconds(0.1);
    }

    engine::Ref<L045LevelFlow> flow;
    engine::Ref<DiamondInteractable> diamond;
    engine::Ref<JohnnyHandController> johnnyHand;
    engine::Ref<ItemMovementSubActorController> feeder;
    engine::Ref<L045CheckoutProbe> probe;
};

// ---------------------------------------------------------------- the diamond

TEST(L045Diamond, ThePushGoesAwayFromTheNearEndTheLeftEndWinningAndEitherWayBetween) {
    const MorvLib::Types::MinMaxFloat shelf{0, 6};
    struct Case {
        float x;
        int direction;
    };
    for (const Case c : {Case{0, 1}, Case{0.9f, 1}, Case{1.0f, 1}, Case{6, -1}, Case{5.1f, -1}, Case{3, 0}, Case{1.5f, 0}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(DiamondInteractable::PushDirection(c.x, shelf), c.direction);
    }
    // Both ends within 1 of the diamond: the left end wins.
    EXPECT_EQ(DiamondInteractable::PushDirection(0.8f, {0, 1.5f}), 1);
}

TEST(L045Diamond, TheSpinMapsTheSpeedOntoTheSpinRangeWithItsSignTurned) {
    engine::HeadlessEngine e;
    auto& go = engine::GameObject::Create("Diamond");
    auto& d = go.AddComponent<DiamondInteractable>();
    d.xVelRange = {2, 8};
    d.angularVelRange = {90, 720};
    EXPECT_FLOAT_EQ(d.SpinFor(2), -90);
    EXPECT_FLOAT_EQ(d.SpinFor(8), -720);
    EXPECT_FLOAT_EQ(d.SpinFor(5), -405);
    // A range of no length is a scene fault: the slowest spin, not a division by zero.
    d.xVelRange = {3, 3};
    EXPECT_FLOAT_EQ(d.SpinFor(3), -90);
}

TEST_F(L045CheckoutTest, TwoTouchesPushTheThirdDropsAndTouchesWhileItSlidesAreIgnored) {
    Load();
    // Away from the shelf a touch does nothing.
    Touch();
    EXPECT_EQ(diamond->pushCount, 0);
    ToShelf();
    const float x0 = diamond->transform().localPosition().x;
    Touch();
    EXPECT_EQ(diamond->pushCount, 1);
    StepSeconds(0.2);
    EXPECT_FALSE(diamond->isResting);
    // The diamond starts at the case's right side: the push went left, and the slide carries it
    // across the case to the left side, where it stops.
    EXPECT_LT(diamond->transform().localPosition().x, x0);
    Touch();
    EXPECT_EQ(diamond->pushCount, 1);
    ASSERT_TRUE(StepUntil([&] { return diamond->isResting; }, 10));
    EXPECT_NEAR(diamond->transform().localPosition().x, Scenes::L045::kDiamondLeftX, 0.05);
    Touch();
    EXPECT_EQ(diamond->pushCount, 2);
    StepSeconds(0.2);
    ASSERT_TRUE(StepUntil([&] { return diamond->isResting; }, 10));
    EXPECT_NEAR(diamond->transform().localPosition().x, Scenes::L045::kDiamondRightX, 0.05);
    EXPECT_EQ(Model().DiamondState.Value(), EDiamondState::Idle);
    Touch();
    EXPECT_EQ(Model().DiamondState.Value(), EDiamondState::Dropping);
    EXPECT_EQ(diamond->pushCount, 2);
    EXPECT_TRUE(Logged("L045: the diamond drops"));
    // The board's top edge gives way; from the right side the diamond falls onto the board below and
    // bounces there, beside the gap to the cart, still falling as far as the level knows, until
    // Johnny's hand comes for it.
    EXPECT_FALSE(engine::GameObject::Find("ShelfTopEdge") && engine::GameObject::Find("ShelfTopEdge")->activeSelf());
    float lowest = 100;
    for (int i = 0; i < 174; ++i) {
        StepSeconds(1.0 / 60);
        lowest = std::min(lowest, diamond->transform().localPosition().y);
    }
    EXPECT_EQ(Model().DiamondState.Value(), EDiamondState::Dropping);
    EXPECT_NEAR(lowest, Scenes::L045::kLowerBoardY + 0.15f + Scenes::L045::kDiamondRadius, 0.05);
    EXPECT_NEAR(diamond->transform().localPosition().x, Scenes::L045::kDiamondRightX, 0.05);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::Shelf);
}

// ---------------------------------------------------------------- Johnny's hand

TEST_F(L045CheckoutTest, JohnnysHandIsShockedThreeSecondsAfterAFirstDropEvenWithTheDiamondInTheCart) {
    Load();
    // Back in the cashier lane while idle changes nothing.
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfLane));
    Send(Cmd::ChangeAdamStateCommand(EAdamState::CashierLane));
    EXPECT_EQ(johnnyHand->handState, EHandState::Idle);
    ToShelf();
    // Dropped from the case's left side, above the gap to the cart.
    diamond->transform().SetLocalPosition({Scenes::L045::kDiamondLeftX, Scenes::L045::kDiamondStart.y, 0});
    StepSeconds(0.1);
    const double drop = Now();
    Send(Cmd::ChangeDiamondStateCommand(EDiamondState::Dropping));
    ASSERT_TRUE(StepUntil([&] { return Model().DiamondState.Value() == EDiamondState::InCart; }, 3));
    EXPECT_LT(Now() - drop, 3.0);
    EXPECT_EQ(probe->shocks, 0);
    ASSERT_TRUE(StepUntil([&] { return probe->shocks == 1; }, 4));
    EXPECT_NEAR(Now() - drop, 3.0, 0.05);
    EXPECT_EQ(johnnyHand->handState, EHandState::FollowDiamond);
    // The chase has nothing to follow: the hand stays where it is.
    const auto at = johnnyHand->transform().localPosition();
    StepSeconds(0.5);
    EXPECT_NEAR((johnnyHand->transform().localPosition() - at).magnitude(), 0.0f, 1e-4f);
}

TEST_F(L045CheckoutTest, AChasedDiamondIsCaughtCarriedBackAndTheHandThenGuardsTheCart) {
    Load();
    ToShelf();
    // Dropped from the case's right side it lies on the board below, where the chase reaches it.
    Send(Cmd::ChangeDiamondStateCommand(EDiamondState::Dropping));
    ASSERT_TRUE(StepUntil([&] { return Model().DiamondState.Value() == EDiamondState::JohnnyGrab; }, 6));
    EXPECT_EQ(johnnyHand->handState, EHandState::PutDiamondBack);
    EXPECT_TRUE(Logged("L045: Johnny catches the diamond"));
    const double grab = Now();
    ASSERT_TRUE(StepUntil([&] { return Model().DiamondState.Value() == EDiamondState::Idle; }, 6));
    EXPECT_NEAR(Now() - grab, 4.5, 0.05);
    EXPECT_EQ(johnnyHand->handState, EHandState::HoverShoppingCart);
    EXPECT_EQ(diamond->pushCount, 0);
    // The diamond is back on the board, under the shelf close-up again.
    EXPECT_EQ(diamond->transform().parent(), johnnyHand->transform().parent());
    EXPECT_NEAR(diamond->transform().localPosition().y, Scenes::L045::kDiamondStart.y, 0.01);
    EXPECT_NEAR(diamond->transform().localPosition().x, Scenes::L045::kDiamondLeftX, 0.01);
    // The next drop shocks at once and the hand sweeps over the cart, turning at its range's ends
    // (at most a frame's step past them).
    StepSeconds(1.1);
    ASSERT_TRUE(StepUntil([&] { return diamond->isResting; }, 5));
    const int shocks = probe->shocks;
    Send(Cmd::ChangeDiamondStateCommand(EDiamondState::Dropping));
    EXPECT_EQ(probe->shocks, shocks + 1);
    // The diamond held high above the sweep: the hand goes to and fro and does not catch it.
    diamond->diamondBody->SetGravityScale(0);
    diamond->diamondBody->SetVelocity({0, 0});
    diamond->transform().SetLocalPosition({-11.0f, Scenes::L045::kJohnnyHandStart.y + 5.0f, 0});
    const auto range = johnnyHand->hoverShoppingCartRangeX;
    float left = 100, right = -100;
    for (int i = 0; i < 90; ++i) {
        StepSeconds(1.0 / 60);
        const float x = johnnyHand->transform().localPosition().x;
        left = std::min(left, x);
        // Right from its start it turns at once; the far end counts once it has come back.
        if (left < range.Min) right = std::max(right, x);
    }
    EXPECT_NEAR(left, range.Min, 10.0f / 60 + 0.01f);
    EXPECT_NEAR(right, range.Max, 10.0f / 60 + 0.01f);
    EXPECT_EQ(Model().DiamondState.Value(), EDiamondState::Dropping);
    // In the sweep's path (below the cart's collider) it is caught by the touch.
    diamond->transform().SetLocalPosition({(range.Min + range.Max) / 2, Scenes::L045::kJohnnyHandStart.y - 0.4f, 0});
    ASSERT_TRUE(StepUntil([&] { return Model().DiamondState.Value() == EDiamondState::JohnnyGrab; }, 1));
    EXPECT_EQ(johnnyHand->handState, EHandState::PutDiamondBack);
}

// ---------------------------------------------------------------- the items and the feeder

TEST(L045Feeder, TheDiamondJoinsTheListInTheMiddleRoundedDown) {
    for (const auto& [count, index] : {std::pair{1, 0}, std::pair{4, 2}, std::pair{5, 2}, std::pair{6, 3}, std::pair{3, 1}, std::pair{0, 0}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(DiamondInsertIndex(count), index);
    }
}

TEST_F(L045CheckoutTest, TheDiamondInTheCartBecomesTheSecondOfTheThreeItems) {
    Load();
    ASSERT_EQ(feeder->itemList.size(), 3u);
    Send(Cmd::ChangeDiamondStateCommand(EDiamondState::InCart));
    ASSERT_EQ(feeder->itemList.size(), 4u);
    EXPECT_EQ(feeder->itemList[1].get(), feeder->diamondItem.get());
}

TEST(L045Prices, TheScreenWritesThePriceInItsShortestForm) {
    EXPECT_EQ(PriceText(2.5f), "2.5");
    EXPECT_EQ(PriceText(3.0f), "3");
    EXPECT_EQ(PriceText(1.25f), "1.25");
    EXPECT_EQ(PriceText(9.99f), "9.99");
}

TEST_F(L045CheckoutTest, TheBagAndTheCounterLightFollowTheCheckoutState) {
    Load();
    auto& bag = Find<BagController>();
    ASSERT_TRUE(bag.bagTrigger);
    auto* zone = &bag.bagTrigger->gameObject();
    auto& counter = Find<SelfCounterInteractable>();
    const auto defaultLight = counter.defaultLightSprite;
    struct Row {
        ESelfCheckoutState state;
        bool zoneShown;
    };
    for (const Row r : {Row{ESelfCheckoutState::WaitForScan, false}, Row{ESelfCheckoutState::Scanned, true}, Row{ESelfCheckoutState::WaitForScan, false},
                        Row{ESelfCheckoutState::IsDiamond, true}, Row{ESelfCheckoutState::NeedHelp, false}}) {
        SCOPED_TRACE(static_cast<int>(r.state));
        Send(Cmd::ChangeSelfCheckoutStateCommand(r.state));
        EXPECT_EQ(zone->activeSelf(), r.zoneShown);
    }
    // NeedHelp: red on its first frame, the default 0.5 s later.
    StepSeconds(1.0 / 60);
    EXPECT_EQ(counter.lightRenderer->sprite(), counter.redLightSprite);
    StepSeconds(0.52);
    EXPECT_EQ(counter.lightRenderer->sprite(), defaultLight);
    StepSeconds(0.3);
    // Leaving NeedHelp mid-phase shows the default at once; the countdown is not reset, so the
    // next help phase turns red only once its remainder has run out.
    StepSeconds(0.25);
    EXPECT_EQ(counter.lightRenderer->sprite(), counter.redLightSprite);
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::WaitForScan));
    EXPECT_EQ(counter.lightRenderer->sprite(), defaultLight);
    const float remainder = counter.blinkTimer;
    EXPECT_GT(remainder, 0.1f);
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::NeedHelp));
    StepSeconds(1.0 / 60);
    EXPECT_EQ(counter.lightRenderer->sprite(), defaultLight);
    ASSERT_TRUE(StepUntil([&] { return counter.lightRenderer->sprite() == counter.redLightSprite; }, 1));
}

TEST_F(L045CheckoutTest, AFirstPassScansWithItsChanceAndEveryLaterPassScansAgain) {
    Load();
    auto& milk = Item("Milk");
    milk.isLocked = false;
    struct Row {
        float probability;
        int low, high;  // scans of 200 first passes
    };
    for (const Row r : {Row{0.0f, 0, 0}, Row{1.0f, 200, 200}, Row{0.5f, 80, 120}}) {
        SCOPED_TRACE(r.probability);
        engine::Random::InitState(7);
        milk.scanProbability = r.probability;
        int scans = 0;
        for (int i = 0; i < 200; ++i) {
            milk.scanCount = 0;
            Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::WaitForScan));
            milk.OnBarcodeTriggerEnter(&Scanner());
            scans += milk.scanCount;
        }
        EXPECT_GE(scans, r.low);
        EXPECT_LE(scans, r.high);
    }
    // Scanned once, it scans on every pass (whatever its chance); none in NeedHelp, none locked.
    milk.scanProbability = 0.0f;
    milk.scanCount = 1;
    milk.OnBarcodeTriggerEnter(&Scanner());
    EXPECT_EQ(milk.scanCount, 2);
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::NeedHelp));
    milk.OnBarcodeTriggerEnter(&Scanner());
    EXPECT_EQ(milk.scanCount, 2);
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::WaitForScan));
    milk.isLocked = true;
    milk.OnBarcodeTriggerEnter(&Scanner());
    EXPECT_EQ(milk.scanCount, 2);
}

// A side that lands squashes to its stretch amount in the first half of the squash and springs back
// to 0 in the second, each half eased as the tweens' default (out-quad): a quarter of the way
// through, three quarters of the squash are there; at three quarters, a quarter is left.
TEST_F(L045CheckoutTest, ALandingSideSquashesAndSpringsBackInTwoEasedHalves) {
    Load();
    auto& bread = Item("Bread");
    bread.isLocked = false;
    bread.itemStretchAmount = -1.0f;
    bread.itemStretchDuration = 1.0f;  // long enough to see the curve between frames
    auto* stretch = bread.itemFlipStretch.get();
    ASSERT_NE(stretch, nullptr);
    bread.Flip(true);
    ASSERT_TRUE(StepUntil([&] { return bread.itemFlip->gameObject().activeSelf() && !bread.item->gameObject().activeSelf(); }, 1));
    const double shown = Now();
    const auto at = [&](double t) {
        StepSeconds(shown + t - Now());
        return stretch->amount();
    };
    EXPECT_NEAR(at(0.25), -0.75f, 0.06f);
    EXPECT_NEAR(at(0.5), -1.0f, 0.06f);
    EXPECT_NEAR(at(0.75), -0.25f, 0.06f);
    EXPECT_NEAR(at(1.1), 0.0f, 1e-4f);
}

TEST_F(L045CheckoutTest, TheCoverComesOffAtTheFourthFlipWithinHalfASecondAndTheForcedSecondScanFollows) {
    Load();
    auto& bread = Item("Bread");
    bread.isLocked = false;
    // Slow flips (0.2 s apart): the window closes after the third, the count starts again.
    for (int i = 0; i < 4; ++i) {
        bread.Flip(true);
        StepSeconds(0.1);
        bread.Flip(false);
        StepSeconds(0.1);
    }
    EXPECT_FALSE(bread.isBarcodeVisible);
    bread.OnBarcodeTriggerEnter(&Scanner());
    EXPECT_EQ(bread.scanCount, 0);
    StepSeconds(0.6);
    for (int i = 0; i < 4; ++i) {
        bread.Flip(true);
        StepSeconds(1.0 / 60);
        bread.Flip(false);
        StepSeconds(1.0 / 60);
    }
    EXPECT_TRUE(bread.isBarcodeVisible);
    bread.OnBarcodeTriggerEnter(&Scanner());
    EXPECT_EQ(bread.scanCount, 1);
    // The apples' first scan brings a second 0.1 s later, with no new pass.
    auto& apples = Item("Apples");
    apples.isLocked = false;
    apples.OnBarcodeTriggerEnter(&Scanner());
    EXPECT_EQ(apples.scanCount, 1);
    StepSeconds(0.12);
    EXPECT_EQ(apples.scanCount, 2);
}

TEST_F(L045CheckoutTest, TheScreenAddsARowPerScanAndTheStaffHandTakesTheNewestExtraOnes) {
    Load();
    auto& screen = Find<ScreenController>();
    // Before any scan a staff swipe takes nothing.
    screen.RemoveTopItems(screen.lastScanCount - 1);
    EXPECT_TRUE(screen.items.empty());
    auto sprite = Item("Milk").itemSprite;
    Send(Cmd::AddScannedItemCommand(sprite, 2.5f, 1));
    Send(Cmd::AddScannedItemCommand(Item("Bread").itemSprite, 3.0f, 1));
    Send(Cmd::AddScannedItemCommand(Item("Bread").itemSprite, 3.0f, 2));
    Send(Cmd::AddScannedItemCommand(Item("Bread").itemSprite, 3.0f, 3));
    ASSERT_EQ(screen.items.size(), 4u);
    EXPECT_EQ(screen.items.back()->itemPrice->text(), "2.5");
    EXPECT_EQ(screen.items.front()->itemPrice->text(), "3");
    for (size_t i = 0; i < screen.items.size(); ++i)
        EXPECT_NEAR(screen.items[i]->transform().localPosition().y, screen.itemStartLocalPos.y - screen.itemHeight * static_cast<float>(i), 1e-4);
    // Scanned three times: the swipe takes the two newest rows.
    Send(Cmd::CashierScanCardCommand(true));
    StepSeconds(2.1);
    ASSERT_EQ(screen.items.size(), 2u);
    EXPECT_EQ(screen.items.back()->itemPrice->text(), "2.5");
    EXPECT_NEAR(screen.items.front()->transform().localPosition().y, screen.itemStartLocalPos.y, 1e-4);
    // The panel keeps its scale while the state is IsDiamond.
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::NeedHelp));
    StepSeconds(0.4);
    EXPECT_NEAR(screen.needAssistantPanel->localScale().x, 2.0f, 1e-3);
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::IsDiamond));
    StepSeconds(0.4);
    EXPECT_NEAR(screen.needAssistantPanel->localScale().x, 2.0f, 1e-3);
}

TEST_F(L045CheckoutTest, TheHelpTakesEightAndAHalfSecondsAndTheCheckoutMovesOnBeforeTheSeatedCashierHears) {
    Load();
    auto& cashier = Find<CashierController>();
    ASSERT_TRUE(StepUntil([&] { return cashier.cashierState.Value() == CashierController::ECashierState::Grab; }, 3));
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::NeedHelp));
    ASSERT_TRUE(StepUntil([&] { return probe->TimeOf("over") >= 0; }, 12));
    const double come = probe->TimeOf("come");
    ASSERT_GE(come, 0);
    EXPECT_NEAR(probe->TimeOf("card") - come, 3.0, 0.05);
    EXPECT_NEAR(probe->TimeOf("cardDone") - come, 6.5, 0.05);
    EXPECT_NEAR(probe->TimeOf("next") - come, 8.5, 0.05);
    EXPECT_NEAR(probe->TimeOf("wait", 1) - come, 8.5, 0.05);
    EXPECT_NEAR(probe->TimeOf("over") - come, 9.0, 0.05);
    // With the old man still there, the standing cashier is hidden again and the seated one works on.
    auto& standing = Find<CashierFullBodyController>();
    EXPECT_FALSE(standing.bodyRenderer->enabled());
    EXPECT_EQ(cashier.cashierState.Value(), CashierController::ECashierState::Grab);
}

// ---------------------------------------------------------------- Johnny

TEST_F(L045CheckoutTest, JohnnysStartledPoseHoldsUntilAdamComesFromTheShelfToTheCashierLane) {
    Load();
    auto& johnny = Find<JohnnyShoppingController>();
    Send(Cmd::JohnnyShockCommand());
    EXPECT_TRUE(johnny.IsShocked());
    EXPECT_EQ(johnny.leftHandOverride->mode(), engine::SkeletonBoneLinkMode::Override);
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfLane));
    Send(Cmd::ChangeAdamStateCommand(EAdamState::CashierLane));
    StepSeconds(0.05);
    EXPECT_TRUE(johnny.IsShocked());
    Send(Cmd::ChangeAdamStateCommand(EAdamState::Shelf));
    Send(Cmd::ChangeAdamStateCommand(EAdamState::CashierLane));
    // The bones are put back at once, their overrides let go a frame later.
    EXPECT_NEAR((johnny.leftHandOverride->transform().localPosition() - johnny.leftHandHomePosition).magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(johnny.IsShocked());
    StepSeconds(2.0 / 60);
    EXPECT_FALSE(johnny.IsShocked());
    EXPECT_EQ(johnny.bodyOverride->mode(), engine::SkeletonBoneLinkMode::Follow);
}

// ---------------------------------------------------------------- a second visit

TEST_F(L045CheckoutTest, ASecondVisitStartsFromAFreshModelAndDoesNotReplayTheLastEnding) {
    Load("L045");
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfCheckoutOver));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 3));
    Load("L045");
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::CashierLane);
    EXPECT_EQ(Model().DiamondState.Value(), EDiamondState::Idle);
    StepSeconds(3.0);
    EXPECT_FALSE(flow->IsInState("End"));
    EXPECT_TRUE(Find<ShoppingMainActorController>().inputController->IsInGameInputEnabled());
}

// ---------------------------------------------------------------- the speed lines

class L045Trail : public ::testing::Test {
protected:
    void Build() {
        auto& go = engine::GameObject::Create("Trail");
        line = &go.AddComponent<engine::LineRenderer>();
        auto& pivot = engine::GameObject::Create("Pivot");
        pivot.transform().SetParent(&go.transform(), false);
        auto& mark = engine::GameObject::Create("Mark");
        mark.transform().SetParent(&pivot.transform(), false);
        mark.transform().SetLocalPosition({1, 0, 0});
        trail = &go.AddComponent<RotateSpeedLineControl>();
        trail->lineRenderer = line;
        trail->linePivot = &pivot.transform();
        trail->lineMark = &mark.transform();
    }
    // The position counts drawn in each frame of a run started in the current frame.
    std::vector<int> Run(engine::HeadlessEngine& e, double dt, bool reversed, std::vector<engine::Vector3>* last = nullptr) {
        std::vector<int> counts;
        trail->RenderTrailAnimation(reversed);
        counts.push_back(line->positionCount());
        for (int i = 0; i < 40 && trail->IsRunning(); ++i) {
            e.step(1, dt);
            counts.push_back(line->positionCount());
            if (last && line->positionCount() == 1) last->push_back(line->GetPosition(0));
        }
        return counts;
    }
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<RotateSpeedLineControl> trail;
};

TEST_F(L045Trail, AtSixtyFramesASecondARunDrawsAboutThreeStepsAFrameAndEndsEmpty) {
    engine::HeadlessEngine e;
    Build();
    e.step(2, 1.0 / 60);
    ASSERT_EQ(trail->trailPoints.size(), 21u);
    const auto counts = Run(e, 1.0 / 60, false);
    // Steps 0..2 in the call (20, 19, 18 points drawn), then 3 or 4 steps a frame.
    EXPECT_EQ(counts.front(), 18);
    EXPECT_EQ(counts.back(), 0);
    EXPECT_EQ(counts.size(), 7u);
    EXPECT_FALSE(trail->IsRunning());
}

TEST_F(L045Trail, AtThreeHundredFramesASecondARunDrawsOneStepAFrame) {
    engine::HeadlessEngine e;
    Build();
    e.step(2, 1.0 / 300);
    std::vector<int> counts = Run(e, 1.0 / 300, false);
    // The first step already waits: nothing in the call, then 20, 19, ... 0 a frame each.
    ASSERT_EQ(counts.size(), 22u);
    for (int i = 1; i <= 21; ++i) EXPECT_EQ(counts[static_cast<size_t>(i)], 21 - i) << i;
}

TEST_F(L045Trail, AForwardRunKeepsTheArcsEndLongestAndAReversedOneItsStart) {
    engine::HeadlessEngine e;
    Build();
    e.step(2, 1.0 / 300);
    std::vector<engine::Vector3> last;
    Run(e, 1.0 / 300, false, &last);
    ASSERT_FALSE(last.empty());
    EXPECT_NEAR((last.back() - trail->trailPoints[19]).magnitude(), 0.0f, 1e-4f);
    last.clear();
    Run(e, 1.0 / 300, true, &last);
    ASSERT_FALSE(last.empty());
    EXPECT_NEAR((last.back() - trail->trailPoints[0]).magnitude(), 0.0f, 1e-4f);
    // A second call restarts from the whole arc.
    trail->RenderTrailAnimation(false);
    e.step(1, 1.0 / 300);
    EXPECT_EQ(line->positionCount(), 20);
}

TEST_F(L045Trail, APausedFrameOfNoLengthHoldsTheTrailInsteadOfDividingByZero) {
    engine::HeadlessEngine e;
    Build();
    e.step(2, 1.0 / 60);
    trail->RenderTrailAnimation(false);
    const int drawn = line->positionCount();
    engine::Time::SetTimeScale(0.0f);
    e.step(3, 1.0 / 60);
    // Frames of no length add nothing: the step the run waited for is drawn, then it waits on.
    EXPECT_TRUE(trail->IsRunning());
    EXPECT_EQ(line->positionCount(), drawn - 1);
    engine::Time::SetTimeScale(1.0f);
    e.step(8, 1.0 / 60);
    EXPECT_FALSE(trail->IsRunning());
    EXPECT_EQ(line->positionCount(), 0);
}

}  // namespace

namespace {

// The far lane's shopper puts her two goods on the belt and then rests: a pick with the basket
// empty ends the loop instead of reaching for an item that is not there.
TEST_F(L045CheckoutTest, TheUnloadingLoopEndsWhenTheBasketIsEmpty) {
    Load("L045");
    auto& loop = Find<OldManSpine>();
    ASSERT_TRUE(loop.IsChecking());
    ASSERT_TRUE(StepUntil([&] { return !loop.IsChecking(); }, 12));
    EXPECT_TRUE(Logged("L045: the old man has put everything on the counter"));
    EXPECT_EQ(loop.itemContainer->childCount(), 0);
    EXPECT_EQ(loop.counterContainer->childCount(), 2);
    EXPECT_EQ(LinesWith("complete BendOver").size(), 3u);
    EXPECT_EQ(LinesWith("complete PutOnCounter").size(), 2u);
    StepSeconds(3.0);
    EXPECT_EQ(LinesWith("complete BendOver").size(), 3u);
    EXPECT_FALSE(loop.isHoldingItem);
}

}  // namespace

namespace {

TEST_F(L045CheckoutTest, TheCounterAndTheAisleShelfAnswerOnlyInTheirLanes) {
    Load();
    auto& counter = Find<SelfCounterInteractable>();
    auto& shelf = Find<ShelfInteractable>();
    for (const EAdamState s : {EAdamState::CashierLane, EAdamState::Shelf, EAdamState::SelfCheckout}) {
        SCOPED_TRACE(static_cast<int>(s));
        Send(Cmd::ChangeAdamStateCommand(s));
        counter.InteractWith(engine::RaycastHit2D{}, nullptr);
        EXPECT_EQ(Model().AdamState.Value(), s);
    }
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfLane));
    shelf.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::SelfLane);
    counter.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::SelfCheckout);
    EXPECT_TRUE(Logged("self checkout starts"));
}

TEST_F(L045CheckoutTest, AnItemOnItsWayToTheCounterIgnoresMovesAndFlipsAndTheFirstIsCurrentFromTheStart) {
    Load();
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfLane));
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfCheckout));
    auto& milk = Item("Milk");
    EXPECT_EQ(feeder->currentItem.get(), &milk);
    EXPECT_TRUE(milk.isLocked);
    feeder->PerformMove({1, 0});
    feeder->PerformInteraction(true);
    auto* mover = static_cast<Codes::Levels::Common::Characters::Mover::AbstractMoverController*>(milk.mover.get());
    EXPECT_FLOAT_EQ(mover->moveVector.x, 0.0f);
    EXPECT_EQ(milk.flipCount, 0);
    ASSERT_TRUE(StepUntil([&] { return !milk.isLocked; }, 1.2));
    EXPECT_NEAR(milk.transform().localPosition().x, milk.showLocalPosX, 1e-3);
    EXPECT_NEAR(milk.transform().localPosition().y, milk.showLocalPosY, 1e-2);
    feeder->PerformMove({1, 0});
    EXPECT_FLOAT_EQ(mover->moveVector.x, 1.0f);
    feeder->PerformMove({0, 0});
}

}  // namespace

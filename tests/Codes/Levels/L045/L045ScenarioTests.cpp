// Level "L045" played headless and seeded, in its authored scene: the idle ending (the cashier's
// last pack, Adam's 2 s wait and roll, "End", "Exit", only the do-nothing sticker), the cashier's
// releases (the self-checkout shopper at the put-away that leaves fewer than three quarters of the
// packs, once; the cashier ending only with Adam in her lane; the old man in any case), the help
// requests she serves, the old man's slots, the cart's lane change, Adam's hint bubble at the close-ups and the self-checkout ending.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L045/Container/ShoppingContainer.h"
#include "Codes/Levels/L045/Container/ViewController/CashierLaneControllers.h"
#include "Codes/Levels/L045/L045LevelFlow.h"
#include "Codes/Levels/L045/ShoppingMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableActorHint.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scenes/L045/L045Scene.h"

namespace {

using namespace Codes::Levels::L045;
using namespace Codes::Levels::L045::Container;
using namespace Codes::Levels::L045::Container::ViewController;
namespace Cmd = Codes::Levels::L045::Container::Command;
using ECashierState = CashierController::ECashierState;

class L045EventProbe : public ShoppingViewController {
public:
    ENGINE_TYPE_NAME(L045EventProbe)
    std::vector<bool> comeHelp;
    int throws = 0;
    void Start() override {
        MorvLib::MVCContainer::Listen<Event::NotifyCashierComeHelpArgs>(*this, [this](const Event::NotifyCashierComeHelpArgs& a) { comeHelp.push_back(a.isComing); });
        MorvLib::MVCContainer::Listen<Event::NotifyThrowToiletPaperArgs>(*this, [this] { ++throws; });
    }
};

class L045ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // `packs`: the cashier's pile, set before her first frame (below 0: the scene's own).
    void Load(int packs = -1) {
        LoadLevel("L045", [packs] {
            Codes::Modules::AchievementSystem::AchievementManager::Instance();
            if (packs >= 0) engine::FindObjectOfType<CashierController>()->toiletPaperNumber = packs;
        });
        flow = &Find<L045LevelFlow>();
        adam = &Find<ShoppingMainActorController>();
        cashier = &Find<CashierController>();
        oldMan = &Find<OldManController>();
        probe = &engine::GameObject::Create("L045Probe").AddComponent<L045EventProbe>();
        StepSeconds(0.05);
    }
    template <class C>
    void Send(C&& command) {
        ShoppingContainer::Container()->SendCommand(command);
    }
    Model::ShoppingModel& Model() { return *ShoppingContainer::LiveModel(); }
    bool AdamInputOn() { return adam->inputController->IsInGameInputEnabled(); }
    double TimeOf(const std::string& line) {
        const auto lines = LinesWith(line);
        return lines.empty() ? -1.0 : lines.front().time;
    }

    engine::Ref<L045LevelFlow> flow;
    engine::Ref<ShoppingMainActorController> adam;
    engine::Ref<CashierController> cashier;
    engine::Ref<OldManController> oldMan;
    engine::Ref<L045EventProbe> probe;
};

TEST_F(L045ScenarioTest, IdleTheCashierEmptiesThePileAndAdamRollsUpToHerForTheEnd) {
    Load();
    const double intro = 0;  // the fixture's times count from "Introduction"
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 60));
    const double end = Now();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 5));
    EXPECT_NEAR(Now() - end, 3.0, 0.05);
    // The last put-away, 1 s + 1.5 s for each pack before it into "Introduction", finds the pile
    // empty.
    constexpr int packs = Scenes::L045::kPackCount;
    const double last = TimeOf("L045: the cashier has scanned the last pack");
    EXPECT_NEAR(last - intro, 1.0 + 1.5 * (packs - 1), 0.05);
    EXPECT_NEAR(TimeOf("L045: the old man leaves") - last, 1.0, 0.05);
    // 2 s of wait, then 7 units at 4 a second.
    EXPECT_NEAR(end - last, 2.0 + (Scenes::L045::kCashierCheckoutX - Scenes::L045::kAdamStart.x) / 4.0, 0.05);
    EXPECT_NEAR(adam->transform().localPosition().x, Scenes::L045::kCashierCheckoutX, 0.01);
    EXPECT_EQ(probe->throws, packs);
    EXPECT_EQ(cashier->cashierState.Value(), ECashierState::Idle);
    EXPECT_EQ(LinesWith("L045: the self-checkout shopper leaves").size(), 1u);
    EXPECT_TRUE(Unlocked("L045_A0"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

struct ReleaseCase {
    int packs;
    int putAwayReleasingShopper;  // 0: none
};

class L045CashierReleases : public L045ScenarioTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(L045CashierReleases, TheShopperIsReleasedOnceAtThePutAwayLeavingFewerThanThreeQuarters) {
    const ReleaseCase c = GetParam();
    Load(c.packs);
    ASSERT_TRUE(StepUntil([&] { return Logged("L045: the cashier has scanned the last pack"); }, 20));
    const auto released = LinesWith("L045: the self-checkout shopper leaves");
    if (c.putAwayReleasingShopper == 0) {
        EXPECT_TRUE(released.empty());
    } else {
        ASSERT_EQ(released.size(), 1u);
        // Put-away k starts 1 s + 1.5 s x (k - 1) into "Introduction".
        EXPECT_NEAR(released.front().time, 1.0 + 1.5 * (c.putAwayReleasingShopper - 1), 0.05);
    }
    // With no pack at all she still goes through one grab, scan and put-away (and throws).
    EXPECT_NEAR(TimeOf("L045: the cashier has scanned the last pack"), 1.0 + 1.5 * (std::max(c.packs, 1) - 1), 0.05);
    StepSeconds(0.3);
    EXPECT_EQ(probe->throws, std::max(c.packs, 1));
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::CashierLaneOver);
    StepSeconds(1.0);
    EXPECT_TRUE(Model().IsOldManLeave.Value());
    EXPECT_EQ(cashier->cashierState.Value(), ECashierState::Idle);
}

INSTANTIATE_TEST_SUITE_P(Piles, L045CashierReleases,
                         ::testing::Values(ReleaseCase{8, 3}, ReleaseCase{4, 2}, ReleaseCase{1, 0}, ReleaseCase{0, 0}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::to_string(info.param.packs) + "Packs"; });

TEST_F(L045ScenarioTest, AwayFromHerLaneTheLastPackOnlyLetsTheOldManGoAndTheLateReturnEnds) {
    Load(0);
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfLane));
    ASSERT_TRUE(StepUntil([&] { return Logged("L045: the cashier has scanned the last pack"); }, 5));
    StepSeconds(1.1);
    EXPECT_TRUE(Model().IsOldManLeave.Value());
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::SelfLane);
    EXPECT_FALSE(flow->IsInState("End"));
    // Back in her lane (not straight from the self lane's roll): 2 s of wait, then the roll.
    Send(Cmd::ChangeAdamStateCommand(EAdamState::CashierLane));
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::CashierLaneOver);
    EXPECT_FALSE(AdamInputOn());
    const double back = Now();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 10));
    EXPECT_NEAR(Now() - back, 2.0 + (Scenes::L045::kCashierCheckoutX - Scenes::L045::kAdamStart.x) / 4.0, 0.05);
}

TEST_F(L045ScenarioTest, HelpIsServedAtTheNextGrabOrAtOnceFromIdleAndEndsInGrabOrEmpty) {
    Load(8);
    ASSERT_TRUE(StepUntil([&] { return cashier->cashierState.Value() == ECashierState::Scan; }, 5));
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::NeedHelp));
    EXPECT_EQ(cashier->cashierState.Value(), ECashierState::Scan);
    ASSERT_TRUE(StepUntil([&] { return cashier->cashierState.Value() == ECashierState::Help; }, 1.1));
    ASSERT_EQ(probe->comeHelp, std::vector<bool>{true});
    // A further NeedHelp while helping changes nothing; the end of the help resumes the loop.
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::WaitForScan));
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::NeedHelp));
    EXPECT_EQ(probe->comeHelp.size(), 1u);
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::WaitForScan));
    Send(Cmd::CashierComeHelpCommand(false));
    EXPECT_EQ(cashier->cashierState.Value(), ECashierState::Grab);
    // Once the pile is done she rests in Idle; a NeedHelp there is served at once, and after the
    // old man has left the help ends in Empty.
    ASSERT_TRUE(StepUntil([&] { return Model().IsOldManLeave.Value(); }, 20));
    EXPECT_EQ(cashier->cashierState.Value(), ECashierState::Idle);
    Send(Cmd::ChangeSelfCheckoutStateCommand(ESelfCheckoutState::NeedHelp));
    EXPECT_EQ(cashier->cashierState.Value(), ECashierState::Help);
    Send(Cmd::CashierComeHelpCommand(false));
    EXPECT_EQ(cashier->cashierState.Value(), ECashierState::Empty);
}

TEST_F(L045ScenarioTest, TheOldManStacksThePacksInHisSlotsInTurnEachNewOneDrawnOverTheOlder) {
    Load(4);
    // The fourth pack lands 1.2 s after the last put-away, 0.2 s after the old man sets off.
    ASSERT_TRUE(StepUntil([&] { return Logged("L045: the old man leaves"); }, 20));
    StepSeconds(0.4);
    ASSERT_EQ(oldMan->toiletPaperSlots.size(), 3u);
    std::vector<std::vector<engine::Transform*>> packs;
    for (auto& slot : oldMan->toiletPaperSlots) {
        packs.emplace_back();
        for (auto* child : slot->transform().children())
            if (child->gameObject().GetComponent<engine::SpriteRenderer>()) packs.back().push_back(child);
    }
    ASSERT_EQ(packs[0].size(), 2u);
    ASSERT_EQ(packs[1].size(), 1u);
    ASSERT_EQ(packs[2].size(), 1u);
    // Packs 1 to 4 land in slots 0, 1, 2, 0, with sorting orders from 1; the fourth one height up.
    EXPECT_EQ(packs[0][0]->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(), 1);
    EXPECT_EQ(packs[1][0]->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(), 2);
    EXPECT_EQ(packs[2][0]->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(), 3);
    EXPECT_EQ(packs[0][1]->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(), 4);
    EXPECT_NEAR(packs[0][1]->position().y - packs[0][0]->position().y, oldMan->toiletPaperHeight, 1e-3);
    EXPECT_EQ(oldMan->thrownCount, 4);
}

TEST_F(L045ScenarioTest, TheLaneChangeBacksOutToMoveOutXAndArrivesInTheOtherLane) {
    Load(40);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    EXPECT_TRUE(AdamInputOn());
    Send(Cmd::ChangeAdamStateCommand(EAdamState::CashierLaneMoveOut));
    EXPECT_FALSE(AdamInputOn());
    EXPECT_FALSE(adam->cartCollider->enabled());
    ASSERT_TRUE(StepUntil([&] { return std::abs(adam->transform().localPosition().x - Scenes::L045::kMoveOutX) < 0.01f; }, 5));
    StepSeconds(0.05);
    // The target lane's y at once at moveOutX, then the roll along x; SelfLane on arrival.
    EXPECT_NEAR(adam->transform().localPosition().y, Scenes::L045::kSelfLaneY, 0.01);
    EXPECT_EQ(Model().AdamState.Value(), EAdamState::CashierLaneMoveOut);
    ASSERT_TRUE(StepUntil([&] { return Model().AdamState.Value() == EAdamState::SelfLane; }, 5));
    EXPECT_NEAR(adam->transform().localPosition().x, Scenes::L045::kSelfLaneX, 0.01);
    EXPECT_TRUE(AdamInputOn());
    EXPECT_TRUE(adam->cartCollider->enabled());
}

// At either close-up the shelf and the counter do not answer Adam, so his hint bubble is away;
// back in a lane it shows again for what is still in reach (he starts at the shelf).
TEST_F(L045ScenarioTest, AdamsHintBubbleIsAwayAtTheCloseUpsAndBackInTheLane) {
    Load(40);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    auto* actor = adam->interactableActor.get();
    ASSERT_TRUE(actor && actor->actorHint);
    auto bubbleShown = [&] { return actor->actorHint->gameObject().activeInHierarchy(); };
    EXPECT_TRUE(bubbleShown());
    for (EAdamState closeUp : {EAdamState::Shelf, EAdamState::SelfCheckout}) {
        Send(Cmd::ChangeAdamStateCommand(closeUp));
        StepSeconds(0.05);
        EXPECT_FALSE(bubbleShown()) << static_cast<int>(closeUp);
        Send(Cmd::ChangeAdamStateCommand(EAdamState::CashierLane));
        StepSeconds(0.05);
        EXPECT_TRUE(bubbleShown()) << static_cast<int>(closeUp);
    }
}

TEST_F(L045ScenarioTest, TheSelfCheckoutEndingBagsTheGoodsAndSendsEndAfterOnePointOneSeconds) {
    Load(40);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfCheckoutOver));
    const double over = Now();
    const float startX = adam->transform().localPosition().x;
    StepSeconds(0.15);
    EXPECT_FALSE(adam->looseGoodies->gameObject().activeSelf());
    EXPECT_TRUE(adam->baggedGoodies->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 3));
    EXPECT_NEAR(Now() - over, 1.1, 0.05);
    // Then 20 units to the right over 7 s (the level leaves "End" 3 s in, before the roll ends).
    StepSeconds(2.5);
    ASSERT_TRUE(adam);
    EXPECT_NEAR(adam->transform().localPosition().x - startX, 20.0f * 2.5f / 7.0f, 0.1);
}

}  // namespace

namespace {

TEST_F(L045ScenarioTest, StraightBackFromTheSelfLaneTheLateEndingRollsAtOnce) {
    Load(0);
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfLane));
    ASSERT_TRUE(StepUntil([&] { return Model().IsOldManLeave.Value(); }, 5));
    // The roll back from the self lane arrives in the cashier lane; the nested CashierLaneOver
    // still sees SelfLaneMoveOut as the last state and does not wait.
    Send(Cmd::ChangeAdamStateCommand(EAdamState::SelfLaneMoveOut));
    ASSERT_TRUE(StepUntil([&] { return Model().AdamState.Value() == EAdamState::CashierLaneOver; }, 10));
    const double back = Now();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 10));
    EXPECT_NEAR(Now() - back, (Scenes::L045::kCashierCheckoutX - Scenes::L045::kAdamStart.x) / 4.0, 0.05);
}

TEST_F(L045ScenarioTest, TheCartRollsOnTheHorizontalInputOnlyWithItsClipAndWheels) {
    Load(40);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    struct Row {
        engine::Vector2 input;
        ShoppingMainActorController::EMoveAnimState anim;
        float wheelZ;
    };
    using A = ShoppingMainActorController::EMoveAnimState;
    for (const Row r : {Row{{1, 0}, A::Walk, -300}, Row{{-1, 0}, A::WalkReverse, 300}, Row{{0, 0}, A::Idle, 0}, Row{{0, 1}, A::Idle, 0}}) {
        SCOPED_TRACE(r.input.x);
        const float y = adam->transform().localPosition().y;
        adam->PerformMove(r.input);
        StepSeconds(0.1);
        EXPECT_EQ(adam->moveAnimState.Value(), r.anim);
        EXPECT_FLOAT_EQ(adam->wheelAngularVelocity.z, r.wheelZ);
        EXPECT_NEAR(adam->transform().localPosition().y, y, 1e-3);
    }
    // Blocked by a solid obstacle the wheels stand still while the clip follows the input.
    adam->PerformMove({1, 0});
    adam->isBlocked = true;
    auto* wheel = adam->wheelGroup->GetChild(0);
    const float angle = wheel->localEulerAngles().z;
    StepSeconds(0.05);
    adam->isBlocked = true;
    EXPECT_EQ(adam->moveAnimState.Value(), A::Walk);
    EXPECT_NEAR(wheel->localEulerAngles().z, angle, 1e-3);
    adam->PerformMove({0, 0});
}

}  // namespace

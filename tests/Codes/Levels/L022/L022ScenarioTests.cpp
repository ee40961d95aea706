// Level "L022" played headless and seeded: Santa Claus's attempts and his transition table, the
// father's burnt and unburnt chain, the fire's delayed changes, the door's and window's toggles
// and their return to idle, the sock's cycle, the ornaments' draw order and the perfect-tree
// check, the hand's picks and nails, Adam's eyes, and Adam's getting up and going to bed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L022/Container/ViewController/HandSubController.h"
#include "Codes/Levels/L022/Container/ViewController/SantaClausControllers.h"
#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "Codes/Levels/L022/EyeSubController.h"
#include "Codes/Levels/L022/Gameplay/TreeOrnaments.h"
#include "Codes/Levels/L022/Interaction/RoomInteractables.h"
#include "Codes/Levels/L022/L022LevelFlow.h"
#include "Codes/Levels/L022/WaitForGiftMainActorController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/scene/GameObject.h"
#include "scenes/L022/L022Scene.h"

namespace {

using namespace Codes::Levels::L022;
using namespace Codes::Levels::L022::Container;
using namespace Codes::Levels::L022::Container::ViewController;
using namespace Codes::Levels::L022::Gameplay;
using namespace Codes::Levels::L022::Interaction;

class L022ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L022");
        flow = engine::FindObjectOfType<L022LevelFlow>();
        adam = engine::FindObjectOfType<WaitForGiftMainActorController>();
        eyes = engine::FindObjectOfType<EyeSubController>();
        hand = engine::FindObjectOfType<HandSubController>();
        santa = engine::FindObjectOfType<SantaClausController>();
        fire = engine::FindObjectOfType<FireplaceFireController>();
        ornaments = engine::FindObjectOfType<OrnamentsContainerController>();
        door = engine::FindObjectOfType<DoorInteractable>();
        window = engine::FindObjectOfType<WindowInteractable>();
        sock = engine::FindObjectOfType<SockInteractable>();
        ASSERT_TRUE(flow && adam && eyes && hand && santa && fire && ornaments && door && window && sock);
        model = LiveModel();
        ASSERT_TRUE(model);
    }
    template <class C>
    void Send(C&& command) {
        WaitForGiftContainer::Container()->SendCommand(command);
    }
public:
    static engine::Rigidbody2D* Nail(int i) {
        auto* go = engine::GameObject::Find("SPC_Nail_" + std::to_string(i));
        return go ? go->GetComponent<engine::Rigidbody2D>() : nullptr;
    }
protected:
    // Every ornament hung on its own nail.
    void HangAllRight() {
        for (size_t i = 0; i < ornaments->joints.size(); ++i)
            ornaments->joints[i]->SetConnectedBody(Nail(ornaments->expectedNailNumbers[i]));
    }

    L022LevelFlow* flow = nullptr;
    WaitForGiftMainActorController* adam = nullptr;
    EyeSubController* eyes = nullptr;
    HandSubController* hand = nullptr;
    SantaClausController* santa = nullptr;
    FireplaceFireController* fire = nullptr;
    OrnamentsContainerController* ornaments = nullptr;
    DoorInteractable* door = nullptr;
    WindowInteractable* window = nullptr;
    SockInteractable* sock = nullptr;
    Model::WaitForGiftModel* model = nullptr;
};

// ---------------------------------------------------------------- Santa Claus

TEST_F(L022ScenarioTest, SantaClausTriesTheWaysInOrderAndOnlyForward) {
    Load();
    santa->retryTimeRange = {9.0f, 9.0f};
    struct Case {
        const char* what;
        ESantaClausTryEnterWay way;
        bool doorLocked, windowShut;
        ESantaClausState state;
        ESantaClausTryEnterWay wayAfter;
    } cases[] = {
        {"open door: watching", ESantaClausTryEnterWay::FromDoor, false, false, ESantaClausState::Watching, ESantaClausTryEnterWay::FromDoor},
        {"locked door: on to the window", ESantaClausTryEnterWay::FromDoor, true, false, ESantaClausState::Wait, ESantaClausTryEnterWay::FromWindow},
        {"open window: watching", ESantaClausTryEnterWay::FromWindow, true, false, ESantaClausState::Watching, ESantaClausTryEnterWay::FromWindow},
        {"shut window: on to the fireplace", ESantaClausTryEnterWay::FromWindow, false, true, ESantaClausState::Wait, ESantaClausTryEnterWay::FromFireplace},
        {"the fireplace never turns him away", ESantaClausTryEnterWay::FromFireplace, true, true, ESantaClausState::Watching, ESantaClausTryEnterWay::FromFireplace},
    };
    for (const auto& c : cases) {
        Send(Command::ChangeSantaClausStateCommand(ESantaClausState::Wait));
        Send(Command::ChangeSantaClausTryEnterWayCommand(c.way));
        Send(Command::ChangeDoorLockStateCommand(c.doorLocked));
        Send(Command::ChangeWindowLockStateCommand(c.windowShut));
        santa->TryEnter();
        EXPECT_EQ(model->santaClausState.Value(), c.state) << c.what;
        EXPECT_EQ(model->santaClausTryEnterWay.Value(), c.wayAfter) << c.what;
        if (c.state == ESantaClausState::Wait) {
            EXPECT_FLOAT_EQ(santa->nextAttemptTime, 9.0f) << c.what;
            EXPECT_FLOAT_EQ(santa->waitTimer, 0.0f) << c.what;
            // "IsWatching" is written to the way he moves on to.
            auto* next = c.wayAfter == ESantaClausTryEnterWay::FromWindow ? santa->anmWindowAndFather.get() : santa->anmFurnaceAndFather.get();
            EXPECT_FALSE(next->GetBool("IsWatching")) << c.what;
        }
    }
}

TEST_F(L022ScenarioTest, WatchingFallsBackWhenAdamIsUpAndWalksInAfterTheWholeWatchInBed) {
    Load();
    santa->retryTimeRange = {9.0f, 9.0f};
    // Adam up while Santa Claus watches by the door: back to waiting on the next tick, same way.
    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    Send(Command::ChangeSantaClausTryEnterWayCommand(ESantaClausTryEnterWay::FromDoor));
    santa->ChangeState(ESantaClausState::Watching);
    EXPECT_TRUE(santa->anmDoorAndFather->GetBool("IsWatching"));
    santa->TickWatching(0.1f);
    EXPECT_EQ(model->santaClausState.Value(), ESantaClausState::Wait);
    EXPECT_EQ(model->santaClausTryEnterWay.Value(), ESantaClausTryEnterWay::FromDoor);
    EXPECT_FALSE(santa->anmDoorAndFather->GetBool("IsWatching"));
    // In bed for the whole watch: just before the limit he still watches, at it he walks in.
    Send(Command::ChangeAdamStateCommand(EAdamState::OnBed));
    santa->ChangeState(ESantaClausState::Watching);
    santa->TickWatching(4.9f);
    EXPECT_EQ(model->santaClausState.Value(), ESantaClausState::Watching);
    santa->TickWatching(0.1f);
    EXPECT_EQ(model->santaClausState.Value(), ESantaClausState::WalkIn);
    StepSeconds(0.1);
    EXPECT_TRUE(flow->IsInState("End"));
    EXPECT_TRUE(santa->dadFromDoor->gameObject().activeSelf());
    EXPECT_FALSE(santa->dadFromFireplace->gameObject().activeSelf());
    EXPECT_TRUE(eyes->vcamForceSeeingTarget->gameObject().activeSelf()) << "the view is forced to the father";
    EXPECT_FALSE(Logged("L022_A0"));
}

TEST_F(L022ScenarioTest, TheFirstTryComesThirtySecondsAfterSantaClausStartsWhateverTheFlowDoes) {
    Load();
    EXPECT_FLOAT_EQ(santa->nextAttemptTime, 30.0f);
    StepSeconds(25.0);
    EXPECT_EQ(model->santaClausState.Value(), ESantaClausState::Wait);
    ASSERT_TRUE(StepUntil([&] { return model->santaClausState.Value() == ESantaClausState::Watching; }, 6.0));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 5.5));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 7.0));
    EXPECT_TRUE(Logged("To exit manually"));
}

// ---------------------------------------------------------------- the father and the fire

TEST_F(L022ScenarioTest, TheFatherDownTheBurningChimneyIsBurntThroughHisWholeChain) {
    Load();
    Send(Command::ChangeFireStateCommand(true));
    Send(Command::ChangeAdamStateCommand(EAdamState::OnBed));
    Send(Command::ChangeSantaClausTryEnterWayCommand(ESantaClausTryEnterWay::FromFireplace));
    santa->ChangeState(ESantaClausState::WalkIn);
    auto* dad = santa->dadFromFireplace.get();
    ASSERT_TRUE(dad->isBurnt);
    EXPECT_TRUE(model->isFireOn.Value()) << "the model keeps the fire on";
    ASSERT_TRUE(dad->spineController);
    auto skin = [&] { return dad->spineController->SkinName(); };
    EXPECT_EQ(skin(), "Dad_Christmas_Burnt");
    dad->OnCompleteMovement();
    EXPECT_EQ(skin(), "Dad_Christmas_Burnt_Back");
    StepSeconds(2.05);
    EXPECT_EQ(skin(), "Dad_Christmas_Burnt");
    EXPECT_FALSE(dad->endCamera->gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(dad->endCamera->gameObject().activeSelf());
    EXPECT_FALSE(Logged("To exit manually"));
    StepSeconds(1.3);
    EXPECT_TRUE(Logged("To exit manually"));
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L022_A0"));
}

TEST_F(L022ScenarioTest, TheUnburntFatherTurnsFromBackToFront) {
    Load();
    auto* dad = santa->dadFromWindow.get();
    dad->gameObject().SetActive(true);
    StepSeconds(0.05);
    dad->OnCompleteMovement();
    EXPECT_EQ(dad->spineController->SkinName(), "Dad_Christmas_Back");
    StepSeconds(2.05);
    EXPECT_EQ(dad->spineController->SkinName(), "Dad_Christmas");
}

TEST_F(L022ScenarioTest, TheFireFollowsEachChangeAfterItsOwnDelay) {
    Load();
    auto* rim = fire->fireRim.get();
    StepSeconds(1.0);
    const auto off = rim->color();
    Send(Command::ChangeFireStateCommand(true));
    StepSeconds(0.2);
    EXPECT_EQ(rim->color(), off) << "nothing before 0.25 s";
    StepSeconds(0.35);
    EXPECT_NEAR(rim->color().r, fire->fireOnColor.r, 0.02f);
    EXPECT_TRUE(fire->fireParticle->isPlaying());
    Send(Command::ChangeFireStateCommand(false));
    StepSeconds(0.3);
    EXPECT_FALSE(fire->fireParticle->isEmitting()) << "the flames stop at 0.25 s";
    EXPECT_NEAR(rim->color().r, fire->fireOnColor.r, 0.02f) << "the rim waits 0.25 s more";
    StepSeconds(0.5);
    EXPECT_NEAR(rim->color().r, fire->fireOffColor.r, 0.02f);
}

// ---------------------------------------------------------------- door, window, sock

TEST_F(L022ScenarioTest, TheShakeEventsShakeTheDoorAndTheWindowWithoutChangingTheModel) {
    Load();
    const auto leaf = door->doorTransform->localPosition();
    Send(Command::ShakeDoorCommand());
    Send(Command::ShakeWindowCommand());
    StepSeconds(0.1);
    EXPECT_FALSE(door->doorTransform->localPosition() == leaf);
    StepSeconds(0.6);
    EXPECT_TRUE(door->doorTransform->localPosition() == leaf);
    EXPECT_FALSE(model->isDoorLocked.Value());
    EXPECT_FALSE(model->isWindowLocked.Value());
}

TEST_F(L022ScenarioTest, TheSockCyclesThroughItsLooksAndItsLastLookUnlocksItsOwnAchievement) {
    Load();
    ASSERT_EQ(sock->sockList.size(), 3u);
    std::vector<int> looks;
    for (int visit = 0; visit < 5; ++visit) {
        sock->ChangeSock();
        looks.push_back(sock->sockIndex);
    }
    EXPECT_EQ(looks, (std::vector<int>{1, 2, 0, 1, 2}));
    StepSeconds(0.2);
    EXPECT_EQ(LinesWith("L022_A1 is unlocked").size(), 2u) << "logged at each arrival at the last look";
    EXPECT_TRUE(Unlocked("L022_A1"));
    EXPECT_FALSE(Unlocked("L022_A0")) << "the sock has its own achievement";
    // One look: it always shows, and never unlocks.
    sock->sockList.resize(1);
    sock->sockIndex = 0;
    for (int visit = 0; visit < 3; ++visit) {
        sock->ChangeSock();
        EXPECT_EQ(sock->sockIndex, 0);
    }
    StepSeconds(0.2);
    EXPECT_EQ(LinesWith("L022_A1 is unlocked").size(), 2u);
}

// ---------------------------------------------------------------- the tree

TEST_F(L022ScenarioTest, TakingAnOrnamentBringsItToTheTopOfTheDrawOrder) {
    Load();
    auto orders = [&] {
        std::vector<int> v;
        for (const auto& o : ornaments->ornaments) v.push_back(o->gameObject().transform().GetSiblingIndex());
        return v;
    };
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (size_t i = 0; i < ornaments->ornaments.size(); ++i) EXPECT_EQ(ornaments->ornaments[i]->SortingOrder(), static_cast<int>(i));
    auto* child2 = ornaments->ornaments[2].get();
    Send(Command::ReorderOrnamentsCommand(child2));
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 2}));
    EXPECT_EQ(child2->SortingOrder(), 8);
    Send(Command::ReorderOrnamentsCommand(child2));
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 2}));
    Send(Command::ReorderOrnamentsCommand(nullptr));
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 2}));
}

TEST_F(L022ScenarioTest, ThePerfectTreeCheck) {
    Load();
    struct Case {
        const char* what;
        void (*spoil)(OrnamentsContainerController&, HandSubController&);
        bool perfect;
    } cases[] = {
        {"all right", [](OrnamentsContainerController&, HandSubController&) {}, true},
        {"two swapped", [](OrnamentsContainerController& o, HandSubController&) {
             o.joints[1]->SetConnectedBody(Nail(o.expectedNailNumbers[2]));
             o.joints[2]->SetConnectedBody(Nail(o.expectedNailNumbers[1]));
         }, false},
        {"one in the hand", [](OrnamentsContainerController& o, HandSubController& h) { o.joints[4]->SetConnectedBody(h.rigidbody2D.get()); }, false},
        {"one never hung", [](OrnamentsContainerController& o, HandSubController&) { o.joints[0]->SetConnectedBody(nullptr); }, false},
    };
    for (const auto& c : cases) {
        HangAllRight();
        c.spoil(*ornaments, *hand);
        EXPECT_EQ(ornaments->IsTreePerfect(), c.perfect) << c.what;
    }
    // At the start the free ornament was never hung: a hanging elsewhere only reports.
    HangAllRight();
    ornaments->joints[0]->SetConnectedBody(nullptr);
    ornaments->ornaments[3]->PutOnNail(Nail(2));
    EXPECT_TRUE(Logged("Tree is not perfect yet..."));
    ornaments->joints[0]->SetConnectedBody(Nail(4));
    ornaments->ornaments[0]->PutOnNail(Nail(4));
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L022_A2"));
}

// ---------------------------------------------------------------- the hand

TEST_F(L022ScenarioTest, TheHandTakesTheTopOrnamentAndFindsTheNearestNailWithinReach) {
    Load();
    // Two ornaments under the hand: the one drawn on top is taken.
    auto* a = ornaments->ornaments[5].get();
    auto* b = ornaments->ornaments[6].get();
    const auto at = a->transform().position();
    b->hingeJoint2D->SetEnabled(false);
    b->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    b->transform().SetPosition(at + engine::Vector3{0.1f, 0, 0});
    hand->transform().SetPosition(at);
    StepSeconds(0.05);
    EXPECT_EQ(hand->PickOrnament(), b) << "order 6 over order 5";
    Send(Command::ReorderOrnamentsCommand(a));
    EXPECT_EQ(hand->PickOrnament(), a);
    // Nothing within 0.5: none.
    hand->transform().SetPosition({0, 8, 0});
    EXPECT_EQ(hand->PickOrnament(), nullptr);
    // A nail exactly 1 away counts; farther is none.
    const auto nail0 = Scenes::L022::kNails[0];
    hand->transform().SetPosition(nail0 + engine::Vector3{0, 1.0f, 0});
    EXPECT_EQ(hand->FindNearestNail(), &Nail(0)->transform());
    hand->transform().SetPosition(nail0 + engine::Vector3{0, 1.05f, 0});
    EXPECT_EQ(hand->FindNearestNail(), nullptr);
}

TEST_F(L022ScenarioTest, AnEmptyPinchAndAReleaseDuringTheSnap) {
    Load();
    Send(Command::ChangeAdamStateCommand(EAdamState::ByTree));
    ASSERT_TRUE(StepUntil([&] { return !hand->isBusy; }, 1.5));
    hand->transform().SetPosition({0, 8, 0});
    hand->PerformInteraction(true);
    EXPECT_FALSE(hand->isSnapping);
    EXPECT_TRUE(hand->handPinch->gameObject().activeSelf()) << "an empty pinch";
    hand->PerformInteraction(false);
    EXPECT_TRUE(hand->hand->gameObject().activeSelf());
    // A press 0.4 from the free ornament starts the snap; a release cancels it.
    auto* free = ornaments->ornaments[0].get();
    hand->transform().SetPosition(free->transform().position() + engine::Vector3{0.4f, 0, 0});
    hand->PerformInteraction(true);
    EXPECT_TRUE(hand->isSnapping);
    hand->PerformMove({1, 0});  // ignored while snapping
    hand->PerformInteraction(false);
    EXPECT_FALSE(hand->isSnapping);
    EXPECT_EQ(hand->heldOrnament.get(), nullptr);
    EXPECT_FALSE(free->hingeJoint2D->enabled()) << "the ornament was not taken";
}

// ---------------------------------------------------------------- Adam and his eyes

TEST_F(L022ScenarioTest, TheEyesCloseThreeSecondsAfterTheFirstBedAndIgnorePressesUntilHalfASecondLater) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return model->adamState.Value() == EAdamState::OnBed; }, 1.0)) << "to bed in the introduction";
    EXPECT_TRUE(eyes->isInTransition);
    eyes->OnStartPerformInteraction(true);
    EXPECT_EQ(model->adamState.Value(), EAdamState::OnBed) << "a press in the transition does nothing";
    StepSeconds(2.9);
    EXPECT_FALSE(eyes->vcamForEye->gameObject().activeSelf());
    StepSeconds(0.2);
    EXPECT_TRUE(eyes->vcamForEye->gameObject().activeSelf());
    EXPECT_FALSE(eyes->adamEyeLid->eyeIsOpen);
    EXPECT_TRUE(eyes->isInTransition);
    StepSeconds(0.55);
    EXPECT_FALSE(eyes->isInTransition);
    eyes->OnStartPerformInteraction(true);
    EXPECT_EQ(model->adamState.Value(), EAdamState::OnGround);
    EXPECT_TRUE(Logged("Change from eye to spine"));
    EXPECT_FALSE(eyes->vcamForEye->gameObject().activeSelf());
    // The getting up: 1 s, then 0.5 s back turned, then a 1 s walk; moves are ignored meanwhile.
    EXPECT_TRUE(adam->isBusy);
    StepSeconds(2.6);
    EXPECT_FALSE(adam->isBusy);
    // Back to bed: the eyes close 1 s later this time.
    Send(Command::ChangeAdamStateCommand(EAdamState::OnBed));
    StepSeconds(1.05);
    EXPECT_TRUE(eyes->vcamForEye->gameObject().activeSelf());
}

TEST_F(L022ScenarioTest, TheViewTurnsWithinItsLimits) {
    Load();
    eyes->OnPerformMove({1, 1});
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(eyes->yaw, 20.0f);
    EXPECT_FLOAT_EQ(eyes->pitch, 20.0f);
    eyes->OnPerformMove({-1, -1});
    StepSeconds(5.0);
    EXPECT_FLOAT_EQ(eyes->yaw, -20.0f);
    EXPECT_FLOAT_EQ(eyes->pitch, -5.0f);
    eyes->OnCancelMove({0, 0});
    StepSeconds(0.5);
    EXPECT_NEAR(eyes->vcamRotationContainerYaw->localEulerAngles().y, 340.0f, 0.5f);
}

}  // namespace

// Level "L022" played headless and seeded: Santa Claus's attempts and his transition table, the
// father's burnt and unburnt chain, the fire's delayed changes, the door's and window's toggles
// and their return to idle, the sock's cycle, the ornaments' draw order and the perfect-tree
// check, the hand's picks and nails, Adam's eyes, and Adam's getting up and going to bed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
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
#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "engine/frame/FrameRender.h"
#include "support/HiddenPixels.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "scenes/L022/L022Scene.h"

namespace {

using namespace Codes::Levels::L022;
using namespace Codes::Levels::L022::Container;
using namespace Codes::Levels::L022::Container::ViewController;
using namespace Codes::Levels::L022::Gameplay;
using namespace Codes::Levels::L022::Interaction;

// Shared fixture for the tests of this level. Each test calls Load first, because the pointers
// below stay null until then. Tests then act in one of three ways: they send commands to the
// model, call a controller's methods directly, or let simulated time run with StepSeconds and
// StepUntil. Results are read back from the model, the scene objects, the log and the
// achievements.
class L022ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Finds the level's controllers once and keeps plain pointers to them, so the tests need no
    // further lookups. It returns void because gtest's ASSERT macros can stand only in functions
    // that return void.
    void Load() {
        LoadLevel("L022");
        flow = &Find<L022LevelFlow>();
        adam = &Find<WaitForGiftMainActorController>();
        eyes = &Find<EyeSubController>();
        hand = &Find<HandSubController>();
        santa = &Find<SantaClausController>();
        fire = &Find<FireplaceFireController>();
        ornaments = &Find<OrnamentsContainerController>();
        door = &Find<DoorInteractable>();
        window = &Find<WindowInteractable>();
        sock = &Find<SockInteractable>();
        model = WaitForGiftContainer::LiveModel();
        ASSERT_TRUE(model);
    }
    template <class C>
    void Send(C&& command) {
        // The command is a named parameter here, so it is handed on as an lvalue even when the
        // test passed a temporary. The forwarding reference is what lets tests build a command
        // inside the call.
        WaitForGiftContainer::Container()->SendCommand(command);
    }
public:
    // Looks a nail up by its number in the scene, or gives null if there is no such object or it
    // has no body. It is static because the captureless lambdas in the perfect-tree table call it
    // without having a fixture object.
    static engine::Rigidbody2D* Nail(int i) {
        auto* go = engine::GameObject::Find("SPC_Nail_" + std::to_string(i));
        return go ? go->GetComponent<engine::Rigidbody2D>() : nullptr;
    }
protected:
    // Every ornament hung on its own nail.
    void HangAllRight() {
        // Joints and expected nail numbers are parallel lists: joint i goes to nail
        // expectedNailNumbers[i]. The joint is set directly instead of through PutOnNail, the call
        // the perfect-tree test uses when it wants the check to report.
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
    // With both ends of the range equal, the wait before the next try is 9 s whatever is drawn, so
    // the rows below can compare exact numbers.
    santa->retryTimeRange = {9.0f, 9.0f};
    // One row is one try: the way and the two locks before it, the state and way after it. The
    // lock of the other way is set against the expected result on purpose. The shut-window row
    // leaves the door unlocked, yet he goes on to the fireplace, which shows that he looks only at
    // his current way and does not turn back to an earlier one.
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
        // The state goes back to Wait first, since a row such as the open door leaves him
        // Watching. No time is stepped inside the loop, so nothing but the direct TryEnter call
        // moves him on.
        Send(Command::ChangeSantaClausStateCommand(ESantaClausState::Wait));
        Send(Command::ChangeSantaClausTryEnterWayCommand(c.way));
        Send(Command::ChangeDoorLockStateCommand(c.doorLocked));
        Send(Command::ChangeWindowLockStateCommand(c.windowShut));
        santa->TryEnter();
        EXPECT_EQ(model->santaClausState.Value(), c.state) << c.what;
        EXPECT_EQ(model->santaClausTryEnterWay.Value(), c.wayAfter) << c.what;
        if (c.state == ESantaClausState::Wait) {
            // The next attempt is a length counted by waitTimer, not a moment on the level's
            // clock. A refused try therefore sets the timer to 0 and the limit to 9, giving a full
            // 9 s before the next one.
            EXPECT_FLOAT_EQ(santa->nextAttemptTime, 9.0f) << c.what;
            EXPECT_FLOAT_EQ(santa->waitTimer, 0.0f) << c.what;
            // "IsWatching" is written to the way he moves on to.
            auto* next = c.wayAfter == ESantaClausTryEnterWay::FromWindow ? santa->anmWindowAndFather.get() : santa->anmFurnaceAndFather.get();
            // Only the two refused rows get here, one moving on to the window and one to the
            // fireplace, so choosing between two animators covers both.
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
    // The watch is ticked by hand with an explicit time step, so Adam being up is noticed on this
    // one tick and no other part of the level runs in between.
    santa->TickWatching(0.1f);
    EXPECT_EQ(model->santaClausState.Value(), ESantaClausState::Wait);
    EXPECT_EQ(model->santaClausTryEnterWay.Value(), ESantaClausTryEnterWay::FromDoor);
    EXPECT_FALSE(santa->anmDoorAndFather->GetBool("IsWatching"));
    // In bed for the whole watch: just before the limit he still watches, at it he walks in.
    Send(Command::ChangeAdamStateCommand(EAdamState::OnBed));
    // Entering Watching again must start the count from zero. If the 0.1 s of the broken watch
    // above were kept, the 4.9 s tick would already bring the sum to the 5 s limit and the check
    // after it would fail.
    santa->ChangeState(ESantaClausState::Watching);
    santa->TickWatching(4.9f);
    EXPECT_EQ(model->santaClausState.Value(), ESantaClausState::Watching);
    santa->TickWatching(0.1f);
    EXPECT_EQ(model->santaClausState.Value(), ESantaClausState::WalkIn);
    // The ticks above only change the model's state. Some real frames are needed for the flow to
    // reach "End" and for the father and the forced view to be switched on.
    StepSeconds(0.1);
    EXPECT_TRUE(flow->IsInState("End"));
    // The way was FromDoor, so the father at the door appears and the one at the fireplace stays
    // hidden. L022_A0 stays locked because no fire was lit in this test.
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
    // Each limit is a known length with some slack: 25 + 6 = 31 s spans the try at 30 s, 5.5 s
    // spans the 5 s watch, and 7 s spans the ending up to "Exit". No input is given, so Adam stays
    // in bed from the introduction and the watch is not broken off.
    ASSERT_TRUE(StepUntil([&] { return model->santaClausState.Value() == ESantaClausState::Watching; }, 6.0));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 5.5));
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 7.0));
    EXPECT_TRUE(Logged("To exit manually"));
}

// ---------------------------------------------------------------- the father and the fire

TEST_F(L022ScenarioTest, TheFatherDownTheBurningChimneyIsBurntThroughHisWholeChain) {
    Load();
    // The fire has to burn before the walk-in starts: isBurnt is checked straight after
    // ChangeState, with no frame stepped in between, so the choice is made within that call.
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
    // Called by hand in place of waiting for the father's movement to end. The chain's times count
    // from here: he shows his back at once, his front by 2.05 s, the end camera is still off at
    // 2.05 s and on by 2.25 s, and the exit line is missing at 2.25 s and logged by 3.55 s.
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
    // The father is switched on directly, without any walk-in by Santa Claus, and no fire is lit,
    // so he keeps the plain skins through the same 2 s turn as the burnt one.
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
    // The unlit colour is read from the rim after a settled second, so the next check compares for
    // exact equality and catches even the smallest early change.
    const auto off = rim->color();
    Send(Command::ChangeFireStateCommand(true));
    StepSeconds(0.2);
    EXPECT_EQ(rim->color(), off) << "nothing before 0.25 s";
    // This is 0.55 s after the order: the 0.25 s delay plus up to 0.3 s for the colour to change
    // over. The tolerance of 0.02 leaves room for the tail of the fade.
    StepSeconds(0.35);
    EXPECT_NEAR(rim->color().r, fire->fireOnColor.r, 0.02f);
    EXPECT_TRUE(fire->fireParticle->isPlaying());
    Send(Command::ChangeFireStateCommand(false));
    StepSeconds(0.3);
    // Emission is checked here, and not whether the particles are playing, because flames already
    // in the air may outlive the stop.
    EXPECT_FALSE(fire->fireParticle->isEmitting()) << "the flames stop at 0.25 s";
    EXPECT_NEAR(rim->color().r, fire->fireOnColor.r, 0.02f) << "the rim waits 0.25 s more";
    // This makes 0.8 s after the order to put the fire out. The rim starts at 0.5 s, twice the
    // delay of the flames, which leaves it 0.3 s to reach the unlit colour.
    StepSeconds(0.5);
    EXPECT_NEAR(rim->color().r, fire->fireOffColor.r, 0.02f);
}

// ---------------------------------------------------------------- door, window, sock

TEST_F(L022ScenarioTest, TheShakeEventsShakeTheDoorAndTheWindowWithoutChangingTheModel) {
    Load();
    // The resting place is kept so that the end can be compared exactly. The shake has to put the
    // leaf back on the very same spot, since a small leftover would add up over repeated shakes.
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
    // The index steps on by one and wraps at three looks. Starting from 0, five visits give 1, 2,
    // 0, 1, 2, so the last look, index 2, is reached on the second and the fifth visit. That is
    // why two log lines are expected below.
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
    // The index stands at 2 after the five visits, which is outside a list of one, so it is set
    // back first. With one look, index 0 is both the first and the last, so reaching the last
    // index must not count as finishing the cycle. The log count therefore stays at 2.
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
    // Reads the sibling indices in the order of the controller's own list. Taking an ornament
    // moves it within that list while its sibling index stays, so the index works as a name tag
    // here: a result ending in 8, 2 means that ornament 2 now comes last and is drawn on top.
    auto orders = [&] {
        std::vector<int> v;
        for (const auto& o : ornaments->ornaments) v.push_back(o->gameObject().transform().GetSiblingIndex());
        return v;
    };
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (size_t i = 0; i < ornaments->ornaments.size(); ++i) EXPECT_EQ(ornaments->ornaments[i]->SortingOrder(), static_cast<int>(i));
    // Kept as a pointer before the first reorder, because afterwards position 2 of the list holds
    // a different ornament.
    auto* child2 = ornaments->ornaments[2].get();
    Send(Command::ReorderOrnamentsCommand(child2));
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 2}));
    EXPECT_EQ(child2->SortingOrder(), 8);
    // Taking the ornament that is already on top changes nothing, and neither does the null
    // command after it, so callers may send either without disturbing the order.
    Send(Command::ReorderOrnamentsCommand(child2));
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 2}));
    Send(Command::ReorderOrnamentsCommand(nullptr));
    EXPECT_EQ(orders(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 2}));
}

TEST_F(L022ScenarioTest, ThePerfectTreeCheck) {
    Load();
    struct Case {
        const char* what;
        // A plain function pointer, so the rows can hold only captureless lambdas. Everything a
        // row needs comes in through the two parameters or the static Nail.
        void (*spoil)(OrnamentsContainerController&, HandSubController&);
        bool perfect;
    } cases[] = {
        {"all right", [](OrnamentsContainerController&, HandSubController&) {}, true},
        {"two swapped", [](OrnamentsContainerController& o, HandSubController&) {
             // Both ornaments still hang on real nails after the swap, so a check that merely
             // counted the hung ones would pass. Only comparing each joint with its own nail finds
             // the mistake.
             o.joints[1]->SetConnectedBody(Nail(o.expectedNailNumbers[2]));
             o.joints[2]->SetConnectedBody(Nail(o.expectedNailNumbers[1]));
         }, false},
        {"one in the hand", [](OrnamentsContainerController& o, HandSubController& h) { o.joints[4]->SetConnectedBody(h.rigidbody2D.get()); }, false},
        {"one never hung", [](OrnamentsContainerController& o, HandSubController&) { o.joints[0]->SetConnectedBody(nullptr); }, false},
    };
    for (const auto& c : cases) {
        // Every row starts again from a fully right tree. Otherwise the damage of one row would
        // carry over and make the following ones fail for the wrong reason.
        HangAllRight();
        c.spoil(*ornaments, *hand);
        EXPECT_EQ(ornaments->IsTreePerfect(), c.perfect) << c.what;
    }
    // At the start the free ornament was never hung: a hanging elsewhere only reports.
    HangAllRight();
    ornaments->joints[0]->SetConnectedBody(nullptr);
    // PutOnNail is what runs the check and reports. Ornament 3 is hung on nail 2 and stays there
    // until the tree counts as perfect below, so nail 2 is its own; the tree falls short here only
    // because ornament 0 has no nail.
    ornaments->ornaments[3]->PutOnNail(Nail(2));
    EXPECT_TRUE(Logged("Tree is not perfect yet..."));
    ornaments->joints[0]->SetConnectedBody(Nail(4));
    // Nail 4 is the place of ornament 0. Hanging it there completes the tree, and this call
    // reaches the achievement where the one above only logged.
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
    // With its hinge off and its body kinematic, the ornament stays where it is put. Otherwise the
    // joint or gravity would pull it away from the hand before the pick.
    b->hingeJoint2D->SetEnabled(false);
    b->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    b->transform().SetPosition(at + engine::Vector3{0.1f, 0, 0});
    // The hand stands exactly on ornament 5 while ornament 6 is 0.1 to the side. Ornament 6 is
    // still the one picked, so the draw order decides and not the distance.
    hand->transform().SetPosition(at);
    StepSeconds(0.05);
    EXPECT_EQ(hand->PickOrnament(), b) << "order 6 over order 5";
    // This moves ornament 5 to the end of the list, which gives it the top order 8. The same hand
    // position now picks it, with nothing else moved.
    Send(Command::ReorderOrnamentsCommand(a));
    EXPECT_EQ(hand->PickOrnament(), a);
    // Nothing within 0.5: none.
    hand->transform().SetPosition({0, 8, 0});
    EXPECT_EQ(hand->PickOrnament(), nullptr);
    // A nail exactly 1 away counts; farther is none.
    const auto nail0 = Scenes::L022::kNails[0];
    // The reach is inclusive: at 1.0 above the nail it is found, and at 1.05 the answer is null.
    // Callers have to expect null when no nail is close enough.
    hand->transform().SetPosition(nail0 + engine::Vector3{0, 1.0f, 0});
    EXPECT_EQ(hand->FindNearestNail(), &Nail(0)->transform());
    hand->transform().SetPosition(nail0 + engine::Vector3{0, 1.05f, 0});
    EXPECT_EQ(hand->FindNearestNail(), nullptr);
}

TEST_F(L022ScenarioTest, AnEmptyPinchAndAReleaseDuringTheSnap) {
    Load();
    Send(Command::ChangeAdamStateCommand(EAdamState::ByTree));
    // Going to the tree leaves the hand busy for a while. The wait is needed because the presses
    // below are meant for a hand that is free to act.
    ASSERT_TRUE(StepUntil([&] { return !hand->isBusy; }, 1.5));
    hand->transform().SetPosition({0, 8, 0});
    hand->PerformInteraction(true);
    EXPECT_FALSE(hand->isSnapping);
    EXPECT_TRUE(hand->handPinch->gameObject().activeSelf()) << "an empty pinch";
    hand->PerformInteraction(false);
    EXPECT_TRUE(hand->hand->gameObject().activeSelf());
    // A press 0.4 from the free ornament starts the snap; a release cancels it.
    auto* free = ornaments->ornaments[0].get();
    // 0.4 is inside the pick reach of 0.5 but not on the ornament itself, so the hand first has to
    // travel. That gap gives the test a snap it can interrupt.
    hand->transform().SetPosition(free->transform().position() + engine::Vector3{0.4f, 0, 0});
    hand->PerformInteraction(true);
    EXPECT_TRUE(hand->isSnapping);
    hand->PerformMove({1, 0});  // ignored while snapping
    hand->PerformInteraction(false);
    EXPECT_FALSE(hand->isSnapping);
    EXPECT_EQ(hand->heldOrnament.get(), nullptr);
    // The free ornament starts with its hinge off, and the hinge is switched on once the hand has
    // arrived. An interrupted snap must therefore leave it off, or the ornament would be joined to
    // a hand that no longer holds it.
    EXPECT_FALSE(free->hingeJoint2D->enabled()) << "the ornament was not taken";
}

// ---------------------------------------------------------------- Adam and his eyes

TEST_F(L022ScenarioTest, TheEyesCloseThreeSecondsAfterTheFirstBedAndIgnorePressesUntilHalfASecondLater) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return model->adamState.Value() == EAdamState::OnBed; }, 1.0)) << "to bed in the introduction";
    EXPECT_TRUE(eyes->isInTransition);
    eyes->OnStartPerformInteraction(true);
    EXPECT_EQ(model->adamState.Value(), EAdamState::OnBed) << "a press in the transition does nothing";
    // Counted from the moment he is in bed: at 2.9 s the eye view is still off, at 3.1 s it is on
    // with the lids shut, and at 3.65 s the transition is over, since 3 + 0.5 = 3.5. The same
    // press that was ignored above now gets him up.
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
    // The three parts of getting up add to 1 + 0.5 + 1 = 2.5 s, and the extra 0.1 s makes sure the
    // last one has finished.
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
    // The direction is held longer than the turn needs, so what is read is the limit itself. The
    // limits differ: yaw runs from -20 to 20, but pitch from -5 to 20, so the view tips less far
    // one way than the other.
    StepSeconds(3.0);
    EXPECT_FLOAT_EQ(eyes->yaw, 20.0f);
    EXPECT_FLOAT_EQ(eyes->pitch, 20.0f);
    eyes->OnPerformMove({-1, -1});
    StepSeconds(5.0);
    EXPECT_FLOAT_EQ(eyes->yaw, -20.0f);
    EXPECT_FLOAT_EQ(eyes->pitch, -5.0f);
    eyes->OnCancelMove({0, 0});
    StepSeconds(0.5);
    // Euler angles are read in the range 0 to 360, so a yaw of -20 appears as 340. The view keeps
    // its angle after the input is cancelled and does not swing back to the middle.
    EXPECT_NEAR(eyes->vcamRotationContainerYaw->localEulerAngles().y, 340.0f, 0.5f);
}


// ---------------------------------------------------------------- the room's floor and the hand's cancel

TEST_F(L022ScenarioTest, AdamWalksOnTheFloorAndReachesEveryTouchAreaFromTheFloorLine) {
    Load();
    auto* body = adam->GetComponent<engine::Rigidbody2D>();
    auto* mover = adam->MoverController();
    ASSERT_TRUE(body && mover);
    // Puts Santa Claus's first try out of reach. The four drives alone take 32 s, so his usual try
    // at 30 s could otherwise end the level in the middle of the test.
    santa->nextAttemptTime = 1000.0f;
    StepSeconds(3.0);  // in bed; then his body is let go and driven straight by the mover
    // Rotation stays frozen while the body is released, so the pushes against the walls can slide
    // Adam along but not tip him over.
    mover->FreezeRigidbodySimulation(false, true, engine::RigidbodyConstraints2D::FreezeRotation);
    // Driven up, down, left and right for 8 s each: the walls keep his feet on the floor.
    struct Case {
        const char* what;
        engine::Vector2 velocity;
        bool (*within)(const engine::Vector3&);
    } cases[] = {
        {"up the wall", {0, 1}, [](const engine::Vector3& p) { return p.y <= Scenes::L022::kFloorBack + 0.05f; }},
        {"out of the front", {0, -1}, [](const engine::Vector3& p) { return p.y >= Scenes::L022::kFloorFront - 0.05f; }},
        {"out on the left", {-1, 0}, [](const engine::Vector3& p) { return p.x >= Scenes::L022::kRoomLeft - 0.05f; }},
        {"out on the right", {1, 0}, [](const engine::Vector3& p) { return p.x <= Scenes::L022::kRoomRight + 0.05f; }},
    };
    for (const auto& c : cases) {
        // Each drive starts from the middle of the floor, so one direction's result does not
        // depend on where the previous drive ended. The 0.05 in the checks allows for a small
        // overlap at the wall.
        adam->transform().SetPosition({0, Scenes::L022::kFloorY, 0});
        mover->Move(c.velocity);
        StepSeconds(8.0);
        mover->Move({0, 0});
        EXPECT_TRUE(c.within(adam->transform().position())) << c.what;
    }
    // Every touch area reaches the floor line: Adam's trigger there, below each, touches it.
    auto* trigger = adam->GetComponent<engine::CircleCollider2D>();
    ASSERT_TRUE(trigger && trigger->isTrigger());
    for (const char* name : {"DoorTouch", "WindowTouch", "BedTouch", "FireplaceTouch", "SockTouch", "TreeTouch"}) {
        auto* area = engine::GameObject::Find(name);
        ASSERT_TRUE(area) << name;
        auto* box = area->GetComponent<engine::BoxCollider2D>();
        const auto at = area->transform().position();
        adam->transform().SetPosition({at.x, Scenes::L022::kFloorY, 0});
        // Adam was placed by hand, so the physics needs a few steps to find the new contacts
        // before IsTouching can tell anything.
        StepSeconds(0.1);
        EXPECT_TRUE(trigger->IsTouching(*box)) << name;
    }
}

TEST_F(L022ScenarioTest, AReleaseWhileTheHandCarriesAnOrnamentToANailLetsTheOrnamentFall) {
    Load();
    Send(Command::ChangeAdamStateCommand(EAdamState::ByTree));
    ASSERT_TRUE(StepUntil([&] { return !hand->isBusy; }, 1.5));
    auto* free = ornaments->ornaments[0].get();
    hand->transform().SetPosition(free->transform().position() + engine::Vector3{0.3f, 0, 0});
    StepSeconds(0.05);
    hand->PerformInteraction(true);
    ASSERT_TRUE(StepUntil([&] { return !hand->isSnapping; }, 1.0));
    // After the snap the ornament is tied to the hand in two places: heldOrnament points to it and
    // its hinge is on and joined to the hand's body. A cancel has to undo both, which is checked
    // further down.
    ASSERT_EQ(hand->heldOrnament.get(), free);
    ASSERT_TRUE(free->hingeJoint2D->enabled());
    ASSERT_EQ(free->hingeJoint2D->connectedBody(), hand->rigidbody2D.get());
    // Let go 0.9 from nail 4: the hand sets off towards it carrying the ornament.
    hand->transform().SetPosition(Scenes::L022::kNails[4] + engine::Vector3{0, -0.9f, 0});
    StepSeconds(0.05);
    hand->PerformInteraction(false);
    ASSERT_TRUE(hand->isSnapping);
    hand->PerformInteraction(true);
    EXPECT_TRUE(hand->isSnapping) << "a press on the way is ignored";
    // The second release is the one that cancels. The ignored press before it must not restart the
    // pick or turn this release into a new hanging.
    hand->PerformInteraction(false);
    EXPECT_FALSE(hand->isSnapping);
    EXPECT_EQ(hand->heldOrnament.get(), nullptr);
    EXPECT_FALSE(free->hingeJoint2D->enabled()) << "the ornament is let go, not left on the hand";
    const float y = free->transform().position().y;
    StepSeconds(0.3);
    EXPECT_LT(free->transform().position().y, y - 0.1f) << "it falls";
    EXPECT_FALSE(Logged("Tree is not perfect yet...")) << "it was never hung";
}

// ---------------------------------------------------------------- the frame

TEST_F(L022ScenarioTest, TheFrameSplitsAtTheTreeAndIsOneFrameElsewhere) {
    Load();
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_TRUE(frame);
    // Lets the opening of the frame run to its end, so that the rows start from a settled value of
    // 1.
    StepSeconds(1.2);
    EXPECT_NEAR(frame->ClipValue(), 1.0f, 1e-4f) << "one frame from the start";
    struct Case {
        const char* what;
        EAdamState state;
        float clip;
    } cases[] = {
        {"at the tree: two frames", EAdamState::ByTree, 0.66f},
        {"back on the ground: one", EAdamState::OnGround, 1.0f},
        {"at the tree again", EAdamState::ByTree, 0.66f},
        {"in bed: one", EAdamState::OnBed, 1.0f},
    };
    for (const auto& c : cases) {
        const float from = frame->ClipValue();
        // The flow's handler is called directly, without a command, so the frame's movement is
        // tested without Adam's own sequences being ordered. Each row starts from the value the
        // row before it ended on.
        flow->OnAdamStateChanged(c.state);
        StepSeconds(0.5);
        const float half = frame->ClipValue();
        // Smaller and larger are taken from the pair, so one check serves both directions. Between
        // 0.66 and 1.0 the halfway value must lie strictly between 0.68 and 0.98, which rules out
        // both a jump to the end and a change that has not started.
        EXPECT_GT(half, std::min(from, c.clip) + 0.02f) << c.what << ": still on its way at 0.5 s";
        EXPECT_LT(half, std::max(from, c.clip) - 0.02f) << c.what << ": still on its way at 0.5 s";
        StepSeconds(0.6);
        EXPECT_NEAR(frame->ClipValue(), c.clip, 1e-4f) << c.what << ": there after 1 s";
    }
    // A change mid-split stops the running one where it stands and goes on from there.
    flow->OnAdamStateChanged(EAdamState::ByTree);
    StepSeconds(0.5);
    const float midway = frame->ClipValue();
    EXPECT_GT(midway, 0.67f);
    EXPECT_LT(midway, 0.99f);
    flow->OnAdamStateChanged(EAdamState::OnGround);
    StepSeconds(0.05);
    // A new change that began from the target of the old one would read about 0.66 here. As midway
    // is above 0.67, the bound midway - 0.01 stays above 0.66 and catches such a jump.
    EXPECT_GT(frame->ClipValue(), midway - 0.01f) << "it turns back from where it stood";
    StepSeconds(1.0);
    EXPECT_NEAR(frame->ClipValue(), 1.0f, 1e-4f);
}

// ---------------------------------------------------------------- Adam's sequences and gates

TEST_F(L022ScenarioTest, GettingUpAndGoingToBedFollowTheirTimingsAndSkins) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return model->adamState.Value() == EAdamState::OnBed; }, 1.0));
    StepSeconds(2.0);  // walked 1 s, sat 0.5 s, lies in bed
    auto skin = [&] { return adam->GetAdamSpineController()->SkinName(); };
    EXPECT_FALSE(adam->GetAdamSpineController()->gameObject().activeSelf()) << "hidden in bed";
    EXPECT_TRUE(adam->bedAnimator->GetBool("IsOnBed"));
    EXPECT_NEAR(adam->transform().localPosition().x, adam->onBedTarget->localPosition().x, 1e-3f);
    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    struct Step {
        // The times are absolute, so the loop steps only the difference to the row before: 0.9,
        // 0.2, 0.5 and 1.0 s. The rows sit on either side of the changes at 1.0, 1.5 and 2.5 s.
        double after;  // seconds after the order to get up
        bool shown, busy, onBed;
        const char* skin;
    } steps[] = {
        {0.9, false, true, true, "Adam_Young_Pajama_Back"},  // still in bed (skin from sitting)
        {1.1, true, true, false, "Adam_Young_Pajama_Back"},  // beside the bed, back turned
        {1.6, true, true, false, "Adam_Young_Pajama"},       // walking off, front
        {2.6, true, false, false, "Adam_Young_Pajama"},      // free on the ground
    };
    double t = 0;
    for (const auto& s : steps) {
        StepSeconds(s.after - t);
        t = s.after;
        EXPECT_EQ(adam->GetAdamSpineController()->gameObject().activeSelf(), s.shown) << s.after;
        EXPECT_EQ(adam->isBusy, s.busy) << s.after;
        EXPECT_EQ(adam->bedAnimator->GetBool("IsOnBed"), s.onBed) << s.after;
        // The skin can be read even while the spine object is hidden. In the first row he still
        // wears the back-turned skin from sitting down, though nothing of it shows.
        EXPECT_EQ(skin(), s.skin) << s.after;
    }
    EXPECT_NEAR(adam->transform().localPosition().x, adam->offBedTarget->localPosition().x, 0.05f);
    // Back to bed: a 1 s walk, then sitting back turned 0.5 s, then hidden.
    Send(Command::ChangeAdamStateCommand(EAdamState::OnBed));
    // 1.05 s is just after the 1 s walk, while he sits. Another 0.5 s gives 1.55 s, just past the
    // end of sitting at 1.5 s.
    StepSeconds(1.05);
    EXPECT_EQ(skin(), "Adam_Young_Pajama_Back");
    EXPECT_TRUE(adam->GetAdamSpineController()->gameObject().activeSelf());
    StepSeconds(0.5);
    EXPECT_FALSE(adam->GetAdamSpineController()->gameObject().activeSelf());
    EXPECT_TRUE(adam->bedAnimator->GetBool("IsOnBed"));
}

TEST_F(L022ScenarioTest, MovesAndInteractionsCountOnlyWhenAdamIsFreeOnTheGround) {
    Load();
    auto* body = adam->GetComponent<engine::Rigidbody2D>();
    auto moves = [&] {
        // The velocity is cleared first so that speed left over from earlier does not count as an
        // accepted move. The helper also releases the direction and, in all, lets 0.15 s pass on
        // each call, which adds to the timings below.
        body->SetVelocity({0, 0});
        adam->PerformMove({1, 0});
        StepSeconds(0.1);
        const bool moved = body->velocity().x > 0.1f;
        adam->PerformMove({0, 0});
        StepSeconds(0.05);
        return moved;
    };
    ASSERT_TRUE(StepUntil([&] { return model->adamState.Value() == EAdamState::OnBed; }, 1.0));
    StepSeconds(2.0);
    EXPECT_FALSE(moves()) << "in bed";
    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    // 1.2 s is in the back-turned part of getting up. With the helper's 0.15 s and the next 1.5 s
    // the total is 2.85 s, past the 2.5 s the sequence lasts.
    StepSeconds(1.2);
    EXPECT_FALSE(moves()) << "getting up";
    StepSeconds(1.5);
    EXPECT_TRUE(moves()) << "free on the ground";
    // A back-turned pose: the first accepted move turns him to the front.
    adam->StandByDoor();
    EXPECT_EQ(adam->GetAdamSpineController()->SkinName(), "Adam_Young_Pajama_Back");
    EXPECT_TRUE(moves());
    EXPECT_EQ(adam->GetAdamSpineController()->SkinName(), "Adam_Young_Pajama");
    Send(Command::ChangeAdamStateCommand(EAdamState::ByTree));
    EXPECT_FALSE(moves()) << "at the tree";
    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    // Coming back from the tree takes 0.6 s. The checks fall at 0.3 s, then from 0.3 to 0.45 s
    // inside the helper, and at 0.85 s once he is free.
    StepSeconds(0.3);
    EXPECT_TRUE(adam->isBusy) << "coming back from the tree";
    EXPECT_FALSE(moves());
    StepSeconds(0.4);
    EXPECT_FALSE(adam->isBusy) << "0.6 s after the tree";
    EXPECT_TRUE(moves());
}

// A direction held while Adam lies in bed or stands at the tree (his input off, then on but busy
// while he gets up or comes back) walks him once he is free on the ground, with no second press.
TEST_F(L022ScenarioTest, ADirectionHeldThroughGettingUpOrTheTreeWalksAdamOnceHeIsFree) {
    Load();
    auto& input = engine::InputSystem::Current();
    auto x = [&] { return adam->transform().position().x; };
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3.0));
    StepSeconds(1.0);
    // The key goes through the input system, not straight to PerformMove, because the point is
    // what happens to a key already down while Adam's input is off. It stays down until the
    // matching false is queued.
    input.QueueKey(engine::Key::D, true);
    StepSeconds(0.2);
    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    ASSERT_TRUE(StepUntil([&] { return !adam->isBusy; }, 3.0));
    // The starting place is read only once he is free, so the walk away from the bed, which is
    // part of getting up, does not count towards the distance.
    float from = x();
    StepSeconds(0.3);
    EXPECT_GT(x(), from + 0.2f) << "off the bed";
    // Without this release the key would simply stay down, and the press at the tree below would
    // not be a new one made while he stands there.
    input.QueueKey(engine::Key::D, false);
    StepSeconds(0.1);
    Send(Command::ChangeAdamStateCommand(EAdamState::ByTree));
    input.QueueKey(engine::Key::D, true);
    StepSeconds(0.2);
    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    ASSERT_TRUE(StepUntil([&] { return !adam->isBusy; }, 1.0));
    StepSeconds(0.05);
    from = x();
    StepSeconds(0.3);
    EXPECT_GT(x(), from + 0.2f) << "back from the tree";
    input.QueueKey(engine::Key::D, false);
    StepSeconds(0.1);
}

// ---------------------------------------------------------------- the eyes' "Entry" branch and the end

TEST_F(L022ScenarioTest, AnInBedSeenInEntryOpensTheEyesAndTheEndOpensThemSlowly) {
    Load();
    // Back in "Entry": an OnBed opens the eyes instead of starting the bed transition.
    Flow()->TriggerState("Entry");
    StepSeconds(0.05);
    ASSERT_TRUE(flow->IsInState("Entry"));
    // Adam is put on the ground first so that the OnBed below is a real change of state. The
    // transition flag is cleared by hand too, because one left over from the introduction would
    // hide whether "Entry" starts a new one.
    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    eyes->isInTransition = false;
    // Counted beforehand because the eyes may already have logged this line; only one more is
    // allowed.
    const auto opens = LinesWith("Open Eyes").size();
    Send(Command::ChangeAdamStateCommand(EAdamState::OnBed));
    EXPECT_EQ(LinesWith("Open Eyes").size(), opens + 1);
    EXPECT_FALSE(eyes->isInTransition);
    EXPECT_TRUE(eyes->adamEyeLid->eyeIsOpen);
    EXPECT_FALSE(eyes->vcamForEye->gameObject().activeSelf());
    // "End": the eyelids are told to open slowly; the open flag stays as it was.
    eyes->adamEyeLid->FakeCloseEyes();
    Flow()->TriggerState("End");
    StepSeconds(0.1);
    ASSERT_TRUE(flow->IsInState("End"));
    EXPECT_FALSE(eyes->adamEyeLid->eyeIsOpen);
    auto* lids = eyes->adamEyeLid->eyelidAnimation.get();
    ASSERT_TRUE(lids);
    EXPECT_TRUE(lids->GetCurrentAnimatorStateInfo(0).IsName("OpeningSlowly"));
}

// ---------------------------------------------------------------- door, window, fireplace toggles

TEST_F(L022ScenarioTest, TheDoorWindowAndFireplaceToggleAndSendTheirWaysBackToIdleOnlyOffIdle) {
    Load();
    auto* actor = adam->interactableActor.get();
    ASSERT_TRUE(actor);
    auto* fireplace = engine::FindObjectOfType<FireplaceInteractable>();
    ASSERT_TRUE(fireplace);
    // The six uses take 5 s each and getting up 3 s more, 33 s together, which would run past the
    // first try at 30 s and let him into the room.
    santa->nextAttemptTime = 1000.0f;
    auto use = [&](auto& item) {
        // The hit is an empty one: the test calls the item directly instead of casting a ray, and
        // time then has to pass because the toggle comes after Adam has walked there.
        item.InteractWith(engine::RaycastHit2D{}, actor);
        StepSeconds(5.0);  // the walk, the arrival, the freeze's end
    };
    // Interactions count only when Adam is free on the ground, and 3 s covers the 2.5 s of getting
    // up.
    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    StepSeconds(3.0);
    // The rows depend on their order, since each use flips what the row before left: the door goes
    // from unlocked to locked and back. Here watching means that the way's animator is moved off
    // idle before the use, so that the return to idle can be tested both when it is needed and
    // when it is not.
    struct Case {
        const char* what;
        int item;  // 0 door, 1 window, 2 fireplace
        bool watching;
        const char* line;
        bool after;
    } cases[] = {
        {"door locks", 0, false, "Lock the door", true},
        {"door unlocks, its way off idle", 0, true, "Unlock the door", false},
        {"window shuts, its way off idle", 1, true, "Close Window", true},
        {"window opens", 1, false, "Open Window", false},
        {"fire lit", 2, false, nullptr, true},
        {"fire out", 2, false, nullptr, false},
    };
    for (const auto& c : cases) {
        // The fireplace has no animator to bring back here, so it gets null and the idle checks
        // are skipped for it.
        engine::Animator* way = c.item == 0 ? door->animator.get() : c.item == 1 ? window->animator.get() : nullptr;
        if (way && c.watching) {
            // Off idle: the way's walk-in, which only "ForceBackToIdle" leaves.
            way->SetTrigger("WalkIn");
            StepSeconds(0.1);
        }
        // Confirms the preparation before the use. Without it, a trigger that did nothing would
        // leave the animator idle and the later check would pass without proving anything.
        const bool offIdle = way && !way->GetCurrentAnimatorStateInfo(0).IsName(c.item == 0 ? door->idleStateName : window->idleStateName);
        EXPECT_EQ(offIdle, c.watching) << c.what;
        const auto lines = c.line ? LinesWith(c.line).size() : 0;
        if (c.item == 0) use(*door);
        if (c.item == 1) use(*window);
        if (c.item == 2) use(*fireplace);
        if (c.line) {
            EXPECT_EQ(LinesWith(c.line).size(), lines + 1) << c.what;
        }
        const bool flag = c.item == 0 ? model->isDoorLocked.Value() : c.item == 1 ? model->isWindowLocked.Value() : model->isFireOn.Value();
        EXPECT_EQ(flag, c.after) << c.what;
        if (way) {
            EXPECT_TRUE(way->GetCurrentAnimatorStateInfo(0).IsName(c.item == 0 ? door->idleStateName : window->idleStateName)) << c.what;
        }
    }
    // -40 degrees reads as 320 in the 0 to 360 range of Euler angles.
    EXPECT_NEAR(door->doorTransform->localEulerAngles().y, 320.0f, 0.5f) << "unlocked again: -40";
    EXPECT_NEAR(window->windowRoot->localScale().x, 0.6f, 1e-3f) << "open again";
}

// ---------------------------------------------------------------- the burnt father's night

TEST_F(L022ScenarioTest, PastTheLockedDoorAndTheShutWindowSantaClausComesDownTheBurningChimney) {
    Load();
    santa->retryTimeRange = {9.0f, 9.0f};
    Send(Command::ChangeDoorLockStateCommand(true));
    Send(Command::ChangeWindowLockStateCommand(true));
    Send(Command::ChangeFireStateCommand(true));
    // Santa Claus's count from his first frame: the way and his state at each second.
    struct Mark {
        // Seconds since the level was loaded. Each wait is one full retry range of 9 s and the
        // watch lasts 5 s, so the changes come at 30, 39, 48 and 53 s, and the marks stand close
        // before or after them.
        double at;
        ESantaClausTryEnterWay way;
        ESantaClausState state;
    } marks[] = {
        {29.8, ESantaClausTryEnterWay::FromDoor, ESantaClausState::Wait},
        {30.2, ESantaClausTryEnterWay::FromWindow, ESantaClausState::Wait},       // the locked door
        {38.8, ESantaClausTryEnterWay::FromWindow, ESantaClausState::Wait},
        {39.2, ESantaClausTryEnterWay::FromFireplace, ESantaClausState::Wait},    // the shut window
        {48.2, ESantaClausTryEnterWay::FromFireplace, ESantaClausState::Watching},
        {52.8, ESantaClausTryEnterWay::FromFireplace, ESantaClausState::Watching},
        {53.3, ESantaClausTryEnterWay::FromFireplace, ESantaClausState::WalkIn},
    };
    for (const auto& m : marks) {
        // Steps to an absolute time by taking off what has already passed, so that rounding to
        // whole frames does not build up over the 53 s.
        StepSeconds(m.at - SinceLoad(Now()));
        EXPECT_EQ(model->santaClausTryEnterWay.Value(), m.way) << m.at;
        EXPECT_EQ(model->santaClausState.Value(), m.state) << m.at;
    }
    EXPECT_TRUE(flow->IsInState("End"));
    EXPECT_TRUE(santa->dadFromFireplace->isBurnt);
    EXPECT_FALSE(santa->dadFromDoor->gameObject().activeSelf());
    EXPECT_FALSE(santa->dadFromWindow->gameObject().activeSelf());
    // About half a second after the walk-in the achievement is already there, so it does not wait
    // for the father's turn and the end camera.
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L022_A0"));
}

// Every view the level sends the camera to keeps what the frame shows inside the drawn room:
// Adam's eyes turned to either end and up or down, the forced view, and each way Santa Claus
// comes in by.
TEST_F(L022ScenarioTest, EveryViewKeepsTheFrameInsideTheRoom) {
    Load();
    StepSeconds(2.0);
    auto* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    auto* look = engine::GameObject::Find("EyeLookPoint");
    ASSERT_TRUE(look);
    auto inRoom = [&](const std::string& what) {
        const engine::Vector3 at = camera->transform().position();
        const float size = camera->orthographicSize();
        // Half of what the frame lets through, a little less than half the camera's view. On a
        // 1280 x 720 picture 31/32 of 640 is 620 and 17/18 of 360 is 340, so a border of 20 pixels
        // on every side is left out. At size 5 this gives about 8.61 by 4.72.
        const float halfWidth = size * (16.0f / 9.0f) * (31.0f / 32.0f), halfHeight = size * (17.0f / 18.0f);
        EXPECT_GE(at.x - halfWidth, -Scenes::L022::kRoomViewHalfWidth - 1e-3f) << what << ": bare page left of the room";
        EXPECT_LE(at.x + halfWidth, Scenes::L022::kRoomViewHalfWidth + 1e-3f) << what << ": bare page right of the room";
        EXPECT_GE(at.y - halfHeight, Scenes::L022::kRoomViewBottom - 1e-3f) << what << ": bare page below the room";
        EXPECT_LE(at.y + halfHeight, Scenes::L022::kRoomViewTop + 1e-3f) << what << ": bare page above the room";
    };
    std::vector<engine::GameObject*> views;
    // The search includes inactive objects, because these views are switched off until something
    // asks for them.
    for (const char* name : {"VcamEye", "VcamForceSeeing"})
        for (auto* cam : engine::FindObjectsOfType<engine::VirtualCamera>(true))
            if (cam->gameObject().name() == name) views.push_back(&cam->gameObject());
    ASSERT_EQ(views.size(), 2u);
    for (auto* view : views) {
        // The views are switched on one at a time and off again afterwards, so that the camera
        // follows the one under test and not another that is still on.
        view->SetActive(true);
        // The points lie far out to each side, above and below, so the camera has to stop at its
        // own limits; 2.5 s gives it time to arrive there.
        for (const engine::Vector3 aim : {engine::Vector3{-30, 0, 0}, engine::Vector3{30, 0, 0}, engine::Vector3{0, 20, 0}, engine::Vector3{0, -20, 0}}) {
            look->transform().SetPosition(aim);
            StepSeconds(2.5);
            inRoom(view->name() + " looking at " + std::to_string(static_cast<int>(aim.x)) + ", " + std::to_string(static_cast<int>(aim.y)));
        }
        view->SetActive(false);
    }
    for (auto* cam : engine::FindObjectsOfType<engine::VirtualCamera>(true)) {
        if (cam->gameObject().name().find("EndCamera") == std::string::npos) continue;
        cam->gameObject().SetActive(true);
        StepSeconds(2.5);
        inRoom(cam->gameObject().name());
        cam->gameObject().SetActive(false);
    }
}

// How many pixels of the drawn frame (1280 x 720) left of the gutter and right of it change when
// the pictures below `go` are hidden.
std::pair<int, int> L022PanelPixelsOf(engine::GameObject& go) {
    // The gutter at 0.66 lies between x 831 and 851 of the frame.
    std::pair<int, int> changed{0, 0};
    testing_support::ForEachPixelShownBy(go, [&](int x, int) {
        // Pixels from x 820 to 862 are left out: the gutter plus 11 pixels on both sides, so that
        // soft edges there count for neither panel. The first number of the pair is the left side,
        // the second the right.
        if (x < 820 || x > 862) ++(x < 820 ? changed.first : changed.second);
    });
    return changed;
}

// At the tree the two panels show two pictures: the left one the room with Adam by the tree, the
// right one the tree's close-up with the hand; the tree's star shows in both. Back on the
// ground the frame is whole and shows the room again.
TEST_F(L022ScenarioTest, AtTheTreeTheLeftPanelShowsTheRoomAndTheRightOneTheTreesCloseUp) {
    // Set before the level loads, because the pixel counts and the position of the gutter below
    // hold only for this picture size.
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    StepSeconds(5.0);
    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    StepSeconds(2.0);
    adam->transform().SetPosition({Scenes::L022::kTree.x - 3.8f, Scenes::L022::kFloorY, 0});
    Send(Command::ChangeAdamStateCommand(EAdamState::ByTree));
    // Longer than the 1 s the frame takes to split, so both panels are in place before pixels are
    // counted.
    StepSeconds(1.5);
    auto* star = engine::GameObject::Find("l022_tree_star_gold");
    auto* handObject = engine::GameObject::Find("HandOpen");
    ASSERT_TRUE(star && handObject);
    const auto [starLeft, starRight] = L022PanelPixelsOf(*star);
    EXPECT_GT(starLeft, 50) << "the star shows in the room on the left";
    EXPECT_GT(starRight, 50) << "and in the close-up on the right";
    const auto [adamLeft, adamRight] = L022PanelPixelsOf(adam->gameObject());
    EXPECT_GT(adamLeft, 200) << "Adam stands by the tree in the left panel";
    (void)adamRight;
    const auto [handLeft, handRight] = L022PanelPixelsOf(*handObject);
    EXPECT_GT(handRight, 200) << "the hand works in the close-up";
    // The star is bigger in the close-up than in the room.
    EXPECT_GT(starRight, starLeft * 3 / 2);
    (void)handLeft;

    Send(Command::ChangeAdamStateCommand(EAdamState::OnGround));
    StepSeconds(1.5);
    // The helper still divides the picture at the same columns although the frame is now whole.
    // The first number is therefore what shows left of x 820 and the second what shows right of x
    // 862, where the star stands in the room's view.
    const auto [starWhole, starBeyond] = L022PanelPixelsOf(*star);
    EXPECT_EQ(starWhole, 0) << "the room's camera is back at the room's middle";
    EXPECT_GT(starBeyond, 50) << "the star shows where the room has it";
    EXPECT_LT(starBeyond, starRight) << "at the room's scale, not the close-up's";
}

}  // namespace

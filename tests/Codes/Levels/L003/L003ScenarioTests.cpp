// Level "L003" played headless and seeded: the bus timetable (the waiting path, the missed bus,
// the board view and the blocked ending), the money bag, the flyers on the board and the pug,
// what Adam holds, and the street's smaller parts (cameras, pug, vehicles' sound, the carpet).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Codes/Levels/L003/BusStopMainActorController.h"
#include "Codes/Levels/L003/Container/ViewController/BulletinBoard.h"
#include "Codes/Levels/L003/Container/ViewController/FlyerControllers.h"
#include "Codes/Levels/L003/Container/ViewController/StreetControllers.h"
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"
#include "Codes/Levels/L003/L003LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "Codes/Modules/LinkingSystem/LevelStatus.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/L003/L003Scene.h"

namespace {

using namespace Codes::Levels::L003;
using namespace Codes::Levels::L003::Container;
using namespace Codes::Levels::L003::Container::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using Stage = Codes::Levels::Common::FrameworkContainer::EStateMachineStage;

// The step that frame-based waits and tolerances below are written in, so that "three frames"
// reads as 3 * kFrame instead of 0.05.
constexpr double kFrame = 1.0 / 60.0;
// Tolerance for timed events, about 0.0334 s. A timer that runs out between two frames is only
// noticed on the next one, and a second frame covers the hand-over to whoever reacts to it.
constexpr double kTol = 2 * kFrame + 1e-4;

// Fixture shared by the tests below. Load starts the level and fills the fields; the helpers then
// put Adam somewhere, press for him or send commands, and the entry log tells when the level's
// states were entered. Load has to run first in each test, because the references are empty and
// the model is null until then.
class L003ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Clears a container kept from an earlier test, loads the scene, looks up the objects the
    // tests talk to and starts logging state entries. The ASSERT leaves only this method, not the
    // calling test.
    void Load() {
        // Every test plays the level as a fresh run of the game would.
        if (WaitInBusStopContainer::HasInstance()) WaitInBusStopContainer::Instance()->Clear();
        // The scene has to be loaded before the lookups below, which search it for the flow, Adam
        // and the board.
        LoadLevel("L003");
        flow = &Find<L003LevelFlow>();
        actor = &Find<BusStopMainActorController>();
        board = &Find<BulletinBoardController>();
        // Taken after the clearing and the load, so the pointer belongs to the container of this
        // run and not to the one just cleared.
        model = WaitInBusStopContainer::Instance()->GetModel<WaitInBusStopModel>();
        ASSERT_NE(model, nullptr);
        // Only these five states are logged, and only from here on. A test that asks for another
        // state gets an entry count of 0, so a newly tested state must be added to this list.
        for (const char* state : {"Interaction", "BusComing", "RandomCarComing", "End", "Exit"})
            flow->RegisterStateCallback(state, Stage::OnEnter, [this, s = std::string(state)] { entered[s].push_back(Now()); });
    }
    bool In(const std::string& state) const { return flow->IsInState(state); }
    // The lookup creates an empty list for a name not seen yet, so a state that was not entered
    // counts as 0; this is also why the method cannot be const.
    size_t Entries(const std::string& state) { return entered[state].size(); }
    // The index starts at 0: EnteredAt("BusComing", 1) is the second bus. It throws when the state
    // has not been entered that often, so wait for the entry first.
    double EnteredAt(const std::string& state, size_t i = 0) { return entered[state].at(i); }
    // The count is the total since Load, not the number of entries from now on. To wait for the
    // second bus, ask for 2 even when the first has already come.
    bool StepUntilEntered(const std::string& state, size_t count, double seconds) {
        return StepUntil([&] { return Entries(state) >= count; }, seconds);
    }
    // The timetable starts with "Interaction", so most tests wait for it before they place Adam;
    // otherwise the intro walk would still be moving him.
    void WaitForInteraction() { ASSERT_TRUE(StepUntilEntered("Interaction", 1, 5)) << "the intro walk never ended"; }
    // Puts Adam at x on the sidewalk (as if he had walked there) and lets the contacts settle.
    void PutAdamAt(float x) {
        // The position is written directly, without a walk. The zones learn of it through their
        // contacts, which is why the three frames follow; tests that measure time must add those
        // 0.05 s.
        actor->transform().SetPosition({x, Scenes::L003::kSidewalkY + 1, 0});
        StepSeconds(3 * kFrame);
    }
    // Calls Adam's handler directly instead of going through the keyboard. What a press does
    // depends on the view, on what he holds and on what is in reach, so place him first.
    void Press() { actor->OnStartPerformInteraction(true); }
    // Takes a flyer from the flyer man.
    void TakeFlyer() {
        // One unit to the left of the flyer man is within reach of him, so the press below goes to
        // him. The holding state changes within the press, without a frame in between.
        PutAdamAt(Scenes::L003::kFlyerManX - 1.0f);
        Press();
        ASSERT_EQ(model->HoldingState.Value(), EHoldingState::Flyer);
    }
    // Touches the board and waits until the close-up is open and its split has ended.
    void OpenBoard() {
        // From here Adam still has to walk to the board, so the view opens some time after the
        // press and not with it.
        PutAdamAt(Scenes::L003::kBoardX - 2.0f);
        Press();
        // Both conditions are needed: the view state changes while the split is still playing, and
        // a press made during the split would be ignored.
        ASSERT_TRUE(StepUntil([&] { return model->ViewState.Value() == EViewState::BulletinBoard && !flow->IsCutsceneInAnimation(); }, 5))
            << "the board view did not open";
    }
    // Moves the hand group to a place on the close-up board and pins; waits for the view to close.
    void PinAt(const engine::Vector3& handPosition) {
        // Moving the group carries the held flyer along. Its pin finds out what it rests on
        // through contacts, so frames must pass before the placement is checked.
        board->handGroup->SetLocalPosition(handPosition);
        StepSeconds(3 * kFrame);
        // Checked before the press because a press over no valid spot only shakes the hand, and
        // the wait for the closing view would then fail with a less telling message.
        ASSERT_TRUE(board->heldFlyerController && board->heldFlyerController->IsValidPlacement()) << "the pin is over no valid spot";
        Press();
        ASSERT_EQ(board->handState, EBulletinHandState::PlacingFlyer);
        // Placing, affixing and withdrawing run one after the other before the view closes by
        // itself; 6 s leaves room for all three.
        ASSERT_TRUE(StepUntil([&] { return model->ViewState.Value() == EViewState::BusStop; }, 6)) << "the view did not close";
        // The split lasts about 1 s. Without this wait the caller's next press would fall into it
        // and be ignored.
        StepSeconds(1.1);  // the split back to the street
    }

    // Sends a command as the game's own parts do, skipping the walk or press that would normally
    // lead to it. Tests read the model and the scene right after the call, so they rely on the
    // command being handled before it returns.
    template <class TCommand>
    void Send(TCommand&& command) {
        WaitInBusStopContainer::Container()->SendCommand(command);
    }

    // Filled by Load. These references turn false once their object is destroyed, so they can be
    // tested where a raw pointer could not.
    engine::Ref<L003LevelFlow> flow;
    engine::Ref<BusStopMainActorController> actor;
    engine::Ref<BulletinBoardController> board;
    // Owned by the container; the fixture only looks at it.
    WaitInBusStopModel* model = nullptr;
    // Entry times per state name, oldest first, on the clock of Now(). Tests compare differences
    // between them, so the moment of loading does not matter.
    std::map<std::string, std::vector<double>> entered;
};

// Counted from "Interaction" the run goes: cars at 1, 4 and 7 s, the bus called at 27 s, at the
// stop and "End" at 30 s, Adam gone at 33 s and "Exit" at 38 s. Each check measures one of these
// gaps, so a late event does not spoil the later ones.
TEST_F(L003ScenarioTest, TheWaitingPathEndsWhenTheBusStandsAtTheStopWithAdamInTheZone) {
    Load();
    std::vector<double> cars;
    // Set before the wait for "Interaction", because the first car comes only 1 s after that state
    // begins.
    flow->normalCarSequence.OnStepAction = [&](auto&) { cars.push_back(Now()); };
    WaitForInteraction();
    EXPECT_TRUE(actor->IsCharacterInStop()) << "the intro walk ends inside the bus-stop zone";
    // The bus is due about 27 s after "Interaction", so 40 s is a generous limit and not a
    // measured value.
    ASSERT_TRUE(StepUntilEntered("BusComing", 1, 40));
    // An ASSERT, because the next lines read the entries 0 to 2.
    ASSERT_EQ(cars.size(), 3u) << "the normal cars, one at a time";
    EXPECT_NEAR(cars[0] - EnteredAt("Interaction"), 1.0, kTol);
    EXPECT_NEAR(cars[1] - cars[0], 3.0, kTol);
    EXPECT_NEAR(cars[2] - cars[1], 3.0, kTol);
    // The sequence reports its end one frame after its last car; the bus comes 20 s later.
    EXPECT_NEAR(EnteredAt("BusComing") - cars[2], 20.0 + kFrame, kTol);
    EXPECT_TRUE(Logged("<color=#FF0000> L003LevelFlow OnEnterBusIsComingState</color>"));

    auto* bus = flow->bus.get();
    ASSERT_NE(bus, nullptr);
    ASSERT_TRUE(StepUntilEntered("End", 1, 5));
    EXPECT_NEAR(EnteredAt("End") - EnteredAt("BusComing"), 3.0, kTol) << "the bus stops after 3 s and takes Adam at once";
    // "End" is entered with the bus standing exactly at the stop, so its place can be compared
    // without a tolerance for movement.
    EXPECT_NEAR(bus->transform().position().x, Scenes::L003::kBusStopX, 1e-3);
    EXPECT_FALSE(flow->spcStudent->gameObject().activeSelf()) << "the people at the stop get on";
    EXPECT_FALSE(flow->spcMan->gameObject().activeSelf());

    // Adam walks to the bus and is gone with it 6 s after it was called.
    StepSeconds(EnteredAt("BusComing") + 6.0 - Now() - 2 * kFrame);
    // Two frames short of the 6 s: Adam has already reached the walk target but is still there.
    EXPECT_TRUE(actor->gameObject().activeSelf());
    EXPECT_NEAR(actor->transform().position().x, flow->adamWalkTarget->position().x, 1e-3);
    // Four frames from two before the mark end two after it, so the moment of his leaving is
    // pinned between the two checks.
    StepSeconds(4 * kFrame);
    EXPECT_FALSE(actor->gameObject().activeSelf()) << "Adam left on the bus";
    ASSERT_TRUE(StepUntilEntered("Exit", 1, 10));
    EXPECT_NEAR(EnteredAt("Exit") - EnteredAt("End"), 8.0, kTol);
    // The log covers the whole run, so this also rules out a short visit to the state between
    // "End" and "Exit".
    EXPECT_EQ(Entries("RandomCarComing"), 0u) << "a bus that leaves with Adam brings no random cars";
    EXPECT_FALSE(Unlocked("L003_A2"));
    EXPECT_TRUE(Unlocked("L003_A3")) << "nothing done: the do-nothing sticker";
    // One start for the whole run: the state changes on the way do not start the music again.
    EXPECT_EQ(SoundTimes(Sounds::L003_Music_BusStop).size(), 1u);
    EXPECT_TRUE(Codes::Modules::LinkingSystem::LevelStatus::IsLevelCleared(L003LevelFlow::kLevelId));
    // The manager may not exist, so the pointer is checked before its last recorded request is
    // read.
    auto* transition = Codes::Modules::Transition::LevelTransitionManager::InstanceOrNull();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->lastCurrentSceneId, "L003");
    EXPECT_EQ(transition->lastNextSceneId, "L004");
}

// Adam stands outside the zone when the first bus comes, so the level goes round once: bus, random
// cars, bus again. The second bus then takes him, which shows that the loop leads back to the same
// ending.
TEST_F(L003ScenarioTest, AMissedBusBringsTheRandomCarsAndThenTheBusAgain) {
    Load();
    WaitForInteraction();
    // The layer tells whether the zone's contact has been noticed: "Front" inside and "Middle"
    // outside. It is read again after the move to show that leaving the zone undoes it.
    EXPECT_EQ(actor->sortingGroup->sortingLayerName(), "Front") << "what stands in the zone is drawn in front";
    PutAdamAt(Scenes::L003::kBusStopX - 6.0f);
    EXPECT_FALSE(actor->IsCharacterInStop());
    EXPECT_EQ(actor->sortingGroup->sortingLayerName(), "Middle");
    // Due about 33 s after "Interaction": 27 s until the bus is called, 3 s for its arrival and 3
    // s at the stop.
    ASSERT_TRUE(StepUntilEntered("RandomCarComing", 1, 45));
    EXPECT_NEAR(EnteredAt("RandomCarComing") - EnteredAt("BusComing"), 6.0, kTol) << "the bus stands 3 s, then drives off";
    std::vector<double> cars;
    // Hooked on the frame the state is entered. All four cars are still counted, so the first one
    // comes after that frame.
    flow->randomCarSequence.OnStepAction = [&](auto&) { cars.push_back(Now()); };
    ASSERT_TRUE(StepUntilEntered("BusComing", 2, 40));
    ASSERT_EQ(cars.size(), 4u);
    // The wait for the second bus follows the same rule as for the first: 20 s and one frame after
    // the last car.
    EXPECT_NEAR(EnteredAt("BusComing", 1) - cars.back(), 20.0 + kFrame, kTol);
    // Adam comes back into the zone while the second bus stands there: that one takes him.
    StepSeconds(4.5);
    // The bus stands at the stop from 3 s to 6 s after its call, so 4.5 s is the middle of that
    // span. Moving Adam adds three frames, which the expected 4.55 s below includes.
    PutAdamAt(Scenes::L003::kBusStopX);
    ASSERT_TRUE(StepUntilEntered("End", 1, 2));
    EXPECT_NEAR(EnteredAt("End") - EnteredAt("BusComing", 1), 4.5 + 3 * kFrame, kTol);
}

// The command opens the view without Adam walking to the board, so he stays inside the zone. The
// open view is then the one thing that keeps the bus from taking him.
TEST_F(L003ScenarioTest, InTheBoardViewTheBusLeavesWithoutAdam) {
    Load();
    WaitForInteraction();
    ASSERT_TRUE(StepUntilEntered("BusComing", 1, 40));
    Send(Command::SwitchViewStateCommand(EViewState::BulletinBoard));
    // The bus drives off 6 s after its call; the limit of 8 s leaves room for that and no more.
    ASSERT_TRUE(StepUntilEntered("RandomCarComing", 1, 8));
    EXPECT_TRUE(actor->IsCharacterInStop());
    EXPECT_EQ(Entries("End"), 0u);
}

// The ending is not decided once on arrival but looked at for as long as the bus stands there. At
// 4 s the bus has been waiting for 1 s, and lifting the block then still ends the level.
TEST_F(L003ScenarioTest, ABlockedEndingLetsTheBusLeaveUntilTheBlockIsLifted) {
    Load();
    WaitForInteraction();
    ASSERT_TRUE(StepUntilEntered("BusComing", 1, 40));
    Send(Command::BlockEndingCommand(true));
    StepSeconds(4);
    EXPECT_EQ(Entries("End"), 0u) << "the bus stands at the stop, Adam is in the zone, but the ending is blocked";
    Send(Command::BlockEndingCommand(false));
    // Two frames are enough for the flow to notice that the block is gone, long before the bus
    // would leave at 6 s.
    StepSeconds(2 * kFrame);
    EXPECT_EQ(Entries("End"), 1u);
}

// Plays the full round five times: take a flyer, open the board, pin it over a printed flyer,
// return to the street. The count of covered flyers has to grow by one each time, and the fifth
// brings the sticker.
TEST_F(L003ScenarioTest, FiveFlyersPinnedOverThePrintedOnesUnlockA0) {
    Load();
    WaitForInteraction();
    // This object holds the street copies; the close-up board keeps its own flyers. Each pin has
    // to show up on both.
    auto* copies = engine::FindObjectOfType<BusStopController>();
    ASSERT_NE(copies, nullptr);
    for (int i = 0; i < 5; ++i) {
        TakeFlyer();
        OpenBoard();
        EXPECT_EQ(board->handState, EBulletinHandState::HoldingFlyer);
        // Each round aims at a different printed flyer. The same place again would not raise the
        // count, because a printed flyer counts once.
        PinAt(Scenes::L003::kInitialFlyers[i]);
        EXPECT_EQ(model->HoldingState.Value(), EHoldingState::Nothing) << "pinning ends the holding";
        EXPECT_EQ(board->numFlyersCovered, i + 1) << "flyer " << i;
    }
    // Exactly one line: the first four covers must not ask for the sticker, and the fifth must ask
    // once.
    EXPECT_EQ(LinesWith("Achievement: L003_A0 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L003_A0"));
    EXPECT_FALSE(Unlocked("L003_A1"));
    ASSERT_EQ(copies->copies().size(), 5u);
    for (size_t i = 0; i < copies->copies().size(); ++i) {
        auto* copy = copies->copies()[i].get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().parent(), &copies->transform()) << "a flyer pinned on the board is copied onto the street board";
        // The copies are numbered from 1 in the order they were pinned, so a later flyer is drawn
        // over an earlier one it overlaps.
        EXPECT_EQ(copy->GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(SoundTimes(Sounds::L003_Flyer_Affix).size(), 5u);
}

}  // namespace

namespace {

// The bag replaces the timetable: it calls the bus without waiting for the cars. The test then
// makes sure that neither a second call nor the old timer brings another bus.
TEST_F(L003ScenarioTest, TheMoneyBagCallsTheBusAtOnceAndRidingWithItUnlocksA2) {
    Load();
    WaitForInteraction();
    // The place in the timetable is not important; the normal cars have only just begun, so a bus
    // now can only come from the bag.
    StepSeconds(1);
    PutAdamAt(Scenes::L003::kMoneyBagX);
    Press();
    ASSERT_EQ(model->HoldingState.Value(), EHoldingState::MoneyBag);
    ASSERT_EQ(Entries("BusComing"), 1u) << "picking up the bag calls the bus at once";
    // No frame passes between the press and this check, so the entry must carry the present time
    // itself and not merely a close one.
    EXPECT_NEAR(EnteredAt("BusComing"), Now(), 1e-6);
    // The search leaves out inactive objects, so finding nothing means that the bag is hidden, not
    // that it was destroyed.
    EXPECT_FALSE(engine::FindObjectOfType<MoneyBagController>(false)) << "the bag on the ground is hidden";
    EXPECT_EQ(SoundTimes(Sounds::L003_Bag_PickUp).size(), 1u);

    // A second call while the bus comes changes nothing; the normal cars' timer later neither.
    Send(Command::CallBusCommand());
    EXPECT_EQ(Entries("BusComing"), 1u);
    // He still carries the bag when he enters the zone, and that is what the sticker depends on at
    // "End".
    PutAdamAt(Scenes::L003::kBusStopX);
    ASSERT_TRUE(StepUntilEntered("End", 1, 5));
    EXPECT_EQ(LinesWith("Achievement: L003_A2 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L003_A2"));
    // The normal cars' timer would run out about 27 s after "Interaction". Waiting 30 s from here
    // passes that moment for certain.
    StepSeconds(30);
    EXPECT_EQ(Entries("BusComing"), 1u) << "the normal cars' timer found the level past \"Interaction\"";
}

// The sticker looks at what Adam holds when the bus takes him, not at whether he ever held the
// bag. The first half also follows the fall of the dropped bag.
TEST_F(L003ScenarioTest, DroppingTheBagBeforeTheEndGivesNoA2) {
    Load();
    WaitForInteraction();
    PutAdamAt(Scenes::L003::kMoneyBagX);
    Press();
    ASSERT_EQ(model->HoldingState.Value(), EHoldingState::MoneyBag);
    // Stays empty until the event arrives, so has_value() below tells a missing event from one
    // with zero positions.
    std::optional<Event::NotifyMoveMoneyBagArgs> drop;
    WaitInBusStopContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyMoveMoneyBagArgs>::Create(
        [&](Sender, const Event::NotifyMoveMoneyBagArgs& args) { drop = args; }));
    // The stop is far enough from the bag, the board and the people that the press finds nothing
    // to interact with and becomes a drop.
    PutAdamAt(Scenes::L003::kBusStopX - 4.0f);
    Press();  // nothing in reach: Adam lets go of the bag
    EXPECT_EQ(model->HoldingState.Value(), EHoldingState::Nothing);
    ASSERT_TRUE(drop.has_value());
    EXPECT_EQ(SoundTimes(Sounds::L003_Bag_Drop).size(), 1u);
    // In front of Adam on the side he faces, mirrored when he faces right.
    const float side = actor->FacesRight() ? 1.0f : -1.0f;
    // The offset is a distance ahead of Adam, so its sign comes from the side he faces: an offset
    // of 1 would mean x + 1 facing right and x - 1 facing left.
    EXPECT_NEAR(drop->dropPosition.x, actor->transform().position().x + side * actor->moneyDropPointOffset.x, 1e-4);
    EXPECT_EQ(drop->flipX, actor->FacesRight());
    // The fall starts at the height of Adam's item container, so the bag seems to leave his hands.
    EXPECT_NEAR(drop->startPosition.y, actor->itemContainer->position().y, 1e-4);
    // This search skips inactive objects as well, so a result proves that the same bag was
    // switched on again.
    auto* bag = engine::FindObjectOfType<MoneyBagController>();
    ASSERT_NE(bag, nullptr) << "the bag is shown again where it drops";
    EXPECT_NEAR(bag->transform().position().x, drop->dropPosition.x, 1e-4);
    EXPECT_TRUE(bag->interactableMoneyBag->falling);
    // The fall and the squash take 0.9 s together, so 1 s is just past both.
    StepSeconds(1.0);
    EXPECT_FALSE(bag->interactableMoneyBag->falling) << "landed after 0.8 s, squashed and back in 0.1 s";
    // The fall is played on the child moneyBag, and when it ends the child must be level with its
    // root again.
    EXPECT_NEAR(bag->moneyBag->position().y, bag->transform().position().y, 1e-3);
    PutAdamAt(Scenes::L003::kBusStopX);
    ASSERT_TRUE(StepUntilEntered("End", 1, 5));
    EXPECT_FALSE(Logged("L003_A2"));
    EXPECT_FALSE(Unlocked("L003_A2"));
}

// The pug is a valid spot but not part of the board. The pin therefore gives another sticker,
// covers no printed flyer, and its street copy hangs on the pug instead of on the board.
TEST_F(L003ScenarioTest, AFlyerPinnedOnThePugUnlocksA1AndItsCopySitsOnThePug) {
    Load();
    WaitForInteraction();
    std::optional<Event::NotifyPlaceFlyerArgs> placed;
    WaitInBusStopContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyPlaceFlyerArgs>::Create([&](Sender, const Event::NotifyPlaceFlyerArgs& args) { placed = args; }));
    TakeFlyer();
    OpenBoard();
    // The hand goes 1.2 below the pug's spot. PinAt checks that the pin is over a valid place from
    // there before it presses.
    PinAt(Scenes::L003::kPugSpot - engine::Vector3(0, 1.2f, 0));
    ASSERT_TRUE(placed.has_value());
    // This flag decides between the two cases: true makes the copy a child of the street board,
    // false a child of the pug.
    EXPECT_FALSE(placed->isOnBoard);
    EXPECT_EQ(LinesWith("Achievement: L003_A1 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L003_A1"));
    auto* flyer = board->heldFlyerController.get();
    ASSERT_NE(flyer, nullptr);
    EXPECT_FALSE(flyer->coverCollider->gameObject().activeSelf()) << "a flyer on the pug covers nothing";
    EXPECT_EQ(board->numFlyersCovered, 0);
    auto* copies = engine::FindObjectOfType<BusStopController>();
    ASSERT_EQ(copies->copies().size(), 1u);
    auto* copy = copies->copies()[0].get();
    EXPECT_EQ(copy->transform().parent(), copies->pug.get()) << "the street copy sits on the pug";
    // ... at the converted place of the pin, taken on the street board.
    const engine::Vector2 at = copies->converter->ConvertToZoomedOutPos({placed->flyerLocalPosition.x, placed->flyerLocalPosition.y});
    // World positions are compared because the copy's parent is the pug: its local position is
    // measured from there, while the converted place is measured from the street board.
    const engine::Vector3 expected = copies->transform().TransformPoint({at.x, at.y, 0});
    EXPECT_NEAR(copy->transform().position().x, expected.x, 1e-3);
    EXPECT_NEAR(copy->transform().position().y, expected.y, 1e-3);
}

}  // namespace

namespace {

// What Adam looks like and what plays when the holding state changes, from each state to each
// other one (a flyer pinned on the board ends the holding without a released flyer).
TEST_F(L003ScenarioTest, HoldingStateTransitions) {
    // One change of the holding state and everything expected of Adam afterwards. The rows are
    // independent of each other, because the loop goes back to Nothing before each.
    struct Row {
        EHoldingState from;
        EHoldingState to;
        // The change is made by a pin on the board instead of a switch of the state. The result is
        // the same state, but without a release sound and without a flyer flying off.
        bool pinned;
        const char* skin;
        const char* config;
        std::vector<int> sounds;  // in order
        // The number of flyers added by this change, not the total in the container.
        int releasedFlyers;
        bool topSlot;
        // Stands for both shadows: the default one must be on exactly when this one is off.
        bool bagShadow;
        // Walking speed limit after the change: the bag slows Adam from 8 to 2, and letting go of
        // it must bring 8 back.
        float maxMove;
    };
    // The six changes between three states, and the pinned one as a seventh row. Going straight
    // from one item to the other plays the letting go of the old one first and then the taking of
    // the new one.
    const std::vector<Row> rows = {
        {EHoldingState::Nothing, EHoldingState::Flyer, false, "Adam_Young_Default_HandsUp", "Default", {Sounds::L003_Flyer_Raise}, 0, true, false, 8},
        {EHoldingState::Flyer, EHoldingState::Nothing, false, "Adam_Young_Default", "Default", {Sounds::L003_Flyer_Release}, 1, false, false, 8},
        {EHoldingState::Flyer, EHoldingState::Nothing, true, "Adam_Young_Default", "Default", {}, 0, false, false, 8},
        {EHoldingState::Nothing, EHoldingState::MoneyBag, false, "Adam_Young_MoneyBag", "AdamMoneyBag", {Sounds::L003_Bag_PickUp}, 0, false, true, 2},
        {EHoldingState::MoneyBag, EHoldingState::Nothing, false, "Adam_Young_Default", "Default", {Sounds::L003_Bag_Drop}, 0, false, false, 8},
        {EHoldingState::MoneyBag, EHoldingState::Flyer, false, "Adam_Young_Default_HandsUp", "Default",
         {Sounds::L003_Bag_Drop, Sounds::L003_Flyer_Raise}, 0, true, false, 8},
        {EHoldingState::Flyer, EHoldingState::MoneyBag, false, "Adam_Young_MoneyBag", "AdamMoneyBag",
         {Sounds::L003_Flyer_Release, Sounds::L003_Bag_PickUp}, 1, false, true, 2},
    };
    Load();
    WaitForInteraction();
    auto* spine = actor->spineController.get();
    ASSERT_NE(spine, nullptr) << "Adam's skeleton is part of the build";
    auto* released = actor->flyingFlyerContainer.get();
    const std::vector<int> watched = {Sounds::L003_Flyer_Raise, Sounds::L003_Flyer_Release, Sounds::L003_Bag_PickUp, Sounds::L003_Bag_Drop};
    // The watched sounds posted so far, in posting order.
    auto posts = [&] {
        // The recorder keeps event ids as text, so the watched sounds are looked up by that text
        // and turned back into their table ids.
        std::map<std::string, int> byEvent;
        for (int id : watched) byEvent[std::to_string(Codes::Modules::AudioSystem::AudioSystemUtility::GetSoundEventHub(id)->SoundEventId)] = id;
        std::vector<std::pair<double, int>> all;
        // The calls are walked in the order they were recorded, which keeps two sounds of the same
        // frame in the order they were posted. Calls for other sounds are passed over.
        for (const auto& call : engine::audio::SoundEngine::Current().recorder()->Calls("PostEvent"))
            if (!call.args.empty() && byEvent.count(call.args[0])) all.emplace_back(call.time, byEvent[call.args[0]]);
        return all;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(engine::Format("{0} -> {1}{2}", row.from, row.to, row.pinned ? " (pinned)" : ""));
        // Going through Nothing clears what the row before left behind. The sounds and flyers this
        // causes come before the counts below are taken, so they are not charged to the row.
        Send(Command::SwitchHoldingStateCommand(EHoldingState::Nothing));
        Send(Command::SwitchHoldingStateCommand(row.from));
        StepSeconds(kFrame);
        // The recorder keeps all calls since its start, so only what comes after this index
        // belongs to the row.
        const size_t before = posts().size();
        const int flyersBefore = released->childCount();
        // A pin is sent as a placed flyer. The holding state then changes as a consequence, so the
        // row's "to" is checked and not set.
        if (row.pinned)
            Send(Command::PlaceFlyerCommand(engine::Vector3{0, 0, 0}, true));
        else
            Send(Command::SwitchHoldingStateCommand(row.to));
        StepSeconds(kFrame);
        EXPECT_EQ(model->HoldingState.Value(), row.to);
        EXPECT_EQ(spine->skinBaseName, row.skin);
        ASSERT_TRUE(spine->spineCharacterConfigData);
        EXPECT_EQ(spine->spineCharacterConfigData->configKey, row.config);
        std::vector<int> played;
        const auto all = posts();
        for (size_t i = before; i < all.size(); ++i) played.push_back(all[i].second);
        EXPECT_EQ(played, row.sounds);
        EXPECT_EQ(released->childCount() - flyersBefore, row.releasedFlyers);
        EXPECT_EQ(actor->topSlot->gameObject().activeSelf(), row.topSlot);
        EXPECT_EQ(actor->holdingMoneyBagShadow->gameObject().activeSelf(), row.bagShadow);
        EXPECT_EQ(actor->defaultShadow->gameObject().activeSelf(), !row.bagShadow);
        EXPECT_FLOAT_EQ(actor->MoverController()->GetMaxMoveSpeed(), row.maxMove);
        // The flag must not outlive the change it was meant for. Were it still set after the
        // pinned row, it would carry over into the next change.
        EXPECT_FALSE(actor->skipFlyerSpawn);
    }
    // The two lines are logged as a pair for each change, so their totals over the whole run must
    // agree.
    EXPECT_EQ(LinesWith("Manage held item called with holding state: ").size(), LinesWith("Previous state was: ").size());
}

}  // namespace

namespace {

// Follows the hand through a failed pin and a good one, and presses at each moment when a press
// must have no effect. The counts at the end show that no extra press got through.
TEST_F(L003ScenarioTest, APinOverNoValidSpotShakesTheHandOnceAndAPressMeanwhileIsIgnored) {
    Load();
    WaitForInteraction();
    TakeFlyer();
    OpenBoard();
    // Between the board and the pug: the pin rests on nothing.
    board->handGroup->SetLocalPosition({8.0f, 0, 0});
    StepSeconds(3 * kFrame);
    ASSERT_FALSE(board->heldFlyerController->IsValidPlacement());
    Press();
    // Read before a frame has passed: the press itself sets the full number of steps.
    EXPECT_EQ(board->shakesLeft, 20);
    EXPECT_EQ(board->handState, EBulletinHandState::HoldingFlyer);
    // 12 of the shake's 50 frames: some steps are done and many remain, so a restart to 20 would
    // show.
    StepSeconds(0.2);
    const int left = board->shakesLeft;
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 20);
    Press();
    EXPECT_EQ(board->shakesLeft, left) << "a press during the shake does not restart it";
    EXPECT_NE(board->mainHand->localPosition(), board->mainHandStartPosition) << "the hand shakes";
    // 20 steps 0.025 s apart, each taken on the first frame its wait has run out: 50 frames at 60
    // frames a second.
    ASSERT_TRUE(StepUntil([&] { return board->shakesLeft == 0; }, 1.0));
    // The last step and the return of the hand to its start need not fall on the same frame.
    StepSeconds(2 * kFrame);
    // Compared for equality: the stored start position is put back, so small errors do not add up
    // over many shakes.
    EXPECT_EQ(board->mainHand->localPosition(), board->mainHandStartPosition);
    EXPECT_EQ(board->handState, EBulletinHandState::HoldingFlyer) << "nothing placed";
    EXPECT_EQ(model->HoldingState.Value(), EHoldingState::Flyer);
    // After the shake a press over a valid spot places the flyer.
    board->handGroup->SetLocalPosition({0, 0, 0});
    StepSeconds(3 * kFrame);
    Press();
    EXPECT_EQ(board->handState, EBulletinHandState::PlacingFlyer);
    // The hand then goes through placing, affixing and withdrawing; a press in any of them
    // changes nothing: the flyer is affixed and copied once and the view closes once.
    std::vector<Event::NotifyPlaceFlyerArgs> placed;
    // Registered only after the press that places the flyer. The event is still counted below, so
    // it is sent later, on the way through the following states.
    WaitInBusStopContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyPlaceFlyerArgs>::Create([&](Sender, const Event::NotifyPlaceFlyerArgs& args) { placed.push_back(args); }));
    // Counts changes to the street view. The view is the board's when the subscription starts, so
    // being told the current value at once would add nothing.
    int closings = 0;
    // Ends the subscription on every way out, also when an ASSERT returns early. It is declared
    // after the counter and so destroyed before it; the callback cannot write to a counter that is
    // gone.
    struct Unsubscribe {
        engine::Disposable subscription;
        ~Unsubscribe() { subscription.Dispose(); }
    } closingsWatch{model->ViewState.Subscribe([&](EViewState v) { closings += v == EViewState::BusStop; })};
    // Listed in the order the hand goes through them, since each wait continues from the state
    // before.
    for (EBulletinHandState state : {EBulletinHandState::PlacingFlyer, EBulletinHandState::AffixingFlyer, EBulletinHandState::WithdrawingHand}) {
        SCOPED_TRACE(static_cast<int>(state));
        ASSERT_TRUE(StepUntil([&] { return board->handState == state; }, 3)) << "the hand never reached the state";
        StepSeconds(kFrame);
        // Makes sure that the press below falls inside the state. Had the state already moved on,
        // the next check would blame the press for it.
        ASSERT_EQ(board->handState, state) << "the state lasts longer than a frame";
        Press();
        EXPECT_EQ(board->handState, state) << "a press is ignored";
        EXPECT_EQ(board->shakesLeft, 0) << "a press starts no shake";
    }
    ASSERT_TRUE(StepUntil([&] { return model->ViewState.Value() == EViewState::BusStop; }, 3));
    StepSeconds(1.1);
    EXPECT_EQ(placed.size(), 1u);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(SoundTimes(Sounds::L003_Flyer_Affix).size(), 1u);
    // One flyer, one copy, in spite of three more presses.
    EXPECT_EQ(engine::FindObjectOfType<BusStopController>()->copies().size(), 1u);
}

// Sets the timer by hand and calls the two update methods directly, so the angles can be compared
// with the formula without depending on frame times.
TEST_F(L003ScenarioTest, TheFlyerSwingsAndTheOtherHandOnlyDuringTheFirstSecond) {
    Load();
    WaitForInteraction();
    TakeFlyer();
    OpenBoard();
    auto* flyer = board->heldFlyer.get();
    ASSERT_NE(flyer, nullptr);
    // Euler angles are reported from 0 to 360, so a swing to the other side is turned back into a
    // negative angle: 351.875 becomes -8.125.
    auto angle = [](engine::Transform& t) {
        const float z = t.eulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    struct Case {
        float swingTimer;
        float flyerAngle;
        float otherHandAngle;
    };
    // p = 1 - swingTimer / 2: (10 - 5p) sin(4 pi p) for the flyer, (7 - p) sin(4 pi p) for the other
    // hand while swingTimer > 1.
    for (const Case& c : {Case{1.75f, 9.375f, 6.875f}, Case{1.25f, -8.125f, -6.625f}, Case{0.9f, 0, 0}}) {
        SCOPED_TRACE(c.swingTimer);
        // At 1.75 p is 0.125 and the sine is 1, which gives 10 - 0.625 = 9.375 and 7 - 0.125 =
        // 6.875. At 1.25 p is 0.375 and the sine is -1, which gives -8.125 and -6.625.
        board->swingTimer = c.swingTimer;
        // A time step of 0 leaves the timer where it was set, so the angle belongs to exactly that
        // moment.
        board->UpdateFlyerSwing(0.0f);
        board->UpdateOtherHandSwing();
        // In the second half only the other hand is checked, which must be at rest. The flyer goes
        // on swinging there, so the 0 in the table is not its angle.
        if (c.swingTimer > 1.0f) {
            EXPECT_NEAR(angle(flyer->transform()), c.flyerAngle, 1e-3);
        }
        EXPECT_NEAR(angle(*board->otherHand), c.otherHandAngle, 1e-3);
    }
    // When the swing runs out the flyer keeps its last angle.
    board->swingTimer = 1.75f;
    // First a step of 0 to reach a known angle, then 2 s, which is more than the 1.75 s left. The
    // timer must stop at 0 and not go to -0.25.
    board->UpdateFlyerSwing(0.0f);
    board->UpdateFlyerSwing(2.0f);
    EXPECT_EQ(board->swingTimer, 0.0f);
    EXPECT_NEAR(angle(flyer->transform()), 9.375f, 1e-3);
}

// Pins three flyers for real to see their order, then sends the remaining covers as commands,
// since from there on only the counting matters.
TEST_F(L003ScenarioTest, PinnedFlyersLayerInPinOrderAndEveryCoverPastTheFifthAsksAgain) {
    Load();
    WaitForInteraction();
    // Kept one by one, because the board points only to the flyer now in the hand and the next
    // round replaces it.
    std::vector<engine::Ref<engine::SpriteRenderer>> pinned;
    // Only the change is compared later, so the scene's own starting order may be any number.
    const int ordersBefore = board->renderers.empty() ? 0 : board->renderers[0]->sortingOrder();
    for (int i = 0; i < 3; ++i) {
        TakeFlyer();
        OpenBoard();
        // Has to be taken between opening and pinning, while this flyer is still the held one.
        pinned.emplace_back(board->heldFlyerRenderer.get());
        PinAt(Scenes::L003::kInitialFlyers[i]);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pinned[i]->sortingOrder(), i);
    ASSERT_FALSE(board->renderers.empty());
    EXPECT_EQ(board->renderers[0]->sortingOrder(), ordersBefore + 3) << "each opening with a flyer raises the listed renderers";
    // Covers counted by the board, past the goal too: each one asks for the sticker again.
    for (int i = 0; i < 3; ++i) Send(Command::CoverFlyerCommand());
    // Three real pins and three commands. The command counts without asking for a flyer or a
    // place.
    EXPECT_EQ(board->numFlyersCovered, 6);
    // The manager made by the first unlock keeps it for the end of its catalogue load (a frame),
    // and the line follows the kept unlock.
    StepUntil([&] { return LinesWith("Achievement: L003_A0 is unlocked!").size() >= 2; }, 1.0);
    EXPECT_EQ(LinesWith("Achievement: L003_A0 is unlocked!").size(), 2u) << "the fifth and the sixth";
    // A printed flyer counts once, however often it is covered.
    auto* printed = engine::FindObjectOfType<InitialFlyerController>();
    ASSERT_TRUE(printed && printed->covered);
    // Called on a flyer that is already covered: the count has to stay at 6.
    printed->Cover();
    EXPECT_EQ(board->numFlyersCovered, 6);
}

// Covers the way into the board view with full hands and the way out with empty ones, along with
// the camera and Adam's look, which have to follow the view in both directions.
TEST_F(L003ScenarioTest, TouchingTheBoardWithTheBagDropsItAndOpensTheViewEmptyHanded) {
    Load();
    WaitForInteraction();
    PutAdamAt(Scenes::L003::kMoneyBagX);
    Press();
    ASSERT_EQ(model->HoldingState.Value(), EHoldingState::MoneyBag);
    PutAdamAt(Scenes::L003::kBoardX - 2.0f);
    Press();
    EXPECT_EQ(model->HoldingState.Value(), EHoldingState::Nothing) << "the bag drops before the walk";
    // Set with the press, not when the view opens. Otherwise a bus arriving during the walk could
    // end the level before Adam reaches the board.
    EXPECT_TRUE(flow->blockEnding) << "the bus cannot take Adam while he walks to the board";
    ASSERT_TRUE(StepUntil([&] { return model->ViewState.Value() == EViewState::BulletinBoard; }, 5));
    // The open view now keeps the bus from taking him, so the block is no longer needed. Left on,
    // it would also hold back the ending after the view is closed.
    EXPECT_FALSE(flow->blockEnding);
    EXPECT_EQ(board->handState, EBulletinHandState::EmptyHanded);
    // With no flyer to pin there is no hand to move over the board.
    EXPECT_FALSE(board->handGroup->gameObject().activeSelf());
    auto* cameras = engine::FindObjectOfType<CameraSwitchController>();
    EXPECT_EQ(cameras->curState, ECameraState::CloseUp);
    EXPECT_EQ(actor->spineController->skinBaseName, "Adam_Young_Default_Back");
    ASSERT_TRUE(StepUntil([&] { return !flow->IsCutsceneInAnimation(); }, 2));
    // In the board view moving Adam does nothing; the next press closes the view.
    const float x = actor->transform().position().x;
    actor->OnPerformMove({1, 0});
    StepSeconds(0.3);
    // Sent before the press so that no direction is still held when the view closes and Adam can
    // move again.
    actor->OnCancelMove({0, 0});
    EXPECT_NEAR(actor->transform().position().x, x, 1e-4);
    // With empty hands there is nothing to place, so the press closes the view, and the camera and
    // the skin are back within the same call.
    Press();
    EXPECT_EQ(model->ViewState.Value(), EViewState::BusStop);
    EXPECT_EQ(cameras->curState, ECameraState::Right);
    EXPECT_EQ(actor->spineController->skinBaseName, "Adam_Young_Default");
}

}  // namespace

namespace {

// The first part sends camera commands and looks at which camera is on; the second calls the zones
// with a chosen collider and looks at the events they cause.
TEST_F(L003ScenarioTest, CamerasSwitchOnlyToAnotherCameraAndZonesReactToTheirOwnKind) {
    Load();
    auto* cameras = engine::FindObjectOfType<CameraSwitchController>();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->curState, ECameraState::Right);
    // The first pan to the right changes nothing (not even a hide and show).
    cameras->vcamLeft->gameObject().SetActive(true);
    Send(Command::PanCameraCommand(ECameraState::Right));
    // The left camera was switched on by hand as a marker. A real switch would have turned it off,
    // so its still being on shows that nothing ran.
    EXPECT_TRUE(cameras->vcamLeft->gameObject().activeSelf());
    Send(Command::PanCameraCommand(ECameraState::CloseUpPug));
    for (auto* vcam : {cameras->vcamRight.get(), cameras->vcamLeft.get(), cameras->vcamCloseUp.get()})
        EXPECT_FALSE(vcam->gameObject().activeSelf());
    EXPECT_TRUE(cameras->vcamCloseUpPug->gameObject().activeSelf());
    // 7 belongs to none of the four cameras. The state must stay as it was, so that the next
    // command is compared with the camera that is really on.
    Send(Command::PanCameraCommand(static_cast<ECameraState>(7)));
    EXPECT_EQ(cameras->curState, ECameraState::CloseUpPug) << "a state outside the four is ignored";

    // A hand zone ignores Adam, an Adam zone ignores the hand.
    engine::Collider2D* adamCollider = actor->gameObject().GetComponent<engine::Collider2D>();
    engine::Collider2D* handCollider = board->handGroup->gameObject().GetComponent<engine::Collider2D>();
    ASSERT_TRUE(adamCollider && handCollider);
    PanTriggerController* handZone = nullptr;
    PanTriggerController* adamZone = nullptr;
    // Inactive zones are included, because the close-up may be switched off at this point. Of
    // several zones of one kind the last one found is used.
    for (auto* zone : engine::FindObjectsOfType<PanTriggerController>(true))
        (zone->isHandTrigger ? handZone : adamZone) = zone;
    ASSERT_TRUE(handZone && adamZone);
    std::vector<ECameraState> pans;
    WaitInBusStopContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyPanCameraArgs>::Create([&](Sender, const Event::NotifyPanCameraArgs& a) { pans.push_back(a.cameraState); }));
    // Called directly, so the result depends on the kind of collider alone and not on where Adam
    // or the hand stands.
    handZone->OnTriggerEnter2D(*adamCollider);
    adamZone->OnTriggerEnter2D(*handCollider);
    EXPECT_TRUE(pans.empty());
    handZone->OnTriggerEnter2D(*handCollider);
    adamZone->OnTriggerEnter2D(*adamCollider);
    // One event from each zone, in the order of the two calls, each asking for the zone's own
    // camera.
    EXPECT_EQ(pans, (std::vector<ECameraState>{handZone->cameraTo, adamZone->cameraTo}));
}

// First the pug's visibility for each kind of item, then a full petting with a move and a press in
// the middle of it.
TEST_F(L003ScenarioTest, ThePugHidesWhileAdamsHandsAreFullAndPettingFreezesHim) {
    Load();
    WaitForInteraction();
    // Inactive objects are included so that the pug is found even while hidden.
    auto* pug = engine::FindObjectOfType<InteractablePug>(true);
    ASSERT_NE(pug, nullptr);
    // Nothing comes after each item, so the pug also has to come back both times and not only
    // disappear.
    for (auto [state, shown] : {std::pair{EHoldingState::Flyer, false}, std::pair{EHoldingState::Nothing, true},
                                std::pair{EHoldingState::MoneyBag, false}, std::pair{EHoldingState::Nothing, true}}) {
        Send(Command::SwitchHoldingStateCommand(state));
        EXPECT_EQ(pug->gameObject().activeSelf(), shown) << engine::Format("{0}", state);
    }
    // A value outside the known states is an error here, unlike an unknown camera state, which is
    // ignored.
    EXPECT_THROW(pug->OnHoldingStateChanged(static_cast<EHoldingState>(5)), std::out_of_range);

    PutAdamAt(Scenes::L003::kPugX - 1.0f);
    Press();
    EXPECT_EQ(model->HoldingState.Value(), EHoldingState::Nothing) << "touching the pug counts as an interaction";
    ASSERT_TRUE(StepUntil([&] { return actor->isPetting; }, 3)) << "Adam walks to the pug and pets it";
    EXPECT_EQ(actor->spineController->CurrentState().value_or(""), "Pet_Higher");
    // While he pets, the separator draws Adam instead of his sorting group. Exactly one of the two
    // is on, and both have to be switched back at the end.
    EXPECT_TRUE(actor->skeletonSeparator->enabled());
    EXPECT_FALSE(actor->sortingGroup->enabled());
    const float x = actor->transform().position().x;
    // A step to the left and a press in the middle of the petting. Both have to be dropped: the
    // position and the holding state are compared after half a second.
    actor->PerformMove({-1, 0});
    Press();
    StepSeconds(0.5);
    EXPECT_NEAR(actor->transform().position().x, x, 1e-3) << "no walking while petting";
    EXPECT_EQ(model->HoldingState.Value(), EHoldingState::Nothing);
    ASSERT_TRUE(StepUntil([&] { return !actor->isPetting; }, 1));
    EXPECT_FALSE(actor->skeletonSeparator->enabled());
    EXPECT_TRUE(actor->sortingGroup->enabled());
}

// A direction held from the walk to the pug through the petting: the moves it sent meanwhile were
// dropped and a held key sends no new one, so Adam takes the held direction when the petting
// ends (he once stood still until the key was pressed again).
TEST_F(L003ScenarioTest, ADirectionHeldThroughThePettingWalksAdamOnWhenItEnds) {
    Load();
    WaitForInteraction();
    PutAdamAt(Scenes::L003::kPugX - 1.0f);
    Press();
    // One frame lets the walk to the pug begin before the key goes down, so the key arrives during
    // the walk and not before it.
    StepSeconds(kFrame);
    // Goes through the input system, unlike the presses above, because the test depends on a key
    // that stays down without sending a new move.
    engine::InputSystem::Current().QueueKey(engine::Key::D, true);
    ASSERT_TRUE(StepUntil([&] { return actor->isPetting; }, 3)) << "Adam walks to the pug and pets it";
    ASSERT_TRUE(StepUntil([&] { return !actor->isPetting; }, 2));
    // Measured at the end of the petting, so the walk to the pug does not count as walking on.
    const float x = actor->transform().position().x;
    StepSeconds(0.5);
    EXPECT_GT(actor->transform().position().x, x + 0.3f) << "the held key walks him on to the right";
    engine::InputSystem::Current().QueueKey(engine::Key::D, false);
    // Adam gets a moment to come to rest before the position for the comparison is taken.
    StepSeconds(0.2);
    const float stopped = actor->transform().position().x;
    StepSeconds(0.3);
    EXPECT_NEAR(actor->transform().position().x, stopped, 0.05f) << "the release stops him";
}

// The bus has its engine sound from the start but stays silent until it first moves. From then on
// one sound keeps playing, and only its distance value changes.
TEST_F(L003ScenarioTest, AVehiclePlaysItsSoundFromItsFirstDriveAndFollowsAdamsDistanceUpTo20) {
    Load();
    WaitForInteraction();
    auto* busSound = flow->bus->gameObject().GetComponent<BusStopMovingUnitAudioController>();
    ASSERT_NE(busSound, nullptr);
    StepSeconds(2);
    // 0 stands for "nothing playing"; a started sound gets another id.
    EXPECT_EQ(busSound->playingId, 0u) << "a unit that never moved plays nothing";
    EXPECT_TRUE(SoundTimes(Sounds::L003_Bus_Engine).empty());
    ASSERT_TRUE(StepUntilEntered("BusComing", 1, 40));
    StepSeconds(2 * kFrame);
    EXPECT_NE(busSound->playingId, 0u);
    EXPECT_EQ(SoundTimes(Sounds::L003_Bus_Engine).size(), 1u);
    EXPECT_FLOAT_EQ(busSound->lastRtpcValue(), 20.0f) << "far away: saturated at 20";
    ASSERT_TRUE(StepUntilEntered("End", 1, 4));
    // Only the horizontal distance counts. The bus has just stopped, and the tolerance of 0.2
    // below covers what Adam moves in the one frame until the value is sent.
    const float distance = std::fabs(actor->transform().position().x - flow->bus->transform().position().x);
    StepSeconds(kFrame);
    EXPECT_LT(busSound->lastRtpcValue(), 20.0f);
    EXPECT_NEAR(busSound->lastRtpcValue(), distance, 0.2f);
    // The value changed from 20 to the real distance without a new start of the sound.
    EXPECT_EQ(SoundTimes(Sounds::L003_Bus_Engine).size(), 1u) << "started once, never again";
}

// A table id without a row must not stop the bus or fill the log: the unit finds out once, says so
// and stays silent.
TEST_F(L003ScenarioTest, AUnitWithoutASoundRowWarnsOnceAndPlaysNothing) {
    Load();
    WaitForInteraction();
    auto* busSound = flow->bus->gameObject().GetComponent<BusStopMovingUnitAudioController>();
    auto* hub = flow->bus->gameObject().GetComponent<Codes::Modules::AudioSystem::Units::AudioSoundHubSetter>();
    ASSERT_TRUE(busSound && hub);
    // Changed before the bus first drives, because the sound is looked up only when it starts
    // moving.
    hub->soundTableId = 399999;
    int warnings = 0;
    // The sink counts only warnings that name this id, so other warnings of the level do not
    // matter. It writes to a local counter and is therefore removed before the test ends.
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        warnings += line.type == engine::LogType::Warning && line.text.find("tbAmbientSound is null. id: 399999") != std::string::npos;
    });
    ASSERT_TRUE(StepUntilEntered("BusComing", 1, 40));
    StepSeconds(1.0);  // the bus drives for a second
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(busSound->playingId, 0u);
    // The bus has driven for about 60 frames, so asking again in each of them would give about 60
    // warnings.
    EXPECT_EQ(warnings, 1) << "one warning, not one a frame";
}

// The level's loops (vehicles' engines, the music) end with the level: leaving it for another
// level unloads the level's sound bank, which stops what it still plays.
TEST_F(L003ScenarioTest, LeavingTheLevelStopsItsLoopingSounds) {
    Load();
    WaitForInteraction();
    ASSERT_TRUE(StepUntilEntered("BusComing", 1, 40));
    StepSeconds(0.5);
    auto& sound = engine::audio::SoundEngine::Current();
    // Asks the engine anew on each call and keeps the names of what is playing from this level's
    // bank. Sounds of other banks may play on without failing the test.
    auto levelLoops = [&] {
        std::vector<std::string> loops;
        for (auto id : sound.PlayingIds())
            if (auto info = sound.GetPlayingInfo(id); info && info->bankName == L003LevelFlow::kSoundBankName) loops.push_back(info->eventName);
        return loops;
    };
    const auto before = levelLoops();
    // Checked before leaving, because an empty list afterwards would prove nothing if the loops
    // had not been playing.
    EXPECT_NE(std::find(before.begin(), before.end(), "Play_L003_Bus_Engine"), before.end());
    EXPECT_NE(std::find(before.begin(), before.end(), "Play_L003_Music_BusStop"), before.end());
    engine::SceneManager::LoadSceneNow("L001");
    // A few frames for the old scene to go and its bank to be unloaded.
    StepSeconds(3 * kFrame);
    EXPECT_EQ(engine::FindObjectOfType<L003LevelFlow>(), nullptr);
    EXPECT_TRUE(levelLoops().empty()) << "still playing: " << (levelLoops().empty() ? "" : levelLoops()[0]);
    EXPECT_FALSE(sound.IsBankLoaded(L003LevelFlow::kSoundBankName));
}

// Each street copy draws one above the one before, starting one above the template's own order.
TEST_F(L003ScenarioTest, StreetCopiesCountTheirOrderFromTheTemplates) {
    Load();
    WaitForInteraction();
    // Zero, a positive and a negative start show that the copies count from the template and not
    // from a fixed number.
    for (int startOrder : {0, 7, -3}) {
        SCOPED_TRACE(startOrder);
        auto& holder = engine::GameObject::Create("OtherStreetBoard");
        auto& copies = holder.AddComponent<BusStopController>();
        // The start order is captured by value because the prefab may build its object later. The
        // renderer sits on a child, so it has to be searched for below the root.
        copies.flyerSource = std::make_shared<engine::Prefab>("OtherStreetFlyer", [startOrder](engine::GameObject& root) {
            auto& art = engine::GameObject::Create("Art", &root.transform());
            art.AddComponent<engine::SpriteRenderer>().SetSortingOrder(startOrder);
        });
        // The template is fetched in the component's start, which needs a frame; flyerSource has
        // to be set before that.
        StepSeconds(kFrame);
        ASSERT_TRUE(copies.flyerSourceRenderer) << "fetched at start";
        EXPECT_EQ(copies.flyerSourceRenderer->sortingOrder(), startOrder);
        EXPECT_FALSE(copies.flyerSourceRenderer->gameObject().activeInHierarchy()) << "the template itself is not drawn";
        // The level's own street board hears these commands too. Only the copies of the board made
        // here are looked at.
        for (int i = 0; i < 3; ++i) Send(Command::PlaceFlyerCommand(engine::Vector3{0.1f * i, 0, 0}, true));
        ASSERT_EQ(copies.copies().size(), 3u);
        for (int n = 1; n <= 3; ++n) {
            auto* copy = copies.copies()[n - 1].get();
            ASSERT_NE(copy, nullptr);
            EXPECT_TRUE(copy->activeInHierarchy());
            // With a start of 7 the copies get 8, 9 and 10; with -3 they get -2, -1 and 0.
            EXPECT_EQ(copy->GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder(), startOrder + n);
        }
        // Removed before the next round so that one board does not go on copying flyers sent for
        // another. The frame lets the removal take effect.
        engine::Destroy(&holder);
        StepSeconds(kFrame);
    }
}

// The zone is called directly with Adam's collider and then with the carpet's. Only the carpet
// counts, and only its first pass.
TEST_F(L003ScenarioTest, TheCarpetZoneRevealsItsItemOnceAndOnlyForTheCarpet) {
    Load();
    auto* zone = engine::FindObjectOfType<FlyingCarpetDropItemTrigger>();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->connectedItem);
    EXPECT_FALSE(zone->connectedItem->gameObject().activeSelf());
    engine::Collider2D* carpet = nullptr;
    for (auto* detector : engine::FindObjectsOfType<Gameplay::FlyingCarpetDetector>()) carpet = detector->gameObject().GetComponent<engine::Collider2D>();
    ASSERT_NE(carpet, nullptr);
    zone->OnTriggerEnter2D(*actor->gameObject().GetComponent<engine::Collider2D>());
    EXPECT_FALSE(zone->connectedItem->gameObject().activeSelf()) << "Adam is no carpet";
    zone->OnTriggerEnter2D(*carpet);
    EXPECT_TRUE(zone->hasDropped);
    EXPECT_TRUE(zone->connectedItem->gameObject().activeSelf());
    // Hidden again by hand, so that a second reveal could be seen; an item left visible would look
    // the same either way.
    zone->connectedItem->gameObject().SetActive(false);
    zone->OnTriggerEnter2D(*carpet);
    EXPECT_FALSE(zone->connectedItem->gameObject().activeSelf()) << "a second pass changes nothing";
}

// The map is fixed by two opposite corners of each board, so it is checked at exactly these
// corners: each must land on its partner.
TEST_F(L003ScenarioTest, TheBoardCornersMapOntoTheStreetBoard) {
    Load();
    auto* converter = engine::FindObjectOfType<BulletinBoardPositionConverter>();
    ASSERT_NE(converter, nullptr);
    // Local positions, because a pin's place is given within its board and not in the world.
    const auto in0 = converter->zoomedInBottomLeft->localPosition(), in1 = converter->zoomedInTopRight->localPosition();
    const auto out0 = converter->zoomedOutBottomLeft->localPosition(), out1 = converter->zoomedOutTopRight->localPosition();
    for (auto [from, to] : {std::pair{in0, out0}, std::pair{in1, out1}}) {
        const engine::Vector2 at = converter->ConvertToZoomedOutPos({from.x, from.y});
        EXPECT_NEAR(at.x, to.x, 1e-4);
        EXPECT_NEAR(at.y, to.y, 1e-4);
    }
    EXPECT_TRUE(Logged("board flyer position converted"));
    // Close-up corners that share an x cannot be mapped: an error names it, x stays as it is.
    converter->zoomedInTopRight->SetLocalPosition({in0.x, in1.y, 0});
    // Scale and offset are worked out in Start, so it has to run again after a corner is moved.
    // With equal x the close-up has no width to divide by.
    converter->Start();
    EXPECT_FALSE(Errors().empty());
    EXPECT_NE(Errors().back().find("share their x"), std::string::npos) << Errors().back();
    // A scale of 1 and an offset of 0 hand x through unchanged, so a pin still gets a usable
    // place.
    EXPECT_FLOAT_EQ(converter->xScaler, 1.0f);
    EXPECT_FLOAT_EQ(converter->xOffset, 0.0f);
}

// Moves Adam around the man: near on the left, just right of him, far away, and then with a flyer
// in hand. The skin, the direction and the hand target have to follow each time.
TEST_F(L003ScenarioTest, TheFlyerManFacesAdamAndReachesOnlyForAnEmptyHand) {
    Load();
    WaitForInteraction();
    auto* man = engine::FindObjectOfType<FlyerManController>();
    ASSERT_NE(man, nullptr);
    // A positive x scale faces left and a negative one right.
    EXPECT_GT(man->transform().localScale().x, 0) << "Adam is left of him";
    PutAdamAt(Scenes::L003::kFlyerManX - 2.0f);
    EXPECT_EQ(man->spineController->skinBaseName, "ManHandingOutFlyer_Handing");
    // The target is kept in the man's own space, so Adam's place is converted before the
    // comparison; this also takes the mirroring into account.
    const engine::Vector3 local = man->transform().InverseTransformPoint(actor->transform().position());
    EXPECT_NEAR(man->handTarget.x, local.x, 1e-3);
    // Right of him: he turns and his hand target goes back to rest once.
    PutAdamAt(Scenes::L003::kFlyerManX + 0.3f);
    EXPECT_LT(man->transform().localScale().x, 0);
    EXPECT_NEAR(man->handTarget.x, man->initialHandPos.x, 1e-4) << "within the threshold the hand's x stays";
    // Far away: the hand rests.
    PutAdamAt(Scenes::L003::kFlyerManX + 6.0f);
    // Out of reach he goes back to the idle skin, and the hand is put exactly at its first
    // position and not just near it.
    EXPECT_EQ(man->spineController->skinBaseName, "ManHandingOutFlyer_Idle");
    EXPECT_EQ(man->handControl->localPosition(), man->initialHandPos);
    // Holding a flyer: the man stays idle, a second touch gives nothing and lets the flyer go.
    TakeFlyer();
    EXPECT_EQ(man->spineController->skinBaseName, "ManHandingOutFlyer_Idle");
    // The new flyer will have this number as its index in the container, which is how it is
    // fetched below.
    const int before = actor->flyingFlyerContainer->childCount();
    Press();
    EXPECT_EQ(model->HoldingState.Value(), EHoldingState::Nothing);
    EXPECT_EQ(actor->flyingFlyerContainer->childCount(), before + 1) << "the flyer flies away";
    // The released flyer tumbles off and is gone after its lifetime.
    auto* flyer = actor->flyingFlyerContainer->GetChild(before)->gameObject().GetComponent<FlyerReleaseController>();
    ASSERT_NE(flyer, nullptr);
    const float lifetime = flyer->lifetime;
    // This reference turns false when the flyer is destroyed, while the raw pointer would then
    // point to nothing valid.
    engine::Ref<FlyerReleaseController> ref(flyer);
    // Stops 0.1 s before the lifetime ends; the next 0.2 s reach 0.1 s past it, so the removal is
    // fixed between the two checks.
    StepSeconds(lifetime - 0.1);
    EXPECT_TRUE(ref);
    StepSeconds(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace

namespace {

// The view has a value from the start, and setting it plays a split like any later change. The
// test times that first split and then shows that a press during a split is lost.
TEST_F(L003ScenarioTest, TheLevelStartsWithTheStreetViewAndItsSplitToOneFrame) {
    Load();
    std::vector<double> finished;
    WaitInBusStopContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyFinishCutsceneSplitArgs>::Create(
        [&](Sender, const Event::NotifyFinishCutsceneSplitArgs&) { finished.push_back(SinceLoad(Now())); }));
    EXPECT_EQ(model->ViewState.Value(), EViewState::BusStop);
    EXPECT_EQ(model->HoldingState.Value(), EHoldingState::Nothing);
    EXPECT_FALSE(flow->blockEnding);
    EXPECT_TRUE(flow->IsCutsceneInAnimation()) << "the view's first value plays the split to one frame";
    ASSERT_TRUE(StepUntil([&] { return !finished.empty(); }, 2));
    // Four frames of tolerance instead of two, because loading and the first frame come before the
    // split begins.
    EXPECT_NEAR(finished[0], 1.0, 4 * kFrame) << "1 s from the level's first frame";
    EXPECT_FALSE(flow->IsCutsceneInAnimation());
    // The intro walk: Adam walks in and "Interaction" follows when he arrives.
    WaitForInteraction();
    EXPECT_NEAR(actor->transform().position().x, actor->introWalk->transform().position().x, 1e-3);
    // A press during a split does nothing (here: Adam holds nothing, in reach of no one).
    Send(Command::SwitchViewStateCommand(EViewState::BulletinBoard));
    ASSERT_TRUE(flow->IsCutsceneInAnimation());
    std::vector<int> presses;
    WaitInBusStopContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyInteractOnBulletinArgs>::Create(
        [&](Sender, const Event::NotifyInteractOnBulletinArgs&) { presses.push_back(1); }));
    // The view is already the board's here, so the running split is what keeps the press from the
    // board game.
    Press();
    EXPECT_TRUE(presses.empty()) << "ignored during the split";
    ASSERT_TRUE(StepUntil([&] { return !flow->IsCutsceneInAnimation(); }, 2));
    Press();
    // The same press again with the split over: now exactly one event arrives, within the call.
    EXPECT_EQ(presses.size(), 1u) << "in the board view the press goes to the board game";
}

}  // namespace

namespace {

// The development aid that wipes the stickers at quit is in no shipped scene; where a developer
// adds it, it resets every status and says so.
TEST_F(L003ScenarioTest, TheStickerResetAidIsNotInTheLevelAndResetsEverythingWhereAdded) {
    Load();
    // The search includes inactive objects, so an aid that is merely switched off in the scene
    // would be found as well.
    EXPECT_EQ(engine::FindObjectOfType<TestAchievementControl>(true), nullptr);
    UnlockAchievement("L003_A0");
    // An unlock made right after loading may have to wait a frame for the sticker catalogue.
    // Without this step there might be nothing to reset yet.
    StepSeconds(kFrame);
    ASSERT_TRUE(Unlocked("L003_A0"));
    auto& aid = engine::GameObject::Create("DevAid").AddComponent<TestAchievementControl>();
    // Called directly, so the reset runs as it would at quit without ending the test program.
    aid.OnApplicationQuit();
    EXPECT_FALSE(Unlocked("L003_A0"));
    EXPECT_TRUE(Logged("Reset All Stickers When Quit"));
}

}  // namespace

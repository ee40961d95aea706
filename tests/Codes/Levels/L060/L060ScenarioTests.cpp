// Level "L060" played headless and seeded: the man's clock (what adds to it, what stops it, half
// speed in the closet), the end of the wait (the finish in the restroom and in the closet, one
// final walk, a walk that cannot reach its goal), the pointer's modes and the walk-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/L060/Container/Interaction/JanitorClosetDoorInteractable.h"
#include "Codes/Levels/L060/Container/Interaction/KnockRoomCellInteractable.h"
#include "Codes/Levels/L060/Container/Interaction/SwitchAreaInteractable.h"
#include "Codes/Levels/L060/Container/ViewController/RestroomControllers.h"
#include "Codes/Levels/L060/Container/ViewController/SpamController.h"
#include "Codes/Levels/L060/Container/ViewController/WaterControllers.h"
#include "Codes/Levels/L060/Container/WaitForPoopContainer.h"
#include "Codes/Levels/L060/L060LevelFlow.h"
#include "Codes/Levels/L060/WaitRestroomMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L060;
using namespace Codes::Levels::L060::Container;
using namespace Codes::Levels::L060::Container::ViewController;
using Mode = WaitRestroomMainActorController::ECursorMode;

constexpr int kManStandsUp = SoundEvent::L060_Man_StandUp;
constexpr int kSlipFall = SoundEvent::L060_Slip_Fall;
constexpr int kPuddleSplash = SoundEvent::L060_Puddle_Splash;
constexpr int kSlipGetUp = SoundEvent::L060_Slip_GetUp;
constexpr int kDoorKnock = SoundEvent::L060_Door_Knock;
constexpr int kDoorOpen = SoundEvent::L060_Door_Open;
constexpr int kDoorClose = SoundEvent::L060_Door_Close;

class L060ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L060");
        flow = &Find<L060LevelFlow>();
        actor = &Find<WaitRestroomMainActorController>();
        man = &Find<PoopingManController>();
        cell = &Find<EndLevelSequenceController>();
        door = &Find<Interaction::KnockRoomCellInteractable>();
    }
    // A press on the door, as the pointer's interactor makes it.
    void TouchDoor() { door->InteractWith(engine::RaycastHit2D{}, nullptr); }
    template <class C>
    void Send(C&& command) {
        WaitForPoopContainer::Container()->SendCommand(command);
    }
    Model::WaitForPoopModel& M() const { return *WaitForPoopContainer::LiveModel(); }
    void WaitForInteraction() { ASSERT_TRUE(StepUntil([this] { return flow->IsInState("Interaction"); }, 8)); }

    L060LevelFlow* flow = nullptr;
    WaitRestroomMainActorController* actor = nullptr;
    PoopingManController* man = nullptr;
    EndLevelSequenceController* cell = nullptr;
    Interaction::KnockRoomCellInteractable* door = nullptr;
};

// The man's time: what each change of Adam's state adds, and when the clock stands still or runs at
// half speed. Each row starts from a fresh level in "Interaction" with the clock at 30 s, applies
// its changes, then lets 2 s pass.
struct ClockCase {
    const char* name;
    std::vector<EAdamState> states;  // sent in turn
    bool slipping = false;
    bool inCloset = false;
    float expectedChange;  // poopTimer after 2 s minus before the changes
};

TEST_F(L060ScenarioTest, TheMansClockAddsPerChangeAndStopsWhileAdamIsBusyOrLying) {
    const std::vector<ClockCase> cases = {
        {"idle, nothing added, full speed", {}, false, false, -2.0f},
        {"walking runs the clock too", {EAdamState::Moving}, false, false, -2.0f},
        {"a knock adds 0.5 and stops the clock until Adam is done (1.475 s)", {EAdamState::Knocking}, false, false, 0.5f - 0.525f},
        {"a puzzle adds 0.5 and stops the clock", {EAdamState::InPuzzle}, false, false, 0.5f},
        {"an area switch adds 0.5", {EAdamState::AreaSwitch}, false, false, 0.5f},
        {"the accident adds 2", {EAdamState::Poop}, false, false, 2.0f},
        {"a slip adds 2", {EAdamState::SlipWater}, false, false, 2.0f},
        {"a puzzle then idle again: 0.5 added, then the clock runs", {EAdamState::InPuzzle, EAdamState::Idle}, false, false, 0.5f - 2.0f},
        {"the same state twice adds once", {EAdamState::InPuzzle, EAdamState::InPuzzle}, false, false, 0.5f},
        {"two puzzles with idle between add twice", {EAdamState::InPuzzle, EAdamState::Idle, EAdamState::InPuzzle}, false, false, 1.0f},
        {"lying on the wet floor: the slip adds 2, and the clock is frozen even when idle", {EAdamState::Idle}, true, false, 2.0f},
        {"in the janitor closet: half speed", {}, false, true, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        WaitForInteraction();
        man->poopTimer = 30.0f;
        if (c.inCloset) Send(Command::SwitchAreaCommand(EArea::JanitorCloset));
        if (c.slipping) Send(Command::SlipOnWaterCommand(true));
        for (auto s : c.states) Send(Command::ChangeAdamStateCommand(s));
        if (!c.states.empty() && c.states.back() == EAdamState::Moving) actor->polyNavAgent->Stop();  // stands but stays Moving
        StepSeconds(2.0);
        EXPECT_NEAR(man->poopTimer - 30.0f, c.expectedChange, 0.05f);
    }
}

// A clock of 0 does not run; time added by a change of state runs down and then he finishes.
TEST_F(L060ScenarioTest, AClockOfZeroWaitsForAddedTimeThenFinishesOnce) {
    Load();
    WaitForInteraction();
    man->poopTimer = 0.0f;
    StepSeconds(1.0);
    EXPECT_FALSE(man->hasFinished);
    Send(Command::ChangeAdamStateCommand(EAdamState::Knocking));
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));
    ASSERT_TRUE(StepUntil([this] { return Logged("L060: the man stands up"); }, 1.0));
    StepSeconds(2.0);
    EXPECT_EQ(LinesWith("L060: the man stands up").size(), 1u);
    EXPECT_EQ(LinesWith("L060: the man leaves his cell").size(), 1u);
    EXPECT_EQ(SoundTimes(kManStandsUp).size(), 1u);
}

// Doing nothing: the man stands 60 s after the level began (the walk-in counts), leaves 1 s later,
// Adam walks 3 s after that, once, and "End" comes with his body under the freed cell.
TEST_F(L060ScenarioTest, WaitingEndsWithOneFinalWalkThreeSecondsAfterTheManLeaves) {
    Load();
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 75));
    const auto stands = LinesWith("L060: the man stands up");
    const auto leaves = LinesWith("L060: the man leaves his cell");
    const auto walks = LinesWith("L060: Adam walks to the freed cell");
    ASSERT_EQ(stands.size(), 1u);
    ASSERT_EQ(leaves.size(), 1u);
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_NEAR(stands[0].time, 60.0, 0.1);
    EXPECT_NEAR(leaves[0].time - stands[0].time, 1.0, 0.05);
    EXPECT_NEAR(walks[0].time - leaves[0].time, 3.0, 0.05);
    EXPECT_EQ(actor->transform().parent()->parent(), &cell->transform());
    EXPECT_EQ(cell->walksSent, 1);
}

// A state change in the 3 s after the finish drops the delayed walk; Adam walks at his next idle
// moment, once.
TEST_F(L060ScenarioTest, AStateChangeAfterTheFinishDropsTheDelayedWalkAndIdleSendsIt) {
    Load();
    WaitForInteraction();
    Send(Command::ManFinishPoopingCommand());
    EXPECT_TRUE(cell->isWalkPending);
    Send(Command::ChangeAdamStateCommand(EAdamState::InPuzzle));
    EXPECT_FALSE(cell->isWalkPending);
    StepSeconds(3.5);
    EXPECT_EQ(cell->walksSent, 0);
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));
    EXPECT_EQ(cell->walksSent, 1);
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 10));
    EXPECT_EQ(cell->walksSent, 1);
}

// The man finishing while Adam is in the janitor closet: he vanishes at once, silently; no camera
// change and no walk until Adam is back in the restroom and idle, then the walk starts at once.
TEST_F(L060ScenarioTest, TheEndFromTheJanitorClosetWaitsForAdamsFirstIdleMomentBack) {
    Load();
    WaitForInteraction();
    Send(Command::SwitchAreaCommand(EArea::JanitorCloset));
    man->poopTimer = 0.5f;
    ASSERT_TRUE(StepUntil([this] { return man->hasFinished; }, 2.0));
    EXPECT_FALSE(man->gameObject().activeSelf());
    EXPECT_TRUE(SoundTimes(kManStandsUp).empty());
    EXPECT_TRUE(flow->isEndCameraPending);
    EXPECT_FALSE(cell->isWalkPending);
    StepSeconds(4.0);
    EXPECT_EQ(cell->walksSent, 0);
    EXPECT_FALSE(flow->endCamera->gameObject().activeSelf());
    Send(Command::ChangeAdamStateCommand(EAdamState::Moving));
    Send(Command::SwitchAreaCommand(EArea::Restroom));
    EXPECT_EQ(cell->walksSent, 0);
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));
    EXPECT_EQ(cell->walksSent, 1);
    EXPECT_TRUE(flow->endCamera->gameObject().activeSelf());
    EXPECT_TRUE(actor->lineHiddenForGood);
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 10));
}

// Where a picture is drawn among the others: its outermost sorting group's layer and order when
// it has one, else its own. A smaller pair is drawn first, under the larger.
std::pair<int, int> L060DrawPlace(const engine::Renderer& r) {
    if (const auto* g = engine::SortingGroup::OutermostAround(r))
        return {engine::SortingLayer::GetLayerValueFromID(g->sortingLayerID()), g->sortingOrder()};
    return {engine::SortingLayer::GetLayerValueFromID(r.sortingLayerID()), r.sortingOrder()};
}
engine::Renderer& L060PictureUnder(engine::Transform& t) {
    auto* r = t.gameObject().GetComponentInChildren<engine::Renderer>(true);
    EXPECT_NE(r, nullptr);
    return *r;
}

// A second play in the same run starts from a fresh model: the first one ended with Adam still
// Moving (his final walk), the meter on the edge and a close-up open.
TEST_F(L060ScenarioTest, ASecondPlayStartsFromAFreshModel) {
    Load();
    WaitForInteraction();
    Send(Command::ChangeSpamStateCommand(ESpamState::OnEdge));
    Send(Command::ChangePuzzleTypeCommand(EPuzzleType::Urinal));
    Send(Command::ChangePuzzleTypeCommand(EPuzzleType::None));
    Send(Command::ChangeCurrentToolCommand(EInventoryTool::Scissor));
    man->poopTimer = 0.2f;
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 15));
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Moving);
    Load();
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Idle);
    EXPECT_EQ(M().SpamState.Value(), ESpamState::Normal);
    EXPECT_EQ(M().CurrentArea.Value(), EArea::Restroom);
    EXPECT_EQ(M().CurrentTool.Value(), EInventoryTool::None);
    WaitForInteraction();
    EXPECT_GT(man->poopTimer, 50.0f);
    EXPECT_EQ(cell->walksSent, 0);
}

// The man is one man wherever he shows: his skeleton in the room and the one in the panel inside
// his cell wear the same skin and play the same clip, and the panel is empty once he has gone
// (out of the cell to the basin, or away at once while Adam is in the closet).
std::string L060Skin(const Codes::Levels::Common::Characters::Spine::SpineBaseController& c) {
    return const_cast<Codes::Levels::Common::Characters::Spine::SpineBaseController&>(c).SkinName();
}
std::string L060Clip(const Codes::Levels::Common::Characters::Spine::SpineBaseController& c) {
    auto* a = c.skeletonAnimation.get();
    auto entry = a ? a->state().GetCurrent(0) : nullptr;
    return entry ? entry->animationName() : std::string("(none)");
}

TEST_F(L060ScenarioTest, TheMansSkinsAndClipsInTheRoomAndInThePanel) {
    struct Row {
        const char* name;
        bool inCloset;
    };
    for (const Row& r : {Row{"in the restroom", false}, Row{"from the closet", true}}) {
        SCOPED_TRACE(r.name);
        Load();
        WaitForInteraction();
        ASSERT_TRUE(man->spineBaseController && man->panelSpineController);
        auto& room = *man->spineBaseController;
        auto& panel = *man->panelSpineController;
        auto both = [&](const std::string& skin, const std::string& clip) {
            EXPECT_EQ(L060Skin(room), skin);
            EXPECT_EQ(L060Clip(room), clip);
            EXPECT_EQ(L060Skin(panel), skin);
            EXPECT_EQ(L060Clip(panel), clip);
        };
        both("ManTakingDump_Sitting", "Idle");
        EXPECT_EQ(room.skeletonAnimation->scaleX(), -1.0f);  // faces right (the art faces left)
        if (r.inCloset) Send(Command::SwitchAreaCommand(EArea::JanitorCloset));
        man->poopTimer = 0.2f;
        ASSERT_TRUE(StepUntil([this] { return man->hasFinished; }, 1.0));
        if (r.inCloset) {
            EXPECT_FALSE(room.gameObject().activeInHierarchy());
            EXPECT_FALSE(panel.gameObject().activeInHierarchy());  // gone at once
            continue;
        }
        both("ManTakingDump_Standing", "Idle");
        EXPECT_TRUE(panel.gameObject().activeInHierarchy());  // standing by the toilet
        // Standing up in his cell he is behind its shut door, not in front of it.
        EXPECT_LT(L060DrawPlace(*room.skeletonAnimation), L060DrawPlace(L060PictureUnder(*door->closedDoor)));
        // 1 s standing, 1 s more, then he walks out facing left; the panel is empty.
        ASSERT_TRUE(StepUntil([&] { return L060Clip(room) == "Walk"; }, 2.5));
        EXPECT_EQ(room.skeletonAnimation->scaleX(), 1.0f);
        EXPECT_FALSE(panel.gameObject().activeInHierarchy());
        ASSERT_TRUE(StepUntil([&] { return L060Clip(room) == "Idle_Back"; }, 3.0));
        EXPECT_EQ(L060Skin(room), "ManTakingDump_Standing_Back");
    }
}

// A walk that cannot reach its goal is no arrival: its callback is dropped and Adam stands idle.
// The final walk to a cell he cannot reach gives no "End": he stands and tries again.
class CountingCallback : public Interface::IPolyNavCallback {
public:
    void InvokePolyNavCallback() override { ++calls; }
    int calls = 0;
};

TEST_F(L060ScenarioTest, AnUnreachableTargetIsNoArrival) {
    Load();
    WaitForInteraction();
    actor->polyNavAgent->SetCloserPointOnInvalid(false);
    CountingCallback callback;
    Send(Command::MoveToInteractableCommand(engine::Vector3{0, 20.0f, 0}, &callback));
    StepSeconds(0.5);
    EXPECT_EQ(callback.calls, 0);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Idle);
    // A reachable one still arrives and calls back.
    Send(Command::MoveToInteractableCommand(engine::Vector3{-6.0f, -4.5f, 0}, &callback));
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Moving);
    ASSERT_TRUE(StepUntil([&] { return callback.calls == 1; }, 3.0));

    cell->moveTarget->SetPosition({0, 20.0f, 0});
    Send(Command::ManFinishPoopingCommand());
    StepSeconds(6.0);
    EXPECT_FALSE(flow->IsInState("End"));
    EXPECT_GE(cell->walksSent, 2);  // tried again
    EXPECT_NE(actor->transform().parent()->parent(), &cell->transform());
    cell->moveTarget->SetPosition({9.0f, -3.0f, 0});
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 8));
}

// The pointer's modes: not idle -> Wait; an interactable under it -> Interaction; off the floor ->
// NoWalk; else Walk (the order matters: a busy Adam shows the sand clock over anything).
TEST_F(L060ScenarioTest, ThePointersModeFollowsAdamsStateAndWhatIsUnderIt) {
    Load();
    struct Row {
        EAdamState state;
        bool overItem, onFloor;
        Mode mode;
    };
    const Row rows[] = {
        {EAdamState::Idle, false, true, Mode::Walk},         {EAdamState::Idle, false, false, Mode::NoWalk},
        {EAdamState::Idle, true, true, Mode::Interaction},   {EAdamState::Idle, true, false, Mode::Interaction},
        {EAdamState::Moving, false, true, Mode::Wait},       {EAdamState::Knocking, true, true, Mode::Wait},
        {EAdamState::InPuzzle, false, false, Mode::Wait},    {EAdamState::SlipWater, false, true, Mode::Wait},
    };
    for (const auto& r : rows) EXPECT_EQ(actor->ModeFor(r.state, r.overItem, r.onFloor), r.mode);
    // A doorway under the pointer shows footsteps, but only while he is idle.
    EXPECT_EQ(actor->ModeFor(EAdamState::Idle, true, true, true), Mode::FootStep);
    EXPECT_EQ(actor->ModeFor(EAdamState::Idle, true, false, true), Mode::FootStep);
    EXPECT_EQ(actor->ModeFor(EAdamState::Moving, true, true, true), Mode::Wait);
    // In the scene: the pointer over the wall above the floor shows NoWalk, over the floor Walk.
    WaitForInteraction();
    StepSeconds(2.0);
    actor->transform().SetPosition({0, 4.0f, 0});
    StepSeconds(0.1);
    EXPECT_EQ(actor->cursorMode.Value(), Mode::NoWalk);
    EXPECT_TRUE(actor->triggerAreaDetector->isOutsideMap);
    actor->transform().SetPosition({0, -5.0f, 0});
    StepSeconds(0.1);
    EXPECT_EQ(actor->cursorMode.Value(), Mode::Walk);
    EXPECT_FALSE(actor->triggerAreaDetector->IsInNoWalkZone());
    EXPECT_TRUE(actor->walkIcon->activeSelf());
    EXPECT_FALSE(actor->noWalkIcon->activeSelf());
}

// What the pointer's detector makes of its contacts with the scene's own colliders: the map's
// floor, the doorway's obstacle and its touch spot, each set while it lasts and cleared as it ends.
TEST_F(L060ScenarioTest, ThePointersDetectorFollowsTheFloorTheObstaclesAndTheDoorways) {
    Load();
    auto& detector = *actor->triggerAreaDetector;
    auto collider = [](const char* name) -> engine::Collider2D& {
        return *engine::GameObject::Find(name)->GetComponent<engine::Collider2D>();
    };
    auto& floor = collider("RestroomNavMap");
    auto& obstacle = collider("DoorwayToClosetObstacle");
    auto& doorway = collider("DoorwayToCloset");
    struct Row {
        const char* what;
        engine::Collider2D* other;
        bool stays;  // a step of the contact, else its end
        bool onObstacle, inDoorway, outside;
    };
    const Row rows[] = {
        {"on the floor", &floor, true, false, false, false},
        {"off the floor", &floor, false, false, false, true},
        {"back on it", &floor, true, false, false, false},
        {"over the passage's obstacle", &obstacle, true, true, false, false},
        {"over the doorway too", &doorway, true, true, true, false},
        {"off the obstacle", &obstacle, false, false, true, false},
        {"off the doorway", &doorway, false, false, false, false},
    };
    detector.isOnObstacle = detector.isInAreaSwitch = detector.isOutsideMap = false;
    for (const auto& r : rows) {
        if (r.stays)
            detector.OnTriggerStay2D(*r.other);
        else
            detector.OnTriggerExit2D(*r.other);
        EXPECT_EQ(detector.isOnObstacle, r.onObstacle) << r.what;
        EXPECT_EQ(detector.IsInAreaSwitch(), r.inDoorway) << r.what;
        EXPECT_EQ(detector.isOutsideMap, r.outside) << r.what;
        EXPECT_EQ(detector.IsInNoWalkZone(), r.onObstacle || r.outside) << r.what;
    }
    // The level runs on its model alone: its module type is not registered.
    EXPECT_EQ(WaitForPoopContainer::Container()->GetModule<WaitForPoopModule>(), nullptr);
}

// The wet floor: the puddle splashes once, only for what walks on the map (Adam's body, not the
// pointer's tip); the slip's sounds and "L060_A0" come at their times, the clock stands still while
// he lies, and he is up, idle, 8.2 s after the splash.
TEST_F(L060ScenarioTest, APuddleSplashesOnceForAdamAndTheSlipKeepsItsTimes) {
    Load();
    WaitForInteraction();
    StepSeconds(2.0);
    auto& puddle = Find<WaterPuddleController>();
    EXPECT_NE(puddle.gameObject().GetComponent<SlipWetWater>(), nullptr) << "the puddle's listener beside its controller";
    // The pointer's tip over the puddle: no splash.
    actor->transform().SetPosition(puddle.transform().position());
    StepSeconds(0.2);
    EXPECT_EQ(puddle.splashes, 0);
    // Adam walks into it.
    Send(Command::MoveToInteractableCommand(puddle.transform().position(), nullptr));
    ASSERT_TRUE(StepUntil([&] { return puddle.splashes == 1; }, 5.0));
    const double splashAt = Now();
    EXPECT_EQ(M().AdamState.Value(), EAdamState::SlipWater);
    EXPECT_FALSE(actor->spineBaseController->skeletonAnimation->enabled());  // the cut-out slip stands for him
    const float clock = man->poopTimer;
    StepSeconds(1.4);
    EXPECT_FALSE(Unlocked("L060_A0"));
    StepSeconds(0.2);
    EXPECT_TRUE(Unlocked("L060_A0"));
    ASSERT_TRUE(StepUntil([this] { return Logged("L060: Adam is up again"); }, 8.0));
    EXPECT_NEAR(LinesWith("L060: Adam is up again")[0].time - splashAt, 8.2, 0.05);
    ASSERT_EQ(SoundTimes(kPuddleSplash).size(), 1u);
    ASSERT_EQ(SoundTimes(kSlipFall).size(), 1u);
    EXPECT_NEAR(SoundTimes(kSlipFall)[0] - splashAt, 0.45, 0.05);
    const auto getUp = SoundTimes(kSlipGetUp);
    ASSERT_EQ(getUp.size(), 2u);
    EXPECT_NEAR(getUp[0] - splashAt, 7.0, 0.05);
    EXPECT_NEAR(getUp[1] - splashAt, 8.2, 0.05);
    EXPECT_NEAR(man->poopTimer, clock, 0.05f);  // frozen while he lay
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Idle);
    EXPECT_TRUE(actor->spineBaseController->skeletonAnimation->enabled());
    // A second walk through the puddle: nothing.
    Send(Command::MoveToInteractableCommand(engine::Vector3{-8.0f, -4.5f, 0}, nullptr));
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 5.0));
    Send(Command::MoveToInteractableCommand(puddle.transform().position(), nullptr));
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 5.0));
    EXPECT_EQ(puddle.splashes, 1);
    EXPECT_EQ(actor->slipOnWaterMovement->slips, 1);
}

// The meter counts a swing at the very start of every walk and one more each further second; on
// the edge walking counts nothing more; the count never passes the cap and the content stands at
// the rim; a slip adds 35 at once.
TEST_F(L060ScenarioTest, TheMeterCountsSwingsAsWalksBeginAndGoesOnTheEdgeAtItsCap) {
    Load();
    WaitForInteraction();
    StepSeconds(2.5);  // the lid is off and the content down
    auto& meter = Find<SpamController>();
    EXPECT_EQ(meter.currentSwingNumber, 0);
    Send(Command::ChangeAdamStateCommand(EAdamState::Moving));
    EXPECT_EQ(meter.currentSwingNumber, 1);  // at the very start
    actor->polyNavAgent->Stop();
    StepSeconds(2.05);
    EXPECT_EQ(meter.currentSwingNumber, 3);  // one a further second
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));
    StepSeconds(2.0);
    EXPECT_EQ(meter.currentSwingNumber, 3);  // resting counts nothing
    Send(Command::ChangeAdamStateCommand(EAdamState::Moving));
    actor->polyNavAgent->Stop();
    EXPECT_EQ(meter.currentSwingNumber, 4);  // a new walk counts at once
    Send(Command::SlipOnWaterCommand(true));  // 35 more: on the edge in the same step
    EXPECT_EQ(meter.currentSwingNumber, meter.maxSwingNumber);
    EXPECT_EQ(M().SpamState.Value(), ESpamState::OnEdge);
    EXPECT_NEAR(meter.spam->localPosition().y, meter.spamRangeY.Max, 1e-4f);
    EXPECT_EQ(LinesWith("L060: the meter is on the edge").size(), 1u);
    meter.AddSwings(1);  // at the cap: still at the rim, no second edge
    EXPECT_EQ(meter.currentSwingNumber, meter.maxSwingNumber);
    EXPECT_NEAR(meter.spam->localPosition().y, meter.spamRangeY.Max, 1e-4f);
    EXPECT_EQ(LinesWith("L060: the meter is on the edge").size(), 1u);
}

// Impatience: presses count only while Adam walks on the edge (one each, less one a second of
// walking); while he stands busy the counter is reset every frame, so the meter never drops; more
// than edgeSpamMaxClicking while walking drops it: the accident and "L060_A2" 1.5 s later.
TEST_F(L060ScenarioTest, ImpatientPressesDropTheMeterOnlyWhileAdamWalksOnTheEdge) {
    Load();
    ASSERT_TRUE(actor->confettiBurstParticle);
    EXPECT_FALSE(actor->confettiBurstParticle->gameObject().activeSelf());
    WaitForInteraction();
    StepSeconds(2.0);
    Send(Command::ChangeSpamStateCommand(ESpamState::OnEdge));
    auto& meter = Find<SpamController>();
    // Busy but standing (knocking): five presses, nothing drops.
    Send(Command::ChangeAdamStateCommand(EAdamState::Knocking));
    StepSeconds(0.1);
    for (int i = 0; i < 5; ++i) {
        actor->PerformInteraction(true);
        StepSeconds(0.1);
    }
    EXPECT_EQ(M().SpamState.Value(), ESpamState::OnEdge);
    EXPECT_EQ(actor->edgeSpamClickingCounter, 0.0f);
    EXPECT_GT(meter.speedLineTimer, 0.0f);
    EXPECT_LE(meter.speedLineTimer, 2.0f * meter.speedLineTimerMax);
    // Walking: five presses within a second drop it.
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));
    Send(Command::MoveToInteractableCommand(engine::Vector3{13.0f, -4.5f, 0}, nullptr));
    StepSeconds(0.1);
    int presses = 0;
    bool dropped = false;
    while (presses < 5 && !dropped) {
        actor->PerformInteraction(true);
        ++presses;
        dropped = StepUntil([this] { return M().SpamState.Value() == ESpamState::Dropped; }, 0.15);
    }
    ASSERT_TRUE(dropped);
    EXPECT_EQ(presses, 4);  // 4 presses within 0.5 s: the counter passes 3
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Poop);
    const double droppedAt = Now();
    // The confetti shows over him in the light and bursts.
    ASSERT_TRUE(actor->confettiBurstParticle);
    EXPECT_TRUE(actor->confettiBurstParticle->gameObject().activeInHierarchy());
    StepSeconds(0.1);
    EXPECT_GT(actor->confettiBurstParticle->particleCount(), 0);
    StepSeconds(1.35);
    EXPECT_FALSE(Unlocked("L060_A2"));
    StepSeconds(0.1);
    EXPECT_TRUE(Unlocked("L060_A2"));
    // 18 s of accident, then he is idle again.
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 20));
    EXPECT_NEAR(Now() - droppedAt, 18.0, 0.2);
}

// A meter whose scene value would divide by zero is reported at start and counts as one swing.
TEST_F(L060ScenarioTest, AMeterOfZeroSwingsIsReportedAndTakenAsOne) {
    LoadLevel("L060", [] {
        if (auto* meter = engine::FindObjectOfType<SpamController>()) meter->maxSwingNumber = 0;
    });
    auto& meter = Find<SpamController>();
    EXPECT_EQ(meter.maxSwingNumber, 1);
    bool reported = false;
    for (const auto& e : Errors()) reported = reported || e.find("maxSwingNumber is 0") != std::string::npos;
    EXPECT_TRUE(reported);
    meter.AddSwings(1);
    EXPECT_TRUE(std::isfinite(meter.spam->localPosition().y));
}

}  // namespace

namespace {

// Times of the first entry at or after `from`, or -1.
double FirstAtOrAfter(const std::vector<double>& times, double from) {
    for (double t : times)
        if (t >= from - 1e-6) return t;
    return -1.0;
}

}  // namespace

// The knocks: each touch walks Adam to the door and is counted at once; on arrival he knocks
// (Knocking, the knock sound 0.25 s later, Idle again 1.475 s after arrival). The last allowed
// knock: the door opens 1.5 s after arrival (its sound 0.8 s into the opening), is fully open at
// 2.8 s, held 2 s, shut (its sound) and locked again: "L060_A1" 6.1 s after arrival. Meanwhile
// the man's clock stands still.
TEST_F(L060ScenarioTest, TheLastAllowedKnockOpensTheDoorAndUnlocksOnTime) {
    Load();
    WaitForInteraction();
    ASSERT_EQ(door->targetKnockingNumber, 2);
    man->poopTimer = 40.0f;

    TouchDoor();
    EXPECT_EQ(door->knockCount, 1);  // counted at the touch, before he arrives
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Moving);
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Knocking; }, 5.0));
    const double first = Now();
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 3.0));
    EXPECT_NEAR(Now() - first, 1.475, 0.05);
    StepSeconds(1.0);
    EXPECT_FALSE(door->IsDoorOpen());  // a knock with knocks left: the man does not answer
    EXPECT_TRUE(LinesWith("L060: the cell door opens").empty());

    TouchDoor();
    EXPECT_EQ(door->knockCount, 2);
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Knocking; }, 5.0));
    const double arrival = Now();
    const float clockAtArrival = man->poopTimer;  // the knock's 0.5 s is in already
    // Touches after the last allowed knock do nothing.
    TouchDoor();
    EXPECT_EQ(door->knockCount, 2);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Knocking);
    StepSeconds(2.2);
    EXPECT_TRUE(door->IsDoorOpen());
    ASSERT_TRUE(StepUntil([] { return Unlocked("L060_A1"); }, 5.0));
    const double unlocked = Now();
    EXPECT_FALSE(door->IsDoorOpen());

    const auto opens = LinesWith("L060: the cell door opens");
    const auto shut = LinesWith("L060: the cell door is shut");
    ASSERT_EQ(opens.size(), 1u);
    ASSERT_EQ(shut.size(), 1u);
    const double tol = 0.04;
    struct Row {
        const char* what;
        double at;  // seconds after arrival, -1 for none
        double expected;
    };
    const Row rows[] = {
        {"knock sound", FirstAtOrAfter(SoundTimes(kDoorKnock), arrival), 0.25},
        {"opening starts", opens[0].time, 1.5},
        {"door-open sound", FirstAtOrAfter(SoundTimes(kDoorOpen), arrival), 2.3},
        {"door-shut sound", FirstAtOrAfter(SoundTimes(kDoorClose), arrival), 5.3},
        {"shut and locked", shut[0].time, 6.1},
        {"L060_A1", unlocked, 6.1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_GE(r.at, 0.0);
        EXPECT_NEAR(r.at - arrival, r.expected, tol);
    }
    EXPECT_EQ(SoundTimes(kDoorKnock).size(), 2u);
    EXPECT_EQ(LinesWith("Achievement: L060_A1 is unlocked!").size(), 1u);
    // The knock added 0.5 s; the clock ran only between the knock's end (1.475 s) and the
    // opening (1.5 s), and again after the door shut.
    const double ranAfterShut = Now() - unlocked;
    EXPECT_NEAR(man->poopTimer, clockAtArrival - 0.025f - ranAfterShut, 0.05);
    // After the last knock the door no longer reacts, even after a puzzle changed the state.
    Send(Command::ChangeAdamStateCommand(EAdamState::InPuzzle));
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));
    EXPECT_FALSE(door->interactCollider->enabled());
}

// Doors that allow no knock, and a knock whose walk cannot reach the door.
TEST_F(L060ScenarioTest, ADoorWithoutKnocksIgnoresTouchesAndAFailedWalkKnocksNowhere) {
    Load();
    WaitForInteraction();
    door->targetKnockingNumber = 0;
    TouchDoor();
    StepSeconds(0.5);
    EXPECT_EQ(door->knockCount, 0);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Idle);
    EXPECT_TRUE(LinesWith("interacts with [KnockableCellDoor]").empty());

    // While knocks are left the collider is off only while a close-up is open.
    door->targetKnockingNumber = 2;
    Send(Command::ChangeAdamStateCommand(EAdamState::InPuzzle));
    EXPECT_FALSE(door->interactCollider->enabled());
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));
    EXPECT_TRUE(door->interactCollider->enabled());
    StepSeconds(0.6);

    // A walk that cannot reach the door ends with Adam standing: no knock, no sound.
    actor->polyNavAgent->SetCloserPointOnInvalid(false);
    door->moveTarget->SetPosition({9.0f, 20.0f, 0});
    TouchDoor();
    StepSeconds(2.0);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Idle);
    EXPECT_TRUE(LinesWith("L060: Adam knocks on the cell door").empty());
    EXPECT_TRUE(SoundTimes(kDoorKnock).empty());
}

// The man finishing opens the door and it stays open until "End", which shuts it after 1.5 s
// (3 s on the edge); finishing while Adam is in the closet only swaps the pictures.
TEST_F(L060ScenarioTest, TheFreedDoorOpensAndClosesBehindAdamAfterEnd) {
    struct Row {
        const char* name;
        bool onEdge;
        double closesAfter;  // seconds after "End" the closing starts
    };
    for (const Row& r : {Row{"normal", false, 1.5}, Row{"on the edge", true, 3.0}}) {
        SCOPED_TRACE(r.name);
        Load();
        WaitForInteraction();
        if (r.onEdge) Send(Command::ChangeSpamStateCommand(ESpamState::OnEdge));
        man->poopTimer = 0.5f;
        ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 15));
        const double end = Now();
        EXPECT_TRUE(door->IsDoorOpen());
        EXPECT_FALSE(door->closedDoor->gameObject().activeSelf());
        // Inside the cell Adam is drawn under its door, which shuts over him.
        EXPECT_LT(L060DrawPlace(*actor->spineBaseController->skeletonAnimation), L060DrawPlace(L060PictureUnder(*door->closedDoor)));
        // The closing shows the closed picture 0.25 s in (the level may be leaving by then: the
        // door is held by a reference that clears when it goes).
        engine::Ref<Interaction::KnockRoomCellInteractable> held(door);
        const bool closedSoon = StepUntil([&] { return held && held->closedDoor->gameObject().activeSelf(); }, 1.8);
        if (r.closesAfter < 1.8) {
            ASSERT_TRUE(closedSoon);
            EXPECT_NEAR(Now() - end, r.closesAfter + 0.25, 0.05);
        } else {
            EXPECT_FALSE(closedSoon);  // on the edge it waits as long as his slower walk in
        }
    }
}

TEST_F(L060ScenarioTest, AFinishSeenFromTheClosetSwapsTheDoorsPicturesOnly) {
    Load();
    WaitForInteraction();
    Send(Command::SwitchAreaCommand(EArea::JanitorCloset));
    Send(Command::ManFinishPoopingCommand());
    StepSeconds(2.0);
    EXPECT_FALSE(door->IsDoorOpen());
    EXPECT_FALSE(door->closedDoor->gameObject().activeSelf());
    EXPECT_TRUE(door->openDoor->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(door->openDoor->localScale().x, 1.0f);
    EXPECT_TRUE(SoundTimes(kDoorOpen).empty());
    EXPECT_TRUE(LinesWith("L060: the cell door opens").empty());
}

// The basin's running water: the rhythm of the spawn ticks (15 ms at 30 fps: a tick every second
// frame; 0 ms: every frame), the drops' names, the limit and Reset.
TEST_F(L060ScenarioTest, TheWaterSpawnerKeepsItsRhythmNamesItsDropsAndStopsAtItsLimit) {
    Load();
    auto& spawner = Find<RestroomWaterSpawner>();
    auto* parent = &spawner.DropsParent->transform();
    auto names = [parent] {
        std::vector<std::string> out;
        for (int i = 0; i < parent->childCount(); ++i) out.push_back(parent->GetChild(i)->gameObject().name());
        return out;
    };
    struct Row {
        const char* name;
        float intervalMs;
        int perTick;
        int frames;         // at 30 fps
        int expectedDrops;
    };
    const Row rows[] = {
        {"15 ms: every second frame", 15.0f, 1, 10, 5},
        {"0 ms: every frame", 0.0f, 1, 10, 10},
        {"three a tick", 15.0f, 3, 2, 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        spawner.Reset();
        e.step(1, 1.0 / 30);  // the reset's drops go
        spawner.timeBetweenSpawning = r.intervalMs;
        spawner.dropNumberEachSpawn = r.perTick;
        spawner.StartSpawning();
        e.step(r.frames, 1.0 / 30);
        EXPECT_EQ(spawner.spawnedDrops, r.expectedDrops);
        EXPECT_EQ(parent->childCount(), r.expectedDrops);
    }
    const auto made = names();
    EXPECT_EQ(made, (std::vector<std::string>{"Drop 1", "Drop 2", "Drop 3"}));

    // The limit: with dropsCount made the next tick makes none, stops and counts from 0 again.
    spawner.Reset();
    e.step(1, 1.0 / 30);
    spawner.timeBetweenSpawning = 0.0f;
    spawner.dropNumberEachSpawn = 1;
    spawner.dropsCount = 2;
    spawner.StartSpawning();
    e.step(2, 1.0 / 30);
    EXPECT_EQ(spawner.spawnedDrops, 2);
    EXPECT_TRUE(spawner.isSpawning);
    e.step(1, 1.0 / 30);
    EXPECT_FALSE(spawner.isSpawning);
    EXPECT_EQ(spawner.spawnedDrops, 0);
    EXPECT_EQ(parent->childCount(), 2);
    spawner.StartSpawning();
    e.step(1, 1.0 / 30);
    EXPECT_EQ(parent->GetChild(parent->childCount() - 1)->gameObject().name(), "Drop 1");
    // Reset takes every drop, falling ones too, and leaves the tap off.
    spawner.Reset();
    e.step(1, 1.0 / 30);
    EXPECT_FALSE(spawner.isSpawning);
    EXPECT_EQ(parent->childCount(), 0);
}

// Every running water of the level (the basin's tap and the close-ups' spouts) is drawn by its
// quad: the spawner's opacity lands in the quad's own material, which shows the drops' density
// picture, and another spawner's quad keeps its own.
TEST_F(L060ScenarioTest, EachSpawnersOpacityReachesItsOwnWaterQuad) {
    Load();
    e.step(1, 1.0 / 30);
    const auto spawners = engine::FindObjectsOfType<RestroomWaterSpawner>(true);
    ASSERT_GE(spawners.size(), 3u) << "the basin, the sink and the urinal";
    auto ownMaterial = [](RestroomWaterSpawner& s) { return s.renderQuad->gameObject().GetComponent<engine::Renderer>()->material(); };
    std::vector<engine::Material*> seen;
    for (auto* spawner : spawners) {
        SCOPED_TRACE(spawner->gameObject().name());
        ASSERT_TRUE(spawner->renderQuad);
        ASSERT_NE(spawner->renderQuad->gameObject().GetComponent<engine::Renderer>(), nullptr);
        // The tap in the room has started; a close-up's spout starts with its view, and any stop
        // initialises it too.
        if (!spawner->gameObject().activeInHierarchy()) spawner->StopSpawning();
        auto own = ownMaterial(*spawner);
        EXPECT_LT(spawner->opacity, 1.0f);
        EXPECT_FLOAT_EQ(own->GetFloat("_Opacity"), spawner->opacity);
        EXPECT_TRUE(own->GetTexture("_OverrideTexture")) << "the quad shows the drops' picture";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), own.get()), 0);
        seen.push_back(own.get());
        spawner->opacity = 0.4f;  // a changed opacity is written again at the next initialisation
        spawner->StopSpawning();
        EXPECT_FLOAT_EQ(ownMaterial(*spawner)->GetFloat("_Opacity"), 0.4f);
    }
}

// Two spawners keep their own drop settings: neither writes into the template or into a material
// the other's drops use.
TEST_F(L060ScenarioTest, EachSpawnerKeepsItsDropSettingsToItself) {
    Load();
    auto& first = Find<RestroomWaterSpawner>();
    auto& other = engine::GameObject::Create("OtherTap").AddComponent<RestroomWaterSpawner>();
    other.waterDropPrefab = first.waterDropPrefab;
    other.DropsParent = &engine::GameObject::Create("OtherDrops");
    first.dropBounciness = 0.9f;
    first.dropGravityScale = 0.25f;
    other.dropBounciness = 0.1f;
    e.step(1, 1.0 / 30);  // both have started
    first.timeBetweenSpawning = other.timeBetweenSpawning = 0.0f;
    first.StartSpawning();
    other.StartSpawning();
    first.StopSpawning();  // re-initialises the first with its values; the other keeps its own
    first.StartSpawning();
    e.step(1, 1.0 / 30);
    auto* a = first.DropsParent->transform().GetChild(0)->gameObject().GetComponent<engine::Rigidbody2D>();
    auto* b = other.DropsParent->transform().GetChild(0)->gameObject().GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_FLOAT_EQ(a->sharedMaterial()->bounciness, 0.9f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->bounciness, 0.1f);
    EXPECT_FLOAT_EQ(a->gravityScale(), 0.25f);
    EXPECT_FLOAT_EQ(b->gravityScale(), 1.0f);
}

// The basin's drain takes what lands in it on the layer "Water" and lets anything else pass.
TEST_F(L060ScenarioTest, TheDrainTakesOnlyWhatIsOnTheWaterLayer) {
    Load();
    auto& drain = Find<WaterDropDestroyer>();
    const engine::Vector3 at = drain.transform().position();
    auto drop = [&](const char* name, int layer) -> engine::GameObject& {
        auto& go = engine::GameObject::Create(name);
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        auto& body = go.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        go.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
        return go;
    };
    engine::Ref<engine::GameObject> water(&drop("WaterDropInDrain", WaterDropDestroyer::GetWaterLayer()));
    engine::Ref<engine::GameObject> dry(&drop("PebbleInDrain", 0));
    StepSeconds(0.3);
    EXPECT_FALSE(water);
    EXPECT_TRUE(dry);
    EXPECT_EQ(WaterDropDestroyer::GetWaterLayer(), 4);
}

// Adam's head looks at the pointer's height: at the bottom of the range it tilts to the range's
// max (10 degrees) with the head at its min x, at the top to its min (-10) at its max x. The
// override poses his skeleton's head bone so: its local turn and x are those, facing either way.
TEST_F(L060ScenarioTest, AdamsHeadFollowsThePointersHeight) {
    Load();
    WaitForInteraction();
    ASSERT_TRUE(StepUntil([this] { return actor->headLookOn && actor->inputController && actor->inputController->IsInGameInputEnabled(); }, 3.0));
    ASSERT_TRUE(actor->headOverride && actor->spineBaseController);
    auto& skeleton = actor->spineBaseController->skeletonAnimation->skeleton();
    const auto* bone = skeleton.FindBone("head");
    ASSERT_TRUE(bone);
    const engine::Vector2 range = actor->cursorRangeY;
    ASSERT_GT(range.y - range.x, 1.0f);
    struct Row {
        const char* name;
        float t;  // where the pointer stands in its vertical range
        float angle, x;  // the head bone's turn and x
    };
    const Row rows[] = {
        {"bottom", 0.0f, 10.0f, 1.56f},
        {"middle", 0.5f, 0.0f, 1.61f},
        {"top", 1.0f, -10.0f, 1.66f},
    };
    // The pointer right of him (he faces right, his skeleton turned round) or left of him.
    for (const float side : {8.0f, -8.0f})
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name + std::string(side > 0 ? ", facing right" : ", facing left"));
        // Held there: the pointer's range is the view's, so a point inside stays put.
        const auto p = actor->transform().localPosition();
        actor->transform().SetLocalPosition({side, range.x + r.t * (range.y - range.x), p.z});
        e.step(1);
        EXPECT_EQ(M().AdamFacing.Value(), side > 0 ? Direction::Right : Direction::Left);
        // The bone, a frame later (the override poses it from where its object was).
        e.step(1);
        EXPECT_NEAR(std::remainder(bone->rotation, 360.0f), r.angle, 1.0f);
        EXPECT_NEAR(bone->x, r.x, 0.02f);
        // Posed, not thrown off: the head stays above his torso.
        EXPECT_GT(bone->worldY, bone->parent()->worldY + 1.0f);
    }
}

// Each of Adam's states puts its skin and clip on his skeleton: idle and in a close-up the
// diarrhoea skin standing, walking at half pace on the edge (also when the edge comes mid-walk),
// the knock's fist and clip 0.2 s in with the head left to the clip until the knock is over, the
// accident in the hallelujah skin, and no skeleton shown while the cut-out slip plays.
TEST_F(L060ScenarioTest, AdamsStatesPutTheirSkinsAndClipsOnHisSkeleton) {
    Load();
    WaitForInteraction();
    ASSERT_TRUE(actor->spineBaseController && actor->headOverride);
    auto& adam = *actor->spineBaseController;
    auto& animation = *adam.skeletonAnimation;
    using engine::SkeletonBoneLinkMode;
    struct Row {
        const char* name;
        EAdamState state;
        bool onEdge;
        const char *skin, *clip;
        float speed;
    };
    const Row rows[] = {
        {"idle", EAdamState::Idle, false, "Adam_Teen_Diarrhea", "Idle", 1.0f},
        {"in a close-up", EAdamState::InPuzzle, false, "Adam_Teen_Diarrhea", "Idle", 1.0f},
        {"walking", EAdamState::Moving, false, "Adam_Teen_Diarrhea", "Walk", 1.0f},
        {"walking on the edge", EAdamState::Moving, true, "Adam_Teen_Diarrhea", "Walk", 0.5f},
        {"the accident", EAdamState::Poop, false, "Adam_Teen_Hallelujah", "Idle", 1.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Send(Command::ChangeAdamStateCommand(EAdamState::AreaSwitch));  // from elsewhere
        Send(Command::ChangeSpamStateCommand(r.onEdge ? ESpamState::OnEdge : ESpamState::Normal));
        Send(Command::ChangeAdamStateCommand(r.state));
        e.step(1);
        EXPECT_EQ(L060Skin(adam), r.skin);
        EXPECT_EQ(L060Clip(adam), r.clip);
        EXPECT_FLOAT_EQ(animation.state().GetCurrent(0)->timeScale, r.speed);  // the clip's pace
        EXPECT_FLOAT_EQ(animation.timeScale, 1.0f);  // the skeleton's
    }
    // The edge coming while he walks slows the skeleton.
    Send(Command::ChangeSpamStateCommand(ESpamState::Normal));
    Send(Command::ChangeAdamStateCommand(EAdamState::Moving));
    EXPECT_FLOAT_EQ(animation.timeScale, 1.0f);
    Send(Command::ChangeSpamStateCommand(ESpamState::OnEdge));
    EXPECT_FLOAT_EQ(animation.timeScale, 0.5f);
    Send(Command::ChangeSpamStateCommand(ESpamState::Normal));

    // The knock.
    Send(Command::ChangeAdamStateCommand(EAdamState::Knocking));
    EXPECT_EQ(actor->headOverride->mode(), SkeletonBoneLinkMode::Follow);
    EXPECT_EQ(L060Clip(adam), "Idle");
    StepSeconds(0.25);
    EXPECT_EQ(L060Skin(adam), "Adam_Teen_Diarrhea_KnockDoor");
    EXPECT_EQ(L060Clip(adam), "Idle_DiarrheaKnocking");
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 2.0));
    EXPECT_EQ(actor->headOverride->mode(), SkeletonBoneLinkMode::Override);
    EXPECT_EQ(L060Skin(adam), "Adam_Teen_Diarrhea");
    EXPECT_EQ(L060Clip(adam), "Idle");

    // A knock cut short by another state gives the head back to the pointer.
    Send(Command::ChangeAdamStateCommand(EAdamState::Knocking));
    StepSeconds(0.3);
    ASSERT_EQ(actor->headOverride->mode(), SkeletonBoneLinkMode::Follow);
    Send(Command::ChangeAdamStateCommand(EAdamState::InPuzzle));
    EXPECT_EQ(actor->headOverride->mode(), SkeletonBoneLinkMode::Override);
    EXPECT_TRUE(actor->headLookOn);
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));

    // Lying on the wet floor: the skeleton is not drawn.
    Send(Command::ChangeAdamStateCommand(EAdamState::SlipWater));
    EXPECT_FALSE(animation.enabled());
}

// Viewport corners of no height would divide by zero: reported at set-up, and the head keeps still.
TEST_F(L060ScenarioTest, PointerCornersOfNoHeightAreReportedAndTheHeadKeepsStill) {
    LoadLevel("L060", [] {
        if (auto* a = engine::FindObjectOfType<WaitRestroomMainActorController>()) a->topRightViewportPosition.y = a->bottomLeftViewportPosition.y;
    });
    actor = &Find<WaitRestroomMainActorController>();
    flow = &Find<L060LevelFlow>();
    WaitForInteraction();
    StepSeconds(2.5);
    int reported = 0;
    for (const auto& line : Errors()) reported += line.find("viewport corners have no height") != std::string::npos;
    EXPECT_EQ(reported, 1);
    const auto e = actor->headOverride->transform().localEulerAngles();
    const auto p = actor->headOverride->transform().localPosition();
    EXPECT_TRUE(std::isfinite(e.z) && std::isfinite(p.x));
    EXPECT_FLOAT_EQ(e.z, 0.0f);
    EXPECT_FLOAT_EQ(p.x, 1.612f);  // the head bone's own place
}

namespace {

using Interaction::SwitchAreaInteractable;
using Brinvale::Constants::SortingLayerId;

SwitchAreaInteractable& L060Doorway(const char* name) {
    auto* go = engine::GameObject::Find(name);
    if (!go || !go->GetComponent<SwitchAreaInteractable>()) throw std::runtime_error(std::string("no doorway ") + name);
    return *go->GetComponent<SwitchAreaInteractable>();
}
int L060MaskLayer(const SwitchAreaInteractable& d) { return d.wallMasks.at(0)->sortingLayerID(); }
bool L060ObstacleShown(const SwitchAreaInteractable& d) { return d.obstacle->gameObject().activeSelf(); }

}  // namespace

// The doorways: untouchable until the closet's keypad is solved (other puzzles do not open them);
// the doorway to the area Adam is in ignores a touch; through the other one he walks (Moving, then
// AreaSwitch, the obstacle out of the way and the wall piece over him), and on arrival the area
// switches, the obstacle is back and the wall piece down again. His body lands at the area's spot,
// facing into it, his figure walks in and he is idle 2 s later, with the pointer back after its
// glide; the flow's black fade puts the area's camera up. Impatient presses on the way do not count.
// The other doorway's wall piece is lifted for the 2 s of the entry.
TEST_F(L060ScenarioTest, TheDoorwaysOpenWithTheKeypadAndTakeAdamBetweenTheAreas) {
    Load();
    auto& toCloset = L060Doorway("DoorwayToCloset");
    auto& toRestroom = L060Doorway("DoorwayToRestroom");
    // At set-up the model holds Restroom: the closet doorway's wall piece is up for 2 s.
    EXPECT_EQ(L060MaskLayer(toCloset), SortingLayerId::Front());
    EXPECT_EQ(L060MaskLayer(toRestroom), SortingLayerId::Middle());
    WaitForInteraction();
    EXPECT_EQ(L060MaskLayer(toCloset), SortingLayerId::Middle());
    for (auto* d : {&toCloset, &toRestroom}) {
        EXPECT_FALSE(d->interactCollider->enabled());
        EXPECT_TRUE(L060ObstacleShown(*d));
    }
    Send(Command::SolvePuzzleCommand(EPuzzleType::LockerDoor));
    EXPECT_FALSE(toCloset.interactCollider->enabled());
    Send(Command::SolvePuzzleCommand(EPuzzleType::JanitorCloset));
    EXPECT_TRUE(toCloset.interactCollider->enabled());
    EXPECT_TRUE(toRestroom.interactCollider->enabled());
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 3.0));

    // The pointer over the open doorway shows footsteps.
    StepSeconds(3.0);
    actor->transform().SetPosition(toCloset.transform().position());
    StepSeconds(0.2);
    EXPECT_EQ(actor->cursorMode.Value(), Mode::FootStep);
    EXPECT_TRUE(actor->footStepIcon->activeSelf());

    // The doorway back to the restroom does nothing while he is in the restroom.
    toRestroom.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Idle);
    EXPECT_TRUE(L060ObstacleShown(toRestroom));

    // Through the closet's doorway, on the edge: presses on the way never drop the meter.
    Send(Command::ChangeSpamStateCommand(ESpamState::OnEdge));
    toCloset.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::AreaSwitch);
    EXPECT_TRUE(actor->isGoingToSwitchArea);
    EXPECT_FALSE(L060ObstacleShown(toCloset));
    EXPECT_EQ(L060MaskLayer(toCloset), SortingLayerId::Front());
    StepSeconds(0.05);  // the pointer shows the sand clock from the next frame
    for (int i = 0; i < 6; ++i) {
        actor->PerformInteraction(true);
        StepSeconds(0.1);
    }
    ASSERT_TRUE(StepUntil([this] { return M().CurrentArea.Value() == EArea::JanitorCloset; }, 15.0)) << [&] {
        std::string all;
        for (auto& l : Lines()) all += std::to_string(l.time) + " " + l.text + "\n";
        for (auto& l : Errors()) all += "E " + l + "\n";
        auto p = actor->transform().parent()->position();
        return all + " body " + std::to_string(p.x) + "," + std::to_string(p.y) + " state " + std::to_string(int(M().AdamState.Value()));
    }();
    const double arrived = Now();
    EXPECT_NE(M().SpamState.Value(), ESpamState::Dropped);
    EXPECT_TRUE(L060ObstacleShown(toCloset));
    EXPECT_EQ(L060MaskLayer(toCloset), SortingLayerId::Middle());
    EXPECT_EQ(L060MaskLayer(toRestroom), SortingLayerId::Front());
    EXPECT_EQ(actor->transform().parent()->localPosition().x, actor->janitorClosetTeleportPosition.x);
    EXPECT_EQ(M().AdamFacing.Value(), Direction::Right);
    EXPECT_NE(M().AdamState.Value(), EAdamState::Idle);
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 3.0));
    EXPECT_NEAR(Now() - arrived, 2.0, 0.05);
    EXPECT_NEAR(actor->spineBaseController->transform().localPosition().x, 0.0f, 0.01f);
    ASSERT_TRUE(StepUntil([this] { return !actor->isGoingToSwitchArea; }, 1.0));
    EXPECT_NEAR(Now() - arrived, 2.6, 0.05);
    EXPECT_EQ(L060MaskLayer(toRestroom), SortingLayerId::Middle());
    EXPECT_NEAR(actor->transform().localPosition().x, 10.0f, 0.01f);
    EXPECT_TRUE(actor->inputController->IsInGameInputEnabled());
    EXPECT_TRUE(flow->rightCamera->gameObject().activeSelf());
    EXPECT_FALSE(flow->leftCamera->gameObject().activeSelf());

    // And back, through the closet's doorway to the restroom.
    toRestroom.InteractWith(engine::RaycastHit2D{}, nullptr);
    ASSERT_TRUE(StepUntil([this] { return M().CurrentArea.Value() == EArea::Restroom; }, 8.0));
    EXPECT_EQ(actor->transform().parent()->localPosition().x, actor->restroomTeleportPosition.x);
    EXPECT_EQ(M().AdamFacing.Value(), Direction::Left);
    EXPECT_EQ(L060MaskLayer(toCloset), SortingLayerId::Front());
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 3.0));
    StepSeconds(1.0);
    EXPECT_EQ(L060MaskLayer(toCloset), SortingLayerId::Middle());
    EXPECT_TRUE(flow->leftCamera->gameObject().activeSelf());
    EXPECT_FALSE(flow->rightCamera->gameObject().activeSelf());
    EXPECT_TRUE(Errors().empty());
}

// A walk through a doorway that ends short of it is no passage: with no path to the far side Adam
// stands (Idle, not stuck in AreaSwitch), the doorway's obstacle is back in a rebuilt map, its wall
// piece down, the area unchanged, and impatient presses count again; the same when the walk is cut
// on the way (here by the man's finish).
TEST_F(L060ScenarioTest, ADoorwayWalkThatEndsShortPutsTheDoorwayBack) {
    Load();
    auto& toCloset = L060Doorway("DoorwayToCloset");
    WaitForInteraction();
    Send(Command::SolvePuzzleCommand(EPuzzleType::JanitorCloset));
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 3.0));
    StepSeconds(3.0);

    actor->polyNavAgent->SetCloserPointOnInvalid(false);
    const engine::Vector3 goal = toCloset.moveTarget->position();
    toCloset.moveTarget->SetPosition({0, 20.0f, 0});
    Send(Command::ChangeSpamStateCommand(ESpamState::OnEdge));
    toCloset.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Idle);
    EXPECT_FALSE(toCloset.IsPassing());
    EXPECT_FALSE(actor->isGoingToSwitchArea);
    EXPECT_TRUE(L060ObstacleShown(toCloset));
    EXPECT_EQ(L060MaskLayer(toCloset), SortingLayerId::Middle());
    StepSeconds(1.0);
    EXPECT_EQ(M().CurrentArea.Value(), EArea::Restroom);
    EXPECT_NE(actor->cursorMode.Value(), Mode::Wait);
    // The rebuilt map holds the obstacle again: the closet is out of reach.
    toCloset.moveTarget->SetPosition(goal);
    EXPECT_FALSE(actor->polyNavAgent->SetDestination({goal.x, goal.y}));
    actor->polyNavAgent->Stop();

    // Presses while he walks on the edge count again: five in a second drop the meter.
    actor->MoveTo(engine::Vector3{-9.0f, -4.5f, 0}, nullptr);
    StepSeconds(0.05);
    for (int i = 0; i < 5; ++i) {
        actor->PerformInteraction(true);
        StepSeconds(0.1);
    }
    EXPECT_EQ(M().SpamState.Value(), ESpamState::Dropped);
}

TEST_F(L060ScenarioTest, ADoorwayWalkCutOnTheWayPutsTheDoorwayBack) {
    Load();
    auto& toCloset = L060Doorway("DoorwayToCloset");
    WaitForInteraction();
    Send(Command::SolvePuzzleCommand(EPuzzleType::JanitorCloset));
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 3.0));
    StepSeconds(3.0);
    toCloset.InteractWith(engine::RaycastHit2D{}, nullptr);
    ASSERT_EQ(M().AdamState.Value(), EAdamState::AreaSwitch);
    StepSeconds(0.3);
    ASSERT_FALSE(L060ObstacleShown(toCloset));
    Send(Command::ManFinishPoopingCommand());
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Idle);
    EXPECT_FALSE(actor->isGoingToSwitchArea);
    EXPECT_TRUE(L060ObstacleShown(toCloset));
    EXPECT_EQ(L060MaskLayer(toCloset), SortingLayerId::Middle());
    // The level still ends in the restroom's cell.
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 8));
    EXPECT_EQ(M().CurrentArea.Value(), EArea::Restroom);
}

// The page and the camera rig: the second panel waits off the page in the introduction and the
// rig blends in over 2 s; "Interaction" splits the page to 0.3 and slides the panel in (2 s),
// and 3 s in the rig cuts; the man's finish blends in over 1 s; "End" slides the panel out and
// closes the split again.
TEST_F(L060ScenarioTest, ThePageSplitsInPlayAndTheRigBlendsAsTheStoryGoes) {
    Load();
    auto* panel = flow->cutsceneControl.cutscene2.get();
    auto* brain = flow->cinemachineBrain.get();
    auto* frame = flow->frameOutlineControl.get();
    ASSERT_TRUE(panel && brain && frame);
    const auto pos = flow->cutscene2Positions;
    ASSERT_NE(pos.onIntroduction, pos.onRestroomArea);
    EXPECT_FLOAT_EQ(panel->localPosition().x, pos.onIntroduction);
    EXPECT_EQ(brain->defaultBlend().style, engine::CameraBlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend().time, 2.0f);
    WaitForInteraction();
    const double start = Now();
    StepSeconds(1.0);
    EXPECT_GT(frame->clipValue, 0.0f);
    EXPECT_LT(frame->clipValue, 0.3f);
    StepSeconds(1.1);
    EXPECT_NEAR(frame->clipValue, 0.3f, 1e-4f);
    EXPECT_NEAR(panel->localPosition().x, pos.onRestroomArea, 1e-3f);
    EXPECT_EQ(brain->defaultBlend().style, engine::CameraBlendStyle::EaseInOut);
    StepSeconds(3.0 - (Now() - start) + 0.05);
    EXPECT_TRUE(brain->defaultBlend().IsCut());

    Send(Command::ManFinishPoopingCommand());
    EXPECT_EQ(brain->defaultBlend().style, engine::CameraBlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(brain->defaultBlend().time, 1.0f);
    EXPECT_TRUE(flow->poopManCamera->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([this] { return flow->IsInState("End"); }, 10));
    StepSeconds(1.0);
    EXPECT_GT(frame->clipValue, 0.0f);
    StepSeconds(1.1);
    EXPECT_NEAR(frame->clipValue, 0.0f, 1e-4f);
    EXPECT_NEAR(panel->localPosition().x, pos.onIntroduction, 1e-3f);
}

// The closet's sliding door: its collider follows Adam's state (off in a close-up) until the keypad
// is solved; another puzzle leaves it shut. The keypad solved: the slide sounds, the collider goes
// off at once, the door is at its open place 1 s later, then its component is off and the wall
// piece takes its order after opening. From then on no change of Adam's state brings the collider
// back, so the open door can never reopen the solved keypad.
TEST_F(L060ScenarioTest, TheClosetDoorSlidesOpenOnItsKeypadAndStaysUntouchable) {
    constexpr int kClosetDoorSlide = SoundEvent::L060_Closet_Door_Slide;
    Load();
    auto& closetDoor = Find<Interaction::JanitorClosetDoorInteractable>();
    WaitForInteraction();
    ASSERT_TRUE(StepUntil([this] { return M().AdamState.Value() == EAdamState::Idle; }, 3.0));
    auto* collider = closetDoor.interactCollider.get();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->enabled());
    Send(Command::ChangeAdamStateCommand(EAdamState::InPuzzle));
    EXPECT_FALSE(collider->enabled());
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));
    EXPECT_TRUE(collider->enabled());
    // A touch on the shut door walks Adam to it (its keypad opens on his arrival); he is stopped.
    closetDoor.InteractWith(engine::RaycastHit2D{}, nullptr);
    EXPECT_EQ(M().AdamState.Value(), EAdamState::Moving);
    actor->polyNavAgent->Stop();
    Send(Command::ChangeAdamStateCommand(EAdamState::Idle));

    const engine::Vector3 shut = closetDoor.door->localPosition();
    Send(Command::SolvePuzzleCommand(EPuzzleType::LockerDoor));
    StepSeconds(1.2);
    EXPECT_EQ(closetDoor.door->localPosition().x, shut.x);
    EXPECT_TRUE(closetDoor.enabled());
    EXPECT_TRUE(SoundTimes(kClosetDoorSlide).empty());

    const double solved = Now();
    Send(Command::SolvePuzzleCommand(EPuzzleType::JanitorCloset));
    EXPECT_FALSE(collider->enabled());
    ASSERT_EQ(SoundTimes(kClosetDoorSlide).size(), 1u);
    EXPECT_NEAR(SoundTimes(kClosetDoorSlide)[0], solved, 0.05);
    StepSeconds(0.5);
    EXPECT_EQ(closetDoor.wallMasks.at(0)->sortingOrder(), 40);
    EXPECT_TRUE(closetDoor.enabled());
    StepSeconds(0.6);
    EXPECT_NEAR(closetDoor.door->localPosition().x, closetDoor.doorMoveTargetPosition.x, 1e-4f);
    EXPECT_FALSE(closetDoor.enabled());
    EXPECT_EQ(closetDoor.wallMasks.at(0)->sortingOrder(), 45);

    for (auto s : {EAdamState::Moving, EAdamState::Idle, EAdamState::Knocking, EAdamState::InPuzzle, EAdamState::Idle}) {
        SCOPED_TRACE(static_cast<int>(s));
        Send(Command::ChangeAdamStateCommand(s));
        EXPECT_FALSE(collider->enabled());
    }
}

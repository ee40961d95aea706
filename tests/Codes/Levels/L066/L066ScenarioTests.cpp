// Level "L066" played headless and seeded: the car's state table driven through its model and
// its panel, the floor schedule's rewrites and floor-button marks, the stop rule, the nested
// ArrivalFloor -> Moving change, the alarm's schedule walk and red light, the door clamp, the
// panel buttons, the colleagues' move states and squash, the colleague's and the fireman's hands
// and the fireman's descent delays, in the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorButton.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorController.h"
#include "Codes/Levels/L066/Container/ViewController/ElevatorNpcController.h"
#include "Codes/Levels/L066/Container/ViewController/FiremanControllers.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "Codes/Levels/L066/Container/ViewController/VcamGroupController.h"
#include "Codes/Levels/L066/InTheElevatorMainActorController.h"
#include "Codes/Levels/L066/L066LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Codes::Levels::L066;
using Model = Codes::Levels::L066::Container::Model::InTheElevatorModel;
using engine::Vector3;

constexpr double kL066Frame = 1.0 / 60.0;

class L066ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The level, its ride started ("Interaction": the car's state handler is subscribed).
    void StartRide() {
        LoadLevel("L066");
        ASSERT_TRUE(StepUntil([this] { return Logged("enter Interaction"); }, 3.0));
        car = &Find<ElevatorController>();
        model = Codes::Levels::L066::Container::InTheElevatorContainer::LiveModel();
        ASSERT_NE(model, nullptr);
    }
    ElevatorButton& Button(ElevatorButtonType type) {
        for (auto* b : engine::FindObjectsOfType<ElevatorButton>())
            if (b->ButtonType() == type) return *b;
        throw std::runtime_error("no button of that type");
    }
    ElevatorNpcController& Colleague(ENpcType type) {
        for (auto* n : engine::FindObjectsOfType<ElevatorNpcController>(true))
            if (n->npcType == type) return *n;
        throw std::runtime_error("no such colleague");
    }
    ElevatorState State() const { return model->ElevatorState.Value(); }
    void Set(ElevatorState s) { model->ElevatorState.SetValue(s); }
    FloorData& EntryOf(int floor) {
        for (auto& e : car->floorDatas)
            if (e.floor == floor) return e;
        throw std::runtime_error("no entry of that floor");
    }
    size_t CountOf(const std::string& line) const { return LinesWith(line).size(); }

    ElevatorController* car = nullptr;
    Model* model = nullptr;
};

TEST_F(L066ScenarioTest, TheLevelStartsAtFloorOneWithItsDoorsOpenAndOnlyF12Lit) {
    LoadLevel("L066");
    auto* m = Codes::Levels::L066::Container::InTheElevatorContainer::LiveModel();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->CurrentFloor.Value(), 1);
    EXPECT_EQ(m->ElevatorState.Value(), ElevatorState::Closing);
    EXPECT_EQ(m->GameMode.Value(), EGameMode::ElevatorDefault);
    EXPECT_EQ(m->GoalKeepDirection.Value(), EGoalKeepDirection::Center);
    EXPECT_EQ(m->DemonGoalKeep.Value(), EDemonGoalKeep::None);
    EXPECT_FALSE(m->CanPressCloseButton);
    auto& c = Find<ElevatorController>();
    EXPECT_TRUE(c.IsPrepared());
    EXPECT_FLOAT_EQ(c.rightDoor->localPosition().x, c.doorOffsetX);
    EXPECT_FLOAT_EQ(c.leftDoor->localPosition().x, -c.doorOffsetX);
    for (auto* b : engine::FindObjectsOfType<ElevatorButton>()) EXPECT_EQ(b->Pressed(), b->ButtonType() == ElevatorButtonType::F12);
    // Nothing moves the car before "Interaction".
    EXPECT_FALSE(Logged("change to:"));
}

// The Open button acts only in ArrivalFloor or Closed, Close only in Opened or ReOpened while a
// passenger walking in allows it; every press of the three flashes the button for 1 s.
TEST_F(L066ScenarioTest, OpenAndCloseActOnlyInTheirStates) {
    StartRide();
    struct Row {
        ElevatorButtonType button;
        ElevatorState from;
        bool canClose;
        ElevatorState expected;
    };
    const Row rows[] = {
        {ElevatorButtonType::Open, ElevatorState::Closed, false, ElevatorState::Opening},
        {ElevatorButtonType::Open, ElevatorState::Moving, false, ElevatorState::Moving},
        {ElevatorButtonType::Open, ElevatorState::Opening, false, ElevatorState::Opening},
        {ElevatorButtonType::Open, ElevatorState::Closing, false, ElevatorState::Closing},
        {ElevatorButtonType::Open, ElevatorState::Opened, false, ElevatorState::Opened},
        {ElevatorButtonType::Close, ElevatorState::Opened, true, ElevatorState::Closing},
        {ElevatorButtonType::Close, ElevatorState::ReOpened, true, ElevatorState::Closing},
        {ElevatorButtonType::Close, ElevatorState::Opened, false, ElevatorState::Opened},
        {ElevatorButtonType::Close, ElevatorState::ReOpened, false, ElevatorState::ReOpened},
        {ElevatorButtonType::Close, ElevatorState::Closed, true, ElevatorState::Closed},
    };
    for (const auto& r : rows) {
        Set(ElevatorState::Moving);
        Set(r.from);
        model->CanPressCloseButton = r.canClose;
        auto& b = Button(r.button);
        b.Reset();
        car->OnPanelButtonPressed(&b);
        EXPECT_EQ(State(), r.expected) << engine::Format("{0} in {1}", static_cast<int>(r.button), r.from);
        EXPECT_TRUE(b.Pressed());
    }
    // The flash ends 1 s later.
    auto& open = Button(ElevatorButtonType::Open);
    StepSeconds(1.1);
    EXPECT_FALSE(open.Pressed());

    // ArrivalFloor opens at once on Open (floor 2 made a stop by its button).
    Set(ElevatorState::Moving);
    model->CurrentFloor.SetValue(1);
    car->OnPanelButtonPressed(&Button(ElevatorButtonType::F2));
    Set(ElevatorState::ArrivalFloor);
    ASSERT_EQ(State(), ElevatorState::ArrivalFloor);
    car->OnPanelButtonPressed(&Button(ElevatorButtonType::Open));
    EXPECT_EQ(State(), ElevatorState::Opening);
}

TEST_F(L066ScenarioTest, WithNoDwellTheDoorsCloseOnTheNextFrame) {
    StartRide();
    car->dwellTime = 0.0f;
    Set(ElevatorState::Moving);
    Set(ElevatorState::Opened);
    const size_t closings = CountOf("change to:Closing");
    StepSeconds(kL066Frame);
    EXPECT_EQ(State(), ElevatorState::Closing);
    EXPECT_EQ(CountOf("change to:Closing"), closings + 1);
}

// A floor that is no stop is counted on the display and passed at once, with no stop's shake;
// the nested change to Moving leaves handledState at ArrivalFloor.
TEST_F(L066ScenarioTest, APassedFloorIsCountedAndTheNestedChangeKeepsTheOuterHandledState) {
    StartRide();
    Set(ElevatorState::Moving);
    model->CurrentFloor.SetValue(1);
    Set(ElevatorState::ArrivalFloor);
    EXPECT_EQ(model->CurrentFloor.Value(), 2);
    EXPECT_EQ(car->levelText->text(), "2");
    EXPECT_EQ(State(), ElevatorState::Moving);
    EXPECT_EQ(car->HandledState(), ElevatorState::ArrivalFloor);
    // The next floor has the first colleague: a stop.
    Set(ElevatorState::ArrivalFloor);
    EXPECT_EQ(model->CurrentFloor.Value(), 3);
    EXPECT_EQ(State(), ElevatorState::ArrivalFloor);
    EXPECT_EQ(car->HandledState(), ElevatorState::ArrivalFloor);
    EXPECT_TRUE(Logged("shake duration: 0.5, direction: (0.00, 1.00, 0.00), strength: 0.1"));
}

TEST_F(L066ScenarioTest, TheStopRuleCountsColleaguesAndMarksAndTheGhostOnlyWithoutCoworkers) {
    StartRide();
    struct Row {
        ENpcType enter, leave;
        bool withCoworkers, stop;
    };
    const Row rows[] = {
        {ENpcType::None, ENpcType::None, true, false},         {ENpcType::Colleague1, ENpcType::None, true, true},
        {ENpcType::None, ENpcType::Colleague2, true, true},    {ENpcType::JustOpen, ENpcType::None, true, true},
        {ENpcType::Ghost, ENpcType::None, true, false},        {ENpcType::Ghost, ENpcType::None, false, true},
        {ENpcType::None, ENpcType::Ghost, true, false},        {ENpcType::None, ENpcType::Ghost, false, true},
    };
    for (const auto& r : rows) {
        auto& e = EntryOf(7);
        e = FloorData(e.landscape.get(), r.enter, r.leave, 7);
        car->isWithCoworkers = r.withCoworkers;
        EXPECT_EQ(car->IsStop(7), r.stop) << engine::Format("{0}/{1} coworkers {2}", r.enter, r.leave, r.withCoworkers);
    }
    // Floor 12 always stops, even with an empty entry.
    EXPECT_TRUE(car->IsStop(12));
}

// The doors opening at a floor: its first entry's passengers are sent in and out, and the entry
// is rewritten; a Ghost entry is never removed, and only the first entry of the floor counts.
TEST_F(L066ScenarioTest, TheDoorsOpeningRewriteTheFloorsFirstEntry) {
    StartRide();
    car->isWithCoworkers = false;
    using T = ENpcType;
    struct Row {
        T enter, leave, enterAfter, leaveAfter;
    };
    const Row rows[] = {
        {T::Colleague1, T::None, T::None, T::None},        {T::None, T::Colleague1, T::None, T::None},
        {T::JustOpen, T::None, T::None, T::None},          {T::JustOpen, T::Colleague2, T::None, T::None},
        {T::Colleague1, T::Colleague2, T::Colleague1, T::None}, {T::Ghost, T::None, T::Ghost, T::None},
        {T::None, T::Ghost, T::None, T::Ghost},            {T::Colleague1, T::Ghost, T::None, T::Ghost},
    };
    for (const auto& r : rows) {
        auto& e = EntryOf(4);
        e = FloorData(e.landscape.get(), r.enter, r.leave, 4);
        car->floorDatas.emplace_back(nullptr, T::Colleague2, T::None, 4);
        model->CurrentFloor.SetValue(4);
        Set(ElevatorState::Moving);
        Set(ElevatorState::Opened);
        const auto& after = EntryOf(4);
        EXPECT_EQ(after.npcToEnter, r.enterAfter) << engine::Format("{0}/{1}", r.enter, r.leave);
        EXPECT_EQ(after.npcToLeave, r.leaveAfter) << engine::Format("{0}/{1}", r.enter, r.leave);
        // The floor's second entry is left as it was.
        EXPECT_EQ(car->floorDatas.back().npcToEnter, T::Colleague2);
        car->floorDatas.pop_back();
    }
    // At floor 12 opening is the end: Stop, and nothing else.
    model->CurrentFloor.SetValue(12);
    Set(ElevatorState::Moving);
    Set(ElevatorState::Opened);
    EXPECT_EQ(State(), ElevatorState::Stop);
    StepSeconds(0.1);
    EXPECT_TRUE(Logged("enter End"));
}

// Each press of a floor button marks the first entry of that floor with no one to enter; the
// car's reset clears the marks but keeps what the passengers changed, and lights only F12.
TEST_F(L066ScenarioTest, FloorButtonsMarkTheirFloorAndTheResetClearsOnlyTheMarks) {
    StartRide();
    car->floorDatas.emplace_back(nullptr, ENpcType::None, ENpcType::None, 4);
    auto& f4 = Button(ElevatorButtonType::F4);
    car->OnPanelButtonPressed(&f4);
    EXPECT_TRUE(f4.Pressed());
    EXPECT_EQ(EntryOf(4).npcToEnter, ENpcType::JustOpen);
    EXPECT_EQ(car->floorDatas.back().npcToEnter, ENpcType::None);
    car->OnPanelButtonPressed(&f4);
    EXPECT_EQ(car->floorDatas.back().npcToEnter, ENpcType::JustOpen);
    car->OnPanelButtonPressed(&f4);  // no unmarked entry left: only the light
    EXPECT_EQ(std::count_if(car->floorDatas.begin(), car->floorDatas.end(), [](const FloorData& e) { return e.npcToEnter == ENpcType::JustOpen; }), 2);

    // A passenger's change (the first colleague got in at 3) survives the reset.
    EntryOf(3) = FloorData(EntryOf(3).landscape.get(), ENpcType::None, ENpcType::None, 3);
    auto& f7 = Button(ElevatorButtonType::F7);
    f7.Press();
    model->CurrentFloor.SetValue(9);
    car->Reset();
    EXPECT_EQ(model->CurrentFloor.Value(), 1);
    EXPECT_EQ(car->levelText->text(), "1");
    for (const auto& e : car->floorDatas) EXPECT_NE(e.npcToEnter, ENpcType::JustOpen);
    EXPECT_EQ(EntryOf(3).npcToEnter, ENpcType::None);
    EXPECT_TRUE(Button(ElevatorButtonType::F12).Pressed());
    EXPECT_FALSE(f7.Pressed());
    EXPECT_FALSE(f4.Pressed());
    EXPECT_TRUE(EntryOf(1).landscape->activeSelf());
}

TEST_F(L066ScenarioTest, ButtonsLightAndGoDarkByTheirRules) {
    StartRide();
    // A lit button's PressAndDelayReset returns at once and schedules no reset.
    auto& f12 = Button(ElevatorButtonType::F12);
    ASSERT_TRUE(f12.Pressed());
    f12.PressAndDelayReset(0.5f);
    StepSeconds(0.7);
    EXPECT_TRUE(f12.Pressed());
    // Arriving at its floor puts a lit floor button out.
    auto& f6 = Button(ElevatorButtonType::F6);
    f6.Press();
    model->CurrentFloor.SetValue(6);
    EXPECT_FALSE(f6.Pressed());
    model->CurrentFloor.SetValue(12);
    EXPECT_FALSE(f12.Pressed());
    // Open, Close and Alarm match no floor of the ride: floor changes never put them out.
    for (auto type : {ElevatorButtonType::Open, ElevatorButtonType::Close, ElevatorButtonType::Alarm}) {
        auto& b = Button(type);
        b.Press();
        for (int floor = 1; floor <= 12; ++floor) model->CurrentFloor.SetValue(floor);
        EXPECT_TRUE(b.Pressed());
    }
    // A reset during a delayed reset's wait puts it out at once; the wait still ends.
    auto& f3 = Button(ElevatorButtonType::F3);
    f3.PressAndDelayReset(1.0f);
    f3.Reset();
    EXPECT_FALSE(f3.Pressed());
}

// The closing doors touching a colleague make the car reopen, once however many leaves report
// him; in any other state nothing happens.
TEST_F(L066ScenarioTest, TheClampActsOnlyWhileClosingAndOncePerTouch) {
    StartRide();
    auto& colleague = Colleague(ENpcType::Colleague1);
    auto* collider = colleague.gameObject().GetComponent<engine::Collider2D>();
    ASSERT_NE(collider, nullptr);
    Set(ElevatorState::Moving);
    Set(ElevatorState::Opened);
    car->OnDoorTouched(collider);
    EXPECT_EQ(State(), ElevatorState::Opened);
    Set(ElevatorState::Closing);
    car->OnDoorTouched(collider);
    car->OnDoorTouched(collider);
    EXPECT_EQ(State(), ElevatorState::ReOpening);
    EXPECT_EQ(CountOf("change to:ReOpening"), 1u);
}

// The Alarm at a floor where a colleague waits: he runs off and his floor of departure is no
// stop for him any more; the doors open. Moving shows the shaft and changes no entry; Closing
// sends no one away. The red light goes dark within 2 s of the fireman's first use of the panel.
TEST_F(L066ScenarioTest, TheAlarmSendsAwayOnlyAtAFloorAndTheLightGoesOut) {
    struct Row {
        ElevatorState handled;
        bool sentAway, shaft;
    };
    const Row rows[] = {{ElevatorState::Opening, true, false},
                        {ElevatorState::Opened, true, false},
                        {ElevatorState::Closing, false, false},
                        {ElevatorState::Moving, false, true}};
    StartRide();
    for (const auto& r : rows) {
        // The schedule as the scene has it: the first colleague in at 3, out at 6.
        model->CurrentFloor.SetValue(3);
        Set(ElevatorState::Moving);
        if (r.handled != ElevatorState::Moving) Set(r.handled);
        EntryOf(3) = FloorData(EntryOf(3).landscape.get(), ENpcType::Colleague1, ENpcType::None, 3);
        EntryOf(6) = FloorData(EntryOf(6).landscape.get(), ENpcType::None, ENpcType::Colleague1, 6);
        car->elevatorWell->SetActive(false);
        ASSERT_EQ(car->HandledState(), r.handled);
        car->OnPanelButtonPressed(&Button(ElevatorButtonType::Alarm));
        EXPECT_EQ(State(), ElevatorState::Fireman);
        EXPECT_EQ(EntryOf(3).npcToEnter == ENpcType::None, r.sentAway) << engine::Format("{0}", r.handled);
        EXPECT_EQ(car->IsStop(6), !r.sentAway) << engine::Format("{0}", r.handled);
        EXPECT_EQ(car->elevatorWell->activeSelf(), r.shaft) << engine::Format("{0}", r.handled);
        EXPECT_TRUE(car->IsAlarmOn());
        Button(ElevatorButtonType::Alarm).Reset();
    }
    StepSeconds(1.5);
    EXPECT_TRUE(car->redAlertRenderer->gameObject().activeSelf());
    car->OnFiremanUsePanel();
    EXPECT_TRUE(StepUntil([this] { return !car->redAlertRenderer->gameObject().activeSelf(); }, 2.05));
}

TEST_F(L066ScenarioTest, AColleaguesMoveStatesFollowTheirRules) {
    StartRide();
    auto& c = Colleague(ENpcType::Colleague2);
    using S = ENpcMoveState;
    struct Row {
        S from, request, expected;
    };
    const Row rows[] = {
        {S::Show, S::LeaveOnFire, S::LeaveOnFire}, {S::Standing, S::LeaveOnFire, S::Standing}, {S::Leave, S::LeaveOnFire, S::Leave},
        {S::LeaveOnFire, S::Show, S::LeaveOnFire}, {S::LeaveOnFire, S::Enter, S::LeaveOnFire}, {S::LeaveOnFire, S::Hide, S::Hide},
        {S::Hide, S::Show, S::Show},               {S::Standing, S::Leave, S::Leave},
    };
    for (const auto& r : rows) {
        // Hide first: any state may then be reached through its request (LeaveOnFire from Show).
        c.OnMoveNpc(ENpcType::Colleague2, S::Hide);
        if (r.from == S::LeaveOnFire) c.OnMoveNpc(ENpcType::Colleague2, S::Show);
        c.OnMoveNpc(ENpcType::Colleague2, r.from);
        ASSERT_EQ(c.MoveState(), r.from);
        c.OnMoveNpc(ENpcType::Colleague2, r.request);
        EXPECT_EQ(c.MoveState(), r.expected) << engine::Format("{0} then {1}", r.from, r.request);
        // A request for another passenger changes nothing.
        c.OnMoveNpc(ENpcType::Colleague1, S::Show);
        EXPECT_EQ(c.MoveState(), r.expected);
    }
    EXPECT_FLOAT_EQ(ElevatorNpcController::GetMoveDuration({0, 0, 5}, {3, 4, 0}, 2), 2.5f);
}

// A squash while he walks in: squashed look, 0.5 s, then on from where he stands to the panel
// and his place. Not while standing, not for the ghost, not twice in one walk.
TEST_F(L066ScenarioTest, TheSquashHoldsAColleagueHalfASecondOnceAWalkIn) {
    StartRide();
    auto& c = Colleague(ENpcType::Colleague1);
    c.OnClamp(false);
    EXPECT_FALSE(c.IsClamped());  // hidden, not walking in
    c.OnMoveNpc(ENpcType::Colleague1, ENpcMoveState::Show);
    c.OnMoveNpc(ENpcType::Colleague1, ENpcMoveState::Enter);
    StepSeconds(0.3);
    c.OnClamp(true);
    EXPECT_FALSE(c.IsClamped());
    c.OnClamp(false);
    EXPECT_TRUE(c.IsClamped());
    EXPECT_EQ(c.SkinName(), "Colleague1_Clamp");
    // His skeleton shows it: the squashed skin drawn before the door leaves, its shudder playing.
    auto& skeleton = *c.GetComponentInChildren<engine::SkeletonAnimation>();
    EXPECT_EQ(skeleton.skeleton().skinName(), "Colleague1_Clamp");
    EXPECT_EQ(skeleton.state().GetCurrent(0)->animationName(), "Idle_Clamp");
    EXPECT_EQ(skeleton.sortingOrder(), c.carSortingOrder);
    const Vector3 squashedAt = c.transform().position();
    StepSeconds(0.4);
    EXPECT_EQ(c.transform().position(), squashedAt);
    c.OnClamp(false);  // a second squash in the same walk: nothing
    StepSeconds(0.2);
    EXPECT_EQ(c.SkinName(), "Colleague1");
    EXPECT_EQ(c.MoveState(), ENpcMoveState::Enter);
    EXPECT_TRUE(StepUntil([&] { return c.MoveState() == ENpcMoveState::Standing; }, 6.0));
    EXPECT_TRUE(Button(ElevatorButtonType::F6).Pressed());
    // Standing in the car he cannot be squashed.
    c.OnClamp(false);
    EXPECT_EQ(c.SkinName(), "Colleague1_Back");
    EXPECT_EQ(skeleton.state().GetCurrent(0)->animationName(), "Idle_Back");
}

// The colleague's hand presses 0.6 d after the event (reach 0.4 d, finger down 0.1 d and up 0.1 d).
TEST_F(L066ScenarioTest, AColleaguesHandPressesAtSixTenthsOfItsDuration) {
    StartRide();
    ColleagueHandController* hand = nullptr;
    for (auto* h : engine::FindObjectsOfType<ColleagueHandController>())
        if (h->npcType == ENpcType::Colleague2) hand = h;
    ASSERT_NE(hand, nullptr);
    auto& f7 = Button(ElevatorButtonType::F7);
    hand->OnNpcPressButton(hand->npcType, &f7, 1.0f);
    StepSeconds(0.55);
    EXPECT_FALSE(f7.Pressed());
    StepSeconds(0.1);
    EXPECT_TRUE(f7.Pressed());
    EXPECT_EQ(EntryOf(7).npcToEnter, ENpcType::JustOpen);
}

// The rope waits 2, 4, 8 s before it drops on the first, second and third alarm; the doubling
// stops at its cap instead of overflowing.
TEST_F(L066ScenarioTest, TheRopesDelayDoublesUpToItsCap) {
    StartRide();
    auto& rope = Find<FireManOnRopeController>();
    const float up = rope.rope->localPosition().y;
    car->OnPanelButtonPressed(&Button(ElevatorButtonType::Alarm));
    EXPECT_EQ(rope.DescentDelay(), 2);
    StepSeconds(1.95);
    EXPECT_FLOAT_EQ(rope.rope->localPosition().y, up);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(rope.rope->localPosition().y, rope.ropeMoveRangeY.Min);
    rope.OnElevatorStateChanged(ElevatorState::Closing);  // another state: nothing
    EXPECT_EQ(rope.DescentDelay(), 2);
    rope.OnElevatorStateChanged(ElevatorState::Fireman);
    EXPECT_EQ(rope.DescentDelay(), 4);
    rope.OnElevatorStateChanged(ElevatorState::Fireman);
    EXPECT_EQ(rope.DescentDelay(), 8);
    for (int i = 0; i < 40; ++i) rope.OnElevatorStateChanged(ElevatorState::Fireman);
    EXPECT_EQ(rope.DescentDelay(), FireManOnRopeController::kMaxDescentDelay);
}

// A whole visit: the fireman jumps in, his hand lights its buttons, he climbs out and the car
// closes its doors; the hand's buttons come back shuffled, the same three.
TEST_F(L066ScenarioTest, TheFiremansVisitEndsInClosingWithTheButtonsShuffled) {
    StartRide();
    auto& hand = Find<FiremanHandController>();
    std::vector<ElevatorButtonType> before;
    for (auto& b : hand.elevatorButtons) before.push_back(b->ButtonType());
    car->OnPanelButtonPressed(&Button(ElevatorButtonType::Alarm));
    ASSERT_EQ(State(), ElevatorState::Fireman);
    EXPECT_TRUE(StepUntil([&] { return Button(ElevatorButtonType::F3).Pressed(); }, 12.0));
    EXPECT_TRUE(StepUntil([this] { return State() == ElevatorState::Closing; }, 15.0));
    EXPECT_FALSE(car->IsAlarmOn());
    std::vector<ElevatorButtonType> after;
    for (auto& b : hand.elevatorButtons) after.push_back(b->ButtonType());
    EXPECT_TRUE(std::is_permutation(before.begin(), before.end(), after.begin(), after.end()));
    // The fireman's presses chose no floor.
    EXPECT_NE(EntryOf(7).npcToEnter, ENpcType::JustOpen);
}

// The fireman's motion lines: the jump-in streak plays as he jumps into the car (and only
// then), the jump-out streak as he jumps back onto the rope.
TEST_F(L066ScenarioTest, TheFiremansJumpsPlayTheirMotionLines) {
    StartRide();
    auto& fireman = Find<FireManInElevatorController>();
    ASSERT_NE(fireman.jumpFrontDashLineAnimator.get(), nullptr);
    ASSERT_NE(fireman.jumpBackDashLineAnimator.get(), nullptr);
    auto playing = [](engine::Animator* a) { return a->GetCurrentAnimatorStateInfo(0).IsName("ANM_Dashline_Play"); };
    auto* in = fireman.jumpFrontDashLineAnimator.get();
    auto* out = fireman.jumpBackDashLineAnimator.get();
    StepSeconds(0.2);
    EXPECT_FALSE(playing(in));
    EXPECT_FALSE(playing(out));
    car->OnPanelButtonPressed(&Button(ElevatorButtonType::Alarm));
    // The rope's first wait is 2 s; he jumps in 5.5 s after the alarm.
    StepSeconds(5.0);
    EXPECT_FALSE(playing(in));
    ASSERT_TRUE(StepUntil([&] { return playing(in); }, 1.5));
    EXPECT_FALSE(playing(out));
    ASSERT_TRUE(StepUntil([&] { return playing(out); }, 15.0));
    EXPECT_NE(State(), ElevatorState::Closing);  // he is still to climb back up
}

// The fireman's hand's legs last |p - q| / 15 s each (then 0.2 s of finger), measured on a hand
// of its own over three buttons of its own; an empty list still reports the panel used.
// The fireman in the car is his skeleton: unseen until he lands (1 s after the jump in), then
// walking from the front to the panel and seen from behind there; walking back when his hand is
// done, mirrored, and unseen again when he crouches to jump out.
TEST_F(L066ScenarioTest, TheFiremanInTheCarPlaysHisClipsOnHisSkeleton) {
    StartRide();
    auto& fireman = Find<FireManInElevatorController>();
    auto& skeleton = *fireman.firemanSpineController->skeletonAnimation;
    auto clip = [&] { return skeleton.state().GetCurrent(0)->animationName(); };
    EXPECT_FALSE(skeleton.enabled());
    fireman.OnFiremanJump(false);
    StepSeconds(0.5);
    EXPECT_FALSE(skeleton.enabled()) << "a jump out asked while outside changes nothing";
    fireman.OnFiremanJump(true);
    StepSeconds(0.6);
    EXPECT_FALSE(skeleton.enabled()) << "still crouched outside";
    StepSeconds(0.7);
    EXPECT_TRUE(skeleton.enabled());
    EXPECT_EQ(clip(), "Walk");
    EXPECT_EQ(skeleton.skeleton().skinName(), "Fireman");
    EXPECT_GT(skeleton.skeleton().scaleX, 0.0f) << "facing left";
    StepSeconds(1.5);
    EXPECT_EQ(clip(), "Idle_Back");
    EXPECT_EQ(skeleton.skeleton().skinName(), "Fireman_Back");
    fireman.OnFiremanUsePanel(false);
    StepSeconds(0.7);
    EXPECT_EQ(clip(), "Walk_Back");
    EXPECT_LT(skeleton.skeleton().scaleX, 0.0f) << "facing right";
    StepSeconds(1.5);
    EXPECT_EQ(clip(), "Idle_Back");
    StepSeconds(0.6);
    EXPECT_FALSE(skeleton.enabled()) << "crouched to jump out";
}

TEST_F(L066ScenarioTest, TheFiremansHandLegsFollowTheDistance) {
    StartRide();
    auto& panel = engine::GameObject::Create("FixturePanel");
    auto button = [&](const Vector3& at) {
        auto& go = engine::GameObject::Create("FixtureButton");
        go.transform().SetParent(&panel.transform());
        go.transform().SetLocalPosition(at);
        auto& b = go.AddComponent<ElevatorButton>();
        b.buttonType = ElevatorButtonType::B1;
        return &b;
    };
    auto& handObject = engine::GameObject::Create("FixtureFiremanHand");
    handObject.transform().SetParent(&panel.transform());
    auto& finger = engine::GameObject::Create("FixtureFinger");
    finger.transform().SetParent(&handObject.transform());
    auto& hand = handObject.AddComponent<FiremanHandController>();
    hand.indexFinger = &finger.transform();
    hand.elevatorButtons = {button({3, 4, 0}), button({3, 4, 12}), button({0, 0, 0})};
    StepSeconds(kL066Frame);
    hand.OnFiremanUsePanel(true);
    // Legs of 1/3 s, 0.8 s and 13/15 s, each followed by 0.2 s of finger: the hand rests on each
    // button from the end of its leg for the finger's press.
    const double legEnds[] = {1.0 / 3.0, 1.0 / 3.0 + 0.2 + 0.8, 1.0 / 3.0 + 0.2 + 0.8 + 0.2 + 13.0 / 15.0};
    const Vector3 ends[] = {{3, 4, 0}, {3, 4, 12}, {0, 0, 0}};
    double t = 0;
    for (int i = 0; i < 3; ++i) {
        StepSeconds(legEnds[i] + 0.1 - t);
        t = legEnds[i] + 0.1;
        EXPECT_NEAR((hand.transform().localPosition() - ends[i]).magnitude(), 0.0f, 1e-3f) << "leg " << i;
        // The finger has come down: the button is lit (for 0.5 s), the next one not yet.
        if (i == 0) { EXPECT_TRUE(hand.elevatorButtons[0]->Pressed()); }
        if (i == 0) { EXPECT_FALSE(hand.elevatorButtons[1]->Pressed()); }
    }
    EXPECT_TRUE(hand.elevatorButtons[2]->Pressed());
    StepSeconds(0.6);
    // The empty list: nothing pressed, the use reported at once (the alarm's light stops).
    car->OnPanelButtonPressed(&Button(ElevatorButtonType::Alarm));
    ASSERT_TRUE(car->IsAlarmOn());
    hand.elevatorButtons.clear();
    hand.OnFiremanUsePanel(true);
    StepSeconds(3 * kL066Frame);
    EXPECT_FALSE(car->IsAlarmOn());
}

TEST_F(L066ScenarioTest, ASecondLevelEndDoesNothing) {
    StartRide();
    auto& flow = Find<L066LevelFlow>();
    flow.OnLevelEnd();
    flow.OnLevelEnd();
    StepSeconds(0.2);
    EXPECT_EQ(CountOf("enter End"), 1u);
    EXPECT_TRUE(flow.IsLevelEnded());
}

}  // namespace

// A second play of the level starts from a fresh model (floor 1, Closing), not from the Stop at
// floor 12 the first play ended in: the container is cleared with the flow.
TEST_F(L066ScenarioTest, ASecondPlayStartsAtFloorOneAndRidesAgain) {
    StartRide();
    model->CurrentFloor.SetValue(12);
    Set(ElevatorState::Moving);
    Set(ElevatorState::Opened);
    StepSeconds(0.2);
    ASSERT_TRUE(Logged("enter End"));
    const size_t firstPlay = Lines().size();
    LoadLevel("L066");
    auto* fresh = Codes::Levels::L066::Container::InTheElevatorContainer::LiveModel();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->CurrentFloor.Value(), 1);
    EXPECT_EQ(fresh->ElevatorState.Value(), ElevatorState::Closing);
    StepSeconds(10.0);
    for (size_t i = firstPlay; i < Lines().size(); ++i) {
        EXPECT_EQ(Lines()[i].text.find("enter End"), std::string::npos) << Lines()[i].text;
        EXPECT_EQ(Lines()[i].text.find("change to:Stop"), std::string::npos) << Lines()[i].text;
    }
    EXPECT_GE(fresh->CurrentFloor.Value(), 2);
}

// The panel hand: the last pressed vertical key is the held one; its release stops the hand, the
// other key's release then does nothing; a move ends at its limit.
TEST_F(L066ScenarioTest, TheHandFollowsItsHeldKeysUpToItsLimits) {
    StartRide();
    auto& hand = Find<InTheElevatorMainActorController>();
    StepSeconds(1.1);  // the input comes back 1 s after the start
    const float y0 = hand.transform().localPosition().y;
    hand.OnStartPerformUp(true);
    StepSeconds(0.2);
    const float y1 = hand.transform().localPosition().y;
    EXPECT_GT(y1, y0);
    hand.OnStartPerformDown(true);  // Down is held now
    StepSeconds(0.1);
    hand.OnStartPerformDown(false);
    const float stopped = hand.transform().localPosition().y;
    EXPECT_LT(stopped, y1);
    hand.OnStartPerformUp(false);  // not the held key: nothing
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().y, stopped);
    // Up held long enough ends at the upper limit, and the panel slides for the upper area.
    hand.OnStartPerformUp(true);
    StepSeconds(4.0);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().y, hand.verticalLimit.y);
    EXPECT_TRUE(hand.IsInUpperArea());
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(hand.panelGroup->localPosition().y, hand.panelGroupRangeY.Min);
    // A press with no button under the finger dips the finger and presses nothing.
    hand.OnStartPerformLeft(true);
    StepSeconds(3.0);
    hand.OnStartPerformLeft(false);
    EXPECT_FLOAT_EQ(hand.handAnchor->localPosition().x, hand.horizontalLimit.x);
    EXPECT_EQ(hand.HoveredButton(), nullptr);
    hand.OnStartPerformInteraction(true);
    StepSeconds(0.05);
    EXPECT_LT(hand.handIndex->localScale().y, 1.0f);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(hand.handIndex->localScale().y, 1.0f);
}

// The camera group: a second shake stops the first where it is; only the shake that runs to its
// end puts the group back; a zero component of the direction never moves it on that axis.
TEST_F(L066ScenarioTest, TheGroupShakeIsRestoredOnlyByTheShakeThatCompletes) {
    StartRide();
    auto& group = Find<Codes::Levels::L066::Container::ViewController::VcamGroupController>();
    // Leave the ride's own shakes out of it.
    model->GameMode.SetValue(EGameMode::Transiting);
    StepSeconds(2.5);
    const Vector3 home = group.transform().localPosition();
    group.OnShakeCamera(1.0f, 1.0f, {1, 0, 0});
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group.transform().localPosition().y, home.y);
    EXPECT_FLOAT_EQ(group.transform().localPosition().z, home.z);
    group.OnShakeCamera(0.5f, 1.0f, {0, 1, 0});
    const float stoppedX = group.transform().localPosition().x;
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(group.transform().localPosition().x, stoppedX);  // the first no longer moves it
    StepSeconds(0.4);
    EXPECT_EQ(group.transform().localPosition(), home);
    EXPECT_TRUE(Logged("shake duration: 0.5, direction: (0.00, 1.00, 0.00), strength: 1"));
}

// Level "L011" played headless and seeded: Adam's readiness, the hand-over, the middle baton's
// ending and a steal, the referee's timeline, the cheer judging and the beat-up road.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L011/Container/ViewController/RaceViewControllers.h"
#include "Codes/Levels/L011/Gameplay/Runners.h"
#include "Codes/Levels/L011/Gameplay/StayOnTheField.h"
#include "Codes/Levels/L011/Interaction/WaitForBatonInteractables.h"
#include "Codes/Levels/L011/L011LevelFlow.h"
#include "Codes/Levels/L011/WaitForBatonMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/frame/FrameRender.h"
#include "support/HiddenPixels.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screen.h"
#include "support/Artefacts.h"
#include "engine/physics/Joint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"

namespace {

using namespace Codes::Levels::L011;
using namespace Codes::Levels::L011::Container;
using namespace Codes::Levels::L011::Container::Model;
using namespace Codes::Levels::L011::Container::ViewController;
using namespace Codes::Levels::L011::Gameplay;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

class L011ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L011");
        flow = &Find<L011LevelFlow>();
        adam = &Find<WaitForBatonMainActorController>();
        referee = &Find<RefereeController>();
        check = &Find<CheerGameCheckController>();
        model = WaitForBatonContainer::Instance()->GetModel<WaitForBatonModel>();
        ASSERT_TRUE(model);
        for (auto* p : engine::FindObjectsOfType<BatonPasserController>(true)) {
            if (p->gameObject().name() == "Peter") peter = dynamic_cast<PeterController*>(p);
            if (p->gameObject().name() == "TopPasser") topPasser = p;
            if (p->gameObject().name() == "BottomPasser") bottomPasser = p;
        }
        for (auto* a : engine::FindObjectsOfType<AnchorController>(true))
            (a->runnerLane == ELane::Top ? topAnchor : bottomAnchor) = a;
        beaten = engine::FindObjectOfType<AdamBeatUpController>(true);
        squad = engine::FindObjectOfType<MedicalSquadController>(true);
        ASSERT_TRUE(peter && topPasser && bottomPasser && topAnchor && bottomAnchor && beaten && squad);
    }
    template <class C>
    void Send(C&& command) {
        WaitForBatonContainer::Container()->SendCommand(command);
    }
    // Moves Adam (and his body) to a world point; the physics reports what he enters or leaves
    // at its next step.
    // (The test spots lie off the field, clear of the race: the field's edge is let go of there.)
    void Teleport(float x, float y) {
        if (auto* field = adam->gameObject().GetComponent<Codes::Levels::L011::Gameplay::StayOnTheField>()) field->SetEnabled(false);
        adam->transform().SetPosition({x, y, 0});
        StepSeconds(0.05);
    }
    engine::BoxCollider2D& WaitingArea(const std::string& name, float x, float y, float w, float h) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition({x, y, 0});
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.SetSize({w, h});
        box.SetIsTrigger(true);
        go.AddComponent<WaitingAreaTriggerLocator>();
        return box;
    }
    static std::string Clip(RunnerController::Spine* spine) {
        return spine && spine->CachedState() ? *spine->CachedState() : std::string();
    }
    template <class TArgs>
    std::vector<double>* Times() {
        auto* times = new std::vector<double>();
        keep.emplace_back(times);
        WaitForBatonContainer::Container()->RegisterEvent(
            SimpleEvent<TArgs>::Create([this, times](Sender, const TArgs&) { times->push_back(Now()); }));
        return times;
    }
    std::vector<std::unique_ptr<std::vector<double>>> keep;
    double FirstLine(const std::string& text) const {
        auto lines = LinesWith(text);
        return lines.empty() ? -1.0 : lines.front().time;
    }
    L011LevelFlow* flow = nullptr;
    WaitForBatonMainActorController* adam = nullptr;
    RefereeController* referee = nullptr;
    CheerGameCheckController* check = nullptr;
    WaitForBatonModel* model = nullptr;
    PeterController* peter = nullptr;
    BatonPasserController* topPasser = nullptr;
    BatonPasserController* bottomPasser = nullptr;
    AnchorController* topAnchor = nullptr;
    AnchorController* bottomAnchor = nullptr;
    AdamBeatUpController* beaten = nullptr;
    MedicalSquadController* squad = nullptr;
};

TEST_F(L011ScenarioTest, AtTheStartAdamIsReadyAndTheRoadsActorsAreHidden) {
    Load();
    StepSeconds(0.2);
    EXPECT_TRUE(adam->ready);
    EXPECT_TRUE(adam->inReadyZone);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::WalkingAround);
    EXPECT_EQ(model->RefereeState.Value(), ERefereeState::Watching);
    EXPECT_FALSE(beaten->gameObject().activeSelf());
    EXPECT_FALSE(squad->gameObject().activeSelf());
    EXPECT_TRUE(peter->hasBaton);
    EXPECT_FALSE(topAnchor->hasBaton);
}

// ---- readiness

// Each case starts with Adam standing in a waiting area of his own (x 40, clear of the race) or
// outside every area, ready or not, and moves once.
struct ReadyCase {
    const char* name;
    bool inside;
    bool readyBefore;
    engine::Vector2 input;
    bool readyAfter;
};

class L011Readiness : public L011ScenarioTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(L011Readiness, OnlyLettingGoInsideAWaitingAreaMakesAdamReady) {
    const ReadyCase& c = GetParam();
    Load();
    WaitingArea("TestArea", 40, 20, 4, 2);
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    Teleport(c.inside ? 40.0f : 50.0f, 20);
    EXPECT_EQ(adam->inReadyZone, c.inside);
    adam->ready = c.readyBefore;
    adam->PerformMove(c.input);
    EXPECT_EQ(adam->ready, c.readyAfter);
    EXPECT_EQ(adam->CanTakeBaton(), c.readyAfter) << "CanTakeBaton answers ready";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, L011Readiness,
    ::testing::Values(ReadyCase{"InsideLetGo", true, false, {0, 0}, true}, ReadyCase{"InsideMoving", true, true, {1, 0}, false},
                      ReadyCase{"InsideTinyMove", true, true, {0, 0.001f}, false},
                      ReadyCase{"OutsideLetGoKeepsNotReady", false, false, {0, 0}, false},
                      ReadyCase{"OutsideMovingKeepsReady", false, true, {1, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// inReadyZone is one flag: leaving one of two overlapping areas clears it although Adam still
// stands in the other, so letting go there does not make him ready.
TEST_F(L011ScenarioTest, LeavingOneOfTwoOverlappingAreasClearsTheFlag) {
    Load();
    WaitingArea("AreaA", 40, 20, 4, 2);  // x 38 to 42
    WaitingArea("AreaB", 43, 20, 4, 2);  // x 41 to 45
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    Teleport(39, 20);
    EXPECT_TRUE(adam->inReadyZone);
    Teleport(41.5f, 20);  // in both
    EXPECT_TRUE(adam->inReadyZone);
    Teleport(44, 20);  // out of A, still in B
    EXPECT_FALSE(adam->inReadyZone);
    adam->ready = false;
    adam->PerformMove({0, 0});
    EXPECT_FALSE(adam->ready);
}

// After an alert Adam is walked back 5 units at 4 u/s, his moves ignored, and is not ready
// until he lets go inside a waiting area again; a walk to a target leaves ready as it is.
TEST_F(L011ScenarioTest, AnAlertWalksAdamBackAndClearsReadinessUntilHeLetsGoAgain) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    ASSERT_TRUE(adam->ready);
    const float x0 = adam->transform().localPosition().x;
    Send(Command::SwitchRefereeStateCommand(ERefereeState::Alerted));
    EXPECT_FALSE(adam->ready);
    EXPECT_TRUE(adam->refereeAlertLockout);
    adam->PerformMove({0, 0});
    EXPECT_FALSE(adam->ready) << "moves are ignored while he is walked back";
    StepSeconds(1.2);
    EXPECT_TRUE(adam->refereeAlertLockout) << "the walk lasts 5 / 4 s";
    StepSeconds(0.1);
    EXPECT_FALSE(adam->refereeAlertLockout);
    EXPECT_NEAR(adam->transform().localPosition().x, x0 + 5.0f, 0.05f);
    EXPECT_FALSE(adam->ready);
    adam->PerformMove({0, 0});  // still inside the middle lane's area (x -9 to 1)
    EXPECT_TRUE(adam->ready);

    // A walk to a target does not pass through PerformMove.
    adam->ready = false;
    auto* target = engine::GameObject::Find("PomPomSpot")->GetComponent<Codes::Modules::InteractableSystem::Core::InteractableMoveTarget>();
    adam->MoveToTarget(target, true);
    StepSeconds(4);
    EXPECT_FALSE(adam->ready);
}

// ---- the hand-over

// A taker that records what the passer showed when it was handed the baton.
class RecordingTaker : public engine::Component, public IBatonTaker {
public:
    ENGINE_TYPE_NAME(RecordingTaker)
    bool canTake = false;
    int taken = 0;
    ELane lane = ELane::Bottom;
    bool passerBatonShown = true;
    bool passerHasBaton = true;
    std::string peterSkin;
    engine::Ref<BatonPasserController> passer;
    bool CanTakeBaton() override { return canTake; }
    void TakeBaton(ELane sourceLane) override {
        ++taken;
        lane = sourceLane;
        if (auto* p = passer.get()) {
            passerHasBaton = p->hasBaton;
            passerBatonShown = p->batonContainer->gameObject().activeSelf();
            if (p->spineController) peterSkin = p->spineController->SkinName();
        }
    }
};

RecordingTaker& AddTaker(const std::string& name, const engine::Vector3& at, BatonPasserController& passer) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.4f, 0.4f});
    box.SetIsTrigger(true);
    auto& taker = go.AddComponent<RecordingTaker>();
    taker.passer = &passer;
    return taker;
}

// Peter's pass area over two takers in the same step: the first that can take it in the step's
// stay order (the takers' creation order, wherever they stand) gets the baton, once; the passer
// has hidden its baton before TakeBaton, and turns into "Peter_Running" (OnBatonHandedOver) only
// after it. A taker that cannot take it gets nothing, though it stays first.
class L011HandOver : public L011ScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(L011HandOver, TheFirstTakerThatCanTakeItGetsTheBatonOnceInOrder) {
    const bool firstBelow = GetParam();
    Load();
    adam->gameObject().SetActive(false);  // out of the way
    peter->transform().SetPosition({-30, -20, 0});
    auto& refuses = AddTaker("Refuses", {-29.4f, -20, 0}, *peter);
    auto& first = AddTaker("First", {-29.4f, firstBelow ? -20.3f : -19.7f, 0}, *peter);
    auto& second = AddTaker("Second", {-29.4f, firstBelow ? -19.7f : -20.3f, 0}, *peter);
    first.canTake = second.canTake = true;
    StepSeconds(0.2);
    EXPECT_EQ(refuses.taken, 0);
    EXPECT_EQ(first.taken, 1) << "the first one made that can take it";
    EXPECT_EQ(second.taken, 0) << "one baton";
    auto& winner = first;
    EXPECT_EQ(winner.lane, ELane::Middle);
    EXPECT_FALSE(winner.passerHasBaton);
    EXPECT_FALSE(winner.passerBatonShown) << "hidden before TakeBaton";
    EXPECT_EQ(winner.peterSkin, "Peter") << "the hand-over hook runs after TakeBaton";
    EXPECT_EQ(peter->spineController->SkinName(), "Peter_Running");
    refuses.canTake = true;
    StepSeconds(0.5);
    EXPECT_EQ(refuses.taken + first.taken + second.taken, 1) << "never a second baton";
    EXPECT_FALSE(peter->startedWalking) << "Peter never walks on";
    EXPECT_EQ(Clip(peter->spineController.get()), "Idle_Tired");
}

INSTANTIATE_TEST_SUITE_P(Places, L011HandOver, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "FirstBelow" : "FirstAbove"); });

// The top lane's passer hands its baton to the anchor while running: it stops on the spot,
// walks 3 units on at 5 u/s and then stands tired, held by its spring joint there.
TEST_F(L011ScenarioTest, ARunningPasserStopsWalksThreeUnitsAndStandsTired) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return topAnchor->hasBaton; }, 16));
    const float stoppedAt = topPasser->transform().localPosition().x;
    EXPECT_LT(stoppedAt, topPasser->endX) << "the run did not complete";
    EXPECT_TRUE(topPasser->startedWalking);
    EXPECT_EQ(Clip(topPasser->spineController.get()), "Walk");
    EXPECT_FALSE(topPasser->springJoint->enabled());
    StepSeconds(3.0 / 5.0 + 0.1);
    // stoppedAt was read after the frame of the hand-over, which already held one frame's walk.
    const float walkedTo = stoppedAt - 5.0f / 60.0f + 3.0f;
    EXPECT_NEAR(topPasser->transform().localPosition().x, walkedTo, 1e-3f);
    EXPECT_EQ(Clip(topPasser->spineController.get()), "Idle_Tired");
    EXPECT_TRUE(topPasser->springJoint->enabled());
    EXPECT_NEAR(topPasser->springJoint->connectedAnchor().x, walkedTo, 1e-3f);
    EXPECT_TRUE(Logged("TopAnchor started running!"));
}

// ---- the middle baton and a steal

// Idle: "<Peter> started running!" 30 s after "Introduction" with PeterArrivesCommand at once
// (the split closes), "End" when his pass area reaches Adam, and "Exit" exactly once at the end
// of Adam's run to local x 30 at 5 u/s; no achievement.
TEST_F(L011ScenarioTest, PetersBatonEndsTheLevelAndTheRunSendsExitOnce) {
    Load();
    auto* arrivals = Times<Event::NotifyPeterArrivesArgs>();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Exit"); }, 45));
    ASSERT_EQ(arrivals->size(), 1u);
    EXPECT_NEAR(FirstLine("Peter started running!"), 30.0, 0.05);
    EXPECT_NEAR(arrivals->front(), 30.0, 0.05);
    const double end = FirstLine("enter End"), exit = FirstLine("enter Exit");
    ASSERT_GT(end, 30.0);
    EXPECT_NEAR(exit - end, (30.0 + 6.0) / 5.0, 0.1) << "the run from his waiting spot at x -6 to 30 at 5 u/s";
    StepSeconds(3);
    EXPECT_EQ(LinesWith("enter Exit").size(), 1u);
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
    EXPECT_FALSE(Logged("Achievement:"));
    for (const char* key : {"L011_A0", "L011_A1", "L011_A2"}) EXPECT_FALSE(Unlocked(key)) << key;
}

// Taking the top lane's baton: the log, BatonStolenCommand, StealingBaton, the run, "L011_A2";
// Adam's moves and presses are then ignored, and the robbed anchor chases him.
TEST_F(L011ScenarioTest, TakingAnotherLanesBatonIsASteal) {
    Load();
    auto* stolen = Times<Event::NotifyBatonStolenArgs>();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    adam->TakeBaton(ELane::Top);
    EXPECT_TRUE(Logged("Stole baton in lane Top!"));
    EXPECT_EQ(stolen->size(), 1u);
    EXPECT_EQ(model->AdamState.Value(), EAdamState::StealingBaton);
    EXPECT_TRUE(adam->topBaton->activeSelf());
    EXPECT_TRUE(adam->ready) << "taking a baton leaves ready";
    const float x = adam->transform().localPosition().x;
    adam->PerformMove({-1, 0});
    adam->PerformInteraction();
    StepSeconds(1.0);
    EXPECT_NEAR(adam->transform().localPosition().x, x + 5.0f, 0.1f) << "the steal run, not the stick";
    EXPECT_EQ(Clip(topAnchor->spineController.get()), "Run") << "confused for 1 s, then chasing";
    EXPECT_TRUE(topAnchor->chasing);
    EXPECT_TRUE(Unlocked("L011_A2")) << "(the catalogue loads first)";
    EXPECT_THROW(adam->TakeBaton(static_cast<ELane>(3)), std::out_of_range);
}

// A steal played through to its end: the robbed anchor catches Adam and he is gone (the
// beating), 2 s later the beaten figure lies where the anchor stands and the squad is called;
// it carries the figure off and puts Adam back, who walks to his recovery spot. What is seen:
// the playable Adam hidden, the figure shown, the squad shown in its two skins, then Adam again.
TEST_F(L011ScenarioTest, AStealEndsInABeatingAndTheSquadBringsAdamBack) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    // Shared with the listeners, which live as long as the level's container does.
    auto order = std::make_shared<std::vector<std::string>>();
    auto* container = WaitForBatonContainer::Container();
    container->RegisterEvent(SimpleEvent<Event::NotifyBeatUpAdamArgs>::Create(
        [order](Sender, const Event::NotifyBeatUpAdamArgs&) { order->push_back("beaten"); }));
    container->RegisterEvent(SimpleEvent<Event::NotifyMoveAdamArgs>::Create([order](Sender, const Event::NotifyMoveAdamArgs& a) {
        order->push_back(a.adamType == EAdamType::BeatUp ? "figure" : "back");
    }));
    container->RegisterEvent(SimpleEvent<Event::NotifyCallMedicalArgs>::Create(
        [order](Sender, const Event::NotifyCallMedicalArgs&) { order->push_back("squad called"); }));
    container->RegisterEvent(SimpleEvent<Event::NotifyPickupAdamArgs>::Create(
        [order](Sender, const Event::NotifyPickupAdamArgs&) { order->push_back("picked up"); }));
    adam->TakeBaton(ELane::Top);
    ASSERT_TRUE(StepUntil([&] { return !adam->gameObject().activeSelf(); }, 10)) << "the anchor catches him";
    const double caught = Now();
    EXPECT_EQ(*order, (std::vector<std::string>{"beaten"}));
    EXPECT_FALSE(beaten->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return beaten->gameObject().activeSelf(); }, 3));
    EXPECT_NEAR(Now() - caught, 2.0, 0.05) << "the beating lasts 2 s";
    // Where the anchor stood: it took its baton back and has run one frame (16 u/s) since.
    EXPECT_NEAR(beaten->transform().position().x, topAnchor->transform().position().x - 16.0f / 60.0f, 0.02f);
    ASSERT_TRUE(StepUntil([&] { return squad->gameObject().activeSelf(); }, 5));
    EXPECT_EQ(squad->spineController->SkinName(), "MedicalSquad");
    ASSERT_TRUE(StepUntil([&] { return !beaten->gameObject().activeSelf(); }, 30)) << "picked up";
    EXPECT_TRUE(squad->gameObject().activeSelf());
    EXPECT_EQ(squad->spineController->SkinName(), "MedicalSquad_BeatUpAdam");
    ASSERT_TRUE(StepUntil([&] { return adam->gameObject().activeSelf(); }, 30));
    EXPECT_FALSE(squad->gameObject().activeSelf());
    EXPECT_EQ(*order, (std::vector<std::string>{"beaten", "figure", "squad called", "picked up", "back"}));
    ASSERT_TRUE(StepUntil([&] { return model->AdamState.Value() == EAdamState::WalkingAround; }, 10));
    EXPECT_NEAR(adam->transform().position().x, adam->recoveryWalk->transform().position().x, 0.1f);
}

// ---- the referee

// He watches 9 to 12 s from "Introduction" (seeded), then is distracted ("Distracted_Transition",
// "Distracted_Idle" 1 s later) until an alert: the whistle for 1 s, its idle for 0.5 s, watching
// again 1.5 s after the alert. A second alert while alerted does not move that return; the
// false-start area alerts a distracted referee.
TEST_F(L011ScenarioTest, TheRefereesTimeline) {
    Load();
    auto* spine = referee->spineController.get();
    EXPECT_EQ(Clip(spine), "Idle");
    ASSERT_TRUE(StepUntil([&] { return model->RefereeState.Value() == ERefereeState::Distracted; }, 13));
    EXPECT_GE(Now(), 9.0 - 0.02);
    EXPECT_LE(Now(), 12.0 + 0.02);
    EXPECT_EQ(Clip(spine), "Distracted_Transition");
    StepSeconds(0.9);
    EXPECT_EQ(Clip(spine), "Distracted_Transition");
    StepSeconds(0.2);
    EXPECT_EQ(Clip(spine), "Distracted_Idle");
    StepSeconds(5);
    EXPECT_EQ(model->RefereeState.Value(), ERefereeState::Distracted) << "no way back but through an alert";

    // Adam steps into the false-start area (the line ahead of the middle lane's waiting area).
    const engine::Vector3 line = engine::GameObject::Find("FalseStartArea")->transform().position();
    auto* waiting = engine::GameObject::Find("WaitingAreaMiddle")->GetComponent<engine::BoxCollider2D>();
    EXPECT_GT(line.x, waiting->transform().position().x + waiting->size().x / 2) << "ahead of where Adam waits";
    const double alertAt = Now();
    Teleport(line.x, line.y);
    EXPECT_EQ(model->RefereeState.Value(), ERefereeState::Alerted);
    EXPECT_EQ(Clip(spine), "BlowWhistle_Transition");
    StepSeconds(0.5);
    Send(Command::SwitchRefereeStateCommand(ERefereeState::Alerted));  // unchanged: nothing
    StepSeconds(0.6);
    EXPECT_EQ(Clip(spine), "BlowWhistle_Idle");
    ASSERT_TRUE(StepUntil([&] { return model->RefereeState.Value() == ERefereeState::Watching; }, 2));
    EXPECT_NEAR(Now() - alertAt, 1.5, 0.05) << "1.5 s after the first alert";
    EXPECT_EQ(Clip(spine), "Idle");
    // A full new watching time.
    const double watchingFrom = Now();
    ASSERT_TRUE(StepUntil([&] { return model->RefereeState.Value() == ERefereeState::Distracted; }, 13));
    EXPECT_GE(Now() - watchingFrom, 9.0 - 0.02);
    EXPECT_LE(Now() - watchingFrom, 12.0 + 0.02);
}

// An alert while he watches cancels the pending distraction; an alert within the first second
// of a distraction keeps "Distracted_Idle" from ever playing.
TEST_F(L011ScenarioTest, AnAlertCancelsThePendingDistractionAndTheTransition) {
    Load();
    StepSeconds(5);
    Send(Command::SwitchRefereeStateCommand(ERefereeState::Alerted));
    StepSeconds(1.5 + 8.9);
    EXPECT_EQ(model->RefereeState.Value(), ERefereeState::Watching) << "the old distraction (9 to 12 s) was cancelled";
    ASSERT_TRUE(StepUntil([&] { return model->RefereeState.Value() == ERefereeState::Distracted; }, 4));
    StepSeconds(0.5);
    Send(Command::SwitchRefereeStateCommand(ERefereeState::Alerted));
    StepSeconds(0.7);
    EXPECT_EQ(Clip(referee->spineController.get()), "BlowWhistle_Transition") << "Distracted_Idle never played";
}

// Untying ends caught only when the referee is Watching at its end.
TEST_F(L011ScenarioTest, UntyingIsCaughtOnlyWhileTheRefereeWatches) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    Send(Command::StartUntieShoelacesCommand(ELane::Bottom));
    EXPECT_EQ(Clip(adam->GetAdamSpineController()), "UntieShoelaces");
    StepSeconds(1.05);
    EXPECT_EQ(model->RefereeState.Value(), ERefereeState::Alerted) << "caught";
    EXPECT_FALSE(bottomAnchor->untiedLaces);
    ASSERT_TRUE(StepUntil([&] { return model->RefereeState.Value() == ERefereeState::Watching; }, 2));
    Send(Command::SwitchRefereeStateCommand(ERefereeState::Distracted));
    Send(Command::StartUntieShoelacesCommand(ELane::Bottom));
    StepSeconds(0.5);
    Send(Command::SwitchRefereeStateCommand(ERefereeState::Watching));  // watching again mid-untie
    StepSeconds(0.55);
    EXPECT_EQ(model->RefereeState.Value(), ERefereeState::Alerted) << "what counts is the end";
    ASSERT_TRUE(StepUntil([&] { return model->RefereeState.Value() == ERefereeState::Watching; }, 2));
    Send(Command::SwitchRefereeStateCommand(ERefereeState::Distracted));
    Send(Command::StartUntieShoelacesCommand(ELane::Bottom));
    StepSeconds(1.05);
    EXPECT_TRUE(bottomAnchor->untiedLaces);
    EXPECT_EQ(bottomAnchor->spineController->SkinName(), "Anchor_Bottom_UntiedShoe");
    EXPECT_FALSE(topAnchor->untiedLaces) << "only that lane's anchor";
}

// An anchor with untied laces trips 1.2 s into its run with the baton: "L011_A1".
TEST_F(L011ScenarioTest, AnAnchorWithUntiedLacesTripsIntoItsRun) {
    Load();
    Send(Command::UntieShoelacesCommand(ELane::Bottom));
    ASSERT_TRUE(bottomAnchor->untiedLaces);
    ASSERT_TRUE(StepUntil([&] { return bottomAnchor->running; }, 22));
    const double ranAt = Now();
    const float x = bottomAnchor->transform().localPosition().x;
    ASSERT_TRUE(StepUntil([&] { return bottomAnchor->tripped; }, 2));
    EXPECT_NEAR(Now() - ranAt, 1.2, 0.03);
    EXPECT_EQ(Clip(bottomAnchor->spineController.get()), "Trip");
    EXPECT_TRUE(Unlocked("L011_A1"));
    StepSeconds(1);
    EXPECT_NEAR(bottomAnchor->transform().localPosition().x, x + 16.0f * 1.2f, 0.3f) << "it lies where it fell";
    EXPECT_FALSE(topAnchor->tripped);
}

// ---- cheer judging

struct CheerCase {
    const char* name;
    float adamMinusSeek;
    bool samePose;
    int counted;
};

class L011CheerJudging : public L011ScenarioTest, public ::testing::WithParamInterface<CheerCase> {};

// The scene's judge allows 0.3 s either side of the expected moment: a person's pose on the beat,
// up to a quarter of a second late and the frame it lands on, counts; a moment more does not.
TEST_P(L011CheerJudging, APoseCountsWithinThreeTenthsOfASecondOfTheExpectedMoment) {
    const CheerCase& c = GetParam();
    Load();
    ASSERT_FLOAT_EQ(check->maxCheerError, 0.3f);
    check->seekCheerTime = 10.0f;
    check->seekCheerAction = ECheerleaderAction::Left;
    check->adamCheerTime = 10.0f + c.adamMinusSeek;
    check->adamCheerAction = c.samePose ? ECheerleaderAction::Left : ECheerleaderAction::Right;
    check->CheckCheer();
    EXPECT_EQ(check->numCorrectCheers, c.counted);
}

INSTANTIATE_TEST_SUITE_P(Cases, L011CheerJudging,
                         ::testing::Values(CheerCase{"EarlyBy03", -0.3f, true, 1}, CheerCase{"LateBy03", 0.3f, true, 1},
                                           CheerCase{"LateBy16Frames", 16.0f / 60.0f, true, 1}, CheerCase{"OnTime", 0, true, 1},
                                           CheerCase{"LateBy031", 0.31f, true, 0}, CheerCase{"EarlyBy031", -0.31f, true, 0},
                                           CheerCase{"WrongPose", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the commands: a pose before the expected moment counts when the moment arrives; only
// the latest moments are compared; the fourth correct cheer unlocks "L011_A0", later ones
// count on and unlock nothing more.
TEST_F(L011ScenarioTest, TheFourthCorrectCheerUnlocksTheAchievement) {
    Load();
    // Only the moments this test sends (the cheerleaders' own routines would be judged too), and
    // none of them within the window of the judge's starting moment (time 0).
    engine::Destroy(Find<CheerleaderManagerController>());
    StepSeconds(1.0);
    auto cheer = [&](ECheerleaderAction a) {
        Send(Command::AdamCheerCommand(a));
        StepSeconds(0.1);
        Send(Command::SeekCheerCommand(a));
    };
    cheer(ECheerleaderAction::Up);
    EXPECT_EQ(check->numCorrectCheers, 1);
    StepSeconds(1);
    Send(Command::SeekCheerCommand(ECheerleaderAction::Up));  // the old pose is 1 s old now
    EXPECT_EQ(check->numCorrectCheers, 1);
    cheer(ECheerleaderAction::Down);
    cheer(ECheerleaderAction::Left);
    EXPECT_EQ(check->numCorrectCheers, 3);
    StepSeconds(0.5);  // an unlock waits for the achievement catalogue's first load
    EXPECT_FALSE(Unlocked("L011_A0"));
    cheer(ECheerleaderAction::Right);
    EXPECT_EQ(check->numCorrectCheers, 4);
    StepSeconds(0.5);
    EXPECT_TRUE(Unlocked("L011_A0"));
    cheer(ECheerleaderAction::Up);
    EXPECT_EQ(check->numCorrectCheers, 5);
}

// Adam's poses: only while Cheering, one per second (presses meanwhile dropped, releases
// ignored), interact ends cheering; the pom-poms hide while he cheers.
TEST_F(L011ScenarioTest, AdamCheersOnlyWithThePomPomsOnePosePerSecond) {
    Load();
    auto* poses = Times<Event::NotifyAdamCheerArgs>();
    auto* pomPoms = engine::FindObjectOfType<Codes::Levels::L011::Interaction::PomPomInteractable>();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    adam->OnStartPerformUp(true);
    EXPECT_TRUE(poses->empty()) << "not cheering";
    Send(Command::SwitchAdamStateCommand(EAdamState::Cheering));
    EXPECT_EQ(adam->GetAdamSpineController()->SkinName(), "Adam_Young_Gym_Pom");
    EXPECT_FALSE(pomPoms->pomPomGroup->activeSelf());
    adam->OnStartPerformLeft(true);
    adam->OnStartPerformRight(true);
    adam->OnStartPerformLeft(false);
    EXPECT_EQ(poses->size(), 1u) << "the second press falls into the held pose";
    EXPECT_EQ(Clip(adam->GetAdamSpineController()), "CheerleaderPose_Left");
    StepSeconds(1.05);
    adam->OnStartPerformDown(true);
    EXPECT_EQ(poses->size(), 2u);
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::WalkingAround);
    EXPECT_TRUE(pomPoms->pomPomGroup->activeSelf());
    EXPECT_EQ(adam->GetAdamSpineController()->SkinName(), "Adam_Young_Gym");
}

// A cheer sequence with fewer entries than cheerleaders is reported when the row starts and is
// never drawn (the wave would read past its end).
TEST_F(L011ScenarioTest, ShortCheerSequencesAreReportedAndLeftOut) {
    Load();
    auto& go = engine::GameObject::Create("TestCheerleaders");
    auto& manager = go.AddComponent<CheerleaderManagerController>();
    manager.cheerleaders.resize(3);
    using A = ECheerleaderAction;
    manager.cheerSequences = {{{A::Up, A::Down}}, {{A::Up, A::Down, A::Left}}, {{}}};
    StepSeconds(0.05);
    ASSERT_EQ(manager.playableSequences(), std::vector<int>{1});
    int reported = 0;
    for (const auto& e : Errors()) reported += e.find("TestCheerleaders : cheer sequence") != std::string::npos;
    EXPECT_EQ(reported, 2);
    manager.StartNewRoutine();
    ASSERT_EQ(manager.currentRoutine.size(), 4u);
    for (const auto& s : manager.currentRoutine) EXPECT_EQ(s.actionList.size(), 3u);
}

// ---- the beat-up road

// The figure is tossed only beyond local x 20 (strictly): then the squad is called 4.25 s later
// to 14.832 left of where it lay, else 3 s later to the figure itself.
struct TossCase {
    const char* name;
    float x;
    bool tossed;
    double callAfter;
    float callX;
};

class L011BeatUpRoad : public L011ScenarioTest, public ::testing::WithParamInterface<TossCase> {};

TEST_P(L011BeatUpRoad, TheFigureIsTossedOnlyBeyondTwentyAndCallsTheSquad) {
    const TossCase& c = GetParam();
    Load();
    std::vector<std::pair<double, engine::Vector3>> calls;
    WaitForBatonContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyCallMedicalArgs>::Create(
        [&](Sender, const Event::NotifyCallMedicalArgs& a) { calls.emplace_back(Now(), a.position); }));
    const double at = Now();
    Send(Command::MoveAdamCommand(engine::Vector3{c.x, 2, 0}, EAdamType::BeatUp));
    EXPECT_TRUE(beaten->gameObject().activeSelf());
    EXPECT_TRUE(adam->gameObject().activeSelf()) << "BeatUp leaves the playable Adam alone";
    StepSeconds(c.callAfter + 0.1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].first - at, c.callAfter, 0.03);
    EXPECT_NEAR(calls[0].second.x, c.callX, 1e-3f);
    EXPECT_FLOAT_EQ(calls[0].second.y, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, L011BeatUpRoad,
                         ::testing::Values(TossCase{"AtTwenty", 20.0f, false, 3.0, 20.0f},
                                           TossCase{"JustBeyond", 20.01f, true, 4.25, 20.01f - 14.832f},
                                           TossCase{"Near", 5.0f, false, 3.0, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The squad runs in from local x -30 on the figure's y - 2 at 4 u/s (world x), picks it up
// (the figure hides), carries it to local x 30, waits 5 s there and puts Adam back at the
// recovery point, who walks to his recovery spot and walks about again.
TEST_F(L011ScenarioTest, TheSquadCarriesAdamOffAndPutsHimBackFiveSecondsLater) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    Send(Command::SwitchAdamStateCommand(EAdamState::StealingBaton));
    Send(Command::BeatUpAdamCommand());
    EXPECT_FALSE(adam->gameObject().activeSelf());
    Send(Command::MoveAdamCommand(engine::Vector3{4, 2, 0}, EAdamType::BeatUp));
    auto* pickups = Times<Event::NotifyPickupAdamArgs>();
    auto* returns = Times<Event::NotifyMoveAdamArgs>();
    Send(Command::CallMedicalCommand(engine::Vector3{4, 2, 0}));
    EXPECT_TRUE(squad->gameObject().activeSelf());
    EXPECT_NEAR(squad->transform().localPosition().x, -30.0f, 1e-4f);
    EXPECT_NEAR(squad->transform().localPosition().y, 0.0f, 1e-4f) << "the figure's y 2 less 2";
    EXPECT_EQ(squad->spineController->SkinName(), "MedicalSquad");
    const double calledAt = Now();
    const float worldStart = squad->transform().position().x;
    ASSERT_TRUE(StepUntil([&] { return !pickups->empty(); }, 20));
    EXPECT_NEAR(pickups->front() - calledAt, (4.0f - worldStart) / 4.0f, 0.05);
    EXPECT_FALSE(beaten->gameObject().activeSelf());
    EXPECT_EQ(squad->spineController->SkinName(), "MedicalSquad_BeatUpAdam");
    ASSERT_TRUE(StepUntil([&] { return squad->transform().localPosition().x >= 30.0f - 1e-3f; }, 20));
    const double reachedAt = Now();
    ASSERT_TRUE(StepUntil([&] { return !returns->empty(); }, 6));
    EXPECT_NEAR(returns->front() - reachedAt, 5.0, 0.05);
    EXPECT_FALSE(squad->gameObject().activeSelf());
    EXPECT_TRUE(adam->gameObject().activeSelf());
    EXPECT_EQ(model->AdamState.Value(), EAdamState::StealingBaton) << "until he reaches his recovery spot";
    ASSERT_TRUE(StepUntil([&] { return model->AdamState.Value() == EAdamState::WalkingAround; }, 10));
    EXPECT_NEAR(adam->transform().position().x, adam->recoveryWalk->transform().position().x, 0.1f);
}

// ---- the camera shake

TEST_F(L011ScenarioTest, ABeatingShakesTheCameraUntilTheFigureIsShown) {
    Load();
    EXPECT_FLOAT_EQ(flow->ShakeAmplitudeGain(), 0.0f);
    Send(Command::BeatUpAdamCommand());
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(flow->ShakeAmplitudeGain(), flow->shakeAmplitude);
    Send(Command::MoveAdamCommand(engine::Vector3{0, 0, 0}, EAdamType::Main));
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(flow->ShakeAmplitudeGain(), flow->shakeAmplitude) << "only the figure's BeatUp eases it back";
    EXPECT_FALSE(beaten->gameObject().activeSelf()) << "Main is the playable Adam's, not the figure's";
    Send(Command::MoveAdamCommand(engine::Vector3{0, 0, 0}, EAdamType::BeatUp));
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(flow->ShakeAmplitudeGain(), 0.0f);
}

// ---- the drawn picture

// Counts the pixels of the drawn frame that change when the renderers on and below `go` are
// left out.
int PixelsOf(engine::GameObject& go) { return testing_support::PixelsShownBy(go); }

// In "Interaction" the picture is split: Peter's far-off run on the right panel, the race on
// the left with Adam, the anchors, the cheerleaders, the pom-poms, the referee and the
// false-start line drawn (the panel hides none of them); the runners still to come stand off
// the view.
TEST_F(L011ScenarioTest, TheDrawnRaceShowsItsCastAndTheSplitPanel) {
    engine::Screen::SetResolution(1280, 720, false);
    std::filesystem::create_directories(testsupport::ArtefactsDir());
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    StepSeconds(0.5);
    engine::FrameRender::Render();
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((testsupport::ArtefactsDir() / "L011-split-race.png").string()));
    EXPECT_GT(PixelsOf(*engine::GameObject::Find("PeterRunPanel")), 1280 * 720 / 8) << "the right panel";
    EXPECT_GT(PixelsOf(adam->gameObject()), 300) << "Adam";
    EXPECT_GT(PixelsOf(bottomAnchor->gameObject()), 200) << "the bottom lane's anchor, left of the panel";
    EXPECT_GT(PixelsOf(*engine::GameObject::Find("Cheerleaders")), 600) << "the cheerleaders";
    EXPECT_GT(PixelsOf(*engine::GameObject::Find("PomPoms")), 200) << "the pom-poms";
    EXPECT_GT(PixelsOf(referee->gameObject()), 300) << "the referee, left of the panel";
    EXPECT_GT(PixelsOf(*engine::GameObject::Find("FalseStartArea")), 600) << "the false-start line, ahead of Adam";
    EXPECT_EQ(PixelsOf(peter->gameObject()), 0) << "Peter has not come yet";
}

// ---- a second play

// Leaving the level during a steal with the referee distracted: the next play starts from a new
// model (walking about, watching), so Adam can move and the referee watches again.
TEST_F(L011ScenarioTest, ASecondPlayStartsFromAFreshModel) {
    Load();
    Send(Command::SwitchAdamStateCommand(EAdamState::StealingBaton));
    Send(Command::SwitchRefereeStateCommand(ERefereeState::Distracted));
    Load();
    EXPECT_EQ(model->AdamState.Value(), EAdamState::WalkingAround);
    EXPECT_EQ(model->RefereeState.Value(), ERefereeState::Watching);
    EXPECT_EQ(Clip(referee->spineController.get()), "Idle");
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 8));
    // The stick moves him (a steal left over would ignore it).
    const float x = adam->transform().position().x;
    adam->PerformMove({-1, 0});
    StepSeconds(0.5);
    adam->PerformMove({0, 0});
    EXPECT_LT(adam->transform().position().x, x - 0.5f) << "Adam walks";
    ASSERT_TRUE(StepUntil([&] { return model->RefereeState.Value() == ERefereeState::Distracted; }, 13));
}

}  // namespace

namespace {

// Peter's panel of the split picture shows him running: his skeleton in his running skin, on the
// panel's track and inside the panel, playing its run.
TEST_F(L011ScenarioTest, PetersPanelShowsHimRunningOnTheTrack) {
    Load();
    StepSeconds(0.2);
    auto* panel = engine::GameObject::Find("PeterRunPanel");
    ASSERT_NE(panel, nullptr);
    const auto figures = panel->GetComponentsInChildren<engine::SkeletonAnimation>();
    ASSERT_EQ(figures.size(), 1u) << "a runner in the panel";
    engine::SkeletonAnimation& runner = *figures[0];
    EXPECT_EQ(runner.skinName(), "Peter_Running");
    auto entry = runner.state().GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "Run");
    const engine::Vector3 at = panel->transform().InverseTransformPoint(runner.transform().position());
    EXPECT_LT(std::fabs(at.x), 4.5f) << "inside the panel's 9 units";
    EXPECT_LT(std::fabs(at.y), 8.5f);
}

}  // namespace

namespace {

// Held in any direction for 10 s, Adam walks up to the edge of what the view shows and stays
// there, his figure inside the frame (31 x 17 around the view's centre).
TEST_F(L011ScenarioTest, AdamHeldInAnyDirectionStaysInTheView) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 10));
    auto* field = adam->gameObject().GetComponent<Codes::Levels::L011::Gameplay::StayOnTheField>();
    ASSERT_NE(field, nullptr);
    // His middle's edge: his figure whole inside the frame (15.5 from the view's middle).
    const float edge = field->xRange.Max;
    EXPECT_LE(edge, 14.7f);
    EXPECT_EQ(field->xRange.Min, -edge);
    const engine::Vector2 directions[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const engine::Vector2& d : directions) {
        SCOPED_TRACE(testing::Message() << "held (" << d.x << ", " << d.y << ")");
        float farthestX = 0;
        for (int i = 0; i < 600; ++i) {
            adam->PerformMove(d);
            e.step(1);
            const engine::Vector3 p = adam->transform().position();
            farthestX = std::max(farthestX, std::fabs(p.x));
        }
        adam->PerformMove({0, 0});
        const engine::Vector3 p = adam->transform().position();
        // (Held at the edge before each physics step, he ends a step at most a step's walk past it.)
        EXPECT_LE(std::fabs(p.x), edge + 0.1f);
        EXPECT_GE(p.y, -7.0f - 0.1f);
        EXPECT_LE(p.y, 5.5f + 0.1f);
        EXPECT_LE(farthestX, edge + 0.2f) << "never further out on the way";
        if (d.x != 0) {
            EXPECT_NEAR(std::fabs(p.x), edge, 0.1f) << "up to the edge";
        }
    }
}

}  // namespace

// Level "L035" played headless and seeded: the finger's press and its lockout, the cars'
// timetable, the crossing button's logged counts, the cover panel's screws and joints, and the
// hanging wire's chain and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Codes/Levels/Common/FrameworkContainer/Interfaces.h"
#include "Codes/Levels/L035/Gameplay/CarActionSequence.h"
#include "Codes/Levels/L035/Gameplay/WireControl.h"
#include "Codes/Levels/L035/Interaction/LightBoxPanel.h"
#include "Codes/Levels/L035/Interaction/WaitButton.h"
#include "Codes/Levels/L035/L035LevelFlow.h"
#include "Codes/Levels/L035/WaitForLightMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "support/TextContrast.h"
#include "scenes/L035/L035Scene.h"
#include "support/TestPaths.h"

namespace {

using namespace Codes::Levels::L035;
using namespace Codes::Levels::L035::Gameplay;
using namespace Codes::Levels::L035::Interaction;
using Codes::Levels::Common::MiscItem::MovingCarItem;

constexpr double kFrame = 1.0 / 60.0;

// Moves a wire's end node in its Update.
class EndMover : public engine::Component {
public:
    ENGINE_TYPE_NAME(EndMover)
    engine::Ref<engine::Transform> node;
    void Update() override {
        if (node) node->SetPosition({25.0f, 22.0f, 0});
    }
};

class L035ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& beforeFirstFrame = {}) {
        LoadLevel("L035", beforeFirstFrame);
        flow = &Find<L035LevelFlow>();
        hand = &Find<WaitForLightMainActorController>();
        button = &Find<WaitButton>();
        panel = &Find<LightBoxPanelControl>();
        wire = &Find<WireControl>();
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 2)); }
    MovingCarItem* CarOf(size_t node) const { return flow->carActionSequence.nodes.at(node)->carItem.get(); }
    ScrewItem* Screw(int i) const {
        auto* go = engine::GameObject::Find("Screw" + std::to_string(i));
        return go ? go->GetComponent<ScrewItem>() : nullptr;
    }
    // The counts the button logged ("<seconds> : <count>"), in order.
    std::vector<int> ButtonCounts() const {
        std::vector<int> out;
        for (const auto& line : LinesWith(" : ")) {
            const auto at = line.text.rfind(" : ");
            const std::string head = line.text.substr(0, at), tail = line.text.substr(at + 3);
            char* end = nullptr;
            std::strtod(head.c_str(), &end);
            if (head.empty() || *end != '\0' || tail.empty() || tail.find_first_not_of("0123456789") != std::string::npos) continue;
            out.push_back(std::atoi(tail.c_str()));
        }
        return out;
    }
    float FingerZ() const {
        float z = hand->finger->localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    // One press of the interact input as the input layer sends it: pressed, then released.
    void Tap() {
        hand->PerformInteraction(true);
        hand->PerformInteraction(false);
    }

    L035LevelFlow* flow = nullptr;
    WaitForLightMainActorController* hand = nullptr;
    WaitButton* button = nullptr;
    LightBoxPanelControl* panel = nullptr;
    WireControl* wire = nullptr;
};

// ---- the level as the scene builds it

// "Interaction" comes from the graph; it splits the frame at 0.6 in two frames, slides the road
// in, and the two cars wait until their timetable sends them off to the right.
TEST_F(L035ScenarioTest, InteractionSplitsTheFrameAndTheGraphEndsTheWaitOnceTheCarsHaveLeft) {
    Load();
    ToInteraction();
    EXPECT_NEAR(Now(), Scenes::L035::kIntroductionSeconds, 2 * kFrame);
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    ASSERT_NE(frame, nullptr);
    StepSeconds(2.1);
    EXPECT_NEAR(frame->ClipValue(), 0.6f, 1e-4f);
    EXPECT_NEAR(flow->cutsceneControl.cutscene2->localPosition().x, Scenes::L035::kRoadSplitX, 1e-3f);
    EXPECT_FALSE(CarOf(0)->IsMoving() || CarOf(1)->IsMoving()) << "the cars wait at the crossing";
    StepSeconds(13.0);
    EXPECT_TRUE(flow->carActionSequence.IsCompleted());
    EXPECT_GT(CarOf(0)->transform().localPosition().x, Scenes::L035::kFirstCar.x + Scenes::L035::kCarsDriveBy - 0.01f);
    EXPECT_TRUE(flow->IsInState("Interaction")) << "the wait lasts its time";
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 30));
    EXPECT_NEAR(Now(), Scenes::L035::kIntroductionSeconds + Scenes::L035::kInteractionSeconds, 3 * kFrame);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Exit"); }, 3));
    EXPECT_FALSE(Logged("Achievement:"));
}

// ---- the finger

// The interact key held for a second gives one press, through the level's input; the release
// does nothing.
TEST_F(L035ScenarioTest, HeldInteractKeyGivesOnePress) {
    Load();
    ToInteraction();
    ASSERT_EQ(hand->interactableActor->actorInteractableItems.size(), 1u) << "the hand starts over the button";
    engine::InputSystem::Current().QueueKey(engine::Key::Space, true);
    StepSeconds(0.1);
    EXPECT_TRUE(hand->isPressing);
    EXPECT_GT(FingerZ(), 1.0f) << "the finger bends toward 5 degrees";
    StepSeconds(0.9);
    EXPECT_FALSE(hand->isPressing);
    engine::InputSystem::Current().QueueKey(engine::Key::Space, false);
    StepSeconds(0.2);
    EXPECT_FALSE(hand->isPressing) << "the release presses nothing";
    EXPECT_EQ(LinesWith("interacts with [WaitButton]").size(), 1u);
    EXPECT_EQ(ButtonCounts().size(), 1u);
}

// A press 0.3 s after the first is dropped and does not restart the finger's animation, which
// ends 0.4 s after the first press; a press at 0.4 s or later is taken.
TEST_F(L035ScenarioTest, FingerTakesOnePressPerFourTenthsOfASecondAndDropsTheOthers) {
    Load();
    ToInteraction();
    Tap();
    EXPECT_TRUE(hand->isPressing);
    StepSeconds(0.3);
    const float before = FingerZ();
    EXPECT_GT(before, 0.0f);
    EXPECT_LT(before, 5.0f) << "on its way back";
    Tap();
    EXPECT_EQ(LinesWith("interacts with [WaitButton]").size(), 1u) << "dropped";
    StepSeconds(kFrame);
    EXPECT_LT(FingerZ(), before) << "not restarted toward 5 degrees";
    StepSeconds(0.1 - kFrame + 1e-3);
    EXPECT_FALSE(hand->isPressing) << "the press ends 0.4 s after the first one, not after the dropped one";
    EXPECT_NEAR(FingerZ(), 0.0f, 1e-3f);
    Tap();
    EXPECT_EQ(LinesWith("interacts with [WaitButton]").size(), 2u) << "a press at 0.4 s is taken";
    EXPECT_TRUE(hand->isPressing);
}

// A hand set up without its input controller says so when it becomes the level's actor.
TEST_F(L035ScenarioTest, HandWithoutAnInputControllerSaysItCannotMoveOrPress) {
    Load([] {
        auto* h = engine::FindObjectOfType<WaitForLightMainActorController>();
        ASSERT_NE(h, nullptr);
        h->inputController = nullptr;
    });
    StepSeconds(0.2);
    bool said = false;
    for (const auto& e : Errors()) said = said || e.find("WaitForLightMainActorController: the hand has no input controller") != std::string::npos;
    EXPECT_TRUE(said);
}

// ---- the cars

// With the scene's timetable (start delay 1 s, nodes of 2 s and 0 s) the first car leaves 3 s
// after "Interaction" began and the second one frame later (the third one its own wait after
// that); "Interaction" entered again after the sequence completed drives no car.
TEST_F(L035ScenarioTest, CarsLeaveOnTheirTimetableAndASecondInteractionDrivesNone) {
    Load();
    ASSERT_FLOAT_EQ(flow->carActionSequence.startDelay, 1.0f);
    ToInteraction();
    const double start = Now();
    ASSERT_TRUE(StepUntil([&] { return CarOf(0)->IsMoving(); }, 5));
    EXPECT_NEAR(Now() - start, 3.0, 1.5 * kFrame);
    EXPECT_FALSE(CarOf(1)->IsMoving());
    StepSeconds(kFrame);
    EXPECT_TRUE(CarOf(1)->IsMoving()) << "one frame later";
    const double second = Now();
    ASSERT_TRUE(StepUntil([&] { return CarOf(2)->IsMoving(); }, Scenes::L035::kThirdCarWait + 1));
    EXPECT_NEAR(Now() - second, Scenes::L035::kThirdCarWait, 1.5 * kFrame) << "the third waits its time after the second";
    ASSERT_TRUE(StepUntil([&] { return flow->carActionSequence.IsCompleted(); }, 1));
    StepSeconds(Scenes::L035::kThirdCarDriveSeconds + 0.1);
    auto anyMoving = [&] { return CarOf(0)->IsMoving() || CarOf(1)->IsMoving() || CarOf(2)->IsMoving(); };
    ASSERT_FALSE(anyMoving());
    // Back to "Introduction", and the graph brings "Interaction" again.
    flow->TriggerState("Introduction");
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 2));
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter Interaction ").size(), 2u);
    StepSeconds(10.0);
    EXPECT_FALSE(anyMoving()) << "each node runs once";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A node without a car still counts in the timing: the car of the node after it leaves on time.
TEST_F(L035ScenarioTest, NodeWithoutACarStillTakesItsTime) {
    MovingCarItem* second = nullptr;
    Load([&] {
        auto* f = engine::FindObjectOfType<L035LevelFlow>();
        ASSERT_NE(f, nullptr);
        second = f->carActionSequence.nodes.at(1)->carItem.get();
        f->carActionSequence.nodes.at(0)->carItem = nullptr;
        f->carActionSequence.nodes.at(1)->waitDuration = 1.0f;
    });
    ToInteraction();
    const double start = Now();
    ASSERT_TRUE(StepUntil([&] { return second->IsMoving(); }, 6));
    EXPECT_NEAR(Now() - start, 1.0 + 2.0 + 1.0, 2.5 * kFrame) << "the empty node's 2 s, then the second's 1 s";
    EXPECT_TRUE(Errors().empty());
}

// ---- the crossing button

// The counts it logs for presses at given gaps: the first press of the level is quick (the
// clock starts at 0); 0.5 s apart they run 1 to 9 and wrap to 0; a gap over 1 s gives 0.
TEST_F(L035ScenarioTest, ButtonLogsItsQuickPressCounts) {
    struct Case {
        const char* name;
        std::vector<double> gaps;  // seconds before each press (the first from the button's start)
        std::vector<int> counts;
    };
    const Case cases[] = {
        {"the first press of the level", {0.2}, {1}},
        {"presses 0.5 s apart", {0.2, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
        {"a gap over 1 s", {0.2, 0.5, 1.2, 0.5}, {1, 2, 0, 1}},
    };
    Load();
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts as the level does: the clock at 0, no count, no press running.
        ASSERT_TRUE(StepUntil([&] { return !button->isPressing; }, 1));
        if (!first) {
            button->timeSinceLastClick = 0.0f;
            button->rapidClickCount = 0;
        }
        first = false;
        const size_t before = ButtonCounts().size();
        StepSeconds(c.gaps[0] - button->timeSinceLastClick);
        button->ClickWaitButton();
        for (size_t i = 1; i < c.gaps.size(); ++i) {
            StepSeconds(c.gaps[i]);
            button->ClickWaitButton();
        }
        const auto all = ButtonCounts();
        EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(before), all.end()), c.counts);
    }
}

// A press during the 0.4 s animation is ignored and does not reset the clock: the next press,
// 1.1 s after the first, is slow. The cap goes to its pressed-in place and back.
TEST_F(L035ScenarioTest, ButtonIgnoresAPressDuringItsAnimationWithoutResettingTheClock) {
    Load();
    StepSeconds(1.5);
    button->ClickWaitButton();
    EXPECT_EQ(ButtonCounts(), std::vector<int>{0});
    StepSeconds(0.2);
    EXPECT_NEAR(button->buttonBody->localPosition().magnitude(), 0.0f, 1e-3f) << "pressed in";
    button->ClickWaitButton();
    EXPECT_EQ(ButtonCounts().size(), 1u) << "not logged";
    StepSeconds(0.25);
    EXPECT_FALSE(button->isPressing);
    EXPECT_NEAR((button->buttonBody->localPosition() - Scenes::L035::kButtonCapRest).magnitude(), 0.0f, 1e-3f) << "back at rest";
    StepSeconds(0.65);
    button->ClickWaitButton();
    EXPECT_EQ(ButtonCounts(), (std::vector<int>{0, 0})) << "1.1 s after the first press";
}

// A button without its cap warns once that a press moves nothing, and still holds each press
// for the cap's 0.4 s: a press inside them is neither counted nor logged, one after is.
TEST_F(L035ScenarioTest, ButtonWithoutItsCapWarnsOnceAndStillHoldsEachPress) {
    engine::LogCapture log;
    Load([] {
        auto* b = engine::FindObjectOfType<WaitButton>();
        ASSERT_NE(b, nullptr);
        b->buttonBody = nullptr;
    });
    auto warnings = [&] {
        size_t n = 0;
        for (const auto& text : log.Texts(engine::LogType::Warning)) n += text.find("WaitButton: WaitButton has no button body") != std::string::npos;
        return n;
    };
    EXPECT_EQ(warnings(), 1u) << "at its start";
    button->ClickWaitButton();
    EXPECT_TRUE(button->isPressing);
    StepSeconds(0.3);
    button->ClickWaitButton();
    EXPECT_EQ(ButtonCounts().size(), 1u) << "held: not logged";
    StepSeconds(0.1 + kFrame);
    EXPECT_FALSE(button->isPressing);
    button->ClickWaitButton();
    EXPECT_EQ(ButtonCounts(), (std::vector<int>{1, 2}));
    EXPECT_EQ(warnings(), 1u) << "once";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// ---- the screws

// Ten presses on a screw, each after the last turn ended: the tenth starts the last turn, the
// screw drops 0.5 s later (dynamic, flung at ±[2, 4] along x) and lets its own joint go; presses
// during a turn are not counted, and a dropped screw refuses presses.
TEST_F(L035ScenarioTest, ScrewsDropAfterTheirTenthTurnEachReleasingItsOwnJoint) {
    Load();
    ASSERT_EQ(panel->panelJoints.size(), 3u);
    ASSERT_EQ(panel->screws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("Screw" + std::to_string(i));
        ScrewItem* screw = Screw(i);
        ASSERT_NE(screw, nullptr);
        EXPECT_EQ(panel->screws[i].get(), screw) << "in hierarchy order";
        EXPECT_EQ(screw->boundJoint.get(), panel->panelJoints[i].get()) << "joint i holds screw i";
        ASSERT_TRUE(screw->screwRigidbody);
        EXPECT_TRUE(screw->screwRigidbody->isKinematic());
        const float startZ = screw->transform().localEulerAngles().z;
        double tenth = 0;
        for (int turn = 1; turn <= 10; ++turn) {
            screw->Unscrew();
            EXPECT_EQ(screw->rotateCount, turn);
            tenth = Now();
            StepSeconds(0.25);
            screw->Unscrew();
            EXPECT_EQ(screw->rotateCount, turn) << "a press during the turn is not counted";
            if (turn < 10) StepSeconds(0.26);
        }
        // The drop comes when the last turn has ended: 0.5 s after the tenth press, to a frame.
        StepSeconds(0.5 - kFrame - (Now() - tenth) - 1e-4);
        EXPECT_TRUE(screw->screwRigidbody->isKinematic()) << "not before the last turn has ended";
        EXPECT_TRUE(screw->isRotating);
        EXPECT_TRUE(panel->panelJoints[i]->enabled());
        const std::string dropLine = "ScrewItem: Screw" + std::to_string(i) + " drops out of the panel";
        EXPECT_FALSE(Logged(dropLine));
        ASSERT_TRUE(StepUntil([&] { return !screw->screwRigidbody->isKinematic(); }, 3 * kFrame));
        EXPECT_EQ(LinesWith(dropLine).size(), 1u) << "the drop is logged once, as it happens";
        EXPECT_NEAR(Now() - tenth, 0.5, kFrame + 1e-4);
        EXPECT_FALSE(screw->isRotating);
        EXPECT_NEAR(std::fmod(screw->transform().localEulerAngles().z - startZ + 720.0f, 360.0f), 180.0f, 0.5f)
            << "ten turns of 90 degrees: 900 in all";
        const float vx = screw->screwRigidbody->velocity().x;
        EXPECT_GE(std::fabs(vx), 1.5f);  // gravity adds nothing along x; the body's steps may have slowed it a little
        EXPECT_LE(std::fabs(vx), 4.0f);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(panel->panelJoints[j]->enabled(), j > i) << "joint " << j;
        screw->Unscrew();
        EXPECT_EQ(screw->rotateCount, 10) << "a dropped screw refuses presses";
    }
    StepSeconds(1.0);
    EXPECT_LT(panel->transform().position().y, Scenes::L035::kLightBoxPanel.y - 1.0f) << "no joint left: the panel falls";
    EXPECT_TRUE(Errors().empty());
}

// The drop's velocity, over many draws: (±[2, 4], 0), either side.
TEST_F(L035ScenarioTest, ScrewDropVelocityLiesWithinTwoAndFourEitherWay) {
    Load();
    ScrewItem* screw = Screw(0);
    ASSERT_NE(screw, nullptr);
    bool left = false, right = false;
    for (int i = 0; i < 40; ++i) {
        screw->rotateCount = screw->maxRotateTime - 1;
        screw->Unscrew();
        screw->screwRigidbody->SetBodyType(engine::RigidbodyType2D::Kinematic);
        StepSeconds(0.5 + kFrame);
        const engine::Vector2 v = screw->screwRigidbody->velocity();
        EXPECT_GE(std::fabs(v.x), 2.0f - 1e-4f);
        EXPECT_LE(std::fabs(v.x), 4.0f + 1e-4f);
        (v.x < 0 ? left : right) = true;
    }
    EXPECT_TRUE(left && right);
}

// The screws route played through the input system, as the game plays it: the script's gamepad
// steers the hand to each screw (walk-to) and its space key presses. The button logs 1, 2, 3;
// each screw drops 0.5 s after its tenth press (to a frame) and not before, lets its own joint
// go and falls; the panel, hung by the last screw alone, swings down; with every screw out it
// falls.
TEST_F(L035ScenarioTest, ScrewsRouteTurnsEachScrewOutThroughTheInput) {
    // The game's side of the script's steps: the level's state and its hand.
    struct World : engine::InputScriptWorld {
        L035LevelFlow* flow = nullptr;
        engine::GameObject* hand = nullptr;
        std::shared_ptr<int> entries = std::make_shared<int>(0);
        std::string watched;
        bool IsInState(std::string_view state) override { return flow->IsInState(std::string(state)); }
        void WatchState(std::string_view state) override {
            watched = std::string(state);
            *entries = 0;
            flow->RegisterStateCallback(watched, Codes::Levels::Common::FrameworkContainer::EStateMachineStage::OnEnter,
                                        [weak = std::weak_ptr<int>(entries)] {
                                            if (auto n = weak.lock()) ++*n;
                                        });
        }
        int WatchedStateEntries() override { return *entries; }
        engine::GameObject* MainActor() override { return hand; }
        bool MainActorSteered() override { return hand != nullptr; }
    };
    Load();
    auto world = std::make_shared<World>();
    world->flow = flow;
    world->hand = &hand->gameObject();
    auto player = engine::PlayScript(engine::InputSystem::Current(), 
        engine::InputScript::LoadFile(std::filesystem::path(MOMENTS_SOURCE_DIR) / "tests/levels/L035/screws.txt"));
    player->SetWorld(world);

    ScrewItem* screws[3] = {Screw(0), Screw(1), Screw(2)};
    double dropped[3] = {-1, -1, -1};
    float swing = 0;  // the panel's largest turn while it hangs by the last screw
    const float startAngle = panel->transform().eulerAngles().z;
    // Frame by frame until the script has ended and the last screw has had its time to drop.
    double end = 30;
    while (Now() < end) {
        ASSERT_FALSE(player->failed());
        StepSeconds(kFrame);
        for (int i = 0; i < 3; ++i)
            if (dropped[i] < 0 && !screws[i]->screwRigidbody->isKinematic()) dropped[i] = Now();
        if (dropped[1] >= 0 && dropped[2] < 0) {
            float turn = std::fabs(panel->transform().eulerAngles().z - startAngle);
            if (turn > 180.0f) turn = 360.0f - turn;
            swing = std::max(swing, turn);
        }
        if (player->finished() && end == 30) end = Now() + 0.6;
    }
    ASSERT_TRUE(player->finished()) << "the route's steps ran out of frames";
    EXPECT_EQ(ButtonCounts(), (std::vector<int>{1, 2, 3}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("Screw" + std::to_string(i));
        const auto presses = LinesWith("interacts with [Screw" + std::to_string(i) + "]");
        ASSERT_EQ(presses.size(), 10u);
        EXPECT_EQ(screws[i]->rotateCount, 10) << "every press started a turn";
        ASSERT_GE(dropped[i], 0.0) << "it never dropped";
        EXPECT_NEAR(dropped[i] - presses.back().time, 0.5, kFrame + 1e-4) << "0.5 s after the tenth press";
        EXPECT_FALSE(panel->panelJoints[i]->enabled());
    }
    StepSeconds(1.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(screws[i]->transform().position().y, Scenes::L035::kLightBoxPanel.y - 2.0f) << "Screw" << i << " has fallen";
    EXPECT_GT(swing, 20.0f) << "hung by one screw off its centre, the panel swings down";
    EXPECT_LT(panel->transform().position().y, Scenes::L035::kLightBoxPanel.y - 2.0f) << "no joint left: the panel falls";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Joints and screws paired by order: a panel with more joints than screws, or more screws than
// joints, logs an error naming both counts; the pairs that exist are bound, and a screw without
// a joint still drops, with an error instead of a crash.
TEST_F(L035ScenarioTest, PanelWithUnmatchedJointsAndScrewsLogsAnErrorAndDoesNotCrash) {
    Load();
    struct Case {
        int joints, screws;
    };
    for (const Case c : {Case{3, 2}, Case{1, 2}}) {
        SCOPED_TRACE(std::to_string(c.joints) + " joints, " + std::to_string(c.screws) + " screws");
        auto& go = engine::GameObject::Create("TestPanel");
        go.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
        for (int j = 0; j < c.joints; ++j) go.AddComponent<engine::HingeJoint2D>();
        std::vector<ScrewItem*> screws;
        for (int s = 0; s < c.screws; ++s) {
            auto& child = engine::GameObject::Create("TestScrew" + std::to_string(s), &go.transform());
            child.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
            screws.push_back(&child.AddComponent<ScrewItem>());
        }
        auto& control = go.AddComponent<LightBoxPanelControl>();
        const size_t errors = Errors().size();
        StepSeconds(kFrame);
        ASSERT_EQ(Errors().size(), errors + 1);
        EXPECT_NE(Errors().back().find(std::to_string(c.joints) + " hinge joints and " + std::to_string(c.screws) + " screws"), std::string::npos)
            << Errors().back();
        EXPECT_EQ(screws[0]->boundJoint.get(), control.panelJoints[0].get());
        ScrewItem* last = screws.back();
        if (c.screws > c.joints) {
            EXPECT_FALSE(last->boundJoint) << "a screw past the joints holds none";
            last->rotateCount = last->maxRotateTime - 1;
            last->Unscrew();
            StepSeconds(0.6);
            EXPECT_FALSE(last->screwRigidbody->isKinematic()) << "it drops all the same";
            EXPECT_NE(Errors().back().find("holds no joint"), std::string::npos) << Errors().back();
        }
        engine::Destroy(go);
        StepSeconds(kFrame);
    }
}

// ---- the wire

// The scene's wire: every node hinged, the ends kinematic, the sprites off, the line through the
// nodes; the nodes between the ends hang and swing.
TEST_F(L035ScenarioTest, SceneWireIsAChainHeldAtBothEndsDrawnThroughItsNodes) {
    Load();
    StepSeconds(1.0);
    const auto& nodes = wire->wireNodes;
    ASSERT_EQ(static_cast<int>(nodes.size()), Scenes::L035::kWireNodes);
    auto* line = wire->wireLine.get();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->positionCount(), Scenes::L035::kWireNodes);
    for (size_t i = 0; i < nodes.size(); ++i) {
        auto& node = nodes[i]->gameObject();
        auto* body = node.GetComponent<engine::Rigidbody2D>();
        auto* joint = node.GetComponent<engine::HingeJoint2D>();
        ASSERT_TRUE(body && joint);
        EXPECT_EQ(body->isKinematic(), i == 0 || i + 1 == nodes.size()) << "node " << i;
        EXPECT_EQ(joint->connectedBody(), i == 0 ? nullptr : nodes[i - 1]->gameObject().GetComponent<engine::Rigidbody2D>());
        EXPECT_TRUE(joint->useMotor() && joint->useLimits());
        EXPECT_FLOAT_EQ(joint->motor().motorSpeed, 10000.0f);
        EXPECT_FLOAT_EQ(joint->motor().maxMotorTorque, engine::JointMotor2D{}.maxMotorTorque) << "a new joint's torque";
        EXPECT_FLOAT_EQ(joint->limits().min, -90.0f);
        EXPECT_FLOAT_EQ(joint->limits().max, 90.0f);
        EXPECT_FALSE(node.GetComponent<engine::SpriteRenderer>()->enabled());
        EXPECT_EQ(line->GetPosition(static_cast<int>(i)), nodes[i]->position());
    }
    const engine::Vector3 laid = Scenes::L035::kWireStart + (Scenes::L035::kWireEnd - Scenes::L035::kWireStart) * 0.5f;
    EXPECT_GT((nodes[nodes.size() / 2]->position() - laid).magnitude(), 0.01f) << "the middle has moved";
}

// Wires built here: one child is kinematic, unconnected, one point; two children are both
// kinematic, the second hinged to the first; an end node moved in a frame moves the line's end
// in that frame.
TEST_F(L035ScenarioTest, WireOfOneOrTwoNodesAndAMovedEnd) {
    Load();
    for (int n : {1, 2}) {
        SCOPED_TRACE(std::to_string(n) + " nodes");
        auto& go = engine::GameObject::Create("TestWire");
        go.AddComponent<engine::LineRenderer>();
        std::vector<engine::GameObject*> nodes;
        for (int i = 0; i < n; ++i) {
            auto& node = engine::GameObject::Create("Node" + std::to_string(i), &go.transform());
            node.transform().SetPosition({20.0f + i, 20.0f, 0});
            node.AddComponent<engine::SpriteRenderer>();
            node.AddComponent<engine::Rigidbody2D>();
            nodes.push_back(&node);
        }
        auto& w = go.AddComponent<WireControl>();
        StepSeconds(kFrame);
        ASSERT_EQ(w.wireNodes.size(), static_cast<size_t>(n));
        EXPECT_EQ(w.wireLine->positionCount(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(nodes[i]->GetComponent<engine::Rigidbody2D>()->isKinematic());
            EXPECT_FALSE(nodes[i]->GetComponent<engine::SpriteRenderer>()->enabled());
        }
        EXPECT_EQ(nodes[0]->GetComponent<engine::HingeJoint2D>()->connectedBody(), nullptr);
        if (n == 2) {
            EXPECT_EQ(nodes[1]->GetComponent<engine::HingeJoint2D>()->connectedBody(), nodes[0]->GetComponent<engine::Rigidbody2D>());
        }
        // Moved by a component's Update this frame: the line's end follows in the same frame.
        go.AddComponent<EndMover>().node = &nodes.back()->transform();
        StepSeconds(kFrame);
        EXPECT_EQ(w.wireLine->GetPosition(n - 1), (engine::Vector3{25.0f, 22.0f, 0}));
        engine::Destroy(go);
        StepSeconds(kFrame);
    }
}

// Once the frame splits the page number stands in the road's panel, on the asphalt and the
// crossing's stripes: its ink reads there (a contrast of at least 3 against what its letters
// cover), at both sizes.
TEST_F(L035ScenarioTest, ThePageNumberReadsOnTheRoad) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetResolution(w, h, false);
        Load();
        ToInteraction();
        StepSeconds(3.0);  // the split has settled
        auto* camera = engine::Camera::FindEnabled("Level Main Camera");
        ASSERT_NE(camera, nullptr);
        auto* page = dynamic_cast<engine::WorldText*>(flow->pageText.get());
        ASSERT_NE(page, nullptr);
        EXPECT_GE(testing_support::InkContrastUnderLetters(*page, *camera), 3.0f);
    }
}

}  // namespace

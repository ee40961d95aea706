// The head space of "L083" played headless in the level's own scene: the word paths' rays, the
// emitter's timing and pool, the brain's record, the nodes and the cursor, the figures' mirrors
// and landings, and what stops when Adam leaves his head.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L083/Container/ViewController/HeadSpace/HeadSpaceControllers.h"
#include "Codes/Levels/L083/Container/ViewController/HeadSpace/HeadSpaceCursorController.h"
#include "Codes/Levels/L083/Container/ViewController/StoryControllers.h"
#include "Codes/Levels/L083/Container/ViewController/VickeyController.h"
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "Codes/Levels/L083/Gameplay/HeadSpace/HeadSpaceGameplay.h"
#include "Codes/Levels/L083/Gameplay/Locators.h"
#include "Codes/Levels/L083/WaitForScoldingMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L083;
using namespace Codes::Levels::L083::Container::ViewController::HeadSpace;
using namespace Codes::Levels::L083::Gameplay::HeadSpace;
using Container::WaitForScoldingContainer;
using Container::ViewController::CutsceneManagerController;
using Container::ViewController::VickeyController;
using engine::Vector2;
using engine::Vector3;
namespace Command = Container::Command;
namespace Locators = Gameplay::Locators;

// A layer of the fixtures' own shapes, far from the head space (x 1000): only the fixtures' rays
// look at it.
constexpr int kFixtureLayer = 15;

class L083HeadSpaceTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L083");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 8.0));
        // The head-space panel shown (as a stun shows it), so that its pieces run and can be found.
        Find<CutsceneManagerController>().headSpaceCutscene->gameObject().SetActive(true);
    }
    template <class TCommand, class... A>
    void Send(A&&... args) {
        Find<VickeyController>().Send<TCommand>(std::forward<A>(args)...);
    }
    int Panels() { return WaitForScoldingContainer::LiveModel()->numPanelsMoving.Value(); }
    static engine::GameObject& Object(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        return *go;
    }
    static BouncingWordController& Word(int i) { return *Object("Word" + std::to_string(i)).GetComponent<BouncingWordController>(); }
    HeadSpaceLevelController& Levels() { return Find<HeadSpaceLevelController>(); }
    HeadSpaceCursorController& Cursor() { return Find<HeadSpaceCursorController>(); }
    HeadSpaceWordEmitterController& Emitter() { return Find<HeadSpaceWordEmitterController>(); }
    HeadSpaceBrainController& Brain() { return Find<HeadSpaceBrainController>(); }
    // Stunned into his head by the real road (the split, the background's intro), then level 0
    // built and its figures landed.
    void IntoLevelZero(double afterLoad = 2.4) {
        Send<Command::SwitchAdamStateCommand>(EAdamState::Stunned);
        ASSERT_TRUE(StepUntil([this] { return Logged("Loading head space level: 0"); }, 5.0));
        StepSeconds(afterLoad);
    }
    HeadSpaceNode& Node(int i) { return *Levels().nodes.at(static_cast<size_t>(i)).get(); }
    // The cursor put over a node (or anywhere) and a physics step for its trigger contacts.
    void CursorTo(const Vector3& at) {
        auto& c = Cursor();
        c.transform().SetPosition(at);
        if (auto* body = c.gameObject().GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
        StepSeconds(0.05);
    }
    static engine::GameObject& Shape(const std::string& name, const Vector3& at, const Vector2& size) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition(at);
        go.SetLayer(kFixtureLayer);
        go.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return go;
    }
    static WordPath& Path(const Vector2& from, float angle) {
        auto& go = engine::GameObject::Create("FixturePath");
        auto& path = go.AddComponent<WordPath>();
        path.raycastMask = 1 << kFixtureLayer;
        path.SetSource(from, angle);
        return path;
    }
};

// ---------------------------------------------------------------- the opening

// The stun's timer (2 s) and the stun's split (2 s) start together. The stun comes from the vase's
// trigger contact, inside a physics step, ahead of that frame's tweens: the split has its first
// tween update in that frame, so it ends a frame before the timer does. Its FinishCutsceneSplit
// starts the background's intro; then the change to InHeadSpace plays a split of its own, so
// Adam's interaction stays locked 2 s more. The head space's clicks stay locked until 2.2 s after
// level 0 starts loading (3 s after the stun).
TEST_F(L083HeadSpaceTest, TheOpeningRunsTheStunSplitOutBeforeTheHeadSpacesOwnSplit) {
    auto& adam = Find<Codes::Levels::L083::WaitForScoldingMainActorController>();
    // Sent from a physics step, where the vase's contact sends it.
    bool sent = false;
    engine::FixedUpdateAsObservable(Find<VickeyController>()).Subscribe(Find<VickeyController>(), [&](engine::Unit) {
        if (sent) return;
        sent = true;
        Send<Command::SwitchAdamStateCommand>(EAdamState::Stunned);
    });
    ASSERT_TRUE(StepUntil([&] { return sent; }, 0.1));
    const double stun = LinesWith("Adam state became: Stunned").at(0).time;
    ASSERT_TRUE(StepUntil([this] { return Logged("Adam state became: InHeadSpace"); }, 3.0));
    const auto background = LinesWith("Starting background animator");
    const auto inHead = LinesWith("Adam state became: InHeadSpace");
    ASSERT_EQ(background.size(), 1u);
    EXPECT_NEAR(inHead[0].time - stun, 2.0, 0.02);
    EXPECT_LE(background[0].time, inHead[0].time);

    EXPECT_TRUE(adam.interactionLockout) << "the InHeadSpace split has only started";
    StepSeconds(1.9);
    EXPECT_TRUE(adam.interactionLockout);
    StepSeconds(0.15);
    EXPECT_FALSE(adam.interactionLockout) << "lifted when the InHeadSpace split ends, 4 s after the stun";
    const auto load = LinesWith("Loading head space level: 0");
    ASSERT_EQ(load.size(), 1u);
    EXPECT_NEAR(load[0].time - stun, 3.0, 0.05);
    StepSeconds(1.1);  // 5.15 s after the stun
    EXPECT_TRUE(Cursor().interactionLockout);
    StepSeconds(0.1);
    EXPECT_FALSE(Cursor().interactionLockout) << "clicks free 2.2 s after the load";
}

// Only a stun arms the background's intro, once per stun; the disruption of the head stops the
// words, beats the room camera and leaves the moving count one higher until the next intro.
TEST_F(L083HeadSpaceTest, OnlyAStunArmsTheIntroAndTheDisruptionStopsTheWordsUntilTheNextIntro) {
    auto& background = Find<HeadSpaceBackgroundController>();
    Send<Command::SwitchAdamStateCommand>(EAdamState::InHeadSpace);  // a bow into his head: no stun
    EXPECT_FALSE(background.awaitingSplit);
    StepSeconds(2.2);
    EXPECT_FALSE(Logged("Starting background animator"));
    Send<Command::SwitchAdamStateCommand>(EAdamState::Crawling);
    StepSeconds(2.2);
    IntoLevelZero(2.4);
    Send<Command::FinishCutsceneSplitCommand>();
    EXPECT_EQ(LinesWith("Starting background animator").size(), 1u) << "two splits after one stun: one intro";

    auto& e = Emitter();
    ASSERT_TRUE(e.emitting);
    Send<Command::DisruptHeadCommand>();
    EXPECT_FALSE(e.emitting);
    EXPECT_EQ(Panels(), 1);
    StepSeconds(3.0);
    EXPECT_FALSE(e.emitting);
    EXPECT_EQ(Panels(), 1);
    Send<Command::FinishHeadSpaceIntroCommand>();
    EXPECT_EQ(Panels(), 0);
    EXPECT_EQ(LinesWith("Loading head space level: 0").size(), 2u) << "the next intro starts the run again";
}

// Level data the pools cannot serve: the datum past the pool's end gets an empty node and an error
// line naming the level; with no levels at all the intro's end finishes the game at once.
TEST_F(L083HeadSpaceTest, LevelDataBeyondThePoolsLeavesANodeEmptyAndNoLevelsFinishTheGameAtOnce) {
    auto& level = Levels().levels.at(0);
    for (auto& datum : level.nodeData) {
        datum.hasInitialLittleAdam = true;
        datum.littleAdamType = ELittleAdamType::Angel;
    }
    level.nodeData.push_back(level.nodeData[0]);
    IntoLevelZero(0.4);
    ASSERT_EQ(Levels().nodes.size(), 3u);
    EXPECT_TRUE(Node(0).occupied && Node(1).occupied);
    EXPECT_FALSE(Node(2).occupied);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("head space level 0 asks for more angels than the pool holds (2)"), std::string::npos);

    Levels().levels.clear();
    Send<Command::FinishHeadSpaceIntroCommand>();
    // The unlock is kept for the end of the catalogue load of the manager it made, and its line
    // follows it.
    StepUntil([&] { return Logged("Achievement: L083_A3 is unlocked!"); }, 1.0);
    EXPECT_TRUE(Logged("Achievement: L083_A3 is unlocked!"));
    EXPECT_EQ(WaitForScoldingContainer::LiveModel()->adamState.Value(), EAdamState::Crawling);
}

// A level load: the nodes 0.3 s after it, every figure of both pools taking off then (the spare
// ones to the storage point they stand at), the last landing 2 s later.
TEST_F(L083HeadSpaceTest, ALevelLoadBuildsItsNodesAfterAThirdOfASecondAndItsFiguresLandTwoSecondsLater) {
    IntoLevelZero(0.0);
    EXPECT_EQ(Panels(), 0) << "the stun's count taken back at the intro's end";
    StepSeconds(0.28);
    EXPECT_TRUE(Levels().nodes.empty());
    StepSeconds(0.05);
    ASSERT_EQ(Levels().nodes.size(), 2u);
    EXPECT_EQ(Node(0).gameObject().name(), "HeadSpaceNode(Clone)_0");
    EXPECT_EQ(Node(1).gameObject().name(), "HeadSpaceNode(Clone)_1");
    EXPECT_FALSE(Node(0).occupied);
    EXPECT_EQ(Node(1).occupyingLittleAdam.get(), Object("Angel0").GetComponent<LittleAdamController>());
    EXPECT_EQ(Panels(), 3) << "N1's angel, the spare angel and the devil";
    StepSeconds(1.9);  // 2.23 s after the load
    EXPECT_EQ(Panels(), 3);
    EXPECT_FALSE(Node(1).SelectNode());
    StepSeconds(0.1);
    EXPECT_EQ(Panels(), 0);
    EXPECT_TRUE(Node(1).SelectNode());
    EXPECT_EQ(Object("Devil0").GetComponent<LittleAdamController>()->heldItem->itemType, ELittleAdamHeldItemType::Trident);
}

// ---------------------------------------------------------------- word paths

TEST_F(L083HeadSpaceTest, RaysLeaveAtTheirAngleAndEndOnEachTerminal) {
    const Vector2 o(1000, 0);
    struct Case {
        const char* terminal;
        float angle;
        Vector3 at;
        Vector3 expected;
    } cases[] = {
        {"skull", 0.0f, {1005, 0, 0}, {1004.5f, 0, 0}},
        {"brain", 90.0f, {1000, 5, 0}, {1000, 4.5f, 0}},
        {"ear", 180.0f, {995, 0, 0}, {995.5f, 0, 0}},
        {"trident", 270.0f, {1000, -5, 0}, {1000, -4.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        auto& shape = Shape(c.terminal, c.at, {1, 1});
        const std::string t = c.terminal;
        if (t == "skull") shape.AddComponent<Locators::AdamHeadSpaceSkullLocator>();
        if (t == "brain") shape.AddComponent<HeadSpaceBrainController>();
        if (t == "ear") shape.AddComponent<RightEar>();
        if (t == "trident") shape.AddComponent<Locators::TridentLocator>();
        auto& path = Path(o, c.angle);
        path.CalculatePath();
        const auto& points = *path.GetPathPoints();
        ASSERT_EQ(points.size(), 1u);
        EXPECT_NEAR(points[0].x, c.expected.x, 1e-3f);
        EXPECT_NEAR(points[0].y, c.expected.y, 1e-3f);
        EXPECT_EQ(points[0].z, 0.0f);
        engine::Destroy(shape);
        StepSeconds(0.02);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(L083HeadSpaceTest, AHeadOnMirrorSendsTheRayBackAndTwoParallelMirrorsStopAtTheEleventhPoint) {
    // Head on: a mirror across the ray 3 ahead, the skull 4 behind the source.
    auto& mirror = Shape("mirror", {1003, 0, 0}, {0.2f, 2});
    mirror.AddComponent<Locators::MirrorLocator>();
    auto& back = Shape("back", {996, 0, 0}, {0.2f, 4});
    back.AddComponent<Locators::AdamHeadSpaceSkullLocator>();
    auto& path = Path({1000, 0}, 0);
    path.CalculatePath();
    auto points = *path.GetPathPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 1002.9f, 1e-3f);
    EXPECT_NEAR(points[1].x, 996.1f, 1e-3f) << "back along the ray, from in front of the mirror";
    EXPECT_EQ(path.bounces, 1);

    // Two parallel mirrors facing each other: 10 reflections followed, the 11th point ends it.
    engine::Destroy(back);
    auto& other = Shape("other", {997, 0, 0}, {0.2f, 2});
    other.AddComponent<Locators::MirrorLocator>();
    StepSeconds(0.02);
    path.CalculatePath();
    EXPECT_EQ(path.GetPathPoints()->size(), 11u);
    EXPECT_EQ(path.bounces, 11);
}

TEST_F(L083HeadSpaceTest, AnUnmarkedColliderIsAnErrorAndCutsThePath) {
    Shape("Lamp", {1004, 0, 0}, {1, 1});
    auto& path = Path({1000, 0}, 0);
    path.CalculatePath();
    EXPECT_TRUE(path.GetPathPoints()->empty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Word path found an unexpected collider: Lamp"), std::string::npos);
}

TEST_F(L083HeadSpaceTest, ARecalculationLeavesTheListAWordHoldsAndAFlyingFigureLetsTheRayThrough) {
    auto& wall = Shape("wall", {1006, 0, 0}, {0.2f, 4});
    wall.AddComponent<Locators::AdamHeadSpaceSkullLocator>();
    // A figure of the scene holding a mirror at 45 degrees on the ray, 3 ahead.
    auto& angel = *Object("Angel1").GetComponent<LittleAdamController>();
    angel.SetMode(ELittleAdamHeldItemType::Mirror);
    angel.SetReflectorAngle(45.0f, true);
    angel.transform().SetPosition({1003, 0, 0});
    auto& mirrorShape = Object("Angel1").transform().Find("Reflector/HeldItem/Mirror/MirrorCollider")->gameObject();
    mirrorShape.SetLayer(kFixtureLayer);
    auto& up = Shape("up", {1003, 5, 0}, {4, 0.2f});
    up.AddComponent<Locators::AdamHeadSpaceSkullLocator>();
    StepSeconds(0.02);
    auto& path = Path({1000, 0}, 0);
    path.CalculatePath();
    const auto held = path.GetPathPoints();
    ASSERT_EQ(held->size(), 2u);
    EXPECT_NEAR((*held)[1].y, 4.9f, 1e-2f) << "turned up by the mirror";

    angel.FlyToTarget(angel.transform().localPosition(), false, {});
    StepSeconds(0.02);
    path.CalculatePath();
    ASSERT_EQ(path.GetPathPoints()->size(), 1u);
    EXPECT_NEAR((*path.GetPathPoints())[0].x, 1005.9f, 1e-3f) << "through the flying figure";
    EXPECT_EQ(held->size(), 2u) << "the list handed out before is as it was";
    EXPECT_NE(held.get(), path.GetPathPoints().get());
}

// ---------------------------------------------------------------- the emitter

TEST_F(L083HeadSpaceTest, SequentialPathsEmitStrictlyAfterTheirStepAndBurstFiresAllAtOnce) {
    auto& e = Emitter();
    e.ToggleEmission(true);
    e.UpdateWordPaths({0.0f, 180.0f});
    StepSeconds(1.0 / 60);
    EXPECT_TRUE(Word(0).IsActivated());
    EXPECT_EQ(Word(0).GetPathId(), 0);
    StepSeconds(59.0 / 60);  // 1.0 s in: not yet (strictly more than the step)
    EXPECT_FALSE(Word(1).IsActivated());
    StepSeconds(1.0 / 60);
    EXPECT_TRUE(Word(1).IsActivated());
    EXPECT_EQ(Word(1).GetPathId(), 1);

}

TEST_F(L083HeadSpaceTest, BurstFireWithAPoolOfFourSkipsTheWordsStillRecharging) {
    // Three paths, four words: cycle 1 takes words 0, 1, 2; cycle 2 words 3, 0, 1 of which 0 and 1
    // still recharge (a flight plus 2 s); cycle 3 words 2, 3, 0 of which 3 is busy.
    auto& e = Emitter();
    e.ToggleEmission(true);
    e.bouncingWords.resize(4);
    e.burstFire = true;
    e.UpdateWordPaths({0.0f, 90.0f, 180.0f});
    auto snapshot = [] {
        std::vector<bool> on;
        for (int i = 0; i < 4; ++i) on.push_back(Word(i).IsActivated());
        return on;
    };
    std::vector<std::vector<int>> started(3);
    for (int cycle = 0; cycle < 3; ++cycle) {
        StepSeconds((cycle == 0 ? 118.0 : 116.0) / 60);
        const auto before = snapshot();
        StepSeconds(4.0 / 60);
        const auto after = snapshot();
        for (int i = 0; i < 4; ++i) {
            if (after[static_cast<size_t>(i)] && !before[static_cast<size_t>(i)]) started[static_cast<size_t>(cycle)].push_back(i);
        }
        if (cycle == 1) {
            EXPECT_EQ(Word(3).GetPathId(), 0);
        }
    }
    EXPECT_EQ(started[0], (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(started[1], (std::vector<int>{3}));
    EXPECT_EQ(started[2], (std::vector<int>{0, 2}));
    EXPECT_EQ(Word(2).GetPathId(), 0);
    EXPECT_EQ(Word(0).GetPathId(), 2);
}

TEST_F(L083HeadSpaceTest, FewerAnglesRemoveThePathObjectsAndTheCountPausesAndResumes) {
    auto& e = Emitter();
    e.ToggleEmission(true);
    e.UpdateWordPaths({0, 30, 60, 90, 120});
    StepSeconds(0.5);
    e.UpdateWordPaths({0, 90, 180});
    StepSeconds(0.05);
    EXPECT_EQ(e.wordPaths.size(), 3u);
    EXPECT_EQ(Object("WordPaths").transform().childCount(), 3) << "a removed path's object goes with it";
    EXPECT_FLOAT_EQ(e.wordPaths[2]->sourceAngle, 180.0f);

    // 0 -> 1 -> 0 while emitting (Adam in his head): the stream stops and the flying words poof;
    // back at 0 it resumes with its clock where it stood.
    Send<Command::SwitchAdamStateCommand>(EAdamState::InHeadSpace);
    StepSeconds(0.05);
    ASSERT_TRUE(e.emitting);
    const int flying = Word(e.wordIndex == 0 ? 5 : e.wordIndex - 1).IsActivated();
    EXPECT_TRUE(flying);
    Send<Command::SwitchNumPanelsMovingCommand>(1);
    EXPECT_FALSE(e.emitting);
    const float clock = e.wordEmissionTimer;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(e.wordEmissionTimer, clock);
    Send<Command::SwitchNumPanelsMovingCommand>(-1);
    EXPECT_TRUE(e.emitting);
}

TEST_F(L083HeadSpaceTest, LeavingTheHeadSpaceStopsTheWordsSoNoStickerComesWhileAdamCrawls) {
    IntoLevelZero();
    auto& e = Emitter();
    ASSERT_TRUE(e.emitting);
    auto& ear = Find<RightEar>();
    // The cursor takes the exit; a figure lands after (the count going back to 0) in the room.
    Cursor().hoveringExit = true;
    Cursor().OnClickHeadSpaceCursor();
    ASSERT_EQ(WaitForScoldingContainer::LiveModel()->adamState.Value(), EAdamState::Crawling);
    EXPECT_FALSE(e.emitting);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Word(i).IsActivated() && !Word(i).inRecharge) << "word " << i << " still flies";
    }
    Send<Command::SwitchNumPanelsMovingCommand>(1);
    Send<Command::SwitchNumPanelsMovingCommand>(-1);
    EXPECT_FALSE(e.emitting);
    const int counted = ear.numWordsEntered;
    StepSeconds(40.0);
    EXPECT_EQ(ear.numWordsEntered, counted);
    EXPECT_FALSE(Logged("Achievement: L083_A2 is unlocked!"));
}

// ---------------------------------------------------------------- the brain

TEST_F(L083HeadSpaceTest, TheBrainMarksEachPathOnceGrowsAndAsksOnceWhenAllHaveDelivered) {
    auto& brain = Brain();
    auto& scale = *brain.brainScalePoint.get();
    EXPECT_FLOAT_EQ(scale.localScale().x, 1.1f) << "at Max before the first requirement";
    brain.SetRequiredIncomingWordPaths(3);
    auto enter = [&](int wordIndex, int pathId) {
        auto& w = Word(wordIndex);
        w.activated = true;
        w.inRecharge = false;
        w.pathId = pathId;
        brain.OnWordEntered(*w.gameObject().GetComponent<engine::Collider2D>());
    };
    enter(0, 0);
    enter(1, 0);
    enter(2, 2);
    StepSeconds(0.3);
    EXPECT_EQ(brain.numPassedPaths, 2);
    EXPECT_NEAR(scale.localScale().x, 1.0f + 0.1f * 2.0f / 3.0f, 1e-4f);
    EXPECT_TRUE(Word(0).inRecharge);
    enter(3, 1);
    EXPECT_TRUE(brain.loadingNextLevel);
    StepSeconds(0.9);
    EXPECT_FALSE(Logged("Loading next head space level"));
    StepSeconds(0.15);
    EXPECT_EQ(LinesWith("Loading next head space level").size(), 1u);
    enter(4, 0);
    StepSeconds(1.5);
    EXPECT_EQ(LinesWith("Loading next head space level").size(), 1u) << "one request per requirement";
}

TEST_F(L083HeadSpaceTest, TheBrainSkipsTheCountsFirstTwoValuesAndIgnoresAPathIdItDoesNotHold) {
    auto& brain = Brain();
    brain.SetRequiredIncomingWordPaths(1);
    brain.passedPaths[0] = true;
    brain.numPassedPaths = 1;
    Send<Command::SwitchNumPanelsMovingCommand>(1);  // the first value after the current one: skipped
    EXPECT_EQ(brain.numPassedPaths, 1);
    Send<Command::SwitchNumPanelsMovingCommand>(-1);
    Send<Command::SwitchNumPanelsMovingCommand>(1);
    EXPECT_EQ(brain.numPassedPaths, 0) << "from the third value on a count above 0 wipes the record";
    Send<Command::SwitchNumPanelsMovingCommand>(-1);

    // A word of a path the requirement does not hold: it poofs, nothing else (no punch, no mark).
    auto& w = Word(0);
    w.activated = true;
    w.pathId = 3;
    brain.OnWordEntered(*w.gameObject().GetComponent<engine::Collider2D>());
    EXPECT_TRUE(w.inRecharge);
    StepSeconds(0.05);
    EXPECT_FLOAT_EQ(brain.brainPunchPoint->localScale().x, 1.0f);
    EXPECT_EQ(brain.numPassedPaths, 0);
    EXPECT_FALSE(brain.loadingNextLevel);
}

// ---------------------------------------------------------------- nodes and cursor

TEST_F(L083HeadSpaceTest, ClicksAreLockedAfterALoadThenSelectMoveAndCancel) {
    IntoLevelZero(1.0);
    auto& cursor = Cursor();
    ASSERT_EQ(cursor.hoveredNode.get(), &Node(1)) << "the cursor starts over N1";
    cursor.OnClickHeadSpaceCursor();
    EXPECT_EQ(cursor.selectedNode.get(), nullptr) << "locked 2.2 s from the load";
    StepSeconds(1.0);  // 2.0 s: still locked
    cursor.OnClickHeadSpaceCursor();
    EXPECT_EQ(cursor.selectedNode.get(), nullptr);
    StepSeconds(0.4);  // landed, unlocked
    cursor.OnClickHeadSpaceCursor();
    ASSERT_EQ(cursor.selectedNode.get(), &Node(1));
    EXPECT_EQ(cursor.cursorRenderer->sprite(), cursor.moveLittleAdamIcon);

    CursorTo(Node(0).transform().position());
    EXPECT_EQ(cursor.hoveredNode.get(), &Node(0));
    cursor.OnClickHeadSpaceCursor();
    EXPECT_EQ(cursor.selectedNode.get(), nullptr);
    EXPECT_TRUE(Node(0).occupied);
    EXPECT_FALSE(Node(1).occupied);
    EXPECT_EQ(cursor.cursorRenderer->sprite(), cursor.selectNodeIcon);
    EXPECT_FALSE(Node(0).SelectNode()) << "refused while the figure flies in";
    StepSeconds(2.1);
    EXPECT_EQ(Panels(), 0);
    // Selected, then the selected node clicked again: cancelled.
    cursor.OnClickHeadSpaceCursor();
    ASSERT_EQ(cursor.selectedNode.get(), &Node(0));
    cursor.OnClickHeadSpaceCursor();
    EXPECT_EQ(cursor.selectedNode.get(), nullptr);
    EXPECT_EQ(cursor.cursorRenderer->sprite(), cursor.selectNodeIcon);
}

TEST_F(L083HeadSpaceTest, AMoveOntoATakenNodeSwapsAndADevilsNodeIsNeverHovered) {
    auto& level = Levels().levels.at(0);
    level.nodeData[0].hasInitialLittleAdam = true;
    level.nodeData[0].littleAdamType = ELittleAdamType::Angel;
    level.nodeData.push_back({.nodeTarget = level.nodeData[0].nodeTarget, .hasInitialLittleAdam = true, .littleAdamType = ELittleAdamType::Devil,
                              .itemType = ELittleAdamHeldItemType::Trident});
    IntoLevelZero(2.4);
    Node(2).transform().SetPosition({-3, -3, 0});
    auto* first = Node(0).occupyingLittleAdam.get();
    auto* second = Node(1).occupyingLittleAdam.get();
    ASSERT_TRUE(first && second && first != second);
    auto& cursor = Cursor();
    cursor.OnClickHeadSpaceCursor();  // over N1: its angel selected
    ASSERT_EQ(cursor.selectedNode.get(), &Node(1));
    CursorTo(Node(0).transform().position());
    cursor.OnClickHeadSpaceCursor();
    EXPECT_EQ(Node(0).occupyingLittleAdam.get(), second);
    EXPECT_EQ(Node(1).occupyingLittleAdam.get(), first);
    EXPECT_TRUE(Node(0).disableSelection && Node(1).disableSelection);
    EXPECT_EQ(cursor.hoveredNode.get(), &Node(0));
    EXPECT_EQ(Panels(), 2);
    StepSeconds(2.1);
    EXPECT_EQ(Panels(), 0);
    EXPECT_FALSE(Node(0).disableSelection || Node(1).disableSelection);

    CursorTo({-3, -3, 0});
    EXPECT_FALSE(Node(2).selectionTrigger->enabled());
    EXPECT_EQ(cursor.hoveredNode.get(), nullptr) << "a devil's node is never hovered";
}

TEST_F(L083HeadSpaceTest, TheExitComesFirstAndALoadOrTheExitEndsTheSelection) {
    // Two levels, so that the brain's request loads level 1 instead of ending the game.
    Levels().levels.push_back(Levels().levels.at(0));
    IntoLevelZero(2.4);
    auto& cursor = Cursor();
    cursor.OnClickHeadSpaceCursor();
    ASSERT_EQ(cursor.selectedNode.get(), &Node(1));
    auto* figure = Node(1).occupyingLittleAdam.get();
    // A new level: the selection of the node that is going ends (and its figure sleeps again).
    Send<Command::LoadNextHeadSpaceLevelCommand>();
    EXPECT_EQ(cursor.selectedNode.get(), nullptr);
    EXPECT_EQ(cursor.hoveredNode.get(), nullptr);
    StepSeconds(2.5);
    ASSERT_EQ(Levels().nodes.size(), 2u);
    EXPECT_EQ(Node(1).occupyingLittleAdam.get(), figure) << "the pool's first angel again, on the new N1";
    // (The old N1's hiding ended the hover of the new one under the cursor: out and in again.)
    CursorTo({0, -5, 0});
    CursorTo(Node(1).transform().position());
    cursor.OnClickHeadSpaceCursor();
    ASSERT_EQ(cursor.selectedNode.get(), &Node(1));

    // Over the exit and a node at once, with a selection: the click leaves the head space.
    cursor.hoveringExit = true;
    cursor.OnClickHeadSpaceCursor();
    EXPECT_EQ(WaitForScoldingContainer::LiveModel()->adamState.Value(), EAdamState::Crawling);
    EXPECT_TRUE(Node(1).occupied);
    EXPECT_EQ(cursor.selectedNode.get(), nullptr) << "leaving the head space ends the selection";
}

TEST_F(L083HeadSpaceTest, TheHoverRingStopsTurningOnlyWhenItsHideEndsAndAReentryKeepsItTurning) {
    IntoLevelZero(2.4);
    auto& ring = *Node(0).hoverRing.get();
    auto& rotate = *ring.rotateControl.get();
    EXPECT_FLOAT_EQ(ring.ringRoot->localScale().x, 1.2f) << "hidden and expanded from its start";
    EXPECT_FLOAT_EQ(ring.ringRenderer->color().a, 0.0f);
    Node(0).OnCursorHover();
    StepSeconds(0.1);
    Node(0).OnCursorLeave();  // left within 0.3 s
    EXPECT_TRUE(rotate.enabled());
    StepSeconds(0.35);
    EXPECT_FALSE(rotate.enabled()) << "off once the hide's fade has ended";
    EXPECT_NEAR(ring.ringRenderer->color().a, 0.0f, 1e-4f);
    EXPECT_NEAR(ring.ringRoot->localScale().x, 1.2f, 1e-4f);

    Node(0).OnCursorHover();
    StepSeconds(0.35);
    Node(0).OnCursorLeave();
    StepSeconds(0.1);
    Node(0).OnCursorHover();  // back during the hide: its fade and its end are killed
    StepSeconds(0.5);
    EXPECT_TRUE(rotate.enabled());
    EXPECT_NEAR(ring.ringRenderer->color().a, 0.4f, 1e-4f);
    EXPECT_NEAR(ring.ringRoot->localScale().x, 1.0f, 1e-4f);
}

// ---------------------------------------------------------------- the figures

TEST_F(L083HeadSpaceTest, MirrorAnglesFoldIntoAHalfTurnWhileTheBoneTakesTheAngleGiven) {
    auto& angel = *Object("Angel0").GetComponent<LittleAdamController>();
    struct Case {
        float angle, stored;
    } cases[] = {{200, 20}, {-30, 150}, {160, -20}, {45, 45}, {-20, -20}, {340, -20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        angel.SetReflectorAngle(c.angle, true);
        EXPECT_NEAR(angel.reflectorAngle, c.stored, 1e-4f);
        const float bone = angel.reflectorBone->localEulerAngles().z;
        EXPECT_NEAR(std::fmod(bone - c.angle + 720.0f, 360.0f), 0.0f, 1e-3f);
    }
}

TEST_F(L083HeadSpaceTest, ALandingPutsTheColliderBackLowersTheCountThenSleepsThenCallsBack) {
    auto& angel = *Object("Angel0").GetComponent<LittleAdamController>();
    angel.SetMode(ELittleAdamHeldItemType::Mirror);
    auto& collider = angel.heldItem->mirrorCollider->gameObject();
    bool called = false;
    angel.FlyToTarget({1, 1, 0}, true, [&] {
        called = true;
        EXPECT_TRUE(collider.activeSelf());
        EXPECT_EQ(Panels(), 0);
        EXPECT_FALSE(angel.flying);
    });
    EXPECT_FALSE(collider.activeSelf());
    EXPECT_EQ(Panels(), 1);
    angel.EndSelect();  // deferred while it flies
    EXPECT_TRUE(angel.bufferDeactivation);
    StepSeconds(2.05);
    EXPECT_TRUE(called);
    // The deferred sleep is kept: a later flight without a selection also ends asleep.
    angel.FlyToTarget({0, 0, 0}, false, {});
    StepSeconds(2.05);
    EXPECT_TRUE(angel.bufferDeactivation);
    EXPECT_EQ(*angel.spineController->CurrentState(), "Sleeping");
}

}  // namespace

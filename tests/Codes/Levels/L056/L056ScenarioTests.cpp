// Level "L056" played headless and seeded: the claw's rows and grabs, the popcorn pool and its
// count, the butter quadrants, the bucket's presses, the fill height, a time-up inside a game and
// the photographer's walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Debugger/LevelViewCheck.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L056/Container/ViewController/ClawGameController.h"
#include "Codes/Levels/L056/Container/ViewController/PopcornControllers.h"
#include "Codes/Levels/L056/Container/ViewController/TheaterWalkers.h"
#include "Codes/Levels/L056/Container/WaitInTheaterContainer.h"
#include "Codes/Levels/L056/L056LevelFlow.h"
#include "Codes/Levels/L056/TheaterGateMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"

namespace {

using namespace Codes::Levels::L056;
using namespace Codes::Levels::L056::Container;
using namespace Codes::Levels::L056::Container::ViewController;
using Codes::FlowMachine::StateMachineDefaultDefines;

// ---- plain rules

TEST(L056Rules, ARowContainsItsUpperBoundAndNotItsLowerOne) {
    ClawGameLayerData front;
    front.minOffset = 0.0f;
    front.maxOffset = 0.5f;
    ClawGameLayerData back;
    back.minOffset = 0.5f;
    back.maxOffset = 1.0f;
    struct Case {
        float v;
        bool inFront, inBack;
    };
    for (const Case& c : {Case{0.0f, true, false}, Case{0.25f, true, false}, Case{0.5f, true, false}, Case{0.5001f, false, true},
                          Case{1.0f, false, true}}) {
        EXPECT_EQ(front.Contains(c.v), c.inFront) << c.v;
        EXPECT_EQ(back.Contains(c.v), c.inBack) << c.v;
    }
    // A row from 0.2 takes no depth 0: only a row that starts at 0 takes the front-most position.
    ClawGameLayerData later;
    later.minOffset = 0.2f;
    later.maxOffset = 1.0f;
    EXPECT_FALSE(later.Contains(0.0f));
}

TEST(L056Rules, ButterQuadrantsCountTheirUpperBound) {
    const engine::Vector3 up{0, 1, 0}, right{1, 0, 0};
    struct Case {
        engine::Vector3 direction;
        int quadrant;
    };
    for (const Case& c : {Case{{0, 1, 0}, 0}, Case{{1, 1, 0}, 0}, Case{{1, 0, 0}, 0}, Case{{1, -1, 0}, 1}, Case{{0, -1, 0}, 1},
                          Case{{-1, -1, 0}, 2}, Case{{-1, 0, 0}, 2}, Case{{-1, 1, 0}, 3}, Case{{0, 0, 0}, 0}}) {
        engine::Vector3 d = c.direction;
        if (d.magnitude() > 0) d = d / d.magnitude();
        EXPECT_EQ(PopcornController::GetHitQuadrant(up, right, d), c.quadrant) << d.x << "," << d.y;
    }
}

TEST(L056Rules, TheFillHeightIsAFloatDivisionCappedAtFifty) {
    struct Case {
        int count;
        float height;
    };
    for (const Case& c : {Case{0, -1.5f}, Case{24, -0.54f}, Case{25, -0.5f}, Case{50, 0.5f}, Case{80, 0.5f}})
        EXPECT_NEAR(TheaterGateMainActorController::FillHeight(c.count), c.height, 1e-5f) << c.count;
}

// ---- the level

class L056ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L056");
        flow = &Find<L056LevelFlow>();
        ASSERT_TRUE(StepUntil([this] { return flow->IsInState(StateMachineDefaultDefines::Interaction); }, 3.0));
    }
    void Change(GameState target, GameState previous) {
        Command::GameStateChangeCommand command(target, previous);
        WaitInTheaterDatingContainer::Container()->SendCommand(command);
    }
    GameState State() const { return WaitInTheaterDatingContainer::LiveModel()->CurrentGameState.Value(); }
    int Count() const { return WaitInTheaterDatingContainer::LiveModel()->PopcornCount.Value(); }
    void GrabAndCollect(int depthFrames, int sideFrames, const std::string& doll);
    L056LevelFlow* flow = nullptr;
};

TEST_F(L056ScenarioTest, AGameStateChangeIsBusyForASecond) {
    Load();
    Change(GameState::TakePopcornGame, GameState::Normal);
    EXPECT_EQ(State(), GameState::Busy);
    StepSeconds(0.9);
    EXPECT_EQ(State(), GameState::Busy);
    StepSeconds(0.2);
    EXPECT_EQ(State(), GameState::TakePopcornGame);
}

TEST_F(L056ScenarioTest, TheBucketStopsOnlyOnTheReleaseOfTheDirectionThatMovesIt) {
    Load();
    Change(GameState::TakePopcornGame, GameState::Normal);
    StepSeconds(1.2);
    auto& bucket = Find<PopcornBucketController>();
    bucket.OnStartPerformRight(true);
    EXPECT_EQ(bucket.moveDir, BucketMoveDir::Right);
    bucket.OnStartPerformLeft(true);
    EXPECT_EQ(bucket.moveDir, BucketMoveDir::Left);
    bucket.OnStartPerformRight(false);
    EXPECT_EQ(bucket.moveDir, BucketMoveDir::Left);
    StepSeconds(0.3);
    EXPECT_LT(bucket.bucketBody->position().x, bucket.startPosition.x) << "the bucket heads left";
    bucket.OnStartPerformLeft(false);
    EXPECT_EQ(bucket.moveDir, BucketMoveDir::None);
    StepSeconds(0.1);  // the body's last asked-for move lands in the next steps
    const float x = bucket.bucketBody->position().x;
    StepSeconds(0.3);
    EXPECT_NEAR(bucket.bucketBody->position().x, x, 0.05f) << "it stays where it stopped";
}

// S pours butter in the butter game only; its drops are drawn and fall from the spout.
TEST_F(L056ScenarioTest, ButterPoursOnlyInTheButterGameAndItsDropsShow) {
    Load();
    WaitInTheaterDatingContainer::LiveModel()->HasPopcornBucket.SetValue(true);
    Change(GameState::TakePopcornGame, GameState::Normal);
    StepSeconds(1.2);
    auto& bucket = Find<PopcornBucketController>();
    bucket.OnStartPerformDown(true);
    StepSeconds(0.3);
    EXPECT_EQ(engine::GameObject::Find("Drop 1"), nullptr) << "no butter in the catching game";
    Change(GameState::Normal, GameState::TakePopcornGame);
    StepSeconds(1.2);
    Change(GameState::PopcornGame, GameState::Normal);
    StepSeconds(1.2);
    ASSERT_EQ(State(), GameState::PopcornGame);
    bucket.OnStartPerformDown(true);
    StepSeconds(0.1);
    engine::GameObject* drop = engine::GameObject::Find("Drop 1");
    ASSERT_NE(drop, nullptr) << "S pours";
    const float startY = drop->transform().position().y;
    auto* look = drop->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(look, nullptr) << "a drop is drawn, not a bare body";
    EXPECT_TRUE(look->enabled());
    EXPECT_TRUE(drop->activeInHierarchy());
    StepSeconds(0.4);
    EXPECT_LT(drop->transform().position().y, startY - 0.5f) << "it falls from the spout";
}

TEST_F(L056ScenarioTest, ThePoolGivesTheOldestPieceBackAndCountsAPieceOnce) {
    Load();
    Change(GameState::TakePopcornGame, GameState::Normal);
    StepSeconds(1.2);
    auto& spawner = Find<PopcornSpawner>();
    spawner.SpawnPopcorn();
    spawner.SpawnPopcorn();
    spawner.SpawnPopcorn();
    ASSERT_EQ(spawner.activePopcorns.size(), 3u);
    ASSERT_EQ(Count(), 3);
    PopcornController* first = spawner.activePopcorns[0].get();
    PopcornController* second = spawner.activePopcorns[1].get();
    spawner.OnDead(second);
    spawner.OnDead(first);
    // The same piece reported again (a second contact in the same step): nothing changes.
    spawner.OnDead(first);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(spawner.pooledPopcorns.size(), 2u);
    spawner.SpawnPopcorn();
    EXPECT_EQ(spawner.activePopcorns.back().get(), second) << "the oldest pooled piece comes back first";
    EXPECT_EQ(Count(), 2);
}

TEST_F(L056ScenarioTest, APieceAtExactlyMinus200StaysInPlay) {
    Load();
    Change(GameState::TakePopcornGame, GameState::Normal);
    StepSeconds(1.2);
    auto& spawner = Find<PopcornSpawner>();
    spawner.SpawnPopcorn();
    spawner.SpawnPopcorn();
    auto* parent = spawner.popcornParent.get();
    ASSERT_NE(parent, nullptr);
    auto* at = spawner.activePopcorns[0].get();
    auto* below = spawner.activePopcorns[1].get();
    for (auto* p : {at, below}) p->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    at->transform().SetPosition(parent->TransformPoint({0, -200.0f, 0}));
    below->transform().SetPosition(parent->TransformPoint({0, -200.5f, 0}));
    spawner.UpdateSpawning(0.0f);
    ASSERT_EQ(spawner.activePopcorns.size(), 1u);
    EXPECT_EQ(spawner.activePopcorns[0].get(), at);
    EXPECT_EQ(Count(), 1);
}

TEST_F(L056ScenarioTest, TwentyButterDropsFillAQuadrantAndNoMore) {
    Load();
    Change(GameState::TakePopcornGame, GameState::Normal);
    StepSeconds(1.2);
    auto& spawner = Find<PopcornSpawner>();
    spawner.SpawnPopcorn();
    auto* piece = spawner.activePopcorns[0].get();
    for (int i = 0; i < 21; ++i) piece->AddButterToQuadrant(2);
    EXPECT_FLOAT_EQ(piece->angleValues[2], 1.0f);
    EXPECT_FLOAT_EQ(piece->angleValues[0], 0.0f);
}

TEST_F(L056ScenarioTest, ATimeUpInAGameGoesBackToTheGateAndMeetsTwoSecondsLater) {
    Load();
    Change(GameState::ClawGame, GameState::Normal);
    StepSeconds(1.2);
    ASSERT_EQ(State(), GameState::ClawGame);
    flow->OnTimeUp();
    EXPECT_EQ(State(), GameState::Busy);
    StepSeconds(1.1);
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_FALSE(Logged("L056: Vickey arrives"));
    StepSeconds(1.0);
    EXPECT_TRUE(Logged("L056: Vickey arrives"));
}

// The wait runs out during a claw turn: the turn still plays out behind the gate scene, but its
// hand-back once the meeting is on changes nothing: no switch, Adam's input stays off and he
// walks on into the projection room.
TEST_F(L056ScenarioTest, AClawTurnEndingAfterTheTimeUpLeavesTheEndingAlone) {
    Load();
    Change(GameState::ClawGame, GameState::Normal);
    StepSeconds(1.2);
    auto& claw = Find<ClawGameController>();
    claw.OnStartPerformInteraction(true);
    StepSeconds(0.5);
    flow->OnTimeUp();
    StepSeconds(1.1);
    ASSERT_EQ(State(), GameState::Normal);
    const size_t switches = LinesWith("L056: game state Busy").size();
    ASSERT_TRUE(StepUntil([&] { return Logged("L056: Adam and Vickey walk into the projection room"); }, 10.0));
    ASSERT_TRUE(StepUntil([&] { return Logged("L056: the claw is back; the turn ends"); }, 10.0));
    StepSeconds(1.2);
    EXPECT_EQ(LinesWith("L056: game state Busy").size(), switches) << "no switch after the wait is over";
    EXPECT_EQ(State(), GameState::Normal);
    auto* adamInput = flow->GetMainActor() ? flow->GetMainActor()->GetInputController() : nullptr;
    ASSERT_NE(adamInput, nullptr);
    EXPECT_FALSE(adamInput->IsInGameInputEnabled()) << "the player does not steer Adam on his walk in";
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState(StateMachineDefaultDefines::End); }, 12.0));
    auto* adam = flow->GetMainActor();
    ASSERT_NE(adam, nullptr);
    ASSERT_NE(adam->projectionRoomPosition.get(), nullptr);
    EXPECT_NEAR(adam->transform().position().x, adam->projectionRoomPosition->position().x, 0.5f) << "Adam is in the projection room";
}

TEST_F(L056ScenarioTest, TheClawMotorsAndOneGrabForATipContactBeforeTheLowering) {
    Load();
    Change(GameState::ClawGame, GameState::Normal);
    StepSeconds(1.2);
    auto& claw = Find<ClawGameController>();
    EXPECT_FLOAT_EQ(claw.closeMotorA.motorSpeed, -300.0f);
    EXPECT_FLOAT_EQ(claw.closeMotorB.motorSpeed, 300.0f);
    EXPECT_FLOAT_EQ(claw.openMotorA.motorSpeed, 300.0f);
    EXPECT_FLOAT_EQ(claw.openMotorB.motorSpeed, -300.0f);
    EXPECT_FLOAT_EQ(claw.openMotorA.maxMotorTorque, 10000.0f);
    claw.OnStartPerformInteraction(true);
    ASSERT_EQ(claw.clawState, ClawState::Down);
    claw.OnClawHit();  // a doll at the tip before the lowering starts
    StepSeconds(9.0);
    EXPECT_EQ(claw.grabsStarted, 1);
    EXPECT_EQ(LinesWith("L056: the claw is back; the turn ends").size(), 1u);
    EXPECT_EQ(State(), GameState::Normal);
}

TEST_F(L056ScenarioTest, ADepthNoRowContainsStillEndsTheTurn) {
    Load();
    Change(GameState::ClawGame, GameState::Normal);
    StepSeconds(1.2);
    auto& claw = Find<ClawGameController>();
    claw.layerDatas[0].maxOffset = 0.1f;  // a gap from 0.1 to 0.5
    claw.verticalValue = 0.3f;
    ASSERT_EQ(claw.RowAt(0.3f), nullptr);
    claw.OnStartPerformInteraction(true);
    StepSeconds(9.0);
    EXPECT_EQ(claw.grabsStarted, 1);
    EXPECT_EQ(claw.clawState, ClawState::Fixed);
    EXPECT_EQ(State(), GameState::Normal);
}

TEST_F(L056ScenarioTest, ThePhotographersWalks) {
    Load();
    auto& photographer = Find<PhotographerController>();
    // A path without waypoints is two points: the path's own place, then the spot.
    engine::GameObject& pathObject = engine::GameObject::Create("BarePath");
    pathObject.transform().SetPosition({1, 2, 0});
    auto& bare = pathObject.AddComponent<engine::TweenPath>();
    const auto points = WalkPoints(&bare, photographer.standingTransforms[0].get());
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (engine::Vector3{1, 2, 0}));
    // To her own spot: no walk, and still the whole duration before the call back.
    auto* spot = photographer.standingTransforms[1].get();
    photographer.transform().SetPosition(spot->position());
    bool arrived = false;
    photographer.GotoArea(1, 2.0f, [&] { arrived = true; });
    // An equal x faces right.
    ASSERT_NE(photographer.spineController.get(), nullptr);
    EXPECT_EQ(photographer.spineController->FacingDirection(), Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Right);
    StepSeconds(1.9);
    EXPECT_FALSE(arrived);
    StepSeconds(0.2);
    EXPECT_TRUE(arrived);
    engine::Ref<PhotographerController> alive(&photographer);
    photographer.Leave(0.5f);
    StepSeconds(0.7);
    EXPECT_FALSE(alive) << "she is gone at the end of her walk away";
}

// Each game's picture fills the frame: no bare page shows round the claw machine's cabinet or
// the popcorn stand's backdrop.
TEST_F(L056ScenarioTest, EachGameFillsTheFrame) {
    engine::Screen::SetResolution(1280, 720, false);
    for (GameState game : {GameState::ClawGame, GameState::TakePopcornGame, GameState::PopcornGame}) {
        SCOPED_TRACE(static_cast<int>(game));
        Load();
        WaitInTheaterDatingContainer::LiveModel()->HasPopcornBucket.SetValue(true);
        Change(game, GameState::Normal);
        StepSeconds(3.0);
        ASSERT_EQ(State(), game);
        const Codes::Debugger::LevelView view = Codes::Debugger::ReadLevelView();
        engine::FrameRender::Render();
        for (const auto& f : Codes::Debugger::CheckViewPixels(view)) ADD_FAILURE() << f.object << ": " << f.what;
    }
}

// Steers the claw over a doll (up for `depthFrames` frames, right for `sideFrames`), drops it
// and follows the turn: the fingers open going down and close at the bottom, the doll rises in
// the claw, rides back with the carriage, falls down the chute and is collected there.
void L056ScenarioTest::GrabAndCollect(int depthFrames, int sideFrames, const std::string& doll) {
    Load();
    Change(GameState::ClawGame, GameState::Normal);
    StepSeconds(1.2);
    auto& claw = Find<ClawGameController>();
    ASSERT_TRUE(claw.clawHinges.size() == 2 && claw.clawHinges[0] && claw.clawHinges[1]);
    ASSERT_NE(claw.claw.get(), nullptr);
    claw.OnStartPerformUp(true);
    StepSeconds(depthFrames / 60.0);
    claw.OnStartPerformUp(false);
    claw.OnStartPerformRight(true);
    StepSeconds(sideFrames / 60.0);
    claw.OnStartPerformRight(false);
    StepSeconds(0.5);
    claw.OnStartPerformInteraction(true);
    StepSeconds(1.0);
    // Open while it goes down: each finger at its outer limit.
    EXPECT_NEAR(claw.clawHinges[0]->jointAngle(), 60.0f, 3.0f);
    EXPECT_NEAR(claw.clawHinges[1]->jointAngle(), -60.0f, 3.0f);
    ASSERT_TRUE(StepUntil([&] { return Logged("L056: " + doll + " touches the claw's tip"); }, 3.0)) << doll;
    ASSERT_TRUE(StepUntil([&] { return Logged("L056: the claw closes"); }, 1.0));
    StepSeconds(0.8);
    // Closed: the fingers have turned inward, off their open limits.
    EXPECT_LT(claw.clawHinges[0]->jointAngle(), 20.0f);
    EXPECT_GT(claw.clawHinges[1]->jointAngle(), -20.0f);
    engine::GameObject* picked = engine::GameObject::Find(doll);
    ASSERT_NE(picked, nullptr);
    const float startY = picked->transform().position().y;
    // Up with the claw: the doll hangs between the fingers, under the head, all the way.
    ASSERT_TRUE(StepUntil([&] { return Logged("L056: the claw holds " + doll); }, 4.0)) << doll << " was left behind";
    const engine::Vector3 head = claw.claw->position();
    engine::Vector3 at = picked->transform().position();
    EXPECT_GT(at.y, startY + 6.0f);
    EXPECT_NEAR(at.x, head.x, 0.4f);
    EXPECT_NEAR(at.y, head.y - 0.8f, 0.4f);
    // Back over the chute: still in the claw (the carriage's moves carry it).
    ASSERT_TRUE(StepUntil([&] { return claw.transform().localPosition() == claw.originLocalPosition; }, 3.0));
    at = picked->transform().position();
    EXPECT_NEAR(at.x, claw.claw->position().x, 0.4f);
    EXPECT_NEAR(at.y, claw.claw->position().y - 0.8f, 0.4f);
    // Let go over the chute: at its mouth the doll goes behind the chute's front, into it.
    auto* dollLook = picked->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(dollLook, nullptr);
    ASSERT_TRUE(StepUntil([&] { return dollLook->sortingOrder() == -1; }, 1.5)) << doll << " never reached the chute's mouth";
    engine::GameObject* chute = engine::GameObject::Find("l056_claw_chute_dark");
    ASSERT_NE(chute, nullptr);
    auto* chuteLook = chute->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(chuteLook, nullptr);
    EXPECT_EQ(chuteLook->sortingLayerID(), dollLook->sortingLayerID());
    EXPECT_GT(chuteLook->sortingOrder(), dollLook->sortingOrder()) << "the chute is drawn over the doll in its mouth";
    ASSERT_TRUE(StepUntil([&] { return Logged("L056: the claw is back; the turn ends"); }, 2.0));
    EXPECT_TRUE(StepUntil([&] { return Logged("L056: " + doll + " is collected from the chute"); }, 1.0)) << "before the machine is hidden";
    EXPECT_EQ(engine::GameObject::Find(doll), nullptr);
    StepSeconds(1.2);
    EXPECT_EQ(State(), GameState::Normal);
}

// A front-row doll, and a back-row one: the depth easing back to 0 on the way home switches the
// back row off, but not the doll the claw holds.
TEST_F(L056ScenarioTest, TheClawCarriesAFrontRowDollToTheChute) { GrabAndCollect(4, 4, "Doll00"); }
TEST_F(L056ScenarioTest, TheClawCarriesABackRowDollToTheChute) { GrabAndCollect(10, 7, "Doll11"); }

}  // namespace

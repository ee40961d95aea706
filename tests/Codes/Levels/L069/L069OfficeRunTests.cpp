// Level "L069"'s office run played headless and seeded: the course's placement and paths, the run's
// start (two paths, the music a second later, the sticker counted per run), the runner's lanes,
// turns, jump and slide, his contacts and collapse (and the reset of a turn cut short), the chasing
// boss's hold, the obstacles, and the meeting-room door.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/BossRunningController.h"
#include "Codes/Levels/L069/Container/ViewController/OfficeRunGameController.h"
#include "Codes/Levels/L069/DailyMeetingMainActorController.h"
#include "Codes/Levels/L069/Gameplay/OfficeRun/Obstacles.h"
#include "Codes/Levels/L069/Gameplay/OfficeRun/OfficeRunCourse.h"
#include "Codes/Levels/L069/Interaction/MeetingRoomDoorInteractable.h"
#include "Codes/Levels/L069/OfficeRunSubActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/time/Time.h"

namespace {

using namespace Codes::Levels::L069;
using namespace Codes::Levels::L069::Gameplay::OfficeRun;
using Container::DailyMeetingContainer;
using Container::Model::DailyMeetingModel;
using Container::ViewController::OfficeRunGameController;
using engine::Vector3;
using SoundEvent = Codes::Modules::AudioSystem::SoundEventTableDefine;

// A course piece template for the tests: a MapSegUnit of the size, type and height change given.
std::shared_ptr<engine::Prefab> RunTestPiece(const std::string& name, int size, EMapSegType type, int offsetSizeY) {
    // The name alone decides: a piece registered earlier is returned whatever the other arguments
    // are. A name must therefore stand for one size, type and height change throughout, which is
    // why the sizes are part of the names.
    if (auto found = engine::Prefab::Find(name)) return found;
    // Captured by value, so the builder does not depend on this call's arguments when a piece is
    // made from the template later.
    return engine::Prefab::Register(name, [size, type, offsetSizeY](engine::GameObject& root) {
        auto& unit = root.AddComponent<MapSegUnit>();
        unit.size = size;
        unit.type = type;
        unit.offsetSizeY = offsetSizeY;
        root.AddComponent<engine::SortingGroup>();
    });
}

// Compares squared lengths: 1e-6 squared units means the points lie less than 0.001 apart.
bool Near(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-6f; }

// Starts each test in the loaded level's "Interaction" state. Runs are started and ended through
// the model's control type, and most contacts are made by handing a marker's collider straight to
// the runner's trigger handler, so that a test chooses their moment and order itself.
class L069OfficeRunTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L069");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    // Dereferences without a check, so it may be used only once SetUp has loaded the level.
    DailyMeetingModel& Model() { return *DailyMeetingContainer::LiveModel(); }
    // The tests' switch for a run: OfficeRun starts one and WalkSpine ends it.
    void SetControl(EPlayerControlType type) { Model().PlayerControlType.SetValue(type); }
    // A course of its own, away from the scene's: no run starts it.
    OfficeRunGameController& TestCourse() {
        auto& object = engine::GameObject::Create("TestCourse");
        auto& course = object.AddComponent<OfficeRunGameController>();
        // Gives the new component a moment of engine time before the test changes its fields.
        StepSeconds(0.02);
        return course;
    }
    // A marker or obstacle object with a trigger box, for contacts by hand.
    template <class T>
    T& Marker(const std::string& name, const Vector3& at) {
        // The object is placed and given its box before T is added, so T finds both in place from
        // its first moment. The box is what tests pass to the runner as the touched collider.
        auto& object = engine::GameObject::Create(name);
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
        return object.AddComponent<T>();
    }
    // Steps 0.05 s so that the run is under way on return. Tests take the runner's position after
    // this call to place their markers, since he has already moved by then.
    OfficeRunSubActorController& StartRun() {
        SetControl(EPlayerControlType::OfficeRun);
        StepSeconds(0.05);
        return Find<OfficeRunSubActorController>();
    }
};

// ---------------------------------------------------------------- the course

TEST_F(L069OfficeRunTest, PiecesArePlacedAlongTheCourseTurnedByCornersAndRaisedByStairs) {
    auto& course = TestCourse();
    // Away from the origin, so a placement that ignored the start position would show.
    course.startPos = {1, 0, 2};
    auto straight = RunTestPiece("TestStraight1", 1, EMapSegType::Straight, 0);
    auto right = RunTestPiece("TestRightCorner1", 1, EMapSegType::RightCorner, 0);
    auto up = RunTestPiece("TestUp1", 1, EMapSegType::Straight, 1);
    // Pieces are appended from currentEndPos, which has to follow the start position changed
    // above.
    course.currentEndPos = course.startPos;
    struct Step {
        std::shared_ptr<engine::Prefab> piece;
        Vector3 at;
        float yaw;
        EMapDirection after;
    };
    // A piece of size 1 moves the course on by 10 units: z goes 2, 12, 22, then x goes 1, 11, 21,
    // 31. A corner or a stair changes the piece after it, not itself: the stair still lies at
    // height 0 and the next straight at 10.
    const Step steps[] = {
        {straight, {1, 0, 12}, 0, EMapDirection::Front},   // startPos + (0, 0, 10)
        {right, {1, 0, 22}, 0, EMapDirection::Right},      // the corner itself still faces front
        {straight, {11, 0, 22}, 90, EMapDirection::Right},  // along +x from the corner, turned +90
        {up, {21, 0, 22}, 90, EMapDirection::Right},
        {straight, {31, 10, 22}, 90, EMapDirection::Right},  // one floor up
    };
    for (const auto& s : steps) {
        auto* piece = course.AppendSegment(s.piece);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(Near(piece->transform().localPosition(), s.at)) << piece->transform().localPosition().x << ", "
                                                                    << piece->transform().localPosition().y << ", "
                                                                    << piece->transform().localPosition().z;
        // The expected yaw is brought into 0 to 360 first, so a left turn's -90 would be compared
        // as 270.
        EXPECT_NEAR(piece->transform().localEulerAngles().y, std::fmod(s.yaw + 360.0f, 360.0f), 1e-3f);
        EXPECT_EQ(course.currentDirection, s.after);
    }
    // Newer pieces are drawn behind older ones.
    for (std::size_t i = 0; i < course.currentMap.size(); ++i) EXPECT_EQ(course.currentMap[i]->SortingOrder(), -static_cast<int>(i));
}

TEST_F(L069OfficeRunTest, APathLaysStraightsUntilTwiceTheirSizesReachTheDrawnLength) {
    auto& course = TestCourse();
    // The four closing lists share one piece, so whichever way a path ends, it adds exactly one
    // piece and only the straights vary.
    course.upMapSegList = course.downMapSegList = course.leftMapSegList = course.rightMapSegList = {
        RunTestPiece("TestUp1", 1, EMapSegType::Straight, 1)};
    struct Case {
        int size, minLength, maxLength, straights;
    };
    // The maximum is left out of the draw: 8 to 9 draws 8.
    const Case cases[] = {{1, 8, 9, 4}, {2, 8, 9, 2}, {1, 11, 12, 6}, {1, 0, 1, 0}};
    // Traced: with size 1 and length 8, three straights give 6 and the fourth gives 8, which stops
    // it. Size 2 counts 4 a piece and needs two. Length 11 is missed by five straights (10) and
    // passed by six (12). Length 0 needs none.
    for (const auto& c : cases) {
        // Packs both values into one number for the failure message: 208 is size 2 with minimum 8.
        SCOPED_TRACE(c.size * 100 + c.minLength);
        course.straightMapSegList = {RunTestPiece("TestStraight" + std::to_string(c.size), c.size, EMapSegType::Straight, 0)};
        course.segLengthCountInOnePath = {c.minLength, c.maxLength};
        // Emptied so that the last entry can only be the path about to be made.
        course.segCountInPathList.clear();
        course.CreateNextPath();
        // One more than the straights, for the piece that closes the path.
        EXPECT_EQ(course.segCountInPathList.back(), c.straights + 1);
    }
    // The default range draws 8 to 11: 4 to 6 straights of size 1.
    course.straightMapSegList = {RunTestPiece("TestStraight1", 1, EMapSegType::Straight, 0)};
    course.segLengthCountInOnePath = {8, 12};
    // The length is drawn at random, so the range is checked over many paths: the lengths 8, 9, 10
    // and 11 need 4, 5, 5 and 6 straights, and the closing piece makes that 5 to 7.
    for (int i = 0; i < 40; ++i) {
        course.segCountInPathList.clear();
        course.CreateNextPath();
        EXPECT_GE(course.segCountInPathList.back(), 5);
        EXPECT_LE(course.segCountInPathList.back(), 7);
    }
}

TEST_F(L069OfficeRunTest, ARunStartsWithTwoPathsAndRecyclesTheStartPiecesAtTheFifth) {
    auto& course = Find<OfficeRunGameController>();
    StartRun();
    EXPECT_EQ(course.segCountInPathList.size(), 2u);
    const Vector3 firstAt = course.currentMap.front()->transform().localPosition();
    EXPECT_TRUE(Near(firstAt, course.startPos + Vector3{0, 0, 10}));
    // The run itself laid paths 1 and 2. The start pieces must still be shown before paths 3, 4
    // and 5 are made, and it is making the fifth that hides them.
    for (int path = 3; path <= 5; ++path) {
        EXPECT_FALSE(course.isInitialMapHidden) << "before path " << path;
        for (auto& piece : course.initialMapSegList) EXPECT_TRUE(piece->gameObject().activeSelf());
        course.CreateNextPath();
    }
    EXPECT_TRUE(course.isInitialMapHidden);
    // Five paths were made and one has been dropped from the list, which leaves four.
    EXPECT_EQ(course.segCountInPathList.size(), 4u);
    for (auto& piece : course.initialMapSegList) EXPECT_FALSE(piece->gameObject().activeSelf());
    // A second run rebuilds from the start, facing front, with the start pieces shown again.
    SetControl(EPlayerControlType::WalkSpine);
    // Lets the end of the first run take effect before the next one is started.
    StepSeconds(0.05);
    StartRun();
    EXPECT_EQ(course.segCountInPathList.size(), 2u);
    EXPECT_FALSE(course.isInitialMapHidden);
    // The same place as in the first run, so the end position was put back to the start and not
    // carried on from the old course.
    EXPECT_TRUE(Near(course.currentMap.front()->transform().localPosition(), firstAt));
    for (auto& piece : course.initialMapSegList) EXPECT_TRUE(piece->gameObject().activeSelf());
}

TEST_F(L069OfficeRunTest, TheRunsMusicComesASecondAfterEachStart) {
    // Taken before the run starts, because StartRun itself uses up 0.05 s of the second being
    // measured.
    const double first = Now();
    StartRun();
    StepSeconds(1.2);
    // Ends the first run after its music has come, so the second start has to bring a sound of its
    // own.
    SetControl(EPlayerControlType::WalkSpine);
    StepSeconds(0.5);
    const double second = Now();
    StartRun();
    StepSeconds(1.2);
    // Holds the times of both runs, oldest first, since the record is not cleared between them.
    const auto times = SoundTimes(SoundEvent::L069_Music_OfficeRun);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0] - first, 1.0, 0.1);
    EXPECT_NEAR(times[1] - second, 1.0, 0.1);
}

TEST_F(L069OfficeRunTest, TheRunsStickerCountsOneRunOnlyAndComesOnce) {
    auto& course = Find<OfficeRunGameController>();
    // Shortened to two seconds so that the runs below can stay under it or pass it quickly.
    course.achievementTime = 2.0f;
    StartRun();
    StepSeconds(1.5);
    SetControl(EPlayerControlType::WalkSpine);
    StepSeconds(1.0);
    EXPECT_FALSE(Logged("L069_A1")) << "nothing counts outside the run";
    StartRun();
    // With StartRun's 0.05 s each run has lasted 1.55 s. Together that is 3.1 s, over the two
    // seconds, so a count carried over from the first run would unlock the sticker here.
    StepSeconds(1.5);
    EXPECT_FALSE(Logged("L069_A1")) << "two short runs do not add up";
    // Takes the second run to 2.25 s, past the limit in one go.
    StepSeconds(0.7);
    EXPECT_EQ(LinesWith("Achievement: L069_A1 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L069_A1"));
    SetControl(EPlayerControlType::WalkSpine);
    StepSeconds(0.1);
    StartRun();
    // A third run passes the limit as well, yet the log must still hold the one line.
    StepSeconds(2.5);
    EXPECT_EQ(LinesWith("Achievement: L069_A1 is unlocked!").size(), 1u);
}

// ---------------------------------------------------------------- the runner

TEST_F(L069OfficeRunTest, LanesMoveOneStepTowardsThePressedSideAndStopAtTheOuterOnes) {
    auto& runner = StartRun();
    struct Press {
        bool left;
        EOfficeRunLaneType lane;
        float x;
    };
    // Two presses to the left show the stop at -3, then three to the right cross the middle and
    // stop at 3. Neighbouring lanes lie 3 units apart.
    const Press presses[] = {{true, EOfficeRunLaneType::Left, -3},   {true, EOfficeRunLaneType::Left, -3},
                             {false, EOfficeRunLaneType::Middle, 0}, {false, EOfficeRunLaneType::Right, 3},
                             {false, EOfficeRunLaneType::Right, 3},  {true, EOfficeRunLaneType::Middle, 0}};
    for (const auto& p : presses) {
        if (p.left) runner.OnStartPerformLeft(true);
        else runner.OnStartPerformRight(true);
        // The lane changes with the press itself, while the body needs time to slide over; its
        // place is therefore read only after the step below.
        EXPECT_EQ(runner.currentLane, p.lane);
        StepSeconds(0.3);
        EXPECT_NEAR(runner.adamHorizontalRoot->localPosition().x, p.x, 1e-3f);
    }
}

TEST_F(L069OfficeRunTest, ATurnPressedOnTheBufferMarkerStartsOnTheCorner) {
    auto& runner = StartRun();
    const Vector3 ahead = runner.transform().position() + Vector3{0, 0, 3};
    // The markers lie 3 and 5 units ahead, but he does not have to reach them: both contacts are
    // made by hand with no step in between, so he is still where the run left him.
    auto& buffer = Marker<TurnTrigger>("RightBuffer", ahead);
    buffer.type = ETurnTriggerType::RightTurnTrigger;
    buffer.isBufferTrigger = true;
    auto& corner = Marker<TurnTrigger>("RightCorner", ahead + Vector3{0, 0, 2});
    corner.type = ETurnTriggerType::RightTurnTrigger;
    runner.OnBodyTriggerEnter(*buffer.gameObject().GetComponent<engine::Collider>());
    // The opposite side on the buffer changes lane instead.
    runner.OnStartPerformLeft(true);
    EXPECT_EQ(runner.currentLane, EOfficeRunLaneType::Left);
    EXPECT_FALSE(runner.hasBufferedTurn);
    // On the buffer marker a press to the corner's own side is only remembered; the turn waits for
    // the corner marker.
    runner.OnStartPerformRight(true);
    EXPECT_TRUE(runner.hasBufferedTurn);
    EXPECT_EQ(runner.currentLane, EOfficeRunLaneType::Left) << "the buffered press changes nothing else";
    runner.OnBodyTriggerEnter(*corner.gameObject().GetComponent<engine::Collider>());
    EXPECT_TRUE(runner.isTurning) << "the turn starts on contact, without a further press";
    EXPECT_FALSE(runner.hasBufferedTurn);
    // The corner is given up as soon as its turn starts, so a later press cannot use it again.
    EXPECT_EQ(runner.currentTurnTrigger.get(), nullptr);
    StepSeconds(0.3);
    EXPECT_FALSE(runner.isTurning);
    // On the corner's line, running on along +x since the turn ended (0.1 s at 10 units a second).
    EXPECT_NEAR(runner.transform().position().z, corner.transform().position().z, 1e-3f);
    // The turn takes 0.2 s of the 0.3 s stepped, and the remaining 0.1 s carries him about one
    // unit along +x.
    EXPECT_NEAR(runner.transform().position().x - corner.transform().position().x, 1.0f, 0.15f);
    EXPECT_NEAR(runner.transform().forward().x, 1.0f, 1e-3f) << "a quarter turn to the right";
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Run_Turn).size(), 1u);
}

TEST_F(L069OfficeRunTest, ACornerPassedWithoutAPressStillTurnsOntoItsMarkerLater) {
    auto& runner = StartRun();
    auto& corner = Marker<TurnTrigger>("LeftCorner", runner.transform().position() + Vector3{0, 0, 1});
    corner.type = ETurnTriggerType::LeftTurnTrigger;
    // No press was buffered, so the contact only arms the corner.
    runner.OnBodyTriggerEnter(*corner.gameObject().GetComponent<engine::Collider>());
    EXPECT_FALSE(runner.isTurning);
    // Half a second at 10 units a second takes him well past the marker, which must stay armed
    // meanwhile.
    StepSeconds(0.5);
    runner.OnStartPerformLeft(true);
    EXPECT_TRUE(runner.isTurning);
    // The press is used up by the turn and does not change the lane too.
    EXPECT_EQ(runner.currentLane, EOfficeRunLaneType::Middle);
    StepSeconds(0.3);
    // He is brought back onto the corner's line although he had run past it.
    EXPECT_NEAR(runner.transform().position().z, corner.transform().position().z, 1e-3f);
    EXPECT_NEAR(runner.transform().forward().x, -1.0f, 1e-3f);
    // Touched again (a lane change crossing its marker after the turn), the used corner arms
    // nothing: the press changes lane instead of carrying him back onto it.
    runner.OnBodyTriggerEnter(*corner.gameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(runner.currentTurnTrigger.get(), nullptr);
    runner.OnStartPerformLeft(true);
    EXPECT_FALSE(runner.isTurning);
    EXPECT_EQ(runner.currentLane, EOfficeRunLaneType::Left);
}

TEST_F(L069OfficeRunTest, TheScenesCornersTurnABufferedPressAndStopAMissedTurnAtTheirWall) {
    auto& course = Find<OfficeRunGameController>();
    // The cases below rely on one corner piece per side, since they make every path end on it.
    ASSERT_EQ(course.leftMapSegList.size(), 1u);
    ASSERT_EQ(course.rightMapSegList.size(), 1u);
    // Copies, because the loop overwrites the course's own lists and the second case still needs
    // the left one.
    const auto left = course.leftMapSegList, right = course.rightMapSegList;
    struct Case {
        bool right;
        const char* line;
        float forwardX;
    };
    const Case cases[] = {{true, "Adam nears a corner: RightTurnTrigger", 1.0f}, {false, "Adam nears a corner: LeftTurnTrigger", -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Every path of this run ends on the scene's corner of that side.
        course.leftMapSegList = course.rightMapSegList = course.upMapSegList = course.downMapSegList = c.right ? right : left;
        // The log covers the whole test, so each case compares with the counts it began with.
        const std::size_t nears = LinesWith(c.line).size(), walls = LinesWith("Adam hits CornerWallObstacle").size();
        auto& runner = StartRun();
        // In the middle lane, clear of the doors and passers-by, up to the first corner's buffer.
        ASSERT_TRUE(StepUntil([&] { return LinesWith(c.line).size() > nears; }, 20.0));
        EXPECT_EQ(runner.gameState, EOfficeRunGameState::Running);
        if (c.right) runner.OnStartPerformRight(true);
        else runner.OnStartPerformLeft(true);
        // The press came on the buffer, before the corner itself, so he must not be turning yet.
        EXPECT_TRUE(runner.hasBufferedTurn);
        EXPECT_EQ(runner.currentLane, EOfficeRunLaneType::Middle);
        ASSERT_TRUE(StepUntil([&] { return runner.isTurning; }, 1.0)) << "the corner marker turns him without a further press";
        // Longer than the 0.2 s turn, and long enough to run clear of the corner's wall.
        StepSeconds(0.5);
        EXPECT_FALSE(runner.isTurning);
        EXPECT_EQ(runner.gameState, EOfficeRunGameState::Running) << "the wall ahead is not touched by a runner who turned";
        EXPECT_NEAR(runner.transform().forward().x, c.forwardX, 1e-3f);
        // The next corner, passed without a press, ends the run on the wall straight ahead.
        ASSERT_TRUE(StepUntil([&] { return runner.gameState == EOfficeRunGameState::Dead; }, 20.0));
        // One line for the corner he turned at and one for the corner he missed; the corner
        // markers themselves add none.
        EXPECT_EQ(LinesWith(c.line).size(), nears + 2);
        EXPECT_EQ(LinesWith("Adam hits CornerWallObstacle").size(), walls + 1);
        EXPECT_EQ(Model().SplitScreenType.Value(), ESplitScreenType::MainView);
        // The boss takes him back into the meeting before the next run.
        ASSERT_TRUE(StepUntil([&] { return Model().PlayerControlType.Value() == EPlayerControlType::WalkSpine; }, 30.0));
    }
}

TEST_F(L069OfficeRunTest, AJumpNeedsTheGroundButASlideReplacesAJumpInTheAir) {
    auto& runner = StartRun();
    auto& vertical = *runner.adamVerticalRoot;
    struct Case {
        float y;
        bool jumps;
    };
    // Being on the ground is judged by height: 0.6 is too high, while -3, the height of a slide,
    // still counts. The refused case comes first, so the jump of the second one is still running
    // for the checks after the loop.
    for (const Case c : {Case{0.6f, false}, Case{-3.0f, true}}) {
        SCOPED_TRACE(c.y);
        // Set by hand so that the height is the only thing that differs between the cases.
        runner.actionState = EOfficeRunAdamActionState::Running;
        vertical.SetLocalPosition({0, c.y, 0});
        runner.OnStartPerformUp(true);
        EXPECT_EQ(runner.actionState == EOfficeRunAdamActionState::Jumping, c.jumps);
    }
    // High enough by now to prove that the slide below starts in the air.
    StepSeconds(0.3);
    EXPECT_GT(vertical.localPosition().y, 1.0f);
    runner.OnStartPerformDown(true);
    EXPECT_EQ(runner.actionState, EOfficeRunAdamActionState::Sliding);
    StepSeconds(0.3);
    // A jump sequence still running would move the same root and pull it away from the slide's
    // height.
    EXPECT_NEAR(vertical.localPosition().y, -3.0f, 1e-3f) << "the jump's sequence was killed";
    // The slide ends by itself within this second, bringing back both the height and the running
    // state.
    StepSeconds(1.0);
    EXPECT_NEAR(vertical.localPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(runner.actionState, EOfficeRunAdamActionState::Running);
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Run_Land).size(), 0u) << "the cut jump never landed";
}

TEST_F(L069OfficeRunTest, LettingGoOfDownPlaysItsSoundInAnyState) {
    auto& runner = StartRun();
    runner.OnStartPerformDown(false);
    runner.gameState = EOfficeRunGameState::Dead;
    runner.OnStartPerformDown(false);
    // A press while dead does nothing, unlike the two releases above, one while running and one
    // while dead, which make up the two sounds counted below.
    runner.OnStartPerformDown(true);
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Run_SlideRelease).size(), 2u);
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Run_Slide).size(), 0u) << "no slide while dead";
}

TEST_F(L069OfficeRunTest, ACollapseInATurnOrAClimbDoesNotLeaveTheNextRunStandingStill) {
    // Each case starts a move whose killed tween never completes; the next run must still move.
    enum class Move { Turn, Climb };
    for (const Move move : {Move::Turn, Move::Climb}) {
        SCOPED_TRACE(move == Move::Turn ? "turn" : "climb");
        auto& runner = StartRun();
        // Kept for the checks after the branch: the camera must go off with the next run, and the
        // marker has to be destroyed before it.
        engine::VirtualCamera* camera = nullptr;
        engine::GameObject* mark = nullptr;
        if (move == Move::Turn) {
            auto& corner = Marker<TurnTrigger>("RightCorner", runner.transform().position() + Vector3{0, 0, 1});
            corner.type = ETurnTriggerType::RightTurnTrigger;
            runner.OnBodyTriggerEnter(*corner.gameObject().GetComponent<engine::Collider>());
            // A turn needs the contact and then a press; the climb below starts on contact alone.
            runner.OnStartPerformRight(true);
            camera = runner.turnCamera.get();
            mark = &corner.gameObject();
        } else {
            auto& top = engine::GameObject::Create("StairTop");
            top.transform().SetPosition(runner.transform().position() + Vector3{0, 10, 10});
            auto& stair = Marker<ClimbTrigger>("StairFoot", runner.transform().position());
            // Set before the contact, because the climb heads for this target as soon as the
            // marker is touched.
            stair.climbTarget = &top.transform();
            runner.OnBodyTriggerEnter(*stair.gameObject().GetComponent<engine::Collider>());
            camera = runner.climbUpCamera.get();
            mark = &stair.gameObject();
        }
        ASSERT_TRUE(runner.isTurning || runner.isClimbing);
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(camera->gameObject().activeSelf());
        // Well inside the 0.2 s of a turn, so the collapse cuts the move before it can complete.
        StepSeconds(0.05);
        // Left at its default the obstacle is fatal; the tests that want a stumble set isFatal to
        // false.
        auto& wall = Marker<BaseObstacleDetector>("FatalWall", runner.transform().position());
        runner.OnBodyTriggerEnter(*wall.gameObject().GetComponent<engine::Collider>());
        EXPECT_EQ(runner.gameState, EOfficeRunGameState::Dead);
        EXPECT_EQ(Model().SplitScreenType.Value(), ESplitScreenType::MainView);
        const auto stopped = runner.transform().position();
        StepSeconds(0.5);
        EXPECT_TRUE(Near(runner.transform().position(), stopped)) << "the killed move stops where it is";
        // The flags are still set because a killed tween does not run the completion that clears
        // them. Starting a run must therefore clear them itself, or the runner would never move
        // on.
        EXPECT_TRUE(runner.isTurning || runner.isClimbing) << "its completion never ran";
        // The markers go, so the next run starts on a clear floor.
        engine::Destroy(mark);
        engine::Destroy(&wall.gameObject());
        SetControl(EPlayerControlType::WalkSpine);
        StepSeconds(0.05);
        StartRun();
        EXPECT_FALSE(runner.isTurning);
        EXPECT_FALSE(runner.isClimbing);
        EXPECT_FALSE(camera->gameObject().activeSelf()) << "the move's camera goes with it";
        const float z = runner.transform().position().z;
        StepSeconds(0.5);
        // Half a second at 10 units a second is 5 units; a flag left over from the killed move
        // would leave this near zero.
        EXPECT_NEAR(runner.transform().position().z - z, 5.0f, 0.3f) << "the new run moves at its speed";
        SetControl(EPlayerControlType::WalkSpine);
        StepSeconds(0.05);
    }
}

TEST_F(L069OfficeRunTest, AStumbleCollapsesAdamOnlyWhileTheBossIsStillClose) {
    auto& boss = Find<Container::ViewController::BossRunningController>();
    struct Case {
        double after;
        bool collapses;
    };
    for (const Case c : {Case{9.9, true}, Case{10.1, false}}) {
        SCOPED_TRACE(c.after);
        auto& runner = StartRun();
        // Off and on again, so that the value really changes whatever it was before, which
        // restarts the boss's hold from zero.
        Model().IsBossCatchingUp.SetValue(false);
        Model().IsBossCatchingUp.SetValue(true);
        EXPECT_FLOAT_EQ(boss.holdTimer, 0.0f);
        // The hold lasts ten seconds: a stumble at 9.9 s finds the boss still close, one at 10.1 s
        // finds him fallen back.
        StepSeconds(c.after);
        auto& person = Marker<BaseObstacleDetector>("Bypasser", runner.transform().position());
        person.isFatal = false;
        runner.OnBodyTriggerEnter(*person.gameObject().GetComponent<engine::Collider>());
        // The obstacle is not fatal in either case, so a collapse can only come from the boss
        // being close.
        EXPECT_EQ(runner.gameState == EOfficeRunGameState::Dead, c.collapses);
        EXPECT_TRUE(Model().IsBossCatchingUp.Value()) << "a stumble brings the boss close";
        SetControl(EPlayerControlType::WalkSpine);
        StepSeconds(0.05);
    }
    EXPECT_EQ(LinesWith("Adam hits Bypasser").size(), 2u);
}

TEST_F(L069OfficeRunTest, EveryMarkerOnATouchedObjectActsAndNothingActsOnceAdamIsDown) {
    auto& course = Find<OfficeRunGameController>();
    auto& runner = StartRun();
    // With the boss fallen back, the stumble below costs no more than the stumble and the run goes
    // on.
    Model().IsBossCatchingUp.SetValue(false);
    // One object carries three kinds of marker behind a single collider, so one contact must reach
    // each of them and not stop at the first it finds.
    auto& object = engine::GameObject::Create("EverythingAtOnce");
    object.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    object.AddComponent<RenewMapTrigger>();
    auto& door = object.AddComponent<DoorObstacleDetector>();
    door.isFatal = false;
    object.AddComponent<BasePopUpObstacleTrigger>().mainObstacle = &door;
    auto& collider = *object.GetComponent<engine::Collider>();
    // Taken just before the contact, so the growth below belongs to the renew marker.
    const auto paths = course.currentMap.size();
    runner.OnBodyTriggerEnter(collider);
    EXPECT_GT(course.currentMap.size(), paths) << "the renew marker appended a path";
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Obstacle_Door_Open).size(), 1u) << "the pop-up marker opened the door";
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Run_Stumble).size(), 1u);
    EXPECT_FALSE(collider.enabled()) << "the obstacle was hit";
    EXPECT_EQ(runner.gameState, EOfficeRunGameState::Running) << "a stumble with the boss fallen back";
    EXPECT_TRUE(Model().IsBossCatchingUp.Value());
    // A fatal hit: down, and from then on contacts are ignored.
    auto& wall = Marker<BaseObstacleDetector>("FatalWall", runner.transform().position());
    runner.OnBodyTriggerEnter(*wall.gameObject().GetComponent<engine::Collider>());
    ASSERT_EQ(runner.gameState, EOfficeRunGameState::Dead);
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Music_Collapse).size(), 1u);
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Run_FatalHit).size(), 1u);
    // Counted after the collapse; a renew marker touched from now on must leave it as it is.
    const auto after = course.currentMap.size();
    auto& renew = Marker<RenewMapTrigger>("Renew", runner.transform().position());
    runner.OnBodyTriggerEnter(*renew.gameObject().GetComponent<engine::Collider>());
    EXPECT_EQ(course.currentMap.size(), after);
}

// The boss's anchor takes the runner's place each step and the runner's trail placement after it:
// it is the trail that shows.
TEST_F(L069OfficeRunTest, TheBossRunsOnAdamsTrailTwentyStepsBehind) {
    auto& runner = StartRun();
    auto& boss = *runner.bossRunningController;
    // The boss measures himself against the runner's own root.
    EXPECT_EQ(boss.adamRoot.get(), &runner.transform());
    // More than the 0.2 s that twenty positions take to gather, so the trail is full when the
    // distance is read.
    StepSeconds(0.5);
    EXPECT_LE(runner.adamPositionCache.size(), static_cast<std::size_t>(runner.maxAdamPosCacheLength));
    // Each step the boss takes the oldest of the last twenty positions: 0.2 s of running behind.
    const float behind = runner.adamVerticalRoot->position().z - boss.transform().position().z;
    // At 10 units a second, 0.2 s of trail is about 2 units; the tolerance allows for a step more
    // or less.
    EXPECT_NEAR(behind, runner.speed * engine::Time::fixedDeltaTime() * static_cast<float>(runner.maxAdamPosCacheLength), 0.15f);
}

// ---------------------------------------------------------------- obstacles

TEST_F(L069OfficeRunTest, APopUpMarkerPopsItsObstacleByItsChance) {
    struct Case {
        float probability;
        bool opens;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.probability);
        // A new door for each case, as the angle left by the first would spoil the second.
        auto& door = Marker<DoorObstacleDetector>("OfficeDoor", {0, 0, 0});
        auto& popUp = Marker<BasePopUpObstacleTrigger>("DoorPopUp", {0, 0, -2});
        popUp.mainObstacle = &door;
        popUp.probability = c.probability;
        // The sounds of the first case stay in the record, so only the growth is compared.
        const auto before = SoundTimes(SoundEvent::L069_Obstacle_Door_Open).size();
        // Repeated to show that chances of 1 and 0 leave nothing to luck. A door already open
        // still sounds at each call, which gives five sounds.
        for (int i = 0; i < 5; ++i) popUp.PopupWithChance();
        StepSeconds(0.3);
        EXPECT_EQ(SoundTimes(SoundEvent::L069_Obstacle_Door_Open).size() - before, c.opens ? 5u : 0u);
        // After 0.3 s the door stands fully open at 110 degrees, or has not moved at all.
        EXPECT_NEAR(door.transform().localEulerAngles().y, c.opens ? 110.0f : 0.0f, 1e-2f);
    }
    // A marker without an obstacle pops nothing up, and says nothing.
    auto& lonely = Marker<BasePopUpObstacleTrigger>("EmptyPopUp", {0, 0, 0});
    lonely.PopupWithChance();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(L069OfficeRunTest, ADoorIsHitOnceAndKnockedShut) {
    auto& door = Marker<DoorObstacleDetector>("OfficeDoor", {0, 0, 0});
    // Gives the door a moment of engine time before it is opened.
    StepSeconds(0.02);
    door.OnPopUp();
    // Long enough for it to open fully, so that the hit has something to shut.
    StepSeconds(0.3);
    door.OnHit();
    EXPECT_FALSE(door.gameObject().GetComponent<engine::Collider>()->enabled()) << "no second contact can come";
    // Being knocked shut is quicker than opening: 0.1 s is enough for the way back to 0.
    StepSeconds(0.1);
    EXPECT_NEAR(door.transform().localEulerAngles().y, 0.0f, 1e-2f);
}

TEST_F(L069OfficeRunTest, PassersByWearOneOfSixSkins) {
    struct Case {
        float r;
        int k;
        bool back;
        const char* skin;
    };
    // The first value picks the sex, male up to and including 0.5 and female above it, the second
    // is the number in the name, and the third adds "_Back". The pair 0.5 and 0.51 checks the
    // border.
    const Case cases[] = {{0.2f, 0, false, "Bypasser_Male_Normal0"},         {0.5f, 2, false, "Bypasser_Male_Normal2"},
                          {0.51f, 1, false, "Bypasser_Female_Normal1"},      {0.9f, 2, true, "Bypasser_Female_Normal2_Back"},
                          {0.0f, 1, true, "Bypasser_Male_Normal1_Back"}};
    for (const auto& c : cases) EXPECT_EQ(SpinePersonObstacleDetector::SkinName(c.r, c.k, c.back), c.skin);
    // Drawn: with three variants, six skins turn up, each with "_Back" when seen from behind.
    std::set<std::string> seen;
    // Two sexes with three variants make six skins. If they are drawn evenly, the chance that 200
    // draws miss one is vanishingly small.
    for (int i = 0; i < 200; ++i) {
        auto& object = engine::GameObject::Create("Bypasser");
        // Kept inactive while its fields are set: the skin is picked on activation, and fields set
        // later would come too late for it.
        object.SetActive(false);
        auto& person = object.AddComponent<SpinePersonObstacleDetector>();
        person.skinCount = 3;
        person.isBack = true;
        object.SetActive(true);
        seen.insert(person.appliedSkin());
        engine::Destroy(&object);
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& skin : seen) EXPECT_TRUE(skin.ends_with("_Back")) << skin;
}

// ---------------------------------------------------------------- the door

TEST_F(L069OfficeRunTest, TheDoorChangesTheMusicAtOnceAndClosesOneAndAHalfSecondsAfterTheCatch) {
    auto& door = Find<Interaction::MeetingRoomDoorInteractable>();
    auto& adam = Find<DailyMeetingMainActorController>();
    const double used = Now();
    door.InteractWith({}, adam.interactableActor.get());
    // Read without a step in between, so both sounds must have come from the call itself.
    const auto opened = SoundTimes(SoundEvent::L069_Door_Open);
    const auto escape = SoundTimes(SoundEvent::L069_Music_Escape);
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(escape.size(), 1u);
    EXPECT_NEAR(opened[0], used, 0.02);
    EXPECT_NEAR(escape[0], used, 0.02) << "the music changes before Adam reaches the door";
    // Adam still has to walk to the door, hence the wait; control and view change once he is
    // through.
    ASSERT_TRUE(StepUntil([this] { return Model().PlayerControlType.Value() == EPlayerControlType::OfficeRun; }, 10.0));
    EXPECT_EQ(Model().SplitScreenType.Value(), ESplitScreenType::OfficeRunView);
    // The meeting's music may have played since the level started, so only one more is asked for.
    const auto meetingBefore = SoundTimes(SoundEvent::L069_Music_Meeting).size();
    const double caught = Now();
    door.Send<Container::Command::BossCatchAdamBackCommand>();
    const auto meeting = SoundTimes(SoundEvent::L069_Music_Meeting);
    ASSERT_EQ(meeting.size(), meetingBefore + 1);
    EXPECT_NEAR(meeting.back(), caught, 0.02);
    // The two steps bracket the delay: nothing has closed by 1.4 s, and by 1.6 s the sound is
    // there.
    StepSeconds(1.4);
    EXPECT_TRUE(SoundTimes(SoundEvent::L069_Door_Close).empty());
    StepSeconds(0.2);
    const auto closed = SoundTimes(SoundEvent::L069_Door_Close);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_NEAR(closed[0] - caught, 1.5, 0.05);
    // Adam walks back in: the sticker, then he walks again.
    ASSERT_TRUE(StepUntil([this] { return Model().PlayerControlType.Value() == EPlayerControlType::WalkSpine; }, 10.0));
    EXPECT_EQ(LinesWith("Achievement: L069_A0 is unlocked!").size(), 1u);
    EXPECT_TRUE(Unlocked("L069_A0"));
    // Caught a second time, he walks back once more: one more line, not one per catch so far.
    SetControl(EPlayerControlType::OfficeRun);
    // Lets the run begin before he is caught again.
    StepSeconds(0.1);
    door.Send<Container::Command::BossCatchAdamBackCommand>();
    ASSERT_TRUE(StepUntil([this] { return Model().PlayerControlType.Value() == EPlayerControlType::WalkSpine; }, 10.0));
    // Time for a surplus line to turn up. One line per catch gives 2 in total; a handler added
    // again at each catch would give 1 + 2 = 3.
    StepSeconds(1.0);
    EXPECT_EQ(LinesWith("Achievement: L069_A0 is unlocked!").size(), 2u);
}

}  // namespace

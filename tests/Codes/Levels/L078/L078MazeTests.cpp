// Level "L078"'s maze chase, played headless on the real scene's copy of the game: the dot runs,
// the turning points' probes, the mode schedule (and a later copy that hears only its own), Adam's
// turns, the ghosts' aim and states, and the main actor after a play.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L078/Container/ViewController/FeverControllers.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "Codes/Levels/L078/Gameplay/FlappyBird.h"
#include "Codes/Levels/L078/Gameplay/PacMan.h"
#include "Codes/Levels/L078/L078LevelFlow.h"
#include "Codes/Levels/L078/WaitFeverMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/GameManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L078;
using namespace Codes::Levels::L078::Container::ViewController;
using namespace Codes::Levels::L078::Gameplay;
using Container::Command::PlayArcadeGameCommand;
using V2 = engine::Vector2;

class L078MazeTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L078");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    Container::WaitFeverContainerUser& User() { return Find<L078LevelFlow>(); }
    void SendPlay(ELevelStage s, bool playing) { User().Send<PlayArcadeGameCommand>(s, playing); }
    // Shows a fresh maze copy and returns its controller (set up in the showing frame).
    PacManGameController* ShowMaze() {
        auto& games = Find<DreamArcadeGamesController>();
        engine::GameObject* copy = games.gameInstances[1].get();
        if (!copy) return nullptr;
        SendPlay(ELevelStage::Dream2, true);
        StepSeconds(0.05);
        return copy->GetComponent<PacManGameController>();
    }
    static PacManTurningPointDetector* Point(const char* name) {
        auto* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<PacManTurningPointDetector>() : nullptr;
    }
    static std::vector<PacManGhostController*> Ghosts(PacManGameController& game) {
        std::vector<PacManGhostController*> out;
        for (auto* g : game.gameObject().GetComponentsInChildren<PacManGhostController>()) out.push_back(g);
        return out;
    }
};

// Dot runs: horizontal runs hold both ends, vertical runs neither; a count below 1 lays none and
// a count of 1 one dot at the start (no division by zero).
TEST_F(L078MazeTest, DotRunsLayTheirDotsEvenlyAndSkipEmptyRuns) {
    Load();
    auto* game = ShowMaze();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->waterDropHolder->childCount(), 13 * 2 + 9 * 2 - 1) << "the ring, less the dot Adam starts on";

    struct Case { bool horizontal; V2 start, end; int n; std::vector<float> along; };
    const Case cases[] = {
        {true, {0, 0}, {4, 0}, 5, {0, 1, 2, 3, 4}},
        {false, {0, 4}, {0, 0}, 3, {3, 2, 1}},
        {true, {0, 0}, {4, 0}, 0, {}},
        {false, {0, 4}, {0, 0}, -2, {}},
        {true, {2, 1}, {9, 1}, 1, {2}},
    };
    for (const auto& c : cases) {
        auto& holder = engine::GameObject::Create("RunHolder");
        auto& from = engine::GameObject::Create("RunFrom");
        auto& to = engine::GameObject::Create("RunTo");
        from.transform().SetPosition({c.start.x, c.start.y, 0});
        to.transform().SetPosition({c.end.x, c.end.y, 0});
        auto& probe = engine::GameObject::Create("RunGame");
        probe.SetActive(false);
        auto& runner = probe.AddComponent<PacManGameController>();
        runner.waterDropPrefab = game->waterDropPrefab;
        runner.waterDropHolder = &holder.transform();
        PacManGameController::WaterDropSpawnInterval run{&from.transform(), &to.transform(), c.n};
        (c.horizontal ? runner.horizontalWaterDropSpawnIntervals : runner.verticalWaterDropSpawnIntervals).push_back(run);
        runner.SpawnWaterDrops();
        ASSERT_EQ(holder.transform().childCount(), static_cast<int>(c.along.size())) << "n " << c.n;
        for (int i = 0; i < holder.transform().childCount(); ++i) {
            const auto p = holder.transform().GetChild(i)->position();
            EXPECT_NEAR(c.horizontal ? p.x : p.y, c.along[static_cast<size_t>(i)], 1e-5) << "n " << c.n << " dot " << i;
            EXPECT_NEAR(c.horizontal ? p.y : p.x, c.start.y * c.horizontal + c.start.x * !c.horizontal, 1e-5);
        }
        engine::Destroy(probe);
        engine::Destroy(holder);
    }
}

// The probes: each corner and junction offers its free ways in the order up, down, left, right;
// a ray whose first hit is an unmarked collider keeps its way.
TEST_F(L078MazeTest, TurningPointsOfferTheirFreeWaysInOrder) {
    Load();
    ASSERT_NE(ShowMaze(), nullptr);
    const V2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
    const std::pair<const char*, std::vector<V2>> table[] = {
        {"TurnTopLeft", {down, right}},          {"TurnTopRight", {down, left}},
        {"TurnBottomLeft", {up, right}},         {"TurnBottomRight", {up, left}},
        {"TurnMiddleLeft", {up, down, left}},    {"TurnMiddleRight", {up, down, right}},
        {"TurnByTheDoor", {left, right}},
    };
    for (const auto& [name, ways] : table) {
        auto* p = Point(name);
        ASSERT_NE(p, nullptr) << name;
        ASSERT_EQ(p->PossibleDirections().size(), ways.size()) << name;
        for (size_t i = 0; i < ways.size(); ++i) EXPECT_TRUE(SameDirection(p->PossibleDirections()[i], ways[i])) << name << " " << i;
    }
    // An unmarked box right above a fresh point on the walls' layer: up stays offered.
    auto* corner = Point("TurnTopLeft");
    auto& box = engine::GameObject::Create("UnmarkedBox");
    box.SetLayer(10);  // the walls' layer
    box.transform().SetPosition(corner->transform().position() + engine::Vector3{0, 0.6f, 0});
    box.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.2f});
    StepSeconds(0.05);
    auto& probeObject = engine::GameObject::Create("ProbePoint");
    probeObject.transform().SetPosition(corner->transform().position());
    auto& probe = probeObject.AddComponent<PacManTurningPointDetector>();
    probe.obstacleLayerMask = 1 << 10;
    probe.ProbeDirections();
    ASSERT_EQ(probe.PossibleDirections().size(), 3u);
    EXPECT_TRUE(SameDirection(probe.PossibleDirections()[0], up)) << "the first hit carries no wall marker";

    // A point walled in on all four sides offers nothing, and says so by its name.
    const engine::Vector3 far{100, 100, 0};
    for (const auto& d : {up, down, left, right}) {
        auto& wall = engine::GameObject::Create("MarkedWall");
        wall.SetLayer(10);
        wall.transform().SetPosition(far + engine::Vector3{d.x, d.y, 0});
        wall.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        wall.AddComponent<ArcadeGameObstacleDetector>();
    }
    StepSeconds(0.05);
    auto& shutObject = engine::GameObject::Create("WalledInPoint");
    shutObject.transform().SetPosition(far);
    auto& shut = shutObject.AddComponent<PacManTurningPointDetector>();
    shut.obstacleLayerMask = 1 << 10;
    std::vector<std::string> warnings;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& l) {
        if (l.type == engine::LogType::Warning) warnings.push_back(l.text);
    });
    shut.ProbeDirections();
    engine::Log::RemoveSink(sink);
    EXPECT_TRUE(shut.PossibleDirections().empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("the turning point WalledInPoint offers no direction"), std::string::npos) << warnings[0];
}

// The mode schedule [7, 20, 7, 20]: Chasing at once, Separating at 7 s, Chasing at 27, Separating
// at 34 and Chasing from 54 on. A finished copy is destroyed with its screen, so a later copy's
// ghosts hear only the later schedule.
TEST_F(L078MazeTest, TheModeScheduleFlipsAndAFinishedCopyFallsSilent) {
    Load();
    auto* game = ShowMaze();
    ASSERT_NE(game, nullptr);
    engine::Ref<PacManGameController> first = game;
    const std::pair<double, EGhostState> timeline[] = {{0.0, EGhostState::Chasing},   {6.9, EGhostState::Chasing},
                                                       {7.1, EGhostState::Separating}, {27.1, EGhostState::Chasing},
                                                       {34.1, EGhostState::Separating}, {54.1, EGhostState::Chasing},
                                                       {80.0, EGhostState::Chasing}};
    // The ghosts wait in the room for at least 16 s; keep them there for the whole schedule.
    for (auto* g : Ghosts(*game)) g->stateTimer.DisposableTimer.Dispose();
    double at = 0.05;
    for (const auto& [t, mode] : timeline) {
        StepSeconds(t + 0.05 - at);
        at = t + 0.05;
        ASSERT_TRUE(first);
        EXPECT_EQ(first->currentGameState, mode) << "at " << t;
    }
    EXPECT_EQ(first->nextDurationIndex, 4);

    // A second play begins while the first copy's schedule would still run.
    SendPlay(ELevelStage::Dream2, false);
    StepSeconds(3.2);
    EXPECT_FALSE(first) << "the played copy is gone with its screen";
    auto* second = ShowMaze();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->currentGameState, EGhostState::Chasing);
}

// Adam: still for 2 s, then off to the left; in a corridor only the reverse counts, inside a
// turning point an offered way is held and taken at its centre (snapped), an unoffered one is
// ignored; a corner without a held turn stops him at its centre and his animation.
TEST_F(L078MazeTest, AdamReversesInCorridorsAndTurnsOnlyAtCentres) {
    Load();
    auto* game = ShowMaze();
    ASSERT_NE(game, nullptr);
    auto* adam = game->PacManPlayer();
    ASSERT_NE(adam, nullptr);
    const auto start = adam->transform().position();
    StepSeconds(1.9);
    EXPECT_NEAR(adam->transform().position().x, start.x, 1e-5) << "no move before 2 s";
    StepSeconds(0.3);
    EXPECT_TRUE(SameDirection(adam->CurrentDirection(), {-1, 0}));
    StepSeconds(0.5);
    ASSERT_EQ(adam->currentTurningPoint.get(), nullptr);
    adam->OnStartPerformUp(true);
    EXPECT_TRUE(SameDirection(adam->CurrentDirection(), {-1, 0})) << "a side press in a corridor is dropped";
    adam->OnStartPerformRight(true);
    EXPECT_TRUE(SameDirection(adam->CurrentDirection(), {1, 0})) << "the reverse is at once";
    adam->OnStartPerformLeft(true);
    // Back along the top row to the door's junction (left, right): an unoffered Down is ignored.
    ASSERT_TRUE(StepUntil([&] { return adam->currentTurningPoint.get() == Point("TurnByTheDoor"); }, 5.0));
    adam->OnStartPerformDown(true);
    EXPECT_TRUE(SameDirection(adam->bufferDirection, {-1, 0}));
    // The top left corner: no turn held, so he stops at its centre.
    ASSERT_TRUE(StepUntil([&] { return SameDirection(adam->CurrentDirection(), {0, 0}); }, 5.0));
    const auto corner = Point("TurnTopLeft")->transform().position();
    EXPECT_NEAR(adam->transform().position().x, corner.x, 1e-5) << "snapped to the centre";
    StepSeconds(0.05);
    EXPECT_EQ(adam->facingState.Value(), AdamPacManController::EFacingState::Stop);
    EXPECT_EQ(adam->adamPacManAnimator->speed(), 0.0f);
    EXPECT_FLOAT_EQ(adam->adamPacManAnimator->transform().parent()->localScale().x, -1.0f) << "the picture keeps its last turn";
    adam->OnStartPerformDown(true);
    StepSeconds(0.1);
    EXPECT_TRUE(SameDirection(adam->CurrentDirection(), {0, -1}));
    EXPECT_EQ(adam->adamPacManAnimator->speed(), 1.0f);
}

// The aim by type, with ties to the earlier way; Pokey aims at Adam only within 10 units.
TEST_F(L078MazeTest, GhostsAimByTheirTypeAndTiesGoToTheEarlierWay) {
    Load();
    auto* game = ShowMaze();
    ASSERT_NE(game, nullptr);
    auto ghosts = Ghosts(*game);
    ASSERT_EQ(ghosts.size(), 4u);
    auto* adam = game->PacManPlayer();
    auto* shadow = game->ShadowGhost();
    ASSERT_NE(shadow, nullptr);
    const V2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
    const std::vector<V2> all{up, down, left, right};
    struct Case { PacManGhostController::EGhostType type; V2 adamAt, adamDir, shadowAt; V2 expect; };
    const Case cases[] = {
        {PacManGhostController::EGhostType::Shadow, {0, 5}, {0, 0}, {0, 0}, up},
        {PacManGhostController::EGhostType::Shadow, {-5, 0}, {0, 0}, {0, 0}, left},
        {PacManGhostController::EGhostType::Shadow, {0, 0}, {0, 0}, {0, 0}, up},  // all four tie
        {PacManGhostController::EGhostType::Speedy, {-1, 0}, {0, -1}, {0, 0}, down},
        {PacManGhostController::EGhostType::Bashful, {0, 1}, {0, 0}, {0, -3}, up},  // F + (F - S) = (0, 5)
        {PacManGhostController::EGhostType::Bashful, {0, 1}, {0, 0}, {0, 5}, down},  // (0, -3)
        {PacManGhostController::EGhostType::Pokey, {3, 0}, {0, 0}, {0, 0}, right},
    };
    auto* ghost = ghosts[1];  // not the Shadow ghost, whose place the Bashful aim reads
    ghost->ghostState.SetValue(EGhostState::Chasing);
    for (const auto& c : cases) {
        ghost->ghostType = c.type;
        ghost->transform().SetPosition({0, 0, 0});
        adam->transform().SetPosition({c.adamAt.x, c.adamAt.y, 0});
        adam->currentDirection = c.adamDir;
        shadow->transform().SetPosition({c.shadowAt.x, c.shadowAt.y, 0});
        ghost->ChooseDirectionTowardTarget(all, {0, 0});
        EXPECT_TRUE(SameDirection(ghost->currentDirection, c.expect))
            << static_cast<int>(c.type) << " at " << c.adamAt.x << "," << c.adamAt.y;
    }
    // Pokey beyond 10 units aims at a route point other than the last.
    auto* pokey = ghosts[3];
    pokey->ghostState.SetValue(EGhostState::Chasing);
    pokey->transform().SetPosition({-40, 0, 0});
    adam->transform().SetPosition({40, 0, 0});
    const auto last = pokey->separatingStateMovingPoints.back()->position();
    for (int i = 0; i < 50; ++i) {
        const V2 aim = pokey->GetTargetPosition();
        EXPECT_FALSE(std::fabs(aim.x - last.x) < 1e-5f && std::fabs(aim.y - last.y) < 1e-5f) << "never the route's last point";
        EXPECT_GT(std::fabs(aim.x - 40.0f), 1.0f);
    }
    // An empty list of ways leaves the direction as it was.
    pokey->currentDirection = left;
    pokey->ChooseDirectionTowardTarget({}, {0, 0});
    EXPECT_TRUE(SameDirection(pokey->currentDirection, left));
}

// The states: a pill in the room makes a ghost edible there and lowers its room time by 2 (never
// below 0); after 5 s and the 2 s blink it waits in the room again; out of the room it leaves
// (1 s + 1 s) to patrol; eaten, it runs as eyes at 0.2 a step.
TEST_F(L078MazeTest, GhostsWaitTurnEdibleBlinkAndLeaveTheRoom) {
    Load();
    auto* game = ShowMaze();
    ASSERT_NE(game, nullptr);
    auto ghosts = Ghosts(*game);
    ASSERT_EQ(ghosts.size(), 4u);
    auto* red = ghosts[0];
    EXPECT_EQ(red->ghostState.Value(), EGhostState::WaitInRoom);
    const float roomTime = red->durationInRoom;
    User().Send<Container::Command::BroadcastPacManGameStateCommand>(EGhostState::Wandering);
    EXPECT_EQ(red->ghostState.Value(), EGhostState::Wandering);
    EXPECT_FLOAT_EQ(red->durationInRoom, roomTime - 2.0f);
    EXPECT_EQ(red->ghostBodySpriteRenderer->sprite(), red->wanderingSprite);
    // A second pill only reverses: the spell still ends 7 s after the first.
    StepSeconds(3.0);
    User().Send<Container::Command::BroadcastPacManGameStateCommand>(EGhostState::Wandering);
    StepSeconds(3.9);
    EXPECT_EQ(red->ghostState.Value(), EGhostState::Wandering) << "the blink runs";
    StepSeconds(0.2);
    EXPECT_EQ(red->ghostState.Value(), EGhostState::WaitInRoom);
    EXPECT_EQ(red->ghostBodySpriteRenderer->sprite(), red->normalSprite);
    EXPECT_FLOAT_EQ(red->durationInRoom, roomTime - 2.0f) << "one lowering per edible spell begun in the room";

    // A room time of 0.5 s: out after 0.5 + 2 s, patrolling.
    red->durationInRoom = 0.5f;
    red->ghostState.SetValue(EGhostState::Separating);
    red->ghostState.SetValue(EGhostState::WaitInRoom);
    StepSeconds(0.6);
    EXPECT_EQ(red->ghostState.Value(), EGhostState::LeaveRoom);
    StepSeconds(2.1);
    EXPECT_EQ(red->ghostState.Value(), EGhostState::Separating);
    EXPECT_NEAR(red->transform().position().y, game->GhostRoomExitPoint()->position().y, 0.05f);
    EXPECT_TRUE(SameDirection(red->currentDirection, {-1, 0}) || SameDirection(red->currentDirection, {1, 0}));

    // Edible and touched by Adam: eyes at the flee speed, reversed, without a body.
    const V2 before = red->currentDirection;
    red->ghostState.SetValue(EGhostState::Wandering);
    red->ghostState.SetValue(EGhostState::Fleeing);
    EXPECT_FLOAT_EQ(red->moveSpeed, PacManGhostController::fleeSpeed);
    EXPECT_TRUE(SameDirection(red->currentDirection, -before));
    EXPECT_FALSE(red->ghostBodySpriteRenderer->enabled());
    // Floors at 0: a pill with 1 s left in the room.
    auto* orange = ghosts[3];
    orange->durationInRoom = 1.0f;
    User().Send<Container::Command::BroadcastPacManGameStateCommand>(EGhostState::Wandering);
    EXPECT_FLOAT_EQ(orange->durationInRoom, 0.0f);
}

// The win: with one dot left just ahead of Adam (the ghosts kept in their room), the frame after
// the one that takes the last dot away ends the play and unlocks "L078_A1", once.
TEST_F(L078MazeTest, TheLastDotWinsOneFrameAfterItIsEaten) {
    Load();
    auto* copy = Find<DreamArcadeGamesController>().gameInstances[1].get();
    ASSERT_NE(copy, nullptr);
    for (auto* g : copy->GetComponentsInChildren<PacManGhostController>(true)) g->durationInRoom = 1000.0f;
    auto* game = ShowMaze();
    ASSERT_NE(game, nullptr);
    auto* adam = game->pacManPlayer.get();
    ASSERT_NE(adam, nullptr);
    auto* holder = game->waterDropHolder.get();
    ASSERT_GT(holder->childCount(), 1);
    // Keep the dot nearest to Adam's left on his row; he sets off left 2 s after the show.
    const engine::Vector3 a = adam->transform().position();
    engine::Transform* last = nullptr;
    for (int i = 0; i < holder->childCount(); ++i) {
        auto* dot = holder->GetChild(i);
        const engine::Vector3 p = dot->position();
        if (std::fabs(p.y - a.y) < 0.3f && p.x < a.x && (!last || p.x > last->position().x)) last = dot;
    }
    ASSERT_NE(last, nullptr);
    for (int i = holder->childCount() - 1; i >= 0; --i)
        if (holder->GetChild(i) != last) engine::Destroy(holder->GetChild(i)->gameObject());
    engine::Ref<engine::GameObject> lastDot = &last->gameObject();
    StepSeconds(1.0 / 60.0);
    ASSERT_EQ(holder->childCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return !lastDot; }, 6.0)) << "Adam reaches the dot";
    EXPECT_FALSE(Logged("Achievement: L078_A1 is unlocked!")) << "not in the frame that ate it";
    StepSeconds(1.0 / 60.0);
    EXPECT_EQ(LinesWith("Achievement: L078_A1 is unlocked!").size(), 1u);
    StepSeconds(3.1);
    EXPECT_EQ(LinesWith("Achievement: L078_A1 is unlocked!").size(), 1u);
    EXPECT_TRUE(Logged("L078: the minigame screen closes")) << "the play's end was sent with the win";
}

// A ghost without a patrol route is named when its game shows, and still leaves the room and
// roams: no pick from an empty route.
TEST_F(L078MazeTest, AGhostWithoutARouteIsReportedAndStillRoams) {
    Load();
    auto* copy = Find<DreamArcadeGamesController>().gameInstances[1].get();
    ASSERT_NE(copy, nullptr);
    PacManGhostController* pokey = nullptr;
    for (auto* g : copy->GetComponentsInChildren<PacManGhostController>(true))
        if (g->ghostType == PacManGhostController::EGhostType::Pokey) pokey = g;
    ASSERT_NE(pokey, nullptr);
    pokey->separatingStateMovingPoints.clear();
    pokey->durationInRoom = 0.0f;
    std::vector<std::string> warnings;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& l) {
        if (l.type == engine::LogType::Warning) warnings.push_back(l.text);
    });
    ASSERT_NE(ShowMaze(), nullptr);
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("the ghost " + pokey->gameObject().name() + " has no patrol route"), std::string::npos) << warnings[0];
    // A ghost may catch Adam and end the play, whose copy then goes: watch the ghost only while it lives.
    const auto start = pokey->transform().position();
    const engine::Ref<engine::GameObject> alive = &pokey->gameObject();
    EXPECT_TRUE(StepUntil([&] { return alive && (pokey->transform().position() - start).magnitude() > 1.0f; }, 6.0))
        << "the ghost leaves its place";
    EXPECT_TRUE(Errors().empty());
}

// A ghost's catch ends the play; the maze Adam never becomes the level's main actor.
TEST_F(L078MazeTest, ACatchEndsThePlayAndTheMainActorStaysTheBedroomActor) {
    Load();
    auto* manager = Codes::Modules::GameManager::InstanceOrNull();
    ASSERT_NE(manager, nullptr);
    auto* before = manager->GetMainActor<WaitFeverMainActorController>();
    ASSERT_NE(before, nullptr);
    auto* game = ShowMaze();
    ASSERT_NE(game, nullptr);
    StepSeconds(0.5);
    auto* adam = game->PacManPlayer();
    auto* red = Ghosts(*game)[0];
    red->ghostState.SetValue(EGhostState::Chasing);
    red->OnGhostTriggerEnter(adam->gameObject().GetComponent<engine::Collider2D>());
    EXPECT_TRUE(Logged("L078: a ghost catches the maze Adam"));
    EXPECT_FALSE(adam->gameObject().GetComponent<engine::Collider2D>()->enabled()) << "Adam freezes";
    EXPECT_TRUE(SameDirection(adam->CurrentDirection(), {0, 0}));
    EXPECT_FALSE(game->hasWon());
    EXPECT_EQ(manager->GetMainActor<WaitFeverMainActorController>(), before);
    StepSeconds(3.2);
    EXPECT_EQ(manager->GetMainActor<WaitFeverMainActorController>(), before);
    EXPECT_FALSE(Logged("Achievement: L078_A1 is unlocked!")) << "a loss never unlocks";
}

}  // namespace

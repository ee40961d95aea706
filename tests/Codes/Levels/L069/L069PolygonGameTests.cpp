// Level "L069"'s territory game in its polygon form, played in the scene variant "L069_polygon":
// the runner's sampling, leaving and coming home; trail cuts (two at once, by a third player too,
// the mover's own) and the capture that cuts another zone; the registry after a death; the share
// and the winner; the move handler's turn; the bot's states; and seeded random dot paths after
// which every zone is still a simple polygon of positive area.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOGameManager.h"
#include "Codes/Levels/L069/LaserPointerSubActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L069;
using namespace Codes::Levels::L069::Container::ViewController;
using namespace Codes::Levels::L069::Container::ViewController::PaperIO;
using Container::DailyMeetingContainer;
using engine::Vector2;
using engine::Vector3;
using Helper::Geometry;
using SoundEvent = Codes::Modules::AudioSystem::SoundEventTableDefine;
using Path = std::vector<Vector2>;

// Why the polygon is not one simple loop of positive area ("" when it is): fewer than three points,
// no area, a vertex met twice, or two edges that cross.
std::string DescribeZone(const Path& path) {
    std::string text;
    for (const Vector2& p : path) text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return text;
}

std::string Unsound(const Path& polygon) {
    const std::size_t n = polygon.size();
    if (n < 3) return "fewer than 3 vertices";
    if (std::abs(Helper::Triangulator::SignedArea(polygon)) <= 1e-6f) return "no area";
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            // (Neighbours that coincide, a step along an edge of the field, make an edge of no
            // length, not a second loop.)
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (polygon[i] == polygon[j]) return "vertex " + std::to_string(i) + " repeated at " + std::to_string(j);
            Vector2 hit;
            const Vector2 ends[] = {polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n]};
            if (!Geometry::IntersectSegments(ends[0], ends[1], ends[2], ends[3], hit)) continue;
            // A trail run along the field's edge, where the runner is held, may leave a spur of no
            // width that touches the boundary at a vertex; only edges that pass through each
            // other make a second loop.
            bool touch = false;
            for (const Vector2& end : ends) touch = touch || Vector2::Distance(end, hit) < 1e-3f;
            if (!touch) return "edges " + std::to_string(i) + " and " + std::to_string(j) + " cross";
        }
    return "";
}

class L069PolygonGameTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L069_polygon");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    PaperIOGameManager& Manager() { return Find<PaperIOGameManager>(); }
    PaperIOPlayerController& Adam() { return Find<PaperIOPlayerController>(); }
    PaperIOBotController& Bot() { return Find<PaperIOBotController>(); }
    // The match switched on as the start mark does, with the dot in Adam's hand (so that the
    // slides hold while it runs).
    void StartMatch() {
        Lead().SetPosition(Adam().facade->StartPosition());
        auto* model = DailyMeetingContainer::LiveModel();
        model->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
        model->IsPaperGameActive.SetValue(false);
        model->IsPaperGameActive.SetValue(true);
        e.step(1);
    }
    // Adam's runner led by a point of the test's own instead of the laser dot.
    engine::Transform& Lead() {
        if (!lead_) {
            lead_ = &engine::GameObject::Create("TestLead").transform();
            Adam().moveHandler->followPoint = lead_;
            Adam().followPoint = lead_;
        }
        return *lead_;
    }
    engine::Transform* lead_ = nullptr;
    // Moves a runner by one sampled step.
    static void StepTo(PlayerRunner& runner, const Vector2& to) {
        runner.SetPosition({to.x, to.y, runner.position.z});
        runner.Sample();
    }
    // Sends a runner out of its zone by sampled steps to these offsets from where it stands; the
    // place it started from.
    static Vector3 RunOut(PlayerRunner& runner, std::initializer_list<Vector2> offsets) {
        const Vector3 from = runner.position;
        for (const Vector2& d : offsets) StepTo(runner, {from.x + d.x, from.y + d.y});
        EXPECT_FALSE(runner.wasInsideHome) << "the runner is out of its zone";
        return from;
    }
};

TEST_F(L069PolygonGameTest, TheRunnerSamplesStrictlyPastUnitPerPointLeavesThroughTheBoundaryAndCapturesComingHome) {
    StartMatch();
    Bot().isActive = false;  // the bot keeps still
    auto& adam = *Adam().runner;
    Adam().isActive = false;
    const Vector3 start = adam.position;
    const float unit = Manager().PlayerRunnerSettings().unitPerPoint;
    // Exactly unitPerPoint is not enough.
    adam.SetPosition(start + Vector3{unit, 0, 0});
    adam.Sample();
    EXPECT_EQ(adam.lastSamplePosition.x, start.x);
    adam.SetPosition(start + Vector3{unit * 1.5f, 0, 0});
    adam.Sample();
    EXPECT_EQ(adam.lastSamplePosition.x, adam.position.x);

    // Out through the right edge (x = start + 0.5): the crossing point starts the trail and joins
    // the zone; the last home position is the last sample inside.
    const Vector2 lastInside{adam.position.x, adam.position.y};
    const std::size_t vertices = adam.zone->Vertices().size();
    StepTo(adam, {start.x + 0.7f, start.y});
    ASSERT_FALSE(adam.wasInsideHome);
    ASSERT_EQ(adam.line->Points().size(), 1u);
    const Vector2 exit = adam.line->Points().front();
    EXPECT_NEAR(exit.x, start.x + 0.5f, 1e-4f);
    EXPECT_EQ(adam.zone->Vertices().size(), vertices + 1);
    EXPECT_EQ(adam.LastHomePosition, lastInside);
    // Out, up and back in through the top edge: captured, the trail cleared, Adam's sound.
    StepTo(adam, {start.x + 0.7f, start.y + 0.8f});
    StepTo(adam, {start.x, start.y + 0.8f});
    const float before = adam.zone->CalculateArea();
    StepTo(adam, {start.x, start.y + 0.3f});
    EXPECT_TRUE(adam.wasInsideHome);
    EXPECT_TRUE(adam.line->Points().empty());
    EXPECT_GT(adam.zone->CalculateArea(), before + 0.2f);
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Territory_Capture_Adam).size(), 1u) << "Adam's capture sounds as in the texture form";
    EXPECT_TRUE(SoundTimes(SoundEvent::L069_Territory_Capture_Boss).empty());
    EXPECT_TRUE(Unsound(adam.zone->Vertices()).empty()) << Unsound(adam.zone->Vertices());
}

TEST_F(L069PolygonGameTest, OneStepCutsEveryOpenTrailItCrossesAndTheMoversOwnKillsItWithoutAKill) {
    StartMatch();
    Adam().isActive = false;
    Bot().isActive = false;
    auto& adam = *Adam().runner;
    auto& boss = *Bot().runner;
    auto& crossing = Manager().CrossingController();
    // The boss out on a trail standing across the field's middle, Adam out on a trail of his own.
    const Vector3 b = RunOut(boss, {{0, 0.6f}, {0, 2.0f}, {0, 3.0f}});
    const Vector3 a = RunOut(adam, {{-0.6f, 0}, {-1.5f, 0}, {-1.5f, -1.0f}});
    // A step of the boss across his own trail's first segment: he dies, nobody scores.
    crossing.CheckMove({b.x - 0.2f, b.y + 1.0f}, {b.x + 0.2f, b.y + 1.0f}, *Bot().facade);
    EXPECT_EQ(LinesWith("Boss_reset during the game running state").size(), 1u);
    EXPECT_EQ(Bot().facade->Kills(), 0);
    EXPECT_TRUE(boss.line->Points().empty());
    EXPECT_EQ(Manager().PlayersRegistry().Players().back(), Bot().facade.get()) << "the dead player moved to the end of the lists";

    // Again out, then one step of a third mover that cuts both trails: two deaths, two kills.
    StepTo(boss, {b.x, b.y + 0.6f});
    StepTo(boss, {b.x, b.y + 2.0f});
    ASSERT_FALSE(boss.wasInsideHome);
    auto& cutter = *Adam().facade;
    const Vector2 from{a.x - 1.2f, a.y + 0.3f};
    // A step from Adam's trail's side across his trail (not its last segment) and on across the boss's.
    crossing.CheckLineCrossings(from, {b.x - 0.5f, b.y + 1.0f}, cutter);
    EXPECT_EQ(LinesWith("Adam_reset during the game running state").size(), 1u);
    EXPECT_EQ(LinesWith("Boss_reset during the game running state").size(), 2u);
    EXPECT_EQ(LinesWith("player die").size(), 3u);

    // After the deaths the registry holds each player once.
    const auto& players = Manager().PlayersRegistry().Players();
    EXPECT_EQ(std::count(players.begin(), players.end(), Adam().facade.get()), 1);
    EXPECT_EQ(std::count(players.begin(), players.end(), Bot().facade.get()), 1);
    EXPECT_EQ(Manager().PlayersRegistry().Zones().size(), 2u);
}

// A third player joins the registry beside the two without touching them: a player of nobody's
// side (no reset event is its own), made as the scene makes one and spawned at the field's empty
// corner by the running match.
PlayerFacade& JoinThirdPlayer(PaperIOGameManager& manager, const Vector3& start) {
    auto& object = engine::GameObject::Create("ThirdPaperIOPlayer");
    object.SetActive(false);
    object.transform().SetParent(&manager.transform(), false);
    auto& facade = object.AddComponent<PlayerFacade>();
    auto& startPoint = engine::GameObject::Create("ThirdPaperIOPlayerStartPoint");
    startPoint.transform().SetPosition(start);
    facade.startPoint = &startPoint.transform();
    auto& runnerObject = engine::GameObject::Create("ThirdPaperIOPlayerRunner");
    runnerObject.transform().SetParent(&object.transform(), false);
    object.AddComponent<PlayerRunnerView>().playerRunnerViewContainer = &runnerObject.transform();
    object.AddComponent<engine::PolygonCollider2D>().SetIsTrigger(true);
    auto& zoneObject = engine::GameObject::Create("ThirdPaperIOPlayerZone");
    zoneObject.transform().SetParent(&object.transform(), false);
    zoneObject.AddComponent<engine::MeshFilter>();
    zoneObject.AddComponent<engine::MeshRenderer>();
    object.AddComponent<PlayerZoneView>().playerZoneViewContainer = &zoneObject;
    object.AddComponent<engine::LineRenderer>().SetPositionCount(0);
    auto& controller = object.AddComponent<PaperIOPlayerController>();
    controller.belong = GridBelong::None;
    controller.followPoint = &engine::GameObject::Create("ThirdPaperIOPlayerLead").transform();
    object.SetActive(true);
    return facade;
}

TEST_F(L069PolygonGameTest, AThirdPlayersOneStepAcrossBothOpenTrailsKillsBothOwnersAndScoresTwo) {
    StartMatch();
    auto& third = JoinThirdPlayer(Manager(), {-2.2f, 2.2f, 0});
    e.step(1);
    const auto& registry = Manager().PlayersRegistry();
    ASSERT_EQ(registry.Players().size(), 3u) << "the third player is registered";
    EXPECT_EQ(registry.Players()[0], Adam().facade.get()) << "the two others stay where they were";
    EXPECT_EQ(registry.Players()[1], Bot().facade.get());
    EXPECT_EQ(LinesWith("_reset during the game running state").size(), 0u) << "nobody was reset by the join";
    Adam().isActive = false;
    Bot().isActive = false;
    auto& adam = *Adam().runner;
    auto& boss = *Bot().runner;
    // The boss out on a trail up from his corner, Adam out on one leftwards from his.
    const Vector3 b = RunOut(boss, {{0, 0.6f}, {0, 2.0f}});
    const Vector3 a = RunOut(adam, {{-0.6f, 0}, {-1.5f, 0}});
    // One step from above Adam's trail down across it and on across the boss's.
    const Vector2 from{a.x - 1.0f, a.y + 0.5f}, to{b.x - 0.3f, b.y + 1.0f};
    Manager().CrossingController().CheckLineCrossings(from, to, third);
    EXPECT_EQ(LinesWith("Adam_reset during the game running state").size(), 1u);
    EXPECT_EQ(LinesWith("Boss_reset during the game running state").size(), 1u);
    EXPECT_EQ(LinesWith("player die").size(), 2u);
    EXPECT_EQ(third.Kills(), 2) << "one kill for each trail cut";
    EXPECT_EQ(Adam().facade->Kills(), 0);
    EXPECT_EQ(Bot().facade->Kills(), 0);
    EXPECT_EQ(registry.Players().size(), 3u) << "each player registered once";
    EXPECT_EQ(registry.Players()[0], &third) << "the two dead moved behind the third";
}

TEST_F(L069PolygonGameTest, AKillByTheOthersTrailCountsForTheMoverAndAnInsideOwnersTrailIsNeverCut) {
    StartMatch();
    Adam().isActive = false;
    Bot().isActive = false;
    auto& boss = *Bot().runner;
    auto& crossing = Manager().CrossingController();
    const Vector3 b = boss.position;
    StepTo(boss, {b.x, b.y + 0.6f});
    StepTo(boss, {b.x, b.y + 2.0f});
    crossing.CheckMove({b.x - 0.3f, b.y + 1.2f}, {b.x + 0.3f, b.y + 1.2f}, *Adam().facade);
    EXPECT_EQ(Adam().facade->Kills(), 1);
    EXPECT_EQ(LinesWith("Boss_reset during the game running state").size(), 1u);
    // A trail whose owner stands inside his zone is not cut.
    StepTo(boss, {b.x, b.y + 0.6f});
    StepTo(boss, {b.x, b.y + 2.0f});
    StepTo(boss, {b.x, b.y + 0.2f});  // back in: captured, so give him a trail again by hand
    boss.line->AddPoint({b.x - 1.0f, b.y, 0});
    boss.line->AddPoint({b.x - 1.0f, b.y + 1.0f, 0});
    ASSERT_TRUE(boss.IsInsideHome());
    crossing.CheckMove({b.x - 1.3f, b.y + 0.5f}, {b.x - 0.7f, b.y + 0.5f}, *Adam().facade);
    EXPECT_EQ(LinesWith("Boss_reset during the game running state").size(), 1u);
}

TEST_F(L069PolygonGameTest, ACaptureCuttingTheOtherZoneInTwoLeavesItThePieceWithItsHomeAndOneOverItsHomeLeavesItWhole) {
    StartMatch();
    Adam().isActive = false;
    Bot().isActive = false;
    auto& boss = *Bot().zone;
    auto& adam = *Adam().zone;
    auto& crossing = Manager().CrossingController();
    const Vector3 home = Bot().runner->position;
    const float x = home.x, y = home.y;
    // The boss's zone a wide bar with him at its left end; Adam's a post across its middle.
    boss.SetVertices({{x - 0.5f, y - 0.5f}, {x - 0.5f, y + 0.5f}, {x + 3.5f, y + 0.5f}, {x + 3.5f, y - 0.5f}});
    adam.SetVertices({{x + 1.5f, y - 1.0f}, {x + 1.5f, y + 1.0f}, {x + 2.0f, y + 1.0f}, {x + 2.0f, y - 1.0f}});
    crossing.ResolveZoneOverlaps(adam);
    EXPECT_NEAR(boss.CalculateArea(), 2.0f, 1e-3f) << "the left piece, with his home";
    EXPECT_TRUE(Geometry::IsPointInPolygon(boss.Vertices(), {x, y}, false));
    // Adam's zone over the boss's home: the boss keeps his zone as it was.
    const Path before = boss.Vertices();
    adam.SetVertices({{x - 1.0f, y - 1.0f}, {x - 1.0f, y + 1.0f}, {x + 1.0f, y + 1.0f}, {x + 1.0f, y - 1.0f}});
    crossing.ResolveZoneOverlaps(adam);
    EXPECT_EQ(boss.Vertices(), before);
}

TEST_F(L069PolygonGameTest, TheShareDecidesAtTheTimeOutAHalfIsAdamsAndKeepsItsLastValueWhileAdamHasNoGround) {
    struct Case {
        float adamArea, bossArea;
        bool adamWins;
    };
    const Case cases[] = {{1.0f, 1.0f, true}, {0.4999f, 0.5001f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.adamArea));
        StartMatch();
        auto& m = Manager();
        Adam().isActive = Bot().isActive = false;
        const float wa = c.adamArea, wb = c.bossArea;
        Adam().zone->SetVertices({{0, 0}, {0, 1}, {wa, 1}, {wa, 0}});
        Bot().zone->SetVertices({{2, 0}, {2, 1}, {2 + wb, 1}, {2 + wb, 0}});
        const std::size_t adamWins = LinesWith("Adam wins").size(), bossWins = LinesWith("Boss wins").size();
        m.timeLeft = 0.001f;
        e.step(2);
        SCOPED_TRACE("share " + std::to_string(m.lastTerritoryShare));
        EXPECT_FALSE(m.isRunning);
        EXPECT_EQ(m.timeLeft, 0.0f);
        EXPECT_EQ(LinesWith("Adam wins").size(), adamWins + (c.adamWins ? 1 : 0));
        EXPECT_EQ(LinesWith("Boss wins").size(), bossWins + (c.adamWins ? 0 : 1));
        EXPECT_EQ(Unlocked("L069_A3"), c.adamWins || adamWins > 0);
        StepSeconds(5.5);
        Adam().isActive = Bot().isActive = false;
    }
    // No ground of Adam's: the share stays at its last value.
    auto& m = Manager();
    const float last = m.lastTerritoryShare;
    Adam().zone->ClearVertices();
    EXPECT_EQ(m.GetTerritoryShare(), last);
}

TEST_F(L069PolygonGameTest, TheMatchStartsAtOnceWhenTheFlagIsAlreadyOnAndAFalseFlagDoesNotStopTheCountdown) {
    StartMatch();
    auto& m = Manager();
    EXPECT_EQ(PaperIOGameManager::Instance(), &m) << "the singleton is the scene's manager, not a new one";
    EXPECT_TRUE(m.isRunning);
    EXPECT_NEAR(m.timeLeft, m.WorldSettings().levelTimeLimit, 0.1f);
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Territory_Start).size(), 1u);
    DailyMeetingContainer::LiveModel()->IsPaperGameActive.SetValue(false);
    const float left = m.timeLeft;
    e.step(10);
    EXPECT_TRUE(m.isRunning);
    EXPECT_LT(m.timeLeft, left);
}

TEST_F(L069PolygonGameTest, TheDotStaysInsideTheFieldDuringAMatchAndHasTheRoomAgainAfterIt) {
    auto& dot = Find<LaserPointerSubActorController>();
    const auto roomX = dot.screenXRange;
    auto* model = DailyMeetingContainer::LiveModel();
    model->PlayerControlType.SetValue(EPlayerControlType::LaserPointer);
    model->IsPaperGameActive.SetValue(true);
    e.step(1);
    const auto& world = Manager().WorldSettings();
    dot.transform().SetPosition({world.center.x - 10.0f, world.center.y + 10.0f, dot.transform().position().z});
    e.step(1);
    EXPECT_NEAR(dot.transform().position().x, world.center.x - world.weight / 2, 1e-3f);
    EXPECT_NEAR(dot.transform().position().y, world.center.y + world.height / 2, 1e-3f);
    Manager().timeLeft = 0.001f;
    e.step(2);
    EXPECT_FALSE(Manager().isRunning);
    EXPECT_EQ(dot.screenXRange, roomX);
}

TEST(L069PolygonMovement, TheTurnGoesTheShortWayAndTheHeadingIsNeverWrapped) {
    struct Case {
        float heading, target, t, expected;
    };
    const Case cases[] = {
        {350, 10, 1, 370}, {10, 350, 1, -10}, {0, 180, 1, 180}, {0, 90, 0.5f, 45}, {720, 0, 1, 720}, {0, 90, 2, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heading) + " -> " + std::to_string(c.target));
        EXPECT_NEAR(PlayerMoveHandler::TurnToward(c.heading, c.target, c.t), c.expected, 1e-3f);
    }
    EXPECT_EQ(AngleState{}.GetTargetAngle(), 0.0f);
    EXPECT_NEAR(BotStateRetreat::UnsignedAngle({-1, 0}, {1, 0}), 180.0f, 1e-3f);
    EXPECT_EQ(BotStateRetreat::UnsignedAngle({0, 0}, {1, 0}), 0.0f);
}

TEST_F(L069PolygonGameTest, TheBotGrowsThenRetreatsAndARetreatAtHomeTurnsBackToGrowAtItsFirstDecision) {
    StartMatch();
    auto& bot = Bot();
    ASSERT_EQ(bot.stateManager->CurrentStateType, BotStateManager::BotState::Grow);
    ASSERT_TRUE(StepUntil([&] { return bot.stateManager->CurrentStateType == BotStateManager::BotState::Retreat; }, 5.0));
    EXPECT_FALSE(bot.facade->InsideHome()) << "Grow ran out past its distance";
    ASSERT_TRUE(StepUntil([&] { return bot.stateManager->CurrentStateType == BotStateManager::BotState::Grow; }, 8.0));
    EXPECT_TRUE(bot.facade->InsideHome());

    // At home in Retreat: a new target, then Grow, at the first step past the decision time.
    bot.isActive = false;
    bot.stateManager->SetState(BotStateManager::BotState::Retreat);
    auto* retreat = bot.stateManager->currentState;
    const float target = bot.targetAngleState->TargetAngle;
    retreat->Tick();
    retreat->Tick();
    for (int i = 0; i < 30 && bot.stateManager->CurrentStateType == BotStateManager::BotState::Retreat; ++i) {
        e.step(1);
        retreat->Tick();
    }
    EXPECT_EQ(bot.stateManager->CurrentStateType, BotStateManager::BotState::Grow);
    EXPECT_NE(bot.targetAngleState->TargetAngle, target);
}

// Seeded random dot paths over whole matches: every zone stays one simple polygon of positive
// area, whatever the deaths and respawns (a respawn is no step of the trail).
TEST_F(L069PolygonGameTest, SeededRandomDotPathsLeaveEveryZoneASimplePolygonOfPositiveArea) {
    auto& m = Manager();
    const Vector2 c = m.WorldSettings().center;
    const float half = m.WorldSettings().weight / 2;
    for (int seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(static_cast<unsigned>(seed));
        std::uniform_real_distribution<float> turn(-0.6f, 0.6f);
        StartMatch();
        auto& lead = Lead();
        float heading = std::uniform_real_distribution<float>(0, 6.28f)(random);
        std::string fault;
        for (int frame = 0; frame < 1800 && fault.empty(); ++frame) {
            // One long match: the paths restart the players, not the level's slides.
            m.timeLeft = m.WorldSettings().levelTimeLimit;
            heading += turn(random);
            Vector3 p = lead.position() + Vector3{std::cos(heading), std::sin(heading), 0} * 0.08f;
            if (std::abs(p.x - c.x) > half || std::abs(p.y - c.y) > half) heading += 3.14159f;
            p.x = std::clamp(p.x, c.x - half, c.x + half);
            p.y = std::clamp(p.y, c.y - half, c.y + half);
            lead.SetPosition(p);
            e.step(1);
            for (auto* zone : m.PlayersRegistry().Zones()) {
                const std::string why = Unsound(zone->Vertices());
                if (!why.empty()) fault = std::string(zone->Owner()->IsBot ? "the boss's" : "Adam's") + " zone at frame " +
                                          std::to_string(frame) + ": " + why + " in " + DescribeZone(zone->Vertices());
            }
        }
        EXPECT_EQ(fault, "");
        if (!fault.empty()) break;
    }
}

}  // namespace

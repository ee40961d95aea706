// 2D navigation: maps built from outlines and obstacles, agents walking them with Detour's crowd.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/navigation/NavObstacle2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Lists the corners from (x0, y0) along x first, which is anticlockwise when x0 < x1 and y0 < y1,
// as the callers here pass them.
std::vector<Vector2> Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Tests against half the size around the centre. The comparison is strict, so a point exactly on
// the border is outside; a margin widens the box on each side.
bool InsideBox(const Vector2& p, const Vector2& centre, const Vector2& size, float margin = 0.0f) {
    return std::fabs(p.x - centre.x) < size.x * 0.5f + margin && std::fabs(p.y - centre.y) < size.y * 0.5f + margin;
}

// Counts the calls of an arrival callback and keeps the last result.
struct Calls {
    int count = 0;
    int successes = 0;
    bool last = false;
    // The handler holds a pointer to this object, so a Calls must stay in place for as long as a
    // request may still call back.
    LiveHandler<void(bool)> Handler() {
        return LiveHandler<void(bool)>([this](bool ok) {
            ++count;
            successes += ok ? 1 : 0;
            last = ok;
        });
    }
};

// Gives each test an engine of its own and short ways to put a map, obstacles and agents into its
// scene. The helpers return references to objects that live in the scene, not in the fixture. A
// test usually builds the map, adds obstacles, asks an agent for a destination and then steps the
// engine until the path is gone.
struct NavTest : ::testing::Test {
    HeadlessEngine engine;

    // Takes a list of closed outlines, so one map can have several separate floors. The object is
    // named "Floor", which the warnings compared further down contain.
    NavMap2D& Map(std::vector<std::vector<Vector2>> outline, float agentRadius = 0.3f) {
        auto& map = GameObject::Create("Floor").AddComponent<NavMap2D>();
        map.SetOutline(std::move(outline));
        map.SetAgentRadius(agentRadius);
        return map;
    }
    // The box collider gives the shape and NavObstacle2D makes the map leave it out. A collider
    // without that component counts as an obstacle when its layer is among the map's obstacle
    // layers.
    GameObject& Obstacle(const std::string& name, Vector2 centre, Vector2 size) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(Vector3(centre.x, centre.y, 0));
        go.AddComponent<BoxCollider2D>().SetSize(size);
        go.AddComponent<NavObstacle2D>();
        return go;
    }
    // Binds the agent to the given map and leaves its avoid radius at 0 unless a test passes
    // another one.
    NavAgent2D& Agent(const std::string& name, Vector2 at, NavMap2D& map, float avoidRadius = 0.0f) {
        GameObject& go = GameObject::Create(name);
        // The depth of 2 is there so that a test can see that walking changes x and y and leaves z
        // alone.
        go.transform().SetPosition(Vector3(at.x, at.y, 2.0f));
        auto& agent = go.AddComponent<NavAgent2D>();
        agent.SetMap(&map);
        agent.SetAvoidRadius(avoidRadius);
        return agent;
    }
    // Reads the transform and not the agent's own position, which differs from it when a centre
    // offset is set.
    static Vector2 At(const NavAgent2D& agent) {
        Vector3 p = agent.transform().position();
        return {p.x, p.y};
    }
    // Steps until the agent stops walking; the positions of every frame go to `trace`.
    bool WalkOut(NavAgent2D& agent, std::vector<Vector2>* trace = nullptr, int limit = 1200) {
        // The limit turns a stuck agent into a false result instead of an endless loop. A path
        // also ends when the walk fails, so callers look at the callback's result to tell the two
        // apart.
        for (int i = 0; i < limit && agent.hasPath(); ++i) {
            engine.step();
            if (trace) trace->push_back(At(agent));
        }
        return !agent.hasPath();
    }
};

TEST_F(NavTest, AgentWalksAroundABoxToItsGoalAndCallsBackOnce) {
    NavMap2D& map = Map({Rect(-10, -5, 10, 5)});
    // The crate fills x from -1 to 1 and y from -3 to 3. The floor reaches to 5 either way, so a
    // gap of 2 units is left at each end.
    Obstacle("Crate", {0, 0}, {2, 6});
    NavAgent2D& agent = Agent("Walker", {-6, 0}, map);
    Calls calls;
    ASSERT_TRUE(agent.SetDestination({6, 0}, calls.Handler()));
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);

    std::vector<Vector2> planned = agent.remainingPath();
    ASSERT_GE(planned.size(), 3u) << "the straight line is blocked: the path bends around the crate";
    // The remaining path starts where the agent stands and ends at the goal; the corners lie in
    // between.
    EXPECT_EQ(planned.front(), Vector2(-6, 0));
    EXPECT_EQ(planned.back(), Vector2(6, 0));
    // The next point is the first corner to walk to, not the final goal.
    EXPECT_NE(agent.nextPoint(), Vector2(6, 0));

    std::vector<Vector2> trace;
    ASSERT_TRUE(WalkOut(agent, &trace));
    float widest = 0;
    for (const Vector2& p : trace) {
        EXPECT_FALSE(InsideBox(p, {0, 0}, {2, 6})) << "walked through the crate at " << p.x << ", " << p.y;
        // The absolute value is used because the crate is symmetric: the way above it and the way
        // below are equally good.
        widest = std::max(widest, std::fabs(p.y));
    }
    EXPECT_GT(widest, 3.0f) << "went round the crate's end";
    EXPECT_LE(Vector2::Distance(At(agent), {6, 0}), agent.stoppingDistance() + 1e-3f);
    EXPECT_FLOAT_EQ(agent.transform().position().z, 2.0f) << "the agent keeps its depth";
    EXPECT_EQ(calls.count, 1);
    EXPECT_TRUE(calls.last);

    // From here on the walk is over: more frames must neither move the agent nor repeat the
    // callback.
    Vector2 rest = At(agent);
    engine.step(30);
    EXPECT_EQ(calls.count, 1) << "called once";
    EXPECT_EQ(At(agent), rest) << "a standing agent stays put";
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(agent.remainingPath().empty());
    EXPECT_EQ(agent.movingDirection(), Vector2());
}

TEST_F(NavTest, DestinationOffTheMapGoesToTheClosestReachablePointOrFailsAtOnce) {
    NavMap2D& map = Map({Rect(-10, -5, 10, 5)});
    // Off centre, so the crate's left side is the nearest way to its middle.
    Obstacle("Crate", {0.25f, 0}, {2.5f, 6});
    // The crate spans x from -1 to 1.5, so this point is 1 away from the left face, 1.5 from the
    // right and 3 from either end.
    const Vector2 inside{0, 0};

    NavAgent2D& walker = Agent("Walker", {-6, 0}, map);
    Calls calls;
    ASSERT_TRUE(walker.SetDestination(inside, calls.Handler()));
    EXPECT_EQ(walker.pathStatus(), NavPathStatus::Partial);
    // The agent keeps both points: primeGoal is what was asked for, goal is the reachable point it
    // walks to instead.
    EXPECT_EQ(walker.primeGoal(), inside);
    // The crate's left face at x = -1, inflated by the map's radius of 0.3 (within a cell).
    EXPECT_NEAR(walker.goal().x, -1.3f, 0.15f);
    EXPECT_NEAR(walker.goal().y, 0.0f, 0.15f);
    EXPECT_EQ(walker.ClosestReachablePoint(inside), walker.goal());
    ASSERT_TRUE(WalkOut(walker));
    EXPECT_EQ(calls.count, 1);
    EXPECT_TRUE(calls.last) << "reaching the closest point is an arrival";
    EXPECT_LE(Vector2::Distance(At(walker), walker.goal()), walker.stoppingDistance() + 1e-3f);

    // Without the closer point the request fails inside the call, with a warning.
    LogCapture logs;
    NavAgent2D& strict = Agent("Strict", {-6, 2}, map);
    // Without this the agent would head for the nearest walkable point, as the walker above did.
    strict.SetCloserPointOnInvalid(false);
    Calls refused;
    EXPECT_FALSE(strict.SetDestination({30, 0}, refused.Handler()));
    // No frame has been stepped since the request, so the callback must have run before
    // SetDestination returned.
    EXPECT_EQ(refused.count, 1);
    EXPECT_FALSE(refused.last);
    EXPECT_EQ(strict.pathStatus(), NavPathStatus::Invalid);
    EXPECT_TRUE(logs.Contains(LogType::Warning,
                              "NavAgent2D on \"Strict\": no path to (30.00, 0.00) on the navigation map \"Floor\": "
                              "the destination is off the map"));
    engine.step(10);
    // A refused request leaves the agent exactly where it was placed.
    EXPECT_EQ(At(strict), Vector2(-6, 2));
}

TEST_F(NavTest, RefreshAfterAnObstacleIsAddedChangesTheRoute) {
    NavMap2D& map = Map({Rect(-10, -5, 10, 5)});
    NavAgent2D& agent = Agent("Walker", {-6, 0}, map);
    Calls calls;
    ASSERT_TRUE(agent.SetDestination({6, 0}, calls.Handler()));
    EXPECT_EQ(agent.remainingPath().size(), 2u) << "open floor: a straight line";
    engine.step(10);

    // A plain box collider on an obstacle layer, added while the agent walks: nothing changes
    // until the map is refreshed.
    GameObject& wall = GameObject::Create("Wall");
    // The wall has no NavObstacle2D. It is found through its layer: bit 8 in the mask below
    // selects layer 8.
    wall.SetLayer(8);
    wall.AddComponent<BoxCollider2D>().SetSize({1, 6});
    map.SetObstacleLayers(1 << 8);
    map.Refresh();
    EXPECT_FALSE(map.PointIsValid({0, 0}));
    EXPECT_TRUE(agent.hasPath()) << "the agent goes on from where it stands";
    std::vector<Vector2> rerouted = agent.remainingPath();
    // A straight line has two points, so three or more means that at least one corner was added.
    ASSERT_GE(rerouted.size(), 3u);
    bool bends = false;
    // The wall covers y from -3 to 3, so a corner beyond 3 lies past one of its ends.
    for (const Vector2& p : rerouted) bends |= std::fabs(p.y) > 3.0f;
    EXPECT_TRUE(bends) << "the new route goes round the wall's end";

    std::vector<Vector2> trace;
    ASSERT_TRUE(WalkOut(agent, &trace));
    for (const Vector2& p : trace) EXPECT_FALSE(InsideBox(p, {0, 0}, {1, 6})) << p.x << ", " << p.y;
    // The callback given before the refresh belongs to the request, not to the first route, so it
    // survives the new search and is called once on arrival.
    EXPECT_EQ(calls.count, 1);
    EXPECT_TRUE(calls.last);
}

TEST_F(NavTest, ObstacleShownLaterCutsTheWayOffAndTheWalkFails) {
    NavMap2D& map = Map({Rect(-10, -5, 10, 5)});
    // The barrier is 12 high on a floor 10 high, so once shown it leaves no gap and splits the
    // floor in two.
    GameObject& barrier = Obstacle("Barrier", {0, 0}, {1, 12});
    // While inactive it takes no part in the map, so the first request finds a straight way.
    barrier.SetActive(false);
    NavAgent2D& agent = Agent("Walker", {-6, 0}, map);
    Calls calls;
    ASSERT_TRUE(agent.SetDestination({6, 0}, calls.Handler()));
    engine.step(10);
    int builds = map.buildCount();

    // Showing an obstacle marks the map dirty; the next frame rebuilds and the walk ends.
    LogCapture logs;
    barrier.SetActive(true);
    // Showing the barrier sets the flag but does not yet rebuild. The build count and the callback
    // are checked after one step, which does both.
    EXPECT_TRUE(map.isDirty());
    Vector2 before = At(agent);
    engine.step();
    EXPECT_EQ(map.buildCount(), builds + 1);
    EXPECT_EQ(calls.count, 1);
    // The walk had begun, so the failure arrives through the callback with false; SetDestination
    // had already returned true.
    EXPECT_FALSE(calls.last);
    EXPECT_FALSE(agent.hasPath()) << "never left stuck on a path";
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
    EXPECT_TRUE(logs.Contains(LogType::Warning, "the destination cannot be reached from where the agent stands"));
    engine.step(20);
    // The position was taken before the step that brought the news, so a small distance is allowed
    // for the last bit of movement.
    EXPECT_LT(Vector2::Distance(At(agent), before), 0.2f) << "it stands where the news found it";

    // Hidden again: the way is open and a new request walks through.
    barrier.SetActive(false);
    Calls again;
    // No frame passes between hiding the barrier and this request, so the search itself must
    // already use a map without it.
    ASSERT_TRUE(agent.SetDestination({6, 0}, again.Handler()));
    ASSERT_TRUE(WalkOut(agent));
    EXPECT_EQ(again.count, 1);
    EXPECT_TRUE(again.last);
}

TEST_F(NavTest, TwoAgentsInACorridorPassEachOtherWithoutOverlapping) {
    // The corridor is 3 high and the map's radius takes 0.1 off each side, leaving centres 2.8 to
    // move in. Two bodies of radius 0.4 need their centres 0.8 apart, so there is room to pass.
    NavMap2D& map = Map({Rect(-8, -1.5f, 8, 1.5f)}, 0.1f);
    const float radius = 0.4f;
    NavAgent2D& east = Agent("East", {-6, 0}, map, radius);
    NavAgent2D& west = Agent("West", {6, 0}, map, radius);
    Calls eastCalls, westCalls;
    // Each agent gets the other's starting point as its goal, on the same line, so they meet head
    // on and one of them at least has to give way.
    ASSERT_TRUE(east.SetDestination({6, 0}, eastCalls.Handler()));
    ASSERT_TRUE(west.SetDestination({-6, 0}, westCalls.Handler()));

    // Starts above the 12 units the two are apart at first, so the first frame already replaces
    // it.
    float closest = 100;
    for (int i = 0; i < 1200 && (east.hasPath() || west.hasPath()); ++i) {
        engine.step();
        closest = std::min(closest, Vector2::Distance(At(east), At(west)));
    }
    EXPECT_EQ(eastCalls.count, 1);
    EXPECT_EQ(westCalls.count, 1);
    EXPECT_TRUE(eastCalls.last && westCalls.last);
    // Touching bodies have their centres 0.8 apart; the factor lets them press together by 5
    // percent, down to 0.76.
    EXPECT_GE(closest, 2 * radius * 0.95f) << "the two bodies overlapped";
    EXPECT_NEAR(At(east).x, 6.0f, 0.15f);
    EXPECT_NEAR(At(west).x, -6.0f, 0.15f);
}

// Asks its agent for the same or a moving goal on every physics step, as chasers do.
struct Chaser : Component {
    // Has to be set before the first physics step, because FixedUpdate uses it straight away.
    NavAgent2D* agent = nullptr;
    Vector2 goal;
    Vector2 drift;
    int asked = 0;
    void FixedUpdate() override {
        // The drift is in units per second. With a zero drift the goal stays the same and the
        // identical request is repeated.
        goal = goal + drift * Time::deltaTime();
        // Each call replaces the request before it, so a route search that started over with every
        // request would never get to its end.
        agent->SetDestination(goal);
        ++asked;
    }
};

TEST_F(NavTest, ChaserAskingEveryStepGetsRoundATrapToItsGoal) {
    struct Case {
        Vector2 drift;
        const char* what;
    };
    for (const Case& c : {Case{{0, 0}, "a fixed goal"}, Case{{0, 0.3f}, "a goal moving up"}}) {
        SCOPED_TRACE(c.what);
        // Each case runs in an engine of its own, and it is this one that is stepped, not the
        // fixture's. Objects of the first case are therefore not in the way of the second.
        HeadlessEngine e;
        NavMap2D& map = Map({Rect(-20, -10, 20, 10)});
        // A field of pillars (a few hundred polygons), then a pocket open towards the agent:
        // a search cut short at every request heads into the pocket and stays there.
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 6; ++j)
                Obstacle("Pillar", {-16.0f + 2.0f * static_cast<float>(i), -7.5f + 3.0f * static_cast<float>(j)},
                         {0.6f, 0.6f});
        // The three walls form a pocket: the back stands at x from 5.5 to 6.5, the top and bottom
        // reach left to x = -2.5, and the left side is open. Between the walls and the floor's
        // edge at y = 10 or -10 a way of 3.5 units stays free.
        Obstacle("Back", {6, 0}, {1, 13});
        Obstacle("Top", {2, 6}, {9, 1});
        Obstacle("Bottom", {2, -6}, {9, 1});
        NavAgent2D& agent = Agent("Zombie", {-18, 0}, map);
        auto& chaser = agent.gameObject().AddComponent<Chaser>();
        chaser.agent = &agent;
        // The goal lies behind the closed back of the pocket on the agent's own line, so the
        // direct way leads into the trap.
        chaser.goal = {14, 0};
        chaser.drift = c.drift;
        int frames = 0;
        // The counter is declared outside the loop so that a value of 1500 afterwards means that
        // the agent did not arrive.
        for (; frames < 1500; ++frames) {
            e.step();
            Vector2 p = At(agent);
            ASSERT_FALSE(InsideBox(p, {6, 0}, {1, 13}) || InsideBox(p, {2, 6}, {9, 1}) || InsideBox(p, {2, -6}, {9, 1}))
                << p.x << ", " << p.y;
            // Measured to the chaser's own goal, which may still be moving, with a little slack on
            // top of the stopping distance.
            if (Vector2::Distance(p, chaser.goal) <= agent.stoppingDistance() + 0.05f) break;
        }
        EXPECT_LT(frames, 1500) << "never got there; stands at " << At(agent).x << ", " << At(agent).y;
        // Makes sure that the agent arrived while being asked over and over, not after a handful
        // of requests.
        EXPECT_GT(chaser.asked, 500);
    }
}

TEST_F(NavTest, GoalOnAnUnconnectedIslandIsReportedAsNoPath) {
    // Two floors with nothing between them.
    NavMap2D& map = Map({Rect(-10, -3, -2, 3), Rect(2, -3, 10, 3)});
    NavAgent2D& agent = Agent("Walker", {-6, 0}, map);
    // The point is walkable in itself, which sets this case apart from a goal off the map: what is
    // missing is a way to it.
    EXPECT_TRUE(map.PointIsValid({6, 0}));

    LogCapture logs;
    Calls calls;
    EXPECT_FALSE(agent.SetDestination({6, 0}, calls.Handler()));
    EXPECT_EQ(calls.count, 1) << "told at once";
    EXPECT_FALSE(calls.last);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
    EXPECT_EQ(logs.Count(LogType::Warning), 1u);
    EXPECT_TRUE(logs.Contains(LogType::Warning,
                              "NavAgent2D on \"Walker\": no path to (6.00, 0.00) on the navigation map \"Floor\": "
                              "the destination cannot be reached from where the agent stands"));
    // The list starts with a point in it, so the check below shows that a failed search empties
    // what it was given.
    std::vector<Vector2> path{{1, 1}};
    EXPECT_FALSE(map.FindPath({-6, 0}, {6, 0}, path));
    EXPECT_TRUE(path.empty());

    // Asking again says nothing more until a request succeeds.
    agent.SetDestination({6, 0});
    EXPECT_EQ(logs.Count(LogType::Warning), 1u);
    engine.step(30);
    EXPECT_EQ(At(agent), Vector2(-6, 0));
    EXPECT_EQ(calls.count, 1);

    // Its own floor is fine, and the island's nearest point is on its own side.
    EXPECT_TRUE(agent.SetDestination({-3, 1}));
    // The agent's floor ends at x = -2 and the map keeps its radius of 0.3 away from the edge, so
    // the answer lies left of that.
    EXPECT_LT(agent.ClosestReachablePoint({6, 0}).x, -2.0f);
}

TEST_F(NavTest, AgentsStopWhileTimeIsPausedAndRunTheSameEveryTime) {
    // Builds the same scene from nothing, runs it and returns the agents' positions frame by
    // frame. The engine is local to the call, so no state of the scene passes from one run to the
    // next.
    auto run = [](bool pauseMidway) {
        HeadlessEngine e;
        auto& map = GameObject::Create("Floor").AddComponent<NavMap2D>();
        map.SetOutline({Rect(-10, -5, 10, 5)});
        map.SetAgentRadius(0.3f);
        GameObject& crate = GameObject::Create("Crate");
        crate.AddComponent<BoxCollider2D>().SetSize({2, 4});
        crate.AddComponent<NavObstacle2D>();
        std::vector<NavAgent2D*> agents;
        for (int i = 0; i < 3; ++i) {
            // These agents are not given a map, yet they are expected to have a path below, so
            // they must find the one in the scene by themselves.
            auto& a = GameObject::Create("A" + std::to_string(i)).AddComponent<NavAgent2D>();
            a.transform().SetPosition(Vector3(-6.0f, -2.0f + 2.0f * static_cast<float>(i), 0));
            a.SetAvoidRadius(0.4f);
            // Starts at y = -2, 0 and 2 lead to goals at y = 2, 0 and -2, so the routes cross and
            // the agents have to avoid each other. That makes the comparison a harder one than
            // three separate walks.
            a.SetDestination({6.0f, 2.0f - 2.0f * static_cast<float>(i)});
            agents.push_back(&a);
        }
        std::vector<Vector2> trace;
        for (int f = 0; f < 240; ++f) {
            // The 30 paused frames are not added to the trace. Both kinds of run thus hold 240 * 3
            // = 720 positions and can be compared index by index.
            if (pauseMidway && f == 60) {
                Vector3 held = agents[0]->transform().position();
                Time::SetTimeScale(0);
                e.step(30);
                EXPECT_EQ(agents[0]->transform().position(), held) << "nothing moves while paused";
                EXPECT_TRUE(agents[0]->hasPath());
                Time::SetTimeScale(1);
            }
            e.step();
            for (NavAgent2D* a : agents) trace.push_back({a->transform().position().x, a->transform().position().y});
        }
        return trace;
    };
    std::vector<Vector2> first = run(false);
    std::vector<Vector2> second = run(false);
    std::vector<Vector2> paused = run(true);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, without a tolerance: a small difference would show that the result
        // depends on something besides the scene and the steps.
        ASSERT_EQ(first[i].x, second[i].x) << i;
        ASSERT_EQ(first[i].y, second[i].y) << i;
        ASSERT_EQ(first[i].x, paused[i].x) << "a pause only delays: " << i;
        ASSERT_EQ(first[i].y, paused[i].y) << i;
    }
}

TEST_F(NavTest, CallbacksEndWithTheRequestOrTheirOwner) {
    NavMap2D& map = Map({Rect(-10, -5, 10, 5)});

    // Replaced and stopped requests drop their callbacks without calling them.
    NavAgent2D& agent = Agent("Walker", {-6, 0}, map);
    Calls replaced, stopped, kept;
    agent.SetDestination({6, 0}, replaced.Handler());
    engine.step(5);
    // This takes the place of the first request while it is under way; the first callback must not
    // hear of it, neither as success nor as failure.
    agent.SetDestination({6, 3}, stopped.Handler());
    engine.step(5);
    agent.Stop();
    EXPECT_FALSE(agent.hasPath());
    // A stopped agent reports None, while Invalid is kept for a request that could not be
    // fulfilled.
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::None);
    Vector2 stoppedAt = At(agent);
    engine.step(20);
    // Almost no movement is allowed here: Stop also takes away the speed, so the agent does not
    // coast on.
    EXPECT_LT(Vector2::Distance(At(agent), stoppedAt), 1e-4f);
    EXPECT_EQ(replaced.count + stopped.count, 0);

    // Already there: success inside the call.
    agent.SetDestination(At(agent) + Vector2(0.05f, 0), kept.Handler());
    // A goal 0.05 away counts as reached. The success is reported before any frame is stepped.
    EXPECT_EQ(kept.count, 1);
    EXPECT_TRUE(kept.last);

    // A callback bound to a component is not called once that component is gone.
    struct Listener : Component {
        int heard = 0;
    };
    GameObject& owner = GameObject::Create("Owner");
    auto& listener = owner.AddComponent<Listener>();
    int heard = 0;
    // The counter is a local variable and not part of the listener, so it can still be read after
    // the listener is destroyed.
    agent.SetDestination({6, 0}, LiveHandler<void(bool)>::Bind(&listener, [&heard](bool) { ++heard; }));
    engine.step(5);
    Destroy(&listener);
    // The walk itself goes on to its end; what falls away with the listener is just the call.
    ASSERT_TRUE(WalkOut(agent));
    EXPECT_EQ(heard, 0);

    // An agent destroyed on its way calls nothing.
    NavAgent2D& doomed = Agent("Doomed", {-6, 3}, map);
    Calls never;
    doomed.SetDestination({6, 3}, never.Handler());
    engine.step(5);
    Destroy(&doomed.gameObject());
    // The engine runs on after the agent is gone, so that a late callback would show up in the
    // count.
    engine.step(200);
    EXPECT_EQ(never.count, 0);
}

TEST_F(NavTest, DisabledAgentKeepsItsRequestAndOutsideMovesAreKept) {
    NavMap2D& map = Map({Rect(-10, -5, 10, 5)});
    NavAgent2D& agent = Agent("Walker", {-6, 0}, map);
    agent.SetEnabled(false);
    Calls calls;
    // The request is accepted and planned while the agent is off; it waits there until the agent
    // is enabled.
    ASSERT_TRUE(agent.SetDestination({6, 0}, calls.Handler()));
    engine.step(20);
    EXPECT_EQ(At(agent), Vector2(-6, 0)) << "a disabled agent does not move";
    EXPECT_TRUE(agent.hasPath());

    agent.SetEnabled(true);
    engine.step(20);
    EXPECT_GT(At(agent).x, -6.0f + 0.5f);

    // Someone else puts it elsewhere: it walks on from there.
    agent.transform().SetPosition(Vector3(-2, 4, 2));
    engine.step();
    // After one frame the agent must still be close to where it was put. Being pulled back to its
    // old place on the route would show as a large distance.
    EXPECT_LT(Vector2::Distance(At(agent), {-2, 4}), 0.2f);
    ASSERT_TRUE(WalkOut(agent));
    // The request outlives both the time switched off and the move from outside, so its callback
    // comes once, at the real arrival.
    EXPECT_EQ(calls.count, 1);
    EXPECT_TRUE(calls.last);
}

TEST_F(NavTest, SpeedLimitAndCentreOffsetHoldAndTheAgentMovesToAnotherMap) {
    NavMap2D& platform = Map({Rect(-10, -5, 10, 5)});
    NavMap2D& car = Map({Rect(30, -2, 50, 2)});
    // Two maps are in the scene, so the agent is bound to the platform explicitly.
    NavAgent2D& agent = Agent("Passenger", {-6, 0}, platform);
    // The agent navigates with a point half a unit above its object: the object at (-6, 0) has its
    // centre at (-6, 0.5).
    agent.SetCenterOffset({0, 0.5f});
    agent.SetMaxSpeed(2.0f);
    agent.SetMaxForce(2.0f);
    Calls calls;
    ASSERT_TRUE(agent.SetDestination({6, 2}, calls.Handler()));

    const float dt = 1.0f / 60.0f;
    float fastest = 0;
    Vector2 last = At(agent);
    for (int i = 0; i < 90; ++i) {
        engine.step();
        // Speed is measured from what the transform did in one frame, so it is right as long as dt
        // matches the engine's frame time.
        fastest = std::max(fastest, Vector2::Distance(At(agent), last) / dt);
        last = At(agent);
    }
    // The limit holds for the movement seen, with 2 percent of slack; the check after it makes
    // sure that the agent did not simply crawl.
    EXPECT_LE(fastest, 2.0f * 1.02f);
    EXPECT_GT(fastest, 1.9f) << "it reached its speed";
    agent.SetMaxSpeed(4.0f);
    float faster = 0;
    // Thirty frames leave time to pick up speed, so the bound below asks for clearly more than the
    // old limit of 2, not for the full 4.
    for (int i = 0; i < 30 && agent.hasPath(); ++i) {
        engine.step();
        faster = std::max(faster, Vector2::Distance(At(agent), last) / dt);
        last = At(agent);
    }
    EXPECT_GT(faster, 2.5f) << "a new speed applies on the way";
    ASSERT_TRUE(WalkOut(agent));
    EXPECT_EQ(calls.count, 1);
    // The centre, half a unit above the object's origin, is what arrives.
    EXPECT_NEAR(agent.position().y, 2.0f, 0.11f);
    // The goal's y of 2 less the offset of 0.5 puts the object at 1.5.
    EXPECT_NEAR(At(agent).y, 1.5f, 0.11f);

    // Boarding: switched off, stopped, bound to the car's map and put there; the next walk
    // switches it on and runs on the car's floor only.
    agent.SetEnabled(false);
    agent.Stop();
    agent.SetMap(&car);
    // With the offset of 0.5 the centre lands at (32, 0), in the middle of the car's floor in y.
    agent.transform().SetPosition(Vector3(32, -0.5f, 0));
    EXPECT_FALSE(platform.PointIsValid({45, 0}));
    Calls boarded;
    ASSERT_TRUE(agent.SetDestination({45, 0}, boarded.Handler()));
    agent.SetEnabled(true);
    ASSERT_TRUE(WalkOut(agent));
    EXPECT_EQ(boarded.count, 1);
    EXPECT_TRUE(boarded.last);
    EXPECT_NEAR(agent.position().x, 45.0f, 0.11f);
}

TEST_F(NavTest, OutlineComesFromTheMapsCollidersWithHolesAndLayersOfObstacles) {
    GameObject& floor = GameObject::Create("Floor");
    // The collider's paths are relative to this object, so in the world the floor covers x from 90
    // to 110 and the hole x from 98 to 102.
    floor.transform().SetPosition(Vector3(100, 0, 0));
    auto& shape = floor.AddComponent<PolygonCollider2D>();
    shape.SetPath(0, Rect(-10, -5, 10, 5));
    shape.SetPath(1, Rect(-2, -2, 2, 2));  // a hole
    // No outline is set on this map; it has to take it from the polygon collider on the same
    // object.
    auto& map = floor.AddComponent<NavMap2D>();
    map.SetAgentRadius(0.25f);

    // A solid on layer 8, and an agent whose own collider is on that layer too.
    GameObject& pillar = GameObject::Create("Pillar");
    pillar.SetLayer(8);
    pillar.transform().SetPosition(Vector3(106, 0, 0));
    pillar.AddComponent<CircleCollider2D>().SetRadius(1);
    NavAgent2D& agent = Agent("Walker", {94, 3}, map);
    agent.gameObject().SetLayer(8);
    // This circle sits on the obstacle layer around the agent itself. If the map counted it, the
    // agent would stand on blocked ground and could not plan any way.
    agent.gameObject().AddComponent<CircleCollider2D>().SetRadius(0.4f);
    map.SetObstacleLayers(1 << 8);

    struct Case {
        Vector2 point;
        bool valid;
        const char* what;
    };
    const Case cases[] = {
        {{95, 0}, true, "on the floor"},
        {{100, 0}, false, "in the hole"},
        {{102.1f, 0}, false, "within the radius of the hole's edge"},
        {{102.5f, 0}, true, "clear of the hole's edge"},
        {{106, 0}, false, "in the pillar on an obstacle layer"},
        {{94, 3}, true, "under the agent's own collider"},
        {{109.9f, 0}, false, "within the radius of the outline"},
        {{111, 0}, false, "outside"},
    };
    // The radius of 0.25 moves each border: the hole's edge from 102 to 102.25, so 102.1 is out
    // and 102.5 in, and the outline's edge from 110 to 109.75, so 109.9 is out.
    for (const Case& c : cases) EXPECT_EQ(map.PointIsValid(c.point), c.valid) << c.what;

    Vector2 near = map.ClosestPoint({100, 0.5f});
    // The larger of the two distances from the centre is the same on all sides of a square, 2 +
    // 0.25 = 2.25, so the check holds whichever side is the closest.
    EXPECT_NEAR(std::max(std::fabs(near.x - 100), std::fabs(near.y)), 2.25f, 0.15f) << "the hole's inflated border";

    std::vector<Vector2> path;
    // The straight line along y = 0 would cross both the hole and the pillar, so the path has to
    // bend.
    ASSERT_TRUE(map.FindPath({94, 0}, {108.5f, 0}, path));
    ASSERT_GE(path.size(), 3u);
    for (size_t i = 1; i < path.size(); ++i)
        for (int s = 0; s <= 10; ++s) {
            // Eleven points are tested on each stretch, ends included, because the corners can be
            // clear while the line between them cuts through.
            Vector2 p = path[i - 1] + (path[i] - path[i - 1]) * (static_cast<float>(s) / 10.0f);
            EXPECT_FALSE(InsideBox(p, {100, 0}, {4, 4})) << "crossed the hole";
            EXPECT_GT(Vector2::Distance(p, {106, 0}), 1.0f) << "crossed the pillar";
        }
}

TEST_F(NavTest, MapWithoutOutlineOrWalkableAreaFailsRequestsWithAWarning) {
    LogCapture logs;
    auto& bare = GameObject::Create("Bare").AddComponent<NavMap2D>();
    // No frame has been stepped: an empty map must give its count, and its warning, without one.
    EXPECT_EQ(bare.polygonCount(), 0);
    EXPECT_TRUE(logs.Contains(LogType::Warning, "NavMap2D \"Bare\": no walkable outline"));

    NavAgent2D& agent = Agent("Walker", {0, 0}, bare);
    Calls calls;
    EXPECT_FALSE(agent.SetDestination({1, 0}, calls.Handler()));
    // The agent's request fails like other refused ones, with false returned and the callback told
    // inside the call.
    EXPECT_EQ(calls.count, 1);
    EXPECT_FALSE(calls.last);
    EXPECT_TRUE(logs.Contains(LogType::Warning, "nothing on the map is walkable"));

    // A strip narrower than twice the radius leaves nothing.
    NavMap2D& thin = Map({Rect(-5, -0.2f, 5, 0.2f)}, 0.3f);
    // The strip is 0.4 high and the radius takes 0.3 off each side, 0.6 in all, so no walkable
    // area remains.
    EXPECT_EQ(thin.polygonCount(), 0);
    EXPECT_TRUE(logs.Contains(LogType::Warning, "NavMap2D \"Floor\": nothing is walkable"));
}

}  // namespace

// A level parked far off while the level before it leaves (its map built there by its agents'
// first steps) and brought back: its map follows its object and the agents walk where they stand.
TEST_F(NavTest, MapMovedWithItsSceneBuildsAgainWhereItStandsAndItsAgentsArrive) {
    constexpr float kParked = 9999.0f;
    GameObject& root = GameObject::Create("Level");
    NavMap2D& map = Map({Rect(-10, -5, 10, 5)});
    // False keeps the local position instead of the world one. The root still stands at the origin
    // here, so nothing moves yet, but from now on map, box and agent go where the root goes.
    map.transform().SetParent(&root.transform(), false);
    GameObject& box = Obstacle("Box", {0, 0}, {2, 6});
    box.transform().SetParent(&root.transform(), false);
    NavAgent2D& agent = Agent("Walker", {-6, 0}, map);
    agent.transform().SetParent(&root.transform(), false);

    root.transform().SetPosition({kParked, 0, 0});
    // No destination has been asked for; these steps are there to let the map be built at the
    // parked place.
    engine.step(5);
    EXPECT_TRUE(map.PointIsValid({kParked - 6, 0})) << "built where the level stands parked";
    // Remembered so that the rebuild after the move back can be seen as a higher count.
    const int builds = map.buildCount();

    root.transform().SetPosition({0, 0, 0});
    Calls calls;
    ASSERT_TRUE(agent.SetDestination({6, 0}, calls.Handler())) << "the map follows its object at its next use";
    EXPECT_GT(map.buildCount(), builds);
    EXPECT_TRUE(map.PointIsValid({-6, 0}));
    // The old place must be gone as well: the map moved and was not merely extended.
    EXPECT_FALSE(map.PointIsValid({kParked - 6, 0}));
    EXPECT_FALSE(map.PointIsValid({0, 0})) << "the box came back with it";

    std::vector<Vector2> trace;
    ASSERT_TRUE(WalkOut(agent, &trace));
    EXPECT_EQ(calls.count, 1);
    EXPECT_TRUE(calls.last);
    EXPECT_LT(Vector2::Distance(At(agent), {6, 0}), 0.2f);
    for (const Vector2& p : trace) {
        // The floor ends at x = 10. A position left over from the parked level would pull the
        // agent towards values in the thousands.
        EXPECT_LT(std::fabs(p.x), 11.0f) << "no step towards the parked place";
        EXPECT_FALSE(InsideBox(p, {0, 0}, {2, 6})) << p.x << ", " << p.y;
    }

    // Moved again while the agent walks: it goes on from where its transform was taken.
    ASSERT_TRUE(agent.SetDestination({-6, 0}, calls.Handler()));
    engine.step(5);
    // The floor now covers y from 15 to 25, which leaves the goal at y = 0 outside it.
    root.transform().SetPosition({0, 20, 0});
    ASSERT_TRUE(WalkOut(agent));
    // The same counter serves both walks, so the second arrival brings it to 2.
    EXPECT_EQ(calls.count, 2);
    EXPECT_TRUE(calls.last) << "the goal asked for, (-6, 0), is off the moved map: its closest point";
    const int stable = map.buildCount();
    engine.step(5);
    // Building is driven by a change of position, so the count must stand still while the object
    // does.
    EXPECT_EQ(map.buildCount(), stable) << "a map that stays put is not built again";
}

// A walk asked for before the agent's scene is moved goes where the scene goes, its callback kept.
TEST_F(NavTest, MovedDestinationGoesWithTheSceneAndKeepsItsCallback) {
    GameObject& root = GameObject::Create("Level");
    NavMap2D& map = Map({Rect(-10, -5, 10, 5)});
    map.transform().SetParent(&root.transform(), false);
    NavAgent2D& agent = Agent("Walker", {-6, 0}, map);
    agent.transform().SetParent(&root.transform(), false);

    Calls calls;
    ASSERT_TRUE(agent.SetDestination({6, 0}, calls.Handler()));
    engine.step(5);
    root.transform().SetPosition({30, 0, 0});
    // The destination is a point in the world and does not follow the parent by itself, so the
    // caller passes the same offset that the scene was moved by: 6 + 30 = 36.
    agent.MoveDestination({30, 0});
    // Moving the goal neither ends nor replaces the request, so the callback has not been used up
    // and can still report the arrival.
    EXPECT_EQ(calls.count, 0);
    EXPECT_LT(Vector2::Distance(agent.primeGoal(), {36, 0}), 1e-4f);
    ASSERT_TRUE(WalkOut(agent));
    EXPECT_EQ(calls.count, 1);
    EXPECT_TRUE(calls.last);
    EXPECT_LT(Vector2::Distance(At(agent), {36, 0}), 0.2f) << "where it was asked for, moved: not the map's edge nearest (6, 0)";

    // Without a request nothing is asked for.
    agent.MoveDestination({5, 0});
    // The walk is over by now, so there is no goal to shift, and the call must not start a new
    // walk or touch the old callback.
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(calls.count, 1);
}

// The timing rules of tweens that callers build on: zero durations, the physics-step clock,
// quiet completion, authored curves as eases, awaiting, harmonic shakes and curve paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Component.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/tween/CurvePath.h"
#include "engine/tween/TweenTasks.h"
#include "engine/tween/Tweens.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

struct TweenRules : ::testing::Test {
    HeadlessEngine e;
    GameObject* go = nullptr;
    Transform* tr = nullptr;
    std::vector<std::string> log;
    void SetUp() override {
        go = &GameObject::Create("Tweened");
        tr = &go->transform();
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

// ---------------------------------------------------------------------------------------------
// A zero duration is "at once" only at the next tween update, never inside the creating call.

struct ZeroCase {
    const char* name;
    std::function<Tween(Transform&, float&)> make;
};
void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.name; }
class ZeroDuration : public TweenRules, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroDuration, CompletesAtTheNextTweenUpdateNotInsideTheCall) {
    float value = 0;
    tr->SetLocalPosition({1, 1, 1});
    Tween t = GetParam().make(*tr, value).OnComplete(Note("complete"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tr->localPosition(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    e.step();
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ZeroDuration,
    ::testing::Values(
        ZeroCase{"Move", [](Transform& t, float&) { return tween::LocalMove(t, {5, 5, 5}, 0.0f); }},
        ZeroCase{"Rotate", [](Transform& t, float&) { return tween::LocalRotateZ(t, 90, 0.0f); }},
        ZeroCase{"Float", [](Transform&, float& v) { return tween::Float(0, 1, 0.0f, [&v](float x) { v = x; }); }},
        ZeroCase{"SpeedBasedOfNoLength",
                 [](Transform& t, float&) { return tween::LocalMove(t, {1, 1, 1}, 3.0f).SetSpeedBased(); }},
        ZeroCase{"EmptySequence", [](Transform&, float&) { return Tween(tween::NewSequence()); }}),
    [](const ::testing::TestParamInfo<ZeroCase>& info) { return std::string(info.param.name); });

TEST_F(TweenRules, ZeroDurationReArmedFromItsCompletionRunsOncePerUpdate) {
    // A marker on a one-point path re-arms a zero-length move on every completion: a completion
    // inside the creating call would recurse without end.
    int completions = 0;
    std::function<void()> arm = [&] {
        tween::LocalMove(*tr, {2, 0, 0}, 0.0f).OnComplete([&] {
            ++completions;
            arm();
        });
    };
    arm();
    e.step(3);
    EXPECT_EQ(completions, 3);
    EXPECT_EQ(tr->localPosition(), Vector3(2, 0, 0));
    tween::KillAll();
}

// ---------------------------------------------------------------------------------------------
// The physics-step clock

struct ClockCase {
    int frames;
    float expected;
};
class StepClock : public TweenRules, public ::testing::WithParamInterface<ClockCase> {};

// 60 frames a second over a 0.02 s step: frame 1 holds no step, frame 2 one, frame 3 two...
TEST_P(StepClock, AdvancesByTheFixedStepOnlyInsideSteps) {
    ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    float value = -1;
    tween::Float(0, 1, 0.1f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetUpdate(UpdateClock::FixedStep);
    e.step(GetParam().frames);
    EXPECT_NEAR(value, GetParam().expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Frames, StepClock,
                         ::testing::Values(ClockCase{1, -1.0f}, ClockCase{2, 0.2f}, ClockCase{3, 0.4f},
                                           ClockCase{5, 0.8f}, ClockCase{6, 1.0f}, ClockCase{20, 1.0f}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.frames); });

TEST_F(TweenRules, StepClockTweenRunsBeforeThePhysicsAndStopsWithTheSteps) {
    struct Probe : Component {
        Transform* watched = nullptr;
        std::vector<float> seen;
        void FixedUpdate() override { seen.push_back(watched->localPosition().x); }
    };
    auto& probe = GameObject::Create("Probe").AddComponent<Probe>();
    probe.watched = tr;
    tween::LocalMoveX(*tr, 1, 0.04f).SetEase(Ease::Linear).SetUpdate(UpdateClock::FixedStep).SetUnscaled();
    e.step(3);  // two steps: FixedUpdate sees the value of the step before
    EXPECT_EQ(probe.seen.size(), 2u);
    EXPECT_NEAR(probe.seen.back(), 0.5f, 1e-4f);
    Time::SetTimeScale(0);  // no steps: a step tween waits, unscaled or not
    e.step(30);
    EXPECT_NEAR(tr->localPosition().x, 1.0f, 1e-4f);  // the second step had already run
    Time::SetTimeScale(1);
}

// ---------------------------------------------------------------------------------------------
// Ways to end a tween, and what an awaiting task sees

struct EndCase {
    const char* name;
    std::function<void(Tween&, Transform&)> end;
    std::vector<std::string> callbacks;  // after "start", "update" of the first half
    bool completed;                      // WhenDone's argument; the awaiting task goes on
    float x;                             // where the value stays
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
class TweenEnds : public TweenRules, public ::testing::WithParamInterface<EndCase> {};

Task<> AwaitThenNote(Tween t, std::vector<std::string>* log) {
    co_await AwaitCompletion(t);
    log->push_back("continued");
}

TEST_P(TweenEnds, CallbacksListenersAndTheAwaitingTask) {
    std::vector<bool> done;
    std::vector<std::string> awaited;
    Tween t = tween::LocalMoveX(*tr, 10, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnStart(Note("start"))
                  .OnStepComplete(Note("step"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"))
                  .WhenDone([&](bool c) { done.push_back(c); });
    Task<> task = AwaitThenNote(t, &awaited);
    e.step(30);
    t.OnUpdate([this] {
        if (log.empty() || log.back() != "update") log.push_back("update");
    });
    log.clear();
    GetParam().end(t, *tr);
    e.step(60);
    EXPECT_EQ(log, GetParam().callbacks);
    EXPECT_EQ(done, std::vector<bool>{GetParam().completed});
    EXPECT_NEAR(tr->localPosition().x, GetParam().x, 1e-4f);
    EXPECT_FALSE(t.IsActive());
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.IsCompletedSuccessfully(), GetParam().completed);
    EXPECT_EQ(task.IsCanceled(), !GetParam().completed);
    EXPECT_EQ(awaited, GetParam().completed ? std::vector<std::string>{"continued"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TweenEnds,
    ::testing::Values(
        EndCase{"PlaysToTheEnd", [](Tween&, Transform&) {}, {"update", "step", "complete", "kill"}, true, 10},
        EndCase{"Complete", [](Tween& t, Transform&) { t.Complete(); }, {"update", "step", "complete", "kill"}, true, 10},
        EndCase{"CompleteWithoutCallbacks", [](Tween& t, Transform&) { t.CompleteWithoutCallbacks(); }, {}, true, 10},
        EndCase{"CompleteTargetWithoutCallbacks",
                [](Tween&, Transform& tr) { EXPECT_EQ(tween::Complete(tr, false), 1); }, {}, true, 10},
        EndCase{"KillCompleting", [](Tween& t, Transform&) { t.Kill(true); }, {"update", "step", "complete", "kill"}, true, 10},
        EndCase{"Kill", [](Tween& t, Transform&) { t.Kill(); }, {"kill"}, false, 5},
        EndCase{"KillByTarget", [](Tween&, Transform& tr) { tween::Kill(tr); }, {"kill"}, false, 5}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(TweenRules, CompleteWithoutCallbacksSkipsTheStartAndTheCallbacksOfASequence) {
    Sequence s = tween::NewSequence();
    s.Append(tween::LocalMoveX(*tr, 3, 0.5f).OnStart(Note("move.start")).OnComplete(Note("move.done")))
        .AppendCallback(Note("callback"))
        .Append(tween::LocalMoveY(*tr, 2, 0.5f))
        .OnStart(Note("start"))
        .OnComplete(Note("done"));
    s.CompleteWithoutCallbacks();
    e.step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tr->localPosition(), Vector3(3, 2, 0));
    EXPECT_FALSE(s.IsActive());
}

// The awaiting routine belongs to a component whose object is not the tween's target: the
// owner's destruction ends the wait (and frees the routine) without the code after it running.
TEST_F(TweenRules, AwaitEndedByTheOwnersDestructionNeverContinues) {
    GameObject& owner = GameObject::Create("Owner");
    std::vector<std::string> awaited;
    auto routine = [](Tween t, CancellationToken token, std::vector<std::string>* log) -> Task<> {
        co_await AwaitCompletion(t, token);
        log->push_back("continued");
    };
    Tween t = tween::LocalMoveX(*tr, 1, 1.0f);
    LogCapture capture;
    routine(t, GetCancellationTokenOnDestroy(owner), &awaited).Forget();
    e.step(5);
    Destroy(owner);
    e.step(90);
    EXPECT_TRUE(awaited.empty());
    EXPECT_FALSE(t.IsActive());  // the token kills the tween
    EXPECT_TRUE(capture.Lines().empty());
}

// ---------------------------------------------------------------------------------------------
// Authored curves as eases

TEST_F(TweenRules, AuthoredCurveIsTheEase) {
    // Up to 1.5 at the middle, back to 1 at the end: an overshoot authored by hand.
    AnimationCurve curve{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}};
    float value = 0;
    tween::Float(0, 10, 1.0f, [&](float v) { value = v; }).SetEase(curve);
    struct Probe {
        int frame;
        float t;
    };
    for (Probe p : {Probe{15, 0.25f}, Probe{30, 0.5f}, Probe{45, 0.75f}, Probe{60, 1.0f}}) {
        e.step(p.frame - Time::frameCount());
        EXPECT_NEAR(value, 10 * curve.Evaluate(p.t), 1e-3f) << "at " << p.t;
    }
    EXPECT_FLOAT_EQ(value, 10.0f);
}

// ---------------------------------------------------------------------------------------------
// Harmonic shakes swing back and forth about one axis; full ones turn freely

TEST_F(TweenRules, HarmonicShakeSwingsAboutOneAxis) {
    auto offsets = [&](ShakeRandomness mode) {
        Random::InitState(11);
        tr->SetLocalPosition({0, 0, 0});
        // Nine points over a second: point i is reached at frame 6 i.
        tween::ShakePosition(*tr, 1.0f, Vector3(1, 1, 0), {9, 90, false, false, mode}).SetEase(Ease::Linear);
        std::vector<Vector3> points;
        for (int i = 1; i <= 9; ++i) {
            e.step(6);
            points.push_back(tr->localPosition());
        }
        e.step(10);
        return points;
    };
    auto spread = [](const std::vector<Vector3>& points) {
        // Largest angle between the first swing's axis and any other swing's axis (degrees).
        float worst = 0;
        Vector3 axis = points[0].normalized();
        for (auto& p : points) {
            float c = std::fabs(Vector3::Dot(axis, p.normalized()));
            worst = std::max(worst, std::acos(std::min(1.0f, c)) * Mathf::Rad2Deg);
        }
        return worst;
    };
    auto harmonic = offsets(ShakeRandomness::Harmonic);
    for (size_t i = 1; i < harmonic.size(); ++i)
        EXPECT_LT(Vector3::Dot(harmonic[i], harmonic[i - 1]), 0.0f) << "swing " << i << " goes back";
    EXPECT_LE(spread(harmonic), 90.0f);
    EXPECT_GT(spread(offsets(ShakeRandomness::Full)), spread(harmonic));
}

// ---------------------------------------------------------------------------------------------
// Curve paths

struct PathCase {
    const char* name;
    std::vector<Vector3> points;
    CurvePathKind kind;
    Vector3 position, scale;
    float length;
    std::vector<std::pair<float, Vector3>> at;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
class CurvePaths : public TweenRules, public ::testing::WithParamInterface<PathCase> {};

TEST_P(CurvePaths, LengthAndArcLengthPositions) {
    const PathCase& c = GetParam();
    tr->SetPosition(c.position);
    tr->SetLocalScale(c.scale);
    auto& path = go->AddComponent<CurvePath>();
    path.SetPoints(c.points, c.kind);
    EXPECT_NEAR(path.Length(), c.length, c.length * 1e-3f + 1e-5f);
    for (auto& [t, expected] : c.at) {
        Vector3 p = path.PositionAt(t);
        EXPECT_NEAR(p.x, expected.x, 2e-3f) << "t " << t;
        EXPECT_NEAR(p.y, expected.y, 2e-3f) << "t " << t;
    }
}

const Vector3 kOne{1, 1, 1};
INSTANTIATE_TEST_SUITE_P(
    Shapes, CurvePaths,
    ::testing::Values(
        PathCase{"Polyline", {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, CurvePathKind::Polyline, {}, kOne, 7,
                 {{0, {0, 0, 0}}, {3.0f / 7, {3, 0, 0}}, {0.5f, {3, 0.5f, 0}}, {1, {3, 4, 0}}, {2, {3, 4, 0}}, {-1, {0, 0, 0}}}},
        PathCase{"PolylineMovedAndScaled", {{0, 0, 0}, {1, 0, 0}}, CurvePathKind::Polyline, {5, 1, 0}, {2, 2, 2}, 2,
                 {{0.25f, {5.5f, 1, 0}}, {1, {7, 1, 0}}}},
        // Controls bunched at the start: the curve's own parameter runs fast at the end, the
        // path's parameter does not.
        PathCase{"BezierArcLengthNormalised", {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {9, 0, 0}}, CurvePathKind::Bezier,
                 {}, kOne, 9, {{0.5f, {4.5f, 0, 0}}, {0.1f, {0.9f, 0, 0}}, {1, {9, 0, 0}}}},
        // A quarter circle of radius 1 from two Bézier segments (each an eighth).
        PathCase{"BezierChainedQuarterCircle",
                 {{1, 0, 0}, {1, 0.26521f, 0}, {0.89464f, 0.51958f, 0}, {0.70711f, 0.70711f, 0},
                  {0.51958f, 0.89464f, 0}, {0.26521f, 1, 0}, {0, 1, 0}},
                 CurvePathKind::Bezier, {}, kOne, 1.5708f,
                 {{0, {1, 0, 0}}, {0.5f, {0.7071f, 0.7071f, 0}}, {1, {0, 1, 0}}}},
        PathCase{"OnePoint", {{2, 3, 0}}, CurvePathKind::Polyline, {}, kOne, 0, {{0.5f, {2, 3, 0}}}},
        PathCase{"NoPoint", {}, CurvePathKind::Bezier, {4, 4, 0}, kOne, 0, {{0.5f, {4, 4, 0}}}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(TweenRules, CurvePathFollowsItsObjectAndWarnsOfUnusedPoints) {
    auto& path = go->AddComponent<CurvePath>();
    LogCapture capture;
    path.SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, CurvePathKind::Bezier);
    EXPECT_EQ(path.SegmentCount(), 1);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text,
              "CurvePath on \"Tweened\": 5 Bézier points make 1 whole segments; the points after the last one are not used");
    EXPECT_NEAR(path.Length(), 3.0f, 1e-4f);
    tr->SetLocalScale({3, 1, 1});  // measured again after a change of placement
    EXPECT_NEAR(path.Length(), 9.0f, 1e-3f);
    EXPECT_NEAR(path.PositionAt(1).x, 9.0f, 1e-3f);
}

}  // namespace

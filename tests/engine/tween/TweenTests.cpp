/*
 * Checks tween timing, loops, sequences, control calls and value kinds by stepping a headless
 * engine and reading transforms and callbacks back. The fixture gives each test a fresh engine and
 * one object; a test builds tweens on it, advances a known number of frames, then compares
 * positions or the recorded callback lines. Tweens move only while the engine steps, apart from
 * control calls such as Complete, Goto and Restart, which write their values at once. Expected
 * numbers come from 60 frames a second, so changing a duration, a delay or a step count means
 * working out the others again. Parameterized suites repeat one body over a table of cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// 60 frames a second: frame n of a test ends n/60 s after the tweens were made.
struct TweenTest : ::testing::Test {
    HeadlessEngine e;
    GameObject* go = nullptr;
    Transform* tr = nullptr;
    std::vector<std::string> log;

    // Runs after the engine member is constructed, so the object can be created in it. Both
    // pointers stay owned by the engine and must not be used once a test has destroyed the object.
    void SetUp() override {
        go = &GameObject::Create("Tweened");
        tr = &go->transform();
    }
    // The frame number is read when the callback runs, not when it is made, so a line such as
    // "start@30" proves both the order and the frame. The callback holds the fixture pointer and
    // appends to its log, so it is only valid during the test.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(Time::frameCount())); };
    }
    float X() const { return tr->localPosition().x; }
};

// ---------------------------------------------------------------------------------------------
// Timing

TEST_F(TweenTest, MoveWithDelayTakesItsStartValueWhenTheDelayEnds) {
    tr->SetLocalPosition({1, 0, 0});
    // The 0.5 s delay takes frames 1 to 30 and the 1 s move takes frames 31 to 90. The start value
    // is read at frame 30, so x runs from 4 to 10; reading it when the tween was made would give 1
    // to 10 and 5.5 at half-way.
    Tween t = tween::LocalMove(*tr, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Note("start"));
    e.step(15);
    EXPECT_FALSE(t.HasStarted());
    tr->SetLocalPosition({4, 0, 0});  // moved by someone else during the delay
    e.step(15);                       // 0.5 s: the first update after the delay
    EXPECT_TRUE(t.HasStarted());
    EXPECT_EQ(log, std::vector<std::string>{"start@30"});
    EXPECT_FLOAT_EQ(X(), 4.0f);
    e.step(30);  // half-way: from 4, not from 1
    EXPECT_NEAR(X(), 7.0f, 1e-4f);
    e.step(30);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(t.IsActive());  // auto-killed
}

struct FramesCase {
    // The expected frame is (delay + duration * loops) * 60, with the delay counted once rather
    // than per loop: 0.25 s delay and 4 loops of 0.25 s make 1.25 s, or frame 75.
    float duration, delay;
    int loops;
    int expectedFrames;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints. Without it a failing case would be shown as raw bytes.
void PrintTo(const FramesCase& c, std::ostream* os) {
    *os << c.duration << " s after " << c.delay << " s, " << c.loops << " loops";
}
class TweenFrames : public TweenTest, public ::testing::WithParamInterface<FramesCase> {};

// Delays and durations are counted with the time tolerance: 180 frames of 1/60 s are 3 s.
TEST_P(TweenFrames, CompletesOnTheFrameItsTimeIsReached) {
    const FramesCase& c = GetParam();
    bool done = false;
    // The default ease and loop type are left alone because only the completion time matters here,
    // not the values on the way.
    tween::LocalMoveX(*tr, 1, c.duration).SetDelay(c.delay).SetLoops(c.loops).OnComplete([&] { done = true; });
    EXPECT_EQ(e.framesUntil([&] { return done; }), c.expectedFrames);
}

// The case with neither duration nor delay expects 1, not 0: even an empty tween needs one update
// before it completes. Three loops of 0.1 s guard against rounding adding a frame at each loop
// end.
INSTANTIATE_TEST_SUITE_P(Durations, TweenFrames,
                         ::testing::Values(FramesCase{3.0f, 0, 1, 180}, FramesCase{1.0f, 0.5f, 1, 90},
                                           FramesCase{0.1f, 0, 3, 18}, FramesCase{0, 0, 1, 1},
                                           FramesCase{0, 1.0f, 1, 60}, FramesCase{0.25f, 0.25f, 4, 75}),
                         testsupport::PrintedName{});

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    GameObject& other = GameObject::Create("Other");
    // Two tweens of equal length differ only in their clock. After 60 frames at time scale zero
    // the unscaled one is finished and the scaled one has not moved, yet still counts as playing
    // because it is not paused.
    Tween scaled = tween::LocalMoveX(*tr, 10, 1.0f);
    Tween real = tween::LocalMoveX(other.transform(), 10, 1.0f).SetUnscaled();
    e.step(60);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 10.0f);
    EXPECT_FALSE(real.IsActive());
    Time::SetTimeScale(2);
    // 30 frames at double speed are one full second of scaled time, enough for the whole move.
    // That only works out if the 60 frames before added nothing and lost nothing.
    e.step(30);  // scaled time runs twice as fast now
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, SpeedBasedDurationFollowsFromTheDistance) {
    bool done = false;
    // With the speed option the third argument is units per second instead of seconds. The
    // distance is sqrt(6*6 + 8*8) = 10, so 10 / 5 gives 2 s, or 120 frames.
    Tween t = tween::LocalMove(*tr, {6, 8, 0}, 5.0f).SetSpeedBased().OnComplete([&] { done = true; });
    EXPECT_EQ(e.framesUntil([&] { return done; }), 120);  // 10 units at 5 per second
}

// ---------------------------------------------------------------------------------------------
// Loops

struct LoopCase {
    LoopType type;
    // Here -1 means endless, which lets a case look at any later frame without the tween ending.
    int loops;
    int frame;
    float expected;
};
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << "type " << static_cast<int>(c.type) << ", " << c.loops << " loops, frame " << c.frame;
}
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtFrame) {
    const LoopCase& c = GetParam();
    // One loop lasts 60 frames and covers 10 units, so frame / 60 gives the finished loops and the
    // remainder gives the place inside the current one.
    tween::LocalMoveX(*tr, 10, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    e.step(c.frame);
    EXPECT_NEAR(X(), c.expected, 1e-3f);
}

// Incremental starts each loop where the last one ended: frame 90 is one loop plus a half, 10 + 5
// = 15. A yoyo ends at 10 after an odd number of loops and at 0 after an even one, so frame 600
// (ten loops) reads 0 and frame 630 is half-way out again. Restart rests at its end value after
// the last loop instead of jumping back to 0.
INSTANTIATE_TEST_SUITE_P(
    LoopTypes, TweenLoops,
    ::testing::Values(LoopCase{LoopType::Restart, 2, 30, 5}, LoopCase{LoopType::Restart, 2, 90, 5},
                      LoopCase{LoopType::Restart, 2, 120, 10}, LoopCase{LoopType::Yoyo, 2, 60, 10},
                      LoopCase{LoopType::Yoyo, 2, 90, 5}, LoopCase{LoopType::Yoyo, 2, 120, 0},
                      LoopCase{LoopType::Yoyo, 3, 180, 10}, LoopCase{LoopType::Incremental, 3, 90, 15},
                      LoopCase{LoopType::Incremental, 3, 180, 30}, LoopCase{LoopType::Yoyo, -1, 600, 0},
                      LoopCase{LoopType::Yoyo, -1, 630, 5}),
                         testsupport::PrintedName{});

TEST_F(TweenTest, YoyoLoopsReturnAndMirrorTheEase) {
    int steps = 0;
    bool done = false;
    // An ease that is not symmetric is needed to tell mirroring from restarting. Had the ease
    // begun afresh on the way back, frame 75 would read 10 - 0.625 = 9.375 instead of 5.625.
    tween::LocalMoveX(*tr, 10, 1.0f)
        .SetEase(Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { done = true; });
    e.step(15);
    EXPECT_NEAR(X(), 0.625f, 1e-3f);  // 10 * 0.25^2 on the way out
    e.step(60);
    EXPECT_NEAR(X(), 5.625f, 1e-3f);  // 0.25 s into the way back: 10 * 0.75^2
    e.step(30);
    EXPECT_NEAR(X(), 0.625f, 1e-3f);  // the same point as at 0.25 s, on the way back
    e.step(15);
    EXPECT_TRUE(done);
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int steps = 0;
    bool completed = false;
    Tween t = tween::LocalMoveX(*tr, 1, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        completed = true;
    });
    // 300 frames are 5 s, and each 0.5 s loop reports one step, which makes 10. Steps are counted
    // although completion is not reached.
    e.step(300);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(t.IsPlaying());
    t.Complete();  // endless: no end to jump to
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsAlive());
}

// ---------------------------------------------------------------------------------------------
// Sequences

TEST_F(TweenTest, SequenceOfAppendJoinAndIntervalRunsItsCallbacksInTimeOrder) {
    GameObject& b = GameObject::Create("B");
    GameObject& c = GameObject::Create("C");
    // Append places a step at the current end, Join at the start of the last appended step, and
    // InsertCallback at an absolute time without moving the others. A and B therefore start at 0,
    // the interval runs from 0.5 to 0.75 s, and C runs from 0.75 to 1.25 s.
    Sequence s = tween::NewSequence();
    s.AppendCallback(Note("first"))
        .Append(tween::LocalMoveX(*tr, 1, 0.5f).OnStart(Note("A.start")).OnComplete(Note("A.done")))
        .Join(tween::ScaleX(b.transform(), 2, 0.25f).OnStart(Note("B.start")).OnComplete(Note("B.done")))
        .AppendInterval(0.25f)
        .AppendCallback(Note("after interval"))
        .Append(tween::LocalMoveY(c.transform(), 1, 0.5f).OnStart(Note("C.start")).OnComplete(Note("C.done")))
        .InsertCallback(0.1f, Note("inserted"))
        .OnComplete(Note("sequence.done"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    e.step(80);
    // Two steps at the same time run in the order they were added, as "after interval" and C.start
    // do at 0.75 s. Steps at time 0 show frame 1 because they need an update to run, and the
    // sequence's own completion comes after that of its last child.
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "A.start@1", "B.start@1", "inserted@6", "B.done@15",
                                             "A.done@30", "after interval@45", "C.start@45", "C.done@75",
                                             "sequence.done@75"}));
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(c.transform().localPosition().y, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceKeepsTimeOrderWhenOneUpdatePassesEverything) {
    Sequence s = tween::NewSequence();
    // The steps are added out of time order on purpose. Their times are 0.25 for the short start,
    // 0.5 for the callback, 0.75 for the short end and 1.0 for the long end, and one large update
    // has to replay them in that order rather than child by child.
    s.Append(tween::LocalMoveX(*tr, 1, 1.0f).OnComplete(Note("long.done")))
        .InsertCallback(0.5f, Note("half"))
        .Insert(0.25f, tween::LocalMoveY(*tr, 1, 0.5f).OnStart(Note("short.start")).OnComplete(Note("short.done")))
        .SetUnscaled();
    e.step(1, 5.0);  // one real-time frame of 5 s
    std::vector<std::string> expected{"short.start@1", "half@1", "short.done@1", "long.done@1"};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenTest, NestedTweensTakeTheirStartValueWhenTheSequenceReachesThem) {
    Sequence s = tween::NewSequence();
    s.AppendInterval(0.5f).Append(tween::LocalMoveX(*tr, 10, 0.5f).SetEase(Ease::Linear));
    e.step(15);
    // Set at 0.25 s, while the interval is still running. The move begins at 0.5 s and at frame 45
    // is half done, 6 + 4 / 2 = 8; a start value taken while building would give 5.
    tr->SetLocalPosition({6, 0, 0});
    e.step(30);  // 0.25 s into the move: from 6
    EXPECT_NEAR(X(), 8.0f, 1e-4f);
}

TEST_F(TweenTest, SequenceLoopsReplayTheirStepsAndCallbacks) {
    int calls = 0, steps = 0;
    Sequence inner = tween::NewSequence();
    // The inner sequence is 0.5 s long, so the three outer loops end at frames 30, 60 and 90. The
    // captured start value of 0 is reused in each loop; reading it again would begin the second
    // loop at 4 and leave nothing to move.
    inner.Append(tween::LocalMoveX(*tr, 4, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    Sequence outer = tween::NewSequence();
    outer.Append(inner).SetLoops(3).OnStepComplete([&] { ++steps; });
    e.step(45);  // second loop, half-way: the move started again from 0
    EXPECT_NEAR(X(), 2.0f, 1e-4f);
    EXPECT_EQ(calls, 1);
    e.step(45);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
    Sequence s = tween::NewSequence();
    // The callbacks sit at both ends and in the middle to show what happens at a turn. The one at
    // 1.0 s is passed on the way out and touched again on the way back, but must be reported once,
    // at frame 60.
    s.Append(tween::LocalMoveX(*tr, 10, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0, Note("at 0"))
        .InsertCallback(0.5f, Note("at 0.5"))
        .InsertCallback(1.0f, Note("at 1"))
        .SetLoops(2, LoopType::Yoyo);
    e.step(90);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    e.step(30);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FALSE(s.IsActive());
    // Each callback fires when the playhead passes it, once at each turn.
    EXPECT_EQ(log, (std::vector<std::string>{"at 0@1", "at 0.5@30", "at 1@60", "at 0.5@90", "at 0@120"}));
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStartedAndForeignTweens) {
    // Must exist before the refused calls, since the counts below rely on it having seen their
    // messages.
    LogCapture logs;
    Sequence s = tween::NewSequence();
    Tween t = tween::LocalMoveX(*tr, 1, 1.0f);
    s.Append(t);
    Sequence other = tween::NewSequence();
    // The refused append leaves the tween with its first owner, and neither this nor the late
    // interval changes that sequence's length, which stays 1 s.
    other.Append(t);  // already nested
    EXPECT_EQ(logs.Count(LogType::Error), 1u);
    // One update is enough to start the sequence and close it to further steps.
    e.step();
    s.AppendInterval(1.0f);  // started
    EXPECT_EQ(logs.Count(LogType::Error), 2u);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    t.Kill();  // nested tweens are controlled through their sequence
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(logs.Count(LogType::Warning), 1u);
}

// ---------------------------------------------------------------------------------------------
// Control

struct KillCase {
    // Also used as the suffix of the test name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(Tween&, Transform&)> kill;
    // Whether the call asks for completion. It decides the final position, the completion count
    // and the value handed to WhenDone.
    bool completes;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
class TweenKill : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

// Killed half-way at x = 5, so a kill that completes (10) and one that stops in place (5) give
// different positions. The kill callback runs once either way.
TEST_P(TweenKill, KillRunsCompletionOnlyWhenAsked) {
    int completes = 0, kills = 0;
    std::vector<bool> done;
    Tween t = tween::LocalMoveX(*tr, 10, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; })
                  .WhenDone([&](bool c) { done.push_back(c); });
    e.step(30);
    GetParam().kill(t, *tr);
    float at = X();
    // Steps beyond the original end at frame 60, so a tween that was still running would show up
    // as a moved x or a second callback.
    e.step(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, GetParam().completes ? 1 : 0);
    EXPECT_EQ(done, std::vector<bool>{GetParam().completes});
    EXPECT_FLOAT_EQ(X(), GetParam().completes ? 10.0f : at);
    EXPECT_NEAR(at, GetParam().completes ? 10.0f : 5.0f, 1e-4f);
}

// The calls without a handle also check their return value, the number of tweens killed, which is
// 1 as the test makes a single tween.
INSTANTIATE_TEST_SUITE_P(
    Ways, TweenKill,
    ::testing::Values(KillCase{"Handle", [](Tween& t, Transform&) { t.Kill(); }, false},
                      KillCase{"Target", [](Tween&, Transform& tr) { EXPECT_EQ(tween::Kill(tr), 1); }, false},
                      KillCase{"All", [](Tween&, Transform&) { EXPECT_EQ(tween::KillAll(), 1); }, false},
                      KillCase{"HandleCompleting", [](Tween& t, Transform&) { t.Kill(true); }, true},
                      KillCase{"TargetCompleting", [](Tween&, Transform& tr) { tween::Kill(tr, true); }, true}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KilledSequenceRunsNoRemainingStepsAndNoCompletion) {
    GameObject& b = GameObject::Create("B");
    Sequence s = tween::NewSequence();
    // Each scale lasts 12 frames, so the kill after 6 lands inside the first one. The 30 frames
    // that follow would have reached the callback and finished the second scale.
    s.Append(tween::Scale(*tr, 2.0f, 0.2f))
        .AppendCallback(Note("between"))
        .Append(tween::Scale(b.transform(), 2.0f, 0.2f))
        .OnComplete(Note("done"));
    e.step(6);
    s.Kill();
    // Read back rather than written as a number, because the default ease decides how far the
    // scale has come by now.
    float scale = tr->localScale().x;
    e.step(30);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(tr->localScale().x, scale);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1.0f);
}

TEST_F(TweenTest, CompletionActionSetLaterReplacesTheEarlierOne) {
    Sequence s = tween::NewSequence();
    // Completion has a single slot, not a list: setting it again on a running sequence drops the
    // first action, and the end at frame 30 runs only the second.
    s.Append(tween::LocalMoveX(*tr, 1, 0.5f)).OnComplete(Note("first"));
    e.step(10);
    ASSERT_TRUE(s.IsAlive());
    s.OnComplete(Note("second"));
    e.step(30);
    EXPECT_EQ(log, std::vector<std::string>{"second@30"});
}

TEST_F(TweenTest, RestartRepeatsTheDelay) {
    tr->SetLocalPosition({2, 0, 0});
    Tween t = tween::LocalMoveX(*tr, 10, 0.5f)
                  .SetDelay(0.5f)
                  .SetEase(Ease::Linear)
                  .SetAutoKill(false)
                  .OnStart(Note("start"))
                  .OnComplete(Note("done"));
    e.step(60);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsAlive());
    t.Restart();
    EXPECT_FLOAT_EQ(X(), 2.0f);  // back at the start value at once
    e.step(30);                  // the delay again
    EXPECT_FLOAT_EQ(X(), 2.0f);
    e.step(15);
    EXPECT_NEAR(X(), 6.0f, 1e-4f);
    e.step(15);
    // The start callback appears once although the tween ran twice: a restart repeats the delay
    // and the completion but not the start. The second completion is at 60 + 30 for the delay + 30
    // for the move = 120.
    EXPECT_EQ(log, (std::vector<std::string>{"start@30", "done@60", "done@120"}));
    t.Restart(false);  // without the delay
    e.step(15);
    EXPECT_NEAR(X(), 6.0f, 1e-4f);
}

TEST_F(TweenTest, PausedTweenIsAliveAndResumes) {
    Tween t = tween::LocalMoveX(*tr, 10, 1.0f).SetEase(Ease::Linear);
    e.step(30);
    t.Pause();
    e.step(30);
    EXPECT_TRUE(t.IsAlive());
    EXPECT_FALSE(t.IsPlaying());
    // By default this lookup counts only tweens that are running; the second argument adds the
    // paused ones.
    EXPECT_FALSE(tween::IsTweening(*tr));
    EXPECT_TRUE(tween::IsTweening(*tr, true));
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    t.Play();
    e.step(30);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresCompletion) {
    Tween t = tween::LocalMoveX(*tr, 10, 1.0f).SetDelay(1.0f).OnStart(Note("start")).OnComplete(Note("done"));
    // Called before any frame, while the delay still has its full second to run. The jump skips
    // the delay but still fires the start callback before completion, both at frame 0.
    t.Complete();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "done@0"}));
}

TEST_F(TweenTest, CompletingASequenceSkipsItsInnerCallbacksUnlessAsked) {
    GameObject& b = GameObject::Create("B");
    auto build = [&](Transform& t) {
        Sequence s = tween::NewSequence();
        s.Append(tween::LocalMoveX(t, 3, 0.5f).OnComplete(Note("move.done")))
            .AppendCallback(Note("callback"))
            .Append(tween::LocalMoveY(t, 2, 0.5f))
            .OnComplete(Note("sequence.done"));
        return s;
    };
    // Skipping the callbacks does not skip the values: both moves are applied, giving (3, 2, 0),
    // and the sequence's own completion still runs.
    build(*tr).Complete();
    EXPECT_EQ(log, std::vector<std::string>{"sequence.done@0"});
    EXPECT_EQ(tr->localPosition(), Vector3(3, 2, 0));
    log.clear();
    // Uses a second object so the moves begin from 0 again, and needs the log cleared because both
    // builds write to it.
    build(b.transform()).Complete(true);
    EXPECT_EQ(log, (std::vector<std::string>{"move.done@0", "callback@0", "sequence.done@0"}));
}

TEST_F(TweenTest, RestartingTheTweensOfATargetReplaysThemFromTheirStart) {
    // The delay takes 15 frames, so frame 45 is 0.5 s into the move, at x = 2. Auto-kill is off,
    // and the paused tween is found again through its target alone.
    tween::LocalPath(*tr, {{4, 0, 0}}, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f).SetAutoKill(false);
    e.step(45);
    EXPECT_EQ(tween::Pause(*tr), 1);
    e.step(10);
    EXPECT_NEAR(X(), 2.0f, 1e-4f);
    EXPECT_EQ(tween::Restart(*tr), 1);  // plays again, delay included
    EXPECT_FLOAT_EQ(X(), 0.0f);
    e.step(15);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    e.step(30);
    EXPECT_NEAR(X(), 2.0f, 1e-4f);
}

TEST_F(TweenTest, GotoJumpsAndPauses) {
    Tween t = tween::LocalMoveX(*tr, 10, 1.0f).SetEase(Ease::Linear).SetDelay(2.0f);
    // The time given counts from the end of the delay, so 0.25 means 2.5 units at once, with the 2
    // s delay skipped. It pauses unless the second argument is true; then 15 more frames carry it
    // from 0.5 to 0.75 s.
    t.Goto(0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    EXPECT_TRUE(t.IsPaused());
    e.step(30);
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    t.Goto(0.5f, true);
    e.step(15);
    EXPECT_NEAR(X(), 7.5f, 1e-4f);
}

TEST_F(TweenTest, LookupsByTargetAndId) {
    GameObject& other = GameObject::Create("Other");
    tween::LocalMoveX(*tr, 1, 1.0f).SetId("a");
    tween::Scale(*tr, 2.0f, 1.0f);
    tween::LocalMoveX(other.transform(), 1, 1.0f).SetId("a");
    // A null setter is accepted, which makes this a plain timer. Its target is the object, which
    // the lookups keep apart from that object's transform.
    tween::Float(0, 1, 1.0f, nullptr).SetTarget(other);
    EXPECT_EQ(tween::TweensOf(*tr).size(), 2u);
    EXPECT_EQ(tween::TweensWithId("a").size(), 2u);
    EXPECT_EQ(tween::Pause(other), 1);  // the object itself, not its transform
    EXPECT_EQ(tween::Pause(other.transform()), 1);
    // Takes both tweens on the transform, including one with the id "a", so the kill by id below
    // finds only the other. That one is paused, which shows that kills reach paused tweens; the
    // paused float is the one left over.
    EXPECT_EQ(tween::Kill(*tr), 2);
    EXPECT_FALSE(tween::IsTweening(*tr, true));
    EXPECT_EQ(tween::Kill("a"), 1);
    EXPECT_EQ(tween::ActiveCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// Destroyed targets

TEST_F(TweenTest, TweenOnDestroyedObjectIsKilledWithoutTouchingIt) {
    int calls = 0;
    std::vector<bool> done;
    // All three callbacks share one counter. The total rises by a single update after Destroy, so
    // neither completion nor the kill callback runs for a dead target; only WhenDone still
    // reports, with false.
    Tween t = tween::LocalMove(*tr, {5, 5, 5}, 1.0f)
                  .OnUpdate([&] { ++calls; })
                  .OnComplete([&] { ++calls; })
                  .OnKill([&] { ++calls; })
                  .WhenDone([&](bool c) { done.push_back(c); });
    e.step(10);
    int before = calls;
    Destroy(*go);
    e.step();  // destruction at the end of this frame
    e.step();  // killed at its next update
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls, before + 1);  // the update of the frame the destruction was asked in
    EXPECT_EQ(done, std::vector<bool>{false});
    EXPECT_EQ(tween::ActiveCount(), 0);
    // Controls of the dead tween do nothing.
    t.Complete();
    t.Restart();
    t.Goto(0.5f);
    EXPECT_EQ(calls, before + 1);
}

TEST_F(TweenTest, SequenceWithADestroyedTargetIsKilledBeforeItsNextStep) {
    GameObject& doomed = GameObject::Create("Doomed");
    Sequence s = tween::NewSequence();
    s.Append(tween::Scale(doomed.transform(), 2.0f, 0.5f))
        .AppendCallback(Note("after"))
        .Append(tween::Scale(*tr, 2.0f, 0.5f))
        .OnComplete(Note("done"));
    bool told = false;
    // Waiting code is still told when a target dies: it gets false, so it does not wait forever.
    s.WhenDone([&](bool c) { told = !c; });
    e.step(5);
    Destroy(doomed);
    // Runs to frame 65, past the callback due at frame 30 and the second scale that would end at
    // frame 60, so an untouched log and scale mean the whole sequence stopped and not just the
    // child that lost its target.
    e.step(60);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(told);
    EXPECT_FLOAT_EQ(tr->localScale().x, 1.0f);
}

TEST_F(TweenTest, TargetSetOnAnyTweenEndsItWithTheObject) {
    int values = 0;
    Tween t = tween::Float(0, 1, 1.0f, [&](float) { ++values; }).SetTarget(*go);
    Tween free = tween::Float(0, 1, 1.0f, nullptr);
    e.step(5);
    Destroy(*go);
    e.step(2);
    // Five updates before Destroy and one in the frame that ends with the destruction; the next
    // update kills the tween before its setter runs.
    EXPECT_EQ(values, 6);
    EXPECT_FALSE(t.IsActive());
    // With no target there is nothing to tie its life to, so it runs on.
    EXPECT_TRUE(free.IsActive());
}

// ---------------------------------------------------------------------------------------------
// Punches and shakes

struct ShakeCase {
    const char* name;
    // Must return the tween without a completion action of its own, since the test sets one and
    // that would replace it.
    std::function<Tween(Transform&)> make;
    std::function<Vector3(const Transform&)> read;
};
void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }
class PunchAndShake : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(PunchAndShake, MovesAndReturnsExactlyToTheStartValue) {
    // A fixed seed makes the random shakes, and with them the size check, the same on each run.
    Random::InitState(7);
    tr->SetLocalPosition({1, 2, 3});
    tr->SetLocalEulerAngles({0, 0, 30});
    tr->SetLocalScale({2, 2, 2});
    // Read back through the same function as the later values, so the rotation case compares
    // converted angles with converted angles rather than with the literal 30.
    const Vector3 start = GetParam().read(*tr);
    bool done = false;
    Tween t = GetParam().make(*tr).OnComplete([&] { done = true; });
    float largest = 0;
    // The longest case lasts 60 frames, so 100 leaves room to spare while a tween that does not
    // finish fails the assertion instead of hanging.
    for (int i = 0; i < 100 && !done; ++i) {
        e.step();
        if (!done) largest = std::max(largest, (GetParam().read(*tr) - start).magnitude());
    }
    ASSERT_TRUE(done);
    // Without this, a tween that does nothing would pass, because it too ends at its start value.
    EXPECT_GT(largest, 0.01f);
    EXPECT_EQ(GetParam().read(*tr), start);
}

Vector3 LocalPos(const Transform& t) { return t.localPosition(); }
Vector3 LocalEuler(const Transform& t) { return t.localEulerAngles(); }
Vector3 LocalScale(const Transform& t) { return t.localScale(); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, PunchAndShake,
    ::testing::Values(
        ShakeCase{"PunchPosition", [](Transform& t) { return tween::PunchPosition(t, {1, 0, 0}, 0.5f); }, LocalPos},
        ShakeCase{"PunchPositionSnapped",
                  [](Transform& t) { return tween::PunchPosition(t, {3, 0, 0}, 0.5f, 10, 0.5f, true); }, LocalPos},
        ShakeCase{"PunchRotation", [](Transform& t) { return tween::PunchRotation(t, {0, 0, 20}, 0.5f); }, LocalEuler},
        ShakeCase{"PunchScale",
                  [](Transform& t) { return tween::PunchScale(t, {-0.3f, -0.3f, -0.3f}, 0.2f, 10, 1.0f).SetEase(Ease::InOutSine); },
                  LocalScale},
        ShakeCase{"ShakePosition", [](Transform& t) { return tween::ShakePosition(t, 1.0f, 1.0f); }, LocalPos},
        ShakeCase{"ShakePositionNoFadeHarmonic",
                  [](Transform& t) {
                      return tween::ShakePosition(t, 1.0f, Vector3(1, 1, 0),
                                                  {20, 90, false, false, ShakeRandomness::Harmonic});
                  },
                  LocalPos},
        ShakeCase{"ShakeRotation", [](Transform& t) { return tween::ShakeRotation(t, 0.5f, {0, 0, 15}); }, LocalEuler},
        ShakeCase{"ShakeScale", [](Transform& t) { return tween::ShakeScale(t, 0.5f, 0.5f); }, LocalScale}),
    [](const ::testing::TestParamInfo<ShakeCase>& info) { return std::string(info.param.name); });

TEST_F(TweenTest, PunchGoesFirstInItsDirectionThenSwingsBack) {
    // The three swings take 20 frames each, so with a linear ease the checks fall right on the
    // turning points.
    tween::PunchPosition(*tr, {2, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);  // 0 -> 2 -> -1 -> 0
    e.step(20);
    EXPECT_NEAR(X(), 2.0f, 1e-3f);
    e.step(20);
    EXPECT_NEAR(X(), -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tr->localPosition().y, 0.0f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndRepeatsWithTheSameSeed) {
    auto run = [&] {
        // Seed and position are both reset before the shake is made, because either one would
        // change the track. The 30 frames also cover the full 0.5 s, so no shake is left running
        // when the second run begins.
        Random::InitState(3);
        tr->SetLocalPosition({0, 0, 0});
        tween::ShakePosition(*tr, 0.5f, Vector3(2, 1, 0), {30, 90, false, false});
        std::vector<Vector3> seen;
        for (int i = 0; i < 30; ++i) {
            e.step();
            seen.push_back(tr->localPosition());
        }
        return seen;
    };
    auto first = run();
    for (auto& p : first) {
        EXPECT_LE(std::fabs(p.x), 2.0f + 1e-4f);
        EXPECT_LE(std::fabs(p.y), 1.0f + 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 0.0f);
    }
    EXPECT_EQ(run(), first);
}

// ---------------------------------------------------------------------------------------------
// Rotations, jumps, paths, options

TEST_F(TweenTest, RotationTakesTheShortWayOrFullTurns) {
    tr->SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees through 0, so half-way reads about 0; the long
    // way would read 180. The angle difference is compared because a value just under 360 is also
    // close to 0.
    tween::LocalRotate(*tr, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    e.step(30);
    EXPECT_NEAR(Mathf::DeltaAngle(tr->localEulerAngles().z, 0), 0.0f, 1e-3f);
    e.step(30);
    GameObject& spinner = GameObject::Create("Spinner");
    std::vector<float> angles;
    // Relative and beyond 360 together make a full turn; taken the short way, 360 degrees would be
    // no movement at all.
    tween::LocalRotateZ(spinner.transform(), 360, 1.0f, RotateMode::Beyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnUpdate([&] { angles.push_back(spinner.transform().localEulerAngles().z); });
    e.step(60);
    EXPECT_NEAR(tr->localEulerAngles().z, 10.0f, 1e-3f);
    ASSERT_EQ(angles.size(), 60u);
    EXPECT_NEAR(angles[29], 180.0f, 1e-2f);  // half a turn at half time
    EXPECT_NEAR(Mathf::DeltaAngle(angles.back(), 0), 0.0f, 1e-2f);
}

TEST_F(TweenTest, JumpHopsAndLands) {
    // Two hops share the second, 30 frames each, while x advances evenly: the first top is at a
    // quarter of the time and a quarter of the way.
    tween::LocalJump(*tr, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    e.step(15);  // top of the first hop
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    EXPECT_NEAR(tr->localPosition().y, 2.0f, 1e-4f);
    e.step(15);  // between the hops
    EXPECT_NEAR(tr->localPosition().y, 0.0f, 1e-4f);
    e.step(30);
    EXPECT_EQ(tr->localPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, LinearPathMovesAtConstantSpeedAndReportsWaypoints) {
    std::vector<int> reached;
    Tween t = tween::LocalPath(*tr, {{3, 0, 0}, {3, 1, 0}}, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnWaypointChange([&](int i) { reached.push_back(i); });
    e.step(1);
    EXPECT_EQ(reached, std::vector<int>{0});
    // The start position is put in front of the given points, so waypoint 0 is where the object
    // stood and the given points count from 1.
    EXPECT_EQ(t.PathPoints(), (std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}}));
    // 45 frames are three quarters of the time and 3 of the 4 units, exactly the first corner.
    // Giving each leg equal time would put the object at (3, 0.5, 0) instead.
    e.step(44);  // 3 of 4 units
    EXPECT_EQ(tr->localPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    e.step(15);
    EXPECT_EQ(tr->localPosition(), Vector3(3, 1, 0));
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweenTest, PathOptions) {
    // Speed-based, relative and closed: 2 + 2 + 2.83 units at 1 unit per second, back at the start.
    tr->SetLocalPosition({1, 1, 0});
    bool done = false;
    // Relative points are added to the start, giving (3, 1) and (3, 3), and closing adds the
    // diagonal of sqrt(8) = 2.83 back to (1, 1).
    tween::LocalPath(*tr, {{2, 0, 0}, {2, 2, 0}}, 1.0f, {PathType::Linear, PathMode::Sidescroller2D, 10, true})
        .SetRelative()
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    e.step(120);
    EXPECT_EQ(tr->localPosition(), Vector3(3, 1, 0));
    int frames = e.framesUntil([&] { return done; });
    // The 6.83 units take 409.7 frames, which ends on frame 410. The count starts at the call, so
    // the 120 frames already stepped are taken off.
    EXPECT_EQ(frames, 410 - 120);  // 6.83 s in all
    EXPECT_EQ(tr->localPosition(), Vector3(1, 1, 0));

    // A smooth path passes through its waypoints.
    GameObject& other = GameObject::Create("Curve");
    std::vector<Vector3> seen;
    tween::Path(other.transform(), {{1, 1, 0}, {2, 0, 0}}, 1.0f, {PathType::CatmullRom})
        .SetEase(Ease::Linear)
        .OnWaypointChange([&](int) { seen.push_back(other.transform().position()); });
    e.step(60);
    ASSERT_EQ(seen.size(), 3u);
    // The loose tolerance allows for the callback coming on a whole frame, when the object may be
    // slightly past the waypoint.
    EXPECT_NEAR((seen[1] - Vector3(1, 1, 0)).magnitude(), 0.0f, 0.05f);
    EXPECT_EQ(other.transform().position(), Vector3(2, 0, 0));
}

TEST_F(TweenTest, ASideScrollingPathCanTurnItsTransformAlongTheWay) {
    // Right, then up, then left: the x axis points the way it goes; without the option it keeps
    // its rotation, and a path in another mode never turns.
    struct Case {
        PathMode mode;
        bool lookAlong;
        std::vector<float> z;  // at 1 s, 2.5 s and 4 s
    };
    for (const Case& c : {Case{PathMode::Sidescroller2D, true, {0, 90, 180}}, Case{PathMode::Sidescroller2D, false, {0, 0, 0}},
                          Case{PathMode::Full3D, true, {0, 0, 0}}}) {
        GameObject& walker = GameObject::Create("Walker");
        tween::Path(walker.transform(), {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 1.0f, {PathType::Linear, c.mode, 10, false, c.lookAlong})
            .SetSpeedBased()
            .SetEase(Ease::Linear);
        for (size_t i = 0; i < c.z.size(); ++i) {
            // Steps of 60, 90 and 90 frames give 1, 2.5 and 4 s. Each leg is 2 units at 1 unit per
            // second, so the last reading falls on the corner at (2, 2), where the heading is
            // already that of the next leg.
            e.step(i == 0 ? 60 : 90);
            const float z = walker.transform().eulerAngles().z;
            // Folds a negative angle into the expected range, so -180 compares as 180.
            EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), c.z[i], 0.5f) << "case " << c.lookAlong << " step " << i;
        }
        // The path takes 6 s and only 4 have run, so this also ends the tween before the next case
        // makes its own walker.
        Destroy(walker);
    }
}

TEST_F(TweenTest, RelativeFromAndSnapping) {
    tr->SetLocalPosition({1, 0, 0});
    tween::LocalMoveX(*tr, 2, 1.0f).SetRelative().SetEase(Ease::Linear);
    e.step(60);
    EXPECT_FLOAT_EQ(X(), 3.0f);

    // From swaps the ends: the given 10 becomes the start and the current 3 the goal, so half-way
    // is 6.5.
    tween::LocalMoveX(*tr, 10, 1.0f).From().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(X(), 10.0f);  // set to the from value at once
    e.step(30);
    EXPECT_NEAR(X(), 6.5f, 1e-4f);
    e.step(30);
    EXPECT_FLOAT_EQ(X(), 3.0f);

    std::vector<float> xs;
    // Snapping rounds each written value, so x goes from 3 to 4 in one jump with no fraction in
    // between.
    tween::LocalMoveX(*tr, 4, 1.0f, true).SetEase(Ease::Linear).OnUpdate([&] { xs.push_back(X()); });
    e.step(60);
    for (float x : xs) EXPECT_FLOAT_EQ(x, std::round(x));
    EXPECT_FLOAT_EQ(xs.back(), 4.0f);
}

TEST_F(TweenTest, GetterSetterTweensOfOtherTypes) {
    Color c = Color::white();
    Vector2 v{0, 0};
    tween::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::black(), 1.0f).SetEase(Ease::Linear);
    // This one reads the colour, changes the alpha alone and writes it back. That is why red can
    // still show the other tween's 0.5 while alpha shows this one's 0.
    tween::ToAlpha([&] { return c; }, [&](Color x) { c = x; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    tween::To<Vector2>([&] { return v; }, [&](Vector2 x) { v = x; }, Vector2(2, 4), 1.0f).SetEase(Ease::Linear);
    e.step(30);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.0f, 1e-4f);  // the alpha tween is made later, so it wins
    EXPECT_EQ(v, Vector2(1, 2));
}

TEST_F(TweenTest, DelayedCallAndCustomEase) {
    int calls = 0;
    Time::SetTimeScale(0);
    tween::DelayedCall(0.5f, [&] { ++calls; }).SetUnscaled();
    // Adds 10 rather than 1, so the total tells which of the two calls ran: 1 means only the
    // unscaled one.
    tween::DelayedCall(0.5f, [&] { calls += 10; });
    e.step(30);
    EXPECT_EQ(calls, 1);
    Time::SetTimeScale(1);
    // The ease steps from 0 to 1 at half time, so frame 29 still shows the start and frame 30
    // already the end value, well before the tween is over.
    tween::LocalMoveX(*tr, 10, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    e.step(29);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    e.step(1);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenTest, CallbackExceptionsAreLoggedAndTheTweenGoesOn) {
    LogCapture logs;
    bool done = false;
    // The exception is thrown at each update, yet all 6 frames are played and the completion
    // action runs.
    tween::LocalMoveX(*tr, 1, 0.1f).OnUpdate([] { throw std::runtime_error("bad update"); }).OnComplete([&] {
        done = true;
    });
    e.step(6);
    EXPECT_TRUE(done);
    EXPECT_TRUE(logs.Contains(LogType::Exception, "bad update"));
}

TEST_F(TweenTest, TweensMadeInACallbackStartNextFrame) {
    Tween second;
    tween::LocalMoveX(*tr, 1, 0.5f).OnComplete([&] {
        second = tween::LocalMoveY(*tr, 1, 0.5f).SetEase(Ease::Linear);
    });
    // The first tween completes on the last of these frames. The new one gets no update in that
    // same pass, so its time begins with the next frame and 15 frames make exactly half of its
    // move.
    e.step(30);
    ASSERT_TRUE(second.IsActive());
    EXPECT_FALSE(second.HasStarted());
    e.step(15);
    EXPECT_NEAR(tr->localPosition().y, 0.5f, 1e-4f);
}

TEST_F(TweenTest, HandlesHeldByCallbacksDoNotLeak) {
    // A tween whose callback holds its own handle; ASan's leak check would find a cycle.
    Tween t = tween::LocalMoveX(*tr, 1, 0.2f);
    // The handle is copied into an action stored by the very tween it names, so a handle that
    // owned its tween would keep both alive.
    t.OnComplete([t] { (void)t.IsActive(); });
    Sequence s = tween::NewSequence();
    // The endless sequence covers the other case: its handle is still held by its own callback
    // when the test ends.
    s.AppendCallback([s] { (void)s.IsActive(); }).SetLoops(-1);
    s.Append(tween::LocalMoveY(*tr, 1, 0.1f));
    e.step(20);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(s.IsActive());  // freed with the engine
}

}  // namespace

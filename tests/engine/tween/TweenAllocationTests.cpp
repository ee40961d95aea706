// A steady frame of running tweens allocates nothing, kind by kind: frame-clock and step-clock
// tweens, authored-curve eases, sequences, shakes, paths, value tweens with callbacks (also given
// an owner), and curve paths read every frame while their object moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/CurvePath.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

struct Kind {
    const char* name;
    std::function<void(Transform&)> make;
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }
class SteadyTweens : public ::testing::TestWithParam<Kind> {};

float g_value = 0;
int g_calls = 0;

TEST_P(SteadyTweens, AllocateNothingInASteadyFrame) {
    HeadlessEngine e;
    for (int i = 0; i < 20; ++i) GetParam().make(GameObject::Create("Tweened").transform());
    e.step(30);  // everything started, every list at its size
    auto paths = FindObjectsOfType<CurvePath>();
    float sum = 0;
    for (CurvePath* p : paths) sum += p->Length();  // measured once before
    testing_support::AllocationScope scope;
    for (int frame = 0; frame < 60; ++frame) {
        e.step();
        for (CurvePath* p : paths) sum += p->PositionAt(0.5f).x + p->Length();
    }
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GE(sum, 0.0f);
}

const AnimationCurve kCurve{{0, 0}, {0.5f, 1.2f}, {1, 1}};

INSTANTIATE_TEST_SUITE_P(
    Kinds, SteadyTweens,
    ::testing::Values(
        Kind{"MoveYoyo", [](Transform& t) { tween::LocalMoveX(t, 5, 10.0f).SetLoops(-1, LoopType::Yoyo); }},
        Kind{"CurveEase", [](Transform& t) { tween::LocalRotateZ(t, 90, 10.0f).SetEase(kCurve).SetLoops(-1); }},
        Kind{"ShakeFull", [](Transform& t) { tween::ShakeScale(t, 100.0f, 0.2f); }},
        Kind{"ShakeHarmonic",
             [](Transform& t) { tween::ShakePosition(t, 100.0f, 0.2f, {10, 90, false, true, ShakeRandomness::Harmonic}); }},
        Kind{"FloatWithCallbacks",
             [](Transform&) {
                 tween::Float(0, 1, 10.0f, [](float v) { g_value = v; }).OnUpdate([] { ++g_calls; }).SetLoops(-1);
             }},
        Kind{"CallbacksWithAnOwner",
             [](Transform& t) {
                 tween::LocalMoveX(t, 5, 0.1f).SetLoops(-1).OnUpdate(t, [] { ++g_calls; }).OnStepComplete(t, [] { ++g_calls; });
                 Sequence s = tween::NewSequence();
                 s.AppendInterval(0.05f).AppendCallback(t, [] { ++g_calls; }).SetLoops(-1);
             }},
        Kind{"StepClock",
             [](Transform& t) { tween::LocalMoveY(t, 2, 10.0f).SetUpdate(UpdateClock::FixedStep).SetLoops(-1); }},
        Kind{"Path",
             [](Transform& t) {
                 tween::LocalPath(t, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 10.0f, {PathType::CatmullRom}).SetLoops(-1);
             }},
        Kind{"Sequence",
             [](Transform& t) {
                 Sequence s = tween::NewSequence();
                 s.Append(tween::LocalMoveZ(t, 1, 0.2f)).AppendInterval(0.1f).AppendCallback([] { ++g_calls; }).SetLoops(-1);
             }},
        Kind{"CurvePathOnAMovingObject",
             [](Transform& t) {
                 tween::LocalMoveX(t, 5, 10.0f).SetLoops(-1);
                 t.gameObject().AddComponent<CurvePath>().SetPoints({{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}},
                                                                   CurvePathKind::Bezier);
             }}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Starting a tween of a kind that has run before takes its memory from the pool: a level that
// starts a hop, a turn or a pop on an event allocates nothing in that frame.
TEST(TweenStarts, ATweenOfAKindThatRanBeforeAllocatesNothingWhenItStarts) {
    HeadlessEngine e;
    Transform& t = GameObject::Create("Tweened").transform();
    GameObject& owner = GameObject::Create("Owner");
    SpriteRenderer& sprite = GameObject::Create("Coloured").AddComponent<SpriteRenderer>();
    auto startAll = [&] {
        tween::ToColor(sprite, Color(0.2f, 0.4f, 0.6f, 1.0f), 0.0f);  // a gauge's instant colour
        tween::Fade(sprite, 0.5f, 0.1f);
        tween::LocalMove(t, {1, 2, 0}, 0.1f);
        tween::LocalMoveX(t, 3, 0.1f);
        tween::LocalRotateZ(t, 45, 0.1f);
        tween::Scale(t, 1.5f, 0.1f);
        tween::LocalJump(t, {0, 0, 0}, 1, 1, 0.1f);
        tween::PunchScale(t, {0.2f, 0.2f, 0}, 0.1f);
        tween::DelayedCall(0.05f, [] { ++g_calls; });
        tween::LocalMoveY(t, 1, 0.1f).OnComplete(owner, [] { ++g_calls; });
    };
    for (int round = 0; round < 2; ++round) {  // every list at its size, every block back in the pool
        startAll();
        e.step(30);
    }
    const int before = g_calls;
    testing_support::AllocationScope scope;
    startAll();
    e.step(30);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(g_calls, before + 2);  // the delayed call and the completion both ran
    EXPECT_NEAR(t.localEulerAngles().z, 45.0f, 1e-3f);  // the turn ran to its end
    EXPECT_NEAR(sprite.color().b, 0.6f, 1e-4f);
    EXPECT_NEAR(sprite.color().a, 0.5f, 1e-4f);
}

// The first tweens of their kinds that run together (a row of icons popping in, wobbling and
// hopping at once) take their blocks from the room the tween store made up front: on a thread
// whose pool never had a block of their sizes, starting them allocates nothing, and they run.
TEST(TweenStarts, TheFirstTweensOfAKindRunningTogetherTakeTheRoomMadeUpFront) {
    long long count = -1;
    Vector3 scale, place;
    std::thread fresh([&] {
        HeadlessEngine e;
        std::vector<Transform*> icons;
        std::vector<Ref<Transform>> held;  // their first references made (the tokens are the objects')
        for (int i = 0; i < 12; ++i) {
            icons.push_back(&GameObject::Create("Icon").transform());
            held.emplace_back(icons.back());
        }
        // The store's own list at its size, through delayed calls (a kind of their own).
        for (int i = 0; i < 60; ++i) tween::DelayedCall(0.0f, [] {});
        e.step(2);
        testing_support::AllocationScope scope;
        for (Transform* t : icons) {
            t->SetLocalScale({0, 0, 0});
            tween::Scale(*t, 1.0f, 0.2f).SetEase(Ease::OutBack);
            tween::ShakeRotation(*t, 0.3f, Vector3{1, 1, 1}, {.vibrato = 10, .randomness = 90.0f, .fadeOut = false});
            tween::LocalJump(*t, {2, 0, 0}, 1.0f, 1, 0.2f);
        }
        count = scope.count();
        e.step(30);
        scale = icons.back()->localScale();
        place = icons.back()->localPosition();
    });
    fresh.join();
    EXPECT_EQ(count, 0);
    EXPECT_NEAR(scale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(place.x, 2.0f, 1e-4f);
}

// The first sequences of many steps (a deal's tilt, a dealer's gestures) walk their event times
// in lists the tween store kept up front: on a fresh thread, a frame that makes and runs them
// allocates nothing.
TEST(TweenStarts, TheFirstSequencesOfManyStepsWalkTheirTimesInRoomMadeUpFront) {
    long long count = -1;
    int calls = 0;
    std::thread fresh([&] {
        HeadlessEngine e;
        std::vector<Transform*> movers;
        std::vector<Ref<Transform>> held;
        for (int i = 0; i < 4; ++i) {
            movers.push_back(&GameObject::Create("Mover").transform());
            held.emplace_back(movers.back());
        }
        for (int i = 0; i < 60; ++i) tween::DelayedCall(0.0f, [] {});
        e.step(2);
        testing_support::AllocationScope scope;
        for (Transform* t : movers) {
            Sequence s = tween::NewSequence();
            for (int step = 0; step < 6; ++step) {
                s.Append(tween::LocalMoveX(*t, static_cast<float>(step), 0.05f));
                s.AppendInterval(0.02f);
                s.AppendCallback([&calls] { ++calls; });
            }
        }
        e.step(40);
        count = scope.count();
    });
    fresh.join();
    EXPECT_EQ(count, 0);
    EXPECT_EQ(calls, 24);
}

// A block given back to the pool is poisoned under the address sanitizer and handed out again
// whole: a tween released and a new one of its kind made from the same block run as new.
TEST(TweenStarts, AReusedBlockRunsItsNewTweenFromTheStart) {
    HeadlessEngine e;
    Transform& t = GameObject::Create("Tweened").transform();
    tween::LocalMoveX(t, 10, 1.0f);
    e.step(2);
    tween::Kill(t);
    e.step(1);
    t.SetLocalPosition({0, 0, 0});
    tween::LocalMoveX(t, -4, 0.5f);
    e.step(60);
    EXPECT_NEAR(t.localPosition().x, -4.0f, 1e-4f);
}

}  // namespace

namespace {

// The queries a level makes on an object's tweens (kill them before a new move, ask whether it
// still tweens, pause and play them) reuse their list: after a first round, a frame of them
// allocates nothing, also when a killed tween's handler queries again from inside the kill.
TEST(TweenQueries, AQueryOfAnObjectsTweensAllocatesNothingOnceMadeBefore) {
    HeadlessEngine e;
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B").transform();
    int nestedKills = 0;
    auto round = [&] {
        tween::LocalMoveX(a, 3, 1.0f);
        tween::LocalMoveY(a, 2, 1.0f).OnKill(a, [&] { nestedKills += tween::Kill(b); });
        tween::LocalMoveX(b, 1, 1.0f);
        e.step(1);
        EXPECT_TRUE(tween::IsTweening(a));
        EXPECT_EQ(tween::Pause(a), 2);
        EXPECT_EQ(tween::Play(a), 2);
        EXPECT_EQ(tween::Kill(a), 2);
        EXPECT_FALSE(tween::IsTweening(a));
        EXPECT_FALSE(tween::IsTweening(b));  // killed from inside the first kill
        e.step(1);
    };
    round();
    round();
    const int before = nestedKills;
    testing_support::AllocationScope scope;
    round();
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(nestedKills, before + 1);
}

}  // namespace

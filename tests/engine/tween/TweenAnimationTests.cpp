// Tweens authored on a scene object and reached by id: made once, kept after completing,
// restarted from their beginning (their delay included), or made anew from where the target is.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using Kind = TweenAnimation::Kind;

namespace {

struct TweenAnimationTest : ::testing::Test {
    HeadlessEngine e;
    // Steps whole frames until game time has moved on by s seconds. The 1e-4 margin absorbs float
    // rounding in the summed time, which could otherwise cost one frame more.
    void StepSeconds(float s) {
        const float end = Time::time() + s;
        e.stepUntil([&] { return Time::time() >= end - 1e-4f; });
    }
};

}  // namespace

// Two entries share the id "Slide" on purpose: both are kept in the order added, GetTween returns
// the first, and Restart acts on both and returns how many it restarted.
TEST_F(TweenAnimationTest, EntriesAreFoundByIdInOrderAndAPausedOneWaitsUntilRestarted) {
    auto& go = GameObject::Create("Authored");
    auto& anim = go.AddComponent<TweenAnimation>();
    anim.Add({.id = "Slide", .kind = Kind::LocalMove, .value = {4, 0, 0}, .duration = 0.5f, .ease = Ease::Linear, .autoPlay = false})
        .Add({.id = "Grow", .kind = Kind::Scale, .value = {2, 2, 2}, .duration = 0.5f, .ease = Ease::Linear})
        .Add({.id = "Slide", .kind = Kind::LocalMove, .value = {0, 3, 0}, .duration = 0.5f, .autoPlay = false});
    ASSERT_EQ(anim.GetTweens().size(), 3u);
    EXPECT_EQ(anim.GetTweens()[1].Id(), "Grow");
    EXPECT_EQ(anim.GetTween("Slide"), anim.GetTweens()[0]);
    // An unknown id gives a Tween that tests false, not an error.
    EXPECT_FALSE(anim.GetTween("Nothing"));

    StepSeconds(0.6f);
    EXPECT_NEAR(go.transform().localScale().x, 2.0f, 1e-4f);  // played by itself
    EXPECT_EQ(go.transform().localPosition(), Vector3(0, 0, 0));  // waited
    // Completed, still there to restart.
    EXPECT_TRUE(anim.GetTween("Grow").IsActive());
    EXPECT_EQ(anim.Restart("Grow"), 1);
    e.step();
    // One frame into a 30-frame linear growth from 1 to 2 the scale is about 1.03; had the restart
    // not rewound it, it would still be 2.
    EXPECT_LT(go.transform().localScale().x, 1.2f);
    EXPECT_EQ(anim.Restart("Slide"), 2);
}

TEST_F(TweenAnimationTest, ARestartWaitsTheDelayAgainUnlessToldNot) {
    auto& go = GameObject::Create("Delayed");
    auto& anim = go.AddComponent<TweenAnimation>();
    anim.Add({.id = "Nudge", .kind = Kind::LocalMove, .value = {1, 0, 0}, .duration = 0.2f, .delay = 0.5f});
    // Delay and duration add up to 0.7 s, so 0.8 s completes the tween.
    StepSeconds(0.8f);
    EXPECT_NEAR(go.transform().localPosition().x, 1.0f, 1e-4f);
    anim.Restart("Nudge");
    StepSeconds(0.3f);
    EXPECT_NEAR(go.transform().localPosition().x, 0.0f, 1e-4f);  // back at the start, still waiting
    // False skips the delay. The 0.25 s that follow cover the 0.2 s duration but not the 0.5 s
    // delay, so a delay still in force would leave x at 0.
    anim.Restart("Nudge", false);
    StepSeconds(0.25f);
    EXPECT_NEAR(go.transform().localPosition().x, 1.0f, 1e-4f);
}

TEST_F(TweenAnimationTest, RestartFromHereStartsWhereTheTargetIsNow) {
    auto& go = GameObject::Create("PutDown");
    auto& anim = go.AddComponent<TweenAnimation>();
    anim.Add({.id = "Home", .kind = Kind::Move, .value = {5, 0, 0}, .duration = 0.4f, .ease = Ease::Linear, .autoPlay = false,
              .restartFromHere = true});
    go.transform().SetPosition({-5, 0, 0});
    anim.Restart("Home");
    StepSeconds(0.2f);
    // Half of the way from -5 to 5. One frame covers about 0.42 units, so the tolerance of 0.2
    // does not hide a tween that is a whole frame off.
    EXPECT_NEAR(go.transform().position().x, 0.0f, 0.2f);
    StepSeconds(0.3f);
    EXPECT_NEAR(go.transform().position().x, 5.0f, 1e-4f);
    // From somewhere else: no jump back to -5.
    go.transform().SetPosition({9, 0, 0});
    anim.Restart("Home");
    e.step();
    // One frame from 9 towards 5 gives about 8.8. A tween that kept its first start of -5 would be
    // below 5 here.
    EXPECT_GT(go.transform().position().x, 5.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(go.transform().position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(anim.GetTween("Home").IsActive());
}

TEST_F(TweenAnimationTest, ColourKindsNeedASpriteAndTheComponentsEndKillsItsTweens) {
    LogCapture capture;
    auto& go = GameObject::Create("Plain");
    auto& anim = go.AddComponent<TweenAnimation>();
    anim.Add({.id = "Fade", .kind = Kind::Fade, .color = Color(1, 1, 1, 0)});
    // Endless loops keep this tween from completing, so its end further down can only come from
    // the destroyed component.
    anim.Add({.id = "Spin", .kind = Kind::LocalRotate, .value = {0, 0, 90}, .duration = 1.0f, .loops = -1});
    // The fade was refused with a warning and left no entry, while the later Add still worked.
    EXPECT_EQ(anim.GetTweens().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "\"Fade\" has no sprite renderer"));
    // The handle is copied out first because the component is gone when it is checked.
    Tween spin = anim.GetTween("Spin");
    Destroy(&anim);
    e.step();
    EXPECT_FALSE(spin.IsActive());

    auto& painted = GameObject::Create("Painted");
    // The sprite renderer is added before the Fade entry, since Add looks for it and refuses the
    // entry without one.
    auto& sprite = painted.AddComponent<SpriteRenderer>();
    auto& fade = painted.AddComponent<TweenAnimation>();
    fade.Add({.id = "Fade", .kind = Kind::Fade, .color = Color(1, 1, 1, 0), .duration = 0.2f});
    StepSeconds(0.3f);
    EXPECT_NEAR(sprite.color().a, 0.0f, 1e-4f);
}

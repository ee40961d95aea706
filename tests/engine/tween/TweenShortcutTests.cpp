/*
 * Plays tweens made by the shortcut functions on a headless engine and checks the values they
 * leave on renderers, materials, UI rects, reactive values and awaiting tasks. Each test starts
 * its tweens, advances the engine by a number of frames and then reads the target. A frame lasts a
 * sixtieth of a second, so 30 frames cover half a second, and linear eases make the expected
 * midpoints exact. The later tests await a tween from a coroutine and check whether its end, a
 * kill, a destroyed target or a cancelled token completes or cancels the task.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/async/Async.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/RxTweens.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenTasks.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so every test has its own engine. The engine
// member is constructed before the test body creates any object.
struct TweenShortcutTest : ::testing::Test {
    HeadlessEngine e;
};

TEST_F(TweenShortcutTest, ColoursAndAlphasOfRenderersAndGraphics) {
    auto& sprite = GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
    auto& image = GameObject::CreateWith<RectTransform>("Image").AddComponent<Image>();
    image.SetColor(Color(1, 0, 0, 0));
    tween::ToColor(sprite, Color(0, 0, 0, 0), 1.0f).SetEase(Ease::Linear);
    tween::Fade(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    e.step(30);
    // Halfway from opaque white, the colour the sprite starts with, to all zeros: each channel
    // goes from 1 to 0.5.
    EXPECT_EQ(sprite.color(), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(image.color(), Color(1, 0, 0, 0.5f));  // only the alpha moves
    EXPECT_EQ(tween::TweensOf(sprite).size(), 1u);
    e.step(30);
    EXPECT_EQ(image.color(), Color(1, 0, 0, 1));
}

TEST_F(TweenShortcutTest, MaterialFloatOnRealTimeWhileThePauseHoldsTheGame) {
    auto& sprite = GameObject::Create("PauseMesh").AddComponent<SpriteRenderer>();
    sprite.SetMaterial(std::make_shared<Material>());
    sprite.material()->SetFloat("_IsPaused", 0.0f);
    Time::SetTimeScale(0);
    bool done = false;
    // With the time scale at 0, scaled time stands still, so only an unscaled tween can reach its
    // end in these 30 frames.
    tween::MaterialFloat(sprite, "_IsPaused", 1.0f, 0.5f).SetUnscaled().OnComplete([&] { done = true; });
    auto shared = std::make_shared<Material>();
    tween::MaterialColor(shared, "_Color", Color::black(), 0.5f).SetUnscaled();
    e.step(30);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(sprite.material()->GetFloat("_IsPaused"), 1.0f);
    EXPECT_EQ(shared->GetColor("_Color"), Color::black());
}

// A renderer's material tween ends with its renderer: destroyed halfway (its object, or the
// renderer alone), the tween is killed before it steps again and never reaches the renderer.
TEST_F(TweenShortcutTest, ARenderersMaterialTweenEndsWithTheRenderer) {
    for (bool objectToo : {true, false}) {
        auto& object = GameObject::Create("Lit");
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetMaterial(std::make_shared<Material>());
        Tween light = tween::MaterialFloat(sprite, "_Intensity", 1.0f, 0.5f);
        Tween tint = tween::MaterialColor(sprite, "_Tint", Color::black(), 0.5f);
        // Ten frames are a sixth of a second, so both half-second tweens are still running when
        // the target is destroyed.
        e.step(10);
        ASSERT_TRUE(light.IsActive());
        if (objectToo)
            Destroy(object);
        else
            Destroy(sprite);
        e.step(40);
        EXPECT_FALSE(light.IsActive()) << (objectToo ? "the object" : "the renderer");
        EXPECT_FALSE(tint.IsActive()) << (objectToo ? "the object" : "the renderer");
    }
}

TEST_F(TweenShortcutTest, AnchoredPositionsAndCanvasGroupAlpha) {
    GameObject& root = GameObject::CreateWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>();
    GameObject& panel = GameObject::CreateWith<RectTransform>("Panel", &root.transform());
    // The cast holds because the panel was created with a RectTransform as its transform.
    auto& rect = static_cast<RectTransform&>(panel.transform());
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0;
    tween::AnchorPos3D(rect, {10, 20, 5}, 1.0f).SetEase(Ease::Linear);
    // The one-second delay keeps this tween off y until the first has finished with it. At frame
    // 30 y is 10, on its way to 20; by frame 90 it has gone from 20 down to 0, while x and z stay
    // at 10 and 5.
    tween::AnchorPosY(rect, 0, 0.5f).SetEase(Ease::Linear).SetDelay(1.0f);
    tween::Fade(group, 1.0f, 0.5f).SetEase(Ease::Linear);
    e.step(30);
    EXPECT_EQ(rect.anchoredPosition3D(), Vector3(5, 10, 2.5f));
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    e.step(60);
    EXPECT_EQ(rect.anchoredPosition3D(), Vector3(10, 0, 5));
}

TEST_F(TweenShortcutTest, ReactiveValueHeldByItsTween) {
    // Declared outside the block because the subscriber writes to it by reference for as long as
    // the tween keeps the value alive.
    std::vector<float> heard;
    {
        auto volume = std::make_shared<ReactiveProperty<float>>(0.0f);
        volume->Subscribe([&](float v) { heard.push_back(v); });
        tween::To(volume, 100.0f, 0.5f).SetEase(Ease::Linear);
    }  // only the tween holds the value now
    e.step(30);
    ASSERT_EQ(heard.size(), 31u);  // the first value, then one per update
    EXPECT_FLOAT_EQ(heard.front(), 0.0f);
    EXPECT_FLOAT_EQ(heard.back(), 100.0f);
}

TEST_F(TweenShortcutTest, ScenePathComponentBuildsItsTween) {
    GameObject& holder = GameObject::Create("Path");
    auto& path = holder.AddComponent<TweenPath>();
    path.waypoints = {{2, 0, 0}, {2, 2, 0}};
    path.duration = 2.0f;
    // Makes the duration count as a speed: the path is 2 units along x and 2 along y, so 4 units
    // at 2 per second take 120 frames.
    path.speedBased = true;
    path.ease = Ease::Linear;
    path.delay = 0.5f;
    // Keeps the finished tween alive, so that it can still be asked whether it is complete and be
    // found by its id.
    path.autoKill = false;
    path.id = "walk";
    GameObject& mover = GameObject::Create("Mover");
    Tween t = path.CreateTween(mover.transform());
    e.step(30 + 120);  // the delay, then 4 units at 2 per second
    EXPECT_EQ(mover.transform().position(), Vector3(2, 2, 0));
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(tween::TweensWithId("walk").size(), 1u);
}

// Writes the frame number only if the wait ends normally; a cancelled wait leaves the coroutine at
// the await and the caller's -1 stays. The pointed-to int must outlive the task.
Task<> AwaitThenNote(Tween t, CancellationToken token, int* frame) {
    co_await AwaitCompletion(t, token);
    *frame = Time::frameCount();
}

TEST_F(TweenShortcutTest, AwaitCompletionEndsWithTheTween) {
    GameObject& go = GameObject::Create("Moved");
    int frame = -1;
    Task<> task = AwaitThenNote(tween::LocalMoveX(go.transform(), 1, 0.5f), {}, &frame);
    // One frame short of the 30 that half a second takes; the next step ends the tween and resumes
    // the coroutine within that same frame.
    e.step(29);
    EXPECT_FALSE(task.IsCompleted());
    e.step();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(frame, 30);

    // A plain kill ends the wait quietly (canceled); an empty handle is no wait at all; a
    // tween that already ended gives the end it had.
    Tween killed = tween::LocalMoveX(go.transform(), 2, 1.0f);
    Task<> afterKill = AwaitCompletion(killed);
    killed.Kill();
    // Checked with no step in between: the kill itself ends the wait.
    EXPECT_TRUE(afterKill.IsCanceled());
    EXPECT_TRUE(AwaitCompletion(killed).IsCanceled());
    Tween completed = tween::LocalMoveX(go.transform(), 2, 1.0f).SetAutoKill(false);
    completed.Complete();
    EXPECT_TRUE(AwaitCompletion(completed).IsCompletedSuccessfully());
    EXPECT_TRUE(AwaitCompletion(Tween()).IsCompletedSuccessfully());
}

TEST_F(TweenShortcutTest, AwaitCompletionIsCanceledWhenTheObjectIsDestroyed) {
    GameObject& go = GameObject::Create("Doomed");
    int frame = -1;
    // The empty token can't cancel anything, so only the end of the tween can end this wait.
    Task<> task = AwaitThenNote(tween::LocalMoveX(go.transform(), 1, 1.0f), {}, &frame);
    e.step(5);
    Destroy(go);
    e.step(2);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(frame, -1);
}

TEST_F(TweenShortcutTest, AwaitCompletionWithATokenKillsTheTweenWhenCancelled) {
    GameObject& go = GameObject::Create("Group");
    CancellationTokenSource source;
    Tween t = tween::LocalMoveX(go.transform(), 1, 1.0f).SetEase(Ease::Linear);
    int frame = -1;
    Task<> task = AwaitThenNote(t, source.Token(), &frame);
    e.step(30);
    source.Cancel();
    // Cancelling takes effect inside the call, before another frame runs.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(t.IsActive());
    e.step(30);
    // The tween was killed, not completed: x stays where frame 30 left it, at 0.5, though the 30
    // further frames would have brought it to 1.
    EXPECT_NEAR(go.transform().localPosition().x, 0.5f, 1e-4f);
}

}  // namespace

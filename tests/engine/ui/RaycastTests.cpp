/*
 * Checks which UI graphics a screen point hits and in what order, and how a graphic's colour fade
 * follows the clock. The fixture gives each test its own headless engine, an 800 x 600 screen and
 * one canvas, so an image placed without an offset is centred on 400, 300. The raycast tests build
 * small trees of images and canvases around that point, cast through EventSystem and compare the
 * names that come back, frontmost first. The fade test casts nothing: it steps the engine frame by
 * frame and reads the colour reached so far.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Screen.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

struct UiFixture : ::testing::Test {
    HeadlessEngine e;
    Canvas* canvas = nullptr;
    void SetUp() override {
        // The probe points in the tests are absolute pixels, so they hold only at this size.
        Screen::SetResolution(800, 600, false);
        canvas = &MakeCanvas("Canvas", 0);
    }
    Canvas& MakeCanvas(const char* name, int order) {
        auto& go = GameObject::CreateWith<RectTransform>(name);
        auto& c = go.AddComponent<Canvas>();
        c.SetSortingOrder(order);
        return c;
    }
    // The object must be created with a RectTransform, since the cast below is unchecked. `at` is
    // an offset from the parent, zero by default.
    Image& MakeImage(const char* name, Transform& parent, const Vector2& size, const Vector2& at = {}) {
        auto& go = GameObject::CreateWith<RectTransform>(name, &parent);
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return go.AddComponent<Image>();
    }
    // Keeps the order of the hits, so comparing the names checks the sorting as well as the set.
    static std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject->name());
        return out;
    }
};

using UiRaycast = UiFixture;

}  // namespace

// D, E and F are larger and come later than the rest, so each would lead the list if its raycast
// target flag, active state or enabled state were ignored.
TEST_F(UiRaycast, OverlappingImagesComeTopmostFirst) {
    Transform& root = canvas->transform();
    Image& a = MakeImage("A", root, {200, 200});
    MakeImage("B", a.transform(), {100, 100});
    Image& c = MakeImage("C", root, {50, 50});
    MakeImage("D", root, {300, 300}).SetRaycastTarget(false);
    MakeImage("E", root, {300, 300}).gameObject().SetActive(false);
    MakeImage("F", root, {300, 300}).SetEnabled(false);

    auto hits = EventSystem::RaycastGraphics({400, 300});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"C", "B", "A"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_EQ(hits[2].index, 2);
    EXPECT_GT(hits[0].depth, hits[1].depth);
    // Depth counts parent, then children, then the next sibling: B inside A has 1 and C after them
    // has 2.
    EXPECT_EQ(hits[1].depth, 1);
    EXPECT_EQ(hits[0].component.get(), &c);
    EXPECT_EQ(c.depth(), 2);
    // 80 pixels right of the centre is inside A (half width 100) but outside B (50) and C (25).
    EXPECT_EQ(Names(EventSystem::RaycastGraphics({480, 300})), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(EventSystem::RaycastGraphics({10, 10}).empty());

    // Sibling order is drawing order.
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(Names(EventSystem::RaycastGraphics({400, 300})), (std::vector<std::string>{"B", "A", "C"}));
}

TEST_F(UiRaycast, CanvasGroupsThatDoNotBlockAreSkipped) {
    Transform& root = canvas->transform();
    Image& a = MakeImage("A", root, {200, 200});
    Image& b = MakeImage("B", a.transform(), {100, 100});
    MakeImage("C", root, {50, 50});
    auto& group = a.gameObject().AddComponent<CanvasGroup>();
    // The group sits on A but also covers its child B; only the sibling C is left to hit.
    group.blocksRaycasts = false;
    group.alpha = 0.5f;
    EXPECT_EQ(Names(EventSystem::RaycastGraphics({400, 300})), (std::vector<std::string>{"C"}));

    // A group that ignores its parents brings its part back.
    auto& own = b.gameObject().AddComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    own.alpha = 0.8f;
    EXPECT_EQ(Names(EventSystem::RaycastGraphics({400, 300})), (std::vector<std::string>{"C", "B"}));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b.transform()), 0.8f);
    own.ignoreParentGroups = false;
    // Alphas multiply up the tree, 0.8 x 0.5 = 0.4, while one group that does not block is enough
    // to stop blocking.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b.transform()), 0.4f);
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(b.transform()));
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(b.transform()));
    EXPECT_FLOAT_EQ(b.drawnColor().a, 0.4f);

    // A disabled group no longer counts.
    group.SetEnabled(false);
    EXPECT_EQ(Names(EventSystem::RaycastGraphics({400, 300})), (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(UiRaycast, CanvasesOrderedByModeCameraAndSortingOrder) {
    Canvas& high = MakeCanvas("High", 5);
    MakeImage("OnLow", canvas->transform(), {100, 100});
    MakeImage("OnHigh", high.transform(), {100, 100});

    auto& camGo = GameObject::Create("UICamera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<Camera>();
    // Its order of 100 is the highest here, yet its hit comes last: the render mode is compared
    // before the sorting order.
    Canvas& camCanvas = MakeCanvas("CameraCanvas", 100);
    camCanvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    camCanvas.SetWorldCamera(&cam);
    camCanvas.SetPlaneDistance(5);
    MakeImage("OnCamera", camCanvas.transform(), {100, 100});

    // A nested canvas that overrides sorting is ordered on its own.
    auto& nestedGo = GameObject::CreateWith<RectTransform>("Nested", &canvas->transform());
    auto& nested = nestedGo.AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(9);
    MakeImage("OnNested", nested.transform(), {100, 100});
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(nested.rootCanvas(), canvas);

    auto hits = EventSystem::RaycastGraphics({400, 300});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"OnNested", "OnHigh", "OnLow", "OnCamera"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[3].eventCamera, &cam);
    EXPECT_NEAR(hits[3].distance, 5.0f, 1e-4f);
    EXPECT_EQ(hits[0].sortingOrder, 9);

    // Through an event system component, into a list that is reused.
    auto& es = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), &es);
    // Starts with seven stale entries; ending with four shows that the list is replaced, not
    // appended to.
    std::vector<RaycastResult> list(7);
    PointerEvent probe;
    probe.position = {400, 300};
    es.RaycastAll(probe, list);
    EXPECT_EQ(list.size(), 4u);
    // The newest event system becomes the current one, and deactivating it hands the role back to
    // the first.
    auto& second = GameObject::Create("EventSystem2").AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::current(), &es);
}

TEST_F(UiRaycast, AlphaThresholdHitsOnlyTheOpaquePartOfTheSprite) {
    // A 32 x 32 circle, opaque inside, transparent outside.
    auto tex = std::make_shared<Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Measured from pixel centres, hence the half: the corner pixel is 15.5 off on both
            // axes, 480.5 squared against 256, so it is clear.
            float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            tex->SetPixel(x, y, dx * dx + dy * dy < 16 * 16 ? Color::white() : Color::clear());
        }
    tex->Apply();
    Image& circle = MakeImage("Circle", canvas->transform(), {100, 100});
    circle.SetSprite(Sprite::Create(tex, Rect(0, 0, 32, 32)));
    circle.SetColor(Color(1, 1, 1, 0));  // invisible, still a target
    circle.SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_EQ(EventSystem::RaycastGraphics({400, 300}).size(), 1u);
    // 45 of the image's 100 units is 14.4 of the sprite's 32 pixels, which lands on pixel 30, 30:
    // 14.5 off on both axes, 420.5 squared, so clear. Straight to the right it is 210.5, so
    // opaque.
    EXPECT_EQ(EventSystem::RaycastGraphics({400 + 45, 300 + 45}).size(), 0u);  // corner, outside the circle
    EXPECT_EQ(EventSystem::RaycastGraphics({400 + 45, 300}).size(), 1u);
    // A zero threshold turns the pixel test off and the whole rectangle counts again.
    circle.SetAlphaHitTestMinimumThreshold(0.0f);
    EXPECT_EQ(EventSystem::RaycastGraphics({400 + 45, 300 + 45}).size(), 1u);

    // An unreadable texture cannot be tested: every point is taken, with an error.
    circle.SetAlphaHitTestMinimumThreshold(0.5f);
    tex->Apply(false, true);
    LogCapture log;
    EXPECT_EQ(EventSystem::RaycastGraphics({400 + 45, 300 + 45}).size(), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "readable sprite texture"));
}

TEST_F(UiRaycast, CrossFadeRunsOnUnscaledTime) {
    Image& img = MakeImage("Stick", canvas->transform(), {10, 10});
    Time::SetTimeScale(0.0f);
    img.CrossFadeColor(Color::red(), 1.0f, true, true);
    EXPECT_TRUE(img.isFading());
    // Thirty steps are half of the one-second fade, so green has gone from 1 to about 0.5 although
    // the time scale is zero. The 31 steps after that go one past the end, leaving room for
    // rounding.
    e.step(30);
    EXPECT_NEAR(img.canvasRendererColor().g, 0.5f, 0.02f);
    e.step(31);
    EXPECT_EQ(img.canvasRendererColor(), Color::red());
    EXPECT_FALSE(img.isFading());

    // On scaled time a paused game holds the fade.
    img.CrossFadeColor(Color::white(), 0.5f, false, true);
    // These steps would complete the half-second fade if it ran on unscaled time.
    e.step(30);
    EXPECT_EQ(img.canvasRendererColor(), Color::red());
    img.CrossFadeAlpha(0.0f, 0.0f, true);  // at once; replaces the running fade
    EXPECT_FALSE(img.isFading());
    // Only the alpha changes; the red reached by the first fade stays.
    EXPECT_EQ(img.canvasRendererColor(), Color(1, 0, 0, 0));
    // The last fade runs on scaled time, so it needs the scale back at 1 to advance while its
    // graphic is being destroyed.
    Time::SetTimeScale(1.0f);

    img.CrossFadeColor(Color::blue(), 1.0f, false, false);  // colour only
    Destroy(img.gameObject());
    e.step(70);  // the fade of a destroyed graphic ends quietly
}

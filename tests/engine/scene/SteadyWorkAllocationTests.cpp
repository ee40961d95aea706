// What a level does at moments of its own inside a steady frame allocates nothing once it has
// been done before: timers started and replaced, objects with children destroyed, a hierarchy
// switched off and on, lines logged to a sink that keeps none.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/timer/Timer.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

class Blinker : public Component {
public:
    int fired = 0;
    Disposable next;
    // A new timer replaces the last one's handle, as the levels' controllers keep theirs.
    void Again(float seconds) {
        next = AttachTimer(*this, seconds, [this] { ++fired; });
    }
};

TEST(SteadyWorkAllocation, TimersStartedFiredAndCancelledAgainAndAgainAllocateNothing) {
    HeadlessEngine e;
    GameObject& go = GameObject::Create("Blinker");
    auto& b = go.AddComponent<Blinker>();
    for (int i = 0; i < 3; ++i) {  // every block and list at its size
        b.Again(0.05f);
        e.step(5);
        b.Again(1.0f);
        b.next.Dispose();
    }
    const int before = b.fired;
    testing_support::AllocationScope scope;
    for (int i = 0; i < 20; ++i) {
        b.Again(0.05f);  // fires
        e.step(5);
        b.Again(1.0f);  // cancelled before it is due
        b.next.Dispose();
        e.step(1);
    }
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(b.fired - before, 20);
    EXPECT_TRUE(b.next.IsDisposed());
}

TEST(SteadyWorkAllocation, DestroyingObjectsWithChildrenAndSwitchingAHierarchyAllocateNothing) {
    HeadlessEngine e;
    GameObject& root = GameObject::Create("Root");
    for (int i = 0; i < 4; ++i) {
        GameObject& child = GameObject::Create("Child");
        child.transform().SetParent(&root.transform(), false);
        GameObject::Create("Grandchild").transform().SetParent(&child.transform(), false);
    }
    // A family made outside the count, already referred to (its first reference makes its token).
    auto makeFamily = [] {
        GameObject& parent = GameObject::Create("Parent");
        for (int i = 0; i < 3; ++i) GameObject::Create("Kid").transform().SetParent(&parent.transform(), false);
        return Ref<GameObject>(parent);
    };
    for (int i = 0; i < 2; ++i) {  // the destroy lists (two that take turns) and the walk's stack at their size
        Destroy(makeFamily().get());
        root.SetActive(false);
        root.SetActive(true);
        e.step(1);
    }
    long long counted = 0;
    for (int i = 0; i < 10; ++i) {
        Ref<GameObject> family = makeFamily();
        testing_support::AllocationScope scope;
        Destroy(family.get());
        root.SetActive(false);
        root.SetActive(true);
        e.step(1);
        counted += scope.count();
        EXPECT_FALSE(family);
    }
    EXPECT_EQ(counted, 0);
    EXPECT_TRUE(root.transform().GetChild(3)->GetChild(0)->gameObject().activeInHierarchy());
}

// A panel resized, re-anchored and pinned to an edge every frame (a focus frame following the
// focus, a bar growing) keeps its children's and grandchildren's places without allocating.
TEST(SteadyWorkAllocation, APanelOfNestedRectsReshapedEveryFrameAllocatesNothing) {
    HeadlessEngine e;
    auto rect = [](const char* name, Transform* parent) -> RectTransform& {
        return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, parent).transform());
    };
    RectTransform& screen = rect("Screen", nullptr);
    screen.SetSizeDelta({800, 600});
    RectTransform& panel = rect("Panel", &screen);
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = &rect("Kid", &panel);
        kids[i]->SetAnchorMin({0, 0});
        kids[i]->SetAnchorMax({1, 1});
        kids[i]->SetAnchoredPosition({10.0f * static_cast<float>(i), -5});
        rect("Grandkid", kids[i]).SetAnchoredPosition({1, 2});
    }
    auto reshape = [&](int i) {
        const float f = static_cast<float>(i % 7);
        panel.SetSizeDelta({100 + f, 50 + f});
        panel.SetPivot({0.1f * f, 0.5f});
        panel.SetAnchorMin({0.01f * f, 0});
        panel.SetAnchorMax({0.5f, 0.02f * f});
        panel.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, f, 120);
    };
    reshape(0);  // the kept list at its size
    testing_support::AllocationScope scope;
    for (int i = 1; i < 30; ++i) reshape(i);
    const long long count = scope.count();
    EXPECT_EQ(count, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(kids[i]->anchoredPosition().x, 10.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(kids[i]->anchoredPosition().y, -5.0f, 1e-3f);
        const auto* grandkid = static_cast<const RectTransform*>(kids[i]->GetChild(0));
        EXPECT_NEAR(grandkid->anchoredPosition().x, 1.0f, 1e-3f);
        EXPECT_NEAR(grandkid->anchoredPosition().y, 2.0f, 1e-3f);
    }
}

TEST(SteadyWorkAllocation, ALineLoggedToASinkThatKeepsNoneAllocatesNothing) {
    int heard = 0;
    const Log::SinkId sink = Log::AddSink([&heard](const LogLine& line) { heard += line.text.empty() ? 0 : 1; });
    const std::string longer = "a line longer than a short string holds in itself";
    Log::Info(longer);  // the kept line's room
    testing_support::AllocationScope scope;
    for (int i = 0; i < 10; ++i) {
        Log::Info(longer);
        Log::Warning("a warning of some length, told again");
    }
    const long long count = scope.count();
    Log::RemoveSink(sink);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(heard, 21);
}

}  // namespace

// What a level does at moments of its own inside a steady frame allocates nothing once it has
// been done before: timers started and replaced, objects with children destroyed, a hierarchy
// switched off and on, lines logged to a sink that keeps none.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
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

// A 3D body that comes to rest and falls asleep, or is woken and falls asleep again, allocates
// nothing: a sleeping body keeps its place among the broadphase's moving proxies, so neither its
// sleep nor its waking moves it between the broadphase's trees. This executable counts every
// allocation of the test's thread (support/AllocationCounter).
#include <gtest/gtest.h>

#include "engine/physics/Physics3D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "support/AllocationCounter.h"

using namespace engine;

namespace {

void Steps3D(HeadlessEngine& e, int n) { e.step(n, Time::fixedDeltaTime()); }

TEST(Physics3DSleepAllocationTest, ABodyThatSettlesAndFallsAsleepAllocatesNothing) {
    HeadlessEngine e;
    // As a turning picture's pivot: no collider, no gravity, damped spin, position held.
    auto make = [](const char* name) -> Rigidbody& {
        GameObject& pivot = GameObject::Create(name);
        auto& body = pivot.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetAngularDrag(10.0f);
        body.SetInertiaTensor({1, 1, 1});
        body.SetConstraints(RigidbodyConstraints::FreezePosition);
        return body;
    };
    Rigidbody& first = make("Pivot");
    Rigidbody& second = make("OtherPivot");
    Steps3D(e, 2);
    first.AddTorque(Vector3(0, 40, 0), ForceMode::Force);
    second.AddTorque(Vector3(30, 0, 0), ForceMode::Force);
    Steps3D(e, 5);  // both turn: the steps' own lists are warm
    ASSERT_FALSE(first.IsSleeping());
    testing_support::AllocationScope scope;
    Steps3D(e, 300);  // the spins die down and both bodies fall asleep
    EXPECT_TRUE(first.IsSleeping()) << "at rest for more than the sleeping time";
    EXPECT_TRUE(second.IsSleeping());
    EXPECT_EQ(scope.count(), 0) << "allocations while the bodies settled and fell asleep";
    // Woken by a push, turning, and asleep again: nothing either.
    testing_support::AllocationScope again;
    first.AddTorque(Vector3(0, -40, 0), ForceMode::Force);
    Steps3D(e, 5);
    EXPECT_FALSE(first.IsSleeping()) << "a push wakes it";
    EXPECT_TRUE(second.IsSleeping());
    Steps3D(e, 300);
    EXPECT_TRUE(first.IsSleeping());
    EXPECT_EQ(again.count(), 0) << "allocations while a body woke, turned and fell asleep again";
}

}  // namespace

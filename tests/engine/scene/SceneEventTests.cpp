/*
 * Exercises SceneEvent's listener list: the order of calls, changes made from inside a call, and
 * listeners bound to a GameObject. The first test needs no engine; the second runs a
 * HeadlessEngine, because it destroys the owner and steps a frame before looking at the list
 * again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneEvent.h"
#include "engine/testing/HeadlessEngine.h"

using engine::SceneEvent;

TEST(SceneEvent, ListenersRunInOrderAndMayChangeTheListDuringACall) {
    SceneEvent<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first lambda, which captures it by reference and reads it only during
    // Invoke, when it holds b's id.
    SceneEvent<int>::Id second = 0;
    event.AddListener([&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.RemoveListener(second);  // removed before its turn: not called
        event.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"})) << "one added during the call waits";
    calls.clear();
    event.Invoke(2);
    // The late listener added by the first call now runs; this call adds another, which waits in
    // turn, so late2 appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2", "late2"}));
    event.RemoveAllListeners();
    EXPECT_EQ(event.listenerCount(), 0u);
    EXPECT_FALSE(event.RemoveListener(second));
}

TEST(SceneEvent, OwnedListenerStopsWithItsOwnerAndAThrowingOneDoesNotStopTheOthers) {
    engine::HeadlessEngine e;
    auto& owner = engine::GameObject::Create("Owner");
    SceneEvent<> event;
    int owned = 0, after = 0;
    event.AddListener(owner, [&] { ++owned; });
    event.AddListener([] { throw std::runtime_error("listener failed"); });
    event.AddListener([&] { ++after; });
    engine::LogCapture log;
    event.Invoke();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "listener failed"));
    engine::Destroy(owner);
    e.step(1);
    // Three were added: the owned one is dropped, while the one that threw stays registered.
    EXPECT_EQ(event.listenerCount(), 2u);
    event.Invoke();
    EXPECT_EQ(owned, 1) << "its owner is gone";
    EXPECT_EQ(after, 2);
}

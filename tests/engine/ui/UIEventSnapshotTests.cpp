// A UI event calls the listeners it held when Invoke began, whether the list is short (its copy kept
// on the stack) or long: one added during the call waits for the next, one removed during it still
// runs this once, and a throwing one does not stop the others.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/ui/UIEvent.h"

namespace {

class UIEventSnapshot : public ::testing::TestWithParam<int> {};

TEST_P(UIEventSnapshot, CallsTheListenersHeldAtTheStartInOrder) {
    const int count = GetParam();
    engine::UIEvent<int> event;
    std::vector<int> calls;
    std::vector<engine::UIEvent<int>::Id> ids;
    int lateCalls = 0;
    for (int i = 0; i < count; ++i) {
        ids.push_back(event.AddListener(engine::LiveHandler<void(int)>([&, i](int v) {
            calls.push_back(i * 100 + v);
            if (i == 0) {
                event.AddListener(engine::LiveHandler<void(int)>([&](int) { ++lateCalls; }));
                if (count > 1) event.RemoveListener(ids.back());
            }
            if (i == 1) throw std::runtime_error("listener fault");
        })));
    }
    event.Invoke(7);
    ASSERT_EQ(static_cast<int>(calls.size()), count);  // the removed last one ran, the added one did not
    for (int i = 0; i < count; ++i) EXPECT_EQ(calls[i], i * 100 + 7);
    EXPECT_EQ(lateCalls, 0);

    calls.clear();
    event.Invoke(8);
    EXPECT_EQ(static_cast<int>(calls.size()), count > 1 ? count - 1 : count);
    EXPECT_EQ(lateCalls, 1);
}

// Up to 8 listeners are copied on the stack, more into a vector.
INSTANTIATE_TEST_SUITE_P(ListenerCounts, UIEventSnapshot, ::testing::Values(1, 2, 8, 9, 20));

}  // namespace

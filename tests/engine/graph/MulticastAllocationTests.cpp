// Calling listeners allocates nothing, whatever their captures (this executable counts every
// operator new of the test's thread, support/AllocationCounter).
#include <gtest/gtest.h>

#include <string>

#include "engine/graph/Multicast.h"
#include "support/AllocationCounter.h"

using namespace engine;

TEST(MulticastAllocationTest, InvokingAllocatesNothing) {
    Multicast<int, const std::string&> m;
    long long sum = 0;
    const std::string big(100, 'b');  // a capture too large to sit inside a std::function
    for (int i = 0; i < 20; ++i) m.Add([&sum, big, i](int v, const std::string& s) { sum += v + i + static_cast<long long>(s.size() + big.size()); });
    Multicast<int, const std::string&>::Id removing = 0;
    removing = m.Add([&](int, const std::string&) { m.Remove(removing); });
    const std::string text = "text";
    testing_support::AllocationScope scope;
    for (int call = 0; call < 100; ++call) m.Invoke(call, text);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(m.Count(), 20u);
    EXPECT_GT(sum, 0);
}

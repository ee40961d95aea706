// Formatting into a kept text allocates nothing once the text has the room (this executable counts
// every operator new of the test's thread, support/AllocationCounter).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Format.h"
#include "support/AllocationCounter.h"

using namespace engine;

TEST(FormatAllocationTest, FormatToReusesTheRoomOfTheText) {
    std::string out;
    FormatTo(out, "Cheer started (strong: {0}) after {1:D3} beats of {2}", true, 7, "the long countdown");
    EXPECT_EQ(out, "Cheer started (strong: True) after 007 beats of the long countdown");
    testing_support::AllocationScope scope;
    for (int i = 0; i < 50; ++i) FormatTo(out, "Cheer started (strong: {0}) after {1:D3} beats of {2}", i % 2 == 0, i, "short");
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(out, "Cheer started (strong: False) after 049 beats of short");  // replaced, not appended
}

TEST(FormatAllocationTest, FormatToAFaultyFormatThrowsAsFormatDoes) {
    std::string out = "before";
    EXPECT_THROW(FormatTo(out, "{1}", 1), std::exception);
    EXPECT_THROW(Format("{1}", 1), std::exception);
    FormatTo(out, "{0}", 5);
    EXPECT_EQ(out, "5");
}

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

TEST(FormatAllocationTest, GroupedAndFixedNumbersFormatIntoKeptRoomWithoutAllocating) {
    // A download row writes its sizes ("{0:N0}", "{0:N1}") once a second: the fixed-point digits
    // of a float or double take no heap room.
    std::string out;
    out.reserve(64);
    const struct {
        const char* format;
        double value;
        bool isFloat;
        const char* text;
    } cases[] = {{"{0:N0}kb", 999.0, true, "999kb"},          {"{0:N0}kb", 999.6, true, "1,000kb"},
                 {"{0:N1}mb", 999.999, true, "1,000.0mb"},    {"{0:N1}gb", 1.992, true, "2.0gb"},
                 {"{0:N2}", 1234567.125, false, "1,234,567.12"}, {"{0:F3}", -0.0625, false, "-0.062"}};
    for (const auto& c : cases) {
        testing_support::AllocationScope scope;
        if (c.isFloat)
            FormatTo(out, c.format, static_cast<float>(c.value));
        else
            FormatTo(out, c.format, c.value);
        EXPECT_EQ(scope.count(), 0) << c.format << " " << c.value;
        EXPECT_EQ(out, c.text);
    }
    // A precision beyond the stack room still gives every digit.
    const std::string longFixed = Format("{0:F100}", 0.5);
    EXPECT_EQ(longFixed.size(), 102u);
    EXPECT_EQ(longFixed.substr(0, 4), "0.50");
}

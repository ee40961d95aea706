/*
 * Checks date and time values held as counts of 100-nanosecond ticks: calendar fields, arithmetic
 * limits, ISO and pattern text, and conversion between UTC and local time. The fixture tests run
 * against a fixed clock that starts at the Unix epoch with a +01:00 offset, so local results do
 * not depend on the machine. The current clock is shared state reached through Clock::Current, so
 * whoever replaces it has to put the old one back. The last tests use a system clock and a small
 * daylight-saving clock directly, without installing them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"

using namespace engine;

namespace {

// Puts a fixed clock in place for one test and restores the previous clock afterwards.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before SetCurrent, or TearDown would put the test's own clock back.
        previous_ = Clock::Current();
        clock_ = std::make_shared<FixedClock>(0, 60);  // UTC+01:00
        Clock::SetCurrent(clock_);
    }
    // GoogleTest also runs this after a failed ASSERT in the test body, so the fixed clock does
    // not leak into later tests.
    void TearDown() override { Clock::SetCurrent(previous_); }

    // Held by its concrete type so a test can move the time or the offset of the very object that
    // is installed as the current clock.
    std::shared_ptr<FixedClock> clock_;
    std::shared_ptr<Clock> previous_;
};

TEST_F(DateTimeTest, MinValueIsTickZero) {
    DateTime min = DateTime::MinValue();
    EXPECT_EQ(min.Ticks(), 0);
    EXPECT_EQ(min.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(min.Year(), 1);
    EXPECT_EQ(min.Month(), 1);
    EXPECT_EQ(min.Day(), 1);
    EXPECT_EQ(min.DayOfWeek(), 1);  // a Monday
    EXPECT_EQ(min.ToJsonText(), "0001-01-01T00:00:00");
    EXPECT_EQ(min.ToIsoRoundTrip(), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(DateTime(), min);
}

TEST_F(DateTimeTest, CalendarFieldsAndTicks) {
    DateTime t(2026, 12, 30, 7, 22, 21, 123);
    EXPECT_EQ(t.Year(), 2026);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 30);
    EXPECT_EQ(t.Hour(), 7);
    EXPECT_EQ(t.Minute(), 22);
    EXPECT_EQ(t.Second(), 21);
    EXPECT_EQ(t.Millisecond(), 123);
    // 2026 has 365 days, so 30 December is day 364.
    EXPECT_EQ(t.DayOfYear(), 364);
    EXPECT_EQ(t.DayOfWeek(), 3);  // Wednesday
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // Midnight of the last day plus one day less a tick is the largest value; one tick more
    // throws, as InvalidDatesThrow checks.
    EXPECT_EQ(DateTime(9999, 12, 31).AddTicks(DateTime::TicksPerDay - 1).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfYear(), 60);
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1).Day(), 29);
    EXPECT_EQ(DateTime(2023, 3, 1).AddDays(-1).Day(), 28);
    // 2000 is a leap year although it is a century, because it divides by 400.
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(t.Date(), DateTime(2026, 12, 30));
}

TEST_F(DateTimeTest, InvalidDatesThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime::FromTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddMilliseconds(-1), std::out_of_range);
    // A double this large does not fit in int64_t and converting it would be undefined, so the
    // range has to be refused while the value is still a double.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e300), std::out_of_range);
}

TEST_F(DateTimeTest, AddKeepsKindAndOffsetAndTruncatesBelowATick) {
    DateTime t = DateTime::LocalWithOffset(DateTime(2026, 1, 1).Ticks(), 120);
    DateTime later = t.AddMilliseconds(1.5);
    // 1.5 ms at 10,000 ticks per millisecond is 15,000 ticks.
    EXPECT_EQ(later - t, 15000);
    EXPECT_EQ(later.Kind(), DateTimeKind::Local);
    EXPECT_EQ(later.OffsetMinutes(), 120);
    EXPECT_EQ(t.AddMilliseconds(0.00009) - t, 0);  // under one tick
    // This is -1.5 ticks. Truncation goes toward zero and gives -1, where rounding down would give
    // -2.
    EXPECT_EQ(t.AddMilliseconds(-0.00015) - t, -1);
    EXPECT_EQ(t.AddSeconds(2).Second(), 2);
    EXPECT_EQ(t.AddMinutes(90).Hour(), 1);
    EXPECT_EQ(t.AddHours(-1).Year(), 2025);
}

TEST_F(DateTimeTest, IsoRoundTripAndJsonForms) {
    // A whole second, so the ticks added in the table are exactly the fraction that is printed.
    int64_t base = DateTime(2026, 12, 30, 7, 22, 21).Ticks();
    struct Case {
        DateTime value;
        const char* iso;
        const char* json;
    };
    // The round-trip form keeps seven fraction digits. The JSON form drops trailing zeros, and the
    // point as well when none are left: 1200000 ticks print as .1200000 and as .12. Local values
    // end in their offset (-330 minutes is -05:30), Utc values in Z, and Unspecified values in
    // nothing.
    const Case cases[] = {
        {DateTime::LocalWithOffset(base + 1234567, 60), "2026-12-30T07:22:21.1234567+01:00",
         "2026-12-30T07:22:21.1234567+01:00"},
        {DateTime::LocalWithOffset(base + 1200000, 60), "2026-12-30T07:22:21.1200000+01:00",
         "2026-12-30T07:22:21.12+01:00"},
        {DateTime::LocalWithOffset(base, -330), "2026-12-30T07:22:21.0000000-05:30", "2026-12-30T07:22:21-05:30"},
        {DateTime::LocalWithOffset(base + 1, 0), "2026-12-30T07:22:21.0000001+00:00",
         "2026-12-30T07:22:21.0000001+00:00"},
        {DateTime::FromTicks(base + 5000000, DateTimeKind::Utc), "2026-12-30T07:22:21.5000000Z",
         "2026-12-30T07:22:21.5Z"},
        {DateTime::FromTicks(base), "2026-12-30T07:22:21.0000000", "2026-12-30T07:22:21"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToIsoRoundTrip(), c.iso);
        EXPECT_EQ(c.value.ToJsonText(), c.json);
        EXPECT_EQ(c.value.ToString("o"), c.iso);
    }
}

TEST_F(DateTimeTest, ParseReadsBothFormsBack) {
    DateTime t;
    ASSERT_TRUE(DateTime::TryParseIso("0001-01-01T00:00:00", t));
    EXPECT_EQ(t.Ticks(), 0);
    EXPECT_EQ(t.Kind(), DateTimeKind::Unspecified);

    ASSERT_TRUE(DateTime::TryParseIso("2026-12-30T07:22:21.5Z", t));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    // The digits are a fraction of a second, not a count of milliseconds: .5 is 500 ms.
    EXPECT_EQ(t.Millisecond(), 500);

    // An offset gives the same instant in the clock's local time (+01:00 here).
    ASSERT_TRUE(DateTime::TryParseIso("2026-12-30T07:22:21.12+01:00", t));
    EXPECT_EQ(t.Kind(), DateTimeKind::Local);
    EXPECT_EQ(t.OffsetMinutes(), 60);
    EXPECT_EQ(t.ToJsonText(), "2026-12-30T07:22:21.12+01:00");
    ASSERT_TRUE(DateTime::TryParseIso("2026-12-30T07:22:21.1234567-05:00", t));
    // 07:22:21 at -05:00 is 12:22:21 UTC, which the fixture's clock shows as 13:22:21. The
    // fraction passes through unchanged.
    EXPECT_EQ(t.ToIsoRoundTrip(), "2026-12-30T13:22:21.1234567+01:00");

    // Every written form reads back to the same ticks and kind.
    DateTime values[] = {DateTime::LocalWithOffset(DateTime(2030, 6, 1, 23, 59, 59).Ticks() + 9999999, 60),
                         DateTime::FromTicks(DateTime(1999, 1, 2).Ticks(), DateTimeKind::Utc),
                         DateTime::FromTicks(123456789)};
    // The Local value keeps its ticks only because its offset matches the fixture clock's 60
    // minutes; with another offset, parsing would shift them to the clock's local time.
    for (const DateTime& v : values) {
        DateTime a, b;
        ASSERT_TRUE(DateTime::TryParseIso(v.ToIsoRoundTrip(), a)) << v.ToIsoRoundTrip();
        ASSERT_TRUE(DateTime::TryParseIso(v.ToJsonText(), b)) << v.ToJsonText();
        EXPECT_EQ(a.Ticks(), v.Ticks());
        EXPECT_EQ(b.Ticks(), v.Ticks());
        EXPECT_EQ(a.Kind(), v.Kind());
        EXPECT_EQ(b.Kind(), v.Kind());
    }
}

TEST_F(DateTimeTest, ParseRejectsMalformedText) {
    // Apart from the empty text, the entries each break one rule, such as eight fraction digits
    // where seven are the limit, or a one-digit offset hour.
    const char* bad[] = {"",
                         "2026-12-30",
                         "2026-12-30 07:22:21",
                         "2026-13-30T07:22:21",
                         "2023-02-29T00:00:00",
                         "2026-12-30T24:00:00",
                         "2026-12-30T07:22:21.",
                         "2026-12-30T07:22:21.12345678",
                         "2026-12-30T07:22:21+1:00",
                         "2026-12-30T07:22:21+15:00",
                         "2026-12-30T07:22:21Zjunk",
                         "2026-12-30T07:22:21+01:00x",
                         "20x6-12-30T07:22:21"};
    for (const char* text : bad) {
        DateTime t = DateTime::FromTicks(42);
        EXPECT_FALSE(DateTime::TryParseIso(text, t)) << text;
    }
}

TEST_F(DateTimeTest, CustomPatterns) {
    // 890,000 ticks are 89 ms, so the padded fraction below reads 089.
    DateTime t = DateTime::LocalWithOffset(DateTime(2026, 3, 4, 15, 6, 7).Ticks() + 890000, 60);
    EXPECT_EQ(t.ToString("MM/dd/yyyy HH:mm:ss"), "03/04/2026 15:06:07");
    EXPECT_EQ(t.ToString(), "03/04/2026 15:06:07");
    EXPECT_EQ(t.ToString("M/d/yy h:m:s tt"), "3/4/26 3:6:7 PM");
    EXPECT_EQ(t.ToString("dddd, MMMM d"), "Wednesday, March 4");
    EXPECT_EQ(t.ToString("ddd MMM"), "Wed Mar");
    EXPECT_EQ(t.ToString("HH:mm:ss.fff"), "15:06:07.089");
    EXPECT_EQ(t.ToString("ss.FFFFFFF"), "07.089");
    EXPECT_EQ(DateTime(2026, 1, 1).ToString("ss.FFF"), "00");  // nothing to show: the point goes too
    EXPECT_EQ(t.ToString("zzz|zz|z|K"), "+01:00|+01|+1|+01:00");
    EXPECT_EQ(t.ToString("yyyy'-'MM'-'dd'T'HH"), "2026-03-04T15");
    EXPECT_EQ(t.ToString("'Day' d \\o\\f yyyy"), "Day 4 of 2026");
    // The percent sign makes a lone letter a custom field, here the day number. Without it, "d"
    // stands for the whole short date, as checked below.
    EXPECT_EQ(t.ToString("%d"), "4");
    EXPECT_EQ(t.ToString("s"), "2026-03-04T15:06:07");
    EXPECT_EQ(t.ToString("d"), "03/04/2026");
    // Hour 0 is written as 12 on the twelve-hour clock, and a single t gives only the first letter
    // of AM.
    EXPECT_EQ(DateTime(2026, 1, 1, 0, 30).ToString("hh:mm t"), "12:30 A");
    // A fraction has seven digits at most, because a tick is the smallest unit, so eight are
    // refused.
    EXPECT_THROW(t.ToString("ffffffff"), FormatError);
    EXPECT_THROW(t.ToString("'open"), FormatError);
    EXPECT_THROW(t.ToString("Q"), FormatError);
}

TEST_F(DateTimeTest, KindsConvert) {
    DateTime utc = DateTime::FromTicks(DateTime(2026, 6, 1, 12, 0, 0).Ticks(), DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Hour(), 13);
    EXPECT_EQ(local.OffsetMinutes(), 60);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.ToUnixMilliseconds(), utc.ToUnixMilliseconds());
    // Unspecified counts as local when going to UTC.
    EXPECT_EQ(DateTime(2026, 6, 1, 13, 0, 0).ToUniversalTime().Hour(), 12);
    // A Local constructed from fields takes the clock's offset.
    EXPECT_EQ(DateTime(2026, 6, 1, 13, 0, 0, 0, DateTimeKind::Local).OffsetMinutes(), 60);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1500).Ticks(), DateTime::UnixEpochTicks + 15000000);
    // One tick before the epoch rounds down to -1. Truncating toward zero would give 0, the same
    // millisecond as the epoch itself.
    EXPECT_EQ(DateTime::FromTicks(DateTime::UnixEpochTicks - 1, DateTimeKind::Utc).ToUnixMilliseconds(), -1);
}

TEST_F(DateTimeTest, ComparisonLooksAtTicksOnly) {
    DateTime a = DateTime::FromTicks(100, DateTimeKind::Utc);
    DateTime b = DateTime::LocalWithOffset(100, 120);
    DateTime c = DateTime::FromTicks(101);
    // Equal although the offsets differ by two hours, so convert both values to UTC first when the
    // question is whether they are the same instant.
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a < c);
    EXPECT_TRUE(c >= b);
    EXPECT_EQ(c - a, 1);
}

TEST_F(DateTimeTest, FixedClockSetsAndAdvances) {
    // Takes the wall-clock time and its offset; the UTC time follows by subtraction, 07:22:21 less
    // 60 minutes.
    clock_->SetLocal(DateTime(2026, 12, 30, 7, 22, 21), 60);
    EXPECT_EQ(clock_->LocalNow().ToJsonText(), "2026-12-30T07:22:21+01:00");
    EXPECT_EQ(clock_->UtcNow().ToJsonText(), "2026-12-30T06:22:21Z");
    clock_->AdvanceMilliseconds(1250);
    EXPECT_EQ(clock_->LocalNow().ToJsonText(), "2026-12-30T07:22:22.25+01:00");
    // The fixture installed this same object, so changes made through clock_ show up in
    // Clock::Current at once.
    EXPECT_EQ(Clock::Current()->LocalNow().ToString("MM/dd/yyyy HH:mm:ss"), "12/30/2026 07:22:22");
    clock_->SetUtcMilliseconds(86400000);
    EXPECT_EQ(clock_->UtcNowMilliseconds(), 86400000);
    EXPECT_EQ(clock_->UtcNow().ToJsonText(), "1970-01-02T00:00:00Z");
    clock_->SetOffsetMinutes(-480);
    // Changing the offset leaves the instant alone: midnight UTC on 2 January less 480 minutes is
    // 16:00 the day before.
    EXPECT_EQ(clock_->LocalNow().ToJsonText(), "1970-01-01T16:00:00-08:00");
    clock_->AdvanceTicks(1);
    EXPECT_EQ(clock_->UtcNow().ToJsonText(), "1970-01-02T00:00:00.0000001Z");
}

TEST(Clock, CurrentDefaultsToTheSystemClockAndCanBeReplaced) {
    // No fixture here, so the test saves and restores the clock itself. EXPECT checks do not stop
    // the test, so the last line is still reached when one fails.
    std::shared_ptr<Clock> original = Clock::Current();
    auto fixed = std::make_shared<FixedClock>(5000, 0);
    Clock::SetCurrent(fixed);
    EXPECT_EQ(Clock::Current()->UtcNowMilliseconds(), 5000);
    // Null does not leave the program without a clock; it brings the system clock back.
    Clock::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<SystemClock*>(Clock::Current().get()), nullptr);
    Clock::SetCurrent(original);
}

TEST(Clock, SystemClockIsNearTheCLibraryTime) {
    SystemClock clock;
    int64_t ms = clock.UtcNowMilliseconds();
    int64_t c = static_cast<int64_t>(std::time(nullptr)) * 1000;
    // std::time drops the part below a second, so the two can differ by nearly 1000 ms even when
    // read together; the limit also allows for a tick over between the reads.
    EXPECT_LT(std::llabs(ms - c), 2000);
    DateTime local = clock.LocalNow();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Subtraction works on raw ticks, so the local value has to become UTC first or the zone's
    // offset would count as error.
    EXPECT_LT(std::llabs(clock.UtcNow() - local.ToUniversalTime()), 2 * DateTime::TicksPerSecond);
}

// A zone with daylight saving: +01:00 in winter, +02:00 from the last Sunday of March 02:00 local.
class DstClock final : public Clock {
public:
    int64_t UtcNowTicks() const override { return 0; }
    int LocalOffsetMinutesAt(int64_t utcTicks) const override {
        // Only the ticks are used, so the kind does not matter. 02:00 local less the winter offset
        // of 60 minutes is 01:00 UTC.
        int64_t change = DateTime(2026, 3, 29, 1, 0, 0).Ticks();  // 01:00 UTC
        // The instant of the change already has the new offset.
        return utcTicks >= change ? 120 : 60;
    }
};

// The base class has to find the offset from a wall-clock time, while DstClock answers only for
// UTC ticks. In the skipped hour neither offset fits: 02:30 less 60 minutes is 01:30 UTC, when
// +02:00 applies, and less 120 minutes is 00:30 UTC, when +01:00 applies.
TEST(Clock, LocalWallClockTimesAroundAZoneChange) {
    DstClock clock;
    EXPECT_EQ(clock.LocalOffsetMinutesForLocal(DateTime(2026, 3, 29, 1, 30).Ticks()), 60);
    // 03:30 less 120 minutes is 01:30 UTC, after the change, so the summer offset agrees with
    // itself.
    EXPECT_EQ(clock.LocalOffsetMinutesForLocal(DateTime(2026, 3, 29, 3, 30).Ticks()), 120);
    // 02:30 does not exist that day: the offset before the change.
    EXPECT_EQ(clock.LocalOffsetMinutesForLocal(DateTime(2026, 3, 29, 2, 30).Ticks()), 60);
}

}  // namespace

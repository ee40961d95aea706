#pragma once
// A date and time of day in 100-ns ticks since 0001-01-01T00:00:00 (proleptic Gregorian), up to
// 9999-12-31T23:59:59.9999999, with a kind: Unspecified, Utc or Local. A Local value also keeps
// its offset from UTC in minutes. Comparisons look at the ticks only, whatever the kinds.
// Out-of-range dates and additions throw std::out_of_range.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;
    static constexpr int64_t MaxTicks = 3155378975999999999;      // 9999-12-31T23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621355968000000000;  // 1970-01-01T00:00:00

    // 0001-01-01T00:00:00, Unspecified.
    constexpr DateTime() = default;
    // A Local value takes the current clock's offset for that wall-clock time.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A Local value with the given wall-clock ticks and offset from UTC.
    static DateTime LocalWithOffset(int64_t ticks, int offsetMinutes);
    // Milliseconds since 1970-01-01T00:00:00 UTC, as a Utc value.
    static DateTime FromUnixMilliseconds(int64_t milliseconds);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    // Minutes east of UTC for a Local value; 0 for the other kinds.
    int OffsetMinutes() const { return kind_ == DateTimeKind::Local ? offsetMinutes_ : 0; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const { return static_cast<int>((ticks_ / TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    int64_t TimeOfDayTicks() const { return ticks_ % TicksPerDay; }
    // The same day at 00:00:00, same kind.
    DateTime Date() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Same kind and offset. Fractions finer than a tick are dropped (towards zero).
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    // Local: the offset is taken off. Unspecified values are taken as local time of the current clock.
    DateTime ToUniversalTime() const;
    // Utc (and Unspecified, taken as UTC) moved to the current clock's local time.
    DateTime ToLocalTime() const;
    // Milliseconds since 1970-01-01T00:00:00 UTC (rounded down).
    int64_t ToUnixMilliseconds() const;

    // "2026-12-30T07:22:21.1234567+01:00" (Local), "...Z" (Utc), no suffix (Unspecified).
    std::string ToIsoRoundTrip() const;
    // As the .NET JSON serializer writes dates: like ToIsoRoundTrip but the fraction only when it
    // is not zero, without trailing zeros: "2026-12-30T07:22:21.12+01:00", "0001-01-01T00:00:00".
    std::string ToJsonText() const;
    // Custom patterns (invariant culture): yyyy yy y MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s
    // f..fffffff F..FFFFFFF tt t K z zz zzz, ':' '/', 'quoted' or \-escaped literals; a single
    // letter is a standard pattern: d D f F g G M m o O r R s t T u y Y. Bad patterns throw
    // engine::FormatError.
    std::string ToString(std::string_view format) const;
    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;

    // Reads "yyyy-MM-ddTHH:mm:ss" with an optional fraction of 1 to 7 digits and an optional
    // "Z" or "+HH:mm" / "-HH:mm" (the forms above). No suffix gives Unspecified, "Z" gives Utc and
    // an offset gives the same instant as a Local time of the current clock.
    static bool TryParseIso(std::string_view text, DateTime& out);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind, int offsetMinutes)
        : ticks_(ticks), kind_(kind), offsetMinutes_(static_cast<int16_t>(offsetMinutes)) {}

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    int16_t offsetMinutes_ = 0;
};

// a - b in ticks (kinds ignored).
inline int64_t operator-(const DateTime& a, const DateTime& b) { return a.Ticks() - b.Ticks(); }

}  // namespace engine

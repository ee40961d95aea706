/*
 * Turns a count of 100-ns ticks into calendar fields and text, and back again. DaysFromCivil and
 * CivilFromDays are inverse day-number conversions that the constructor, the field getters, the
 * formatters and the parser build on. Range checks run before a value is stored: bad dates and
 * additions throw, while shifts between UTC and local time are clamped to the ends of the range.
 * The current Clock is asked for an offset only when the value does not already carry one.
 * ToString expands a standard letter into a custom pattern and then walks that pattern one run of
 * letters at a time.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/time/Clock.h"

namespace engine {

namespace {

constexpr int64_t kDaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day is the last day of its year. 1970-01-01 becomes y = 1969, era 4, yoe 369.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 first makes the division round down for
    // negative years, which keeps yoe in 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * mp + 2) / 5 gives the days before month mp, with March as 0: April gives 31, May 61
    // and January (mp 10) 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01. For that date era 4 gives
    // 584388 and doe is 135080, so the result is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil: it moves the origin to 0000-03-01, splits off the 400-year era, then
// finds the year, month and day inside it.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The divisions take out the leap days passed so far, so that dividing by 365 gives the right
    // year. The last term keeps the final day of an era in year 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the 153-day month formula: doy 306 gives mp 10, which is January, and the day becomes
    // 306 - 306 + 1 = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Stored ticks are never negative, so the division drops the time of day and rounds down to the
// day.
Civil CivilOf(int64_t ticks) { return CivilFromDays(ticks / DateTime::TicksPerDay - kDaysTo1970); }

// Both ends of the range are accepted. The what text names the calling method at the start of the
// message.
void CheckTicks(int64_t ticks, const char* what) {
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        throw std::out_of_range(std::string(what) + ": the result is outside 0001-01-01 to 9999-12-31");
}

// Used for UTC and local shifts, where a value close to either end stops at that end instead of
// throwing: 0001-01-01T00:00 at +01:00 becomes tick 0 in UTC.
int64_t ClampTicks(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks); }

// value units of unitTicks each, truncated to whole ticks.
DateTime AddUnits(const DateTime& t, double value, int64_t unitTicks, const char* what) {
    // This must come first: a NaN would pass the size test below, since comparisons with NaN are
    // false, and its conversion to an integer would be undefined.
    if (!std::isfinite(value)) throw std::out_of_range(std::string(what) + ": the amount is not a finite number");
    // The whole part is multiplied as an integer and stays exact; only the fraction goes through
    // double. With seconds, 1.5 gives 10000000 + 5000000 ticks, and -1.5 gives the same with both
    // parts negative.
    double integral = std::trunc(value);
    // A coarse bound that keeps the integer product within int64_t. An amount that passes can
    // still leave the date range, which AddTicks checks exactly.
    double limit = static_cast<double>(DateTime::MaxTicks / unitTicks) + 1.0;
    if (std::fabs(integral) > limit) throw std::out_of_range(std::string(what) + ": the amount is too large");
    int64_t ticks = static_cast<int64_t>(integral) * unitTicks +
                    static_cast<int64_t>((value - integral) * static_cast<double>(unitTicks));
    return t.AddTicks(ticks);
}

// The width is a minimum, so longer numbers are never cut, and the sign is not counted in it: 7 at
// width 3 gives 007, -5 at width 2 gives -05.
void AppendPadded(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

void AppendOffset(std::string& out, int offsetMinutes, bool minutes, int hourWidth) {
    out.push_back(offsetMinutes < 0 ? '-' : '+');
    // The sign is already written, so hours and minutes come from the absolute value. -90 gives
    // -01:30, and -30 keeps its sign although its hour part is 0.
    int a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    AppendPadded(out, a / 60, hourWidth);
    if (minutes) {
        out.push_back(':');
        AppendPadded(out, a % 60, 2);
    }
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kMonthAbbrev[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kDayAbbrev[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The text after the seconds: kind suffix (K).
void AppendKind(std::string& out, const DateTime& t) {
    // Unspecified adds no suffix, and TryParseIso reads a missing suffix back as Unspecified.
    switch (t.Kind()) {
        case DateTimeKind::Utc: out.push_back('Z'); break;
        case DateTimeKind::Local: AppendOffset(out, t.OffsetMinutes(), true, 2); break;
        case DateTimeKind::Unspecified: break;
    }
}

// An empty result means an unknown letter. The views point at string literals, so they outlive the
// call, and each pattern is longer than one character, so ToString does not look it up a second
// time.
std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'M':
        case 'm': return "MMMM dd";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        // Without the quotes, the M in GMT would be read as a month specifier.
        case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y': return "yyyy MMMM";
        default: return {};
    }
}

// ok is only ever cleared, never set, so a caller can read several fields in a row and test it
// once at the end. A failed read returns 0.
int ParseDigits(std::string_view s, size_t pos, size_t count, bool& ok) {
    int v = 0;
    if (pos + count > s.size()) {
        ok = false;
        return 0;
    }
    for (size_t k = pos; k < pos + count; ++k) {
        if (s[k] < '0' || s[k] > '9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (s[k] - '0');
    }
    return v;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    // The month test has to stand before DaysInMonth, which throws its own error for a month
    // outside 1..12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw std::out_of_range("DateTime: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day) + " is not a valid date");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime: " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                std::to_string(second) + "." + std::to_string(millisecond) +
                                " is not a valid time of day");
    // Moves the origin from 1970 to 0001-01-01, which is day 0; 1970-01-01 itself gives 719162.
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    ticks_ = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
             millisecond * TicksPerMillisecond;
    kind_ = kind;
    // ticks_ must be complete here, because the clock looks up the offset for that wall-clock
    // time. The other kinds keep offset 0.
    if (kind == DateTimeKind::Local) offsetMinutes_ = static_cast<int16_t>(Clock::Current()->LocalOffsetMinutesForLocal(ticks_));
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    CheckTicks(ticks, "DateTime::FromTicks");
    int offset = kind == DateTimeKind::Local ? Clock::Current()->LocalOffsetMinutesForLocal(ticks) : 0;
    return DateTime(ticks, kind, offset);
}

// The caller's offset is stored without asking the clock. Exactly 14 hours either way is allowed,
// and 840 minutes fits the int16_t field.
DateTime DateTime::LocalWithOffset(int64_t ticks, int offsetMinutes) {
    CheckTicks(ticks, "DateTime::LocalWithOffset");
    if (offsetMinutes < -14 * 60 || offsetMinutes > 14 * 60)
        throw std::out_of_range("DateTime::LocalWithOffset: offset " + std::to_string(offsetMinutes) +
                                " minutes is beyond 14 hours");
    return DateTime(ticks, DateTimeKind::Local, offsetMinutes);
}

DateTime DateTime::FromUnixMilliseconds(int64_t ms) {
    // The limits are compared in milliseconds, before the multiplication, so the product below
    // cannot overflow.
    if (ms < -UnixEpochTicks / TicksPerMillisecond || ms > (MaxTicks - UnixEpochTicks) / TicksPerMillisecond)
        throw std::out_of_range("DateTime::FromUnixMilliseconds: " + std::to_string(ms) + " is out of range");
    return DateTime(UnixEpochTicks + ms * TicksPerMillisecond, DateTimeKind::Utc, 0);
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }

int DateTime::DayOfYear() const {
    Civil c = CivilOf(ticks_);
    // Subtracts the day number of 1 January and counts from 1: 2024-03-01 gives 31 + 29 + 1 = 61.
    return static_cast<int>(ticks_ / TicksPerDay - kDaysTo1970 - DaysFromCivil(c.year, 1, 1)) + 1;
}

// The stored offset is kept as it is; the clock is not asked again for midnight.
DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_, offsetMinutes_); }

// 2024 and 2000 are leap years, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("DateTime::DaysInMonth: month " + std::to_string(month));
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Going up, the room left before MaxTicks is compared first, so a sum beyond the range is
    // never formed. The -1 below is a value CheckTicks rejects, which makes that call throw.
    if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && -ticks > ticks_))
        CheckTicks(-1, "DateTime::Add");
    // Plain tick arithmetic: a Local result keeps its old offset even if the clock would give
    // another one for the new date.
    return DateTime(ticks_ + ticks, kind_, offsetMinutes_);
}

// These five differ only in the unit passed on: AddMilliseconds(0.5) adds 5000 ticks, and
// AddDays(-0.5) takes off twelve hours.
DateTime DateTime::AddMilliseconds(double v) const { return AddUnits(*this, v, TicksPerMillisecond, "DateTime::AddMilliseconds"); }
DateTime DateTime::AddSeconds(double v) const { return AddUnits(*this, v, TicksPerSecond, "DateTime::AddSeconds"); }
DateTime DateTime::AddMinutes(double v) const { return AddUnits(*this, v, TicksPerMinute, "DateTime::AddMinutes"); }
DateTime DateTime::AddHours(double v) const { return AddUnits(*this, v, TicksPerHour, "DateTime::AddHours"); }
DateTime DateTime::AddDays(double v) const { return AddUnits(*this, v, TicksPerDay, "DateTime::AddDays"); }

DateTime DateTime::ToUniversalTime() const {
    switch (kind_) {
        case DateTimeKind::Utc: return *this;
        // Offsets count east of UTC, so they are subtracted: 12:00 at +02:00 is 10:00 UTC. The
        // stored offset is used, so a later change of clock does not move the instant.
        case DateTimeKind::Local: return DateTime(ClampTicks(ticks_ - offsetMinutes_ * TicksPerMinute), DateTimeKind::Utc, 0);
        case DateTimeKind::Unspecified: {
            int offset = Clock::Current()->LocalOffsetMinutesForLocal(ticks_);
            return DateTime(ClampTicks(ticks_ - offset * TicksPerMinute), DateTimeKind::Utc, 0);
        }
    }
    return *this;
}

DateTime DateTime::ToLocalTime() const {
    // A Local value comes back unchanged with its own offset, even if the current clock would give
    // a different one.
    if (kind_ == DateTimeKind::Local) return *this;
    // ticks_ is passed as a UTC time here, whereas LocalOffsetMinutesForLocal is given wall-clock
    // ticks; the two lookups are not interchangeable.
    int offset = Clock::Current()->LocalOffsetMinutesAt(ticks_);
    return DateTime(ClampTicks(ticks_ + offset * TicksPerMinute), DateTimeKind::Local, offset);
}

int64_t DateTime::ToUnixMilliseconds() const {
    int64_t ticks = ToUniversalTime().ticks_ - UnixEpochTicks;
    int64_t q = ticks / TicksPerMillisecond;
    // Integer division rounds towards zero, so times before 1970 need one step down: -10001 ticks
    // gives -1 with remainder -1, and the result is -2.
    if (ticks % TicksPerMillisecond < 0) --q;
    return q;
}

std::string DateTime::ToIsoRoundTrip() const {
    std::string out;
    Civil c = CivilOf(ticks_);
    AppendPadded(out, c.year, 4);
    out.push_back('-');
    AppendPadded(out, c.month, 2);
    out.push_back('-');
    AppendPadded(out, c.day, 2);
    out.push_back('T');
    AppendPadded(out, Hour(), 2);
    out.push_back(':');
    AppendPadded(out, Minute(), 2);
    out.push_back(':');
    AppendPadded(out, Second(), 2);
    out.push_back('.');
    // Always seven digits, so 50000 ticks gives 0050000. ToJsonText relies on this fixed width.
    AppendPadded(out, ticks_ % TicksPerSecond, 7);
    AppendKind(out, *this);
    return out;
}

std::string DateTime::ToJsonText() const {
    std::string out = ToIsoRoundTrip();
    // Drop the fraction's trailing zeros, and the point when nothing is left.
    size_t point = 19;  // "yyyy-MM-ddTHH:mm:ss" is 19 characters
    // One past the fraction: the point is at 19 and the digits at 20 to 26. Any suffix starts here
    // and is kept.
    size_t end = point + 8;
    size_t last = end;
    while (last > point + 1 && out[last - 1] == '0') --last;
    // All seven digits were zero, so the point goes too. For .1200000, last stops at 22 and five
    // zeros are erased.
    if (last == point + 1) last = point;
    out.erase(last, end - last);
    return out;
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return ToString("G");
    // A lone letter is always a standard pattern. To use one as a custom specifier, write it with
    // a percent sign, as in "%d".
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        if (pattern.empty())
            throw FormatError("DateTime format \"" + std::string(format) + "\" is not a known standard pattern");
        return ToString(pattern);
    }
    const Civil c = CivilOf(ticks_);
    const int64_t fraction = ticks_ % TicksPerSecond;
    std::string out;
    size_t k = 0;
    const size_t n = format.size();
    // Counts how often ch repeats from position k without moving k; the end of the loop advances
    // by r.
    auto runOf = [&](char ch) {
        size_t r = 1;
        while (k + r < n && format[k + r] == ch) ++r;
        return r;
    };
    // Always throws, so the cases below carry on as if their condition had been met.
    auto fail = [&](const std::string& what) {
        throw FormatError("DateTime format \"" + std::string(format) + "\": " + what);
    };
    while (k < n) {
        char ch = format[k];
        size_t r = 1;
        switch (ch) {
            case 'y':
                r = runOf(ch);
                // Up to two letters show the year within its century: 2005 gives 5 for y and 05
                // for yy. Longer runs give the whole year, padded to the run's length.
                if (r <= 2) AppendPadded(out, c.year % 100, static_cast<int>(r));
                else AppendPadded(out, c.year, static_cast<int>(r));
                break;
            case 'M':
                r = runOf(ch);
                // Three letters choose the short name and four or more the full one; the day names
                // work the same way.
                if (r <= 2) AppendPadded(out, c.month, static_cast<int>(r));
                else out += (r == 3 ? kMonthAbbrev : kMonthNames)[c.month - 1];
                break;
            case 'd':
                r = runOf(ch);
                if (r <= 2) AppendPadded(out, c.day, static_cast<int>(r));
                else out += (r == 3 ? kDayAbbrev : kDayNames)[DayOfWeek()];
                break;
            case 'H':
                r = runOf(ch);
                AppendPadded(out, Hour(), r >= 2 ? 2 : 1);
                break;
            case 'h': {
                r = runOf(ch);
                // On the 12-hour clock, hours 0 and 12 both show as 12, and 13 shows as 1.
                int h = Hour() % 12;
                AppendPadded(out, h == 0 ? 12 : h, r >= 2 ? 2 : 1);
                break;
            }
            case 'm':
                r = runOf(ch);
                AppendPadded(out, Minute(), r >= 2 ? 2 : 1);
                break;
            case 's':
                r = runOf(ch);
                AppendPadded(out, Second(), r >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                r = runOf(ch);
                if (r > 7) fail("more than seven fraction digits");
                int64_t value = fraction;
                // Keeps the first r of seven digits by cutting, not rounding: 1234567 with fff
                // gives 123.
                for (size_t drop = 7; drop > r; --drop) value /= 10;
                std::string digits;
                // Padding restores leading zeros: 50000 ticks with fff is cut to 5 and written as
                // 005.
                AppendPadded(digits, value, static_cast<int>(r));
                // F drops trailing zeros, so a fraction of 1200000 with FFF gives 12.
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // Nothing to show: a point written just before goes too.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                r = runOf(ch);
                if (r == 1) out.push_back(Hour() < 12 ? 'A' : 'P');
                else out += Hour() < 12 ? "AM" : "PM";
                break;
            case 'K':
                AppendKind(out, *this);
                break;
            case 'z': {
                r = runOf(ch);
                // OffsetMinutes() would give 0 for Unspecified; here such a value is taken as
                // local time of the current clock instead.
                int offset = kind_ == DateTimeKind::Local ? offsetMinutes_
                             : kind_ == DateTimeKind::Utc ? 0
                                                          : Clock::Current()->LocalOffsetMinutesForLocal(ticks_);
                // For an offset of 60 minutes, z gives +1, zz gives +01, and three or more give
                // +01:00.
                if (r == 1) AppendOffset(out, offset, false, 1);
                else if (r == 2) AppendOffset(out, offset, false, 2);
                else AppendOffset(out, offset, true, 2);
                break;
            }
            case 'g':
                // The whole run yields one era text. It is constant because years start at 1.
                r = runOf(ch);
                out += "A.D.";
                break;
            case '\'':
            case '"': {
                // Only the same quote character closes the text, so the other kind can appear
                // inside it.
                size_t close = format.find(ch, k + 1);
                if (close == std::string_view::npos) fail("unclosed quote");
                out.append(format.substr(k + 1, close - k - 1));
                // Covers both quotes: for 'T' the closing quote is at k + 2, so r is 3.
                r = close - k + 1;
                break;
            }
            case '\\':
                if (k + 1 >= n) fail("'\\' at the end of the pattern");
                out.push_back(format[k + 1]);
                r = 2;
                break;
            case '%':
                // "%d": a single custom specifier; the '%' itself is not written.
                if (k + 1 >= n || format[k + 1] == '%') fail("'%' must be followed by a specifier");
                // r stays 1, so the next turn of the loop reads the specifier itself.
                break;
            default:
                out.push_back(ch);
                break;
        }
        k += r;
    }
    return out;
}

bool DateTime::TryParseIso(std::string_view s, DateTime& out) {
    bool ok = true;
    // The length test comes first so that the fixed positions can be indexed. On every false
    // return, out is left unchanged.
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':') return false;
    int year = ParseDigits(s, 0, 4, ok);
    int month = ParseDigits(s, 5, 2, ok);
    int day = ParseDigits(s, 8, 2, ok);
    int hour = ParseDigits(s, 11, 2, ok);
    int minute = ParseDigits(s, 14, 2, ok);
    int second = ParseDigits(s, 17, 2, ok);
    // ok and the month are tested before DaysInMonth, so malformed text returns false and does not
    // reach its exception.
    if (!ok || year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    size_t k = 19;
    int64_t fraction = 0;
    if (k < s.size() && s[k] == '.') {
        ++k;
        size_t digits = 0;
        while (k < s.size() && s[k] >= '0' && s[k] <= '9') {
            // An eighth digit is refused, not rounded, since a tick is the seventh decimal place.
            if (++digits > 7) return false;
            fraction = fraction * 10 + (s[k] - '0');
            ++k;
        }
        if (digits == 0) return false;
        // Scales to ticks: ".12" reads as 12 and is multiplied by ten five times, giving 1200000.
        for (size_t d = digits; d < 7; ++d) fraction *= 10;
    }
    int64_t ticks = (DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970) *
                        TicksPerDay +
                    hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond + fraction;
    if (k == s.size()) {
        out = DateTime(ticks, DateTimeKind::Unspecified, 0);
        return true;
    }
    if (s[k] == 'Z' && k + 1 == s.size()) {
        out = DateTime(ticks, DateTimeKind::Utc, 0);
        return true;
    }
    if (s[k] != '+' && s[k] != '-') return false;
    int sign = s[k] == '-' ? -1 : 1;
    ++k;
    int offHours = ParseDigits(s, k, 2, ok);
    k += 2;
    int offMinutes = 0;
    // Minutes and their colon are optional, so +01, +0100 and +01:00 all give 60 minutes.
    if (k < s.size()) {
        if (s[k] == ':') ++k;
        offMinutes = ParseDigits(s, k, 2, ok);
        k += 2;
    }
    // k must land exactly at the end, which refuses trailing text. 14:00 is the largest offset
    // accepted.
    if (!ok || k != s.size() || offHours > 14 || offMinutes > 59 || offHours * 60 + offMinutes > 14 * 60) return false;
    // 07:22 at +01:00 is 06:22 UTC. This can fall outside the date range near its ends, so it is
    // clamped before a DateTime is built from it.
    int64_t utc = ticks - sign * (offHours * 60 + offMinutes) * TicksPerMinute;
    // The same instant in the current clock's local time.
    out = DateTime(ClampTicks(utc), DateTimeKind::Utc, 0).ToLocalTime();
    return true;
}

}  // namespace engine

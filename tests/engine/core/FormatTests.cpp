/*
 * Pins the text that ToText and Format give for numbers, enums, bools, characters, strings and
 * null, and the formats that end in a FormatError. Two tables hold the default text of floats and
 * doubles. Two more feed one fixed argument list to each format, so the index inside the braces
 * picks the value under test. The rest covers alignment, brace escapes, malformed formats, very
 * long precisions and the forms level texts use. The enums come first because the enum test needs
 * one of each kind: global, in a namespace, nested, with gaps and without names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Format.h"
#include "support/CaseName.h"

enum class EGlobalMood { Calm, Angry };
// The macro gets only strings, so their order has to follow the enumerators: value 0 is Calm, 1 is
// Angry.
ENGINE_ENUM_NAMES(EGlobalMood, "Calm", "Angry")

namespace game::audio {
enum class EAudioType { Music, Sfx, Voice };
ENGINE_ENUM_NAMES(EAudioType, "Music", "Sfx", "Voice")

enum ELayer : uint8_t { Back = 1, Front = 8 };
// The values 1 and 8 leave gaps, so each name is paired with its value; 3 has no name and prints
// as a number.
ENGINE_ENUM_NAME_PAIRS(ELayer, {Back, "Back"}, {Front, "Front"})

struct Holder {
    enum class EState : short { Idle, Run };
};
// The table of a nested enum stands outside its struct, in the enclosing namespace, and names the
// enum through Holder.
ENGINE_ENUM_NAMES(Holder::EState, "Idle", "Run")

enum class EUnnamed { A, B };
}  // namespace game::audio

using engine::Format;
using engine::FormatError;
using engine::ToText;
using namespace game::audio;

namespace {

// The value stays a float up to the call: a third prints as 0.33333334 here but as
// 0.3333333333333333 when it is a double.
struct FloatCase {
    float value;
    const char* text;
};

class DefaultFloatText : public ::testing::TestWithParam<FloatCase> {};

TEST_P(DefaultFloatText, IsTheShortestRoundTripForm) {
    EXPECT_EQ(ToText(GetParam().value), GetParam().text);
    EXPECT_EQ(Format("{0}", GetParam().value), GetParam().text);
}

// The exponent form depends on the digits as well as the size. 1e7f has one significant digit and
// becomes 1E+07, while the larger 16777216 needs all eight of its digits and stays plain. On the
// small side 0.0001 is still plain and 0.00001 turns into 1E-05. Negative zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Floats, DefaultFloatText,
    ::testing::Values(FloatCase{1.0f, "1"}, FloatCase{0.1f, "0.1"}, FloatCase{1.5f, "1.5"}, FloatCase{-2.25f, "-2.25"},
                      FloatCase{1e20f, "1E+20"}, FloatCase{1e7f, "1E+07"}, FloatCase{1234567.0f, "1234567"},
                      FloatCase{16777216.0f, "16777216"}, FloatCase{0.0001f, "0.0001"}, FloatCase{0.00001f, "1E-05"},
                      FloatCase{1.5e-5f, "1.5E-05"}, FloatCase{3.14159265f, "3.1415927"}, FloatCase{123456.7f, "123456.7"},
                      FloatCase{0.0f, "0"}, FloatCase{-0.0f, "-0"}, FloatCase{1.0f / 3.0f, "0.33333334"},
                      FloatCase{std::numeric_limits<float>::max(), "3.4028235E+38"},
                      FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                      FloatCase{std::numeric_limits<float>::infinity(), "Infinity"},
                      FloatCase{-std::numeric_limits<float>::infinity(), "-Infinity"}),
                         [](const auto& info) { return testsupport::CaseName(info.param.text); });

struct DoubleCase {
    double value;
    const char* text;
};

class DefaultDoubleText : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DefaultDoubleText, IsTheShortestRoundTripForm) { EXPECT_EQ(ToText(GetParam().value), GetParam().text); }

// For doubles the switch comes later: 1e14 is written out, 1e15 is not, yet the 16 digits of
// 9007199254740992 stay plain. The 0.1f case is widened to double before formatting, so it shows
// the float's rounding error as 0.10000000149011612.
INSTANTIATE_TEST_SUITE_P(
    Doubles, DefaultDoubleText,
    ::testing::Values(DoubleCase{1.0, "1"}, DoubleCase{0.1, "0.1"}, DoubleCase{1.5, "1.5"}, DoubleCase{1e20, "1E+20"},
                      DoubleCase{1e15, "1E+15"}, DoubleCase{1e14, "100000000000000"},
                      DoubleCase{123456789012345680.0, "1.2345678901234568E+17"},
                      DoubleCase{9007199254740992.0, "9007199254740992"}, DoubleCase{1.0 / 3.0, "0.3333333333333333"},
                      DoubleCase{0.1f, "0.10000000149011612"}, DoubleCase{1e-5, "1E-05"},
                      DoubleCase{5e-324, "5E-324"}, DoubleCase{1.7976931348623157e308, "1.7976931348623157E+308"}),
                         [](const auto& info) { return testsupport::CaseName(info.param.text); });

TEST(Format, DefaultTextOfOtherTypes) {
    EXPECT_EQ(ToText(true), "True");
    EXPECT_EQ(ToText(false), "False");
    EXPECT_EQ(ToText(-42), "-42");
    // The lowest int64 has no positive counterpart in its type, so code that negates before
    // writing digits would overflow here.
    EXPECT_EQ(ToText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToText(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(ToText(uint8_t{200}), "200");  // bytes are numbers
    EXPECT_EQ(ToText('c'), "c");              // char is a character
    EXPECT_EQ(ToText("text"), "text");
    EXPECT_EQ(ToText(std::string("str")), "str");
    EXPECT_EQ(ToText(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(ToText(nullptr), "");
    // The brackets show that null adds no characters at all, rather than a word or a space.
    EXPECT_EQ(Format("[{0}]", nullptr), "[]");
}

TEST(Format, EnumsPrintTheirNames) {
    EXPECT_EQ(ToText(EAudioType::Sfx), "Sfx");
    EXPECT_EQ(ToText(EGlobalMood::Angry), "Angry");
    EXPECT_EQ(ToText(Front), "Front");
    EXPECT_EQ(ToText(Holder::EState::Run), "Run");
    // Values without a name, and enums without a name table, print their number.
    EXPECT_EQ(ToText(static_cast<EAudioType>(7)), "7");
    // The enum's underlying type is int, so an unnamed negative value keeps its sign.
    EXPECT_EQ(ToText(static_cast<EAudioType>(-1)), "-1");
    EXPECT_EQ(ToText(static_cast<ELayer>(3)), "3");
    EXPECT_EQ(ToText(EUnnamed::B), "1");
    // Hex width comes from the underlying type: a plain enum class is a four-byte int, hence eight
    // digits, while the one-byte ELayer below gives 08. D prints the number and takes a minimum
    // digit count, so D3 turns 2 into 002.
    EXPECT_EQ(Format("{0} {0:G} {0:D} {0:D3} {0:X} {0:x}", EAudioType::Voice), "Voice Voice 2 002 00000002 00000002");
    EXPECT_EQ(Format("{0:X}", Front), "08");
    // Enums take the G, D and X forms used above; grouping and digit patterns are refused even
    // though the value is a number underneath.
    EXPECT_THROW(Format("{0:N2}", EAudioType::Voice), FormatError);
    EXPECT_THROW(Format("{0:00}", EAudioType::Voice), FormatError);
}

struct SpecCase {
    std::string format;
    std::string expected;
};

class IntegerSpecs : public ::testing::TestWithParam<SpecCase> {};

// Hex shows the two's complement bits at the argument's own width: -1 gives eight F as int and
// sixteen as int64, and -2 as int16 gives FFFE. In patterns, each trailing comma divides by a
// thousand, so {8:0,,} turns 1234567 into 1. A bare percent sign multiplies by 100, so 5 becomes
// 500%, while a quoted one is plain text and gives 5%.
TEST_P(IntegerSpecs, Format) {
    const SpecCase& c = GetParam();
    EXPECT_EQ(Format(c.format, 10, 5, -5, 255, -1, int64_t{-1}, static_cast<int16_t>(-2), uint8_t{16}, 1234567, 0),
              c.expected)
        << c.format;
}

// Arguments: {0}=10 {1}=5 {2}=-5 {3}=255 {4}=-1 {5}=int64 -1 {6}=int16 -2 {7}=byte 16 {8}=1234567 {9}=0
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerSpecs,
    ::testing::Values(SpecCase{"{0:X2}", "0A"}, SpecCase{"{1:D2}", "05"}, SpecCase{"{2:D2}", "-05"},
                      SpecCase{"{0:D}", "10"}, SpecCase{"{0:d4}", "0010"}, SpecCase{"{3:X}", "FF"},
                      SpecCase{"{3:x}", "ff"}, SpecCase{"{3:X4}", "00FF"}, SpecCase{"{4:X}", "FFFFFFFF"},
                      SpecCase{"{5:X}", "FFFFFFFFFFFFFFFF"}, SpecCase{"{6:X}", "FFFE"}, SpecCase{"{7:X2}", "10"},
                      SpecCase{"{8:N0}", "1,234,567"}, SpecCase{"{8:N}", "1,234,567.00"}, SpecCase{"{1:F}", "5.00"},
                      SpecCase{"{1:F1}", "5.0"}, SpecCase{"{2:N1}", "-5.0"}, SpecCase{"{1:00}", "05"},
                      SpecCase{"{8:#,##0}", "1,234,567"}, SpecCase{"{1:0.0}", "5.0"}, SpecCase{"{9:#}", ""},
                      SpecCase{"{9:0}", "0"}, SpecCase{"{8:G3}", "1.23E+06"}, SpecCase{"{8:G}", "1234567"},
                      SpecCase{"{8:0,,}", "1"}, SpecCase{"{1:0'%'}", "5%"}, SpecCase{"{1:#0%}", "500%"}),
                         [](const auto& info) { return std::to_string(info.index) + "_" + testsupport::CaseName(info.param.format + " " + info.param.expected); });

class FloatSpecs : public ::testing::TestWithParam<SpecCase> {};

// The F and N specs and the digit patterns round differently, so the same value can give two
// texts. 2.675 is stored slightly below the half: F2 sees that and gives 2.67, while 0.00 first
// rounds to 15 digits, gets exactly 2.675 and goes up to 2.68. For 0.125, a true half, the results
// are 0.12 and 0.13. F2 also keeps the minus of -0.001 as -0.00, which the pattern drops.
TEST_P(FloatSpecs, Format) {
    const SpecCase& c = GetParam();
    EXPECT_EQ(Format(c.format, 3.14159, 2.675, 0.125, -0.001, 42.5f, 0.45f, 1300.0 / 1000.0, 2.0, -1234567.891, 0.5),
              c.expected)
        << c.format;
}

// Arguments: {0}=3.14159 {1}=2.675 (2.67499999... in binary) {2}=0.125 {3}=-0.001 {4}=42.5f
// {5}=0.45f (0.449999988...) {6}=1.3 {7}=2.0 {8}=-1234567.891 {9}=0.5
INSTANTIATE_TEST_SUITE_P(
    Table, FloatSpecs,
    ::testing::Values(SpecCase{"{0:F2}", "3.14"}, SpecCase{"{0:F}", "3.14"}, SpecCase{"{0:F0}", "3"},
                      SpecCase{"{0:f4}", "3.1416"}, SpecCase{"{1:F2}", "2.67"},  // exact binary value
                      SpecCase{"{2:F2}", "0.12"},                                  // exact half: to even
                      SpecCase{"{3:F2}", "-0.00"}, SpecCase{"{6:N1}", "1.3"}, SpecCase{"{7:N1}", "2.0"},
                      SpecCase{"{8:N2}", "-1,234,567.89"}, SpecCase{"{8:N0}", "-1,234,568"},
                      SpecCase{"{4:0.0}", "42.5"}, SpecCase{"{4:0.0}%.", "42.5%."},
                      SpecCase{"{1:0.00}", "2.68"},  // 15 digits first, then half away from zero
                      SpecCase{"{2:0.00}", "0.13"}, SpecCase{"{5:0.0}", "0.5"},  // 7 digits for a float
                      SpecCase{"{7:0.#}", "2"}, SpecCase{"{0:0.#}", "3.1"}, SpecCase{"{9:#.##}", ".5"},
                      SpecCase{"{9:00.000}", "00.500"}, SpecCase{"{3:0.00}", "0.00"},  // no sign on a rounded zero
                      SpecCase{"{3:0.000}", "-0.001"}, SpecCase{"{0:G3}", "3.14"}, SpecCase{"{0:R}", "3.14159"},
                      SpecCase{"{9:0%}", "50%"}, SpecCase{"{0:.00}", "3.14"}, SpecCase{"{8:#,##0.0}", "-1,234,567.9"},
                      SpecCase{"{0:0.0 'kb'}", "3.1 kb"}, SpecCase{"{0:0\\#}", "3#"}),
                         [](const auto& info) { return std::to_string(info.index) + "_" + testsupport::CaseName(info.param.format + " " + info.param.expected); });

TEST(Format, NonFiniteNumbersIgnoreTheSpec) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Format("{0:F2} {1:N1} {2:0.0}", nan, inf, -inf), "NaN Infinity -Infinity");
}

TEST(Format, BoolsCharsAndStringsIgnoreTheSpec) {
    // These specs do not raise an error here, unlike D2 on a double, which throws.
    EXPECT_EQ(Format("{0:X2} {1:D2} {2:F2}", true, "name", 'q'), "True name q");
}

TEST(Format, AlignmentPadsWithSpaces) {
    // A positive width pads on the left and a negative one on the right. It is a minimum: 12345 in
    // a width of 2 is not cut.
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");
    // The spec is applied before the padding: 2.25 is an exact half, goes to the even 2.2, and
    // three spaces fill it up to six.
    EXPECT_EQ(Format("[{0,6:F1}]", 2.25), "[   2.2]");
    // Spaces around the width are accepted, whereas one before the index is malformed.
    EXPECT_EQ(Format("[{0, -4 :D2}]", 7), "[07  ]");
    EXPECT_EQ(Format("[{0,3}]", "ab"), "[ ab]");
}

TEST(Format, EscapedBracesAndRepeatedIndices) {
    // Of the three closing braces the first ends the item and the other two make one literal
    // brace.
    EXPECT_EQ(Format("{{{0}}}", 1), "{1}");
    EXPECT_EQ(Format("{{}}"), "{}");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{0} has {1:D2} and {2:X2}", "Adam", 5, 10), "Adam has 05 and 0A");
    EXPECT_EQ(Format("<color=#{0:X2}{1:X2}{2:X2}>{3}</color>", uint8_t{255}, uint8_t{0}, uint8_t{21}, "msg"),
              "<color=#FF0015>msg</color>");
}

TEST(Format, MalformedFormatsThrow) {
    // One argument is passed to each of these, so {1} and {99999999} are well formed but point
    // past the end; the others break the syntax.
    const char* bad[] = {"{0",     "{1}",   "}",      "{ 0}",   "{0:D2",  "{a}", "{0,}",
                         "{0,x}",  "{",     "a}b",    "{-1}",   "{0:{}}", "{0 x}", "{99999999}"};
    for (const char* format : bad) EXPECT_THROW(Format(format, 1), FormatError) << format;
    try {
        Format("Level {1}", 3);
        // Without this line a Format that returned normally would let the test pass, as the checks
        // on the message sit in the catch.
        FAIL() << "no throw";
    } catch (const FormatError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Level {1}"), std::string::npos) << what;
        EXPECT_NE(what.find("out of range"), std::string::npos) << what;
    }
}

TEST(Format, SpecsThatDoNotFitTheArgumentThrow) {
    // D and X need an integer and R a floating-point value. The later lines refuse an unknown
    // letter, sections split by a semicolon, an exponent inside a pattern, and a precision of
    // 1000, although G999 is accepted further down.
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:X}", 1.5f), FormatError);
    EXPECT_THROW(Format("{0:R}", 5), FormatError);
    EXPECT_THROW(Format("{0:Q}", 5), FormatError);
    EXPECT_THROW(Format("{0:0;0}", 5), FormatError);
    EXPECT_THROW(Format("{0:0.0E+0}", 5.0), FormatError);
    EXPECT_THROW(Format("{0:F1000}", 5.0), FormatError);
}

TEST(Format, LargePrecisionsAndValues) {
    // F never changes to an exponent, so the digits are written out where the default text would
    // be 1E+20.
    EXPECT_EQ(Format("{0:F0}", 1e20), "100000000000000000000");
    EXPECT_EQ(Format("{0:F10}", 0.1f), "0.1000000015");  // the float's exact value
    EXPECT_EQ(Format("{0:N0}", 1e21), "1,000,000,000,000,000,000,000");
    // Significant digits past what a short buffer holds: the exact binary value, then zeros.
    EXPECT_EQ(Format("{0:G60}", 0.1), "0.1000000000000000055511151231257827021181583404541015625");
    EXPECT_EQ(Format("{0:G60}", -2.5f), "-2.5");
    // The smallest double is 2 to the power -1074, whose exact value has 751 significant digits,
    // so a precision of 999 shows them all. The default text is just 5E-324, the same as the tail
    // checked below, so the start and the length are what prove that the long form was written.
    const std::string tiny = Format("{0:G999}", std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(tiny.substr(0, 20), "4.940656458412465441");
    EXPECT_EQ(tiny.substr(tiny.size() - 6), "5E-324");
    EXPECT_EQ(tiny.size(), 751u + 1 + 5);  // every digit of the exact value, the point, "E-324"
}

}  // namespace

namespace {
// The forms the level texts build: counters, hyphenated numbers, monospace widths, scores.
struct LevelTextCase {
    // The text is formatted while the table is built, before the test body runs, so the body only
    // compares two strings.
    std::string text, expected;
};
class LevelTextForms : public ::testing::TestWithParam<LevelTextCase> {};
TEST_P(LevelTextForms, Format) { EXPECT_EQ(GetParam().text, GetParam().expected); }
// The pattern 0.0 gives 0.4 for 0.35f because the float, slightly below 0.35, is first rounded to
// 7 digits; F2 on 1.005f works on the stored value, also just below the half, and stays at 1.00.
// That text is expected twice, so the index in the test name is needed: gtest wants the names of a
// suite to be unique.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelTextForms,
    ::testing::Values(LevelTextCase{Format("{0:00}", 7), "07"}, LevelTextCase{Format("{0:00}", 123), "123"},
                      LevelTextCase{Format("{0:0000}", 42), "0042"}, LevelTextCase{Format("{0:#.00}", 1.0f), "1.00"},
                      LevelTextCase{Format("{0:#.00}", 0.35f), ".35"}, LevelTextCase{Format("{0:0.0}", 0.35f), "0.4"},
                      LevelTextCase{Format("{0:0.0}", 12.0f), "12.0"}, LevelTextCase{Format("{0:N0}", 12345.6), "12,346"},
                      LevelTextCase{Format("{0:N1}", 0.26f), "0.3"}, LevelTextCase{Format("{0:F2}", 1.005f), "1.00"},
                      LevelTextCase{Format("{0:F2}", 3), "3.00"}, LevelTextCase{Format("{0}", 2.5f), "2.5"},
                      LevelTextCase{Format("{0}", 3.0f), "3"}, LevelTextCase{Format("{0}", 45.0), "45"},
                      LevelTextCase{Format("{0}", 5.5), "5.5"}, LevelTextCase{Format("{0} {1}", true, false), "True False"},
                      LevelTextCase{Format("<mspace={0:#.00}em>{1:0000}", 0.35f, 7), "<mspace=.35em>0007"}),
                         [](const auto& info) { return std::to_string(info.index) + "_" + testsupport::CaseName(info.param.expected); });
}  // namespace

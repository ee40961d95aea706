/*
 * Pins down the exact text the JSON helpers write for numbers, strings and containers, and checks
 * that this text can be read back. The number formatters are tested alone first, then through
 * DumpCompact, then together with TryParseJson. Comparing whole strings makes a change in member
 * order, exponent style or escaping show up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/json/Json.h"

using namespace engine;

namespace {

// One value with its expected text in both modes of FloatRoundTrip: without the flag, and with it
// set to true.
struct FloatText {
    float value;
    const char* plain;
    const char* withPoint;
};

TEST(Json, FloatRoundTripText) {
    // The flag adds ".0" only to whole numbers written out in digits: 1 becomes "1.0", while
    // "1E+20", "NaN" and "Infinity" stay as they are.
    const FloatText cases[] = {{1.0f, "1", "1.0"},          {0.1f, "0.1", "0.1"},         {1.5f, "1.5", "1.5"},
                               {-3.0f, "-3", "-3.0"},       {1e20f, "1E+20", "1E+20"},    {1e10f, "1E+10", "1E+10"},
                               {1234567.0f, "1234567", "1234567.0"}, {0.00001f, "1E-05", "1E-05"},
                               {-0.0f, "-0", "-0.0"},       {std::nanf(""), "NaN", "NaN"},
                               {std::numeric_limits<float>::infinity(), "Infinity", "Infinity"}};
    for (const FloatText& c : cases) {
        EXPECT_EQ(FloatRoundTrip(c.value), c.plain);
        EXPECT_EQ(FloatRoundTrip(c.value, true), c.withPoint);
        // NaN never equals itself, so the numeric comparison is kept to finite values.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(std::stof(FloatRoundTrip(c.value)), c.value) << c.plain;
        }
    }
    EXPECT_EQ(DoubleRoundTrip(0.1), "0.1");
    EXPECT_EQ(DoubleRoundTrip(2.0, true), "2.0");
    // The same number as a float gives "1E+10"; a double is still written out at this size.
    EXPECT_EQ(DoubleRoundTrip(1e10, true), "10000000000.0");
    EXPECT_EQ(DoubleRoundTrip(0.30000000000000004), "0.30000000000000004");
}

TEST(Json, DumpCompactKeepsMemberOrderAndHasNoWhitespace) {
    Json row;
    row["levelIndex"] = 7;
    row["isCleared"] = true;
    row["isStarted"] = false;
    row["lastPlayed"] = "0001-01-01T00:00:00";
    Json map;
    map["7"] = row;
    // Added after "7" and expected after it, which a container sorted by key would not give.
    map["2"] = Json::object();
    map["list"] = Json::array({1, -2, nullptr, "x"});
    EXPECT_EQ(DumpCompact(map),
              R"({"7":{"levelIndex":7,"isCleared":true,"isStarted":false,"lastPlayed":"0001-01-01T00:00:00"},)"
              R"("2":{},"list":[1,-2,null,"x"]})");
    EXPECT_EQ(DumpCompact(Json::object()), "{}");
    EXPECT_EQ(DumpCompact(Json()), "null");
    // This value fits neither a signed 64-bit integer nor, exactly, a double, so it shows that
    // unsigned integers keep their own path.
    EXPECT_EQ(DumpCompact(Json(std::numeric_limits<uint64_t>::max())), "18446744073709551615");
}

TEST(Json, DoublesUseTheShortestRoundTripForm) {
    Json j = Json::array({1.0, 0.1, 2.5, 1e20, -0.0, 1e-7, 123456789.125});
    EXPECT_EQ(DumpCompact(j), "[1.0,0.1,2.5,1E+20,-0.0,1E-07,123456789.125]");
    // A float put in directly is widened to a double; JsonFloat keeps the float's short form.
    EXPECT_EQ(DumpCompact(Json(0.1f)), "0.10000000149011612");
    EXPECT_EQ(DumpCompact(JsonFloat(0.1f)), "0.1");
    EXPECT_EQ(DumpCompact(JsonFloat(3.0f)), "3.0");
    EXPECT_EQ(DumpCompact(JsonFloat(1e10f)), "1E+10");
    Json obj;
    obj["x"] = JsonFloat(1.25f);
    // Raw text is written without quotes, so the string "17" comes out as the number 17.
    obj["y"] = JsonRaw("17");
    EXPECT_TRUE(IsJsonRaw(obj["y"]));
    EXPECT_FALSE(IsJsonRaw(obj));
    EXPECT_EQ(DumpCompact(obj), R"({"x":1.25,"y":17})");
}

TEST(Json, CompactTextParsesBackToTheSameValues) {
    Json obj;
    obj["f"] = JsonFloat(0.7f);
    obj["d"] = 1e-300;
    obj["big"] = 1e300;
    obj["s"] = "quote \" backslash \\ tab \t";
    Json back;
    std::string error;
    ASSERT_TRUE(TryParseJson(DumpCompact(obj), back, error)) << error;
    // The text holds the float's short form, 0.7, and reading it back as a float gives the
    // identical value.
    EXPECT_EQ(back["f"].get<float>(), 0.7f);
    EXPECT_EQ(back["d"].get<double>(), 1e-300);
    EXPECT_EQ(back["big"].get<double>(), 1e300);
    EXPECT_EQ(back["s"].get<std::string>(), "quote \" backslash \\ tab \t");
    EXPECT_EQ(back.begin().key(), "f");
}

TEST(Json, NonFiniteNumbersAreWrittenAsStrings) {
    Json j = Json::array({std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()});
    j.push_back(JsonFloat(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(DumpCompact(j), R"(["NaN","Infinity","-Infinity","Infinity"])");
    Json back;
    std::string error;
    ASSERT_TRUE(TryParseJson(DumpCompact(j), back, error));
    double v = 0;
    // The names written for non-finite numbers are accepted back as numbers, but an ordinary
    // numeric string such as "2.5" is not, and neither is null.
    ASSERT_TRUE(TryGetNumber(back[0], v));
    EXPECT_TRUE(std::isnan(v));
    ASSERT_TRUE(TryGetNumber(back[2], v));
    EXPECT_EQ(v, -std::numeric_limits<double>::infinity());
    ASSERT_TRUE(TryGetNumber(Json(2.5), v));
    EXPECT_EQ(v, 2.5);
    EXPECT_FALSE(TryGetNumber(Json("2.5"), v));
    EXPECT_FALSE(TryGetNumber(Json(), v));
}

TEST(Json, StringsAreEscapedAsDotNetDoes) {
    EXPECT_EQ(DumpCompact(Json("a\"b\\c/d")), R"("a\"b\\c/d")");
    EXPECT_EQ(DumpCompact(Json("\b\f\n\r\t")), R"("\b\f\n\r\t")");
    EXPECT_EQ(DumpCompact(Json(std::string("\x01\x1f", 2))), R"("\u0001\u001f")");
    EXPECT_EQ(DumpCompact(Json("caf\xC3\xA9 \xE4\xB8\xAD")), "\"caf\xC3\xA9 \xE4\xB8\xAD\"");  // UTF-8 kept
    // These three, U+0085, U+2028 and U+2029, are line separators and are escaped although other
    // non-ASCII text is kept.
    EXPECT_EQ(DumpCompact(Json("\xC2\x85|\xE2\x80\xA8|\xE2\x80\xA9")), R"("\u0085|\u2028|\u2029")");
    // Broken UTF-8 does not break the output: each bad byte becomes U+FFFD.
    EXPECT_EQ(DumpCompact(Json("a\xFF" "b\xC3")), "\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\"");
    // The bytes ED A0 80 would encode U+D800, which UTF-8 does not allow, so all three are
    // replaced one by one.
    EXPECT_EQ(DumpCompact(Json("\xED\xA0\x80")), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");  // surrogate
    Json key;
    key["na\"me"] = 1;
    EXPECT_EQ(DumpCompact(key), R"({"na\"me":1})");
}

TEST(Json, TryParseReportsBrokenText) {
    Json out = 5;
    std::string error;
    EXPECT_FALSE(TryParseJson(R"({"a":1,)", out, error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    EXPECT_FALSE(TryParseJson("", out, error));
    // Whitespace around the value is accepted, and success has to clear the message left by the
    // failed calls before it.
    EXPECT_TRUE(TryParseJson(R"( {"b" : [1, 2.5E+3]} )", out, error));
    EXPECT_EQ(out["b"][1].get<double>(), 2500.0);
    EXPECT_TRUE(error.empty());
}

}  // namespace

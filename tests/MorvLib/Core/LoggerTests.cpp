/*
 * Checks the text, colour tag and engine log type that the D logging calls produce, running each
 * call under a LogCapture and comparing the single line caught. A second test turns the static
 * switch off and expects silence.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"

using namespace MorvLib::Core::Logger;
using engine::Color;
using engine::LogCapture;
using ELog = engine::LogType;

namespace {
// Has nothing but ToString to offer, and the logger uses it for the text.
struct Named {
    std::string ToString() const { return "Graph(A)"; }
};
}  // namespace

TEST(LoggerTest, TextsAndColourTags) {
    struct Case {
        std::function<void()> call;
        ELog type;
        std::string text;
    };
    // Loose arguments are joined with commas and a null adds empty text, so "a", 1, nullptr gives
    // "a,1,". A colour channel of 0.5 is 127.5 of 255, cut to 7F, and alpha never shows in the
    // tag. The all-zero colour comes out as white.
    std::vector<Case> cases = {
        {[] { D::Warning("a", 1, nullptr); }, ELog::Warning, "<color=#fff52f> a,1, </color>"},
        {[] { D::Log("{0}-{1}", MorvLib::Core::Logger::LogType::Information, Color(0, 0, 0, 0), 3, 4); },
         ELog::Info, "<color=#FFFFFF>3-4</color>"},
        {[] { D::Info("x", Color(0.5f, 1, 0, 1)); }, ELog::Info, "<color=#7FFF00>x</color>"},
        {[] { D::Info("red", Color(1, 0, 0, 0.2f)); }, ELog::Info, "<color=#FF0000>red</color>"},
        {[] { D::Err(std::runtime_error("bad thing")); }, ELog::Error, "<color=#ff0015> bad thing </color>"},
        {[] { D::Ex(std::runtime_error("oops")); }, ELog::Exception, "oops"},
        {[] { D::ToDo("later", 2); }, ELog::Info, "<color=#00FFFF>later,2</color>"},
        {[] { D::Log("plain", 1.5f, true); }, ELog::Info, "<color=#FFFFFF>plain,1.5,True</color>"},
        {[] { D::Warning("Execution", Named{}); }, ELog::Warning, "<color=#fff52f> Execution,Graph(A) </color>"},
        {[] { D::Log("{0:X2}", MorvLib::Core::Logger::LogType::Error, Color(1, 1, 1, 1), 10); }, ELog::Error,
         "<color=#ff0015> 0A </color>"},
    };
    for (auto& c : cases) {
        LogCapture log;
        c.call();
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_EQ(log.Lines()[0].type, c.type) << c.text;
        EXPECT_EQ(log.Lines()[0].text, c.text);
    }
}

TEST(LoggerTest, DebugSwitchSilencesEveryLevel) {
    LogCapture log;
    // The switch is static, so it must be turned on again below or later tests would log nothing.
    D::isDebugOpen = false;
    D::Warning("w");
    D::Err("e");
    D::Ex(std::runtime_error("x"));
    D::Info("i");
    D::isDebugOpen = true;
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(D::Combine("", "a", nullptr, "b"), "a,,b");
}

// The log's sinks while a line is being told: sinks that remove themselves or others, add new
// ones or log in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(LogSinks, ASinkRemovedWhileALineIsToldHearsNoMoreAndTheOthersStillHearIt) {
    std::vector<std::string> heard;
    // Declared before the first sink, whose lambda holds it by reference and reads the id only
    // when a line is told.
    Log::SinkId second = 0;
    const Log::SinkId first = Log::AddSink([&](const LogLine& line) {
        heard.push_back("first " + line.text);
        // On the second line this id is already gone, and removing it again must not disturb the
        // sinks that remain.
        Log::RemoveSink(second);  // the one after it: gone before its turn
    });
    second = Log::AddSink([&](const LogLine& line) { heard.push_back("second " + line.text); });
    Log::SinkId self = 0;
    self = Log::AddSink([&](const LogLine& line) {
        heard.push_back("self " + line.text);
        Log::RemoveSink(self);  // itself, while it runs
    });
    const Log::SinkId last = Log::AddSink([&](const LogLine& line) { heard.push_back("last " + line.text); });
    Log::Info("one");
    Log::Info("two");
    // The lambdas refer to locals of this test, so a sink left registered would later write into a
    // dead vector.
    Log::RemoveSink(first);
    Log::RemoveSink(last);
    Log::Info("three");  // nobody left
    EXPECT_EQ(heard, (std::vector<std::string>{"first one", "self one", "last one", "first two", "last two"}));
}

TEST(LogSinks, ASinkAddedWhileALineIsToldHearsTheNextOne) {
    std::vector<std::string> heard;
    Log::SinkId added = 0;
    const Log::SinkId adder = Log::AddSink([&](const LogLine& line) {
        // The check on zero makes this happen once; otherwise each line would register a further
        // sink and lose the earlier id.
        if (added == 0) added = Log::AddSink([&](const LogLine& l) { heard.push_back("added " + l.text); });
        heard.push_back("adder " + line.text);
    });
    Log::Info("one");
    Log::Info("two");
    Log::RemoveSink(adder);
    Log::RemoveSink(added);
    EXPECT_EQ(heard, (std::vector<std::string>{"adder one", "adder two", "added two"}));
}

TEST(LogSinks, ALineLoggedByASinkLeavesTheLineBeingToldWholeForTheSinksAfterIt) {
    std::vector<std::string> heard;
    const Log::SinkId echo = Log::AddSink([&](const LogLine& line) {
        // The echo hears its own warning too, so without the check on the type it would log
        // without end.
        if (line.type == LogType::Info) Log::Warning("echo of a line long enough to need room: " + line.text);
    });
    const Log::SinkId keeper = Log::AddSink([&](const LogLine& line) {
        heard.push_back(std::string(Log::Prefix(line.type)) + line.text);
    });
    Log::Info("the first line, longer than a short string");
    Log::RemoveSink(echo);
    Log::RemoveSink(keeper);
    // The warning comes first: it is told to both sinks while the echo still runs, before the
    // keeper gets its turn with the outer line. That line must then arrive with its own type and
    // text, not those of the nested one.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "[Warning] echo of a line long enough to need room: the first line, longer than a short string",
                         "[Info] the first line, longer than a short string"}));
}

}  // namespace

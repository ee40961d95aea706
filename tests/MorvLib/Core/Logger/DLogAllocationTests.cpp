// A formatted Information line logged again in a steady frame allocates nothing: the text is
// formatted into kept room and the engine log copies it into kept room (this executable counts
// every operator new of the test's thread, support/AllocationCounter).
#include <gtest/gtest.h>

#include <string>

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "support/AllocationCounter.h"

using MorvLib::Core::Logger::D;
using MorvLib::Core::Logger::LogType;

TEST(DLogAllocationTest, AFormattedInfoLineAllocatesNothingOnceItsRoomIsTaken) {
    struct Heard {
        int lines = 0;
        int matching = 0;
        const std::string* expected = nullptr;
    } heard;
    const std::string weak = "<color=#FFFFFF>Cheer started (strong: False)</color>";
    const std::string strong = "<color=#FFFFFF>Cheer started (strong: True)</color>";
    const auto sink = engine::Log::AddSink([&heard](const engine::LogLine& line) {
        ++heard.lines;
        if (line.type == engine::LogType::Info && heard.expected && line.text == *heard.expected) ++heard.matching;
    });
    heard.expected = &weak;
    D::Log("Cheer started (strong: {0})", LogType::Information, engine::Color(0, 0, 0, 0), false);
    {
        testing_support::AllocationScope scope;
        for (int i = 0; i < 20; ++i) {
            const bool isStrong = i % 2 == 1;
            heard.expected = isStrong ? &strong : &weak;
            D::Log("Cheer started (strong: {0})", LogType::Information, engine::Color(0, 0, 0, 0), isStrong);
        }
        EXPECT_EQ(scope.count(), 0);
    }
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(heard.lines, 21);
    EXPECT_EQ(heard.matching, 21);
}

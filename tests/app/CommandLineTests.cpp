#include <gtest/gtest.h>

#include "CommandLine.h"

TEST(CommandLineTest, FlagsAndBadValues) {
    struct Case {
        std::vector<std::string> args;
        std::string errorFragment;  // empty: accepted
    };
    std::vector<Case> cases = {
        {{"--headless", "--frames", "10"}, ""},
        {{"--seconds", "2.5", "--seed", "42", "--data-dir", "/tmp/x", "--assets", "a", "--scene", "S"}, ""},
        {{"--frames"}, "missing value after --frames"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--seconds", "nan"}, "--seconds needs a number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
        {{"--fly"}, "unknown option '--fly'"},
    };
    for (const auto& c : cases) {
        app::ParseResult r = app::ParseCommandLine(c.args);
        if (c.errorFragment.empty()) {
            EXPECT_TRUE(r.error.empty()) << r.error;
        } else {
            EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << "got: " << r.error;
        }
    }
    app::ParseResult ok = app::ParseCommandLine({"--headless", "--frames", "10", "--seed", "7"});
    EXPECT_TRUE(ok.options.headlessGiven);
    EXPECT_EQ(ok.options.frames, 10);
    EXPECT_EQ(*ok.options.seed, 7u);
}

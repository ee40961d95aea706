// The patterns of wait-log and until texts: "*" and "{name}" words, matched in linear time with
// the captures a regular expression search would give.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/app/LogTextPattern.h"

using engine::LogTextPattern;

namespace {

// "*" is any text, "@" a word, anything else itself.
LogTextPattern Pattern(std::string_view spec) {
    LogTextPattern p;
    for (char c : spec) {
        if (c == '*') p.AddAny();
        else if (c == '@') p.AddWord();
        else p.AddText(std::string_view(&c, 1));
    }
    return p;
}

std::string AsRegex(std::string_view spec) {
    std::string out;
    for (char c : spec) {
        if (c == '*') out += ".*";
        else if (c == '@') out += "([A-Za-z0-9]+)";
        else {
            if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
            out += c;
        }
    }
    return out;
}

TEST(LogTextPattern, MatchesAndCapturesAsTheRouteMeansThem) {
    struct Case {
        const char* pattern;
        const char* line;
        bool holds;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"Bag_suitcase_@(Clone) * on Slot", "L034: Bag_suitcase_star(Clone) comes round on Slot 4", true, {"star"}},
        {"Bag_suitcase_@(Clone) * on Slot", "L034: Bag_suitcase_star(Clone) is on CartSlot", false, {}},
        {"_@(Clone)", "Bag_cat_carrier_star(Clone)", true, {"star"}},  // a word has no "_"
        {"spot @", "Peter hides at spot 12 and spot 3", true, {"12"}},   // the earliest start wins
        {"@@", "abc", true, {"ab", "c"}},                                // the first word takes the most
        {"@*@", "ab cd", true, {"ab", "d"}},                             // so does "*"
        {"a*b", "a\nb", false, {}},                                      // "*" stays within a line
        {"a*b", "x\na--b", true, {}},
        {"a*b", "a\rb", false, {}},
        {"*", "", true, {}},
        {"@", "", false, {}},
        {"@", "--", false, {}},
        {"x", "", false, {}},
        {"é*!", "café au lait!", true, {}},
    };
    for (const Case& c : cases) {
        LogTextPattern p = Pattern(c.pattern);
        std::vector<std::string> words;
        EXPECT_EQ(p.Search(c.line, &words), c.holds) << c.pattern << " in " << c.line;
        EXPECT_EQ(words, c.words) << c.pattern << " in " << c.line;
        EXPECT_EQ(p.Search(c.line), c.holds) << "without captures: " << c.pattern;
    }
}

// Random short patterns and lines over a small alphabet (with a line break) are matched as the
// regular expression the player used to build matches them, captures included.
TEST(LogTextPattern, AgreesWithARegularExpressionSearch) {
    std::mt19937 random(214);
    const std::string patternChars = "ab_*@*@";
    const std::string lineChars = "ab_ 1\n";
    for (int round = 0; round < 4000; ++round) {
        std::string spec, line;
        const int patternLength = static_cast<int>(random() % 7);
        for (int i = 0; i < patternLength; ++i) spec += patternChars[random() % patternChars.size()];
        const int lineLength = static_cast<int>(random() % 12);
        for (int i = 0; i < lineLength; ++i) line += lineChars[random() % lineChars.size()];
        const std::regex regex(AsRegex(spec));
        std::smatch m;
        const bool expected = std::regex_search(line, m, regex);
        std::vector<std::string> expectedWords;
        if (expected)
            for (size_t k = 1; k < m.size(); ++k) expectedWords.push_back(m[k].str());
        LogTextPattern p = Pattern(spec);
        std::vector<std::string> words;
        ASSERT_EQ(p.Search(line, &words), expected) << "'" << spec << "' in '" << line << "'";
        ASSERT_EQ(words, expectedWords) << "'" << spec << "' in '" << line << "'";
    }
}

// A regular expression with eight ".*" once ran for minutes on one line; however many stars a
// text holds, a line is matched at once.
TEST(LogTextPattern, ManyStarsTakeNoLongerThanTheLine) {
    std::string many;
    for (int i = 0; i < 2000; ++i) many += "a*";
    many += "!";
    const std::string line(4000, 'a');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Pattern(std::string(2000, '*') + "!").Search(line));
    EXPECT_FALSE(Pattern(many).Search(line));
    EXPECT_TRUE(Pattern(many).Search(line + "!"));
    std::vector<std::string> words;
    EXPECT_TRUE(Pattern("*@*@*@*@*@*@*@*@*@*@!").Search(std::string(300, 'a') + " b!", &words));
    EXPECT_EQ(words.size(), 10u);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

}  // namespace

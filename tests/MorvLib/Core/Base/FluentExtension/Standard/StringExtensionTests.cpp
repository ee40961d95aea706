/*
 * Feeds literal strings to static text helpers and compares whole results, from emptiness tests
 * and cuts to searches, filters, word splitting and rich-text tags. No fixture or shared state
 * links the tests, so each can run alone. Several inputs hold non-ASCII text, for which byte
 * offsets and character offsets differ. The word-beginning and case-change tests loop over a table
 * and print part of the failing row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MorvLib/Core/Base/FluentExtension/Standard/SystemStringExtensions.h"

using S = MorvLib::Core::Base::FluentExtension::Standard::SystemStringExtensions;

TEST(StringExtensionTest, NullAndWhiteSpaceTests) {
    const char* null = nullptr;
    EXPECT_TRUE(S::IsNullOrEmpty(null));
    EXPECT_TRUE(S::IsNullOrEmpty(""));
    // Null and "" count as empty, but a single blank does not; blanks are discounted only by the
    // Trim and Whitespace variants below.
    EXPECT_FALSE(S::IsNullOrEmpty(" "));
    EXPECT_TRUE(S::IsNotNullAndEmpty(std::string("x")));

    EXPECT_FALSE(S::IsTrimNotNullAndEmpty("   "));
    EXPECT_FALSE(S::IsTrimNotNullAndEmpty(null));
    EXPECT_TRUE(S::IsTrimNotNullAndEmpty(" a "));
    EXPECT_TRUE(S::IsTrimNullOrEmpty("\t\n \u00A0\u3000"));  // no-break and ideographic spaces trim too
    EXPECT_TRUE(S::IsNullOrWhitespace(""));
    EXPECT_TRUE(S::IsNullOrWhitespace(null));
    EXPECT_TRUE(S::IsNullOrWhiteSpace("  "));
    EXPECT_FALSE(S::IsNullOrWhitespace(" x "));
}

TEST(StringExtensionTest, CutsCountCharactersNotBytes) {
    // The limit counts the kept characters and the suffix comes on top, so a limit of 3 yields six
    // characters. Text exactly as long as the limit gets no suffix.
    EXPECT_EQ(S::Truncate("abcdef", 3), "abc...");
    EXPECT_EQ(S::Truncate("abcdef", 6), "abcdef");
    EXPECT_EQ(S::Truncate("abcdef", 2, "~"), "ab~");
    // Each of these characters takes three bytes in UTF-8, so a cut after two bytes would split
    // the first one.
    EXPECT_EQ(S::Truncate("你好世界", 2), "你好...");
    EXPECT_EQ(S::EndString("你好世界", 1), "界");
    // A number removes that many characters whatever they are; a string is removed only when the
    // text ends with it.
    EXPECT_EQ(S::RemoveFromEnd("abc.txt", 4), "abc");
    EXPECT_EQ(S::RemoveFromEnd("abc.txt", ".txt"), "abc");
    EXPECT_EQ(S::RemoveFromEnd("abc.txt", ".png"), "abc.txt");
    // A suffix longer than the text throws, whereas one that merely fails to match returns the
    // text unchanged.
    EXPECT_THROW(S::RemoveFromEnd("ab", "abc"), std::out_of_range);  // patten longer than the string
    EXPECT_THROW(S::EndString("ab", 3), std::out_of_range);
    // One ending goes, not every repeat: "a.b.b" keeps its first ".b". In the next case the last
    // ".b" is not at the end, so nothing is cut.
    EXPECT_EQ(S::TrimEnd("a.b.b", ".b"), "a.b");  // cut at the last occurrence
    EXPECT_EQ(S::TrimEnd("a.b.c", ".b"), "a.b.c");
    EXPECT_EQ(S::TrimStart("prefix_name", "prefix_"), "name");
    EXPECT_EQ(S::TrimStart("name", "prefix_"), "name");
}

TEST(StringExtensionTest, FallbacksQuotesAndJoins) {
    const char* null = nullptr;
    EXPECT_EQ(S::FallbackEmpty(null, "fb"), "fb");
    EXPECT_EQ(S::FallbackEmpty("", "fb"), "fb");
    EXPECT_EQ(S::FallbackWhitespace("  ", "fb"), "fb");
    // Blanks matter only for the decision; text that is kept comes back with its leading blank.
    EXPECT_EQ(S::FallbackWhitespace(" a", "fb"), " a");
    EXPECT_FALSE(S::NullIfEmpty("").has_value());
    EXPECT_EQ(*S::NullIfEmpty("a"), "a");
    EXPECT_EQ(S::ToQuoted("x"), "\"x\"");

    std::string sb;
    S::AppendLineFormat(sb, "{0}x{1}", 3, 4);
    EXPECT_EQ(sb, "3x4\n");

    const char* missing = nullptr;
    // A null element is written out as "(null)" instead of being skipped, so positions in the
    // joined text still match the list.
    std::vector<const char*> items = {"a", missing, "c"};
    EXPECT_EQ(S::ToSeparatedString(items, "|"), "a|(null)|c");
    EXPECT_EQ(S::ToCommaSeparatedString(std::vector<int>{1, 2, 3}), "1, 2, 3");
    EXPECT_EQ(S::ToLineSeparatedString(std::vector<float>{1.5f, 2.0f}), "1.5\n2");
}

TEST(StringExtensionTest, CaseInsensitiveSearch) {
    EXPECT_TRUE(S::ContainsInsensitive("Hello World", "WORLD"));
    EXPECT_TRUE(S::ContainsInsensitive("ÄRGER", "ärg"));
    EXPECT_FALSE(S::ContainsInsensitive("Hello", "xyz"));
    // The match at 0 uses up characters 0 and 1, and the one left over is too short for another.
    EXPECT_EQ(S::AllIndexesOf("aAa", "aa"), (std::vector<int>{0}));  // matches do not overlap
    EXPECT_EQ(S::AllIndexesOf("abABab", "AB"), (std::vector<int>{0, 2, 4}));
    EXPECT_TRUE(S::AllIndexesOf("abc", "").empty());
    EXPECT_TRUE(S::AllIndexesOf("abc", static_cast<const char*>(nullptr)).empty());
    // Counted in UTF-8 bytes the same matches would sit at 3 and 9.
    EXPECT_EQ(S::AllIndexesOf("你好你好", "好"), (std::vector<int>{1, 3}));  // character indices
    EXPECT_EQ(S::CountIndices("banana", U'a'), 3);
}

TEST(StringExtensionTest, FiltersByCharacterClass) {
    const std::string text = "Hi 42, $x!";
    // The flags after the text keep, in order, letters, digits, white space, symbols and
    // punctuation. Those left out count as true, so each call here drops exactly one class.
    EXPECT_EQ(S::Filter(text, false), " 42, $!");
    EXPECT_EQ(S::Filter(text, true, false), "Hi , $x!");
    EXPECT_EQ(S::Filter(text, true, true, false), "Hi42,$x!");
    EXPECT_EQ(S::Filter(text, true, true, true, false), "Hi 42, x!");
    EXPECT_EQ(S::Filter(text, true, true, true, true, false), "Hi 42 $x");
    EXPECT_EQ(S::Filter("Grüße，世界！", true, true, true, true, false), "Grüße世界");  // full-width punctuation

    // The flag after the replacement character merges runs; the other five are the class flags of
    // Filter. Comma, blank and both exclamation marks are replaced one for one here, while the
    // next call turns each pair into a single underscore.
    EXPECT_EQ(S::FilterReplace("a, b!!c", U'_', false, true, true, false, true, false), "a__b__c");
    EXPECT_EQ(S::FilterReplace("a, b!!c", U'_', true, true, true, false, true, false), "a_b_c");
    EXPECT_EQ(S::RemoveConsecutiveCharacters("a--b---c-", U'-'), "a-b-c-");
}

TEST(StringExtensionTest, WordBeginnings) {
    // The neighbours are optional because the first character has none before it and the last none
    // after it.
    struct Case {
        std::optional<char32_t> previous;
        char32_t current;
        std::optional<char32_t> next;
        bool expected;
    };
    // A capital that follows a capital or a digit begins a word only if a small letter comes next.
    // "OWo" therefore splits before W, while "OWX" and a final W do not.
    const std::vector<Case> cases = {
        {std::nullopt, U'a', U'b', true},   // start of text
        {std::nullopt, U' ', U'b', false},  // a delimiter never begins a word
        {U' ', U'w', U'o', true},           // after a delimiter
        {U'o', U'W', U'o', true},           // camel-case hump
        {U'O', U'W', U'o', true},           // last capital of an acronym before a word
        {U'O', U'W', U'X', false},          // inside an acronym
        {U'O', U'W', std::nullopt, false},
        {U'x', U'2', std::nullopt, true},   // digits after letters
        {U'2', U'X', U'y', true},           // a word after digits
        {U'2', U'X', U'Y', false},
        {U'a', U'b', U'c', false},
    };
    // The cast prints the code point as a number, since C++20 deletes stream output of char32_t to
    // narrow streams.
    for (const Case& c : cases)
        EXPECT_EQ(S::IsWordBeginning(c.previous, c.current, c.next), c.expected)
            << "current " << static_cast<int>(c.current);
    EXPECT_TRUE(S::IsWordDelimiter(U'-'));
    EXPECT_TRUE(S::IsWordDelimiter(U'+'));
    EXPECT_FALSE(S::IsWordDelimiter(U'a'));
}

TEST(StringExtensionTest, CaseChanges) {
    struct Case {
        // One call signature lets different helpers share the table. An overloaded helper could
        // not be listed by its bare name, because the compiler could not choose which overload to
        // store.
        std::function<std::string(std::string_view)> op;
        std::string in;
        std::string out;
    };
    // ToCamelCase raises the first letter of a word and lowers the rest, so "wORLD" gives "World".
    // SplitCamelCase results agree with the table in WordBeginnings: in "HTMLParser" the P stands
    // between L and a, so the blank goes before it.
    const std::vector<Case> cases = {
        {S::FirstCharacterToLower, "Hello", "hello"},
        {S::FirstCharacterToLower, "hello", "hello"},
        {S::FirstCharacterToLower, "", ""},
        {S::FirstCharacterToUpper, "élan", "Élan"},
        {S::FirstCharacterToUpper, "1st", "1st"},
        {S::ToCamelCase, "hello_world-again", "HelloWorldAgain"},
        {S::ToCamelCase, "hELLO wORLD", "HelloWorld"},
        {S::ToCamelCase, "USA today", "USAToday"},  // an all-capital word is kept
        {S::ToCamelCase, "player2 score", "Player2Score"},
        {S::SplitCamelCase, "HTMLParserTest", "HTML Parser Test"},
        {S::SplitCamelCase, "camelCaseText", "Camel Case Text"},
        {S::SplitCamelCase, "Level2Boss", "Level 2 Boss"},
        {S::SplitCamelCase, "", ""},
        {S::SplitCamelCase, "ÜberGroß", "Über Groß"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.op(c.in), c.out) << c.in;
}

TEST(StringExtensionTest, PatternHelpers) {
    EXPECT_EQ(S::ExtractLastParenthesesContent("Sword (Rare)"), "Rare");
    EXPECT_EQ(S::ExtractLastParenthesesContent("a (b) (c)"), "c");
    // The content may contain "(" but no ")": "((b)" yields "(b", while "(b) (c)" yields just "c".
    EXPECT_EQ(S::ExtractLastParenthesesContent("a ((b)"), "(b");
    // The closing parenthesis must end the text. No match and an empty pair both return "", so the
    // result cannot tell them apart.
    EXPECT_EQ(S::ExtractLastParenthesesContent("a (b) c"), "");
    EXPECT_EQ(S::ExtractLastParenthesesContent("()"), "");

    EXPECT_TRUE(S::IsGuid("id=3f2504e0-4f89-11d3-9a0c-0305e82c3301;"));  // not anchored
    // The last group has 11 digits here instead of 12.
    EXPECT_FALSE(S::IsGuid("3f2504e0-4f89-11d3-9a0c-0305e82c330"));

    EXPECT_EQ(S::PathEllipsis("a/b.txt", 10), "a/b.txt");
    // The head is nine characters: 20 less eight for "file.txt" and three for the dots. The slash
    // before the name comes on top, which makes 21.
    EXPECT_EQ(S::PathEllipsis("/very/long/directory/name/file.txt", 20), "/very/lon.../file.txt");
    // The file name is kept whole even when the limit leaves no room for a head.
    EXPECT_EQ(S::PathEllipsis("/very/long/directory/name/file.txt", 8), ".../file.txt");
}

TEST(StringExtensionTest, NumberTextsAndRichText) {
    const uint8_t bytes[] = {0x00, 0xAB, 0x7F};
    EXPECT_EQ(S::ToHexString(bytes), "00AB7F");
    // An int is padded to at least eight digits and grows when it needs more, as 256 does with
    // nine. The 64-bit and enum values below are padded to sixteen.
    EXPECT_EQ(S::ToBinaryString(5), "00000101");
    EXPECT_EQ(S::ToBinaryString(256), "100000000");
    EXPECT_EQ(S::ToBinaryString(-1), std::string(32, '1'));
    EXPECT_EQ(S::ToBinaryString(5LL), "0000000000000101");
    enum class Flags { A = 1, B = 4 };
    EXPECT_EQ(S::ToBinaryString(Flags::B), "0000000000000100");

    // Half intensity is 127.5 of 255 and is cut down to 7F, not rounded to 80. Alpha does not
    // appear in the tag.
    EXPECT_EQ(S::Colored("hi", engine::Color(1, 0.5f, 0, 1)), "<color=#FF7F00>hi</color>");
    EXPECT_EQ(S::Colored("hi", "red"), "<color=red>hi</color>");
    EXPECT_EQ(S::Sized("hi", 12), "<size=12>hi</size>");
    EXPECT_EQ(S::Bold(S::Italics(S::Underlined("x"))), "<b><i><u>x</u></i></b>");
}

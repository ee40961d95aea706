/*
 * Implements the string helpers: trimming, cutting, searching, filtering by character class, word
 * casing, path shortening, and hex and binary text. Helpers that count, index or classify
 * characters decode the UTF-8 input to code points first and encode the result again, so a cut
 * never lands inside a multi-byte character. Helpers that only compare whole substrings or look
 * for ASCII marks work on the bytes directly. Counts pass through CheckCount before any unsigned
 * subtraction, and the case-insensitive searches upper-case both sides first. The functions keep
 * no state between calls; the one shared object is the constant GUID pattern.
 */
#include "MorvLib/Core/Base/FluentExtension/Standard/SystemStringExtensions.h"

#include <algorithm>
#include <stdexcept>

#include "MorvLib/Core/Base/FluentExtension/Engine/EngineExtensions.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/CharInfo.h"

namespace MorvLib::Core::Base::FluentExtension::Standard {

namespace ci = CharInfo;

// The pattern has no anchors, and IsGuid searches rather than matches the whole text, so a GUID
// wrapped in braces or standing inside a longer string is found too.
const std::regex SystemStringExtensions::guidRegex("[a-fA-F0-9]{8}(-[a-fA-F0-9]{4}){3}-[a-fA-F0-9]{12}",
                                                   std::regex::optimize);

namespace {

// Accepts 0 to length inclusive. Callers compute text.size() - count in unsigned arithmetic, which
// would wrap to a huge position if a larger count got through.
void CheckCount(const char* what, int count, size_t length) {
    if (count < 0 || static_cast<size_t>(count) > length)
        throw std::out_of_range(std::string(what) + ": count " + std::to_string(count) +
                                " is outside the string's length " + std::to_string(length));
}

// For text that is all white space the first loop moves b up to e, the second then does nothing,
// and the result is empty.
std::u32string Trimmed(const std::u32string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && ci::IsWhiteSpace(s[b])) ++b;
    while (e > b && ci::IsWhiteSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The mapping is one to one, so the length does not change and an index found in the upper-cased
// text is also valid in the original. AllIndexesOf depends on this.
std::u32string Upper(std::u32string s) {
    for (char32_t& c : s) c = ci::ToUpper(c);
    return s;
}

// Ordinal, case-insensitive IndexOf from `from`; npos when absent.
size_t IndexOfInsensitive(const std::u32string& upperHaystack, const std::u32string& upperNeedle, size_t from) {
    return upperHaystack.find(upperNeedle, from);
}

// The flags name the classes to keep; true means the character is to be dropped or replaced. A
// character of no class passes whatever the flags are.
bool Filtered(char32_t c, bool letters, bool numbers, bool whitespace, bool symbols, bool punctuation) {
    return (!letters && ci::IsLetter(c)) || (!numbers && ci::IsNumber(c)) || (!whitespace && ci::IsWhiteSpace(c)) ||
           (!symbols && ci::IsSymbol(c)) || (!punctuation && ci::IsPunctuation(c));
}

// Title casing by the invariant culture's rules: the first letter of a word upper-cased and the
// rest of the word lower-cased, unless the word has no lower-case letter at all (an acronym).
// Digits and marks are part of a word; white space, punctuation and symbols end it.
std::u32string ToTitleCase(const std::u32string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        ci::Category first = ci::GetCategory(s[i]);
        // Only a letter starts a word. A leading digit is copied and the letter after it is
        // capitalised, so "3d" becomes "3D", while in "a1b" the digit is inside a word and the
        // result is "A1b".
        if (!ci::IsLetter(s[i])) {
            out.push_back(s[i++]);
            continue;
        }
        out.push_back(ci::ToUpper(s[i++]));
        size_t start = i;
        // Taken from the original category, before the upper-casing, so "hELLO" counts as having a
        // lower-case letter and becomes "Hello", while "NASA" stays as it is.
        bool hasLower = first == ci::Category::LowercaseLetter;
        // Writes the pending part [start, end) of the word. It has to wait, because one lower-case
        // letter late in the word decides the casing of the letters before it.
        auto flush = [&](size_t end) {
            for (size_t k = start; k < end; ++k) out.push_back(hasLower ? ci::ToLower(s[k]) : s[k]);
        };
        while (i < s.size()) {
            ci::Category k = ci::GetCategory(s[i]);
            if (ci::IsLetter(s[i])) {
                if (k == ci::Category::LowercaseLetter) hasLower = true;
                ++i;
            } else if (s[i] == U'\'') {
                // An apostrophe settles the part before it on its own, and what follows in the
                // word is then lower-cased in any case: "O'NEIL" becomes "O'neil".
                ++i;
                flush(i);
                start = i;
                hasLower = true;
            } else if (!ci::IsWordSeparator(k)) {
                ++i;
            } else {
                break;
            }
        }
        flush(i);
        // Copies the separator that ended the word.
        if (i < s.size()) out.push_back(s[i++]);
    }
    return out;
}

}  // namespace

bool SystemStringExtensions::IsTrimNullOrEmpty(std::string_view s) { return Trimmed(ci::Decode(s)).empty(); }

// An empty string counts as white space here, since no character contradicts it.
bool SystemStringExtensions::IsNullOrWhitespace(std::string_view s) {
    for (char32_t c : ci::Decode(s))
        if (!ci::IsWhiteSpace(c)) return false;
    return true;
}

std::string SystemStringExtensions::EndString(std::string_view s, int count) {
    std::u32string text = ci::Decode(s);
    CheckCount("EndString", count, text.size());
    return ci::Encode(std::u32string_view(text).substr(text.size() - static_cast<size_t>(count)));
}

std::string SystemStringExtensions::RemoveFromEnd(std::string_view s, int count) {
    std::u32string text = ci::Decode(s);
    CheckCount("RemoveFromEnd", count, text.size());
    return ci::Encode(std::u32string_view(text).substr(0, text.size() - static_cast<size_t>(count)));
}

// Precondition: the pattern has no more characters than s, otherwise the count check in EndString
// throws std::out_of_range.
std::string SystemStringExtensions::RemoveFromEnd(std::string_view s, std::string_view patten) {
    int length = static_cast<int>(ci::Decode(patten).size());
    if (EndString(s, length) == patten) return RemoveFromEnd(s, length);
    return std::string(s);
}

std::string SystemStringExtensions::TrimEnd(std::string_view source, std::string_view value) {
    if (value.empty() || !source.ends_with(value)) return std::string(source);
    // Since the source ends with the value, its last occurrence is that ending. Only one is
    // removed: "abab" without "ab" gives "ab".
    return std::string(source.substr(0, source.rfind(value)));
}

std::string SystemStringExtensions::TrimStart(std::string_view source, std::string_view value) {
    if (!source.starts_with(value)) return std::string(source);
    return std::string(source.substr(value.size()));
}

std::string SystemStringExtensions::Truncate(std::string_view value, int maxLength, std::string_view suffix) {
    std::u32string text = ci::Decode(value);
    // The size is cast to a signed type so that a negative maxLength compares as negative. Such a
    // length then fails CheckCount and throws instead of passing as a huge limit.
    if (static_cast<long long>(text.size()) <= maxLength) return std::string(value);
    CheckCount("Truncate", maxLength, text.size());
    // The suffix comes on top of maxLength: "abcdef" cut to 3 with "..." gives "abc...", six
    // characters.
    return ci::Encode(std::u32string_view(text).substr(0, static_cast<size_t>(maxLength))) + std::string(suffix);
}

// An empty needle is found at index 0, so every haystack contains it.
bool SystemStringExtensions::ContainsInsensitive(std::string_view haystack, std::string_view needle) {
    return IndexOfInsensitive(Upper(ci::Decode(haystack)), Upper(ci::Decode(needle)), 0) != std::u32string::npos;
}

std::vector<int> SystemStringExtensions::AllIndexesOf(std::string_view haystack, std::string_view needle) {
    std::vector<int> out;
    // An empty needle would match without moving the position forward, and the loop below would
    // not end.
    if (needle.empty()) return out;
    std::u32string h = Upper(ci::Decode(haystack));
    std::u32string n = Upper(ci::Decode(needle));
    size_t at = 0;
    while ((at = IndexOfInsensitive(h, n, at)) != std::u32string::npos) {
        out.push_back(static_cast<int>(at));
        // Continues after the whole match, so matches do not overlap: "aa" in "aaaa" gives 0 and
        // 2.
        at += n.size();
    }
    return out;
}

int SystemStringExtensions::CountIndices(std::string_view s, char32_t c) {
    int count = 0;
    for (char32_t x : ci::Decode(s))
        if (x == c) ++count;
    return count;
}

std::string SystemStringExtensions::Filter(std::string_view s, bool letters, bool numbers, bool whitespace,
                                           bool symbols, bool punctuation) {
    std::string out;
    for (char32_t c : ci::Decode(s))
        if (!Filtered(c, letters, numbers, whitespace, symbols, punctuation)) ci::Append(out, c);
    return out;
}

std::string SystemStringExtensions::FilterReplace(std::string_view s, char32_t replacement, bool merge, bool letters,
                                                  bool numbers, bool whitespace, bool symbols, bool punctuation) {
    std::string out;
    bool lastReplaced = false;
    for (char32_t c : ci::Decode(s)) {
        if (!Filtered(c, letters, numbers, whitespace, symbols, punctuation)) {
            ci::Append(out, c);
            lastReplaced = false;
            continue;
        }
        // With merge, a run of filtered characters yields one replacement: with punctuation off
        // and '_' as the replacement, "a--b" becomes "a_b", without merge "a__b".
        if (!(merge && lastReplaced)) ci::Append(out, replacement);
        lastReplaced = true;
    }
    return out;
}

std::string SystemStringExtensions::RemoveConsecutiveCharacters(std::string_view s, char32_t c) {
    std::string out;
    char32_t previous = 0;
    for (char32_t x : ci::Decode(s)) {
        if (!(x == c && previous == c)) ci::Append(out, x);
        previous = x;
    }
    return out;
}

bool SystemStringExtensions::IsWordDelimiter(char32_t c) {
    return ci::IsWhiteSpace(c) || ci::IsSymbol(c) || ci::IsPunctuation(c);
}

bool SystemStringExtensions::IsWordBeginning(std::optional<char32_t> previous, char32_t current,
                                             std::optional<char32_t> next) {
    bool currentDelimiter = IsWordDelimiter(current);
    if (!previous) return !currentDelimiter;
    char32_t p = *previous;
    if (IsWordDelimiter(p) && !currentDelimiter) return true;
    if (ci::IsUpper(current) && ci::IsLetter(p) && !ci::IsUpper(p)) return true;
    // The last capital of a run starts a word when a lower-case letter follows: the P in
    // "HTMLParser".
    if (ci::IsUpper(current) && ci::IsUpper(p) && next && ci::IsLower(*next)) return true;
    if (ci::IsLetter(p) && ci::IsNumber(current)) return true;
    if (ci::IsUpper(current) && ci::IsNumber(p) && next && ci::IsLower(*next)) return true;
    return false;
}

std::string SystemStringExtensions::FirstCharacterToLower(std::string_view s) {
    std::u32string text = ci::Decode(s);
    if (text.empty() || ci::IsLower(text[0])) return std::string(s);
    text[0] = ci::ToLower(text[0]);
    return ci::Encode(text);
}

std::string SystemStringExtensions::FirstCharacterToUpper(std::string_view s) {
    std::u32string text = ci::Decode(s);
    if (text.empty() || ci::IsUpper(text[0])) return std::string(s);
    text[0] = ci::ToUpper(text[0]);
    return ci::Encode(text);
}

std::string SystemStringExtensions::ToCamelCase(std::string_view s) {
    std::u32string text = ci::Decode(s);
    // Dashes and underscores become spaces so that they end words in ToTitleCase and are dropped
    // with the other spaces afterwards. "player_max-hp" becomes "PlayerMaxHp", with the first
    // letter upper-cased too.
    for (char32_t& c : text)
        if (c == U'-' || c == U'_') c = U' ';
    std::u32string titled = ToTitleCase(text);
    std::u32string out;
    for (char32_t c : titled)
        if (c != U' ') out.push_back(c);
    return ci::Encode(out);
}

std::string SystemStringExtensions::SplitCamelCase(std::string_view s) {
    if (s.empty()) return std::string(s);
    std::u32string text = ci::Decode(s);
    // "(\P{Ll})(\P{Ll}\p{Ll})" -> "$1 $2", left to right, matches not overlapping.
    std::u32string first;
    size_t i = 0;
    while (i < text.size()) {
        // Separates the end of a capital run from the next word: "parseHTMLFile" becomes
        // "parseHTML File" here, and the second pass makes it "parse HTML File".
        if (i + 2 < text.size() && !ci::IsLower(text[i]) && !ci::IsLower(text[i + 1]) && ci::IsLower(text[i + 2])) {
            first.push_back(text[i]);
            first.push_back(U' ');
            first.push_back(text[i + 1]);
            first.push_back(text[i + 2]);
            i += 3;
        } else {
            first.push_back(text[i++]);
        }
    }
    // "(\p{Ll})(\P{Ll})" -> "$1 $2".
    std::u32string second;
    i = 0;
    while (i < first.size()) {
        if (i + 1 < first.size() && ci::IsLower(first[i]) && !ci::IsLower(first[i + 1])) {
            second.push_back(first[i]);
            second.push_back(U' ');
            second.push_back(first[i + 1]);
            i += 2;
        } else {
            second.push_back(first[i++]);
        }
    }
    // Needs at least one character. The early return for an empty input ensures it, as both passes
    // only add characters.
    second[0] = ci::ToUpper(second[0]);
    return ci::Encode(second);
}

std::string SystemStringExtensions::ExtractLastParenthesesContent(std::string_view s) {
    // "\(([^)]*)\)$": the closing parenthesis ends the string (or stands before a final line
    // end); the group opens at the first "(" after the previous ")".
    size_t close;
    if (s.ends_with(")")) {
        close = s.size() - 1;
    } else if (s.ends_with(")\n")) {
        close = s.size() - 2;
    } else {
        return "";
    }
    size_t from = 0;
    // For a parenthesis at index 0, close - 1 would wrap around and the search would find the
    // closing parenthesis itself.
    if (close > 0) {
        size_t previous = s.rfind(')', close - 1);
        if (previous != std::string_view::npos) from = previous + 1;
    }
    // In "a (b) c (d)" the previous ")" is at 4, so the search starts at 5, finds "(" at 8 and the
    // result is "d".
    size_t open = s.find('(', from);
    if (open == std::string_view::npos || open > close) return "";
    return std::string(s.substr(open + 1, close - open - 1));
}

bool SystemStringExtensions::IsGuid(std::string_view s) {
    return std::regex_search(s.begin(), s.end(), guidRegex);
}

std::string SystemStringExtensions::PathEllipsis(std::string_view s, int maxLength) {
    std::u32string text = ci::Decode(s);
    if (static_cast<long long>(text.size()) < maxLength) return std::string(s);
    size_t slash = text.rfind(U'/');
    std::u32string fileName = slash == std::u32string::npos ? text : text.substr(slash + 1);
    std::u32string directory;
    if (slash != std::u32string::npos) directory = slash == 0 ? std::u32string(U"/") : text.substr(0, slash);
    // Signed, because a file name longer than maxLength makes it negative. The file name is never
    // cut; below 1 the directory is left out entirely.
    long long budget = static_cast<long long>(maxLength) - (static_cast<long long>(fileName.size()) + 3);
    std::string tail = ".../" + ci::Encode(fileName);
    if (budget < 1) return tail;
    size_t keep = std::min(static_cast<size_t>(budget), directory.size());
    return ci::Encode(std::u32string_view(directory).substr(0, keep)) + tail;
}

std::string SystemStringExtensions::ToHexString(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xF]);
    }
    return out;
}

namespace {
// The do loop runs at least once, so 0 still gives a digit. padTo is a minimum width: 5 padded to
// 8 gives "00000101", and longer values are not cut.
std::string Binary(uint64_t bits, size_t padTo) {
    std::string out;
    do {
        out.insert(out.begin(), static_cast<char>('0' + (bits & 1)));
        bits >>= 1;
    } while (bits);
    if (out.size() < padTo) out.insert(0, padTo - out.size(), '0');
    return out;
}
}  // namespace

// The cast to 32 bits comes before the widening, so -1 gives 32 ones rather than 64.
std::string SystemStringExtensions::ToBinaryString(int value) { return Binary(static_cast<uint32_t>(value), 8); }
std::string SystemStringExtensions::ToBinaryString(long long value) { return Binary(static_cast<uint64_t>(value), 16); }

std::string SystemStringExtensions::Colored(std::string_view message, const engine::Color& color) {
    return Colored(message, Engine::ColorExtensions::ToHex(color));
}

}  // namespace MorvLib::Core::Base::FluentExtension::Standard

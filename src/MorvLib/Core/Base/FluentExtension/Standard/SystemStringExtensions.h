#pragma once
// Short operations on strings: null-or-empty tests, cuts from either end, fallbacks, joins,
// case-insensitive search, character-class filters, case changes, camel-case splitting, a few
// pattern tests and rich-text wrappers.
//
// Strings are UTF-8. Counts and indices are in characters (code points), so a cut never splits
// a character. "Null" is a null const char*; a std::string_view is never null. Character classes
// and cases follow CharInfo.h (ASCII and the Latin letters; other scripts are of no class).
// Members other than the null tests expect counts inside the string and throw std::out_of_range
// otherwise.
#include <cstdint>
#include <optional>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "MorvLib/Core/Base/FluentExtension/Standard/ElementText.h"
#include "engine/math/Color.h"
#include "engine/core/Format.h"

namespace MorvLib::Core::Base::FluentExtension::Standard {

struct SystemStringExtensions {
    static bool IsNullOrEmpty(const char* s) { return !s || !*s; }
    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
    static bool IsNotNullAndEmpty(const char* s) { return !IsNullOrEmpty(s); }
    static bool IsNotNullAndEmpty(std::string_view s) { return !IsNullOrEmpty(s); }
    // Null, or empty once white space is trimmed from both ends.
    static bool IsTrimNullOrEmpty(const char* s) { return !s || IsTrimNullOrEmpty(std::string_view(s)); }
    static bool IsTrimNullOrEmpty(std::string_view s);
    static bool IsTrimNotNullAndEmpty(const char* s) { return s && IsTrimNotNullAndEmpty(std::string_view(s)); }
    static bool IsTrimNotNullAndEmpty(std::string_view s) { return !IsTrimNullOrEmpty(s); }
    static bool IsNullOrWhiteSpace(const char* s) { return IsTrimNullOrEmpty(s); }
    static bool IsNullOrWhiteSpace(std::string_view s) { return IsTrimNullOrEmpty(s); }
    // Character by character: null, empty, or only white space.
    static bool IsNullOrWhitespace(const char* s) { return !s || IsNullOrWhitespace(std::string_view(s)); }
    static bool IsNullOrWhitespace(std::string_view s);

    static std::string ToQuoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
    // The last `count` characters.
    static std::string EndString(std::string_view s, int count);
    // Without the last `count` characters.
    static std::string RemoveFromEnd(std::string_view s, int count);
    // Without `patten` when the string ends with exactly it; a `patten` longer than the string
    // throws std::out_of_range.
    static std::string RemoveFromEnd(std::string_view s, std::string_view patten);
    // Cut at the last occurrence of `value` when the string ends with it.
    static std::string TrimEnd(std::string_view source, std::string_view value);
    static std::string TrimStart(std::string_view source, std::string_view value);
    static std::string Truncate(std::string_view value, int maxLength, std::string_view suffix = "...");

    static std::string FallbackEmpty(const char* s, std::string_view fallback) {
        return IsNullOrEmpty(s) ? std::string(fallback) : std::string(s);
    }
    static std::string FallbackEmpty(std::string_view s, std::string_view fallback) {
        return std::string(s.empty() ? fallback : s);
    }
    static std::string FallbackWhitespace(const char* s, std::string_view fallback) {
        return IsNullOrWhiteSpace(s) ? std::string(fallback) : std::string(s);
    }
    static std::string FallbackWhitespace(std::string_view s, std::string_view fallback) {
        return std::string(IsNullOrWhiteSpace(s) ? fallback : s);
    }
    // None for the empty string.
    static std::optional<std::string> NullIfEmpty(std::string_view s) {
        if (s.empty()) return std::nullopt;
        return std::string(s);
    }

    // Appends the composite-formatted text and a line end.
    template <class... Args>
    static std::string& AppendLineFormat(std::string& builder, std::string_view format, const Args&... args) {
        builder += engine::Format(format, args...);
        builder += '\n';
        return builder;
    }

    // Each element's text joined by `separator`; an element without text is written "(null)".
    template <class R>
    static std::string ToSeparatedString(const R& sequence, std::string_view separator) {
        std::string out;
        bool first = true;
        for (const auto& item : sequence) {
            if (!first) out += separator;
            first = false;
            std::optional<std::string> text = ElementText(item);
            out += text ? *text : std::string("(null)");
        }
        return out;
    }
    template <class R>
    static std::string ToCommaSeparatedString(const R& sequence) {
        return ToSeparatedString(sequence, ", ");
    }
    template <class R>
    static std::string ToLineSeparatedString(const R& sequence) {
        return ToSeparatedString(sequence, "\n");
    }

    // Ordinal, case-insensitive.
    static bool ContainsInsensitive(std::string_view haystack, std::string_view needle);
    // Every start index (in characters) of `needle`, case-insensitive, searching on from the end
    // of each match; nothing for a null or empty needle.
    static std::vector<int> AllIndexesOf(std::string_view haystack, const char* needle) {
        return needle ? AllIndexesOf(haystack, std::string_view(needle)) : std::vector<int>();
    }
    static std::vector<int> AllIndexesOf(std::string_view haystack, std::string_view needle);
    static int CountIndices(std::string_view s, char32_t c);

    // Removes the characters of each class whose flag is false.
    static std::string Filter(std::string_view s, bool letters = true, bool numbers = true, bool whitespace = true,
                              bool symbols = true, bool punctuation = true);
    // Replaces them by `replacement`; with `merge`, a run of them gives one replacement.
    static std::string FilterReplace(std::string_view s, char32_t replacement, bool merge, bool letters = true,
                                     bool numbers = true, bool whitespace = true, bool symbols = true,
                                     bool punctuation = true);
    static std::string RemoveConsecutiveCharacters(std::string_view s, char32_t c);
    // White space, symbols and punctuation.
    static bool IsWordDelimiter(char32_t c);
    static bool IsWordBeginning(std::optional<char32_t> previous, char32_t current, std::optional<char32_t> next);

    static std::string FirstCharacterToLower(std::string_view s);
    static std::string FirstCharacterToUpper(std::string_view s);
    // "-" and "_" become spaces, words are title-cased (all-capital words kept), spaces removed.
    static std::string ToCamelCase(std::string_view s);
    // "HTMLParserTest" -> "HTML Parser Test"; the first character upper-cased.
    static std::string SplitCamelCase(std::string_view s);
    // The text inside a parenthesised group that ends the string, else "".
    static std::string ExtractLastParenthesesContent(std::string_view s);
    // Contains a GUID in its 8-4-4-4-12 hex form (anywhere in the string).
    static bool IsGuid(std::string_view s);
    static std::string PathEllipsis(std::string_view s, int maxLength);

    static std::string ToHexString(std::span<const uint8_t> bytes);
    // Base-2 digits of the two's complement, padded with "0" to 8 (int) or 16 (64-bit) digits.
    static std::string ToBinaryString(int value);
    static std::string ToBinaryString(long long value);
    static std::string ToBinaryString(long value) { return ToBinaryString(static_cast<long long>(value)); }
    template <class E>
        requires std::is_enum_v<E>
    static std::string ToBinaryString(E value) {
        return ToBinaryString(static_cast<long long>(value));
    }

    static std::string Colored(std::string_view message, const engine::Color& color);
    static std::string Colored(std::string_view message, std::string_view colorCode) {
        return "<color=" + std::string(colorCode) + ">" + std::string(message) + "</color>";
    }
    static std::string Sized(std::string_view message, int size) {
        return engine::Format("<size={0}>{1}</size>", size, message);
    }
    static std::string Underlined(std::string_view message) { return "<u>" + std::string(message) + "</u>"; }
    static std::string Bold(std::string_view message) { return "<b>" + std::string(message) + "</b>"; }
    static std::string Italics(std::string_view message) { return "<i>" + std::string(message) + "</i>"; }

    // Compiled once, on first use of the class.
    static const std::regex guidRegex;
};

}  // namespace MorvLib::Core::Base::FluentExtension::Standard

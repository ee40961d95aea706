#pragma once
// Character classes and simple case mapping for the string helpers. Strings are UTF-8; the helpers
// count and index in characters (code points). Classes and cases are known for ASCII, Latin-1,
// Latin Extended-A and B, the general-punctuation block, CJK punctuation and ideographs, kana and
// the full-width forms; any other character is of no class (not a letter, digit, white space,
// symbol or punctuation) and has no case.
#include <string>
#include <string_view>

namespace MorvLib::Core::Base::FluentExtension::Standard::CharInfo {

enum class Category {
    UppercaseLetter,
    LowercaseLetter,
    OtherLetter,  // letters without case (and title-case or modifier letters)
    DecimalDigitNumber,
    OtherNumber,
    SpaceSeparator,
    LineSeparator,
    ParagraphSeparator,
    Control,
    Format,
    ConnectorPunctuation,
    DashPunctuation,
    OpenPunctuation,
    ClosePunctuation,
    InitialQuotePunctuation,
    FinalQuotePunctuation,
    OtherPunctuation,
    MathSymbol,
    CurrencySymbol,
    ModifierSymbol,
    OtherSymbol,
    Unknown,
};

Category GetCategory(char32_t c);

bool IsLetter(char32_t c);
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
bool IsNumber(char32_t c);
bool IsWhiteSpace(char32_t c);
bool IsSymbol(char32_t c);
bool IsPunctuation(char32_t c);
// Categories that end a word for title casing (white space, controls, punctuation, symbols).
bool IsWordSeparator(Category category);

// Simple (one to one) invariant case mapping; characters without a mapping come back unchanged.
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);

// UTF-8 to code points and back. A byte that is not part of a valid sequence becomes one
// character U+DC80 + byte, which Encode writes back as that byte, so any text survives the round
// trip unchanged.
std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t c);

}  // namespace MorvLib::Core::Base::FluentExtension::Standard::CharInfo

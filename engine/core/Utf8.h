#pragma once
// UTF-8 helpers: decoding, encoding and lengths of UTF-8 text.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at text[i] and moves i past it. A malformed or truncated sequence
// reads as U+FFFD and consumes one byte, so decoding always moves on.
char32_t Next(std::string_view text, size_t& i);
// Appends the UTF-8 form of `cp` (U+FFFD for a value that is not a scalar value).
void Append(std::string& out, char32_t cp);
// Code points of the text.
size_t Length(std::string_view text);
// UTF-16 code units of the text (characters above U+FFFF count two).
size_t Utf16Length(std::string_view text);

}  // namespace engine::utf8

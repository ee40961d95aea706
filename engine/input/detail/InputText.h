/*
 * Case-insensitive comparison, trimming, splitting and trailing-wildcard matching. Trim and Split
 * return views into the caller's text, so that text must outlive their results.
 */
#pragma once
// Small text helpers shared by the input module's sources.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace engine::input_detail {

// The cast matters: tolower is undefined for a negative char, which bytes above 0x7F can be.
inline char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Empty pieces are kept: "a//b" split at '/' gives "a", "" and "b", and empty text gives one empty
// piece.
inline std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // i runs one past the last character so that the final piece is also pushed.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

// A name segment against a pattern segment; a trailing '*' in the pattern matches any rest.
inline bool SegmentMatches(std::string_view pattern, std::string_view name) {
    if (!pattern.empty() && pattern.back() == '*') {
        // A lone "*" leaves an empty prefix, which matches every name, even an empty one.
        std::string_view prefix = pattern.substr(0, pattern.size() - 1);
        return name.size() >= prefix.size() && EqualsIgnoreCase(name.substr(0, prefix.size()), prefix);
    }
    return EqualsIgnoreCase(pattern, name);
}

}  // namespace engine::input_detail

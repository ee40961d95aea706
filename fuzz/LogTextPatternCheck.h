#pragma once
// The check of the fuzz targets that match script texts against log lines: a text's "*" and
// "{name}" read as the player reads them, matched by LogTextPattern, give what a regular
// expression search gives (".*" and "([A-Za-z0-9]+)" searched from the line's start), captures
// included; with or without the captures the answer is the same, and each capture is a word.
// The regular expression backtracks: it is asked only of short lines with few wildcards.
#include <cctype>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/LogTextPattern.h"

namespace fuzz_check {

// The length of a "{name}" at `at` (a letter, then letters, digits and "_"), or 0.
inline size_t NameLength(std::string_view text, size_t at) {
    if (at + 1 >= text.size() || text[at] != '{' || !std::isalpha(static_cast<unsigned char>(text[at + 1]))) return 0;
    size_t i = at + 2;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
    return i < text.size() && text[i] == '}' ? i + 1 - at : 0;
}

inline void CheckLogTextPattern(std::string_view text, std::string_view line) {
    engine::LogTextPattern pattern;
    std::string regex;
    int wildcards = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t len = NameLength(text, i); len > 0) {
            pattern.AddWord();
            regex += "([A-Za-z0-9]+)";
            ++wildcards;
            i += len;
            continue;
        }
        const char c = text[i++];
        if (c == '*') {
            pattern.AddAny();
            regex += ".*";
            ++wildcards;
            continue;
        }
        pattern.AddText(std::string_view(&c, 1));
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) regex += '\\';
        regex += c;
    }
    std::vector<std::string> words;
    const bool holds = pattern.Search(line, &words);
    if (pattern.Search(line) != holds) std::abort();
    if (holds) {
        if (words.size() != pattern.words()) std::abort();
        for (const std::string& word : words) {
            if (word.empty()) std::abort();
            for (char c : word)
                if (!std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) std::abort();
        }
    } else if (!words.empty()) {
        std::abort();
    }
    if (wildcards > 3 || line.size() > 32) return;
    std::regex expression;
    try {
        expression.assign(regex);
    } catch (const std::regex_error&) {
        return;  // a byte the library's grammar does not take: nothing to compare with
    }
    const std::string subject(line);
    std::smatch m;
    if (std::regex_search(subject, m, expression) != holds) std::abort();
    if (!holds) return;
    for (size_t k = 1; k < m.size(); ++k)
        if (m[k].str() != words[k - 1]) std::abort();
}

}  // namespace fuzz_check

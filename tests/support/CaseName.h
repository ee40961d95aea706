#pragma once
// Readable, stable names for the cases of parameterised tests, as ctest lists them. The tests'
// CMake lists cases by name only (no printed parameter values, which for a struct are its raw
// bytes), so every instantiation names its cases.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

// A test name from any text: letters and digits stay, a minus sign before a number or a word
// reads "Minus", every other run of characters becomes one '_' (none at the ends); at most 48
// characters; "Empty" when nothing is left.
inline std::string CaseName(std::string_view text) {
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    bool gap = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool minus = c == '-' && (i == 0 || !word(text[i - 1])) && i + 1 < text.size() &&
                     (word(text[i + 1]) || text[i + 1] == '.');
        if (word(c) || minus) {
            if (gap && !out.empty()) out += '_';
            gap = false;
            if (minus) out += "Minus";
            else out += c;
        } else {
            gap = true;
        }
    }
    if (out.size() > 48) out.resize(48);
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "Empty" : out;
}

// Names each case by its place in the list and its printed form (its PrintTo, or the value
// itself); the place keeps apart cases whose printed forms differ only in punctuation.
struct PrintedName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::to_string(info.index) + "_" + CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace testsupport

#pragma once
// The text of a script's wait-log or until as it is matched against log lines: plain text, "*"
// (any text within one line of the log line: no "\n" or "\r") and words (one or more ASCII
// letters and digits, a "{name}" the step captures).
//
// A line holds the pattern where it first fits: the earliest start wins, and from there each
// "*" and each word takes as much of the line as still lets the rest fit (as a regular
// expression ".*" and "([A-Za-z0-9]+)" would, searched for from the line's start). Matching
// takes time in proportion to the line's length times the pattern's parts, whatever the line
// and however many "*" the text holds: a run of "*" is one "*". (Header only: the fuzz targets
// build it alone.)
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogTextPattern {
public:
    void Clear();
    void AddText(std::string_view text);
    void AddAny();   // "*"
    void AddWord();  // a word the match captures
    bool empty() const { return parts_.empty(); }
    size_t words() const { return words_; }

    // Whether the line holds the pattern; the words it took, in order, are put in `words`.
    // (The room it needs is kept for the next line.)
    bool Search(std::string_view line, std::vector<std::string>* words = nullptr);

private:
    struct Part {
        enum class Kind { Text, Any, Word } kind;
        std::string text;
    };
    std::vector<Part> parts_;
    size_t words_ = 0;
    // fits_[i * (line size + 1) + p]: the parts from i on fit the line from position p.
    std::vector<unsigned char> fits_;
};

namespace log_text_pattern_detail {

inline bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

inline bool IsWordChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace log_text_pattern_detail

inline void LogTextPattern::Clear() {
    parts_.clear();
    words_ = 0;
}

inline void LogTextPattern::AddText(std::string_view text) {
    if (text.empty()) return;
    if (!parts_.empty() && parts_.back().kind == Part::Kind::Text) {
        parts_.back().text += text;
        return;
    }
    parts_.push_back({Part::Kind::Text, std::string(text)});
}

inline void LogTextPattern::AddAny() {
    // "**" takes what "*" takes, and the rest fits the same way: one is kept.
    if (!parts_.empty() && parts_.back().kind == Part::Kind::Any) return;
    parts_.push_back({Part::Kind::Any, {}});
}

inline void LogTextPattern::AddWord() {
    parts_.push_back({Part::Kind::Word, {}});
    ++words_;
}

inline bool LogTextPattern::Search(std::string_view line, std::vector<std::string>* words) {
    using log_text_pattern_detail::IsLineBreak;
    using log_text_pattern_detail::IsWordChar;
    if (words) words->clear();
    const size_t n = line.size();
    const size_t k = parts_.size();
    const size_t stride = n + 1;
    fits_.assign((k + 1) * stride, 0);
    auto fits = [&](size_t part, size_t at) -> unsigned char& { return fits_[part * stride + at]; };
    // From the last part back: where each part and those after it fit.
    for (size_t p = 0; p <= n; ++p) fits(k, p) = 1;
    for (size_t i = k; i-- > 0;) {
        const Part& part = parts_[i];
        switch (part.kind) {
            case Part::Kind::Text: {
                const size_t len = part.text.size();
                for (size_t p = 0; p + len <= n; ++p)
                    fits(i, p) = fits(i + 1, p + len) && line.compare(p, len, part.text) == 0;
                break;
            }
            case Part::Kind::Any:
                fits(i, n) = fits(i + 1, n);
                for (size_t p = n; p-- > 0;) fits(i, p) = fits(i + 1, p) || (!IsLineBreak(line[p]) && fits(i, p + 1));
                break;
            case Part::Kind::Word: {
                // A word from p: its first character, then either the rest fits or the word goes on.
                for (size_t p = n; p-- > 0;) fits(i, p) = IsWordChar(line[p]) && (fits(i + 1, p + 1) || fits(i, p + 1));
                break;
            }
        }
    }
    size_t at = 0;
    while (at <= n && !fits(0, at)) ++at;
    if (at > n) return false;
    if (!words) return true;
    // The match from its start: each "*" and word takes the longest stretch after which the rest fits.
    for (size_t i = 0; i < k; ++i) {
        const Part& part = parts_[i];
        if (part.kind == Part::Kind::Text) {
            at += part.text.size();
            continue;
        }
        const bool word = part.kind == Part::Kind::Word;
        size_t end = at;
        while (end < n && (word ? IsWordChar(line[end]) : !IsLineBreak(line[end]))) ++end;
        while (!fits(i + 1, end)) --end;  // the parts fit from `at`, so some end does
        if (word) words->emplace_back(line.substr(at, end - at));
        at = end;
    }
    return true;
}

}  // namespace engine

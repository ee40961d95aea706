#pragma once
// How many lines of a recorded log are exactly `line`.
#include <string>
#include <vector>

namespace testsupport {

inline int Count(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    for (auto& l : log)
        if (l == line) ++n;
    return n;
}

}  // namespace testsupport

#pragma once
// A trace of what happened, in order, for tests of the order of calls: a fixture points g_trace at
// its own list for the time of a test, and the components under test call Trace.
#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string>* g_trace = nullptr;

inline void Trace(const std::string& s) {
    if (g_trace) g_trace->push_back(s);
}

}  // namespace testsupport

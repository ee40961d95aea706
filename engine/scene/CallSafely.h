#pragma once
// Calls into a component's callbacks from the frame loop and the modules that dispatch to
// components (physics contacts, say): what a callback throws is logged with the component and
// the callback's name, and the frame goes on.
#include <exception>

namespace engine {

class Component;

void LogCallbackException(const Component& c, const char* what, const char* message);

// Runs a lifecycle call, logging what it throws; the frame goes on.
template <class Fn>
inline void CallSafely(const Component& c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogCallbackException(c, what, e.what());
    } catch (...) {
        LogCallbackException(c, what, "unknown exception");
    }
}

}  // namespace engine

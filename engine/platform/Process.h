#pragma once
// Starting other programs and opening URLs with the system's handler.
//
// Start runs a program directly from its path with an argument vector: there is no shell, so
// nothing in the arguments is interpreted, and no search along PATH. The child's exit is
// collected in the background. OpenURL takes only http, https and file URLs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Process {
public:
    // False, with an error naming the program and the reason, when it cannot be started.
    static bool Start(const std::string& path, const std::vector<std::string>& args = {});

    // Opens the URL with the system's default handler (xdg-open on Linux). Any other scheme, or
    // a URL with control characters, is refused with an error. False when refused or the
    // handler could not be started.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL would pass the URL on.
    static bool IsOpenableURL(std::string_view url);
    // Replaces the system handler (tests, headless runs); an empty function restores it.
    static void SetURLHandler(std::function<bool(const std::string&)> handler);
};

}  // namespace engine

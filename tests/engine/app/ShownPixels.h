#pragma once
// What an X server shows of a window, read back through a connection of its own (XGetImage).
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace window_test {
// The window's pixels as 0xFFRRGGBB words, rows top first; empty, with `why` set, when they
// cannot be read.
std::vector<uint32_t> ShownPixels(SDL_Window* window, int& width, int& height, std::string& why);

// Whether a client reaches the server on `display` (":N"): its socket file and a connection
// of this process's own, in words for a failure's message.
std::string Reachability(const std::string& display);
}  // namespace window_test

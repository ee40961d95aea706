/*
 * Asks SDL for the X11 window behind an SDL_Window, opens a second connection to the same server
 * and copies the picture it returns into 32-bit words; a separate function words the state of a
 * display for failure messages. Calls share no state, and each closes the connection it opened.
 * Requests on the second connection are not ordered with SDL's own, so a caller waits for its
 * present to finish before reading.
 */
#include "ShownPixels.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <filesystem>

namespace window_test {

std::string Reachability(const std::string& display) {
    // ":99" gives /tmp/.X11-unix/X99; a name without a colon is used whole, since npos + 1 is 0.
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(display.find(':') + 1);
    std::error_code error;
    std::string out = "socket " + socket + (std::filesystem::exists(socket, error) ? " present" : " missing");
    Display* connection = XOpenDisplay(display.c_str());
    out += connection ? ", a connection of the test's own opens" : ", a connection of the test's own fails too";
    if (connection) XCloseDisplay(connection);
    return out;
}

std::vector<uint32_t> ShownPixels(SDL_Window* window, int& width, int& height, std::string& why) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the version filled in by its caller.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        why = std::string("the window's system is unknown: ") + SDL_GetError();
        return {};
    }
    if (info.subsystem != SDL_SYSWM_X11) {
        why = "not an X11 window (system " + std::to_string(static_cast<int>(info.subsystem)) + ", video driver " +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + ")";
        return {};
    }
    Display* display = XOpenDisplay(XDisplayString(info.info.x11.display));
    if (!display) {
        why = "no connection to the X server";
        return {};
    }
    std::vector<uint32_t> out;
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, info.info.x11.window, &attributes);
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) {
        why = "XGetImage gave nothing";
    } else {
        out.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        // The colour is the low 24 bits and the top byte is forced to FF: 0x00123456 becomes
        // 0xFF123456.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out[static_cast<size_t>(y * width + x)] = 0xFF000000u | static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return out;
}

}  // namespace window_test

#pragma once
// Showing frames in an X11 window without waiting for the X server.
//
// SDL's window surface hands its picture to the server and then waits until the server has
// copied it (a round trip of the whole frame, most of a windowed frame's extra cost). This
// presenter keeps a connection to the window's display of its own and two picture buffers in
// memory shared with the server: a frame is written into a free buffer, sent with a request
// that reports its completion, and the caller goes on drawing the next frame while the server
// copies it. A buffer is written again only once the server has said it is done with it, so
// the pixels the server reads are never changed under it.
//
// Only for the X11 video driver, a server with the shared-memory extension and a 24-bit
// true- or direct-colour window whose pixels are the frame's own ARGB words (red 0xFF0000, green 0xFF00,
// blue 0xFF, 32 bits a pixel, low byte first); `Open` says why when anything else is found, and
// the window then presents through SDL's window surface.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Window;

namespace engine {

class X11Present {
public:
    // Null, with `why` set, when the window cannot be shown this way.
    static std::unique_ptr<X11Present> Open(SDL_Window* window, std::string& why);
    ~X11Present();  // waits for the frames the server still reads
    X11Present(const X11Present&) = delete;
    X11Present& operator=(const X11Present&) = delete;

    // The buffer the next frame goes into, `width` x `height` pixels in ARGB8888 (rows top
    // first), once the server is done with it; its content is what it held two frames before.
    // Buffers are made again when the size changes. Null, with an error logged once, when the
    // buffers cannot be made.
    SDL_Surface* Begin(int width, int height);
    // Sends the buffer Begin gave to the window, without waiting for the server.
    void Send();
    // Writes a frame of the buffers' size (ARGB words, bottom row first, `width` words a row)
    // upright into the buffer Begin gave and sends it, moving only what changed: a row the
    // buffer already holds is not copied again, and only the band of rows that differ from what
    // the window shows goes to the server (nothing at all when no row does).
    void SendFrame(const uint32_t* bottomRowFirst);
    // The window lost what it showed (exposed, shown again): the next frame goes whole.
    void ShowWhole();
    // Waits until the server has copied every frame sent.
    void Finish();

    struct State;

private:
    explicit X11Present(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine

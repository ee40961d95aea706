#include "engine/app/X11Present.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Parallel.h"

namespace engine {

namespace {

// One picture buffer shared with the server.
struct Buffer {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    SDL_Surface* surface = nullptr;  // the same pixels, for SDL's fills and stretches
    bool attached = false;
    bool inFlight = false;  // sent, and the server has not said it is done
};

// Errors the server reports while the presenter attaches a buffer (a server on another machine
// refuses shared memory). Xlib's handler is the process's own, so it is swapped only around
// those calls, on the thread that makes them.
int attachErrors = 0;
int CountError(Display*, XErrorEvent*) {
    ++attachErrors;
    return 0;
}

}  // namespace

struct X11Present::State {
    Display* display = nullptr;
    ::Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    int completionType = 0;
    std::array<Buffer, 2> buffers;
    int width = 0, height = 0;  // of the buffers
    int next = 0;               // the buffer Begin gives
    // Per row: 1 where the two buffers may hold different rows (0: the same words in both).
    std::vector<unsigned char> rowsDiffer;
    // The window shows the buffer sent last, whole (not after an exposure or a resize).
    bool windowKnown = false;
    bool failed = false;        // the buffers could not be made (logged once)

    void Release(Buffer& b) {
        if (b.surface) SDL_FreeSurface(b.surface);
        b.surface = nullptr;
        if (b.attached) XShmDetach(display, &b.segment);
        b.attached = false;
        if (b.image) {
            b.image->data = nullptr;  // the shared segment, detached below
            XDestroyImage(b.image);
        }
        b.image = nullptr;
        if (b.segment.shmaddr) shmdt(b.segment.shmaddr);
        b.segment = {};
        b.inFlight = false;
    }

    // Takes the completion reports that arrived; when `wanted` is still in flight, waits for the
    // server to have handled every request sent (a round trip, after which no buffer is read).
    void TakeCompletions(Buffer* wanted) {
        XEvent event;
        while (XCheckTypedEvent(display, completionType, &event)) MarkDone(event);
        if (!wanted || !wanted->inFlight) return;
        XSync(display, False);
        for (Buffer& b : buffers) b.inFlight = false;
        while (XCheckTypedEvent(display, completionType, &event)) {
        }
    }

    void MarkDone(const XEvent& event) {
        const auto& done = reinterpret_cast<const XShmCompletionEvent&>(event);
        for (Buffer& b : buffers)
            if (b.attached && b.segment.shmseg == done.shmseg) b.inFlight = false;
    }

    void WaitAll() {
        for (Buffer& b : buffers) TakeCompletions(&b);
    }

    bool Make(Buffer& b, int w, int h, std::string& why) {
        b.image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &b.segment,
                                  static_cast<unsigned>(w), static_cast<unsigned>(h));
        if (!b.image) {
            why = "no shared image could be made";
            return false;
        }
        if (b.image->bits_per_pixel != 32 || b.image->byte_order != LSBFirst || b.image->bytes_per_line < w * 4) {
            why = "the window's pixels are not 32-bit words low byte first";
            return false;
        }
        const size_t bytes = static_cast<size_t>(b.image->bytes_per_line) * static_cast<size_t>(h);
        b.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (b.segment.shmid < 0) {
            why = "no shared memory segment of " + std::to_string(bytes) + " bytes";
            return false;
        }
        void* at = shmat(b.segment.shmid, nullptr, 0);
        // Marked for removal at once: it goes when both sides have let go (or the process ends).
        shmctl(b.segment.shmid, IPC_RMID, nullptr);
        if (at == reinterpret_cast<void*>(-1)) {
            why = "the shared memory segment could not be mapped";
            return false;
        }
        // Touched once here, with the window (a new segment reads as zeros already), not by the
        // first frames' presents (8 MB a buffer at 1080 lines).
        std::memset(at, 0, bytes);
        b.segment.shmaddr = static_cast<char*>(at);
        b.segment.readOnly = False;
        b.image->data = b.segment.shmaddr;
        attachErrors = 0;
        XErrorHandler previous = XSetErrorHandler(CountError);
        const Status ok = XShmAttach(display, &b.segment);
        XSync(display, False);
        XSetErrorHandler(previous);
        if (!ok || attachErrors) {
            why = "the X server does not share memory with this process";
            return false;
        }
        b.attached = true;
        b.surface = SDL_CreateRGBSurfaceWithFormatFrom(b.segment.shmaddr, w, h, 32, b.image->bytes_per_line,
                                                       SDL_PIXELFORMAT_ARGB8888);
        if (!b.surface) {
            why = std::string("no surface over the shared buffer: ") + SDL_GetError();
            return false;
        }
        return true;
    }

    bool Resize(int w, int h, std::string& why) {
        WaitAll();
        for (Buffer& b : buffers) Release(b);
        width = height = 0;
        for (Buffer& b : buffers)
            if (!Make(b, w, h, why)) {
                for (Buffer& each : buffers) Release(each);
                return false;
            }
        width = w;
        height = h;
        next = 0;
        rowsDiffer.assign(static_cast<size_t>(h), 1);
        windowKnown = false;
        return true;
    }
};

X11Present::X11Present(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<X11Present> X11Present::Open(SDL_Window* window, std::string& why) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        why = std::string("the window's system is unknown: ") + SDL_GetError();
        return nullptr;
    }
    if (info.subsystem != SDL_SYSWM_X11) {
        why = "the window is not an X11 window";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->display = XOpenDisplay(XDisplayString(info.info.x11.display));
    if (!state->display) {
        why = "no second connection to the X server";
        return nullptr;
    }
    state->window = info.info.x11.window;
    std::unique_ptr<X11Present> present(new X11Present(std::move(state)));
    State& s = *present->state_;
    if (!XShmQueryExtension(s.display)) {
        why = "the X server has no shared memory extension";
        return nullptr;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(s.display, s.window, &attributes) || !attributes.visual) {
        why = "the window's attributes could not be read";
        return nullptr;
    }
    const Visual* v = attributes.visual;
    // SDL picks a direct-colour visual where the server has one (its channels pass through the
    // window's colour map, as they do for SDL's own window surface); either kind takes the words.
    if (attributes.depth != 24 || (v->c_class != TrueColor && v->c_class != DirectColor) || v->red_mask != 0xFF0000 ||
        v->green_mask != 0xFF00 || v->blue_mask != 0xFF) {
        why = "the window's pixels are not 24-bit RGB (depth " + std::to_string(attributes.depth) + ")";
        return nullptr;
    }
    s.visual = attributes.visual;
    s.depth = attributes.depth;
    s.completionType = XShmGetEventBase(s.display) + ShmCompletion;
    s.gc = XCreateGC(s.display, s.window, 0, nullptr);
    if (!s.gc) {
        why = "no graphics context for the window";
        return nullptr;
    }
    // Buffers of the window's size, made now so that a server that does not share memory is
    // found before the first frame.
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    if (!s.Resize(std::max(w, 1), std::max(h, 1), why)) return nullptr;
    // Each buffer shown once, black as a new window is, and waited for: the server maps its side
    // of them and touches what it copies into here, before the first frame, rather than while
    // the first frames wait for it to be done with a buffer.
    for (Buffer& b : s.buffers) {
        XShmPutImage(s.display, s.window, s.gc, b.image, 0, 0, 0, 0, static_cast<unsigned>(s.width),
                     static_cast<unsigned>(s.height), False);
    }
    XSync(s.display, False);
    return present;
}

X11Present::~X11Present() {
    State& s = *state_;
    if (!s.display) return;
    s.WaitAll();
    for (Buffer& b : s.buffers) s.Release(b);
    if (s.gc) XFreeGC(s.display, s.gc);
    XCloseDisplay(s.display);
}

SDL_Surface* X11Present::Begin(int width, int height) {
    State& s = *state_;
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != s.width || height != s.height) {
        std::string why;
        if (!s.Resize(width, height, why)) {
            if (!s.failed) Log::Error("The window shows nothing: its picture buffers could not be made: " + why);
            s.failed = true;
            return nullptr;
        }
        s.failed = false;
    }
    Buffer& b = s.buffers[static_cast<size_t>(s.next)];
    s.TakeCompletions(&b);
    return b.surface;
}

void X11Present::Send() {
    State& s = *state_;
    if (s.width == 0) return;
    Buffer& b = s.buffers[static_cast<size_t>(s.next)];
    XShmPutImage(s.display, s.window, s.gc, b.image, 0, 0, 0, 0, static_cast<unsigned>(s.width),
                 static_cast<unsigned>(s.height), True);
    XFlush(s.display);
    b.inFlight = true;
    s.next = 1 - s.next;
    // Written whole by the caller: what it holds beside the other buffer is not known.
    std::fill(s.rowsDiffer.begin(), s.rowsDiffer.end(), 1);
    s.windowKnown = true;
}

void X11Present::SendFrame(const uint32_t* bottomRowFirst) {
    State& s = *state_;
    if (s.width == 0) return;
    Buffer& b = s.buffers[static_cast<size_t>(s.next)];
    const Buffer& shown = s.buffers[static_cast<size_t>(1 - s.next)];
    const int w = s.width, h = s.height;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    const size_t pitch = static_cast<size_t>(b.image->bytes_per_line);
    char* into = b.segment.shmaddr;
    const char* last = shown.segment.shmaddr;  // the frame sent before (the server only reads it)
    unsigned char* differ = s.rowsDiffer.data();
    // Each row ends up in `into` as the frame has it: copied when it differs from the last
    // frame's, or when this buffer's row may differ from that one (it holds the frame before).
    parallel::For(0, h, 32, [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            const auto* row = reinterpret_cast<const char*>(bottomRowFirst + static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w));
            const size_t at = static_cast<size_t>(y) * pitch;
            const bool same = std::memcmp(row, last + at, rowBytes) == 0;
            if (!same || differ[y]) std::memcpy(into + at, row, rowBytes);
            differ[y] = same ? 0 : 1;
        }
    });
    int first = 0, end = h;
    if (s.windowKnown) {
        while (first < h && !differ[first]) ++first;
        while (end > first && !differ[end - 1]) --end;
    }
    s.next = 1 - s.next;
    if (first == end) return;  // the window already shows this frame
    XShmPutImage(s.display, s.window, s.gc, b.image, 0, first, 0, first, static_cast<unsigned>(w),
                 static_cast<unsigned>(end - first), True);
    XFlush(s.display);
    b.inFlight = true;
    s.windowKnown = true;
}

void X11Present::ShowWhole() { state_->windowKnown = false; }

void X11Present::Finish() { state_->WaitAll(); }

}  // namespace engine

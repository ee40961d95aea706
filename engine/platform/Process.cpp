/*
 * Launches child programs without a shell and passes vetted URLs to a replaceable handler or to
 * SDL. Start spawns the program and leaves a detached thread to collect its exit status, so the
 * caller never waits for it. OpenURL first applies IsOpenableURL, then uses the handler set by
 * SetURLHandler if there is one, else SDL. The handler is shared by the whole process and guarded
 * by a mutex.
 */
#include "engine/platform/Process.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {
// Function-local statics are built on first use, so the mutex and the handler work even when
// called during static initialisation.
std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}
std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}

// Only `text` is folded to lower case, and only for ASCII letters; `prefix` must already be lower
// case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool Process::Start(const std::string& path, const std::vector<std::string>& args) {
    if (path.empty()) {
        Log::Error("Process::Start: no program given");
        return false;
    }
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    // The pointers borrow from `path` and `args`, which outlive the spawn call. By convention the
    // program's path is argument zero, and a null ends the list.
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        // posix_spawn returns its error number, so the reason comes from rc and not from errno.
        Log::Error("Process::Start: cannot start \"" + path + "\": " + std::strerror(rc));
        return false;
    }
    // Without a wait the finished child would stay behind as a zombie; a wait broken off by a
    // signal is repeated.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool Process::IsOpenableURL(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://"), std::string_view("file://")})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool Process::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Error("Process::OpenURL: refused \"" + std::string(url) + "\": only http, https and file URLs are opened");
        return false;
    }
    std::function<bool(const std::string&)> handler;
    {
        std::lock_guard lock(HandlerMutex());
        // Copied under the lock and called after its release, so a handler may itself call
        // SetURLHandler without deadlock.
        handler = Handler();
    }
    std::string text(url);
    if (handler) return handler(text);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Error("Process::OpenURL: cannot open \"" + text + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

void Process::SetURLHandler(std::function<bool(const std::string&)> handler) {
    std::lock_guard lock(HandlerMutex());
    Handler() = std::move(handler);
}

}  // namespace engine

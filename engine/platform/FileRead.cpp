#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

const char* KindText(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

std::string TooLarge(unsigned long long size, std::size_t maxBytes, bool atLeast) {
    return std::string("too large: ") + (atLeast ? "more than " : "") + std::to_string(size) + " bytes, at most " +
           std::to_string(maxBytes);
}

template <class Buffer>
bool ReadWhole(const std::filesystem::path& path, std::size_t maxBytes, Buffer& out, std::string& why) {
    out.clear();
    // Non-blocking, so that opening a pipe with no writer returns at once; the type check below
    // then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = std::string("not a regular file (") + KindText(info.st_mode) + ")";
        return false;
    }
    const auto size = static_cast<unsigned long long>(info.st_size);
    if (size > maxBytes) {
        why = TooLarge(size, maxBytes, false);
        return false;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    out.resize(static_cast<std::size_t>(size));
    // One byte more than the cap tells a file that grew past it.
    const std::size_t limit = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    std::size_t have = 0;
    for (;;) {
        if (have == out.size()) {
            if (out.size() > maxBytes) {
                out.clear();
                why = TooLarge(maxBytes, maxBytes, true);
                return false;
            }
            std::size_t grow = out.size() < 65536 ? 65536 : out.size();
            if (grow > limit - out.size()) grow = limit - out.size();
            out.resize(out.size() + grow);
        }
        ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + have, out.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            out.clear();
            return false;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    out.resize(have);
    if (have > maxBytes) {
        out.clear();
        why = TooLarge(maxBytes, maxBytes, true);
        return false;
    }
    return true;
}

}  // namespace

bool FileRead::Whole(const std::filesystem::path& path, std::size_t maxBytes, std::string& out, std::string& why) {
    return ReadWhole(path, maxBytes, out, why);
}

bool FileRead::Whole(const std::filesystem::path& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string& why) {
    return ReadWhole(path, maxBytes, out, why);
}

std::string FileRead::KindOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "missing";
    return KindText(info.st_mode);
}

}  // namespace engine

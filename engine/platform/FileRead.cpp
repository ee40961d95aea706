/*
 * Loads a regular file into memory under a size cap, with a readable reason on failure. Both
 * public overloads forward to one template, ReadWhole, which works on a string or a byte vector
 * alike. It opens the path, checks type and size on the open descriptor rather than on the path,
 * reads the measured size, then keeps reading until end of file. On failure the buffer is left
 * empty; on success the reason string is not touched.
 */
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    // Closes the descriptor on every return below. It is created only after open succeeded, so it
    // never holds a negative number.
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
    // Checked before the buffer is resized, so an oversized file costs no allocation.
    if (size > maxBytes) {
        why = TooLarge(size, maxBytes, false);
        return false;
    }
    // The type is known by now, so non-blocking mode has done its job and ordinary reads are
    // restored.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    auto readSome = [fd](char* into, std::size_t count) {
        for (;;) {
            ssize_t n = ::read(fd, into, count);
            // A read interrupted by a signal is retried; end of file (0) and real errors go back
            // to the caller.
            if (n >= 0 || errno != EINTR) return n;
        }
    };
    out.resize(static_cast<std::size_t>(size));
    std::size_t have = 0;
    while (have < out.size()) {
        ssize_t n = readSome(reinterpret_cast<char*>(out.data()) + have, out.size() - have);
        if (n < 0) {
            why = std::strerror(errno);
            out.clear();
            return false;
        }
        // The file shrank after it was measured; the resize below drops the unread tail.
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    out.resize(have);
    // The file may have grown since it was measured: read on to its end, within the cap.
    char chunk[16384];
    for (;;) {
        ssize_t n = readSome(chunk, sizeof chunk);
        if (n < 0) {
            why = std::strerror(errno);
            out.clear();
            return false;
        }
        if (n == 0) break;
        // out.size() never exceeds maxBytes here, so the subtraction cannot wrap. With a cap of
        // 4096 and 4000 bytes held, a chunk of 96 still fits and one of 97 is refused.
        if (static_cast<std::size_t>(n) > maxBytes - out.size()) {
            out.clear();
            // The full size is unknown at this point, so the message says "more than" the cap.
            why = TooLarge(maxBytes, maxBytes, true);
            return false;
        }
        out.insert(out.end(), chunk, chunk + n);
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

}  // namespace engine

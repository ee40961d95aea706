/*
 * Picks the data directory by trying the override, then XDG_DATA_HOME, then the home directory,
 * where an empty path from a helper means that its source gave nothing.
 */
#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

std::filesystem::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    return std::filesystem::path(value);
}

std::filesystem::path HomeDir() {
    std::filesystem::path home = EnvPath("HOME");
    if (!home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when there is no definite limit, so a fixed size stands in.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr && *result->pw_dir != '\0') {
        // pw_dir points into buffer, so the path must copy the text before this function returns.
        return std::filesystem::path(result->pw_dir);
    }
    return {};
}

}  // namespace

std::filesystem::path DataDir::Resolve(std::string_view overrideDir) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        std::filesystem::path dir(std::string{overrideDir});
        std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
        // Works on the text alone: run from /a, "b/../c" becomes /a/c whether or not b exists.
        return ec ? dir : absolute.lexically_normal();
    }
    // The XDG rules ask to ignore a relative XDG_DATA_HOME.
    std::filesystem::path xdg = EnvPath("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / kAppFolder;
    std::filesystem::path home = HomeDir();
    if (!home.empty()) return home / ".local" / "share" / kAppFolder;
    return {};
}

}  // namespace engine

#pragma once
// Checks a relative path given from outside (a resource name, a streaming-asset path) so
// that joining it to a folder can only name something inside that folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::detail {

// The normalised relative path, or empty with `why` set when the path is empty, absolute,
// holds a NUL byte or climbs out of its folder with "..".
inline std::filesystem::path ContainedRelativePath(std::string_view text, std::string& why) {
    if (text.empty()) {
        why = "empty path";
        return {};
    }
    if (text.find('\0') != std::string_view::npos) {
        why = "path holds a NUL byte";
        return {};
    }
    std::filesystem::path path{std::string(text)};
    if (path.is_absolute() || path.has_root_path()) {
        why = "absolute path";
        return {};
    }
    std::filesystem::path normal = path.lexically_normal();
    if (normal.empty() || normal == ".") {
        why = "path names the folder itself";
        return {};
    }
    if (*normal.begin() == "..") {
        why = "path climbs out of its folder";
        return {};
    }
    return normal;
}

}  // namespace engine::detail

/*
 * Reads whole files from one folder, at once or through a request completed later, and reports
 * failures as text in the result. Fetch checks the relative path, joins it to the current folder,
 * tests that the file exists and then reads it under a byte limit. FetchAsync posts that same
 * call, so the folder is looked up when the job runs, not when it is requested.
 */
#include "engine/resources/StreamingAssets.h"

#include <cstring>
#include <new>
#include <optional>
#include <system_error>

#include "engine/platform/FileRead.h"
#include "engine/resources/RelativePath.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

}  // namespace

std::string FetchResult::text() const {
    static constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
    // The size test comes first because memcmp needs three readable bytes: EF BB BF 41 gives "A",
    // and a two-byte file comes back unchanged.
    size_t skip = bytes.size() >= 3 && std::memcmp(bytes.data(), kBom, 3) == 0 ? 3 : 0;
    return std::string(reinterpret_cast<const char*>(bytes.data()) + skip, bytes.size() - skip);
}

std::filesystem::path StreamingAssets::ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path StreamingAssets::Path() {
    if (Override()) return *Override();
    // When the executable's directory is unknown this is the bare folder name, resolved against
    // the working directory.
    return ExecutableDir() / std::string(kFolderName);
}

void StreamingAssets::SetPath(const std::filesystem::path& folder) { Override() = folder; }

void StreamingAssets::ResetPath() { Override().reset(); }

FetchResult StreamingAssets::Fetch(std::string_view relativePath, std::size_t maxBytes) {
    FetchResult result;
    std::string why;
    std::filesystem::path relative = detail::ContainedRelativePath(relativePath, why);
    if (relative.empty()) {
        result.error = "refused path \"" + std::string(relativePath) + "\": " + why;
        return result;
    }
    result.path = Path() / relative;

    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::status(result.path, ec))) {
        result.error = "file not found: " + result.path.string();
        return result;
    }
    bool read = false;
    try {
        read = FileRead::Whole(result.path, maxBytes, result.bytes, why);
    } catch (const std::bad_alloc&) {
        // Runs on a loader thread: the failure must name the file, not end in a bare bad_alloc.
        result.bytes = {};
        why = "out of memory";
    }
    if (!read) {
        result.error = "cannot read " + result.path.string() + ": " + why;
        return result;
    }
    result.success = true;
    return result;
}

FetchRequest StreamingAssets::FetchAsync(std::string_view relativePath, std::size_t maxBytes) {
    FetchRequest request;
    // The path is copied into a string because the caller's buffer may be gone when the job runs.
    detail::PostAsync(
        [request, path = std::string(relativePath), maxBytes] { request.Complete(Fetch(path, maxBytes)); });
    return request;
}

}  // namespace engine

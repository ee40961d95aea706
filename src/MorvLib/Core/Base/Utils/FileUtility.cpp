/*
 * Walks directory trees for listing, emptying, copying and suffix renaming. Sorted supplies the
 * contents of one directory, either its files or its subdirectories, as a finished list, so the
 * callers can delete or recurse without disturbing an open iterator. Name patterns go through
 * Match on decoded characters, and ReplaceExtensionName builds its work list with GetAllFiles.
 * Nothing is rolled back: an exception halfway leaves the steps already done in place.
 */
#include "MorvLib/Core/Base/Utils/FileUtility.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "MorvLib/Core/Base/FluentExtension/Standard/CharInfo.h"

namespace MorvLib::Core::Base::Utils {

namespace fs = std::filesystem;
namespace ci = FluentExtension::Standard::CharInfo;

namespace {
std::vector<fs::path> Sorted(const fs::path& dir, bool directories) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Symbolic links are listed as files and never followed.
        bool isDir = entry.is_directory() && !entry.is_symlink();
        // is_directory() follows links, so the extra link test keeps a link to a directory out of
        // the recursive walks, which could otherwise leave the tree or loop.
        if (directories == isDir) out.push_back(entry.path());
    }
    // directory_iterator gives no fixed order; sorting on the file name makes the results
    // repeatable.
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return out;
}

// Compares name from n with pattern from p, recursing only at a star. For "axb" against "a*b", a
// matches, the star then tries the rest "b" at x, which fails, and at b, which succeeds.
bool Match(const std::u32string& name, size_t n, const std::u32string& pattern, size_t p) {
    while (p < pattern.size()) {
        if (pattern[p] == U'*') {
            while (p < pattern.size() && pattern[p] == U'*') ++p;
            if (p == pattern.size()) return true;
            // k starts at n so that the star can stand for nothing, and reaches name.size() so
            // that it can take the whole remainder.
            for (size_t k = n; k <= name.size(); ++k)
                if (Match(name, k, pattern, p)) return true;
            return false;
        }
        if (n >= name.size()) return false;
        if (pattern[p] != U'?' && pattern[p] != name[n]) return false;
        ++p;
        ++n;
    }
    return n == name.size();
}

std::u32string Upper(const std::string& s) {
    std::u32string text = ci::Decode(s);
    for (char32_t& c : text) c = ci::ToUpper(c);
    return text;
}
}  // namespace

bool FileUtility::MatchesPattern(std::string_view name, std::string_view pattern) {
    return Match(ci::Decode(name), 0, ci::Decode(pattern), 0);
}

std::vector<std::string> FileUtility::GetAllFiles(const std::string& dir, std::string_view searchPattern) {
    std::vector<std::string> files;
    GetAllFiles(files, dir, searchPattern);
    return files;
}

// Appends without clearing files, so results from several calls can be gathered in one vector.
void FileUtility::GetAllFiles(std::vector<std::string>& files, const std::string& dir, std::string_view searchPattern) {
    for (const fs::path& file : Sorted(dir, false))
        if (MatchesPattern(file.filename().string(), searchPattern)) files.push_back(file.string());
    for (const fs::path& sub : Sorted(dir, true)) GetAllFiles(files, sub.string(), searchPattern);
}

void FileUtility::CleanDirectory(const std::string& dir) {
    if (!fs::is_directory(dir)) return;
    for (const fs::path& sub : Sorted(dir, true)) fs::remove_all(sub);
    // A link counts as a file here, so the link goes and its target stays.
    for (const fs::path& file : Sorted(dir, false)) fs::remove(file);
}

void FileUtility::CopyDirectory(const std::string& srcDir, const std::string& tgtDir) {
    std::string source = fs::absolute(srcDir).lexically_normal().string();
    std::string target = fs::absolute(tgtDir).lexically_normal().string();
    std::u32string s = Upper(source);
    std::u32string t = Upper(target);
    // An equal path also passes this test, so copying a directory onto itself is refused. The
    // check comes before the existence test and throws even for a missing source.
    if (t.size() >= s.size() && t.compare(0, s.size(), s) == 0)
        throw std::runtime_error("Parent directories cannot be copied to child directories");
    if (!fs::is_directory(source)) return;
    if (!fs::exists(target)) fs::create_directories(target);
    for (const fs::path& file : Sorted(source, false))
        fs::copy_file(file, fs::path(target) / file.filename(), fs::copy_options::overwrite_existing);
    for (const fs::path& sub : Sorted(source, true))
        CopyDirectory(sub.string(), (fs::path(target) / sub.filename()).string());
}

void FileUtility::ReplaceExtensionName(const std::string& srcDir, std::string_view extensionName,
                                       std::string_view newExtensionName) {
    if (!fs::is_directory(srcDir)) return;
    // The list is complete before the first rename, so a renamed file is not met a second time.
    std::vector<std::string> files = GetAllFiles(srcDir);
    for (const std::string& file : files) {
        if (!std::string_view(file).ends_with(extensionName)) continue;
        std::string renamed = file.substr(0, file.size() - extensionName.size()) + std::string(newExtensionName);
        // With equal old and new endings the file would find itself at the new path and throw
        // below.
        if (renamed == file) continue;
        if (fs::exists(renamed))
            throw fs::filesystem_error("ReplaceExtensionName: a file is already there", file, renamed,
                                       std::make_error_code(std::errc::file_exists));
        fs::rename(file, renamed);
    }
}

}  // namespace MorvLib::Core::Base::Utils

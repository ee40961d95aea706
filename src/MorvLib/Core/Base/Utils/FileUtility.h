#pragma once
// File-tree operations for tools: listing files by a name pattern, emptying and copying
// directories, and renaming file endings. They act on whatever path they are given, so only
// tool code calls them, never with a path that came from outside the program. File-system
// errors (a missing directory to list, access rights, a file in the way) throw
// std::filesystem::filesystem_error naming the path.
#include <string>
#include <string_view>
#include <vector>

namespace MorvLib::Core::Base::Utils {

class FileUtility {
public:
    // Every file of `dir` whose name matches `searchPattern` (* any run, ? one character), then
    // those of each subdirectory in turn; names in ordinal order within a directory.
    static std::vector<std::string> GetAllFiles(const std::string& dir, std::string_view searchPattern = "*");
    static void GetAllFiles(std::vector<std::string>& files, const std::string& dir,
                            std::string_view searchPattern = "*");
    // Deletes every subdirectory (with its contents), then every file; `dir` itself stays.
    // Nothing when it does not exist.
    static void CleanDirectory(const std::string& dir);
    // Copies the source tree into the target (created when missing; files overwritten). A
    // target whose full path starts with the source's (ignoring case) is refused with
    // std::runtime_error "Parent directories cannot be copied to child directories" - which
    // also refuses a sibling such as /ab for /a. Nothing when the source does not exist.
    static void CopyDirectory(const std::string& srcDir, const std::string& tgtDir);
    // Every file in the tree whose path ends with `extensionName` gets that ending replaced by
    // `newExtensionName`. A file already at the new path is not overwritten: that throws.
    // Nothing when the directory does not exist.
    static void ReplaceExtensionName(const std::string& srcDir, std::string_view extensionName,
                                     std::string_view newExtensionName);

    // The name pattern test of GetAllFiles.
    static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace MorvLib::Core::Base::Utils

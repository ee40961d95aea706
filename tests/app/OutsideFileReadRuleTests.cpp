// Every read of a file from outside goes through engine::FileRead::Whole, which refuses what is
// not a regular file and anything over its cap. A stream or stdio open of a path elsewhere would
// block on a pipe, read a device for ever or take a huge file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileRead.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = MOMENTS_SOURCE_DIR;

// The opens that read a path without the checks.
constexpr const char* kReadOpens[] = {"std::ifstream", "std::fstream", "fopen(", "fdopen(", "freopen(",
                                      "SDL_RWFromFile", "SDL_GameControllerAddMappingsFromFile"};

bool IsSource(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

// Code lines of a source that name one of kReadOpens, as "file:line: text"; comments are skipped.
std::vector<std::string> ReadOpensIn(const fs::path& file) {
    std::string text, why;
    EXPECT_TRUE(engine::FileRead::Whole(file, 16u << 20, text, why)) << file << ": " << why;
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    bool inBlockComment = false;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::string code;
        for (size_t i = 0; i < line.size(); ++i) {
            if (inBlockComment) {
                if (line.compare(i, 2, "*/") == 0) {
                    inBlockComment = false;
                    ++i;
                }
                continue;
            }
            if (line.compare(i, 2, "//") == 0) break;
            if (line.compare(i, 2, "/*") == 0) {
                inBlockComment = true;
                ++i;
                continue;
            }
            code.push_back(line[i]);
        }
        for (const char* open : kReadOpens) {
            if (code.find(open) != std::string::npos) {
                found.push_back(fs::relative(file, kSourceDir).string() + ":" + std::to_string(n) + ": " + line);
                break;
            }
        }
    }
    return found;
}

TEST(OutsideFileReadRule, NoStreamOrStdioReadOutsideTheFileReadHelper) {
    // The helper itself opens with open(2); nothing else may read a path by a stream.
    const std::set<std::string> allowed = {"engine/platform/FileRead.cpp"};
    std::vector<std::string> found;
    size_t scanned = 0;
    for (const char* folder : {"engine", "src", "app", "scenes", "tools", "fuzz"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSourceDir / folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            if (allowed.count(fs::relative(entry.path(), kSourceDir).string())) continue;
            ++scanned;
            for (auto& hit : ReadOpensIn(entry.path())) found.push_back(std::move(hit));
        }
    }
    EXPECT_GT(scanned, 100u) << "the source tree was not found at " << kSourceDir;
    std::string list;
    for (const auto& hit : found) list += hit + "\n";
    EXPECT_TRUE(found.empty()) << "read these through engine::FileRead::Whole:\n" << list;
}

}  // namespace

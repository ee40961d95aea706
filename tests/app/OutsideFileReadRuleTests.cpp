// Every read of a file from outside goes through engine::FileRead::Whole, which refuses what is
// not a regular file and anything over its cap. A stream, stdio or library open of a path
// elsewhere would block on a pipe, read a device for ever or take a huge file whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileRead.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = MOMENTS_SOURCE_DIR;

// The opens that read a path without the checks: streams and stdio, and the libraries' own
// openers of a path (each library is handed bytes read by FileRead instead: libsndfile through
// its virtual I/O, FreeType and HarfBuzz from memory, SDL from a memory RWops, libpng from a
// buffer). The settings store's own database (engine/storage) is the one path a library opens itself.
struct ReadOpen {
    const char* text;
    const char* allowedIn;  // the folder whose sources may name it, or null
};
constexpr ReadOpen kReadOpens[] = {
    {"std::ifstream", nullptr},
    {"std::fstream", nullptr},
    {"std::basic_ifstream", nullptr},
    {"std::filebuf", nullptr},
    {"fopen(", nullptr},
    {"fdopen(", nullptr},
    {"freopen(", nullptr},
    {"SDL_RWFromFile", nullptr},
    {"SDL_LoadFile", nullptr},
    {"SDL_LoadWAV", nullptr},
    {"SDL_LoadBMP", nullptr},
    {"SDL_GameControllerAddMappingsFromFile", nullptr},
    {"sf_open(", nullptr},
    {"sf_open_fd(", nullptr},
    {"FT_New_Face", nullptr},
    {"FT_Open_Face", nullptr},
    {"FT_Attach_File", nullptr},
    {"hb_blob_create_from_file", nullptr},
    {"png_init_io", nullptr},
    {"png_image_begin_read_from_file", nullptr},
    {"png_image_begin_read_from_stdio", nullptr},
    {"sqlite3_open", "engine/storage/"},
};

bool IsSource(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

// Code lines of a source that name one of kReadOpens not allowed in it, as "file:line: text";
// comments are skipped.
std::vector<std::string> ReadOpensIn(const fs::path& file) {
    const std::string relative = fs::relative(file, kSourceDir).generic_string();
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
        for (const ReadOpen& open : kReadOpens) {
            if (open.allowedIn && relative.rfind(open.allowedIn, 0) == 0) continue;
            if (code.find(open.text) != std::string::npos) {
                found.push_back(relative + ":" + std::to_string(n) + ": " + line);
                break;
            }
        }
    }
    return found;
}

// The scan finds each opener on a code line, and none in a line or block comment.
TEST(OutsideFileReadRule, TheScanFindsEveryOpenerInCodeAndNoneInComments) {
    const fs::path file = fs::temp_directory_path() / ("moments-read-rule-" + std::to_string(::getpid()) + ".cpp");
    {
        std::string text = "/* a block comment naming them:\n";
        for (const ReadOpen& open : kReadOpens) text += std::string(open.text) + "\n";
        text += "*/\n";
        for (const ReadOpen& open : kReadOpens) text += "auto x = " + std::string(open.text) + "path);  // " + open.text + "\n";
        for (const ReadOpen& open : kReadOpens) text += "// " + std::string(open.text) + "\n";
        std::ofstream(file) << text;
    }
    const std::vector<std::string> found = ReadOpensIn(file);
    ASSERT_EQ(found.size(), std::size(kReadOpens)) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_NE(found[i].find(kReadOpens[i].text), std::string::npos) << found[i];
    fs::remove(file);
}

TEST(OutsideFileReadRule, NoStreamStdioOrLibraryReadOfAPathOutsideTheFileReadHelper) {
    // The helper itself opens with open(2); nothing else may read a path by a stream or have a
    // library open it.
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

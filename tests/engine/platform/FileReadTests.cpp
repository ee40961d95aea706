/*
 * Writes files of known sizes into a temporary folder and checks what FileRead::Whole returns,
 * what message it gives and what it leaves in the output. The fixture makes the folder before each
 * test and deletes it afterwards.
 */
#include "engine/platform/FileRead.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("moments-fileread-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code, a failed delete does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(FileReadTest, ReadsUpToTheCapAndRefusesMore) {
    const fs::path file = dir_ / "hundred";
    std::ofstream(file, std::ios::binary) << std::string(100, 'x');
    struct Case {
        size_t cap;
        bool ok;
        const char* why;
    };
    for (const Case& c : {Case{100, true, ""}, Case{1000, true, ""}, Case{99, false, "too large: 100 bytes, at most 99"},
                          Case{0, false, "too large: 100 bytes, at most 0"}}) {
        // Two stale bytes go in, so a size of 0 after a refusal shows the output was emptied.
        std::vector<std::uint8_t> bytes{1, 2};
        std::string why;
        EXPECT_EQ(engine::FileRead::Whole(file, c.cap, bytes, why), c.ok) << c.cap;
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(bytes.size(), c.ok ? 100u : 0u);
    }
    std::string text, why;
    const fs::path empty = dir_ / "empty";
    std::ofstream{empty};
    EXPECT_TRUE(engine::FileRead::Whole(empty, 0, text, why)) << why;
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(engine::FileRead::Whole(dir_ / "missing", 10, text, why));
    EXPECT_EQ(why, "No such file or directory");
}

TEST_F(FileReadTest, AHugeFileIsRefusedWithoutReadingIt) {
    const fs::path file = dir_ / "huge";
    std::ofstream{file};
    fs::resize_file(file, 64ull << 30);  // sparse
    std::string text, why;
    EXPECT_FALSE(engine::FileRead::Whole(file, 1u << 20, text, why));
    EXPECT_EQ(why, "too large: 68719476736 bytes, at most 1048576");
    // Capacity is checked because a string that was filled and then cleared would also have size
    // 0.
    EXPECT_EQ(text.capacity() < (1u << 20), true) << "nothing was read into memory";
}

}  // namespace

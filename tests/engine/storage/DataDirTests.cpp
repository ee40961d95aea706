/*
 * Checks which folder DataDir::Resolve picks, with environment variables set for the length of a
 * scope and restored after it.
 */
#include "engine/storage/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, since the setenv below may overwrite what getenv pointed to. An
        // empty optional records that the variable was not set.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirTest, PicksTheOverrideThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/adam");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(engine::DataDir::Resolve("/games/saves"), "/games/saves");
        EXPECT_EQ(engine::DataDir::Resolve(), "/xdg/data/moments");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(engine::DataDir::Resolve(), "/home/adam/.local/share/moments");
    }
    // An empty or relative value counts as not set, so the path under HOME is used.
    for (const char* ignored : {"", "relative/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(engine::DataDir::Resolve(), "/home/adam/.local/share/moments") << '"' << ignored << '"';
    }
}

TEST(DataDirTest, ARelativeOverrideIsMadeAbsolute) {
    std::filesystem::path dir = engine::DataDir::Resolve("saves/../my-saves");
    EXPECT_TRUE(dir.is_absolute());
    // The .. cancels saves, so the expected path is my-saves directly under the current folder.
    EXPECT_EQ(dir, (std::filesystem::current_path() / "my-saves").lexically_normal());
}

}  // namespace

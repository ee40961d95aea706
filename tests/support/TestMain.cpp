// The main of the test programs. Before any test runs it points HOME and XDG_DATA_HOME at a
// folder of its own, so that nothing a test does (an engine opening its default data folder,
// a store without a path of its own) can reach the player's data; the folder goes at the end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string home = (std::filesystem::temp_directory_path() / "moments-test-home-XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr) return 3;
    const std::string data = home + "/.local/share";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", data.c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return result;
}

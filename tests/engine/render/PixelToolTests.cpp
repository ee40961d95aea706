// The picture checker (moments-pixels) that the screenshot routes run on their kept pictures:
// rectangles counted from the picture's top-left corner, the share of a colour within a
// tolerance, what a failing rectangle holds instead, and refusals of what it cannot check.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "support/TestPaths.h"

using namespace engine;

namespace {

struct PixelTool : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pixel-tool-" + std::to_string(::getpid()));
    std::filesystem::path picture = dir / "picture.png";

    // A 20 x 10 picture, drawn as a viewer shows it: its top two rows red, the rest blue, with a
    // 4 x 4 square of (200, 100, 50) whose top-left pixel is at (10, 4).
    void SetUp() override {
        std::filesystem::create_directories(dir);
        ImageCodec::Image image;
        image.width = 20;
        image.height = 10;
        image.pixels.resize(200);
        for (int y = 0; y < 10; ++y) {      // y counts from the top
            for (int x = 0; x < 20; ++x) {  // the codec's rows run bottom first
                Color32 c = y < 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255);
                if (x >= 10 && x < 14 && y >= 4 && y < 8) c = Color32(200, 100, 50, 255);
                image.pixels[static_cast<size_t>((9 - y) * 20 + x)] = c;
            }
        }
        const std::vector<uint8_t> png = ImageCodec::EncodePNG(image, 3);
        std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The tool's exit code on the picture (or `image`) and the checks; its error output in `err`.
    int Run(const std::vector<std::string>& checks, std::string& err, const std::filesystem::path& image = {}) {
        const std::string errFile = (dir / "stderr.txt").string();
        std::string cmd = std::string("'") + MOMENTS_PIXELS_TOOL + "' '" + (image.empty() ? picture : image).string() + "'";
        for (const auto& c : checks) cmd += " '" + c + "'";
        cmd += " 2>'" + errFile + "'";
        const int status = std::system(cmd.c_str());
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        err = s.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(PixelTool, ChecksTheShareOfAColourInARectangleCountedFromTheTopLeft) {
    struct Case {
        const char* check;
        int code;
    } cases[] = {
        {"0 0 20 2 #ff0000 100%", 0},    // the top rows are red: a picture read bottom up fails here
        {"0 8 20 2 #0000ff 100%", 0},    // the bottom rows blue
        {"0 0 20 2 #0000ff 1%", 1},
        {"10 4 1 1 #c86432 100%", 0},    // the square's top-left pixel
        {"9 4 1 1 #c86432 100%", 1},     // the one left of it is blue
        {"10 4 4 4 #c86432 100%", 0},
        {"8 4 4 4 #c86432 50%", 0},      // half square, half blue
        {"8 4 4 4 #c86432 51%", 1},
        {"10 4 4 4 #b05a28 100%", 0},    // within 24 in each channel
        {"10 4 4 4 #b05a19 100%", 1},    // 25 off in blue
        {"10 4 4 4 #b05a19~25 100%", 0}, // a tolerance of its own
        {"10 4 4 4 #c86433~0 100%", 1},
        {"19 9 1 1 #0000ff 100%", 0},    // the last pixel
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(Run({c.check}, err), c.code) << c.check << "\n" << err;
        if (c.code == 0) {
            EXPECT_EQ(err, "") << c.check;
        }
    }
}

TEST_F(PixelTool, MakesEveryCheckAndSaysWhatAFailingRectangleHolds) {
    std::string err;
    EXPECT_EQ(Run({"0 0 20 2 #ff0000 100%", "8 4 4 4 #00ff00 10%", "0 0 1 1 #ffffff 100%"}, err), 1);
    // Both failures are named, each with what its rectangle holds instead, commonest first.
    EXPECT_NE(err.find("\"8 4 4 4 #00ff00 10%\": 0.0% of the rectangle is within 24 of #00ff00; it holds #0000ff 50%, #c86432 50%"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("\"0 0 1 1 #ffffff 100%\": 0.0% of the rectangle is within 24 of #ffffff; it holds #ff0000 100%"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("\"0 0 20 2"), std::string::npos) << "the passing check is not reported\n" << err;
    EXPECT_NE(err.find(picture.string()), std::string::npos) << err;
}

TEST_F(PixelTool, RefusesWhatItCannotCheck) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    } cases[] = {
        {{"0 0 21 1 #ff0000 100%"}, 2, "the rectangle is not inside the 20x10 picture"},
        {{"0 10 1 1 #ff0000 100%"}, 2, "the rectangle is not inside the 20x10 picture"},
        {{"0 0 1 1 #ff0000"}, 2, "a check is \"X Y W H #RRGGBB[~T] P%\""},
        {{"0 0 0 1 #ff0000 100%"}, 2, "W and H at least 1"},
        {{"-1 0 1 1 #ff0000 100%"}, 2, "X, Y, W and H are whole pixels"},
        {{"0 0 1 1 ff0000 100%"}, 2, "the colour is #RRGGBB"},
        {{"0 0 1 1 #ff00 100%"}, 2, "the colour is #RRGGBB"},
        {{"0 0 1 1 #ff000g 100%"}, 2, "the colour is #RRGGBB"},
        {{"0 0 1 1 #ff0000~256 100%"}, 2, "T from 0 to 255"},
        {{"0 0 1 1 #ff0000 100"}, 2, "a percentage above 0 and at most 100"},
        {{"0 0 1 1 #ff0000 0%"}, 2, "a percentage above 0 and at most 100"},
        {{"0 0 1 1 #ff0000 101%"}, 2, "a percentage above 0 and at most 100"},
        {{"0 0 1 1 #ff0000 5x%"}, 2, "a percentage above 0 and at most 100"},
        {{}, 2, "usage: moments-pixels"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(Run(c.args, err), c.code) << (c.args.empty() ? "(no check)" : c.args[0]);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    // A picture it cannot read.
    std::ofstream(dir / "broken.png") << "not a png";
    std::string err;
    EXPECT_EQ(Run({"0 0 1 1 #ff0000 100%"}, err, dir / "broken.png"), 1);
    EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
    EXPECT_EQ(Run({"0 0 1 1 #ff0000 100%"}, err, dir / "missing.png"), 1);
    EXPECT_NE(err.find("missing.png: cannot read the file"), std::string::npos) << err;
}

}  // namespace

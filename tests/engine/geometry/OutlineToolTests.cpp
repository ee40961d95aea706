// The sprite outline tool: a PNG in, its physics-shape file beside it; broken input named.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/geometry/OutlineTracing.h"
#include "engine/render/Texture.h"
#include "support/TestPaths.h"

using namespace engine;

namespace {

// Gives each test a directory of its own and removes it with everything in it afterwards, so no
// output of one test can satisfy the next.
struct OutlineTool : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("outline-tool-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The tool's exit code; its error output in `err`.
    int Run(const std::string& args, std::string& err) {
        // std::system hands back nothing but a status, so the shell sends the error output to a
        // file, which each run overwrites. args goes into the command as it is: callers quote
        // their own paths.
        std::string errFile = (dir / "stderr.txt").string();
        std::string cmd = std::string("'") + MOMENTS_OUTLINES_TOOL + "' " + args + " 2>'" + errFile + "'";
        int status = std::system(cmd.c_str());
        std::ifstream in(errFile);
        std::stringstream s;
        s << in.rdbuf();
        err = s.str();
        // The status is in wait format and has to be unpacked. -1 stands for a command that did
        // not exit normally and matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(OutlineTool, WritesTheShapesBesideTheImage) {
    ImageCodec::Image image;
    image.width = 20;
    image.height = 10;
    // 20 x 10 clear pixels, of which columns 3..14 and rows 2..5 are then made opaque: a 12 x 4
    // plank.
    image.pixels.assign(200, Color32(0, 0, 0, 0));
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 15; ++x) image.pixels[static_cast<size_t>(y * 20 + x)] = Color32(255, 255, 255, 255);
    std::vector<uint8_t> png = ImageCodec::EncodePNG(image, 4);
    ASSERT_FALSE(png.empty());
    std::ofstream(dir / "Plank.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                            static_cast<std::streamsize>(png.size()));
    std::string err;
    ASSERT_EQ(Run("'" + (dir / "Plank.png").string() + "'", err), 0) << err;
    geometry::PhysicsShapeFile file;
    std::string error;
    ASSERT_TRUE(geometry::ReadPhysicsShapes(Read(dir / "Plank.physics.json"), "Plank.physics.json", file, error)) << error;
    EXPECT_EQ(file.width, 20);
    EXPECT_EQ(file.height, 10);
    ASSERT_EQ(file.shapes.size(), 1u);
    // 48 pixels less four corner triangles of 0.125 each.
    EXPECT_NEAR(geometry::SignedArea(file.shapes[0]), 47.5, 1e-4) << "12 x 4 pixels, the corners cut by half a pixel";
    for (const Vector2& p : file.shapes[0]) {
        // The plank's edges, x 3..15 and y 2..6, with half a pixel to spare. Rows counted from the
        // other end would give y 4..8 and break the upper limit.
        EXPECT_GE(p.x, 2.5f);
        EXPECT_LE(p.x, 15.5f);
        EXPECT_GE(p.y, 1.5f);
        EXPECT_LE(p.y, 6.5f);
    }
}

TEST_F(OutlineTool, BrokenInputIsNamed) {
    std::ofstream(dir / "Broken.png") << "not a png";
    std::string err;
    EXPECT_EQ(Run("'" + (dir / "Broken.png").string() + "'", err), 1);
    EXPECT_NE(err.find("Broken.png"), std::string::npos) << err;
    // A failed run must not leave a shape file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "Broken.physics.json"));
    EXPECT_EQ(Run("'" + (dir / "Missing.png").string() + "'", err), 1);
    EXPECT_NE(err.find("Missing.png"), std::string::npos) << err;
    EXPECT_EQ(Run("--tolerance", err), 2) << "usage";
    // Alpha ends at 255, so 300 is a usage error. The image is broken too, yet the code is 2 and
    // not 1: the arguments are judged first.
    EXPECT_EQ(Run("'" + (dir / "Broken.png").string() + "' --threshold 300", err), 2);
}

}  // namespace

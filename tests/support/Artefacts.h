#pragma once
// Pictures the tests keep for a person to look at (<build>/tests/artefacts/), and the screen sizes
// the screen tests are taken at (the case name is the size's name).
#include <filesystem>
#include <ostream>
#include "support/TestPaths.h"

namespace testsupport {

// The folder, made when it is not there yet: a test that writes a picture first in a fresh build
// finds it as well as one that runs after others.
inline std::filesystem::path ArtefactsDir() {
    const auto dir = std::filesystem::path(MOMENTS_BUILD_DIR) / "tests" / "artefacts";
    std::error_code ignored;  // another test process may be making it at the same moment
    std::filesystem::create_directories(dir, ignored);
    return dir;
}
inline const std::filesystem::path kArtefacts = ArtefactsDir();  // made as the program starts

struct ScreenSize {
    const char* name;
    int width;
    int height;
};
inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.name; }

}  // namespace testsupport

#pragma once
// Pictures the tests keep for a person to look at (<build>/tests/artefacts/), and the screen sizes
// the screen tests are taken at (the case name is the size's name).
#include <filesystem>
#include <ostream>

namespace testsupport {

inline std::filesystem::path ArtefactsDir() { return std::filesystem::path(MOMENTS_BUILD_DIR) / "tests" / "artefacts"; }

struct ScreenSize {
    const char* name;
    int width;
    int height;
};
inline void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.name; }

}  // namespace testsupport

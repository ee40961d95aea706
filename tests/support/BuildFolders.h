#pragma once
// The folders the game test program was built from and into: the build's resources are read from
// the one, the tables' and sounds' sources from the other.
#include <filesystem>
#include "support/TestPaths.h"

namespace testsupport {

inline const std::filesystem::path kBuildDir = MOMENTS_BUILD_DIR;
inline const std::filesystem::path kSourceDir = MOMENTS_SOURCE_DIR;

}  // namespace testsupport

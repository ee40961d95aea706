/*
 * Fixes the test programs' paths at compile time, from macros that must each expand to a C string.
 */
#include "support/TestPaths.h"

namespace test_paths {
// Const globals default to internal linkage; the header's extern declarations let other sources
// link to these.
const char* const kSourceDir = MOMENTS_TEST_SOURCE_DIR;
const char* const kBuildDir = MOMENTS_TEST_BUILD_DIR;
const char* const kKnownFailuresFile = MOMENTS_TEST_KNOWN_FAILURES_FILE;
const char* const kBuiltScenesFile = MOMENTS_TEST_BUILT_SCENES_FILE;
const char* const kOutlinesTool = MOMENTS_TEST_OUTLINES_TOOL;
const char* const kPixelsTool = MOMENTS_TEST_PIXELS_TOOL;
}  // namespace test_paths

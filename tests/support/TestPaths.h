#pragma once
// Where a test program finds the tree, its build and the tools it runs. The paths are set once,
// in TestPaths.cpp (the one source compiled with them), so the other test sources' compiles are
// the same in every clone of the tree and a compiler cache serves a second clone.
namespace test_paths {
extern const char* const kSourceDir;          // the tree's root
extern const char* const kBuildDir;           // the build's root
extern const char* const kKnownFailuresFile;  // tests/known-failures.txt
extern const char* const kBuiltScenesFile;    // the scene names the build made builders for
extern const char* const kOutlinesTool;       // the sprite outline tool
extern const char* const kPixelsTool;         // the picture checker
}  // namespace test_paths

#define MOMENTS_SOURCE_DIR (::test_paths::kSourceDir)
#define MOMENTS_BUILD_DIR (::test_paths::kBuildDir)
#define MOMENTS_KNOWN_FAILURES_FILE (::test_paths::kKnownFailuresFile)
#define MOMENTS_BUILT_SCENES_FILE (::test_paths::kBuiltScenesFile)
#define MOMENTS_OUTLINES_TOOL (::test_paths::kOutlinesTool)
#define MOMENTS_PIXELS_TOOL (::test_paths::kPixelsTool)

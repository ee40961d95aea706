#pragma once
// What the build stamps into the game: the project's version and the commit the build was
// configured at ("unknown" outside a git checkout). Written by CMake (BuildInfo.cpp.in).
namespace Codes::Global::BuildInfo {

const char* Version();
const char* Commit();

}  // namespace Codes::Global::BuildInfo

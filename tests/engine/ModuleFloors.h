#pragma once
// The include check of the engine's module floors (docs/architecture.md, "Module floors").
//
// ParseFloorTable reads the section of the document: the table (module | floor | may use | what
// it holds) and the drawing of the floors (a fenced block of lines "F<n>  module module ...").
// CheckIncludes reads the `#include "..."` and `#include <engine/...>` lines of source files (paths relative to the source
// root: "engine/<module>/...", "src/...", "scenes/...") against the table. Both return problems
// as "where: what" lines, where is "file:line"; no problem means the tree follows the table.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace floors {

struct ModuleRow {
    std::string name;
    int floor = -1;
    std::vector<std::string> mayUse;
    int line = 0;  // the row's line in the document
};

struct FloorTable {
    std::vector<ModuleRow> rows;
    // The problems of the section itself: a missing table, a malformed row, a "may use" entry
    // that is unknown or not on a lower floor, a drawing that does not match the rows.
    std::vector<std::string> problems;

    const ModuleRow* Find(std::string_view module) const;
};

FloorTable ParseFloorTable(std::string_view markdown, std::string_view docName);
// The game's table (section "Game floors"): rows "| folder | floor | what it holds |" naming a
// folder of src/ ("Codes/Modules"), a file stem ("Codes/GameInit") or a folder of folders
// ("Codes/Levels/*", each one a unit); a unit includes only units on lower floors. The drawing
// as for the engine.
FloorTable ParseGameFloorTable(std::string_view markdown, std::string_view docName);

struct SourceFile {
    std::string path;  // relative to the source root, with '/' separators
    std::string text;
};

// An include edge that is still being cut: allowed for now, named with its reason. An entry the
// table allows already, or that no edge of the tree uses any more, is a problem (drop it).
struct KnownEdge {
    std::string from;
    std::string to;
    std::string reason;
};

struct CheckInput {
    const FloorTable* table = nullptr;
    std::vector<SourceFile> files;
    // The first path components an include of game code starts with ("src", "scenes", "Codes",
    // "MorvLib", ...).
    std::set<std::string> gameRoots;
    std::vector<KnownEdge> known;
    // The game's table: when set, the files under src/ are checked against it too (files of
    // scenes/ and tests are above everything and not checked).
    const FloorTable* gameTable = nullptr;
    std::vector<KnownEdge> gameKnown;  // game units, as named in problems ("Codes/Levels/L003")
    std::string docName = "docs/architecture.md";
};

std::vector<std::string> CheckIncludes(const CheckInput& input);

// The sources (.h, .hpp, .cpp, .inl) under `dirs` of `root`, in path order, and the game's
// include roots: "src", "scenes" and every folder of src/.
std::vector<SourceFile> ReadSources(const std::filesystem::path& root, const std::vector<std::string>& dirs);
std::set<std::string> GameRoots(const std::filesystem::path& root);

}  // namespace floors

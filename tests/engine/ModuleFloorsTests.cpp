/*
 * Runs the floor check once on the real source tree and many times on small fixtures that each
 * break one rule. Markdown goes through the table parsers into a FloorTable; a CheckInput then
 * carries a pointer to that table together with the source files into CheckIncludes, which returns
 * the problem lines. The fixtures come in two forms: lists of files held in memory, and a
 * temporary folder that is written to disk and read back the way the real tree is. Planted cases
 * compare the full list of problems in order, so an extra, missing or reordered line fails them.
 * Each case edits a clean fixture, which has its own test that it yields no problem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ModuleFloors.h"
#include "support/CaseName.h"
#include "support/TestPaths.h"

namespace {

using floors::CheckIncludes;
using floors::CheckInput;
using floors::FloorTable;
using floors::KnownEdge;
using floors::ParseFloorTable;
using floors::SourceFile;

// Edges of the tree that the table does not allow yet, each with its reason (none now: the
// render, text and ui modules were cut apart). An entry goes when its last include goes; the
// test fails on an entry no include uses any more.
const std::vector<KnownEdge> kBeingCut = {};

// Puts each problem on its own indented line for a gtest failure message; an empty list gives an
// empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
}

// Reads in binary mode so that the bytes arrive without line-end conversion. A file that cannot be
// opened gives the same empty string as an empty file, so a caller that needs the text has to test
// for that, as the tree test does.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The check of the real tree. Problems in either table are only EXPECTed, so the run goes on and
// reports include problems as well; an unreadable document or a count that is too small stops it,
// because the later results would mean nothing.
TEST(ModuleFloorsTree, EngineIncludesFollowTheTable) {
    const std::string root = MOMENTS_SOURCE_DIR;
    const std::string doc = ReadFile(root + "/docs/architecture.md");
    ASSERT_FALSE(doc.empty()) << "cannot read " << root << "/docs/architecture.md";
    FloorTable table = ParseFloorTable(doc, "docs/architecture.md");
    EXPECT_TRUE(table.problems.empty()) << Joined(table.problems);
    // A lower bound, not the exact count: it needs at least 11 rows, so a parser that stops early
    // cannot pass as a table without problems, while modules can still be added or removed freely.
    ASSERT_GT(table.rows.size(), 10u);
    FloorTable gameTable = floors::ParseGameFloorTable(doc, "docs/architecture.md");
    EXPECT_TRUE(gameTable.problems.empty()) << Joined(gameTable.problems);
    ASSERT_GT(gameTable.rows.size(), 10u);

    CheckInput input;
    // CheckInput holds plain pointers to the tables, so both must outlive the CheckIncludes call.
    input.table = &table;
    input.gameTable = &gameTable;
    input.files = floors::ReadSources(root, {"engine", "src", "scenes"});
    input.gameRoots = floors::GameRoots(root);
    // Exceptions exist here for engine edges only: gameKnown stays empty, so every game edge has
    // to follow its table.
    input.known = kBeingCut;
    // Guards against a wrong root or a reader that finds next to nothing, where few includes would
    // be left to object to.
    ASSERT_GT(input.files.size(), 100u);
    ASSERT_TRUE(input.gameRoots.contains("Codes"));
    std::vector<std::string> problems = CheckIncludes(input);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// ---------------------------------------------------------------- fixtures

// Line numbers matter: the expectations below name them.
const std::string kDoc = R"(# Architecture

## Module floors

Floors, lowest last.

```
F2   top
F1   mid  side
F0   base
```

| module | floor | may use | what it holds |
| --- | --- | --- | --- |
| `base` | F0 | | the bottom |
| `mid` | F1 | `base` | the middle |
| `side` | F1 | `base` | beside the middle |
| `top` | F2 | `base`, `mid` | the top |

## Next section

| module | floor | may use | what it holds |
| --- | --- | --- | --- |
| `elsewhere` | F0 | | not part of the floors |
)";

// Edits a copy of a fixture document, changing the first occurrence of `from` only. That matters
// for text that appears twice: the header "| module | floor | may use |" also stands in the next
// section of kDoc, and that second one stays as it is.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE does not stop the test, and replace() at npos would throw. A case whose `from` no
    // longer matches the fixture therefore fails with that text named, and the document is
    // returned unchanged.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A tree that follows kDoc: includes of lower floors, a commented-out include, a system include,
// an include of its own module, spaces after '#', game code using the engine and itself.
std::vector<SourceFile> CleanTree() {
    // Several included headers, such as engine/side/Side.h and engine/top/Top.h, are not in the
    // list: an include is placed by its path alone, and the file need not be present. Each of the
    // four modules of kDoc has at least one file, since a row without a folder is itself a
    // problem.
    return {
        {"engine/base/Base.h", "#pragma once\n#include <vector>\n"},
        {"engine/mid/Mid.h", "#include \"engine/base/Base.h\"\n"},
        {"engine/side/Side.cpp", "#include \"engine/side/Side.h\"\n#  include \"engine/base/Base.h\"\n"},
        {"engine/top/Top.cpp", "#include \"engine/mid/Mid.h\"\n// #include \"engine/side/Side.h\"\n"},
        {"src/Codes/Game.cpp", "#include \"engine/top/Top.h\"\n#include \"Codes/Other.h\"\n#include \"scenes/S.h\"\n"},
        {"scenes/S.cpp", "#include \"engine/side/Side.h\"\n"},
    };
}

// Runs the engine side of the check only: gameTable stays null, so files under src/ are not held
// to game floors. This is why Game.cpp of the clean tree may include "scenes/S.h", which a game
// table would reject. `table` is used through its address and must live until the call returns.
std::vector<std::string> Check(const FloorTable& table, std::vector<SourceFile> files, std::vector<KnownEdge> known = {}) {
    CheckInput input;
    input.table = &table;
    input.files = std::move(files);
    input.gameRoots = {"src", "scenes", "Codes"};
    input.known = std::move(known);
    return CheckIncludes(input);
}

// Plants one file in a tree. A file with the same path is replaced, so its old includes vanish
// along with the edges they made; otherwise the file is added.
std::vector<SourceFile> With(std::vector<SourceFile> files, const SourceFile& added) {
    auto same = std::find_if(files.begin(), files.end(), [&](const SourceFile& f) { return f.path == added.path; });
    if (same != files.end()) *same = added;
    else files.push_back(added);
    // Restores path order, the order ReadSources delivers, because the expected problems are
    // compared in sequence. Appending alone would put engine/base/Back.cpp after the scenes.
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

// Also the baseline for the planted cases: kDoc parses without a problem and CleanTree passes
// against it, so whatever a case reports comes from its own edit.
TEST(ModuleFloorsTable, ReadsTheRowsAndTheDrawingOfItsSectionOnly) {
    FloorTable table = ParseFloorTable(kDoc, "docs/architecture.md");
    EXPECT_TRUE(table.problems.empty()) << Joined(table.problems);
    ASSERT_EQ(table.rows.size(), 4u);
    // This row sits under "## Next section" in a table with the same header, so finding it would
    // mean that the parser ran past the end of its section.
    EXPECT_EQ(table.Find("elsewhere"), nullptr);
    ASSERT_NE(table.Find("top"), nullptr);
    EXPECT_EQ(table.Find("top")->floor, 2);
    EXPECT_EQ(table.Find("top")->mayUse, (std::vector<std::string>{"base", "mid"}));
    EXPECT_EQ(table.Find("top")->line, 18);
    EXPECT_TRUE(table.Find("base")->mayUse.empty());

    EXPECT_TRUE(Check(table, CleanTree()).empty()) << Joined(Check(table, CleanTree()));
}

// One edit of kDoc and the problems it must cause. The name becomes part of the gtest name through
// CaseName, and gtest needs those names to be distinct within a suite.
struct DocCase {
    const char* name;
    std::string from;
    std::string to;
    std::vector<std::string> expected;  // every problem, in order
};

class ModuleFloorsTableProblems : public ::testing::TestWithParam<DocCase> {};

TEST_P(ModuleFloorsTableProblems, NameTheLineOfTheDocument) {
    const DocCase& c = GetParam();
    FloorTable table = ParseFloorTable(Replaced(kDoc, c.from, c.to), "docs/architecture.md");
    EXPECT_EQ(table.problems, c.expected) << Joined(table.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleFloorsTableProblems,
    ::testing::Values(
        DocCase{"same floor", "| `mid` | F1 | `base` |", "| `mid` | F1 | `base`, `side` |",
                {"docs/architecture.md:16: mid (F1) may use only lower floors, not side (F1)"}},
        DocCase{"higher floor", "| `base` | F0 | |", "| `base` | F0 | `top` |",
                {"docs/architecture.md:15: base (F0) may use only lower floors, not top (F2)"}},
        DocCase{"unknown use", "| `side` | F1 | `base` |", "| `side` | F1 | `base` `ghost` |",
                {"docs/architecture.md:17: side may use ghost, which has no row"}},
        DocCase{"second row", "| `top` | F2 |", "| `mid` | F1 | `base` | again |\n| `top` | F2 |",
                {"docs/architecture.md:18: mid has a second row"}},
        DocCase{"not a floor", "| `side` | F1 |", "| `side` | high |",
                {"docs/architecture.md:17: side's floor \"high\" is not a floor (F0, F1, ...)",
                 "docs/architecture.md:9: the drawing shows side, which has no row"}},
        DocCase{"drawn elsewhere", "F2   top\nF1   mid", "F2   top  mid\nF1",
                {"docs/architecture.md:8: the drawing puts mid on F2, the table on F1"}},
        DocCase{"not drawn", "F1   mid  side", "F1   mid", {"docs/architecture.md:17: the drawing does not show side (F1)"}},
        DocCase{"drawn without row", "F0   base", "F0   base  ghost",
                {"docs/architecture.md:10: the drawing shows ghost, which has no row"}},
        DocCase{"no section", "## Module floors", "## Floors", {"docs/architecture.md: no section \"## Module floors\""}},
        DocCase{"no table", "| module | floor | may use |", "| name | floor | may use |",
                {"docs/architecture.md:3: no table \"| module | floor | may use | what it holds |\" in the section"}}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

// ---------------------------------------------------------------- includes

struct TreeCase {
    // Turned into the gtest name by CaseName, so it has to differ from the other names in this
    // suite.
    const char* name;
    SourceFile planted;                 // added to the clean tree, or replacing its file of that path
    std::vector<std::string> expected;  // every problem, in order
};

class ModuleFloorsPlanted : public ::testing::TestWithParam<TreeCase> {};

// The table is the unedited kDoc, so a case varies the tree alone.
TEST_P(ModuleFloorsPlanted, FailsNamingFileAndLine) {
    const TreeCase& c = GetParam();
    FloorTable table = ParseFloorTable(kDoc, "docs/architecture.md");
    std::vector<std::string> problems = Check(table, With(CleanTree(), c.planted));
    EXPECT_EQ(problems, c.expected) << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleFloorsPlanted,
    ::testing::Values(
        TreeCase{"same floor",
                 {"engine/side/Side.cpp", "#include <string>\n#include \"engine/mid/Mid.h\"\n"},
                 {"engine/side/Side.cpp:2: side (F1) may not use mid (F1): includes \"engine/mid/Mid.h\""}},
        TreeCase{"back edge closing a cycle",
                 {"engine/base/Back.cpp", "#pragma once\n#include \"engine/mid/Mid.h\"\n"},
                 {"engine/base/Back.cpp:2: base (F0) may not use mid (F1): includes \"engine/mid/Mid.h\"",
                  "engine/base/Back.cpp:2: module cycle base -> mid -> base (base -> mid at engine/base/Back.cpp:2, "
                  "mid -> base at engine/mid/Mid.h:1)"}},
        TreeCase{"cycle of three",
                 {"engine/base/Base.h", "#pragma once\n\n#include \"engine/top/Top.h\"\n"},
                 {"engine/base/Base.h:3: base (F0) may not use top (F2): includes \"engine/top/Top.h\"",
                  "engine/base/Base.h:3: module cycle base -> top -> mid -> base (base -> top at engine/base/Base.h:3, "
                  "top -> mid at engine/top/Top.cpp:1, mid -> base at engine/mid/Mid.h:1)"}},
        TreeCase{"module without row",
                 {"engine/extra/Extra.h", "#include \"engine/base/Base.h\"\n"},
                 {"engine/extra/Extra.h: module extra has no row in the \"Module floors\" table of docs/architecture.md"}},
        TreeCase{"include of an unknown module",
                 {"engine/top/Top.cpp", "#include \"engine/mid/Mid.h\"\n#include \"engine/ghost/Ghost.h\"\n"},
                 {"engine/top/Top.cpp:2: includes \"engine/ghost/Ghost.h\": module ghost has no row in the \"Module "
                  "floors\" table"}},
        TreeCase{"game code using an unknown module",
                 {"scenes/S.cpp", "#include \"engine/ghost/Ghost.h\"\n"},
                 {"scenes/S.cpp:1: includes \"engine/ghost/Ghost.h\": module ghost has no row in the \"Module floors\" "
                  "table"}},
        TreeCase{"game code included by the engine",
                 {"engine/mid/Mid.cpp", "#include \"engine/mid/Mid.h\"\n#include \"Codes/Game.h\"\n#include "
                                        "\"scenes/S.h\"\n#include \"src/Codes/Game.h\"\n"},
                 {"engine/mid/Mid.cpp:2: engine code includes game code \"Codes/Game.h\"",
                  "engine/mid/Mid.cpp:3: engine code includes game code \"scenes/S.h\"",
                  "engine/mid/Mid.cpp:4: engine code includes game code \"src/Codes/Game.h\""}},
        TreeCase{"includes the check cannot place",
                 {"engine/top/Top.cpp", "#include \"../mid/Mid.h\"\n#include \"Local.h\"\n#include \"engine/Loose.h\"\n"},
                 {"engine/top/Top.cpp:1: includes \"../mid/Mid.h\", which is not engine/<module>/...: the check cannot "
                  "place it",
                  "engine/top/Top.cpp:2: includes \"Local.h\", which is not engine/<module>/...: the check cannot place it",
                  "engine/top/Top.cpp:3: includes \"engine/Loose.h\", outside a module folder (engine/<module>/...)"}},
        TreeCase{"engine file outside a module",
                 {"engine/Loose.h", "#include \"engine/base/Base.h\"\n"},
                 {"engine/Loose.h: an engine file outside a module folder (engine/<module>/...)"}}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

TEST(ModuleFloorsCheck, ARowWithoutAFolderIsAProblem) {
    FloorTable table = ParseFloorTable(kDoc, "docs/architecture.md");
    std::vector<SourceFile> files = CleanTree();
    std::erase_if(files, [](const SourceFile& f) { return f.path.starts_with("engine/side/"); });
    EXPECT_EQ(Check(table, files),
              (std::vector<std::string>{"docs/architecture.md:17: module side has a row but no folder engine/side"}));
}

// Covers the life of a list entry: in use, unused, and already allowed by the table. The last
// check expects three problems because the entry base -> side does not help base -> mid: the
// forbidden include, the cycle base -> mid -> base, and the entry itself, which no include uses.
TEST(ModuleFloorsCheck, KnownEdgesAreAllowedUntilTheyGo) {
    FloorTable table = ParseFloorTable(kDoc, "docs/architecture.md");
    std::vector<SourceFile> backEdge = With(CleanTree(), {"engine/base/Back.cpp", "#include \"engine/mid/Mid.h\"\n"});

    // A known back edge is neither a problem nor part of a cycle.
    EXPECT_TRUE(Check(table, backEdge, {{"base", "mid", "being cut"}}).empty());

    // Once its last include is gone, or once the table allows it, the entry must go.
    EXPECT_EQ(Check(table, CleanTree(), {{"base", "mid", "being cut"}}),
              (std::vector<std::string>{"known edge base -> mid (being cut): no include uses it any more: drop it from the list"}));
    // The clean tree does include mid from top, so this entry is in use; it is rejected because
    // the row of top lists mid. The message differs from the unused one and leaves out the reason.
    EXPECT_EQ(Check(table, CleanTree(), {{"top", "mid", "being cut"}}),
              (std::vector<std::string>{"known edge top -> mid: the table allows it already: drop it from the list"}));

    // A known edge covers only its own pair.
    EXPECT_EQ(Check(table, backEdge, {{"base", "side", "being cut"}}).size(), 3u);
}

// ---------------------------------------------------------------- planted cases in a tree

// A table of both kinds, read from a document on disk with the tree's sources, as the tree test
// reads the real one. Line numbers matter: the expectations name them.
const std::string kTreeDoc = R"(# Architecture

## Module floors

```
F1   high
F0   low
```

| module | floor | may use | what it holds |
| --- | --- | --- | --- |
| `low` | F0 | | the bottom |
| `high` | F1 | `low` | the top |

## Game floors

```
F2   Codes/Levels/*
F1   Codes/Modules  Codes/GameInit
F0   MorvLib
```

| folder | floor | what it holds |
| --- | --- | --- |
| `MorvLib` | F0 | a library |
| `Codes/GameInit` | F1 | a start-up file pair |
| `Codes/Modules` | F1 | systems |
| `Codes/Levels/*` | F2 | the levels |
)";

// Writes `files` (path -> text) under a fresh folder and runs the check on it as the tree test
// does: the document, every source of engine/, src/ and scenes/, the game roots.
class ModuleFloorsPlantedTree : public ::testing::Test {
protected:
    // Gives each test a folder of its own, named after the test, so that cases do not see each
    // other's files.
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterized test has the form "FailNamingFileAndLine/<case>". Left in
        // place, the slash would make a nested path, and TearDown would remove only the inner
        // folder.
        std::replace(name.begin(), name.end(), '/', '-');
        root_ = std::filesystem::temp_directory_path() / ("moments-floors-" + name);
        // Clears what a run that ended before TearDown may have left, since a stale source would
        // be read as part of the tree. A folder that does not exist is no error for remove_all.
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Returns the problems in a fixed order: the engine table, the game table, then the includes.
    // The expected lists rely on it. `files` must contain docs/architecture.md, because both
    // tables are parsed from the copy on disk.
    std::vector<std::string> Run(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [path, text] : files) {
            std::filesystem::create_directories((root_ / path).parent_path());
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before anything is read back. Binary mode keeps "\n" as written.
            std::ofstream(root_ / path, std::ios::binary) << text;
        }
        const std::string doc = ReadFile((root_ / "docs/architecture.md").string());
        engineTable_ = ParseFloorTable(doc, "docs/architecture.md");
        gameTable_ = floors::ParseGameFloorTable(doc, "docs/architecture.md");
        std::vector<std::string> problems = engineTable_.problems;
        problems.insert(problems.end(), gameTable_.problems.begin(), gameTable_.problems.end());
        CheckInput input;
        input.table = &engineTable_;
        input.gameTable = &gameTable_;
        input.files = floors::ReadSources(root_, {"engine", "src", "scenes"});
        input.gameRoots = floors::GameRoots(root_);
        std::vector<std::string> found = CheckIncludes(input);
        problems.insert(problems.end(), found.begin(), found.end());
        return problems;
    }

    // A tree that follows kTreeDoc.
    static std::vector<std::pair<std::string, std::string>> Clean() {
        return {
            {"docs/architecture.md", kTreeDoc},
            {"engine/low/Low.h", "#pragma once\n"},
            {"engine/low/LowInternal.h", "#pragma once\n"},
            {"engine/low/Low.cpp", "#include \"engine/low/Low.h\"\n#include \"engine/low/LowInternal.h\"\n"},
            {"engine/high/High.cpp", "#include <engine/low/Low.h>\n#include <vector>\n"},
            {"src/MorvLib/Lib.h", "#include \"engine/high/High.h\"\n"},
            {"src/Codes/GameInit.h", "#include \"MorvLib/Lib.h\"\n"},
            {"src/Codes/GameInit.cpp", "#include \"Codes/GameInit.h\"\n"},
            {"src/Codes/Modules/System.h", "#include \"MorvLib/Lib.h\"\n#include <MorvLib/Lib.h>\n"},
            {"src/Codes/Levels/L001/Level.cpp", "#include \"Codes/Modules/System.h\"\n#include \"Codes/GameInit.h\"\n"},
            {"src/Codes/Levels/L002/Level.cpp", "#include \"Codes/Levels/L002/Level.h\"\n"},
            {"scenes/L001.cpp", "#include \"Codes/Levels/L001/Level.h\"\n#include \"Codes/Levels/L002/Level.h\"\n"},
        };
    }

    // Replaces or adds one file as With does, but needs no sorting because ReadSources returns the
    // files in path order. The path may also be docs/architecture.md, which lets a case change the
    // tables instead of a source.
    static std::vector<std::pair<std::string, std::string>> Planted(const std::string& path, const std::string& text) {
        auto files = Clean();
        auto same = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == path; });
        if (same != files.end()) same->second = text;
        else files.emplace_back(path, text);
        return files;
    }

    // Set by SetUp and removed with all its content by TearDown; Run must write nothing outside
    // it.
    std::filesystem::path root_;
    // Filled anew by Run, which hands their addresses to CheckInput.
    FloorTable engineTable_, gameTable_;
};

// The baseline for the planted cases below: if this fails, their lists will carry the same extra
// problems.
TEST_F(ModuleFloorsPlantedTree, TheCleanTreePasses) {
    std::vector<std::string> problems = Run(Clean());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// One file planted in the tree of Clean(), replacing a file of the same path.
struct PlantedCase {
    const char* name;
    std::string path;
    std::string text;
    std::vector<std::string> expected;  // every problem, in order
};

// Takes WithParamInterface rather than TestWithParam because the fixture already derives from
// ::testing::Test, and TestWithParam would bring in a second Test base.
class ModuleFloorsPlantedCases : public ModuleFloorsPlantedTree, public ::testing::WithParamInterface<PlantedCase> {};

// Goes through disk, unlike the in-memory cases, so ReadSources and GameRoots are exercised as
// well.
TEST_P(ModuleFloorsPlantedCases, FailNamingFileAndLine) {
    const PlantedCase& c = GetParam();
    std::vector<std::string> problems = Run(Planted(c.path, c.text));
    EXPECT_EQ(problems, c.expected) << Joined(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleFloorsPlantedCases,
    ::testing::Values(
        PlantedCase{"upward include in game code",
                    "src/Codes/Modules/Reach.cpp",
                    "#include \"Codes/Modules/System.h\"\n#include \"Codes/Levels/L001/Level.h\"\n",
                    {"src/Codes/Modules/Reach.cpp:2: Codes/Modules (F1) may not use Codes/Levels/L001 (F2): includes "
                     "\"Codes/Levels/L001/Level.h\"",
                     "src/Codes/Levels/L001/Level.cpp:1: game cycle Codes/Levels/L001 -> Codes/Modules -> Codes/Levels/L001 "
                     "(Codes/Levels/L001 -> Codes/Modules at src/Codes/Levels/L001/Level.cpp:1, Codes/Modules -> "
                     "Codes/Levels/L001 at src/Codes/Modules/Reach.cpp:2)"}},
        PlantedCase{"one level including another",
                    "src/Codes/Levels/L002/Level.cpp",
                    "#include <Codes/Levels/L001/Level.h>\n",
                    {"src/Codes/Levels/L002/Level.cpp:1: Codes/Levels/L002 (F2) may not use Codes/Levels/L001 (F2): "
                     "includes <Codes/Levels/L001/Level.h>"}},
        PlantedCase{"cycle in game code",
                    "src/MorvLib/Back.h",
                    "#pragma once\n\n#include \"Codes/GameInit.h\"\n",
                    {"src/MorvLib/Back.h:3: MorvLib (F0) may not use Codes/GameInit (F1): includes \"Codes/GameInit.h\"",
                     "src/Codes/GameInit.h:1: game cycle Codes/GameInit -> MorvLib -> Codes/GameInit (Codes/GameInit -> "
                     "MorvLib at src/Codes/GameInit.h:1, MorvLib -> Codes/GameInit at src/MorvLib/Back.h:3)"}},
        PlantedCase{"angle-bracket back-include of the engine",
                    "engine/low/Clock.cpp",
                    "#include \"engine/low/Low.h\"\n#include <engine/high/Runner.h>\n",
                    {"engine/low/Clock.cpp:2: low (F0) may not use high (F1): includes <engine/high/Runner.h>",
                     "engine/high/High.cpp:1: module cycle high -> low -> high (high -> low at engine/high/High.cpp:1, "
                     "low -> high at engine/low/Clock.cpp:2)"}},
        PlantedCase{"another engine module's internals",
                    "engine/high/Reach.cpp",
                    "#include \"engine/low/Low.h\"\n#include \"engine/low/LowInternal.h\"\n",
                    {"engine/high/Reach.cpp:2: includes \"engine/low/LowInternal.h\", the internals of low: only low's "
                     "own files may include it"}},
        PlantedCase{"the engine's internals from game code",
                    "src/Codes/Modules/Reach.cpp",
                    "#include <engine/low/LowInternal.h>\n",
                    {"src/Codes/Modules/Reach.cpp:1: includes <engine/low/LowInternal.h>, the internals of low: only "
                     "low's own files may include it"}},
        PlantedCase{"game code including a scene builder",
                    "src/Codes/Levels/L001/Scene.cpp",
                    "#include \"scenes/L001.h\"\n",
                    {"src/Codes/Levels/L001/Scene.cpp:1: game code includes a scene builder \"scenes/L001.h\" (scenes/ "
                     "sit above the game)"}},
        PlantedCase{"a file no row holds",
                    "src/Stray/Stray.h",
                    "#pragma once\n",
                    {"src/Stray/Stray.h: no row of the \"Game floors\" table of docs/architecture.md holds it"}},
        PlantedCase{"a row without files",
                    "docs/architecture.md",
                    Replaced(Replaced(kTreeDoc, "F1   Codes/Modules", "F1   Codes/Modules  Codes/Ghost"),
                             "| `Codes/Modules` | F1 | systems |", "| `Codes/Modules` | F1 | systems |\n| `Codes/Ghost` | F1 | none |"),
                    {"docs/architecture.md:28: Codes/Ghost has a row but no file under src/Codes/Ghost"}}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

}  // namespace

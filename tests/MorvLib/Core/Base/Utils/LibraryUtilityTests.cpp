/*
 * Exercises the utilities for files, type registration, enums, meshes, processes and routines
 * through their real effects: files on disk, a child process and a stepped headless engine. File
 * tests work in a temporary directory of their own, which disappears with the object that made it.
 * The type registry and the URL handler outlive a single call, so the tests that change them also
 * reset them. Failures are checked as well, by exception, return value or captured log.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "MorvLib/Core/Base/Utils/AssemblyUtility.h"
#include "MorvLib/Core/Base/Utils/EnumUtility.h"
#include "MorvLib/Core/Base/Utils/FileUtility.h"
#include "MorvLib/Core/Base/Utils/MeshUtility.h"
#include "MorvLib/Core/Base/Utils/ProcessUtility.h"
#include "MorvLib/Core/Base/Utils/RoutineUtility.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"

using namespace MorvLib::Core::Base::Utils;
namespace fs = std::filesystem;

namespace {
// A fresh directory under the system's temporary folder, removed at the end.
class TempTree {
public:
    TempTree() {
        static int counter = 0;
        // The process id separates test programs running at the same time, and the counter
        // separates trees within one program.
        root_ = fs::temp_directory_path() /
                ("moments-fileutil-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(root_);
    }
    ~TempTree() {
        // With an error code, remove_all reports file system errors without throwing; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path operator/(const std::string& rel) const { return root_ / rel; }
    const fs::path& root() const { return root_; }
    // Parent directories come first because a file stream does not create them. The temporary
    // stream closes at the end of its statement, so the content is written out before the caller
    // goes on.
    void File(const std::string& rel, const std::string& content = "x") const {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << content;
    }

private:
    fs::path root_;
};

// Relative paths with forward slashes keep the expectations independent of the temporary
// directory's name and of the platform's separator.
std::string Rel(const fs::path& root, const std::string& p) { return fs::relative(p, root).generic_string(); }
}  // namespace

TEST(FileUtilityTest, ListsFilesBeforeSubdirectoriesByPattern) {
    TempTree t;
    t.File("b.txt");
    t.File("a.txt");
    t.File("c.png");
    t.File("sub/d.txt");
    t.File("sub/deeper/e.txt");
    t.File("another/f.txt");
    std::vector<std::string> rel;
    for (const auto& p : FileUtility::GetAllFiles(t.root().string(), "*.txt")) rel.push_back(Rel(t.root(), p));
    // Files come in name order, then the subdirectories in name order, each listed by the same
    // rule. Hence "another" precedes "sub", and "sub/d.txt" precedes "sub/deeper/e.txt".
    EXPECT_EQ(rel, (std::vector<std::string>{"a.txt", "b.txt", "another/f.txt", "sub/d.txt", "sub/deeper/e.txt"}));
    EXPECT_EQ(FileUtility::GetAllFiles(t.root().string()).size(), 6u);
    EXPECT_TRUE(FileUtility::MatchesPattern("level01.bytes", "level??.*"));
    // Each "?" takes exactly one character. After "level1" the second one would have to take the
    // dot, leaving none for the literal dot in the pattern.
    EXPECT_FALSE(FileUtility::MatchesPattern("level1.bytes", "level??.*"));
    // Listing a missing directory throws, whereas cleaning, copying or renaming in one quietly
    // does nothing, as the next tests show.
    EXPECT_THROW(FileUtility::GetAllFiles((t / "missing").string()), fs::filesystem_error);
}

TEST(FileUtilityTest, CleanDirectoryEmptiesButKeepsIt) {
    TempTree t;
    t.File("keep/a.txt");
    t.File("keep/sub/b.txt");
    FileUtility::CleanDirectory((t / "keep").string());
    EXPECT_TRUE(fs::is_directory(t / "keep"));
    EXPECT_TRUE(fs::is_empty(t / "keep"));
    FileUtility::CleanDirectory((t / "missing").string());  // nothing
    EXPECT_FALSE(fs::exists(t / "missing"));
}

TEST(FileUtilityTest, CopyDirectoryRefusesTargetsThatStartWithTheSource) {
    TempTree t;
    t.File("a/one.txt", "1");
    t.File("a/sub/two.txt", "2");
    t.File("copy/one.txt", "old");
    // The refusal rests on the text of the path: "ab" is a sibling of "a", yet it starts with the
    // same characters, and "A/x" shows that case is ignored.
    for (const char* target : {"a/inner", "ab", "A/x"}) {
        try {
            FileUtility::CopyDirectory((t / "a").string(), (t / target).string());
            // ADD_FAILURE records the failure without leaving the loop, so the remaining targets
            // are still tried.
            ADD_FAILURE() << target << " was not refused";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Parent directories cannot be copied to child directories");
        }
    }
    // The refusal comes before anything is created.
    EXPECT_FALSE(fs::exists(t / "ab"));

    // The target already exists, so this copy merges: files of the same name are replaced and
    // missing subdirectories are added.
    FileUtility::CopyDirectory((t / "a").string(), (t / "copy").string());
    std::ifstream one(t / "copy/one.txt");
    std::string content;
    one >> content;
    EXPECT_EQ(content, "1");  // overwritten
    EXPECT_TRUE(fs::exists(t / "copy/sub/two.txt"));
    FileUtility::CopyDirectory((t / "missing").string(), (t / "other").string());  // no source: nothing
    EXPECT_FALSE(fs::exists(t / "other"));
}

TEST(FileUtilityTest, ReplaceExtensionNameChangesOnlyTheEnding) {
    TempTree t;
    t.File("notes.txt");
    // The extension occurs here in the middle of the name, where a plain text replacement would
    // change it too.
    t.File("notes.txt.old");
    t.File("d.txt/b.txt");
    FileUtility::ReplaceExtensionName(t.root().string(), ".txt", ".bak");
    EXPECT_TRUE(fs::exists(t / "notes.bak"));
    EXPECT_FALSE(fs::exists(t / "notes.txt"));
    EXPECT_TRUE(fs::exists(t / "notes.txt.old"));
    EXPECT_TRUE(fs::exists(t / "d.txt/b.bak"));  // the directory keeps its name

    // Renaming x.txt would hit the existing x.bak. On POSIX systems std::filesystem::rename alone
    // would replace that file silently, so the clash has to surface as an exception.
    t.File("x.txt", "new");
    t.File("x.bak", "kept");
    EXPECT_THROW(FileUtility::ReplaceExtensionName(t.root().string(), ".txt", ".bak"), fs::filesystem_error);
    std::ifstream kept(t / "x.bak");
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "kept");  // nothing overwritten
    FileUtility::ReplaceExtensionName((t / "missing").string(), ".a", ".b");
}

namespace {
// These types are empty because only their identity counts: the markers select entries, and the
// others are the classes being registered.
struct GenerateMarker {};
struct OtherMarker {};
struct ToolA {};
struct ToolB {};
struct Hidden {};
}  // namespace

TEST(AssemblyUtilityTest, RegistryStandsInForReflection) {
    // Entries registered earlier in the same program would change the counts below.
    AssemblyUtility::Clear();
    // Each further entry misses the query in one respect: ToolB has another marker, Hidden is not
    // public, and Editor.ToolB belongs to another module. A single result therefore proves all
    // three filters.
    AssemblyUtility::Register<ToolA, GenerateMarker>("Tools.ToolA");
    AssemblyUtility::Register<ToolB, OtherMarker>("Tools.ToolB");
    AssemblyUtility::Register<Hidden, GenerateMarker>("Tools.Hidden", AssemblyUtility::kMainAssemblyName, false);
    AssemblyUtility::Register<ToolB, GenerateMarker>("Editor.ToolB", "editor");

    auto types = AssemblyUtility::GetTypes<GenerateMarker>();
    ASSERT_EQ(types.size(), 1u);  // public, carrying the marker, in the main module
    EXPECT_EQ(types[0].fullName, "Tools.ToolA");
    EXPECT_EQ(types[0].type, std::type_index(typeid(ToolA)));
    auto labelled = AssemblyUtility::GetGenerateClassTypes<GenerateMarker>("editor");
    ASSERT_EQ(labelled.size(), 1u);
    EXPECT_EQ(labelled[0].first, "Editor.ToolB");

    auto all = AssemblyUtility::GetAssemblyTypes({AssemblyUtility::kMainAssemblyName, "editor"});
    // This listing ignores marker and visibility, so all four entries appear, Hidden included.
    EXPECT_EQ(all.size(), 4u);
    // Registering a name twice is accepted; the clash is reported only when the module's types are
    // collected.
    AssemblyUtility::Register<ToolA>("Tools.ToolB");
    EXPECT_THROW(AssemblyUtility::GetAssemblyTypes({AssemblyUtility::kMainAssemblyName}), std::invalid_argument);
    AssemblyUtility::Clear();
}

namespace {
enum class Mood { Calm, Happy, Angry };
ENGINE_ENUM_NAMES(Mood, "Calm", "Happy", "Angry")
enum class Signed { Low = -2, Zero = 0, High = 5 };
ENGINE_ENUM_NAME_PAIRS(Signed, {Signed::Low, "Low"}, {Signed::Zero, "Zero"}, {Signed::High, "High"})
}  // namespace

TEST(EnumUtilityTest, PositionsAndNames) {
    EXPECT_EQ(EnumUtility<Mood>::EnumIndex(0), 0);
    EXPECT_EQ(EnumUtility<Mood>::EnumIndex(2), 2);
    EXPECT_EQ(EnumUtility<Mood>::EnumIndex(7), -1);
    EXPECT_EQ(EnumUtility<Mood>::FromString("Angry"), Mood::Angry);
    EXPECT_EQ(EnumUtility<Mood>::FromString("angry"), Mood::Calm);  // exact names only; else zero
    EXPECT_EQ(EnumUtility<Mood>::FromString("2"), Mood::Calm);

    // The positions follow an unsigned ordering, 0, 5, -2, because a negative number read as
    // unsigned is very large. The order of this list is not what decides them.
    EnumUtility<Signed>::SetValues({Signed::Low, Signed::Zero, Signed::High});
    EXPECT_EQ(EnumUtility<Signed>::EnumIndex(0), 0);  // negative values come last
    EXPECT_EQ(EnumUtility<Signed>::EnumIndex(5), 1);
    EXPECT_EQ(EnumUtility<Signed>::EnumIndex(-2), 2);
    EXPECT_EQ(EnumUtility<Signed>::FromString("Low"), Signed::Low);
}

TEST(MeshUtilityTest, GenerateQuadCorners) {
    // The second argument is the pivot, subtracted from each corner of a 2 by 1 rectangle at the
    // origin: x runs from 0 - 1 to 2 - 1, y from 0 - 0.5 to 1 - 0.5, and z is -3. The 9 has no
    // effect.
    auto mesh = MeshUtility::GenerateQuad({2, 1, 9}, {1, 0.5f, 3});
    ASSERT_EQ(mesh->vertexCount(), 4);
    const auto& v = mesh->vertices();
    EXPECT_EQ(v[0], engine::Vector3(-1, 0.5f, -3));  // top-left
    EXPECT_EQ(v[1], engine::Vector3(1, 0.5f, -3));   // top-right
    EXPECT_EQ(v[2], engine::Vector3(1, -0.5f, -3));  // bottom-right
    EXPECT_EQ(v[3], engine::Vector3(-1, -0.5f, -3));
    EXPECT_EQ(mesh->uv(), (std::vector<engine::Vector2>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    // The triangles share the diagonal from 0 to 2 and run round in the same direction, so both
    // face the same side. Reversing one would turn it away.
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    ASSERT_EQ(mesh->colors().size(), 4u);
    EXPECT_EQ(mesh->colors()[2], engine::Color::white());
    EXPECT_EQ(mesh->bounds().center, engine::Vector3(0, 0, -3));
}

namespace {
// Polls for up to 500 * 10 ms, about five seconds, because the started program runs on its own and
// its file may appear only after Run has returned.
bool WaitFor(const fs::path& p) {
    for (int i = 0; i < 500; ++i) {
        if (fs::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
}  // namespace

TEST(ProcessUtilityTest, RunPassesArgumentsWithoutAShell) {
    if (!fs::exists("/usr/bin/touch")) GTEST_SKIP() << "no /usr/bin/touch";
    TempTree t;
    // A shell would split this at the blanks and ";" and expand "$(x)"; the program gets it whole.
    fs::path odd = t / "a; b $(x)";
    ASSERT_TRUE(ProcessUtility::Run("/usr/bin/touch", {odd.string()}));
    EXPECT_TRUE(WaitFor(odd));
    // A name split at the blank would have left a file called "a".
    EXPECT_FALSE(fs::exists(t / "a"));

    engine::LogCapture log;
    EXPECT_FALSE(ProcessUtility::Run((t / "no-such-program").string()));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no-such-program"));
}

TEST(ProcessUtilityTest, OpenTakesOnlyWebAndFileUrls) {
    std::vector<std::string> opened;
    // The handler records the address instead of opening anything. It holds a reference to a local
    // list, so it has to be removed before the test ends.
    engine::Process::SetURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    engine::LogCapture log;
    EXPECT_TRUE(ProcessUtility::Open("https://example.org/page"));
    EXPECT_TRUE(ProcessUtility::Open("HTTP://example.org"));
    EXPECT_TRUE(ProcessUtility::Open("file:///tmp/readme.txt"));
    // Refused are a bare path or file name, other schemes, an address with nothing after the
    // scheme, and one containing a line break. Each leaves one error in the log, which makes the
    // six counted below.
    for (const char* refused : {"/usr/bin/xterm", "javascript:alert(1)", "ftp://host/x", "https://", "https://a\nb",
                                "run.bat"})
        EXPECT_FALSE(ProcessUtility::Open(refused)) << refused;
    engine::Process::SetURLHandler({});
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 6u);
}

namespace {
class EndOfFrameProbe : public engine::Component {
public:
    // Not owned. It must be set before the first frame, because the routine uses it without a
    // check.
    std::vector<std::string>* trace = nullptr;
    void Start() override { engine::StartRoutine(*this, Run()); }
    void LateUpdate() override {
        if (trace) trace->push_back("late");
    }
    engine::Routine Run() {
        trace->push_back("start");
        co_await RoutineUtility::EndOfFrame;
        trace->push_back("end of frame");
    }
};
}  // namespace

TEST(RoutineUtilityTest, SharedEndOfFrameWait) {
    engine::HeadlessEngine e;
    std::vector<std::string> trace;
    auto& probe = engine::GameObject::Create("Probe").AddComponent<EndOfFrameProbe>();
    probe.trace = &trace;
    e.step(1);
    // Start and the routine's first part run before LateUpdate in the same frame, and the wait
    // resumes after it, so a single step yields all three entries.
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "late", "end of frame"}));
}

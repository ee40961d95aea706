/*
 * Exercises the static Resources registry and the StreamingAssets file reader against real files
 * in a temporary folder made fresh for each test. Assets reach the registry either by Register or
 * from a file root, where a loader turns file bytes into the requested type. Bad input is expected
 * to give a null asset or a failed FetchResult, and several tests also check the logged text
 * through LogCapture. Asynchronous requests from both classes finish in Resources::PumpAsync, so
 * nothing completes until a test pumps. Registry and folder path are shared by the whole process,
 * which is why the fixture resets them around each test.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/StreamingAssets.h"

namespace fs = std::filesystem;
using engine::Asset;
using engine::FetchResult;
using engine::JsonAsset;
using engine::LogCapture;
using engine::LogType;
using engine::Resources;
using engine::StreamingAssets;
using engine::TextAsset;

namespace {

// Stands in for a data asset. Some tests register instances by hand; another builds them from JSON
// with a loader.
struct TableList : Asset {
    std::vector<std::string> dataTableNames;
};
struct Sprite : Asset {
    int width = 0;
};

// Gives each test its own folder and an empty registry. A test that sets a StreamingAssets path
// need not restore it, since TearDown does.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing Xs in place, so it needs a writable buffer and the
        // finished name is read back from the same string.
        std::string pattern = (fs::temp_directory_path() / "resources-XXXXXX").string();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with an empty
        // dir_.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Resources::Clear();
        Resources::PumpAsync();  // nothing left over from another test
    }
    void TearDown() override {
        // Pumping comes before Clear so that whatever a late completion loads or registers is
        // cleared too. The test body's locals are already gone here, so a test whose callbacks
        // capture them by reference must pump before it returns.
        Resources::PumpAsync();
        Resources::Clear();
        StreamingAssets::ResetPath();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        fs::remove_all(dir_, ec);
    }

    // Makes the parent folders first, so tests can write nested names directly. Binary mode and
    // the explicit length keep NUL bytes and byte order marks exactly as given.
    static void Write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path dir_;
};

TEST_F(ResourcesTest, LoadByNameIsTypedAndMissingOrWrongTypeGivesNull) {
    auto tables = std::make_shared<TableList>();
    tables->dataTableNames = {"level_tblevelconfig"};
    Resources::Register("DataTableConfig", tables);
    // No name is set on this Sprite, so the registry fills in the last part of the path:
    // "BuildVersionConfigs/AndroidBuildVersionConfig" gives "AndroidBuildVersionConfig".
    Resources::Register("BuildVersionConfigs/AndroidBuildVersionConfig", std::make_shared<Sprite>());

    EXPECT_EQ(Resources::Load<TableList>("DataTableConfig"), tables);
    // Asking for the base type finds the derived asset, and comparing shared_ptrs checks that it
    // is the same object and not an equal copy.
    EXPECT_EQ(Resources::Load<Asset>("DataTableConfig"), tables);
    EXPECT_EQ(tables->name, "DataTableConfig");
    EXPECT_EQ(Resources::Load<Sprite>("BuildVersionConfigs/AndroidBuildVersionConfig")->name,
              "AndroidBuildVersionConfig");

    // The name exists but holds a TableList, so a request for an unrelated type gives null instead
    // of a bad cast.
    EXPECT_EQ(Resources::Load<Sprite>("DataTableConfig"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("DataTableConfig"), nullptr);
    EXPECT_EQ(Resources::Load<TableList>("datatableconfig"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(Resources::Load<TableList>("Missing"), nullptr);

    auto named = std::make_shared<Sprite>();
    // A name set before registration is kept; the path fills in an empty one.
    named->name = "own name";
    Resources::Register("Path/To", named);
    EXPECT_EQ(named->name, "own name");

    auto replacement = std::make_shared<TableList>();
    // Registering a taken name replaces its asset. Unregister then leaves the name empty: the
    // first TableList does not come back.
    Resources::Register("DataTableConfig", replacement);
    EXPECT_EQ(Resources::Load<TableList>("DataTableConfig"), replacement);
    Resources::Unregister("DataTableConfig");
    EXPECT_EQ(Resources::Load<TableList>("DataTableConfig"), nullptr);
}

TEST_F(ResourcesTest, LoadAllListsTheLoadedAssetsOfOneTypeInNameOrder) {
    // Registered as b and then a, so the expected {a, b} can come from sorting by name but not
    // from registration order.
    auto b = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>();
    Resources::Register("b", b);
    Resources::Register("a", a);
    Resources::Register("t", std::make_shared<TableList>());
    Write(dir_ / "c.txt", "text");
    Resources::AddFileRoot(dir_);

    EXPECT_EQ(Resources::LoadAll<Sprite>(), (std::vector<std::shared_ptr<Sprite>>{a, b}));
    EXPECT_TRUE(Resources::LoadAll<TextAsset>().empty()) << "a file counts once it is loaded";
    auto c = Resources::Load<TextAsset>("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Resources::FindObjectsOfTypeAll<TextAsset>(), (std::vector<std::shared_ptr<TextAsset>>{c}));
    // The four are a, b, t and the text asset c that was loaded from its file just above.
    EXPECT_EQ(Resources::LoadAll<Asset>().size(), 4u);
}

TEST_F(ResourcesTest, FileRootsServeNamesWithNothingRegistered) {
    fs::path first = dir_ / "first", second = dir_ / "second";
    // The first three bytes are a UTF-8 byte order mark. The same name exists under both roots
    // with different content, which shows which root was used.
    Write(first / "DataTableConfig.json", "\xEF\xBB\xBF{\"dataTableNames\": [\"level_tblevelconfig\"]}");
    Write(second / "DataTableConfig.json", "{\"dataTableNames\": []}");
    Write(second / "Notes/readme.txt", "hello");
    // The length is passed because the data starts with a NUL; built from the bare literal, the
    // string would be empty.
    Write(second / "blob.bytes", std::string("\0\1\2\xff", 4));
    // Creates a directory called folder.json, so a lookup that tested for existence alone would
    // take it for the file behind "folder".
    Write(second / "folder.json/x.txt", "a folder named like a file");
    Resources::AddFileRoot(first);
    Resources::AddFileRoot(second);

    auto text = Resources::Load<TextAsset>("DataTableConfig");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "{\"dataTableNames\": [\"level_tblevelconfig\"]}") << "the first root wins, no BOM";
    // bytes() keeps the raw file, including the three mark bytes that text() leaves out.
    EXPECT_EQ(text->bytes().size(), text->text().size() + 3);
    EXPECT_EQ(text->source(), first / "DataTableConfig.json");
    EXPECT_EQ(text->name, "DataTableConfig");
    EXPECT_EQ(Resources::Load<TextAsset>("DataTableConfig"), text) << "a second load gives the same object";
    EXPECT_EQ(Resources::Load<Asset>("DataTableConfig"), text);

    // The name is already loaded as a TextAsset, yet a request for another type still reads the
    // file and gives a JsonAsset. An earlier load must not block a later one of a different type.
    auto json = Resources::Load<JsonAsset>("DataTableConfig");
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->data["dataTableNames"][0], "level_tblevelconfig");

    EXPECT_EQ(Resources::Load<TextAsset>("Notes/readme")->text(), "hello");
    auto blob = Resources::Load<TextAsset>("blob");
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(blob->bytes().begin(), blob->bytes().end()),
              (std::vector<std::uint8_t>{0, 1, 2, 0xff}));
    EXPECT_EQ(Resources::Load<TextAsset>("folder"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Notes/missing"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("DataTableConfig"), nullptr) << "no loader makes a Sprite from a file";

    // A registration hides the file.
    auto registered = std::make_shared<TextAsset>("registered");
    // The file was loaded under this name earlier in the test, so the registration has to win over
    // that result as well as over the file on disk.
    Resources::Register("Notes/readme", registered);
    EXPECT_EQ(Resources::Load<TextAsset>("Notes/readme"), registered);
}

TEST_F(ResourcesTest, TypeLoadersMakeDataAssetsAndReportBadFilesByName) {
    // The loader receives parsed JSON and fills in just the data. It leaves the name alone, so the
    // name checked below comes from the load itself.
    Resources::AddJsonLoader<TableList>([](const nlohmann::json& value) {
        auto asset = std::make_shared<TableList>();
        // at() throws when the member is absent, whereas operator[] on a const value has no
        // defined result for a missing key. The NoMember case depends on that exception.
        asset->dataTableNames = value.at("dataTableNames").get<std::vector<std::string>>();
        return asset;
    });
    Write(dir_ / "DataTableConfig.json", R"({"dataTableNames": ["level_tblevelconfig", "figid_tbfigidtoy"]})");
    Write(dir_ / "NotJson.json", "{\"dataTableNames\": [");
    Write(dir_ / "NoMember.json", "{\"tables\": []}");
    Resources::AddFileRoot(dir_);

    auto config = Resources::Load<TableList>("DataTableConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->dataTableNames, (std::vector<std::string>{"level_tblevelconfig", "figid_tbfigidtoy"}));
    EXPECT_EQ(config->name, "DataTableConfig");
    // The loader would build a new object on each call, so getting the same pointer shows that the
    // second load did not run it again.
    EXPECT_EQ(Resources::Load<TableList>("DataTableConfig"), config);

    // Capturing starts before the failing loads, because the checks look for messages those loads
    // write.
    LogCapture log;
    EXPECT_EQ(Resources::Load<TableList>("NotJson"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, (dir_ / "NotJson.json").string() + " is not valid JSON"));
    EXPECT_EQ(Resources::Load<JsonAsset>("NotJson"), nullptr);
    EXPECT_NE(Resources::Load<TextAsset>("NotJson"), nullptr) << "still readable as text";
    EXPECT_EQ(Resources::Load<TableList>("NoMember"), nullptr);
    // An exception from a loader becomes a logged error made of the file's path, a colon and the
    // exception text. The next check finds the missing member's name in that text.
    EXPECT_TRUE(log.Contains(LogType::Error, (dir_ / "NoMember.json").string() + ": "));
    EXPECT_TRUE(log.Contains(LogType::Error, "dataTableNames"));

    // A type loader works on the raw file instead of parsed JSON. The width is the byte count, so
    // "12345" gives 5, while the content "throw" drives the exception path.
    Resources::AddTypeLoader<Sprite>([](const TextAsset& file) -> std::shared_ptr<Sprite> {
        if (file.text() == "throw") throw std::runtime_error("bad sprite header");
        auto sprite = std::make_shared<Sprite>();
        sprite->width = static_cast<int>(file.bytes().size());
        return sprite;
    });
    Write(dir_ / "icon.bytes", "12345");
    Write(dir_ / "broken.bytes", "throw");
    EXPECT_EQ(Resources::Load<Sprite>("icon")->width, 5);
    EXPECT_EQ(Resources::Load<Sprite>("broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, (dir_ / "broken.bytes").string() + ": bad sprite header"));
}

TEST_F(ResourcesTest, NamesThatLeaveTheFileRootsAreRefused) {
    // The root is one level below dir_, so secret.txt is a real file just outside it. A null
    // result therefore means the name was turned down, not that there was nothing to read.
    fs::path root = dir_ / "root";
    Write(dir_ / "secret.txt", "outside");
    Write(root / "inside.txt", "inside");
    Resources::AddFileRoot(root);

    LogCapture log;
    // The second name shrinks to "../secret" once "sub/.." cancels out. The third is absolute, and
    // std::filesystem drops the left side when an absolute path is joined with /, so joining it to
    // the root would not keep it inside.
    const std::vector<std::string> names = {"../secret", "sub/../../secret", (dir_ / "secret").string()};
    for (const std::string& name : names) {
        EXPECT_EQ(Resources::Load<TextAsset>(name), nullptr) << name;
        EXPECT_TRUE(log.Contains(LogType::Error, "refused the resource name \"" + name + "\"")) << name;
    }
    // No "sub" folder exists, so the ".." has to be resolved in the name before the file is
    // opened; the system would fail on the missing folder.
    EXPECT_EQ(Resources::Load<TextAsset>("sub/../inside")->text(), "inside") << "staying inside is fine";
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnlyAtThePump) {
    auto sprite = std::make_shared<Sprite>();
    Resources::Register("Sprite", sprite);

    auto request = Resources::LoadAsync<Sprite>("Sprite");
    auto missing = Resources::LoadAsync<Sprite>("Missing");
    // The name is registered but as a Sprite, so this request has to complete with null, just as
    // the unknown name does.
    auto wrongType = Resources::LoadAsync<TableList>("Sprite");
    int calls = 0;
    // The callback reads the request's own asset, which checks that the result is stored before
    // callbacks run.
    request.OnCompleted([&] {
        ++calls;
        EXPECT_EQ(request.asset(), sprite);
    });
    EXPECT_FALSE(request.isDone());
    EXPECT_FALSE(request.operation()->isDone());
    EXPECT_EQ(request.asset(), nullptr);
    EXPECT_EQ(calls, 0);

    Resources::PumpAsync();
    EXPECT_TRUE(request.isDone());
    EXPECT_TRUE(request.operation()->isDone());
    EXPECT_EQ(request.asset(), sprite);
    EXPECT_EQ(calls, 1);
    // A request that finds nothing still completes. Callers tell it from a pending one by
    // isDone(), since asset() is null in both cases.
    EXPECT_TRUE(missing.isDone());
    EXPECT_EQ(missing.asset(), nullptr);
    EXPECT_EQ(wrongType.asset(), nullptr);

    bool late = false;
    request.OnCompleted([&] { late = true; });
    EXPECT_TRUE(late) << "a callback added after completion runs at once";
    // A further pump must not repeat the callback of a finished request, so the count stays at 1.
    Resources::PumpAsync();
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourcesTest, WorkStartedByACompletionWaitsForTheNextPump) {
    Resources::Register("a", std::make_shared<Sprite>());
    // Declared before the callback that assigns to it, and it must outlive the pump because the
    // lambda holds it by reference.
    engine::ResourceRequest<Sprite> second;
    auto first = Resources::LoadAsync<Sprite>("a");
    // The new request is queued while the pump is running. If the pump took it in the same pass, a
    // callback that keeps starting loads could hold the pump forever.
    first.OnCompleted([&] { second = Resources::LoadAsync<Sprite>("a"); });
    Resources::PumpAsync();
    EXPECT_TRUE(first.isDone());
    EXPECT_FALSE(second.isDone());
    EXPECT_EQ(Resources::PendingAsyncCount(), 1u);
    Resources::PumpAsync();
    EXPECT_TRUE(second.isDone());
}

TEST_F(ResourcesTest, AThrowingCallbackIsLoggedAndTheOtherOperationsStillComplete) {
    Resources::Register("a", std::make_shared<Sprite>());
    auto first = Resources::LoadAsync<Sprite>("a");
    auto second = Resources::LoadAsync<Sprite>("a");
    // Added to the first request, so the exception comes before the second is reached and would
    // leave it pending if it escaped the pump.
    first.OnCompleted([] { throw std::runtime_error("callback failed"); });
    LogCapture log;
    Resources::PumpAsync();
    EXPECT_TRUE(log.Contains(LogType::Exception, "callback failed"));
    EXPECT_TRUE(second.isDone());
}

TEST_F(ResourcesTest, FetchReadsFilesOfTheStreamingAssetsFolder) {
    fs::path folder = dir_ / "StreamingAssets";
    // The explicit length of 4 keeps the NUL in second place and the two letters after it.
    Write(folder / "Datatable/GenerateDatas/bytes/level_tblevelconfig.bytes", std::string("\x03\0ab", 4));
    Write(folder / "Audio/SoundbanksInfo.xml", "\xEF\xBB\xBF<SoundBanksInfo/>");
    Write(folder / "empty.bytes", "");
    StreamingAssets::SetPath(folder);
    EXPECT_EQ(StreamingAssets::Path(), folder);

    FetchResult table = StreamingAssets::Fetch("Datatable/GenerateDatas/bytes/level_tblevelconfig.bytes");
    EXPECT_TRUE(table.success);
    EXPECT_EQ(table.error, "");
    EXPECT_EQ(table.bytes, (std::vector<std::uint8_t>{3, 0, 'a', 'b'}));
    EXPECT_EQ(table.path, folder / "Datatable/GenerateDatas/bytes/level_tblevelconfig.bytes");

    // The "." segment drops out of the path, so this names the same file as
    // "Audio/SoundbanksInfo.xml".
    FetchResult xml = StreamingAssets::Fetch("Audio/./SoundbanksInfo.xml");
    EXPECT_TRUE(xml.success);
    EXPECT_EQ(xml.text(), "<SoundBanksInfo/>");

    FetchResult empty = StreamingAssets::Fetch("empty.bytes");
    // An empty file is a success with no bytes, so callers must test success and not whether bytes
    // is empty.
    EXPECT_TRUE(empty.success);
    EXPECT_TRUE(empty.bytes.empty());

    StreamingAssets::ResetPath();
    EXPECT_EQ(StreamingAssets::Path().filename(), "StreamingAssets");
    EXPECT_EQ(StreamingAssets::Path().parent_path(), StreamingAssets::ExecutableDir());
    // Compares the folders on disk rather than their spelling. The link /proc/self/exe is Linux's
    // own record of the running program.
    EXPECT_TRUE(fs::equivalent(StreamingAssets::ExecutableDir(), fs::read_symlink("/proc/self/exe").parent_path()));
}

// One row of the failure table. The expected error is searched for inside the actual one, so it
// may be a fragment.
struct FetchFailure {
    std::string path;
    std::string error;  // the expected error; {folder} stands for the folder
};

TEST_F(ResourcesTest, FetchFailuresAndRefusedPathsSayWhatIsWrong) {
    fs::path folder = dir_ / "StreamingAssets";
    // The file really exists beside the folder, so a row that climbs out would find something to
    // read if it were not refused.
    Write(dir_ / "outside.txt", "must not be read");
    Write(folder / "Audio/x.txt", "x");
    StreamingAssets::SetPath(folder);
    const std::string f = folder.string();
    // The rows cover a missing file, a folder, climbing out directly and through a subfolder, an
    // absolute path, an empty one, and "Audio/..", which shrinks to the folder itself. The last
    // row needs its length: 5 characters, the NUL and 17 more make 23, and without it the string
    // would end at "x.txt".
    const std::vector<FetchFailure> cases = {
        {"Datatable/missing.bytes", "file not found: " + f + "/Datatable/missing.bytes"},
        {"Audio", "cannot read " + f + "/Audio: not a regular file"},
        {"../outside.txt", "refused path \"../outside.txt\": path climbs out of its folder"},
        {"Audio/../../outside.txt", "refused path \"Audio/../../outside.txt\": path climbs out of its folder"},
        {(dir_ / "outside.txt").string(), "refused path \"" + (dir_ / "outside.txt").string() + "\": absolute path"},
        {"", "refused path \"\": empty path"},
        {"Audio/..", "refused path \"Audio/..\": path names the folder itself"},
        {std::string("x.txt\0../../outside.txt", 23), "path holds a NUL byte"},
    };
    for (const auto& c : cases) {
        FetchResult result = StreamingAssets::Fetch(c.path);
        EXPECT_FALSE(result.success) << c.path;
        EXPECT_TRUE(result.bytes.empty()) << c.path;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.path << " gave: " << result.error;
    }
}

TEST_F(ResourcesTest, FetchAsyncCompletesAtThePump) {
    fs::path folder = dir_ / "StreamingAssets";
    Write(folder / "a.bytes", "abc");
    StreamingAssets::SetPath(folder);

    auto found = StreamingAssets::FetchAsync("a.bytes");
    auto missing = StreamingAssets::FetchAsync("b.bytes");
    // Even a refused path gives back an operation; its failure shows up there after the pump
    // instead of being thrown at the caller.
    auto refused = StreamingAssets::FetchAsync("../a.bytes");
    bool completed = false;
    found.OnCompleted([&] { completed = true; });
    EXPECT_FALSE(found.isDone());
    EXPECT_FALSE(completed);

    Resources::PumpAsync();
    EXPECT_TRUE(completed);
    ASSERT_TRUE(found.isDone());
    EXPECT_TRUE(found.result().success);
    EXPECT_EQ(found.result().text(), "abc");
    EXPECT_FALSE(found.operation()->failed());
    EXPECT_TRUE(missing.isDone());
    EXPECT_FALSE(missing.result().success);
    // Compared whole, so the operation's error must match the message a direct Fetch gives for a
    // missing file.
    EXPECT_EQ(missing.operation()->error(), "file not found: " + (folder / "b.bytes").string());
    EXPECT_TRUE(refused.operation()->failed());
}

}  // namespace

namespace {

// Data assets that name other assets: a fighter's weapon, and chains that may loop.
struct WeaponConfig : Asset {
    int damage = 0;
};
// Holds a shared reference, so fighters that name the same weapon point to one object.
struct FighterConfig : Asset {
    std::shared_ptr<WeaponConfig> weapon;
};
// Two nodes pointing at each other would keep each other alive through their shared_ptrs, so a
// loop must be caught while loading.
struct ChainNode : Asset {
    std::shared_ptr<ChainNode> next;
};

TEST_F(ResourcesTest, DataAssetsResolveTheAssetsTheyNameWhenLoaded) {
    Resources::AddJsonLoader<WeaponConfig>([](const nlohmann::json& v) {
        auto w = std::make_shared<WeaponConfig>();
        w->damage = v.at("damage").get<int>();
        return w;
    });
    Resources::AddJsonLoader<FighterConfig>([](const nlohmann::json& v) {
        auto f = std::make_shared<FighterConfig>();
        // Loads the named asset from inside this loader, so the weapon is complete before the
        // fighter is. If the reference cannot be resolved, the fighter's load fails too.
        f->weapon = Resources::LoadReference<WeaponConfig>(v, "weapon");
        return f;
    });
    Resources::AddJsonLoader<ChainNode>([](const nlohmann::json& v) {
        auto n = std::make_shared<ChainNode>();
        // The member is optional: a node without it keeps a null next and ends the chain, as
        // Last.json does.
        if (v.contains("next")) n->next = Resources::LoadReference<ChainNode>(v, "next");
        return n;
    });
    fs::create_directories(dir_ / "Configs");
    Write(dir_ / "Configs" / "Sword.json", R"({"damage": 3})");
    Write(dir_ / "Configs" / "Knight.json", R"({"weapon": "Configs/Sword"})");
    Write(dir_ / "Configs" / "Squire.json", R"({"weapon": "Configs/Sword"})");
    Write(dir_ / "Configs" / "Ghost.json", R"({"weapon": "Configs/Spear"})");
    // Names a file that exists but describes a fighter. It has no "damage", so the WeaponConfig
    // loader cannot read it.
    Write(dir_ / "Configs" / "Mixed.json", R"({"weapon": "Configs/Knight"})");
    Write(dir_ / "Configs" / "Unarmed.json", R"({"weapon": 7})");
    // A names B and B names A. Loading A starts B, whose loader asks for A while A is still
    // unfinished, so the expected error is reported against B.json.
    Write(dir_ / "Configs" / "A.json", R"({"next": "Configs/B"})");
    Write(dir_ / "Configs" / "B.json", R"({"next": "Configs/A"})");
    Write(dir_ / "Configs" / "End.json", R"({"next": "Configs/Last"})");
    Write(dir_ / "Configs" / "Last.json", R"({})");
    Resources::AddFileRoot(dir_);

    auto knight = Resources::Load<FighterConfig>("Configs/Knight");
    ASSERT_NE(knight, nullptr);
    ASSERT_NE(knight->weapon, nullptr);
    EXPECT_EQ(knight->weapon->damage, 3);
    EXPECT_EQ(Resources::Load<FighterConfig>("Configs/Squire")->weapon, knight->weapon) << "one weapon asset, shared";
    ASSERT_NE(Resources::Load<ChainNode>("Configs/End"), nullptr);
    EXPECT_NE(Resources::Load<ChainNode>("Configs/End")->next, nullptr);

    // One failing load: chain picks ChainNode or FighterConfig as the type to ask for, and error
    // is the text expected after the "Resources: " prefix.
    struct Case {
        const char* name;
        bool chain;
        std::string error;
    };
    const std::string configs = (dir_ / "Configs").string() + "/";
    for (const Case& c : {Case{"Configs/Ghost", false,
                               configs + "Ghost.json: \"weapon\" refers to \"Configs/Spear\", which is missing"},
                          Case{"Configs/Mixed", false,
                               configs + "Mixed.json: \"weapon\" refers to \"Configs/Knight\", which is not one of the type asked for (or could not be read as one)"},
                          Case{"Configs/Unarmed", false, configs + "Unarmed.json: \"weapon\" must name an asset"},
                          Case{"Configs/A", true,
                               configs + "B.json: the references come back to \"Configs/A\", which is being loaded"}}) {
        // A new capture for each case, so a message from an earlier case cannot satisfy this one.
        LogCapture log;
        if (c.chain) {
            EXPECT_EQ(Resources::Load<ChainNode>(c.name), nullptr) << c.name;
        } else {
            EXPECT_EQ(Resources::Load<FighterConfig>(c.name), nullptr) << c.name;
        }
        EXPECT_TRUE(log.Contains(LogType::Error, "Resources: " + c.error)) << c.name;
    }
}

}  // namespace

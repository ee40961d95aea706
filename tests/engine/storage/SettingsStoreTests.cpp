#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/ioctl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogType;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        SettingsStore::CloseCurrent();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dbPath() const { return dir_ / "settings.db"; }

    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        for (auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) out.push_back(entry.path());
        }
        return out;
    }

    static std::string ReadBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteBytes(const fs::path& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Runs SQL on a database file with a connection of its own.
    static void Exec(const fs::path& file, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        std::string text = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << text;
    }

    fs::path dir_;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    {
        SettingsStore store(dir_);
        EXPECT_FALSE(store.inMemoryOnly());
        EXPECT_EQ(store.path(), dbPath());
        store.SetInt("setting_fullscreen", 1);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("setting_volume", 0.1f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("inf", std::numeric_limits<float>::infinity());
        store.SetString("setting_resolution", "1920x1080");
        store.SetString("LevelStatusMap", R"({"1":{"isStarted":true}})");
        EXPECT_TRUE(store.Save());
        store.SetString("unsaved_at_close", "kept");  // the close at quit saves it
    }
    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(store.GetInt("setting_fullscreen"), 1);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetFloat("setting_volume"), 0.1f);  // exactly the 32-bit value
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("setting_resolution"), "1920x1080");
    EXPECT_EQ(store.GetString("LevelStatusMap"), R"({"1":{"isStarted":true}})");
    EXPECT_EQ(store.GetString("unsaved_at_close"), "kept");
}

TEST_F(SettingsStoreTest, AGetOfAnotherKindOrAMissingKeyGivesTheDefault) {
    SettingsStore store(dir_);
    store.SetInt("i", 7);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    EXPECT_EQ(store.GetInt("i", 3), 7);
    EXPECT_EQ(store.GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", 3), 3);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_EQ(store.GetString("f"), "");
    EXPECT_EQ(store.GetInt("s"), 0);
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("s", "d"), "text");

    EXPECT_FALSE(store.HasKey("absent"));
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");
    EXPECT_FALSE(store.HasKey("absent")) << "a get must not create the key";

    // A set of another kind replaces the kind, also on disk.
    store.SetString("i", "now text");
    ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));
    SettingsStore::OpenCurrent(dir_);
    EXPECT_EQ(SettingsStore::Current().GetInt("i", -5), -5);
    EXPECT_EQ(SettingsStore::Current().GetString("i"), "now text");
}

TEST_F(SettingsStoreTest, DeleteAllThenSaveLeavesOnlyLaterWrites) {
    {
        SettingsStore store(dir_);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        ASSERT_TRUE(store.Save());
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("after", 9);
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(dir_);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_FALSE(store.HasKey("c"));
        EXPECT_EQ(store.GetInt("after"), 9);
        store.DeleteKey("after");
        store.SetInt("b", 5);
        store.DeleteKey("b");  // a set then a delete in one save leaves nothing
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(dir_);
    EXPECT_FALSE(store.HasKey("after"));
    EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(SettingsStoreTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'; DROP TABLE prefs; --",
        "x' OR '1'='1",
        "?1",
        "%_*",
        "",
        std::string("nul\0inside", 10),
        "nul",
        "ünïcødé 日本",
        "  spaced  ",
    };
    {
        SettingsStore store(dir_);
        for (size_t i = 0; i < keys.size(); ++i) store.SetString(keys[i], keys[(i + 1) % keys.size()]);
        store.SetInt("Robert'); DELETE FROM prefs;--", 42);
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store.HasKey(keys[i])) << i;
        EXPECT_EQ(store.GetString(keys[i]), keys[(i + 1) % keys.size()]) << i;
    }
    EXPECT_EQ(store.GetInt("Robert'); DELETE FROM prefs;--"), 42);
}

TEST_F(SettingsStoreTest, AProcessKilledBetweenSetAndSaveLeavesTheOldValue) {
    {
        SettingsStore store(dir_);
        store.SetInt("level", 1);
        store.SetString("name", "old");
        ASSERT_TRUE(store.Save());
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore store(dir_);
        store.SetInt("level", 2);
        store.SetString("name", "new");
        store.DeleteAll();
        store.SetInt("fresh", 1);
        _exit(store.GetInt("fresh") == 1 ? 0 : 3);  // no save, no close
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(store.GetInt("level"), 1);
    EXPECT_EQ(store.GetString("name"), "old");
    EXPECT_FALSE(store.HasKey("fresh"));
}

// Each save of the child writes every key with the same round number: a store that commits
// key by key would show mixed rounds after the kill.
TEST_F(SettingsStoreTest, AProcessKilledDuringSavesLeavesOneWholeSave) {
    constexpr int kKeys = 300;
    int saved[2];
    ASSERT_EQ(pipe(saved), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(saved[0]);
        SettingsStore store(dir_);
        for (int round = 1;; ++round) {
            if (round % 2 == 1) store.DeleteAll();
            store.SetString("round", std::to_string(round));
            for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), round);
            if (!store.Flush(std::chrono::seconds(10))) _exit(2);
            if (write(saved[1], "s", 1) != 1) _exit(1);
        }
    }
    close(saved[1]);
    // Let three saves land, then kill the child inside (most likely) the fourth.
    char byte;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(read(saved[0], &byte, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(saved[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_TRUE(MovedAside().empty());
    ASSERT_TRUE(store.HasKey("round"));
    int round = std::stoi(store.GetString("round"));
    EXPECT_GE(round, 3);
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.GetInt("key" + std::to_string(k), -1), round) << k;
}

std::string SettingsStoreTest_ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct BadFile {
    const char* label;
    // Makes the bad store file at the given path.
    void (*make)(const fs::path& file);
    const char* problem;  // a fragment of the error line
};
void PrintTo(const BadFile& file, std::ostream* os) { *os << file.label; }

void MakeGarbage(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 37 + 11) & 0xff));
}
void MakeOtherTable(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}
void MakeWrongColumns(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (k TEXT, v TEXT); INSERT INTO prefs VALUES ('a', 'b');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}
void MakeTruncated(const fs::path& file) {
    {
        SettingsStore store(file.parent_path());
        for (int i = 0; i < 2000; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    fs::resize_file(file, fs::file_size(file) / 2);
}

class SettingsStoreBadFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsStoreBadFileTest, IsMovedAsideWithAClearErrorAndAFreshStoreWorks) {
    GetParam().make(dbPath());
    const std::string original = ReadBytes(dbPath());
    ASSERT_FALSE(original.empty());

    {
        LogCapture log;
        SettingsStore store(dir_);
        auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_NE(errors[0].find(dbPath().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(GetParam().problem), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("moved it aside to"), std::string::npos) << errors[0];

        auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), original) << "the old store is kept byte for byte";
        EXPECT_NE(errors[0].find(moved[0].string()), std::string::npos) << errors[0];

        EXPECT_FALSE(store.inMemoryOnly());
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("a", 5);
        EXPECT_TRUE(store.Save());
    }
    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(store.GetInt("a"), 5);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsStoreBadFileTest,
                         ::testing::Values(BadFile{"Garbage", MakeGarbage, "file is not a database"},
                                           BadFile{"OtherTable", MakeOtherTable, "no table prefs"},
                                           BadFile{"WrongColumns", MakeWrongColumns, "wrong schema"},
                                           BadFile{"Truncated", MakeTruncated, "malformed"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SettingsStoreTest, ASecondBadFileKeepsTheFirstMovedAsideFile) {
    MakeGarbage(dbPath());
    { SettingsStore store(dir_); }
    WriteBytes(dbPath(), "second garbage file, long enough to not be an empty database............");
    {
        LogCapture log;
        SettingsStore store(dir_);
        EXPECT_EQ(log.Count(LogType::Error), 1u);
    }
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(moved[0]), ReadBytes(moved[1])};
    EXPECT_NE(contents[0], contents[1]);
}

TEST_F(SettingsStoreTest, AnEmptyFileIsANewStore) {
    WriteBytes(dbPath(), "");
    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SettingsStoreTest, UnreadableEntriesAreReportedAndTheRestIsKept) {
    { SettingsStore store(dir_); store.SetInt("good", 1); }
    Exec(dbPath(),
         "INSERT INTO prefs VALUES ('weird kind', 'bool', 1);"
         "INSERT INTO prefs VALUES ('text int', 'int', 'seven');"
         "INSERT INTO prefs VALUES ('huge int', 'int', 9000000000);");
    {
        LogCapture log;
        SettingsStore store(dir_);
        EXPECT_EQ(store.GetInt("good"), 1);
        EXPECT_FALSE(store.HasKey("weird kind"));
        EXPECT_FALSE(store.HasKey("text int"));
        EXPECT_FALSE(store.HasKey("huge int"));
        EXPECT_TRUE(log.Contains(LogType::Error, "\"weird kind\": unknown kind 'bool'"));
        EXPECT_TRUE(log.Contains(LogType::Error, "\"text int\""));
        EXPECT_TRUE(log.Contains(LogType::Error, "\"huge int\": an int entry out of range"));
        EXPECT_TRUE(log.Contains(LogType::Error, dbPath().string()));
        // Overwriting an unreadable entry replaces it.
        store.SetInt("text int", 7);
    }
    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("text int"), 7);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
}

TEST_F(SettingsStoreTest, AMissingDirectoryIsCreated) {
    fs::path nested = dir_ / "a" / "b" / "moments";
    {
        SettingsStore store(nested);
        store.SetInt("x", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "settings.db"));
    SettingsStore store(nested);
    EXPECT_EQ(store.GetInt("x"), 1);
}

// Holds the write lock of a store file, as another program writing to it would.
class OtherWriter {
public:
    explicit OtherWriter(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherWriter() { Release(); }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Another program holding the write lock once stalled every save for 2 s and lost the run's
// changes. Saves now return at once; the changes wait and are written when the lock is free.
TEST_F(SettingsStoreTest, ALockedStoreNeverStallsASaveAndItsChangesWaitForTheLock) {
    SettingsStore store(dir_);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush(std::chrono::seconds(5)));

    OtherWriter other(dbPath());
    LogCapture log;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        store.SetInt("a", 2 + i);
        store.SetString("progress" + std::to_string(i), "done");
        store.Save();
    }
    EXPECT_LT(SecondsSince(start), 0.5) << "a save waited for the lock";
    EXPECT_FALSE(store.Flush(std::chrono::milliseconds(600)));
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_FALSE(store.Save()) << "a save tells while the store cannot be written";
    EXPECT_TRUE(log.Contains(LogType::Warning, "the settings store " + dbPath().string() + " is locked by another program"));
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << "one line for the whole wait";

    other.Release();
    EXPECT_TRUE(store.Flush(std::chrono::seconds(10)));
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log.Contains(LogType::Info, "saved the waiting changes to " + dbPath().string()));
    EXPECT_EQ(log.Count(LogType::Error), 0u);

    SettingsStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("a"), 21);
    EXPECT_EQ(reopened.GetString("progress19"), "done");
}

TEST_F(SettingsStoreTest, AClosingStoreWaitsABoundedTimeAndNamesWhatItCouldNotSave) {
    {
        SettingsStore store(dir_);
        store.SetInt("kept", 1);
    }
    OtherWriter other(dbPath());
    LogCapture log;
    auto start = std::chrono::steady_clock::now();
    {
        SettingsStore store(dir_);
        store.SetCloseWait(std::chrono::milliseconds(300));
        store.SetInt("level_10001", 1);
        store.DeleteKey("kept");
    }
    EXPECT_LT(SecondsSince(start), 2.5);
    EXPECT_TRUE(log.Contains(LogType::Error, "could not save 2 changes (\"kept\", \"level_10001\") to " +
                                                 dbPath().string() + " before closing"))
        << (log.Texts(LogType::Error).empty() ? "" : log.Texts(LogType::Error).back());
    other.Release();
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("kept"), 1) << "the old value stays";
}

// Where the primary-key index's one leaf page starts in the file.
size_t KeyIndexPage(const fs::path& file, std::string& bytes) {
    int page = 0, pageSize = 0;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                           "WHERE name = 'sqlite_autoindex_prefs_1'", -1, &stmt, nullptr);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    page = sqlite3_column_int(stmt, 0);
    pageSize = sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    bytes = SettingsStoreTest_ReadBytes(file);
    const size_t base = static_cast<size_t>(page - 1) * static_cast<size_t>(pageSize);
    EXPECT_EQ(static_cast<unsigned char>(bytes[base]), 0x0A) << "an index leaf page";
    return base;
}

// Writes the bytes back with the file's change counter moved on, as a writer would, so that a
// connection kept open reads the pages again.
void WriteChanged(const fs::path& file, std::string& bytes) {
    bytes[27] = static_cast<char>(bytes[27] + 1);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Renames one key in the primary-key index only (same length, same order): the file's structure
// is sound, so PRAGMA quick_check passes, but a lookup of that key misses its row: deletes leave
// it and a new value of it is a second row.
void MisnameIndexedKey(const fs::path& file, const std::string& key, const std::string& in) {
    ASSERT_EQ(key.size(), in.size());
    std::string bytes;
    const size_t base = KeyIndexPage(file, bytes);
    const size_t at = bytes.find(key, base);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, key.size(), in);
    WriteChanged(file, bytes);
}

// Makes the file damaged: the key of the primary-key index's one entry claims more bytes than
// its record holds. Every write that looks a key up in the index then fails with "database disk
// image is malformed".
void DamageKeyIndex(const fs::path& file) {
    int page = 0, pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                               "WHERE name = 'sqlite_autoindex_prefs_1'", -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        page = sqlite3_column_int(stmt, 0);
        pageSize = sqlite3_column_int(stmt, 1);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    std::string bytes = SettingsStoreTest_ReadBytes(file);
    const size_t base = static_cast<size_t>(page - 1) * static_cast<size_t>(pageSize);
    ASSERT_EQ(static_cast<unsigned char>(bytes[base]), 0x0A) << "an index leaf page";
    ASSERT_EQ(static_cast<unsigned char>(bytes[base + 4]), 1) << "with one entry";
    const size_t cell = base + ((static_cast<unsigned char>(bytes[base + 8]) << 8) | static_cast<unsigned char>(bytes[base + 9]));
    // cell: payload size, record header size, serial type of the key (a text of one byte: 15)
    ASSERT_EQ(static_cast<unsigned char>(bytes[cell + 2]), 15);
    bytes[cell + 2] = 0x7F;  // a text of 57 bytes
    WriteChanged(file, bytes);
}

TEST_F(SettingsStoreTest, AStoreDamagedWhileOpenIsMovedAsideAtItsFirstFailedSave) {
    {
        SettingsStore store(dir_);
        store.SetInt("a", 1);
    }
    {
        LogCapture log;
        SettingsStore store(dir_);
        DamageKeyIndex(dbPath());
        const std::string damaged = ReadBytes(dbPath());
        EXPECT_EQ(log.Count(LogType::Error), 0u) << "sound at open";
        EXPECT_EQ(store.GetInt("a"), 1);
        store.SetString("LevelStatusMap", R"({"10001":{"isStarted":true}})");
        ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));
        auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(dbPath().string() + " is damaged (database disk image is malformed); moved it aside to"),
                  std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find("started a fresh store with this run's 2 values"), std::string::npos) << errors[0];
        auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), damaged) << "the damaged store is kept byte for byte";
        store.SetInt("later", 3);  // the fresh store takes the later saves
    }
    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(store.GetInt("a"), 1) << "a value read at open is kept";
    EXPECT_EQ(store.GetString("LevelStatusMap"), R"({"10001":{"isStarted":true}})");
    EXPECT_EQ(store.GetInt("later"), 3);
}

std::string Pragma(const fs::path& file, const char* pragma) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
    std::string verdict = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return verdict;
}

// A damaged key index that the quick check passes once went unnoticed: deletes by key missed
// rows and duplicate keys bred over runs. The full check at open finds it, and the store is
// rebuilt from its table.
TEST_F(SettingsStoreTest, ADamagedKeyIndexIsFoundAtOpenAndTheStoreRebuiltFromItsTable) {
    {
        SettingsStore store(dir_);
        store.SetInt("alpha", 1);
        store.SetString("omega", "unlocked");
    }
    MisnameIndexedKey(dbPath(), "omega", "omegb");
    ASSERT_EQ(Pragma(dbPath(), "PRAGMA quick_check"), "ok") << "the quick check does not see it";
    ASSERT_NE(Pragma(dbPath(), "PRAGMA integrity_check"), "ok");
    {
        LogCapture log;
        SettingsStore store(dir_);
        auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("integrity check failed: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("with the 2 values it could read"), std::string::npos) << errors[0];
        EXPECT_EQ(MovedAside().size(), 1u);
        EXPECT_EQ(store.GetString("omega"), "unlocked");
        store.DeleteKey("omega");
        store.SetInt("alpha", 2);
        ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));
    }
    EXPECT_EQ(Pragma(dbPath(), "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Pragma(dbPath(), "SELECT count(*) FROM prefs"), "1") << "no row left behind, no duplicate";
    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_FALSE(store.HasKey("omega"));
    EXPECT_EQ(store.GetInt("alpha"), 2);
}

// Rebuilding a store of another schema once moved it aside and made an empty one at open; the
// kept values went in only with the writer's first commit, so a kill in between lost them all.
// Kill a process at random moments of its open: every value is there afterwards.
TEST_F(SettingsStoreTest, AKillAtAnyMomentOfARebuildLosesNoValue) {
    constexpr int kValues = 60;
    std::string sql = "BEGIN; CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL);";
    for (int k = 0; k < kValues; ++k) sql += "INSERT INTO prefs VALUES ('key" + std::to_string(k) + "', 'int', " + std::to_string(k) + ");";
    sql += "COMMIT;";
    // The kills are spread over three times as long as one open with its rebuild takes here, so
    // that some land inside it and some after it however loaded the machine is.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Exec(dbPath(), sql);
    const auto timed = std::chrono::steady_clock::now();
    { SettingsStore store(dir_); }
    const long spreadMicroseconds =
        std::max(40000L, static_cast<long>(3e6 * SecondsSince(timed)));
    std::mt19937 random(12345);
    int killedInside = 0;
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Exec(dbPath(), sql);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            if (write(ready[1], "s", 1) != 1) _exit(1);
            SettingsStore store(dir_);
            if (write(ready[1], "o", 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % spreadMicroseconds));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (read(ready[0], &byte, 1) != 1) ++killedInside;  // killed before the open returned
        close(ready[0]);

        SettingsStore store(dir_);
        for (int k = 0; k < kValues; ++k) ASSERT_EQ(store.GetInt("key" + std::to_string(k), -1), k) << k;
    }
    EXPECT_GT(killedInside, 0) << "no kill landed inside an open: the test proves nothing";
    EXPECT_LT(killedInside, 30) << "no kill landed after an open";
}

// Two instances on one data directory once each wrote back their whole map, the last one
// winning. The second now says so and saves nothing; the first keeps saving.
TEST_F(SettingsStoreTest, ASecondStoreOnTheSameDataDirectoryShowsTheValuesButSavesNothing) {
    {
        SettingsStore store(dir_);
        store.SetInt("L001_A0", 1);
    }
    LogCapture log;
    auto first = std::make_unique<SettingsStore>(dir_);
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
    {
        SettingsStore second(dir_, std::chrono::milliseconds(100));
        EXPECT_TRUE(log.Contains(LogType::Warning, "another instance of the game is using the data directory " +
                                                       dir_.string() + "; this run shows the saved progress but saves nothing"));
        EXPECT_TRUE(second.inMemoryOnly());
        EXPECT_EQ(second.GetInt("L001_A0"), 1) << "the saved progress is shown";
        second.SetInt("L001_A0", 0);
        second.SetInt("L002_A0", 1);
        second.DeleteAll();
        second.SetInt("second", 1);
    }
    first->SetInt("L003_A0", 1);
    first.reset();
    {
        SettingsStore store(dir_);
        EXPECT_FALSE(store.inMemoryOnly()) << "the lock went with the first store";
        EXPECT_EQ(store.GetInt("L001_A0"), 1);
        EXPECT_EQ(store.GetInt("L003_A0"), 1);
        EXPECT_FALSE(store.HasKey("second"));
    }

    // The same across processes. The child holds the first store: it is forked while this
    // process runs no other thread (a store's writer is one), since a child forked beside a
    // running thread may find the allocator locked by it and hang at its first allocation.
    int opened[2];
    ASSERT_EQ(pipe(opened), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(opened[0]);
        SettingsStore holder(dir_);
        if (holder.inMemoryOnly() || write(opened[1], "o", 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(opened[1]);
    char byte = 0;
    const bool childOpened = read(opened[0], &byte, 1) == 1;
    close(opened[0]);
    if (childOpened) {
        SettingsStore other(dir_, std::chrono::milliseconds(100));
        EXPECT_TRUE(other.inMemoryOnly()) << "another process holds the data directory";
        EXPECT_EQ(other.GetInt("L003_A0"), 1);
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(childOpened) << "the child could not open the store (status " << status << ")";
}

// Another program holding a lock over the open once made the run memory-only (after a 2 s
// wait) although the lock was gone a moment later. A lock held past the open's wait now leaves
// the reading to the writer, once the store is free; its values merge in and the run's changes
// are saved.
TEST_F(SettingsStoreTest, AStoreLockedOverTheOpenIsReadWhenFreeAndMerged) {
    {
        SettingsStore store(dir_);
        store.SetInt("kept", 1);
        store.SetInt("shared", 1);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    auto start = std::chrono::steady_clock::now();
    {
        SettingsStore store(dir_, std::chrono::milliseconds(200));
        EXPECT_LT(SecondsSince(start), 1.0) << "the open waited past its wait for the lock";
        EXPECT_FALSE(store.inMemoryOnly());
        EXPECT_TRUE(log.Contains(LogType::Warning, "the settings store " + dbPath().string() +
                                                       " is locked by another program"));
        store.SetInt("shared", 0);  // filled in over what looks like an empty store
        store.Save();
        store.SetInt("shared", 5);  // then changed by the run
        store.SetInt("kept", 0);    // filled in only
        store.SetString("new", "run");
        store.Save();
        EXPECT_FALSE(store.Flush(std::chrono::milliseconds(300)));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));
        store.Poll();
        EXPECT_EQ(store.GetInt("kept"), 1) << "the file's value wins over one the run only filled in";
        EXPECT_EQ(store.GetInt("shared"), 5) << "the value the run changed wins";
        EXPECT_TRUE(log.Contains(LogType::Info, "read the settings store " + dbPath().string() + " (2 values)"));
    }
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(store.GetInt("shared"), 5);
    EXPECT_EQ(store.GetString("new"), "run");
}

// A file-size limit (ulimit -f) once killed the game with SIGXFSZ. A write past it now fails
// as on a full disk: reported, and the close does not wait out its time for an error that
// cannot clear.
TEST_F(SettingsStoreTest, AFileSizeLimitIsAFullDiskAndTheCloseDoesNotWaitForIt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        LogCapture log;
        auto start = std::chrono::steady_clock::now();
        {
            SettingsStore store(dir_);
            store.SetInt("small", 1);
            if (!store.Flush(std::chrono::seconds(5))) _exit(5);
            store.SetString("big", std::string(256 * 1024, 'x'));
            store.SetCloseWait(std::chrono::seconds(3));
        }
        if (!log.Contains(LogType::Error, "could not save 1 changes (\"big\")")) _exit(6);
        _exit(SecondsSince(start) < 1.5 ? 0 : 7);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("small"), 1);
    EXPECT_FALSE(store.HasKey("big"));
}

// "Achievement: X is unlocked!" once came before anything was saved, and a kill a few
// milliseconds later lost the unlock it reported. A line logged when saved is never ahead of
// the disk: a child unlocks one key after another, the parent kills it right after reading a
// line at a random moment, and every key a line named is in the store. MOMENTS_KILL_CAMPAIGN=N
// runs N kills instead of 12 and prints the figures.
// A line that waits for a save comes at the poll that sees the save on disk (a headless frame's
// end), never inside the call however fast the writer thread commits: so the lines a frame logs
// after it (a state entered in the same call) keep their order from run to run. With nothing new
// to write once a poll saw everything on disk, it comes at once.
TEST_F(SettingsStoreTest, ALineWaitingForASaveComesAtThePollThatSeesIt) {
    SettingsStore store(dir_);
    for (int k = 0; k < 200; ++k) {
        LogCapture log;
        const std::string line = "Achievement: A" + std::to_string(k) + " is unlocked!";
        store.SetInt("A" + std::to_string(k), 1);
        store.LogWhenSaved(LogType::Info, line);
        ASSERT_FALSE(log.Contains(LogType::Info, line)) << "written inside the call at the " << k << "th unlock";
        ASSERT_TRUE(store.FlushWaitingLines(std::chrono::seconds(10)));
        ASSERT_TRUE(log.Contains(LogType::Info, line)) << k;
    }
    LogCapture log;
    store.LogWhenSaved(LogType::Info, "nothing new");
    EXPECT_TRUE(log.Contains(LogType::Info, "nothing new"));
}

TEST_F(SettingsStoreTest, ALineLoggedWhenSavedIsNeverAheadOfTheDisk) {
    const char* campaign = std::getenv("MOMENTS_KILL_CAMPAIGN");
    const int trials = campaign ? std::max(1, std::atoi(campaign)) : 12;
    std::mt19937 random(777);
    int reported = 0, lost = 0, killedBetween = 0;
    for (int trial = 0; trial < trials; ++trial) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        int lines[2];
        ASSERT_EQ(pipe(lines), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(lines[0]);
            engine::Log::AddSink([fd = lines[1]](const engine::LogLine& line) {
                if (line.text.rfind("Achievement: ", 0) != 0) return;
                std::string text = line.text + "\n";
                if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(1);
            });
            SettingsStore store(dir_);
            for (int k = 0;; ++k) {
                const std::string key = "A" + std::to_string(k);
                store.SetInt(key, 1);
                store.LogWhenSaved(LogType::Info, "Achievement: " + key + " is unlocked!");
                for (int wait = 0; wait < 1000 && store.hasUnsavedChanges(); ++wait) {
                    store.Poll();
                    std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
                }
                store.Poll();
            }
        }
        close(lines[1]);
        // Kill right after the line of a random unlock (the first to the sixth), or between two.
        const int killAfter = 1 + static_cast<int>(random() % 6);
        const bool between = random() % 3 == 0;
        std::vector<std::string> named;
        std::string pending;
        char c;
        while (static_cast<int>(named.size()) < killAfter && read(lines[0], &c, 1) == 1) {
            if (c != '\n') {
                pending.push_back(c);
                continue;
            }
            named.push_back(pending.substr(13, pending.find(' ', 13) - 13));
            pending.clear();
        }
        if (between) {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
            ++killedBetween;
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(lines[0]);
        SettingsStore store(dir_);
        for (const std::string& key : named) {
            ++reported;
            if (store.GetInt(key) != 1) ++lost;
            EXPECT_EQ(store.GetInt(key), 1) << "trial " << trial << ": " << key << " was reported but is not saved";
        }
    }
    if (campaign) {
        std::printf("kill campaign: %d kills (%d between two lines), %d unlocks reported before a kill, %d lost\n",
                    trials, killedBetween, reported, lost);
    }
}

// A headless frame stands for no span of wall time, so a line waiting for its save (an unlock's)
// is written at the end of the frame that asked for it, whatever the disk's speed: a scripted
// run logs it in the same frame on any machine. The change is on disk when the line comes.
TEST_F(SettingsStoreTest, AHeadlessFrameWritesTheLinesWaitingForItsSavesBeforeItEnds) {
    std::vector<std::string> lines;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.text.rfind("Achievement: ", 0) == 0) lines.push_back(line.text);
    });
    {
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = dir_.string();
        engine::Engine engine(config);
        engine.Frame();
        for (int frame = 0; frame < 5; ++frame) {
            const std::string key = "A" + std::to_string(frame);
            SettingsStore::Current().SetString(std::string("Achievement/") + key, "1");
            SettingsStore::Current().LogWhenSaved(LogType::Info, "Achievement: " + key + " is unlocked!");
            engine.Frame();
            ASSERT_EQ(lines.size(), static_cast<size_t>(frame + 1)) << "frame " << frame;
            EXPECT_EQ(lines.back(), "Achievement: " + key + " is unlocked!");
            EXPECT_FALSE(SettingsStore::Current().hasUnsavedChanges());
        }
    }
    engine::Log::RemoveSink(sink);
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetString("Achievement/A4"), "1");
}

// A scripted run's frames are fixed steps in a window too, so they wait for their saves as headless
// ones do: an unlock's line comes in its own frame even while the writer is held up (here by
// another program's write lock, let go 100 ms into the frame; the writer tries again after 250
// ms). A player's window never waits for the disk: its line comes in a later frame.
TEST_F(SettingsStoreTest, AScriptedFrameInAWindowWaitsForItsSavesAsAHeadlessOneDoes) {
    struct Case {
        const char* label;
        bool headless, stepped, lineInItsFrame;
    };
    const Case cases[] = {{"headless", true, false, true},
                          {"a scripted window", false, true, true},
                          {"a player's window", false, false, false}};
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path dir = dir_ / ("run" + std::to_string(run++));
        fs::create_directories(dir);
        std::vector<std::string> lines;
        const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) {
            if (line.text.rfind("Achievement: ", 0) == 0) lines.push_back(line.text);
        });
        {
            engine::EngineConfig config;
            config.headless = c.headless;
            config.steppedFrames = c.stepped;
            config.dataDir = dir.string();
            engine::Engine engine(config);
            engine.Frame();
            ASSERT_TRUE(SettingsStore::Current().Flush(std::chrono::seconds(5)));
            auto other = std::make_unique<OtherWriter>(dir / "settings.db");
            std::thread release([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                other->Release();
            });
            SettingsStore::Current().SetString("Achievement/A", "1");
            SettingsStore::Current().LogWhenSaved(LogType::Info, "Achievement: A is unlocked!");
            const auto start = std::chrono::steady_clock::now();
            engine.Frame();
            const double seconds = SecondsSince(start);
            release.join();
            EXPECT_EQ(lines.size(), c.lineInItsFrame ? 1u : 0u);
            if (c.lineInItsFrame) EXPECT_FALSE(SettingsStore::Current().hasUnsavedChanges());
            else EXPECT_LT(seconds, 0.09) << "the player's frame waited for the disk";
            for (int frame = 0; frame < 600 && lines.empty(); ++frame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                engine.Frame();
            }
            EXPECT_EQ(lines, std::vector<std::string>{"Achievement: A is unlocked!"});
        }
        engine::Log::RemoveSink(sink);
    }
}

// A hand-over made earlier in the same frame makes the line wait for the frame's poll even when
// the writer has already committed it: the poll inside the line's own save must not decide (it
// made the line come at once or at the frame's end as the writer happened to be quick or slow).
TEST_F(SettingsStoreTest, AHandOverEarlierInTheFrameMakesTheLineWaitHoweverQuickTheWriter) {
    SettingsStore store(dir_);
    store.Poll();
    for (int k = 0; k < 20; ++k) {
        const std::string line = "Achievement: B" + std::to_string(k) + " is unlocked!";
        store.SetInt("B" + std::to_string(k), 1);
        store.Save();
        for (int wait = 0; wait < 10000 && store.hasUnsavedChanges(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(store.hasUnsavedChanges());
        LogCapture log;
        store.LogWhenSaved(LogType::Info, line);
        ASSERT_FALSE(log.Contains(LogType::Info, line)) << "written inside the call at the " << k << "th unlock";
        ASSERT_TRUE(store.FlushWaitingLines(std::chrono::seconds(10)));
        ASSERT_TRUE(log.Contains(LogType::Info, line)) << k;
    }
}

// A save handed over in one headless frame is on disk when the frame ends, so a line asked for
// in a later frame comes at once, inside the call, on any machine. (It came at once or only at
// that frame's end as the writer thread happened to commit before or after the frame's poll: an
// unlock's line then came before or after the lines logged after it in its frame.)
TEST_F(SettingsStoreTest, ALineAskedForAfterAHeadlessFrameThatSavedComesAtOnce) {
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = dir_.string();
    engine::Engine engine(config);
    engine.Frame();
    for (int frame = 0; frame < 50; ++frame) {
        const std::string key = "A" + std::to_string(frame);
        SettingsStore::Current().SetString(std::string("Achievement/") + key, "1");
        SettingsStore::Current().Save();
        engine.Frame();
        LogCapture log;
        SettingsStore::Current().LogWhenSaved(LogType::Info, "Achievement: " + key + " is unlocked!");
        ASSERT_TRUE(log.Contains(LogType::Info, "Achievement: " + key + " is unlocked!")) << "frame " << frame;
    }
}

// A store whose table differs from the one this store makes (column types, keys, STRICT, a
// trigger, a collation, another index) once reset number settings on every start, or failed
// every save for ever. It is moved aside and rebuilt with every value that can be read.
TEST_F(SettingsStoreTest, AStoreOfAnotherSchemaIsRebuiltKeepingEveryReadableValue) {
    struct Case {
        const char* label;
        const char* sql;
        const char* difference;
        size_t values;
    };
    const Case cases[] = {
        {"text values",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL);"
         "INSERT INTO prefs VALUES ('level', 'int', 7), ('volume', 'float', 0.5), ('name', 'string', 'adam');",
         "has the columns (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL)", 3},
        {"integer keys",
         "CREATE TABLE prefs (key INTEGER PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
         "INSERT INTO prefs VALUES (12, 'int', 7);",
         "has the columns (key INTEGER PRIMARY KEY", 1},
        {"strict",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value INT NOT NULL) STRICT;"
         "INSERT INTO prefs VALUES ('level', 'int', 7), ('volume', 'float', 1);",
         "prefs is a STRICT table", 2},
        {"trigger",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
         "INSERT INTO prefs VALUES ('level', 'int', 7), ('name', 'string', 'adam');"
         "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read only'); END;",
         "also holds the trigger no_writes", 2},
        {"collation",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY COLLATE NOCASE, kind TEXT NOT NULL, value NOT NULL);"
         "INSERT INTO prefs VALUES ('level', 'int', 7);",
         "compared with the collation NOCASE", 1},
        {"other index",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
         "INSERT INTO prefs VALUES ('level', 'int', 7);"
         "CREATE UNIQUE INDEX one_per_kind ON prefs (kind);",
         "has the index one_per_kind", 1},
        {"without rowid",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES ('level', 'int', 7);",
         "prefs is a WITHOUT ROWID table", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Exec(dbPath(), c.sql);
        {
            LogCapture log;
            SettingsStore store(dir_);
            auto errors = log.Texts(LogType::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("wrong schema: "), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.difference), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("moved it aside to"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find("with the " + std::to_string(c.values) + " values it could read"), std::string::npos)
                << errors[0];
            EXPECT_EQ(MovedAside().size(), 1u);
            store.SetString("after", "x");
            EXPECT_TRUE(store.Flush(std::chrono::seconds(10)));
            EXPECT_EQ(log.Count(LogType::Error), 1u) << log.Texts(LogType::Error).back();
        }
        LogCapture log;
        SettingsStore store(dir_);
        EXPECT_EQ(log.Count(LogType::Error), 0u) << (log.Texts(LogType::Error).empty() ? "" : log.Texts(LogType::Error)[0]);
        EXPECT_EQ(store.GetString("after"), "x");
        if (std::string(c.label) == "integer keys") {
            EXPECT_EQ(store.GetInt("12"), 7);
        } else {
            EXPECT_EQ(store.GetInt("level"), 7);
        }
        if (std::string(c.label) == "text values") {
            EXPECT_EQ(store.GetFloat("volume"), 0.5f);
            EXPECT_EQ(store.GetString("name"), "adam");
        }
        if (std::string(c.label) == "strict") {
            EXPECT_EQ(store.GetFloat("volume"), 1.0f);
        }
    }
}

// Another process holding a lock until `hold` has passed: the store file's (an EXCLUSIVE lock, as a
// tool or a backup takes it) or the data directory's (as an instance still closing holds it).
// It is forked while this process runs no other thread (see the test of a second store).
class LockHolder {
public:
    enum class Kind { StoreFile, DataDir };
    LockHolder(Kind kind, const fs::path& dir, std::chrono::milliseconds hold) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            bool held = false;
            if (kind == Kind::StoreFile) {
                sqlite3* db = nullptr;
                held = sqlite3_open((dir / "settings.db").c_str(), &db) == SQLITE_OK &&
                       sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            } else {
                int fd = ::open((dir / "settings.lock").c_str(), O_RDWR | O_CREAT, 0600);
                held = fd >= 0 && flock(fd, LOCK_EX) == 0;
            }
            if (!held || write(ready[1], "h", 1) != 1) _exit(1);
            usleep(static_cast<useconds_t>(hold.count() * 1000));
            _exit(0);  // the locks go with the process
        }
        close(ready[1]);
        char byte = 0;
        held_ = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        since_ = std::chrono::steady_clock::now();
    }
    ~LockHolder() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool held() const { return held_; }
    double SecondsHeld() const { return SecondsSince(since_); }

private:
    pid_t pid_ = -1;
    bool held_ = false;
    std::chrono::steady_clock::time_point since_;
};

// What the game's start-up does on a store: it fills in a default for each value it does not find.
void FillInDefaults(SettingsStore& store) {
    for (const char* key : {"AchievementStatusMap", "LevelStatusMap"})
        if (!store.HasKey(key)) store.SetString(key, "{}");
    for (const char* key : {"setting_music_volume", "setting_sound_volume"})
        if (!store.HasKey(key)) store.SetFloat(key, 1.0f);
    store.Save();
}

// Another program holding the store locked for a moment at launch once cost the player's
// progress: the store was read late, and the defaults the start-up wrote meanwhile were saved
// over the stored unlocks, volumes and level map. The open now waits for such a lock, so the
// store is read before anything writes; a lock held past that wait leaves the stored values
// winning over every default written before the read, and only a value the run changed since
// its first write (the player's) is kept.
TEST_F(SettingsStoreTest, ALockHeldAtStartUpNeverLosesSavedProgress) {
    const std::string achievements = R"({"L001_A0":{"isUnlocked":true}})";
    const std::string levels = R"({"10001":{"isStarted":true,"isCleared":true}})";
    auto seed = [&] {
        fs::remove_all(dir_);
        SettingsStore store(dir_);
        store.SetString("AchievementStatusMap", achievements);
        store.SetString("LevelStatusMap", levels);
        store.SetFloat("setting_music_volume", 0.3f);
        store.SetFloat("setting_sound_volume", 0.4f);
    };
    {
        SCOPED_TRACE("a lock of 1.5 s: the open waits for it");
        seed();
        LockHolder other(LockHolder::Kind::StoreFile, dir_, std::chrono::milliseconds(1500));
        ASSERT_TRUE(other.held());
        {
            LogCapture log;
            SettingsStore store(dir_);
            EXPECT_GT(other.SecondsHeld(), 1.0) << "the open did not wait for the lock";
            EXPECT_EQ(store.GetString("AchievementStatusMap"), achievements) << "read before anything writes";
            FillInDefaults(store);
            EXPECT_TRUE(store.Flush(std::chrono::seconds(10)));
            EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0u);
        }
        SettingsStore store(dir_);
        EXPECT_EQ(store.GetString("AchievementStatusMap"), achievements);
        EXPECT_EQ(store.GetString("LevelStatusMap"), levels);
        EXPECT_EQ(store.GetFloat("setting_music_volume"), 0.3f);
        EXPECT_EQ(store.GetFloat("setting_sound_volume"), 0.4f);
    }
    {
        SCOPED_TRACE("a lock held past the open's wait: the stored values win over the defaults");
        seed();
        LockHolder other(LockHolder::Kind::StoreFile, dir_, std::chrono::milliseconds(1500));
        ASSERT_TRUE(other.held());
        {
            LogCapture log;
            SettingsStore store(dir_, std::chrono::milliseconds(100));
            EXPECT_TRUE(log.Contains(LogType::Warning, "is locked by another program"));
            FillInDefaults(store);  // over what looks like an empty store
            EXPECT_EQ(store.GetFloat("setting_sound_volume"), 1.0f);
            store.SetFloat("setting_sound_volume", 0.8f);  // the player moves a slider
            store.SetString("FidgetToyState_cube", "{}");  // and plays with a toy
            store.SetFloat("setting_music_volume", 1.0f);  // a default written again is no change
            store.LogWhenSaved(LogType::Info, "Achievement: L001_A1 is unlocked!");
            ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));
            store.Poll();
            EXPECT_TRUE(log.Contains(LogType::Info, "Achievement: L001_A1 is unlocked!"));
            EXPECT_EQ(store.GetString("AchievementStatusMap"), achievements) << "the stored value wins in the run too";
            EXPECT_EQ(store.GetString("LevelStatusMap"), levels);
            EXPECT_EQ(store.GetFloat("setting_music_volume"), 0.3f);
            EXPECT_EQ(store.GetFloat("setting_sound_volume"), 0.8f) << "the player's change is kept";
            EXPECT_EQ(log.Count(LogType::Error), 0u);
        }
        SettingsStore store(dir_);
        EXPECT_EQ(store.GetString("AchievementStatusMap"), achievements);
        EXPECT_EQ(store.GetString("LevelStatusMap"), levels);
        EXPECT_EQ(store.GetFloat("setting_music_volume"), 0.3f);
        EXPECT_EQ(store.GetFloat("setting_sound_volume"), 0.8f);
        EXPECT_EQ(store.GetString("FidgetToyState_cube"), "{}");
    }
}

// Headless, every frame with a line waiting for its save once waited 2 s for a store that could
// not be written, so a route crawled at half a frame a second until ctest's timeout. The first
// such wait runs out, says so once, and later frames wait no more until a save succeeds; then
// the lines come and frames wait again. Both a lock another program keeps and a file-size limit
// (a full disk) are tried.
TEST_F(SettingsStoreTest, AHeadlessRunOnAStoreThatCannotBeWrittenWaitsOnceAndEndsOnTime) {
    // Ten frames, each with an unlock whose line waits for its save; the seconds they took.
    auto unlockEveryFrame = [](engine::Engine& engine, const std::string& value, int first) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = first; frame < first + 10; ++frame) {
            const std::string key = "A" + std::to_string(frame);
            SettingsStore::Current().SetString("Achievement/" + key, value);
            SettingsStore::Current().LogWhenSaved(LogType::Info, "Achievement: " + key + " is unlocked!");
            engine.Frame();
        }
        return SecondsSince(start);
    };
    auto unlockLines = [](const LogCapture& log) {
        size_t n = 0;
        for (const auto& text : log.Texts(LogType::Info)) n += text.rfind("Achievement: ", 0) == 0;
        return n;
    };
    const std::string stopped = "frames no longer wait for its saves";
    {
        SCOPED_TRACE("another program holds the store's write lock");
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = dir_.string();
        engine::Engine engine(config);
        engine.Frame();
        LogCapture log;
        OtherWriter other(dbPath());
        const double seconds = unlockEveryFrame(engine, "1", 0);
        EXPECT_LT(seconds, 4.0) << "the frames kept waiting for a store that cannot be written";
        EXPECT_GE(seconds, 1.9) << "the first frame waits for its save";
        EXPECT_EQ(unlockLines(log), 0u) << "no line before its save";
        ASSERT_EQ(log.Texts(LogType::Warning).size(), 2u) << "the lock, then the frames' giving up";
        EXPECT_NE(log.Texts(LogType::Warning)[1].find(stopped), std::string::npos) << log.Texts(LogType::Warning)[1];

        other.Release();
        const auto released = std::chrono::steady_clock::now();
        while (unlockLines(log) < 10 && SecondsSince(released) < 10) engine.Frame();
        EXPECT_EQ(unlockLines(log), 10u) << "the lines come once saved";
        unlockEveryFrame(engine, "1", 10);
        EXPECT_EQ(unlockLines(log), 20u) << "frames wait again: each line in its own frame";
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    SettingsStore::CloseCurrent();
    {
        SCOPED_TRACE("a file-size limit, as a full disk");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int code = 0;
            {
                engine::EngineConfig config;
                config.headless = true;
                config.dataDir = dir_.string();
                engine::Engine engine(config);
                engine.Frame();
                rlimit limit{64 * 1024, 64 * 1024};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
                LogCapture log;
                SettingsStore::Current().SetCloseWait(std::chrono::milliseconds(100));
                const double seconds = unlockEveryFrame(engine, std::string(256 * 1024, 'x'), 100);
                size_t notSaved = 0;
                for (const auto& text : log.Texts(LogType::Info)) {
                    notSaved += text.find(" is unlocked! (not saved: the settings store cannot be written: ") != std::string::npos;
                }
                if (seconds >= 4.0) code = 5;
                else if (notSaved != 10 || unlockLines(log) != 10) code = 6;
                else if (log.Count(LogType::Warning) != 1 || !log.Contains(LogType::Warning, stopped)) code = 7;
            }
            _exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "5: too slow, 6: a line without its \"not saved\", 7: not said once";
    }
}

// Makes a file or folder read-only for this process, and undoes it when it goes: by its mode, or,
// for root (whom modes do not stop), by the file system's immutable flag.
class ReadOnly {
public:
    explicit ReadOnly(const fs::path& path) : path_(path) {
        if (geteuid() != 0) {
            mode_ = fs::status(path).permissions();
            fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            done_ = true;
            return;
        }
        done_ = SetImmutable(true);
    }
    ~ReadOnly() {
        if (!done_) return;
        if (geteuid() != 0) {
            fs::permissions(path_, mode_);
        } else {
            SetImmutable(false);
        }
    }
    bool done() const { return done_; }

private:
    bool SetImmutable(bool on) {
        int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    fs::path path_;
    fs::perms mode_{};
    bool done_ = false;
};

// A store that opened but could not be written (a read-only file, a read-only folder) never gave
// an unlock's line at all: it waited for a save that never came, while a store that cannot be
// opened says "… is unlocked! (not saved: …)". Both say the same now, each line in its frame.
// (A full disk is the file-size limit of the test above.)
TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenGivesEachLineSayingWhyItIsNotSaved) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a read-only folder" : "a read-only file");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            SettingsStore store(dir_);
            store.SetInt("volume", 3);
        }
        std::vector<std::string> lines;
        const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) {
            if (line.text.rfind("Achievement: ", 0) == 0) lines.push_back(line.text);
        });
        {
            // A read-only folder still lets SQLite open the file for writing: it fails at its
            // first journal.
            ReadOnly readOnly(folder ? dir_ : dbPath());
            if (!readOnly.done()) {
                engine::Log::RemoveSink(sink);
                GTEST_SKIP() << "cannot make " << (folder ? dir_ : dbPath()) << " read-only here";
            }
            engine::EngineConfig config;
            config.headless = true;
            config.dataDir = dir_.string();
            engine::Engine engine(config);
            engine.Frame();
            SettingsStore::Current().SetCloseWait(std::chrono::milliseconds(100));
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < 5; ++frame) {
                const std::string key = "A" + std::to_string(frame);
                SettingsStore::Current().SetString("Achievement/" + key, "1");
                SettingsStore::Current().LogWhenSaved(LogType::Info, "Achievement: " + key + " is unlocked!");
                engine.Frame();
                EXPECT_EQ(lines.size(), static_cast<size_t>(frame + 1)) << "frame " << frame;
                if (lines.size() != static_cast<size_t>(frame + 1)) break;
                EXPECT_EQ(lines.back().rfind("Achievement: " + key + " is unlocked! (not saved: the settings store cannot be written: ", 0), 0u)
                    << lines.back();
            }
            EXPECT_LT(SecondsSince(start), 2.0) << "a frame waited for a save that fails at once";
            SettingsStore::CloseCurrent();
        }
        engine::Log::RemoveSink(sink);
        SettingsStore store(dir_);
        EXPECT_EQ(store.GetInt("volume"), 3);
        EXPECT_FALSE(store.HasKey("Achievement/A0"));
    }
}

// A damaged key index on which the integrity check itself stops with "database disk image is
// malformed" once started the store empty, although a plain scan of the table reads every row.
// The store is rebuilt from the rows the scan reads, as for a damaged index the check reports.
TEST_F(SettingsStoreTest, AnIntegrityCheckStoppedByDamageRebuildsTheStoreFromTheRowsAScanReads) {
    {
        SettingsStore store(dir_);
        store.SetString("a", R"({"L001_A0":{"isUnlocked":true}})");
    }
    DamageKeyIndex(dbPath());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(check) & 0xff, SQLITE_CORRUPT) << "the check itself fails";
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
    {
        LogCapture log;
        SettingsStore store(dir_);
        auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("integrity check failed: database disk image is malformed"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("with the 1 values it could read"), std::string::npos) << errors[0];
        EXPECT_EQ(MovedAside().size(), 1u);
        EXPECT_EQ(store.GetString("a"), R"({"L001_A0":{"isUnlocked":true}})");
        store.SetInt("b", 2);
    }
    EXPECT_EQ(Pragma(dbPath(), "PRAGMA integrity_check"), "ok");
    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_EQ(store.GetString("a"), R"({"L001_A0":{"isUnlocked":true}})");
    EXPECT_EQ(store.GetInt("b"), 2);
}

// One zeroed page of a store (a table leaf, an overflow page of a long value, a page of the key
// index) once made the scan that rebuilds it stop partway, and the store started from its
// defaults, losing every row that still read. Each row that reads whole is kept now, the store is
// rebuilt from them, the old file is kept as it was, and the one line that reports it names the
// keys that were lost. What "still reads" is told apart from the store: a lookup of each row by
// its rowid on the damaged file.
TEST_F(SettingsStoreTest, AStoreWithAZeroedPageKeepsEveryRowThatStillReadsAndNamesTheLostKeys) {
    struct Case {
        const char* label;
        const char* pages;  // which pages of dbstat may be zeroed
        bool losesRows;
    };
    const Case cases[] = {
        {"a table leaf", "name = 'prefs' AND pagetype = 'leaf'", true},
        {"an overflow page", "name = 'prefs' AND pagetype = 'overflow'", true},
        {"a page of the key index", "name LIKE 'sqlite_autoindex_prefs%'", false},
    };
    // Every seventh value takes a chain of overflow pages.
    auto valueOf = [](int k) { return std::string(k % 7 == 0 ? 12000 : 90, static_cast<char>('a' + k % 26)); };
    // Keys long enough that the key index takes several pages.
    auto keyOf = [](int k) { return "progress/of/the/player/entry/" + std::to_string(k); };
    constexpr int kRows = 160;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        {
            SettingsStore store(dir_);
            for (int k = 0; k < kRows; ++k) store.SetString(keyOf(k), valueOf(k));
        }
        // The page: one in the middle of those of its kind.
        std::vector<int> candidates;
        std::map<std::string, sqlite3_int64> rowids;
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
            sqlite3_stmt* stmt = nullptr;
            const std::string sql = std::string("SELECT pageno FROM dbstat WHERE ") + c.pages + " ORDER BY pageno";
            ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            while (sqlite3_step(stmt) == SQLITE_ROW) candidates.push_back(sqlite3_column_int(stmt, 0));
            sqlite3_finalize(stmt);
            ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, rowid FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                rowids[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int64(stmt, 1);
            }
            sqlite3_finalize(stmt);
            sqlite3_close(db);
        }
        ASSERT_GE(candidates.size(), 2u) << "the fixture needs several pages of the kind";
        // From the middle on, the first page whose zeroing the check sees (the last page of an
        // overflow chain, zeroed, still reads as one: only its bytes are gone).
        const std::string intact = ReadBytes(dbPath());
        bool seen = false;
        int page = 0;
        for (size_t i = candidates.size() / 2; i < candidates.size() && !seen; ++i) {
            std::string bytes = intact;
            page = candidates[i];
            bytes.replace(static_cast<size_t>(page - 1) * 4096, 4096, std::string(4096, '\0'));
            WriteBytes(dbPath(), bytes);
            seen = Pragma(dbPath(), "PRAGMA integrity_check") != "ok";
        }
        ASSERT_TRUE(seen) << "no page of the kind whose zeroing the check sees";
        const std::string damaged = ReadBytes(dbPath());
        // The rows that still read, each looked up by its rowid.
        std::set<std::string> reads, lost;
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
            sqlite3_stmt* stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE rowid = ?1", -1, &stmt, nullptr), SQLITE_OK);
            for (const auto& [key, rowid] : rowids) {
                sqlite3_reset(stmt);
                sqlite3_bind_int64(stmt, 1, rowid);
                (sqlite3_step(stmt) == SQLITE_ROW ? reads : lost).insert(key);
            }
            sqlite3_finalize(stmt);
            sqlite3_close(db);
        }
        if (c.losesRows) {
            ASSERT_FALSE(lost.empty()) << "page " << page << " held no row";
        } else {
            ASSERT_TRUE(lost.empty());
        }
        ASSERT_GT(reads.size(), lost.size());
        {
            LogCapture log;
            SettingsStore store(dir_);
            auto errors = log.Texts(LogType::Error);
            ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
            const std::string& line = errors[0];
            EXPECT_NE(line.find(dbPath().string()), std::string::npos) << line;
            EXPECT_NE(line.find("with the " + std::to_string(reads.size()) + " values it could read"), std::string::npos) << line;
            for (int k = 0; k < kRows; ++k) {
                const std::string key = keyOf(k);
                if (reads.count(key)) {
                    EXPECT_EQ(store.GetString(key), valueOf(k)) << key;
                } else {
                    EXPECT_FALSE(store.HasKey(key)) << key;
                }
            }
            if (lost.empty()) {
                EXPECT_EQ(line.find("; lost"), std::string::npos) << line;
            } else {
                EXPECT_NE(line.find("; lost " + std::to_string(lost.size()) + (lost.size() == 1 ? " entry" : " entries") +
                                    " that cannot be read: "), std::string::npos) << line;
                for (const std::string& key : lost) EXPECT_NE(line.find("\"" + key + "\""), std::string::npos) << key << ": " << line;
                EXPECT_EQ(line.find("whose keys cannot be read"), std::string::npos) << line;
            }
            auto moved = MovedAside();
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(ReadBytes(moved[0]), damaged) << "the damaged file is kept as it was";
        }
        EXPECT_EQ(Pragma(dbPath(), "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Pragma(dbPath(), "SELECT count(*) FROM prefs"), std::to_string(reads.size()));
    }
}

// The data directory's lock: an instance still closing (the lock held 0.5 s) once cost the whole
// run's saves; it is waited for now. A run that saves nothing once logged "… is unlocked!" as if
// saved; its line now says it is not. A lock file that is a directory or a symbolic link once
// turned the lock off silently, and two instances lost an unlock: such a run saves nothing and
// says why, and how to mend it.
TEST_F(SettingsStoreTest, TheDataDirectoryLockIsWaitedForAndARunThatCannotHoldItSavesNothingAndSaysSo) {
    const std::string unlocked = "Achievement: L001_A0 is unlocked!";
    {
        SCOPED_TRACE("held 0.5 s by an instance still closing");
        LockHolder closing(LockHolder::Kind::DataDir, dir_, std::chrono::milliseconds(500));
        ASSERT_TRUE(closing.held());
        LogCapture log;
        {
            SettingsStore store(dir_);
            EXPECT_FALSE(store.inMemoryOnly()) << "the run saves";
            store.SetInt("L001_A0", 1);
            store.LogWhenSaved(LogType::Info, unlocked);
            ASSERT_TRUE(store.Flush(std::chrono::seconds(10)));
        }
        EXPECT_EQ(log.Count(LogType::Warning), 0u);
        EXPECT_EQ(log.Texts(LogType::Info), std::vector<std::string>{unlocked});
        SettingsStore store(dir_);
        EXPECT_EQ(store.GetInt("L001_A0"), 1);
    }
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make;  // puts the lock file in its state, or holds it
        std::string why;
    };
    std::unique_ptr<LockHolder> holder;
    const fs::path elsewhere = dir_ / "elsewhere.lock";
    // A lock file of the wrong kind stays for every later run: the line says how to mend it.
    const std::string lock = (dir_ / "settings.lock").string();
    const std::string mend = " (remove " + lock + " and the next run saves again)";
    const Case cases[] = {
        {"held for the whole run", [&](const fs::path& dir) {
             holder = std::make_unique<LockHolder>(LockHolder::Kind::DataDir, dir, std::chrono::seconds(30));
             ASSERT_TRUE(holder->held());
         }, "another instance of the game is using the data directory " + dir_.string()},
        {"a directory", [](const fs::path& dir) { fs::create_directory(dir / "settings.lock"); },
         "the lock file " + lock + " is a directory, so the data directory " + dir_.string() +
             " cannot be locked against another instance of the game" + mend},
        {"a symbolic link", [&](const fs::path& dir) {
             { std::ofstream(elsewhere) << ""; }
             fs::create_symlink(elsewhere, dir / "settings.lock");
         }, "the lock file " + lock + " is a symbolic link, so the data directory " + dir_.string() +
             " cannot be locked against another instance of the game" + mend},
        {"a FIFO", [](const fs::path& dir) { ASSERT_EQ(::mkfifo((dir / "settings.lock").c_str(), 0600), 0); },
         "the lock file " + lock + " is a FIFO, so the data directory " + dir_.string() +
             " cannot be locked against another instance of the game" + mend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(dir_ / "settings.lock");
        c.make(dir_);
        LogCapture log;
        {
            SettingsStore store(dir_, std::chrono::milliseconds(200));
            EXPECT_TRUE(store.inMemoryOnly());
            EXPECT_EQ(store.GetInt("L001_A0"), 1) << "the saved progress is shown";
            EXPECT_TRUE(log.Contains(LogType::Warning, c.why)) << (log.Texts(LogType::Warning).empty() ? "" : log.Texts(LogType::Warning)[0]);
            EXPECT_TRUE(log.Contains(LogType::Warning, "this run shows the saved progress but saves nothing"));
            store.SetInt("L002_A0", 1);
            store.LogWhenSaved(LogType::Info, "Achievement: L002_A0 is unlocked!");
            auto lines = log.Texts(LogType::Info);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind("Achievement: L002_A0 is unlocked! (not saved: ", 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
        }
        holder.reset();
        fs::remove_all(dir_ / "settings.lock");
        SettingsStore store(dir_);
        EXPECT_FALSE(store.HasKey("L002_A0")) << "nothing was saved";
    }
}

// A run whose changes could not be saved once ended as if all were: the close tells how many
// it lost, so that the run can end as failed. Changes the writer could not commit, and those of
// a store that could not be opened on its data directory, count; a run beside another instance
// (which saves nothing by design) and a run whose changes are all saved count none.
TEST_F(SettingsStoreTest, TheCloseCountsTheChangesItCouldNotSave) {
    {
        SettingsStore::OpenCurrent(dir_);
        SettingsStore::Current().SetInt("kept", 1);
        EXPECT_EQ(SettingsStore::CloseCurrent(), 0u);
    }
    {
        OtherWriter other(dbPath());
        SettingsStore::OpenCurrent(dir_).SetCloseWait(std::chrono::milliseconds(200));
        SettingsStore::Current().SetInt("a", 1);
        SettingsStore::Current().DeleteKey("kept");
        LogCapture log;
        EXPECT_EQ(SettingsStore::CloseCurrent(), 2u);
        EXPECT_TRUE(log.Contains(LogType::Error, "could not save 2 changes (\"a\", \"kept\")"));
    }
    {
        { std::ofstream(dir_ / "a file") << "x"; }
        LogCapture log;
        SettingsStore::OpenCurrent(dir_ / "a file" / "data");
        SettingsStore::Current().SetInt("b", 1);
        SettingsStore::Current().SetString("c", "x");
        SettingsStore::Current().DeleteKey("d");
        EXPECT_EQ(SettingsStore::CloseCurrent(), 3u);
        EXPECT_TRUE(log.Contains(LogType::Error, "SettingsStore: could not save 3 changes (\"b\", \"c\", \"d\") of this "
                                                 "run: the data directory cannot be created"));
        EXPECT_EQ(SettingsStore::CloseCurrent(), 0u) << "the store in memory afterwards has nothing to save";
    }
    {
        LockHolder other(LockHolder::Kind::DataDir, dir_, std::chrono::seconds(30));
        ASSERT_TRUE(other.held());
        SettingsStore::OpenCurrent(dir_, std::chrono::milliseconds(100));
        SettingsStore::Current().SetInt("e", 1);
        EXPECT_EQ(SettingsStore::CloseCurrent(), 0u);
    }
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(store.HasKey("a"));
}

// A full disk or a file-size limit on a fresh data directory was once reported as an unreadable
// store "moved aside", and left a new empty settings.db.corrupt-* on every run. It is reported as
// what it is, nothing is moved aside, and the empty file the open made is removed.
TEST_F(SettingsStoreTest, AFreshStoreThatCannotBeCreatedIsReportedAsAFullDiskAndNothingIsMovedAside) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        LogCapture log;
        SettingsStore store(dir_ / "moments");
        if (!store.inMemoryOnly()) _exit(5);
        auto errors = log.Texts(LogType::Error);
        if (errors.size() != 1) _exit(6);
        const std::string expected =
            "SettingsStore: cannot create the settings store " + (dir_ / "moments" / "settings.db").string() + ": disk full";
        if (errors[0].rfind(expected, 0) != 0) {
            std::fprintf(stderr, "%s\n", errors[0].c_str());
            _exit(7);
        }
        store.SetInt("L001_A0", 1);
        store.LogWhenSaved(LogType::Info, "Achievement: L001_A0 is unlocked!");
        if (!log.Contains(LogType::Info, "Achievement: L001_A0 is unlocked! (not saved: the settings store cannot be created: disk full")) _exit(8);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "5: saves, 6: not one error, 7: not reported as a full disk, 8: a line as if saved";
    std::vector<std::string> left;
    for (auto& entry : fs::directory_iterator(dir_ / "moments")) {
        if (entry.path().filename() != "settings.lock") left.push_back(entry.path().filename().string());
    }
    EXPECT_TRUE(left.empty()) << "left " << left.size() << " files, the first " << (left.empty() ? "" : left[0]);
}

TEST_F(SettingsStoreTest, NaNIsRefusedAndTheOldValueStays) {
    SettingsStore store(dir_);
    store.SetFloat("setting_volume", 0.5f);
    LogCapture log;
    store.SetFloat("setting_volume", std::nanf(""));
    EXPECT_TRUE(log.Contains(LogType::Error, "NaN"));
    EXPECT_EQ(store.GetFloat("setting_volume"), 0.5f);
    EXPECT_TRUE(store.Save());
}

TEST_F(SettingsStoreTest, CurrentStoreStartsInMemoryAndSavesOnClose) {
    SettingsStore::CloseCurrent();
    SettingsStore& memory = SettingsStore::Current();
    EXPECT_TRUE(memory.inMemoryOnly());
    memory.SetInt("m", 1);
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(memory.GetInt("m"), 1);

    SettingsStore& store = SettingsStore::OpenCurrent(dir_);
    EXPECT_EQ(&store, &SettingsStore::Current());
    EXPECT_FALSE(store.HasKey("m"));
    store.SetString("user_agreement", "1");
    SettingsStore::CloseCurrent();  // the close at quit
    EXPECT_TRUE(SettingsStore::Current().inMemoryOnly());

    SettingsStore::OpenCurrent(dir_);
    EXPECT_EQ(SettingsStore::Current().GetString("user_agreement"), "1");
}

}  // namespace

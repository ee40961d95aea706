/*
 * Drives DataTableLoader over small files written into the fixture's scratch folder and checks
 * three outcomes: the readers it stores, its IsInitialized flag and the error lines it logs. A
 * list or table file that cannot be used still gives an ok result and only leaves the flag false,
 * while a name listed twice fails the step itself. Two tests go on to AssetsLoader, which builds
 * its tables from the stored readers and so is where a lacking table turns into an error. InitSync
 * returns its result directly, whereas the task from InitializeAsync completes only while a
 * HeadlessEngine is stepped.
 */
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessEngine.h"

namespace loader_test {
namespace {

using DataTableLoaderTest = LoaderFixture;

// End() equals the file's byte count here, so the values 1 and 3 show that each name got the bytes
// of its own file.
TEST_F(DataTableLoaderTest, FetchesEveryListedFileIntoOneReaderPerName) {
    WriteTable("a", {0x00});
    WriteTable("b", {0x01, 0x02, 0x03});
    WriteTableList({"a", "b"});
    engine::LogCapture log;
    ASSERT_TRUE(DataTableLoader::InitSync().ok());
    EXPECT_TRUE(DataTableLoader::IsInitialized);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
    EXPECT_EQ(DataTableLoader::GetTableReader("a")->End(), 1);
    EXPECT_EQ(DataTableLoader::GetTableReader("b")->End(), 3);
    // the stored reader itself: what one reader consumed, the next caller does not see again
    DataTableLoader::GetTableReader("b")->ReadInt();
    // The leading 0x01 of b is a whole encoded int, so the ReadInt above moved the stored reader
    // from 0 to 1. A reader handed out as a fresh copy would still be at 0.
    EXPECT_EQ(DataTableLoader::GetTableReader("b")->Position(), 1);
    // a name with nothing stored gives a new empty reader
    EXPECT_TRUE(DataTableLoader::GetTableReader("c")->Empty());
}

// A list with no names counts as a finished load, unlike an absent list, which leaves the flag
// false.
TEST_F(DataTableLoaderTest, EmptyListIsInitialisedWithNoReader) {
    WriteTableList({});
    ASSERT_TRUE(DataTableLoader::InitSync().ok());
    EXPECT_TRUE(DataTableLoader::IsInitialized);
    EXPECT_TRUE(DataTableLoader::GetTableReader("level_tblevelconfig")->Empty());
}

// The ok result alone does not prove that anything was loaded; callers have to look at
// IsInitialized as well.
TEST_F(DataTableLoaderTest, MissingListIsLoggedAndTheTableBuildThenFailsNamingTheTable) {
    engine::LogCapture log;
    ASSERT_TRUE(DataTableLoader::InitSync().ok());
    EXPECT_FALSE(DataTableLoader::IsInitialized);
    EXPECT_EQ(DataTableLoader::Config(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"DataTableConfig\" is missing"));

    // With nothing stored, the build gets an empty reader for the level table, so its very first
    // read fails at offset 0.
    auto result = AssetsLoader::InitSync();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error,
              "AssetsLoader: cannot build the configuration tables: table \"level_tblevelconfig\": read past the end "
              "(int): needs 1 byte, 0 remain at byte offset 0");
    EXPECT_FALSE(AssetsLoader::IsInitialized);
    EXPECT_EQ(AssetsLoader::ConfigTables, nullptr);
}

// The JSON is valid, but dataTableNames is a string instead of an array. Two messages are
// expected: one with the file's name, and the same "is missing" line as for an absent list.
TEST_F(DataTableLoaderTest, ListOfAnotherShapeCountsAsMissing) {
    WriteResource("DataTableConfig", "{\"dataTableNames\": \"level_tblevelconfig\"}");
    engine::LogCapture log;
    ASSERT_TRUE(DataTableLoader::InitSync().ok());
    EXPECT_FALSE(DataTableLoader::IsInitialized);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DataTableConfig.json"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"DataTableConfig\" is missing"));
}

TEST_F(DataTableLoaderTest, UnfetchableFilesAreLoggedByNameAndLeaveItUninitialised) {
    WriteTable("one", {0x00});   // one byte is enough
    WriteTable("empty", {});     // zero bytes is not
    // The errors are checked by index below, in the order of this list; "one" succeeds and adds no
    // line.
    WriteTableList({"one", "missing", "empty", "../../../../escape"});
    engine::LogCapture log;
    ASSERT_TRUE(DataTableLoader::InitSync().ok());
    EXPECT_FALSE(DataTableLoader::IsInitialized);
    auto errors = log.Texts(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "<color=#ff0015> DataTableLoader GetFileByteBuf Error: file not found: " +
                             TableFile("missing").string() + " </color>");
    EXPECT_EQ(errors[1], "<color=#ff0015> DataTableLoader GetFileByteBuf Error: empty file: " +
                             TableFile("empty").string() + " </color>");
    // The refusal quotes the relative path with its ".." parts, not a resolved location on disk.
    EXPECT_NE(errors[2].find("refused path \"Datatable/GenerateDatas/bytes/../../../../escape.bytes\""), std::string::npos);
    // One bad file does not discard the good ones: the reader for "one" stays available although
    // the flag is false.
    EXPECT_EQ(DataTableLoader::GetTableReader("one")->End(), 1);
    EXPECT_TRUE(DataTableLoader::GetTableReader("missing")->Empty());
    EXPECT_TRUE(DataTableLoader::GetTableReader("empty")->Empty());
}

// A table file of 2 GiB or more once aborted the game's start with an exception naming no
// table, and one just under that was read whole (seconds, gigabytes, then out of memory); a
// directory or a device in place of a table file is no table either. Each is refused without
// being read, named in an error line, and the table build then fails naming the table, so the
// start-up quits as for any bad table. A table file is at most a few megabytes.
TEST_F(DataTableLoaderTest, TooLargeOrSpecialTableFilesAreRefusedWithoutBeingRead) {
    // All six tables start out valid, so the three errors can come only from the three files
    // replaced below.
    WriteSixTables();
    const fs::path huge = TableFile("level_tblevelconfig");
    // 1u << 30 is 1073741824 bytes, far above the limit of 4194304 (4 MiB); both numbers appear in
    // the expected message.
    fs::resize_file(huge, 1u << 30);  // sparse: nothing is written
    fs::remove(TableFile("level_tbstickerconfig"));
    fs::create_directory(TableFile("level_tbstickerconfig"));
    fs::remove(TableFile("figid_tbfigidtoy"));
    // The old file has to be removed first, as a link cannot be created over an existing path.
    // /dev/zero never reaches an end, so an attempt to read it whole would not finish.
    fs::create_symlink("/dev/zero", TableFile("figid_tbfigidtoy"));

    engine::LogCapture log;
    ASSERT_TRUE(DataTableLoader::InitSync().ok());
    EXPECT_FALSE(DataTableLoader::IsInitialized);
    auto errors = log.Texts(engine::LogType::Error);
    // The order follows the list from WriteSixTables: level first, sticker second, figid fifth.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("cannot read " + huge.string() + ": too large: 1073741824 bytes, at most 4194304"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find(TableFile("level_tbstickerconfig").string() + ": not a regular file (a directory)"),
              std::string::npos)
        << errors[1];
    EXPECT_NE(errors[2].find(TableFile("figid_tbfigidtoy").string() + ": not a regular file (a character device)"),
              std::string::npos)
        << errors[2];
    auto result = AssetsLoader::InitSync();
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find("table \"level_tblevelconfig\""), std::string::npos) << result.error;
}

// The file itself is valid, so the repeated name is the sole cause of the failure.
TEST_F(DataTableLoaderTest, NameListedTwiceFailsTheStep) {
    WriteTable("a", {0x00});
    WriteTableList({"a", "a"});
    auto result = DataTableLoader::InitSync();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, "DataTableLoader: the table \"a\" is listed twice in \"DataTableConfig\"");
    EXPECT_FALSE(DataTableLoader::IsInitialized);
}

// The file, the list entry and the first lookup share one spelling; the lower-case lookup finds
// nothing stored and gets an empty reader.
TEST_F(DataTableLoaderTest, NamesAreCaseSensitive) {
    WriteTable("Level_TbLevelConfig", {0x00});
    WriteTableList({"Level_TbLevelConfig"});
    ASSERT_TRUE(DataTableLoader::InitSync().ok());
    EXPECT_TRUE(DataTableLoader::IsInitialized);
    EXPECT_FALSE(DataTableLoader::GetTableReader("Level_TbLevelConfig")->Empty());
    EXPECT_TRUE(DataTableLoader::GetTableReader("level_tblevelconfig")->Empty());
}

// The fixture relies on this around each test, since the loader's state is static and would
// otherwise carry over.
TEST_F(DataTableLoaderTest, ClearForgetsTheReaders) {
    WriteTable("a", {0x00});
    WriteTableList({"a"});
    ASSERT_TRUE(DataTableLoader::InitSync().ok());
    DataTableLoader::Clear();
    EXPECT_FALSE(DataTableLoader::IsInitialized);
    EXPECT_TRUE(DataTableLoader::GetTableReader("a")->Empty());
}

TEST_F(DataTableLoaderTest, AwaitedFormCompletesAtTheEndOfAFrame) {
    WriteTable("a", {0x00});
    WriteTable("b", {0x00, 0x01});
    WriteTableList({"a", "b"});
    // Declared before the task, the engine is also destroyed after it.
    engine::HeadlessEngine e;
    engine::Task<> task = DataTableLoader::InitializeAsync();
    // The call returns with the work still pending; the stepping below is what lets it finish.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(e.stepUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(DataTableLoader::IsInitialized);
    EXPECT_EQ(DataTableLoader::GetTableReader("b")->End(), 2);
}

TEST_F(DataTableLoaderTest, AwaitedFormFailsOnANameListedTwice) {
    WriteTable("a", {0x00});
    WriteTableList({"a", "a"});
    engine::HeadlessEngine e;
    engine::Task<> task = DataTableLoader::InitializeAsync();
    ASSERT_TRUE(e.stepUntil([&] { return task.IsCompleted(); }, 10));
    // Checked before Result(), because the failure is held in the task and is thrown as an
    // exception only when the result is taken.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), Codes::Modules::Loader::LoaderException);
}

// Completing successfully means only that no exception was raised: as in the synchronous form, the
// flag and the log tell that no list was found.
TEST_F(DataTableLoaderTest, AwaitedFormWithoutAListEndsAtOnceUninitialised) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    engine::Task<> task = DataTableLoader::InitializeAsync();
    ASSERT_TRUE(e.stepUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(DataTableLoader::IsInitialized);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "\"DataTableConfig\" is missing"));
}

}  // namespace
}  // namespace loader_test

// Reading whole tables: row counts, keys, the two views, lookups, text forms and the build of
// all six tables.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cfg/ByteBufWriter.h"
#include "cfg/Tables.h"

using Bytes = std::vector<std::uint8_t>;

namespace {

// The bytes carry no field names or separators, so this order has to be the one in which
// LevelConfig reads its fields. The page is a string, not an int.
void WriteLevel(cfg::ByteBufWriter& out, int id, const char* scene, const char* exit, const char* title = "T",
                const char* page = "1") {
    out.WriteInt(id);
    out.WriteString(scene);
    out.WriteString(exit);
    out.WriteString(title);
    out.WriteString(page);
}

// Writes the row count and then the rows in the order given, without sorting or dropping repeated
// ids. The rows differ only in their id.
Bytes Levels(std::initializer_list<int> ids) {
    cfg::ByteBufWriter out;
    out.WriteSize(static_cast<int>(ids.size()));
    for (int id : ids) WriteLevel(out, id, "L001", "L002");
    return out.TakeBytes();
}

TEST(TableTest, SingleZeroByteIsAnEmptyTable) {
    cfg::ByteBuf buf(Bytes{0x00});
    cfg::TbLevelConfig table(buf);
    EXPECT_TRUE(table.DataList().empty());
    EXPECT_TRUE(table.DataMap().empty());
}

TEST(TableTest, CountWithNothingAfterFailsAtTheFirstRow) {
    cfg::ByteBuf buf(Bytes{0x03});
    try {
        cfg::TbLevelConfig table(buf);
        FAIL() << "no exception";
    } catch (const cfg::SerializationException& e) {
        // The count byte itself was read, so the error points at offset 1, where the id of the
        // first of the three rows should start.
        EXPECT_EQ(e.offset(), 1);
    }
}

// The one row present loads and the second runs off the end. The expected type matters: if the
// constructor tried to reserve room for 0x7FFFFFFF rows, a std::bad_alloc or std::length_error
// would not satisfy EXPECT_THROW.
TEST(TableTest, HugeRowCountFailsCleanlyAtTheEnd) {
    cfg::ByteBufWriter out;
    out.WriteSize(0x7FFFFFFF);
    WriteLevel(out, 10001, "L001", "L002");
    cfg::ByteBuf buf(out.Bytes());
    EXPECT_THROW(cfg::TbLevelConfig table(buf), cfg::SerializationException);
}

// A negative row count means the file is not this table: an error naming the table and the
// byte offset.
TEST(TableTest, NegativeRowCountsAreErrors) {
    struct Case {
        Bytes bytes;
        std::string reason;
        int offset;
    };
    // Both offsets are 0, the start of the count, although five bytes have been looked at by then.
    // The byte after the second count shows that data following it makes no difference.
    const Case cases[] = {
        {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, "negative row count -1", 0},
        {{0xF0, 0x80, 0x00, 0x00, 0x00, 0x01}, "negative row count -2147483648", 0},
    };
    for (const Case& c : cases) {
        cfg::ByteBuf buf(c.bytes);
        try {
            // The table is built through Tables::Build because the table's name has to appear in
            // the error, and the name is passed in here.
            cfg::Tables::Build<cfg::TbLevelConfig>("level_tblevelconfig", buf);
            ADD_FAILURE() << "no exception for " << c.reason;
        } catch (const cfg::TableLoadException& e) {
            EXPECT_EQ(e.table(), "level_tblevelconfig");
            EXPECT_EQ(e.reason(), c.reason);
            EXPECT_EQ(e.offset(), c.offset) << c.reason;
        }
    }
}

// Bytes after the last row are neither read nor checked: the rows before them load as they are,
// whatever the bytes look like (a row's start, a huge count, zeros).
TEST(TableTest, BytesAfterTheLastRowAreNotRead) {
    const Bytes rows = Levels({10001, 10002});
    // The last tail is a complete table of its own, with a count and row 10003; the lookup below
    // shows that none of it is taken in.
    const Bytes tails[] = {{0xDE, 0xAD, 0xBE}, {0x00}, {0xF0, 0xFF, 0xFF, 0xFF, 0x7F}, Levels({10003})};
    for (const Bytes& tail : tails) {
        Bytes bytes = rows;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        cfg::ByteBuf buf(bytes);
        auto table = cfg::Tables::Build<cfg::TbLevelConfig>("level_tblevelconfig", buf);
        // ASSERT, because the next line indexes row 1 and would read past a shorter list.
        ASSERT_EQ(table->DataList().size(), 2u) << tail.size() << " bytes after";
        EXPECT_EQ(table->DataList()[1]->id, 10002);
        EXPECT_EQ(table->GetOrDefault(10003), nullptr);
        // Build reads from the caller's buffer and leaves it where the rows end, so the caller can
        // find out how much was left over.
        EXPECT_EQ(buf.Remaining(), static_cast<int>(tail.size())) << "left where the rows end";
    }
    // The same holds for a table without rows: the first zero is its count and the second is left
    // alone.
    cfg::ByteBuf empty(Bytes{0x00, 0x00});
    EXPECT_TRUE(cfg::Tables::Build<cfg::TbLevelConfig>("level_tblevelconfig", empty)->DataList().empty());
}

TEST(TableTest, DuplicateIdFailsNamingTheSecondRow) {
    cfg::ByteBufWriter out;
    out.WriteSize(2);
    WriteLevel(out, 10001, "L001", "L002");
    // The size before the second row is written is the offset at which that row will start, which
    // is the one the error must name.
    const int second = static_cast<int>(out.Bytes().size());
    // The other fields differ on purpose: the id alone makes a row a duplicate, and neither the
    // first nor the last one wins.
    WriteLevel(out, 10001, "L009", "L010");
    cfg::ByteBuf buf(out.Bytes());
    try {
        cfg::TbLevelConfig table(buf);
        FAIL() << "no exception";
    } catch (const cfg::DuplicateKeyException& e) {
        EXPECT_EQ(e.offset(), second);
        EXPECT_EQ(e.reason(), "duplicate key 10001");
    }
}

TEST(TableTest, DataMapFollowsFileOrderAndSharesRowsWithDataList) {
    // The ids are neither ascending nor descending, so a map sorted by key would give 10000,
    // 10001, 10003, 11000 and fail the comparison below.
    Bytes bytes = Levels({10003, 11000, 10001, 10000});
    cfg::ByteBuf buf(bytes);
    cfg::TbLevelConfig table(buf);
    std::vector<int> order;
    for (const auto& [id, row] : table.DataMap()) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{10003, 11000, 10001, 10000}));
    for (size_t i = 0; i < table.DataList().size(); ++i) {
        // Comparing the raw pointers shows that both views hold the same row object, not equal
        // copies.
        EXPECT_EQ(table.DataList()[i].get(), table.Get(table.DataList()[i]->id).get());
    }
}

TEST(TableTest, GetFailsAndGetOrDefaultIsNullForAMissingKey) {
    Bytes bytes = Levels({10001});
    cfg::ByteBuf buf(bytes);
    cfg::TbLevelConfig table(buf);
    EXPECT_EQ(table.Get(10001)->SceneId, "L001");
    EXPECT_EQ(table.GetOrDefault(10001)->ExitToId, "L002");
    // A missing key is a normal answer for GetOrDefault, so callers have to test for null; Get
    // throws instead, and its message names the table and the key.
    EXPECT_EQ(table.GetOrDefault(10002), nullptr);
    try {
        table.Get(10002);
        FAIL() << "no exception";
    } catch (const cfg::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "TbLevelConfig: no row with key 10002");
    }
}

TEST(TableTest, StickerTableIsKeyedByString) {
    cfg::ByteBufWriter out;
    out.WriteSize(2);
    for (const char* id : {"L001_A0", "L001_A1"}) {
        out.WriteString(id);
        out.WriteString(std::string("Sticker/") + id);
    }
    cfg::ByteBuf buf(out.Bytes());
    cfg::TbStickerConfig table(buf);
    EXPECT_EQ(table.Get("L001_A1")->description, "Sticker/L001_A1");
    // Keys are compared exactly, so the same id in lower case is a different key.
    EXPECT_THROW(table.Get("l001_a1"), cfg::KeyNotFoundException);
}

// After the count, 5 bytes of "walk" and 4 of the float are left, so 1000 is clamped to 9. The
// first clip uses up all nine bytes and the second fails on its name. Clamping thus limits the
// count but does not turn a cut-off list into a short one.
TEST(TableTest, ClipListCountIsClampedAndThenFailsInsideAnElement) {
    cfg::ByteBufWriter out;
    out.WriteSize(1);
    out.WriteInt(10001);
    out.WriteString("Adam_SkeletonData");
    out.WriteString("Adam");
    out.WriteSize(1000);  // more than the bytes left
    out.WriteString("walk");
    out.WriteFloat(1.0f);
    cfg::ByteBuf buf(out.Bytes());
    EXPECT_THROW(cfg::TbSpineCharacter table(buf), cfg::SerializationException);
}

TEST(TableTest, NegativeClipCountFails) {
    cfg::ByteBufWriter out;
    out.WriteSize(1);
    out.WriteInt(10001);
    out.WriteString("A");
    out.WriteString("B");
    // The row count is fine, so the error has to come from the list inside the row: its reason
    // says "list count", where a bad table count says "row count".
    out.WriteInt(-1);
    cfg::ByteBuf buf(out.Bytes());
    try {
        cfg::TbSpineCharacter table(buf);
        FAIL() << "no exception";
    } catch (const cfg::SerializationException& e) {
        EXPECT_EQ(e.reason(), "negative list count -1");
    }
}

TEST(RowTest, TextFormsAndTypeIds) {
    cfg::ByteBufWriter out;
    // one row of each kind, back to back
    WriteLevel(out, 10001, "L001", "L002", "LevelTitle/L001", "1");
    out.WriteString("L001_A0");
    out.WriteString("Sticker/L001_A0");
    out.WriteInt(1);
    out.WriteString("Grab");
    out.WriteString("Bubble_Grab");
    out.WriteInt(10001);
    out.WriteString("Adam_SkeletonData");
    out.WriteString("Adam");
    out.WriteSize(2);
    out.WriteString("walk");
    out.WriteFloat(1.5f);
    out.WriteString("idle");
    out.WriteFloat(1.0f);
    out.WriteInt(3);
    out.WriteString("PopIt");
    out.WriteString("PopIt");
    out.WriteInt(40);
    // A plain int field may be negative; only counts are refused for it.
    out.WriteInt(-1);
    out.WriteInt(6800001);
    out.WriteString("L068_Music");
    // 3046720938 is above the largest 32-bit signed int, so the field is written as a long. It
    // still fits an unsigned 32-bit number, which the cast further down relies on.
    out.WriteLong(3046720938LL);
    out.WriteString("Play_L068_Music");
    out.WriteString("L068");
    out.WriteInt(2);

    // The six rows share one buffer, so each Deserialize has to stop exactly after its last field
    // or the next one starts in the wrong place. The calls must follow the order of the writes,
    // and zero bytes remaining at the end confirms the sum.
    cfg::ByteBuf buf(out.Bytes());
    auto level = cfg::LevelConfig::Deserialize(buf);
    auto sticker = cfg::StickerConfig::Deserialize(buf);
    auto bubble = cfg::BubbleConfig::Deserialize(buf);
    auto spine = cfg::SpineCharacter::Deserialize(buf);
    auto toy = cfg::FigidToy::Deserialize(buf);
    auto sound = cfg::SoundEventHub::Deserialize(buf);
    EXPECT_EQ(buf.Remaining(), 0);

    EXPECT_EQ(level->ToString(), "{ id:10001,SceneId:L001,ExitToId:L002,title:LevelTitle/L001,pageIndex:1,}");
    EXPECT_EQ(sticker->ToString(), "{ id:L001_A0,description:Sticker/L001_A0,}");
    EXPECT_EQ(bubble->ToString(), "{ id:1,keyName:Grab,resUri:Bubble_Grab,}");
    // Floats print without needless zeros: 1.5 stays "1.5" and 1.0 becomes "1". The comma after
    // the last field of a row is part of the format, while list elements have one only between
    // them.
    EXPECT_EQ(spine->ToString(),
              "{ id:10001,AssetsName:Adam_SkeletonData,CharacterName:Adam,ClipConfigList:[{ name:walk,speed:1.5,},{ "
              "name:idle,speed:1,}],}");
    EXPECT_EQ(toy->ToString(), "{ id:3,ToyName:PopIt,ResUri:PopIt,DestroyCount:40,NextToyId:-1,}");
    // The enum prints by name, so the 2 written above comes out as MUSIC.
    EXPECT_EQ(sound->ToString(),
              "{ id:6800001,DefineKey:L068_Music,SoundEventId:3046720938,SoundEventName:Play_L068_Music,"
              "SoundBankName:L068,AudioType:MUSIC,}");
    EXPECT_EQ(static_cast<std::uint32_t>(sound->SoundEventId), 3046720938u);

    // A clip is a row type too, with an id of its own, although it exists only inside a
    // SpineCharacter. The array borrows its pointers from the objects above.
    const cfg::RowBase* rows[] = {level.get(), sticker.get(), bubble.get(), spine.get(), toy.get(), sound.get(),
                                  &spine->ClipConfigList[0]};
    // In the same order as rows; the loop pairs them by index, so a new entry has to go into both
    // arrays at the same place.
    const std::int32_t ids[] = {-1308229690, 1456080575, 2031804174, -335260122, -809886497, -1379972598, 1137259837};
    for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(rows[i]->GetTypeId(), ids[i]) << i;
    // The ids are 32-bit patterns kept in a signed int: 0xB205FFC6 is 2986737606 unsigned, and
    // less 4294967296 that is -1308229690, the first id above.
    EXPECT_EQ(static_cast<std::uint32_t>(level->GetTypeId()), 0xB205FFC6u);
}

// Six well-formed table files (one row each), by name.
std::map<std::string, Bytes> OneRowEach() {
    // The keys have to match the names that Tables asks for, since the tests look them up with
    // at(). Each writer follows the field order of its row type. The values are small but distinct
    // enough for AsksForTheSixTablesInOrderAndBuildsEach to recognise its rows.
    std::map<std::string, Bytes> files;
    cfg::ByteBufWriter level, sticker, bubble, spine, toy, sound;
    level.WriteSize(1);
    WriteLevel(level, 10001, "L001", "L000GameStart");
    sticker.WriteSize(1);
    sticker.WriteString("L001_A0");
    sticker.WriteString("d");
    bubble.WriteSize(1);
    bubble.WriteInt(1);
    bubble.WriteString("Grab");
    bubble.WriteString("Bubble_Grab");
    spine.WriteSize(1);
    spine.WriteInt(10001);
    spine.WriteString("a");
    spine.WriteString("b");
    // A list of zero clips is a valid row, not a cut-off one.
    spine.WriteSize(0);
    toy.WriteSize(1);
    toy.WriteInt(1);
    toy.WriteString("t");
    toy.WriteString("t");
    toy.WriteInt(1);
    toy.WriteInt(0);
    sound.WriteSize(1);
    sound.WriteInt(1);
    sound.WriteString("k");
    sound.WriteLong(5);
    sound.WriteString("e");
    sound.WriteString("b");
    sound.WriteInt(0);
    files["level_tblevelconfig"] = level.TakeBytes();
    files["level_tbstickerconfig"] = sticker.TakeBytes();
    files["interaction_tbbubbleconfig"] = bubble.TakeBytes();
    files["spine_tbspinecharacter"] = spine.TakeBytes();
    files["figid_tbfigidtoy"] = toy.TakeBytes();
    files["audio_tbsoundeventhub"] = sound.TakeBytes();
    return files;
}

TEST(TablesTest, AsksForTheSixTablesInOrderAndBuildsEach) {
    auto files = OneRowEach();
    std::vector<std::string> asked;
    // The constructor fetches its data through this callback, which records each name. A name that
    // is not among the six makes at() throw, so an unexpected request also fails the test.
    cfg::Tables tables([&](const std::string& name) {
        asked.push_back(name);
        return std::make_shared<cfg::ByteBuf>(files.at(name));
    });
    // Comparing the whole list checks names, order and that each table is asked for once.
    EXPECT_EQ(asked, (std::vector<std::string>{"level_tblevelconfig", "level_tbstickerconfig", "interaction_tbbubbleconfig",
                                               "spine_tbspinecharacter", "figid_tbfigidtoy", "audio_tbsoundeventhub"}));
    EXPECT_EQ(tables.TbLevelConfig().Get(10001)->ExitToId, "L000GameStart");
    EXPECT_EQ(tables.TbStickerConfig().DataList().size(), 1u);
    EXPECT_EQ(tables.TbBubbleConfig().Get(1)->keyName, "Grab");
    EXPECT_TRUE(tables.TbSpineCharacter().Get(10001)->ClipConfigList.empty());
    EXPECT_EQ(tables.TbFigidToy().Get(1)->NextToyId, 0);
    EXPECT_EQ(tables.TbSoundEventHub().Get(1)->AudioType, cfg::EAudioType::SOUND);
}

TEST(TablesTest, AFailingTableStopsTheBuildNamingTableAndOffset) {
    struct Case {
        const char* table;
        Bytes bytes;  // replaces that table's file
        int offset;
        const char* reason;
    };
    // Two traces. In the audio bytes the count, id and empty key take offsets 0 to 2; at 3 stands
    // 0xFE, a long of eight bytes with only two left. In the toy bytes the count is followed by
    // two rows of five bytes, at offsets 1 and 6, both with id 1, so the error names 6.
    const Case cases[] = {
        {"level_tblevelconfig", {}, 0, "read past the end (int): needs 1 byte, 0 remain"},
        {"interaction_tbbubbleconfig", {0x03}, 1, "read past the end (int): needs 1 byte, 0 remain"},
        {"audio_tbsoundeventhub", {0x01, 0x01, 0x00, 0xFE, 0x00}, 3, "read past the end (long): needs 8 bytes, 2 remain"},
        {"figid_tbfigidtoy", {0x02, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00}, 6, "duplicate key 1"},
    };
    for (const Case& c : cases) {
        // A fresh set each time, with one file replaced; the other five stay well formed, so the
        // build gets as far as the table under test.
        auto files = OneRowEach();
        files[c.table] = c.bytes;
        // Declared outside the try so that it can still be read after the constructor has thrown.
        std::vector<std::string> asked;
        try {
            cfg::Tables tables([&](const std::string& name) {
                asked.push_back(name);
                return std::make_shared<cfg::ByteBuf>(files.at(name));
            });
            ADD_FAILURE() << c.table << ": no exception";
        } catch (const cfg::TableLoadException& e) {
            EXPECT_EQ(e.table(), c.table);
            EXPECT_EQ(e.offset(), c.offset) << c.table;
            EXPECT_EQ(e.reason(), c.reason) << c.table;
            EXPECT_EQ(std::string(e.what()),
                      std::string("table \"") + c.table + "\": " + c.reason + " at byte offset " + std::to_string(c.offset));
        }
        // This holds only because a table is built before the next one is asked for; fetching all
        // six first would leave the last name here.
        EXPECT_EQ(asked.back(), c.table) << "no table after the failing one is read";
    }
}

// A null pointer from the callback must not be dereferenced: it counts as a buffer without bytes,
// so reading the first row count fails and the error is the usual TableLoadException.
TEST(TablesTest, ANullReaderCountsAsEmpty) {
    EXPECT_THROW(cfg::Tables([](const std::string&) { return std::shared_ptr<cfg::ByteBuf>(); }), cfg::TableLoadException);
}

}  // namespace

// A saved map whose text cannot be read: the text is kept aside, one error names the key and
// the reason, and the game goes on from an empty map.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LinkingFixture.h"

namespace linking_test {
namespace {

// SetUp leaves the maps forgotten, so a test can put a bad text straight into the store and the
// first call on that map is the one that reads it.
class SavedMapRecoveryTest : public LinkingFixture {};

TEST_F(SavedMapRecoveryTest, UnreadableLevelMapIsKeptAsideAndPlayGoesOn) {
    // Cut off inside the word true, so the text is not complete JSON.
    const std::string bad = R"({"10001":{"levelIndex":10001,"isStarted":tru)";
    Store().SetString("LevelStatusMap", bad);

    // As the first use of the map, this call meets the bad text, then adds its row to an empty map
    // and writes that back.
    EXPECT_NO_THROW(LevelStatus::MarkLevelStarted(10002));
    EXPECT_EQ(Stored("LevelStatusMap_unreadable"), bad);
    // An ASSERT, because the next line takes the first error without looking at the size.
    ASSERT_EQ(log().Count(engine::LogType::Error), 1u);
    const std::string error = log().Texts(engine::LogType::Error)[0];
    EXPECT_NE(error.find("\"LevelStatusMap\" cannot be read"), std::string::npos) << error;
    EXPECT_NE(error.find("kept under \"LevelStatusMap_unreadable\""), std::string::npos) << error;
    // The whole text is compared: the row 10001 is gone and lastPlayed is the fixture's fixed
    // time. The bad text now exists only under the copy's key.
    EXPECT_EQ(Stored("LevelStatusMap"),
              R"({"10002":{"levelIndex":10002,"isCleared":false,"isStarted":true,"lastPlayed":"2026-12-30T14:05:09+08:00"}})");

    // Later calls work from the map in memory and log nothing more.
    EXPECT_TRUE(LevelStatus::IsLevelStarted(10002));
    // This mark writes the map a second time, which must neither report the bad text again nor
    // touch the copy.
    LevelStatus::MarkLevelCleared(10002);
    EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
    EXPECT_EQ(Stored("LevelStatusMap_unreadable"), bad);
}

TEST_F(SavedMapRecoveryTest, AKeptCopyIsNeverOverwritten) {
    Store().SetString("LevelStatusMap", "first bad text");
    // A call that only asks about a level is enough to make the copy; no mark is needed.
    EXPECT_FALSE(LevelStatus::IsLevelStarted(10001));
    EXPECT_EQ(Stored("LevelStatusMap_unreadable"), "first bad text");

    // The same text met again (a later run that changed nothing): nothing new to keep.
    LevelStatus::ResetForTests();
    // The capture still holds the first error, so it is emptied to make the next check see only
    // what the second read logs.
    log().Clear();
    EXPECT_FALSE(LevelStatus::IsLevelStarted(10001));
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "already kept under \"LevelStatusMap_unreadable\""));

    // Another bad text: the first copy stays, and the new text goes to the error line.
    LevelStatus::ResetForTests();
    log().Clear();
    // Valid JSON this time, but an array where an object is needed, so it is refused for its
    // shape.
    Store().SetString("LevelStatusMap", "[\"second bad text\"]");
    EXPECT_FALSE(LevelStatus::IsLevelStarted(10001));
    EXPECT_EQ(Stored("LevelStatusMap_unreadable"), "first bad text");
    EXPECT_TRUE(log().Contains(engine::LogType::Error, "[\"second bad text\"]"));
}

TEST_F(SavedMapRecoveryTest, EverySavedMapRecoversFromTextsOfTheWrongShape) {
    struct Case {
        const char* key;
        const char* text;
        // An empty fragment is found in any text, so the two cases of broken JSON check only that
        // the error names the key.
        const char* reason;  // a fragment of the error
        // The first use of the map, with the answer an empty map gives: 10000 as the highest
        // cleared level, for example, or 0 as the last played one.
        std::function<void()> use;
    };
    // The lambdas hold this pointer by reference, so they use the manager made for their own case
    // and not the null it holds while the table is built.
    std::unique_ptr<GameLinkingManager> manager;
    const std::vector<Case> cases = {
        {"LevelStatusMap", "{\"10001\":", "", [] { EXPECT_TRUE(LevelStatus::IsStartedOrUnrecorded(10001)); }},
        {"LevelStatusMap", R"({"level one":{}})", "\"level one\" is not a 32-bit integer",
         [] { EXPECT_EQ(LevelStatus::GetHighestClearedLevelId(), 10000); }},
        {"LevelStatusMap", R"({"10001":{"isStarted":"yes"}})", "\"10001\".isStarted must be true or false",
         [] { EXPECT_FALSE(LevelStatus::IsLevelStarted(10001)); }},
        {"LevelStatusMap", R"({"10001":{"lastPlayed":"yesterday"}})", "\"10001\".lastPlayed must be a date",
         [] { EXPECT_EQ(LevelStatus::GetLastPlayedLevelId(), 0); }},
        {"LevelStatusMap", "[1,2]", "must be a JSON object", [] { EXPECT_FALSE(LevelStatus::IsLevelCleared(1)); }},
        {"GameLinkStatusMap", R"({"3":{"id":3.5}})", "\"3\".id must be a 32-bit integer",
         [] { EXPECT_EQ(GameLinkStatus::GetProgress(3), EGameLinkProgress::NotPrepared); }},
        {"GameLinkStatusMap", R"({"3":[true]})", "\"3\" must be a JSON object", [] { GameLinkStatus::MarkEffected(3); }},
        {"GameUnlockLinkFlagStatus", R"({"L003":1})", "\"L003\" must be true or false",
         [&manager] { EXPECT_FALSE(manager->AreLinksUnlocked({"L003"})); }},
        {"GameUnlockLinkFlagStatus", "nul", "", [&manager] { EXPECT_EQ(manager->GetLinkFlagCount(), 0); }},
    };
    for (const Case& c : cases) {
        // Five cases share the key LevelStatusMap. Without the wipe, the copy kept by one would
        // still be there for the next, and a kept copy is not overwritten.
        Reset();
        manager = std::make_unique<GameLinkingManager>();
        log().Clear();
        Store().SetString(c.key, c.text);
        EXPECT_NO_THROW(c.use()) << c.key << " " << c.text;
        const std::string backup = std::string(c.key) + "_unreadable";
        EXPECT_EQ(Stored(backup), c.text) << c.key << " " << c.text;
        ASSERT_EQ(log().Count(engine::LogType::Error), 1u) << c.key << " " << c.text;
        const std::string error = log().Texts(engine::LogType::Error)[0];
        EXPECT_NE(error.find(std::string("\"") + c.key + "\" cannot be read"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace linking_test

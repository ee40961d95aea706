// The bank information file's event-to-bank map and the short ids of names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Codes/Modules/AudioSystem/AudioSystemUtility.h"
#include "Codes/Modules/AudioSystem/ShortIDGenerator.h"
#include "Codes/Modules/Loader/AssetsLoader.h"

namespace {

using Codes::Modules::AudioSystem::AudioSystemUtility;
using Codes::Modules::AudioSystem::SoundBankInfoError;
using Codes::Modules::AudioSystem::SoundEventBankMap;
using Codes::Modules::AudioSystem::ShortIDGenerator;

SoundEventBankMap MapOf(const std::string& xml) {
    return AudioSystemUtility::ReadSoundEventBankMap(engine::xml::XmlDocument::Parse(xml, "test.xml"), "Audio/x/SoundbanksInfo.xml");
}

TEST(SoundEventBankMap, EventsMapToTheBankTheyAreListedUnder) {
    struct Case {
        const char* what;
        const char* xml;
        SoundEventBankMap expected;
    };
    const Case cases[] = {
        {"one bank", R"(<SoundBanksInfo><SoundBanks><SoundBank Id="9"><ShortName>B</ShortName>
            <Events><Event Id="1" Name="a"/><Event Id="2"/></Events></SoundBank></SoundBanks></SoundBanksInfo>)",
         {{1, "B"}, {2, "B"}}},
        {"an event without Id is skipped", R"(<r><SoundBank><ShortName>B</ShortName><Events><Event Name="x"/>
            <Event Id="7"/></Events></SoundBank></r>)",
         {{7, "B"}}},
        {"a bank without Events adds nothing", R"(<r><SoundBank><ShortName>Init</ShortName><Path>Init.bnk</Path></SoundBank>
            <SoundBank><ShortName>B</ShortName><Events><Event Id="3"/></Events></SoundBank></r>)",
         {{3, "B"}}},
        {"a bank without ShortName maps to no name", R"(<r><SoundBank><Events><Event Id="4"/></Events></SoundBank></r>)",
         {{4, ""}}},
        {"the later bank wins", R"(<r><SoundBank><ShortName>A</ShortName><Events><Event Id="5"/><Event Id="6"/></Events></SoundBank>
            <x><SoundBank><ShortName>B</ShortName><Events><Event Id="5"/></Events></SoundBank></x></r>)",
         {{5, "B"}, {6, "A"}}},
        {"only the first Events and ShortName count, and only Event children",
         R"(<r><SoundBank><ShortName>A</ShortName><ShortName>Z</ShortName><Events><Other Id="8"/><Event Id="9"/></Events>
            <Events><Event Id="10"/></Events></SoundBank></r>)",
         {{9, "A"}}},
        {"the largest id", R"(<r><SoundBank><ShortName>A</ShortName><Events><Event Id="4294967295"/></Events></SoundBank></r>)",
         {{4294967295u, "A"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MapOf(c.xml), c.expected);
    }
}

TEST(SoundEventBankMap, AnIdThatIsNotADecimalUnsigned32BitNumberFailsTheReadNamingTheFile) {
    for (const char* id : {"abc", "-1", "4294967296", "", "12x", "0x10"}) {
        SCOPED_TRACE(id);
        const std::string xml = std::string(R"(<r><SoundBank><ShortName>UI</ShortName><Events><Event Id="1"/><Event Id=")") + id +
                                R"("/></Events></SoundBank></r>)";
        try {
            MapOf(xml);
            ADD_FAILURE() << "no error";
        } catch (const SoundBankInfoError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Audio/x/SoundbanksInfo.xml"), std::string::npos) << message;
            EXPECT_NE(message.find("\"" + std::string(id) + "\""), std::string::npos) << message;
            EXPECT_NE(message.find("UI"), std::string::npos) << message;
        }
    }
}

TEST(SoundEventBankMap, TheFileLiesInTheAndroidFolderOfTheBankFolder) {
    EXPECT_EQ(AudioSystemUtility::SoundBankFilePath("SoundbanksInfo.xml"),
              "Audio/GeneratedSoundBanks/Android/SoundbanksInfo.xml");
}

TEST(SoundEventHubLookup, WithoutLoadedTablesThereIsNoRow) {
    Codes::Modules::Loader::AssetsLoader::ResetForTests();
    EXPECT_EQ(AudioSystemUtility::GetSoundEventHub(100000001), nullptr);
}

TEST(ShortIDGenerator, TheFnv1HashOfTheLowerCasedName) {
    ASSERT_EQ(ShortIDGenerator::HashSize(), 32);
    EXPECT_EQ(ShortIDGenerator::Compute(""), 2166136261u);
    // FNV-1 (multiply, then xor) of "a": (2166136261 * 16777619) mod 2^32 xor 0x61.
    EXPECT_EQ(ShortIDGenerator::Compute("a"), 0x050c5d7eu);
    EXPECT_EQ(ShortIDGenerator::Compute("A"), 0x050c5d7eu);
    // The sound table's ids are the short ids of the event names.
    EXPECT_EQ(ShortIDGenerator::Compute("Play_UI_Notebook_Open"), 2731948227u);
    EXPECT_EQ(ShortIDGenerator::Compute("PLAY_UI_NOTEBOOK_OPEN"), 2731948227u);
    // Lower-casing is Unicode's, not only ASCII's.
    EXPECT_EQ(ShortIDGenerator::Compute("ÄÖÜ Straße"), ShortIDGenerator::Compute("äöü straße"));
    EXPECT_NE(ShortIDGenerator::Compute("ÄÖÜ"), ShortIDGenerator::Compute("AOU"));
}

TEST(ShortIDGenerator, ASmallerHashSizeFoldsTheHash) {
    const std::uint32_t full = ShortIDGenerator::Compute("Play_UI_Notebook_Open");
    ShortIDGenerator::SetHashSize(30);
    EXPECT_EQ(ShortIDGenerator::FoldMask(), (1u << 30) - 1);
    const std::uint32_t folded = ShortIDGenerator::Compute("Play_UI_Notebook_Open");
    EXPECT_EQ(folded, (full >> 30) ^ (full & ((1u << 30) - 1)));
    EXPECT_LT(folded, 1u << 30);
    EXPECT_EQ(ShortIDGenerator::Compute(""), (2166136261u >> 30) ^ (2166136261u & ((1u << 30) - 1)));
    ShortIDGenerator::SetHashSize(32);
    EXPECT_EQ(ShortIDGenerator::Compute("Play_UI_Notebook_Open"), full);
}

}  // namespace

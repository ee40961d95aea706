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

// The path given as the second argument is the name the reader puts in its errors, which is why
// the failure test below searches messages for it and not for "test.xml".
SoundEventBankMap MapOf(const std::string& xml) {
    return AudioSystemUtility::ReadSoundEventBankMap(engine::xml::XmlDocument::Parse(xml, "test.xml"), "Audio/x/SoundbanksInfo.xml");
}

TEST(SoundEventBankMap, EventsMapToTheBankTheyAreListedUnder) {
    struct Case {
        const char* what;
        const char* xml;
        SoundEventBankMap expected;
    };
    // The banks sit under different roots and at different depths, and are found all the same. In
    // the case of the later bank, id 5 goes to A first and is then overwritten by B, while id 6,
    // listed once, stays with A.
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

// One bad id fails the whole read: the valid Event 1 in front of it does not lead to a partial
// map. 4294967296 is 2^32, one more than the largest id accepted in the table above.
TEST(SoundEventBankMap, AnIdThatIsNotADecimalUnsigned32BitNumberFailsTheReadNamingTheFile) {
    for (const char* id : {"abc", "-1", "4294967296", "", "12x", "0x10"}) {
        SCOPED_TRACE(id);
        const std::string xml = std::string(R"(<r><SoundBank><ShortName>UI</ShortName><Events><Event Id="1"/><Event Id=")") + id +
                                R"("/></Events></SoundBank></r>)";
        try {
            MapOf(xml);
            // Reached only when nothing was thrown. Without it an accepted id would pass
            // unnoticed, since all the other checks sit in the catch block.
            ADD_FAILURE() << "no error";
        } catch (const SoundBankInfoError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Audio/x/SoundbanksInfo.xml"), std::string::npos) << message;
            // The quotes matter for the empty id: searching for an empty string would succeed in
            // any message, whereas a pair of quotes has to be really there.
            EXPECT_NE(message.find("\"" + std::string(id) + "\""), std::string::npos) << message;
            // The bank's short name has to be in the message too; "UI" does not occur in the path,
            // so the path cannot satisfy this check.
            EXPECT_NE(message.find("UI"), std::string::npos) << message;
        }
    }
}

TEST(SoundEventBankMap, TheFileLiesInTheAndroidFolderOfTheBankFolder) {
    EXPECT_EQ(AudioSystemUtility::SoundBankFilePath("SoundbanksInfo.xml"),
              "Audio/GeneratedSoundBanks/Android/SoundbanksInfo.xml");
}

// The loaded tables are shared by the whole process, so they are reset first in case another test
// left some behind. A lookup without them gives null and does not throw.
TEST(SoundEventHubLookup, WithoutLoadedTablesThereIsNoRow) {
    Codes::Modules::Loader::AssetsLoader::ResetForTests();
    EXPECT_EQ(AudioSystemUtility::GetSoundEventHub(100000001), nullptr);
}

TEST(ShortIDGenerator, TheFnv1HashOfTheLowerCasedName) {
    // The hash size is process-wide, and the expected ids below hold only for 32 bits, so the test
    // stops here if another size is in force.
    ASSERT_EQ(ShortIDGenerator::HashSize(), 32);
    // An empty name has no bytes to mix in, so the result is the FNV starting value itself.
    EXPECT_EQ(ShortIDGenerator::Compute(""), 2166136261u);
    // FNV-1 (multiply, then xor) of "a": (2166136261 * 16777619) mod 2^32 xor 0x61.
    EXPECT_EQ(ShortIDGenerator::Compute("a"), 0x050c5d7eu);
    EXPECT_EQ(ShortIDGenerator::Compute("A"), 0x050c5d7eu);
    // The sound table's ids are the short ids of the event names.
    EXPECT_EQ(ShortIDGenerator::Compute("Play_UI_Notebook_Open"), 2731948227u);
    EXPECT_EQ(ShortIDGenerator::Compute("PLAY_UI_NOTEBOOK_OPEN"), 2731948227u);
    // Lower-casing is Unicode's, not only ASCII's.
    EXPECT_EQ(ShortIDGenerator::Compute("ÄÖÜ Straße"), ShortIDGenerator::Compute("äöü straße"));
    // Lower-casing must not strip the accents, or two different names would share an id.
    EXPECT_NE(ShortIDGenerator::Compute("ÄÖÜ"), ShortIDGenerator::Compute("AOU"));
}

// Folding computes (hash >> size) xor (hash & mask). For the empty name at 16 bits, 2166136261 is
// 0x811C9DC5, and 0x811C xor 0x9DC5 gives 0x1CD9, which is 7385.
TEST(ShortIDGenerator, ASmallerHashSizeFoldsTheHash) {
    // The folded ids as the sound banks of those hash sizes carry them (the upper bits xor-ed
    // onto the lower ones).
    struct Case {
        std::uint8_t size;
        const char* name;
        std::uint32_t id;
    };
    const Case cases[] = {
        {30, "Play_UI_Notebook_Open", 584464577u}, {30, "", 18652615u},
        {24, "Play_UI_Notebook_Open", 14039137u},  {24, "PLAY_UI_NOTEBOOK_OPEN", 14039137u},
        {24, "", 1875268u},                        {16, "Play_UI_Notebook_Open", 39445u},
        {16, "", 7385u},
    };
    // Puts the shared hash size back on every way out of the test, an exception included, so that
    // later tests do not compute folded ids.
    struct Restore {
        ~Restore() { ShortIDGenerator::SetHashSize(32); }
    } restore;
    for (const Case& c : cases) {
        ShortIDGenerator::SetHashSize(c.size);
        // The sizes in the table stay below 32, as shifting a 32-bit 1 by 32 is undefined. The
        // cast to int makes the size print as a number and not as a character.
        EXPECT_EQ(ShortIDGenerator::FoldMask(), (1u << c.size) - 1) << int(c.size);
        EXPECT_EQ(ShortIDGenerator::Compute(c.name), c.id) << int(c.size) << " '" << c.name << "'";
    }
    // Going back to 32 bits gives the full id again, so a smaller size leaves nothing behind in
    // the generator.
    ShortIDGenerator::SetHashSize(32);
    EXPECT_EQ(ShortIDGenerator::Compute("Play_UI_Notebook_Open"), 2731948227u);
}

}  // namespace

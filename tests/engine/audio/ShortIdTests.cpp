#include <gtest/gtest.h>

#include <string>

#include "engine/audio/ShortId.h"

using engine::audio::ShortId;

namespace {

struct IdCase {
    const char* name;
    std::uint32_t id;
};

// Expected values are 32-bit FNV-1 of the lower-cased UTF-8 text ("a" and "foobar" are the
// published FNV-1 test vectors).
TEST(ShortId, MatchesFnv1OfTheLowerCasedName) {
    const IdCase cases[] = {
        {"", 2166136261u},
        {"a", 0x050c5d7eu},
        {"foobar", 0x31f0b262u},
        {"Play_UI_Notebook_Open", 2731948227u},
        {"PLAY_UI_NOTEBOOK_OPEN", 2731948227u},
        {"Master Audio Bus", 3803692087u},
        {"\xC3\x89v\xC3\xA9nement_\xC3\x89t\xC3\xA9", 2056323683u},  // "Événement_Été"
        {"\xC3\x80\xC3\x89\xC3\x8E", 3704678035u},                    // "ÀÉÎ"
    };
    for (const auto& c : cases) EXPECT_EQ(ShortId::Compute(c.name), c.id) << '"' << c.name << '"';
}

TEST(ShortId, LowerCasesNonAsciiLettersAndKeepsInvalidBytes) {
    EXPECT_EQ(ShortId::LowerCase("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(ShortId::LowerCase("A\xFF" "B"), "a\xFF" "b");
    EXPECT_EQ(ShortId::Compute("\xC3\x89t\xC3\xA9"), ShortId::Compute("\xC3\xA9T\xC3\x89"));
}

TEST(ShortId, FoldsToTheHashSize) {
    const std::uint32_t full = ShortId::Compute("Play_UI_Notebook_Open");
    const std::uint32_t folded = ShortId::Compute("Play_UI_Notebook_Open", 30);
    EXPECT_EQ(folded, (full >> 30) ^ (full & ((1u << 30) - 1)));
    EXPECT_EQ(folded, 584464577u);
    EXPECT_LT(folded, 1u << 30);
    EXPECT_EQ(ShortId::Compute("", 30), 18652615u);
    // The size is taken modulo 32: 32 leaves the hash, 0 and 64 fold with an empty mask.
    EXPECT_EQ(ShortId::Compute("a", 32), ShortId::Compute("a"));
    EXPECT_EQ(ShortId::Compute("a", 0), ShortId::Compute("a"));
    EXPECT_EQ(ShortId::Compute("a", 40), ShortId::Compute("a", 8));
}

}  // namespace

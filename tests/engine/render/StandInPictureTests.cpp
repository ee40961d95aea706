// Stand-in pictures: the filled shape of a name, and its outline (the rim alone, in the same
// colour), the place of a picture still to come.
#include <gtest/gtest.h>

#include "engine/render/DrawContext.h"
#include "engine/render/StandInPicture.h"

namespace {

using engine::Color;

void ExpectColour(const Color& got, const Color& want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << where;
    EXPECT_NEAR(got.g, want.g, 0.02f) << where;
    EXPECT_NEAR(got.b, want.b, 0.02f) << where;
}

TEST(StandInPicture, TheOutlineIsTheRimOfTheFilledShapeInItsColour) {
    const Color colour = engine::DrawContext::PlaceholderColor("sticker_L001_A0");
    auto filled = engine::StandInPicture("sticker_L001_A0", 128, 128);
    auto outline = engine::StandInPicture("sticker_L001_A0", 128, 128, true);
    ASSERT_TRUE(filled && outline);
    EXPECT_EQ(outline->name, "sticker_L001_A0");
    // The middle: filled in the name's colour, clear in the outline.
    ExpectColour(filled->GetPixel(64, 64), colour, "the filled middle");
    EXPECT_GT(filled->GetPixel(64, 64).a, 0.99f);
    EXPECT_LT(outline->GetPixel(64, 64).a, 0.01f) << "the outline is clear inside";
    EXPECT_LT(outline->GetPixel(64, 30).a, 0.01f) << "and clear a quarter in";
    // The rim, along each edge's middle: the outline's colour, opaque.
    for (auto [x, y] : {std::pair{64, 6}, {64, 121}, {6, 64}, {121, 64}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        ExpectColour(outline->GetPixel(x, y), colour, "the rim");
        EXPECT_GT(outline->GetPixel(x, y).a, 0.95f);
    }
    // Outside the rounded corner both are clear.
    EXPECT_LT(filled->GetPixel(0, 0).a, 0.01f);
    EXPECT_LT(outline->GetPixel(0, 0).a, 0.01f);
}

}  // namespace

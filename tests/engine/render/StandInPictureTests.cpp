// Stand-in pictures: the filled shape of a name, and its outline (the rim alone, in the same
// colour), the place of a picture still to come.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

// A stand-in is drawn once a process and later pictures of it copy its pixels: each must still be
// a picture of its own (a change to one reaches no other), and name, size and outline each make
// another picture.
TEST(StandInPicture, EveryPictureOfAStandInIsItsOwnCopyOfTheSamePixels) {
    auto first = engine::StandInPicture("standin_copy_test", 40, 24);
    const std::vector<engine::Color32> drawn = first->GetPixels32();
    first->SetPixel(20, 12, Color(0.1f, 0.2f, 0.3f, 0.4f));
    first->Apply(false);
    auto second = engine::StandInPicture("standin_copy_test", 40, 24);
    ASSERT_NE(first, second);
    EXPECT_EQ(second->name, "standin_copy_test");
    EXPECT_EQ(second->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_TRUE(second->GetPixels32() == drawn) << "the change to the first picture reached the second";
    EXPECT_TRUE(second->devicePixels() == drawn) << "the second picture's device copy is not its pixels";

    const Color middle = second->GetPixel(20, 12);
    const Color other = engine::StandInPicture("standin_copy_test_other", 40, 24)->GetPixel(20, 12);
    EXPECT_GT(std::abs(middle.r - other.r) + std::abs(middle.g - other.g) + std::abs(middle.b - other.b), 0.05f)
        << "another name has its own colour";
    auto larger = engine::StandInPicture("standin_copy_test", 80, 48);
    EXPECT_EQ(larger->width(), 80);
    EXPECT_EQ(larger->height(), 48);
    EXPECT_GT(larger->GetPixel(40, 24).a, 0.99f);
    EXPECT_LT(engine::StandInPicture("standin_copy_test", 40, 24, true)->GetPixel(20, 12).a, 0.01f)
        << "the outline of a stand-in drawn filled before is still clear inside";
}

// Pictures of one size share the sampled shape, not the colour: each name's filled picture and
// outline are in its own colour, whichever name of that size was drawn first.
TEST(StandInPicture, NamesOfOneSizeKeepTheirOwnColoursInBothForms) {
    for (bool outline : {false, true}) {
        for (const char* name : {"standin_size_share_a", "standin_size_share_b", "standin_size_share_c"}) {
            SCOPED_TRACE(testing::Message() << name << (outline ? " outline" : " filled"));
            const Color colour = engine::DrawContext::PlaceholderColor(name);
            auto picture = engine::StandInPicture(name, 56, 56, outline);
            // The middle of the filled shape; the middle of the outline's left rim.
            const Color pixel = outline ? picture->GetPixel(3, 28) : picture->GetPixel(28, 28);
            ExpectColour(pixel, colour, "its own colour");
            EXPECT_GT(pixel.a, 0.95f);
        }
    }
}

}  // namespace

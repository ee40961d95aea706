/*
 * Checks that a texture's CPU pixels, its device copy and its encoded bytes agree, and that a
 * sprite turns a texture rectangle into the right geometry. Writes go to the CPU pixels first and
 * reach the device copy only through an upload, so the tests read both sides around each Apply or
 * ApplyBlock. PNG tests encode a generated pattern and check the bytes with libpng or by fixed
 * header offsets, or damage them before loading. Refused input must leave the texture as it was,
 * and is reported by an exception, or by a failed result with a logged error, depending on the
 * call.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Fills row by row from y = 0, so pixel (x, y) sits at index x + y * w. At the sizes used here, up
// to 5 x 3 and 4 x 4, no channel leaves 0..255 and no two pixels are equal, so a swapped row,
// column or channel shows up.
std::vector<Color32> Pattern(int w, int h) {
    std::vector<Color32> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.emplace_back(static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 60),
                            static_cast<uint8_t>(200 - x - y), static_cast<uint8_t>(255 - x * 30 - y * 7));
    return px;
}

// The rows of a PNG in file order (top row first), RGBA.
std::vector<uint8_t> TopDownRows(const std::vector<uint8_t>& png, int& w, int& h) {
    // libpng's simplified reader needs the struct zeroed and its version set before the first
    // call. If the header can't be read, w and h keep the caller's values.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    // The format must be set before PNG_IMAGE_SIZE, which works out the buffer size from it: 4
    // bytes a pixel for RGBA, whatever the file holds.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr);
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    return buf;
}

// The CRC-32 that PNG chunks carry, worked bit by bit: start from all ones, complement at the end.
uint32_t Crc(const uint8_t* data, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores integers with the high byte first: 16385 (0x4001) becomes 0, 0, 0x40, 0x01.
void PutBE(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24), p[1] = static_cast<uint8_t>(v >> 16), p[2] = static_cast<uint8_t>(v >> 8),
    p[3] = static_cast<uint8_t>(v);
}

}  // namespace

TEST(Texture2DPixels, SetApplyEncodeDecodeRoundTrip) {
    Texture2D tex(5, 3);
    auto px = Pattern(5, 3);
    tex.SetPixels32(px);
    tex.Apply();
    EXPECT_EQ(tex.GetPixels32(), px);
    EXPECT_EQ(Color32(tex.DevicePixel(4, 2)), px[4 + 2 * 5]);

    auto png = tex.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    // Bottom row first in memory, top row first in the file.
    int w = 0, h = 0;
    auto rows = TopDownRows(png, w, h);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 3);
    // Index 10 is pixel (0, 2), the start of the last row in memory and so the first pixel of the
    // file.
    const Color32& topLeft = px[0 + 2 * 5];
    EXPECT_EQ(rows[0], topLeft.r);
    EXPECT_EQ(rows[1], topLeft.g);
    EXPECT_EQ(rows[3], topLeft.a);

    // Starting from 1 x 1 shows that loading takes its size from the image.
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.height(), 3);
    EXPECT_EQ(back.format(), TextureFormat::RGBA32);
    EXPECT_EQ(back.GetPixels32(), px);
    EXPECT_EQ(Color32(back.DevicePixel(2, 1)), px[2 + 1 * 5]);  // LoadImage uploads
}

TEST(Texture2DPixels, Rgb24DropsAlphaAndEncodesRgb) {
    Texture2D tex(3, 2, TextureFormat::RGB24, false);
    EXPECT_EQ(tex.mipmapCount(), 1);
    tex.SetPixels32(Pattern(3, 2));
    auto got = tex.GetPixels32();
    // Index 4 is pixel (1, 1). The pattern gave it alpha 218, but the format has nowhere to keep
    // it, so it reads back as 255.
    EXPECT_EQ(got[4], Color32(40, 60, 198, 255));
    EXPECT_EQ(tex.GetRawTextureData().size(), 3u * 2u * 3u);
    auto png = tex.EncodeToPNG();
    // Byte 25 follows the signature (8), chunk length and type (8), width and height (8) and bit
    // depth (1).
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], 2);  // IHDR colour type: RGB
    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.GetPixels32(), got);
}

TEST(Texture2DPixels, DrawingSeesPixelsOnlyAfterApply) {
    Texture2D tex(2, 2);
    tex.SetPixel(1, 0, Color::red());
    EXPECT_EQ(tex.GetPixel(1, 0), Color::red());
    EXPECT_EQ(tex.DevicePixel(1, 0), Color::clear());
    uint64_t before = tex.updateCount();
    tex.Apply();
    EXPECT_EQ(tex.DevicePixel(1, 0), Color::red());
    EXPECT_GT(tex.updateCount(), before);
    tex.SetPixel(5, 5, Color::green());  // outside: ignored
    // Index 3 is the corner (1, 1), where (5, 5) would land if the write were clamped or wrapped
    // instead of dropped.
    EXPECT_EQ(tex.GetPixels32()[3], Color32(0, 0, 0, 0));
}

TEST(Texture2DPixels, RawDataFollowsTheFormatLayout) {
    Texture2D argb(2, 1, TextureFormat::ARGB32);
    argb.SetPixel(0, 0, Color32(10, 20, 30, 40));
    auto raw = argb.GetRawTextureData();
    EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.begin() + 4), (std::vector<uint8_t>{40, 10, 20, 30}));
    // The returned data is a view of the texture's own memory, and the second pixel starts at byte
    // 4, alpha first.
    raw[4] = 255, raw[5] = 1, raw[6] = 2, raw[7] = 3;  // writable: pixel (1, 0)
    EXPECT_EQ(Color32(argb.GetPixel(1, 0)), Color32(1, 2, 3, 255));
    // Two pixels of 4 bytes need 8 bytes, so 3 are too few.
    std::vector<uint8_t> three(3);
    EXPECT_THROW(argb.LoadRawTextureData(three), std::invalid_argument);
}

TEST(Texture2DPixels, ReadsWrapByWrapMode) {
    Texture2D tex(3, 1);
    tex.SetPixels32(std::vector<Color32>{{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}});
    struct Case {
        TextureWrapMode mode;
        int x;
        uint8_t red;
    };
    // With width 3, Repeat takes -1 to column 2 (red 3). Mirror repeats the edge pixel, so 3 reads
    // column 2 and -1 reads column 0.
    for (const Case& c : {Case{TextureWrapMode::Repeat, 3, 1}, Case{TextureWrapMode::Repeat, -1, 3},
                          Case{TextureWrapMode::Clamp, 7, 3}, Case{TextureWrapMode::Clamp, -4, 1},
                          Case{TextureWrapMode::Mirror, 3, 3}, Case{TextureWrapMode::Mirror, -1, 1}}) {
        tex.wrapMode = c.mode;
        EXPECT_EQ(Color32(tex.GetPixel(c.x, 0)).r, c.red) << "x " << c.x;
    }
}

TEST(Texture2DPixels, BadSizesAndShortArraysAreRefused) {
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(4, kMaxTextureSize + 1), std::invalid_argument);
    Texture2D tex(2, 2);
    std::vector<Color32> three(3);
    EXPECT_THROW(tex.SetPixels32(three), std::invalid_argument);
    // The block starts inside the texture but would end at 3 on both axes, past the size of 2.
    EXPECT_THROW(tex.GetPixels(1, 1, 2, 2), std::invalid_argument);
    LogCapture log;
    // Unlike the constructor, Reinitialize answers a bad size with false and keeps the old one.
    EXPECT_FALSE(tex.Reinitialize(-1, 2));
    EXPECT_EQ(tex.width(), 2);
    EXPECT_TRUE(tex.Reinitialize(8, 4));
    EXPECT_EQ(tex.GetPixels32().size(), 32u);
}

TEST(Texture2DCodecs, BrokenOrUnsupportedImagesLeaveTheTextureAlone) {
    Texture2D source(4, 4);
    source.SetPixels32(Pattern(4, 4));
    auto png = source.EncodeToPNG();

    std::vector<uint8_t> jpg{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'};
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o', '!', '!', '!', '!'};
    // A valid header claiming a width past the limit (the IHDR checksum fixed up).
    std::vector<uint8_t> huge = png;
    PutBE(&huge[16], kMaxTextureSize + 1);
    // The checksum at byte 29 covers the chunk type and its 13 data bytes, 17 from byte 12. Left
    // stale, it could get the file refused as corrupt before the size limit is tested.
    PutBE(&huge[29], Crc(&huge[12], 17));
    // Within the side limit, but 16384 x 16384 would decode to 1 GB (twice, with the copy) from
    // a file of a few bytes.
    std::vector<uint8_t> vast = png;
    PutBE(&vast[16], kMaxTextureSize);
    PutBE(&vast[20], kMaxTextureSize);
    // 16384 * 16384 * 4 is 1073741824 bytes, four times the limit in the expected message.
    PutBE(&vast[29], Crc(&vast[12], 17));

    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        const char* message;
    };
    for (const Case& c : {Case{"jpg", jpg, "JPG images are not supported"}, Case{"truncated", truncated, "PNG"},
                          Case{"text", text, "not a PNG"}, Case{"empty", {}, "no image data"},
                          Case{"huge", huge, "is outside 1..16384"},
                          Case{"vast", vast, "PNG of 16384x16384 pixels decodes to 1073741824 bytes, more than 268435456"}}) {
        // A fresh target for each case, with a size and a red pixel that none of the images share,
        // so a partial load would be noticed.
        Texture2D target(2, 3);
        target.name = "Target";
        target.SetPixel(0, 0, Color::red());
        LogCapture log;
        EXPECT_FALSE(target.LoadImage(c.data)) << c.what;
        EXPECT_TRUE(log.Contains(LogType::Error, c.message)) << c.what;
        EXPECT_TRUE(log.Contains(LogType::Error, "'Target'")) << c.what;
        EXPECT_EQ(target.width(), 2) << c.what;
        EXPECT_EQ(target.GetPixel(0, 0), Color::red()) << c.what;
    }

    LogCapture log;
    EXPECT_TRUE(source.EncodeToJPG().empty());
    EXPECT_TRUE(source.EncodeToEXR().empty());
    // One error for each refused encoder, which returns empty data instead of throwing.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_TRUE(log.Contains(LogType::Error, "JPG encoding is not supported"));
}

TEST(Texture2DPixels, UnreadableTexturesRefuseCpuAccess) {
    Texture2D tex(2, 2);
    tex.name = "Locked";
    tex.SetPixel(0, 0, Color::blue());
    // This Apply uploads the blue pixel and then gives up CPU access, so the device copy can still
    // be read while GetPixels32 throws.
    tex.Apply(false, true);
    EXPECT_FALSE(tex.isReadable());
    EXPECT_EQ(tex.DevicePixel(0, 0), Color::blue());
    EXPECT_THROW(tex.GetPixels32(), std::logic_error);
    LogCapture log;
    EXPECT_TRUE(tex.EncodeToPNG().empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "'Locked' is not readable"));
}

TEST(SpriteTests, RectPivotAndBounds) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    tex->name = "Sheet";
    auto sprite = Sprite::Create(tex, Rect(16, 0, 32, 16), Vector2(0.25f, 0.0f), 16.0f);
    ASSERT_TRUE(sprite);
    // The pivot is given as a fraction of the rectangle and kept in pixels: 0.25 * 32 = 8. At 16
    // pixels a unit the sprite is 2 x 1 units, and its left edge lies 8 / 16 = 0.5 left of the
    // pivot.
    EXPECT_EQ(sprite->pivot(), Vector2(8, 0));
    Bounds b = sprite->bounds();
    EXPECT_EQ(b.size(), Vector3(2, 1, 0));
    EXPECT_EQ(b.min(), Vector3(-0.5f, 0, 0));
    EXPECT_EQ(sprite->uvMin(), Vector2(0.25f, 0));
    // The rectangle ends at x 48 of 64 and y 16 of 32.
    EXPECT_EQ(sprite->uvMax(), Vector2(0.75f, 0.5f));

    LogCapture log;
    // 40 + 32 = 72 runs past the width of 64. This, a zero pixels-per-unit and a null texture each
    // give no sprite and one error.
    EXPECT_FALSE(Sprite::Create(tex, Rect(40, 0, 32, 16)));
    EXPECT_FALSE(Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 0.0f));
    EXPECT_FALSE(Sprite::Create(nullptr, Rect(0, 0, 8, 8)));
    EXPECT_EQ(log.Count(LogType::Error), 3u);
}

// A block upload changes the device copy inside the block only (cut to the texture), and tells
// the drawing device which block changed since the copy it holds, as long as nothing else came
// between.
TEST(Texture2DPixels, BlockUploadsChangeTheirBlockAndSayWhere) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::RGB24}) {
        SCOPED_TRACE(static_cast<int>(format));
        Texture2D tex(6, 5, format, false);
        tex.Apply();
        const uint64_t uploaded = tex.updateCount();
        EXPECT_EQ(tex.ChangedBlockSince(uploaded), nullptr);  // nothing changed since
        // Every CPU pixel turns red, so any red outside the block on the device would mean too
        // much was uploaded.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) tex.SetPixel(x, y, Color::red());
        tex.ApplyBlock(1, 2, 2, 2);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= 1 && x < 3 && y >= 2 && y < 4;
                // Untouched pixels read as black in RGB24 because, without stored alpha, they come
                // back opaque.
                const Color want = inside ? Color::red() : format == TextureFormat::RGB24 ? Color::black() : Color::clear();
                EXPECT_EQ(tex.DevicePixel(x, y), want) << x << "," << y;
            }
        const Texture2D::Block* block = tex.ChangedBlockSince(uploaded);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ((std::array{block->x, block->y, block->w, block->h}), (std::array{1, 2, 2, 2}));
        // A second block joins the first; reaching past the corner it is cut to the texture.
        const uint64_t afterFirst = tex.updateCount();
        tex.ApplyBlock(4, 3, 9, 9);
        EXPECT_EQ(tex.DevicePixel(5, 4), Color::red());
        block = tex.ChangedBlockSince(uploaded);
        ASSERT_NE(block, nullptr);
        // The second block is cut to x 4..6, y 3..5. Joined with the first, x 1..3, y 2..4, the
        // bounding block is x 1..6, y 2..5, so 5 x 3.
        EXPECT_EQ((std::array{block->x, block->y, block->w, block->h}), (std::array{1, 2, 5, 3}));
        EXPECT_NE(tex.ChangedBlockSince(afterFirst), nullptr);
        EXPECT_EQ(tex.ChangedBlockSince(tex.updateCount()), nullptr);
        EXPECT_EQ(tex.ChangedBlockSince(uploaded - 1), nullptr);  // a whole upload came between
        // An empty block or one wholly outside uploads nothing.
        const uint64_t count = tex.updateCount();
        tex.ApplyBlock(2, 2, 0, 3);
        tex.ApplyBlock(7, 0, 2, 2);
        // An unchanged count means a holder of the current copy sees nothing new to fetch.
        EXPECT_EQ(tex.updateCount(), count);
        // After a whole upload no block stands for the changes.
        tex.Apply();
        EXPECT_EQ(tex.ChangedBlockSince(count), nullptr);
        EXPECT_EQ(tex.DevicePixel(0, 0), Color::red());
    }
}

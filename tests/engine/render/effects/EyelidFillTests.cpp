// Eyelids of one colour ("_EyeOpen" alone on a picture of one colour) are laid row by row where
// a row lies wholly inside a lid and skipped where it lies wholly inside the gap; only the rows
// along the gap's edges are shaded pixel by pixel. The same lids with a white "_Tint" (which
// changes no colour) are shaded pixel by pixel everywhere: both must give every pixel alike, on
// the workers and on the drawing thread alone. A picture of one colour only in its middle (a
// stand-in within its outline), with lids, with speed lines, or with a "_Blend" of 0, is laid so
// inside that middle (point sampled, its lids' pixels outside it a texel's run at a time), and
// speed lines leave their disc as it was. Drawn unchanged frame after
// frame, such an item keeps the colours it lays, its table's pixels among them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Parallel.h"
#include "engine/math/Quaternion.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr int kWidth = 320, kHeight = 240;  // the unit square covers the whole target

std::shared_ptr<Texture2D> Skin() {
    auto tex = std::make_shared<Texture2D>(4, 4);
    std::vector<Color> pixels(16, Color(0.16f, 0.1f, 0.11f, 0.82f));
    tex->SetPixels(pixels);
    tex->Apply();
    return tex;
}

// Every byte in every channel somewhere: each pixel's channels vary apart over the target.
void Pattern(RenderTexture& target) {
    auto& words = target.CpuWords();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t a = static_cast<uint32_t>((x * 7 + y * 3) & 0xFF), r = static_cast<uint32_t>((x + y * 5) & 0xFF),
                           g = static_cast<uint32_t>((x * 3 + y) & 0xFF), b = static_cast<uint32_t>((x * 11 + y * 13) & 0xFF);
            words[static_cast<size_t>(x + y * kWidth)] = a << 24 | r << 16 | g << 8 | b;
        }
    target.MarkCpuWritten();
}

struct Lids {
    float x0, y0, x1, y1;  // of the unit square
    float turnDegrees;     // about the square's centre
    Color color;           // the corners'
};

std::vector<uint32_t> DrawWith(const Lids& lids, const char* property, float value, bool pixelByPixel, const Texture2D& skin) {
    auto target = std::make_shared<RenderTexture>(kWidth, kHeight);
    Pattern(*target);
    Material material;
    material.SetFloat(property, value);
    if (pixelByPixel) material.SetColor("_Tint", Color::white());
    const Matrix4x4 turn = Matrix4x4::TRS(Vector3(0.5f, 0.5f, 0), Quaternion::Euler(0, 0, lids.turnDegrees), Vector3::one()) *
                           Matrix4x4::Translate(Vector3(-0.5f, -0.5f, 0));
    {
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kWidth, kHeight));
        context.DrawQuad({Vector3(lids.x0, lids.y0, 0), Vector3(lids.x0, lids.y1, 0), Vector3(lids.x1, lids.y1, 0),
                          Vector3(lids.x1, lids.y0, 0)},
                         {0, 0}, {1, 1}, lids.color, turn, DrawState{&skin, &material, BlendMode::Alpha});
    }
    return target->CpuWords();
}

// Draws `lids` through `material` over `target` as it is.
void DrawInto(RenderTexture& target, const Lids& lids, Material& material, const Texture2D& skin) {
    const Matrix4x4 turn = Matrix4x4::TRS(Vector3(0.5f, 0.5f, 0), Quaternion::Euler(0, 0, lids.turnDegrees), Vector3::one()) *
                           Matrix4x4::Translate(Vector3(-0.5f, -0.5f, 0));
    DrawContext context(&target, Graphics::UnitSquareProjection(), Rect(0, 0, kWidth, kHeight));
    context.DrawQuad({Vector3(lids.x0, lids.y0, 0), Vector3(lids.x0, lids.y1, 0), Vector3(lids.x1, lids.y1, 0), Vector3(lids.x1, lids.y0, 0)},
                     {0, 0}, {1, 1}, lids.color, turn, DrawState{&skin, &material, BlendMode::Alpha});
}

std::vector<uint32_t> Draw(const Lids& lids, float eyeOpen, bool pixelByPixel, const Texture2D& skin) {
    return DrawWith(lids, "_EyeOpen", eyeOpen, pixelByPixel, skin);
}

// 16 x 16 texels: one colour inside a border three texels wide whose texels all differ.
std::shared_ptr<Texture2D> FramedSkin() {
    auto tex = std::make_shared<Texture2D>(16, 16);
    std::vector<Color32> texels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool border = x < 3 || x > 12 || y < 3 || y > 12;
            texels.push_back(border ? Color32(static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 200, static_cast<uint8_t>(120 + x * 8))
                                    : Color32(180, 90, 60, 230));
        }
    tex->SetPixels32(texels);
    tex->Apply();
    return tex;
}

}  // namespace

TEST(EyelidFill, LaidRowsMatchThePixelByPixelShadingEverywhere) {
    HeadlessEngine e;
    const auto skin = Skin();
    const Lids shapes[] = {
        {-0.05f, -0.05f, 1.05f, 1.05f, 0, Color::white()},               // over the whole view, as in the level
        {0.113f, 0.071f, 0.897f, 0.933f, 0, Color(1, 0.9f, 0.8f, 0.95f)},  // edges inside pixels, tinted corners
        {0.1f, 0.1f, 0.9f, 0.9f, 7.5f, Color::white()},                   // turned: the gap's edge crosses rows
    };
    // Gap edges exactly on a row's pixel centres: 0.5 + open / 2 = (150 + 0.5) / 240.
    const float onRowCentre = 2.0f * (150.5f / kHeight - 0.5f);
    // Lids may be shut past closed (L088's go down to -0.1): no gap at all, as at 0.
    const float opens[] = {0.0f, 1e-4f, 0.5f, 1.0f, onRowCentre, 0.37f, -0.1f};
    for (size_t s = 0; s < std::size(shapes); ++s)
        for (float open : opens) {
            SCOPED_TRACE("shape " + std::to_string(s) + ", open " + std::to_string(open));
            const std::vector<uint32_t> shaded = Draw(shapes[s], open, true, *skin);
            const std::vector<uint32_t> laid = Draw(shapes[s], open, false, *skin);
            parallel::SetWorkerLimit(0);
            const std::vector<uint32_t> alone = Draw(shapes[s], open, false, *skin);
            parallel::SetWorkerLimit(1000);  // back to the machine's default
            int differ = 0, aloneDiffer = 0;
            for (size_t i = 0; i < shaded.size(); ++i) {
                differ += laid[i] != shaded[i] ? 1 : 0;
                aloneDiffer += alone[i] != shaded[i] ? 1 : 0;
            }
            EXPECT_EQ(differ, 0);
            EXPECT_EQ(aloneDiffer, 0);
        }
}

TEST(EyelidFill, TheGapKeepsTheTargetAndTheLidsCoverTheRest) {
    HeadlessEngine e;
    const auto skin = Skin();
    auto background = std::make_shared<RenderTexture>(kWidth, kHeight);
    Pattern(*background);
    const std::vector<uint32_t> before = background->CpuWords();
    const Lids whole{0, 0, 1, 1, 0, Color::white()};
    struct Case {
        float open;
        int gapFirstRow, gapEndRow;  // rows [first, end) keep the target
    };
    // Half the height open: uv.y of row y is (y + 0.5) / 240, inside the gap for 60 <= y < 180.
    const Case cases[] = {{0.0f, 0, 0}, {0.5f, 60, 180}, {1.0f, 0, kHeight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        const std::vector<uint32_t> drawn = Draw(whole, c.open, false, *skin);
        for (int y = 0; y < kHeight; ++y) {
            int kept = 0;
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = static_cast<size_t>(x + y * kWidth);
                kept += drawn[i] == before[i] ? 1 : 0;
            }
            const bool inGap = y >= c.gapFirstRow && y < c.gapEndRow;
            if (inGap) {
                EXPECT_EQ(kept, kWidth) << "row " << y;
            } else {
                EXPECT_LT(kept, kWidth / 8) << "row " << y;  // a lid over it (a few bytes blend to themselves)
            }
        }
    }
}

// Lids over a picture of many colours, with another effect beside the gap, are shaded pixel by
// pixel; rows wholly inside the gap are passed over. Every row whose pixel centres lie inside the
// gap keeps the target, and every row whose centres lie in a lid is drawn, at every openness
// (wider than the view too).
TEST(EyelidFill, RowsInsideTheGapOfAnyLidsKeepTheTargetAndTheRestAreDrawn) {
    HeadlessEngine e;
    auto picture = std::make_shared<Texture2D>(16, 16);
    std::vector<Color32> texels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) texels.push_back(Color32(static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 90, 255));
    picture->SetPixels32(texels);
    picture->Apply();
    auto pattern = std::make_shared<RenderTexture>(kWidth, kHeight);
    Pattern(*pattern);
    const std::vector<uint32_t> before = pattern->CpuWords();
    for (float eyeOpen : {0.0f, 0.3f, 0.5f, 0.999f, 1.0f, 1.2f}) {
        for (int workers : {1000, 0}) {
            SCOPED_TRACE(::testing::Message() << "open " << eyeOpen << (workers ? "" : ", no workers"));
            parallel::SetWorkerLimit(workers);
            auto target = std::make_shared<RenderTexture>(kWidth, kHeight);
            Pattern(*target);
            Material material;
            material.SetFloat("_EyeOpen", eyeOpen);
            material.SetColor("_Tint", Color(0.9f, 1, 0.8f, 1));
            {
                DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kWidth, kHeight));
                // Over the whole view and past it: pixels -12 to 252 of the 240 rows.
                context.DrawQuad({Vector3(-0.05f, -0.05f, 0), Vector3(-0.05f, 1.05f, 0), Vector3(1.05f, 1.05f, 0),
                                  Vector3(1.05f, -0.05f, 0)},
                                 {0, 0}, {1, 1}, Color::white(), Matrix4x4::identity(),
                                 DrawState{picture.get(), &material, BlendMode::Alpha});
            }
            parallel::SetWorkerLimit(1000);  // back to the machine's default
            const std::vector<uint32_t>& drawn = target->CpuWords();
            int keptRows = 0, drawnRows = 0;
            for (int y = 0; y < kHeight; ++y) {
                const double v = (y + 0.5 + 12.0) / 264.0;
                int changed = 0;
                for (int x = 0; x < kWidth; ++x) changed += drawn[static_cast<size_t>(x + y * kWidth)] != before[static_cast<size_t>(x + y * kWidth)];
                if (std::fabs(v - 0.5) < 0.5 * eyeOpen - 1e-3) {
                    EXPECT_EQ(changed, 0) << "row " << y << " lies in the gap";
                    ++keptRows;
                } else if (std::fabs(v - 0.5) > 0.5 * eyeOpen + 1e-3) {
                    EXPECT_GT(changed, kWidth * 9 / 10) << "row " << y << " lies in a lid";
                    ++drawnRows;
                }
            }
            EXPECT_EQ(keptRows + drawnRows >= kHeight - 2, true);
        }
    }
}

TEST(EyelidFill, APictureOfOneColourInItsMiddleIsLaidAsItsShadingGivesIt) {
    HeadlessEngine e;
    const auto framed = FramedSkin();
    const auto plain = Skin();
    // Point sampled, each border texel's colour is laid over a run of pixels.
    const auto pointFramed = FramedSkin();
    pointFramed->filterMode = FilterMode::Point;
    const Texture2D* pictures[] = {framed.get(), pointFramed.get(), DrawContext::PlaceholderTexture().get(), plain.get()};
    const Lids shapes[] = {
        {-0.05f, -0.05f, 1.05f, 1.05f, 0, Color::white()},                // over the whole view
        {0.113f, 0.071f, 0.897f, 0.933f, 0, Color(1, 0.85f, 0.35f, 0.09f)},  // edges inside pixels, faint corners
        {0.1f, 0.1f, 0.9f, 0.9f, 20.0f, Color::white()},                   // turned: the middle's edges cross rows
    };
    struct Look {
        const char* property;
        float value;
    };
    const Look looks[] = {{"_EyeOpen", 0.0f},         {"_EyeOpen", 0.37f},       {"_EyeOpen", 0.61f},       {"_EyeOpen", 1.0f},
                          {"_EyeOpen", -0.1f},        {"_Blend", 0.0f},           {"_SpeedLineRemap", 0.33f}, {"_SpeedLineRemap", 0.39f},
                          {"_SpeedLineRemap", 1.0f},  {"_SpeedLineRemap", 0.0f},  {"_SpeedLineRemap", -0.4f}};
    for (const Texture2D* picture : pictures)
        for (size_t s = 0; s < std::size(shapes); ++s)
            for (const Look& look : looks) {
                SCOPED_TRACE(::testing::Message() << (picture == framed.get() ? "framed" : picture == pointFramed.get() ? "framed, point sampled" : picture == plain.get() ? "one colour" : "stand-in") << ", shape " << s << ", "
                                                  << look.property << " " << look.value);
                const std::vector<uint32_t> shaded = DrawWith(shapes[s], look.property, look.value, true, *picture);
                const std::vector<uint32_t> laid = DrawWith(shapes[s], look.property, look.value, false, *picture);
                parallel::SetWorkerLimit(0);
                const std::vector<uint32_t> alone = DrawWith(shapes[s], look.property, look.value, false, *picture);
                parallel::SetWorkerLimit(1000);  // back to the machine's default
                int differ = 0, aloneDiffer = 0;
                for (size_t i = 0; i < shaded.size(); ++i) {
                    differ += laid[i] != shaded[i] ? 1 : 0;
                    aloneDiffer += alone[i] != shaded[i] ? 1 : 0;
                }
                EXPECT_EQ(differ, 0);
                EXPECT_EQ(aloneDiffer, 0);
            }
}

// Speed lines show from the rim inward: a pixel whose texture coordinate lies within
// (1 - "_SpeedLineRemap") / 2 of the middle keeps the target, one outside it is drawn, whether
// the item is laid through its table or shaded pixel by pixel.
TEST(EyelidFill, SpeedLinesKeepTheTargetInsideTheirDiscAndDrawTheRest) {
    HeadlessEngine e;
    const auto framed = FramedSkin();
    const auto plain = Skin();
    auto background = std::make_shared<RenderTexture>(kWidth, kHeight);
    Pattern(*background);
    const std::vector<uint32_t> before = background->CpuWords();
    const Lids whole{0, 0, 1, 1, 0, Color::white()};
    for (float value : {0.0f, 0.33f, 0.6f, 1.0f})
        for (bool pixelByPixel : {false, true})
        for (const Texture2D* picture : {framed.get(), plain.get()}) {
            SCOPED_TRACE(::testing::Message() << "value " << value << (pixelByPixel ? ", pixel by pixel" : "")
                                              << (picture == plain.get() ? ", one colour" : ""));
            const std::vector<uint32_t> drawn = DrawWith(whole, "_SpeedLineRemap", value, pixelByPixel, *picture);
            const double radius = 0.5 * (1.0 - value);
            int inside = 0, insideKept = 0, outside = 0, outsideDrawn = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    const double u = (x + 0.5) / kWidth, v = (y + 0.5) / kHeight;
                    const double r = std::hypot(u - 0.5, v - 0.5);
                    const size_t i = static_cast<size_t>(x + y * kWidth);
                    if (r < radius - 1e-3) {
                        ++inside;
                        insideKept += drawn[i] == before[i] ? 1 : 0;
                    } else if (r > radius + 1e-3) {
                        ++outside;
                        outsideDrawn += drawn[i] != before[i] ? 1 : 0;
                    }
                }
            EXPECT_EQ(insideKept, inside);
            EXPECT_GT(outsideDrawn, outside * 97 / 100);  // a few bytes blend to themselves
            if (value < 1.0f) {
                EXPECT_GT(inside, 0);
            }
        }
}

// The same item drawn again and again unchanged: the first drawing takes its key, the second
// works out the colours it keeps as it lays them (the pixels inside the picture's one-colour
// middle through the table), the later ones lay the kept colours, over a target that changed
// after the second.
// Every drawing gives what shading it pixel by pixel through a material nothing kept gives.
TEST(EyelidFill, AKeptItemLaysItsTablesPixelsAsItsShadingGivesThem) {
    HeadlessEngine e;
    const auto framed = FramedSkin();
    const Texture2D* pictures[] = {framed.get(), DrawContext::PlaceholderTexture().get()};
    const Lids shapes[] = {
        {0.113f, 0.071f, 0.897f, 0.933f, 0, Color(1, 0.85f, 0.35f, 0.6f)},  // edges inside pixels, translucent corners
        {0.1f, 0.1f, 0.9f, 0.9f, 20.0f, Color::white()},                   // turned: the middle's edges cross rows
    };
    struct Look {
        const char* property;
        float value;
    };
    const Look looks[] = {{"_EyeOpen", 0.0f}, {"_EyeOpen", 0.37f}, {"_Blend", 0.0f}, {"_SpeedLineRemap", 0.33f}};
    for (int workers : {1000, 0}) {
        parallel::SetWorkerLimit(workers);
        for (const Texture2D* picture : pictures)
            for (size_t s = 0; s < std::size(shapes); ++s)
                for (const Look& look : looks) {
                    SCOPED_TRACE(::testing::Message() << (picture == framed.get() ? "framed" : "stand-in") << ", shape " << s << ", "
                                                      << look.property << " " << look.value << (workers ? "" : ", no workers"));
                    Material kept;
                    kept.SetFloat(look.property, look.value);
                    auto target = std::make_shared<RenderTexture>(kWidth, kHeight), shaded = std::make_shared<RenderTexture>(kWidth, kHeight);
                    for (int drawing = 0; drawing < 4; ++drawing) {
                        Pattern(*target);
                        Pattern(*shaded);
                        if (drawing >= 2) {  // a target of other words below the kept colours
                            for (RenderTexture* t : {target.get(), shaded.get()}) {
                                for (uint32_t& w : t->CpuWords()) w = w * 2654435761u + 0x9E3779B9u;
                                t->MarkCpuWritten();
                            }
                        }
                        const int laidBefore = RenderDevice::Get().stats().keptEffectItems;
                        DrawInto(*target, shapes[s], kept, *picture);
                        const int laid = RenderDevice::Get().stats().keptEffectItems - laidBefore;
                        Material fresh;
                        fresh.SetFloat(look.property, look.value);
                        fresh.SetColor("_Tint", Color::white());  // shaded pixel by pixel
                        DrawInto(*shaded, shapes[s], fresh, *picture);
                        const std::vector<uint32_t>& a = target->CpuWords();
                        const std::vector<uint32_t>& b = shaded->CpuWords();
                        int differ = 0;
                        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i] ? 1 : 0;
                        EXPECT_EQ(differ, 0) << "drawing " << drawing;
                        EXPECT_EQ(laid, drawing >= 2 ? 1 : 0) << "drawing " << drawing;
                    }
                }
    }
    parallel::SetWorkerLimit(1000);  // back to the machine's default
}

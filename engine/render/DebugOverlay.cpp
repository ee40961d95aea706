/*
 * Shows, in a box beside the pointer, the names of the objects lying under a screen point. Draw
 * collects the names through NamesAt, topmost first, decodes them from UTF-8, measures them with
 * the overlay's font, places the box and queues the quads in a DrawContext of its own, which lands
 * them on the screen when it is destroyed. The font is one static object whose atlas fills as new
 * characters are asked for. The on/off flag and the stored pointer live in the shared render
 * state; Draw consults neither, so its caller decides when to call it and with which point.
 */
#include "engine/render/DebugOverlay.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderOrder.h"
#include "engine/render/RenderState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// In pixels: the side of the square atlas, and the height FreeType is asked for; lineHeight adds 4
// to the latter, so a line takes 18.
constexpr int kAtlasSize = 512;
constexpr int kPixelHeight = 14;

// Glyphs of the overlay's font, rasterised by FreeType into one alpha atlas on first use.
class OverlayFont {
public:
    // A zeroed Glyph stands for a character that cannot be shown: it has no quad and takes no
    // width. A space also has no quad but keeps its advance.
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // atlas rectangle (bottom-left origin)
        int left = 0, top = 0, advance = 0;
    };

    static OverlayFont& Get() {
        static OverlayFont font;
        return font;
    }

    // Only the main face counts: Find gives up without it, even when the fallback opened.
    bool usable() const { return face_ != nullptr; }
    const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }
    int lineHeight() const { return kPixelHeight + 4; }

    // Returns the cached glyph or rasterises it now, trying the fallback face when the main one
    // lacks the character. The pointer stays good across later calls, because a std::map does not
    // move its entries. Null comes back only when there is no main face.
    const Glyph* Find(char32_t code) {
        auto it = glyphs_.find(code);
        if (it != glyphs_.end()) return &it->second;
        if (!face_) return nullptr;
        FT_Face face = face_;
        FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 && fallback_) {
            face = fallback_;
            index = FT_Get_Char_Index(face, code);
        }
        // The failure is cached too, so a character neither face can give is not tried again in
        // each frame.
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
            glyphs_[code] = Glyph{};
            return &glyphs_[code];
        }
        FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.w = static_cast<int>(slot->bitmap.width);
        g.h = static_cast<int>(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // FreeType gives the advance in 64ths of a pixel: 576 becomes 9.
        g.advance = static_cast<int>(slot->advance.x >> 6);
        // Glyphs are packed in rows from the bottom, a pixel apart and a pixel from the border. A
        // glyph 10 wide fits at penX_ 501 (501 + 10 + 1 = 512); at 502 it starts a new row above
        // the tallest glyph of this one.
        if (penX_ + g.w + 1 > kAtlasSize) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + g.h + 1 > kAtlasSize) {
            glyphs_[code] = Glyph{};  // the atlas is full: the glyph is left out
            return &glyphs_[code];
        }
        g.x = penX_;
        g.y = penY_;
        for (int row = 0; row < g.h; ++row) {
            for (int col = 0; col < g.w; ++col) {
                // Rows are pitch bytes apart, which may be more than the glyph's width.
                uint8_t a = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
                // Bitmap rows run top down; the atlas runs bottom up.
                atlas_->SetPixel(g.x + col, g.y + (g.h - 1 - row), Color(1, 1, 1, a / 255.0f));
            }
        }
        atlas_->Apply(false, false);
        penX_ += g.w + 1;
        rowHeight_ = std::max(rowHeight_, g.h);
        return &(glyphs_[code] = g);
    }

private:
    // The atlas is made before anything can fail, so atlas() is never null even when no font
    // opens.
    OverlayFont() {
        atlas_ = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, TextureFormat::RGBA32, false);
        atlas_->name = "DebugOverlayFont";
        atlas_->filterMode = FilterMode::Point;
        if (FT_Init_FreeType(&library_) != 0) return;
        for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"}) {
            // The first face that opens is kept; a failed try is reset to null, since usable() and
            // Find judge by the pointer.
            if (std::filesystem::exists(path) && FT_New_Face(library_, path, 0, &face_) == 0) break;
            face_ = nullptr;
        }
        const char* cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
        if (std::filesystem::exists(cjk) && FT_New_Face(library_, cjk, 0, &fallback_) != 0) fallback_ = nullptr;
        // A width of 0 tells FreeType to use the height for both.
        if (face_) FT_Set_Pixel_Sizes(face_, 0, kPixelHeight);
        if (fallback_) FT_Set_Pixel_Sizes(fallback_, 0, kPixelHeight);
        if (!face_) Log::Warning("Debug overlay: no font found (DejaVu Sans); names are not shown");
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    FT_Face fallback_ = nullptr;
    std::shared_ptr<Texture2D> atlas_;
    std::map<char32_t, Glyph> glyphs_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
};

// Turns UTF-8 into code points. The lead byte gives the number of bytes that follow; a byte that
// cannot lead, or a sequence cut off by the end of the text, becomes one '?' and decoding resumes
// at the next byte.
std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, and each following byte adds six bits: C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// A repeated name keeps its first place, which is its topmost one.
void AddUnique(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

bool DebugOverlay::enabled() { return render_detail::State().debugOverlay; }
void DebugOverlay::SetEnabled(bool on) { render_detail::State().debugOverlay = on; }
void DebugOverlay::SetPointer(const Vector2& p) { render_detail::State().debugPointer = p; }

std::vector<std::string> DebugOverlay::NamesAt(const Vector2& point) {
    std::vector<std::string> names;
    // Overlay canvases lie on top: their graphics first, the last drawn first.
    std::vector<Graphic*> graphics = FindObjectsOfType<Graphic>(false);
    // Graphics of any canvas are tested, each through its own canvas's event camera.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        Canvas* canvas = g->canvas();
        if (!canvas || !g->enabled()) continue;
        if (g->ContainsScreenPoint(point, canvas->eventCamera())) AddUnique(names, g->gameObject().name());
    }
    auto cameras = Camera::allCameras();
    // The camera of greatest depth draws last and so comes first here; the stable sort leaves
    // cameras of equal depth in their listed order.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() > b->depth(); });
    for (Camera* camera : cameras) {
        // A camera drawing into a texture does not put its picture at this screen point.
        if (camera->targetTexture()) continue;
        Ray ray = camera->ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
        auto entries = RenderOrder::VisibleEntries(*camera);
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (!it->renderer) continue;
            Bounds b = it->renderer->bounds();
            // The box's plane facing the camera, crossed by the pointer's ray.
            Vector3 dir = ray.direction;
            // The plane is the world z of the box's centre: from z -10 along (0, 0, 1) to a centre
            // at 0, the distance is 10. A ray nearly parallel to that plane is tested at its
            // origin instead, avoiding a division by almost zero.
            float along = std::fabs(dir.z) > 1e-6f ? (b.center.z - ray.origin.z) / dir.z : 0.0f;
            Vector3 at = ray.GetPoint(along);
            if (at.x >= b.min().x && at.x <= b.max().x && at.y >= b.min().y && at.y <= b.max().y)
                AddUnique(names, it->renderer->gameObject().name());
        }
    }
    return names;
}

void DebugOverlay::Draw(RenderTexture& screen, const Vector2& point) {
    if (point.x < 0.0f || point.y < 0.0f) return;
    std::vector<std::string> names = NamesAt(point);
    if (names.empty()) names.push_back("(nothing)");
    auto& font = OverlayFont::Get();
    float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    // Maps target pixels, origin bottom-left, to clip space: on a screen 800 wide, x 0, 400 and
    // 800 become -1, 0 and 1. Positions below can therefore be given in pixels.
    Matrix4x4 pixelsToClip = Matrix4x4::Translate({-1.0f, -1.0f, 0.0f}) * Matrix4x4::Scale({2.0f / w, 2.0f / h, 1.0f});
    DrawContext context(&screen, pixelsToClip, Rect(0, 0, w, h));
    std::vector<std::u32string> lines;
    int widest = 0;
    for (const auto& n : names) {
        lines.push_back(Decode(n));
        int width = 0;
        // Besides measuring, this pass puts each character into the atlas before a text quad is
        // queued, so the atlas no longer changes while the quads below use it.
        if (font.usable())
            for (char32_t c : lines.back())
                if (const auto* g = font.Find(c)) width += g->advance;
        widest = std::max(widest, width);
    }
    int line = font.lineHeight();
    // Six pixels of margin left and right, four above and below: two names give a height of 2 * 18
    // + 8 = 44.
    float boxW = static_cast<float>(widest + 12), boxH = static_cast<float>(line * static_cast<int>(lines.size()) + 8);
    // The box goes below and right of the pointer; where it would leave the screen it flips to the
    // other side, held at the left or top edge. With the pointer at y 40 and a height of 44, y
    // would be -20, so the box starts at 56.
    float x = point.x + 16.0f, y = point.y - 16.0f - boxH;
    if (x + boxW > w) x = std::max(0.0f, point.x - 16.0f - boxW);
    if (y < 0.0f) y = std::min(h - boxH, point.y + 16.0f);
    DrawState plain;
    context.DrawQuad({Vector3(x, y, 0), Vector3(x, y + boxH, 0), Vector3(x + boxW, y + boxH, 0), Vector3(x + boxW, y, 0)},
                     {0, 0}, {1, 1}, Color(0.05f, 0.05f, 0.08f, 0.8f), Matrix4x4::identity(), plain);
    // Without a font the empty box, 12 pixels wide, is all that shows.
    if (!font.usable()) return;
    DrawState text{font.atlas().get(), nullptr, BlendMode::Alpha};
    float inv = 1.0f / kAtlasSize;
    for (size_t i = 0; i < lines.size(); ++i) {
        float penX = x + 6.0f;
        // Lines run downwards from the top, each baseline 5 pixels above the bottom of its
        // 18-pixel slot to leave room for descenders: in a box 44 high, the baselines lie at y +
        // 27 and y + 9.
        float baseline = y + boxH - 4.0f - static_cast<float>(line) * static_cast<float>(i + 1) + 5.0f;
        for (char32_t c : lines[i]) {
            const auto* g = font.Find(c);
            if (!g) continue;
            if (g->w > 0 && g->h > 0) {
                float gx = std::round(penX) + static_cast<float>(g->left);
                // The bitmap's top lies g->top above the baseline, so its bottom is at top - h: a
                // glyph with top 10 and height 13 reaches 3 pixels below.
                float gy = baseline + static_cast<float>(g->top - g->h);
                context.DrawQuad({Vector3(gx, gy, 0), Vector3(gx, gy + g->h, 0), Vector3(gx + g->w, gy + g->h, 0),
                                  Vector3(gx + g->w, gy, 0)},
                                 {g->x * inv, g->y * inv}, {(g->x + g->w) * inv, (g->y + g->h) * inv}, Color::white(),
                                 Matrix4x4::identity(), text);
            }
            // Advances for glyphs without a quad too, which is what makes a space leave a gap.
            penX += static_cast<float>(g->advance);
        }
    }
}

}  // namespace engine

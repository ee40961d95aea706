// "TestEffects": a board of material effects, each on its own tile with its property name
// written under it: a radial fill that grows, a figure cut at a height, eyelids half open, a
// noise dissolve, a tint, radiance lines pushed out from the centre, a figure turning to stone,
// wet and scorched cloth, a fuse burning along its line and a heap of liquid drops merged into
// one surface; a vignette volume darkens the frame's corners. A scene to look at
// (`moments --headless --scene TestEffects --frames 60 --screenshot shot.png`) and the
// benchmark's frame.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/effects/Liquid.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/WorldText.h"
#include "engine/time/Time.h"

namespace {

using engine::Color;
using engine::Vector3;

// Side in pixels of each square picture. Edge and Tile scale by it too, so a change alters the
// sharpness but not the size of a tile on the board.
constexpr int kPicture = 128;

// Calls `at` once per pixel, row by row, so pixel (x, y) lands at index y * 128 + x. Sampling at
// pixel centres keeps u and v strictly between 0 and 1: the first is 0.5 / 128, the last 127.5 /
// 128.
std::shared_ptr<engine::Texture2D> Picture(const std::function<Color(float u, float v)>& at) {
    auto tex = std::make_shared<engine::Texture2D>(kPicture, kPicture);
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    std::vector<Color> pixels;
    pixels.reserve(kPicture * kPicture);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) pixels.push_back(at((x + 0.5f) / kPicture, (y + 0.5f) / kPicture));
    tex->SetPixels(pixels);
    tex->Apply();
    return tex;
}

// Turns a signed distance in picture widths, positive inside a shape, into alpha. The ramp is one
// pixel wide: 0 on the outline, 0.5 half a pixel inside (0.5 / 128 * 128), and 1 from a full pixel
// inward.
float Edge(float distance) { return std::fmin(1.0f, std::fmax(0.0f, distance * kPicture)); }

std::shared_ptr<engine::Texture2D> Disc(const Color& c) {
    return Picture([c](float u, float v) {
        // Radius 0.46 rather than 0.5 leaves about 5 clear pixels at the border, so the soft edge
        // is not cut off. The alpha of `c` is not used.
        float d = 0.46f - std::hypot(u - 0.5f, v - 0.5f);
        return Color(c.r, c.g, c.b, Edge(d));
    });
}

// A rounded figure: head and body.
std::shared_ptr<engine::Texture2D> Figure(const Color& c) {
    return Picture([c](float u, float v) {
        float head = 0.16f - std::hypot(u - 0.5f, v - 0.78f);
        // How far the point lies beyond a box of half size 0.2 x 0.28 centred at (0.5, 0.34), per
        // axis; negative means within it.
        float bx = std::fabs(u - 0.5f) - 0.2f, by = std::fabs(v - 0.34f) - 0.28f;
        // Signed distance to that box grown by 0.06, which rounds its corners, negated so that
        // inside is positive as Edge expects. At the box's centre bx = -0.2 and by = -0.28, giving
        // -(0 - 0.2 - 0.06) = 0.26.
        float body = -(std::hypot(std::fmax(bx, 0.0f), std::fmax(by, 0.0f)) + std::fmin(std::fmax(bx, by), 0.0f) - 0.06f);
        float shade = 0.75f + 0.25f * (1.0f - u);
        // The larger of two inside distances is the union of the shapes. Head (v from 0.62) and
        // body (v up to 0.68) overlap, so no gap shows at the neck.
        return Color(c.r * shade, c.g * shade, c.b * shade, Edge(std::fmax(head, body)));
    });
}

std::shared_ptr<engine::Texture2D> Checker(const Color& a, const Color& b) {
    return Picture([a, b](float u, float v) {
        // Eight squares a side, 16 pixels each. At u = 0.2, v = 0.05 the cells are 1 and 0, an odd
        // sum, so the colour is `a`.
        bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
        return odd ? a : b;
    });
}

std::shared_ptr<engine::Texture2D> Rays() {
    return Picture([](float u, float v) {
        float angle = std::atan2(v - 0.5f, u - 0.5f);
        float r = std::hypot(u - 0.5f, v - 0.5f);
        // Twelve rays, 30 degrees apart; the 0.8 threshold makes each about 6 degrees wide. The
        // whole multiple of the angle also hides the jump of atan2 from pi to -pi, as the cosine
        // is equal on both sides.
        float ray = std::cos(angle * 12.0f);
        float a = ray > 0.8f && r > 0.05f && r < 0.5f ? 1.0f : 0.0f;
        return Color(1.0f, 0.75f, 0.1f, a);
    });
}

std::shared_ptr<engine::Texture2D> Eye() {
    return Picture([](float u, float v) {
        // Scaling v by 1.6 flattens the circle to an ellipse of half width 0.44 and half height
        // 0.275. The pupil, radius 0.13, lies wholly inside it and so can be returned opaque.
        float white = 0.44f - std::hypot((u - 0.5f), (v - 0.5f) * 1.6f);
        float pupil = 0.13f - std::hypot(u - 0.5f, v - 0.5f);
        if (pupil > 0.0f) return Color(0.1f, 0.15f, 0.3f, 1.0f);
        return Color(0.97f, 0.97f, 0.97f, Edge(white));
    });
}

engine::SpriteRenderer& Tile(const std::string& name, const std::shared_ptr<engine::Texture2D>& picture,
                             const Vector3& at, int order = 0) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    // 128 pixels at 128 / 1.8 pixels per unit make the tile 1.8 units wide, which leaves 0.7
    // between columns 2.5 apart.
    r.SetSprite(engine::Sprite::Create(picture, engine::Rect(0, 0, kPicture, kPicture), {0.5f, 0.5f}, kPicture / 1.8f));
    // A new material per tile: with a shared one, a property set for one effect would show on the
    // other tiles.
    r.SetSharedMaterial(std::make_shared<engine::Material>());
    r.SetSortingOrder(order);
    return r;
}

void Label(const std::string& text, const Vector3& at) {
    auto& go = engine::GameObject::Create("Label " + text);
    go.transform().SetPosition(at);
    auto& label = go.AddComponent<engine::WorldText>();
    // As wide as the column spacing, so neighbouring labels meet but their boxes do not overlap.
    label.SetRectSize({2.5f, 0.4f});
    label.SetFontSize(2.0f);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    label.SetColor(Color(0.2f, 0.18f, 0.16f, 1.0f));
    label.SetText(text);
    label.SetSortingOrder(10);
}

// Moves the values that change over time: the fill grows, the fuse burns, the drops sway.
class EffectsShowcase : public engine::Component {
public:
    ENGINE_TYPE_NAME(EffectsShowcase)
    engine::Ref<engine::SpriteRenderer> fill;
    engine::Ref<engine::LineRenderer> fuse;
    std::vector<engine::Ref<engine::Transform>> drops;
    // Resting place of each drop, parallel to `drops`: Update reads homes[i] for drops[i], so both
    // must be filled together and in the same order.
    std::vector<Vector3> homes;

    // Derives each value from the absolute time instead of adding to the last one, so the state at
    // a given time does not depend on the frame rate.
    void Update() override {
        float t = engine::Time::time();
        // Grows from 0.15 to 0.75 in the first second, then holds: at t = 0.5 it is 0.45.
        if (fill) fill->material()->SetFloat("_Fill", 0.15f + 0.6f * std::fmin(1.0f, t));
        // Falls from 1.0 to 0.6 over the same second, then holds.
        if (fuse) fuse->material()->SetFloat("_Fill", 1.0f - 0.4f * std::fmin(1.0f, t));
        // Each drop swings 0.05 units either side of its home about every 2.1 seconds, with a
        // phase of i radians so that they do not move as one block. Starting from the home
        // position keeps them from drifting.
        for (size_t i = 0; i < drops.size(); ++i)
            if (drops[i])
                drops[i]->SetPosition(homes[i] + Vector3(0.05f * std::sin(t * 3.0f + static_cast<float>(i)), 0, 0));
    }
};

// The board's columns and its two rows, each tile's property name under it.
constexpr float kColumns[5] = {-5.0f, -2.5f, 0.0f, 2.5f, 5.0f};
// The label centre sits 1.2 below the tile centre: 0.9 for half the tile, 0.2 for half the label
// and a 0.1 gap.
constexpr float kTop = 1.7f, kBottom = -1.3f, kLabelDrop = 1.2f;

void BuildCamera() {
    auto& camGo = engine::GameObject::Create("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({0, 0, -10});
    auto& cam = camGo.AddComponent<engine::Camera>();
    // Half the visible height, so the view spans -3.6 to 3.6 and holds the board, which runs from
    // 2.6 down to -2.7.
    cam.SetOrthographicSize(3.6f);
    cam.SetBackgroundColor(Color(0.93f, 0.91f, 0.86f, 1.0f));
}

// The top row: the radial fill, the cut at a height, the eyelids, the dissolve and the tint.
void BuildTopRow(EffectsShowcase& show) {
    auto& fill = Tile("Fill", Disc(Color(0.2f, 0.7f, 0.35f)), {kColumns[0], kTop, 0});
    // The value Update gives at time zero, so the fill starts without a jump.
    fill.material()->SetFloat("_Fill", 0.15f);
    fill.material()->SetFloat("_InitialDegree", 0.0f);
    show.fill = fill;
    Label("_Fill", {kColumns[0], kTop - kLabelDrop, 0});

    auto& cut = Tile("ClipY", Figure(Color(0.95f, 0.55f, 0.25f)), {kColumns[1], kTop, 0});
    cut.material()->SetFloat("_EnableClip", 1);
    cut.material()->SetFloat("_TopToBottom", 1);
    // Computed from the tile's row, so it must change if the tile moves. 0.25 above the centre is
    // v = 0.5 + 0.25 / 1.8, about 0.64, where head and body meet.
    cut.material()->SetFloat("_ClipY", kTop + 0.25f);
    Label("_ClipY", {kColumns[1], kTop - kLabelDrop, 0});

    Tile("Eye", Eye(), {kColumns[2], kTop, 0});
    // Drawn at the same place as the eye but one sorting order higher. The band reaches 0.36 from
    // the middle against the eye's 0.275, so it can cover the eye completely.
    auto& lids = Tile("Eyelids", Picture([](float, float v) {
                          return Color(0.85f, 0.62f, 0.5f, std::fabs(v - 0.5f) < 0.36f ? 1.0f : 0.0f);
                      }),
                      {kColumns[2], kTop, 0}, 1);
    lids.material()->SetFloat("_EyeOpen", 0.35f);
    Label("_EyeOpen", {kColumns[2], kTop - kLabelDrop, 0});

    auto& dissolve = Tile("Dissolve", Checker(Color(0.3f, 0.45f, 0.85f), Color(0.9f, 0.9f, 1.0f)), {kColumns[3], kTop, 0});
    dissolve.material()->SetFloat("_ShowVal", 0.55f);
    dissolve.material()->SetVector("_NoiseScale", engine::Vector4(7, 7, 0, 0));
    Label("_ShowVal", {kColumns[3], kTop - kLabelDrop, 0});

    // The same figure and colour as the ClipY and Stone tiles, so what differs between them comes
    // from the material.
    auto& tint = Tile("Tint", Figure(Color(0.95f, 0.55f, 0.25f)), {kColumns[4], kTop, 0});
    tint.material()->SetColor("_Tint", Color(0.35f, 0.35f, 0.55f, 1.0f));
    Label("_Tint", {kColumns[4], kTop - kLabelDrop, 0});
}

// The bottom row's still tiles: the radiance lines, the stone and the cloth.
void BuildBottomTiles() {
    auto& rays = Tile("Radiance", Rays(), {kColumns[0], kBottom, 0});
    rays.material()->SetFloat("_LineOffsetFromCenter", 0.12f);
    Label("_LineOffsetFromCenter", {kColumns[0], kBottom - kLabelDrop, 0});

    auto& stone = Tile("Stone", Figure(Color(0.95f, 0.55f, 0.25f)), {kColumns[1], kBottom, 0});
    stone.material()->SetFloat("_Blend", 0.8f);
    Label("_Blend", {kColumns[1], kBottom - kLabelDrop, 0});

    auto& cloth = Tile("Cloth", Checker(Color(0.85f, 0.2f, 0.25f), Color(0.95f, 0.85f, 0.75f)), {kColumns[2], kBottom, 0});
    cloth.material()->SetFloat("_Wetness", 0.6f);
    cloth.material()->SetVector("_WetColor", engine::Vector4(0.45f, 0.5f, 0.65f, 1.0f));
    cloth.material()->SetFloat("_Scorch", 0.35f);
    cloth.material()->SetVector("_BurnColor", engine::Vector4(0.12f, 0.08f, 0.05f, 1.0f));
    // A constant seed, so it is the same on each run.
    cloth.material()->SetFloat("_RandomSeed", 4.2f);
    Label("_Wetness _Scorch", {kColumns[2], kBottom - kLabelDrop, 0});
}

// The liquid: drops in a heap, splatted into a texture a tile shows through "_Opacity".
void BuildLiquid(EffectsShowcase& show) {
    auto& holder = engine::GameObject::Create("Drops");
    for (int i = 0; i < 24; ++i) {
        auto& drop = engine::GameObject::Create("Drop" + std::to_string(i), &holder.transform());
        // Steps of 2.4 radians, close to the golden angle, with a radius growing as the square
        // root of i spread the drops evenly instead of in spokes. Drop 0 has r = 0.12, drop 6 has
        // 0.37 and drop 23 about 0.61.
        float a = static_cast<float>(i) * 2.4f, r = 0.12f + 0.5f * std::sqrt(static_cast<float>(i) / 24.0f);
        // Squashed to 0.6 vertically and set 0.3 below the tile's centre. With the sway and the
        // drop radius of 0.22 the heap still stays within 0.9 of the centre, inside the splatter's
        // area.
        Vector3 at(kColumns[3] + r * std::cos(a), kBottom - 0.3f + 0.6f * r * std::sin(a), 0);
        drop.transform().SetPosition(at);
        // The drop gets no renderer of its own; it is seen through the splatter's texture.
        show.drops.emplace_back(drop.transform());
        show.homes.push_back(at);
    }
    auto& liquidGo = engine::GameObject::Create("Liquid");
    auto& splatter = liquidGo.AddComponent<engine::effects::LiquidSplatter>();
    splatter.dropsParent = holder.transform();
    // The same 1.8 unit square the surface tile covers, given by its lower corner and size, so
    // that the liquid appears where the drops stand.
    splatter.area = engine::Rect(kColumns[3] - 0.9f, kBottom - 0.9f, 1.8f, 1.8f);
    splatter.dropRadius = 0.22f;
    splatter.textureWidth = splatter.textureHeight = 128;
    auto& surface = Tile("LiquidSurface", Picture([](float, float) { return Color::white(); }), {kColumns[3], kBottom, 0});
    surface.material()->SetTexture("_OverrideTexture", splatter.texture());
    surface.material()->SetFloat("_Opacity", 0.85f);
    surface.material()->SetColor("_Color", Color(0.55f, 0.08f, 0.2f, 1.0f));
    Label("_Opacity (liquid)", {kColumns[3], kBottom - kLabelDrop, 0});
}

// The fuse along its line, burning down over time.
void BuildFuse(EffectsShowcase& show) {
    auto& fuseGo = engine::GameObject::Create("Fuse");
    auto& fuse = fuseGo.AddComponent<engine::LineRenderer>();
    // A zigzag of three segments, 1.8 units wide like a tile.
    fuse.SetPositions({Vector3(kColumns[4] - 0.9f, kBottom - 0.6f, 0), Vector3(kColumns[4] - 0.3f, kBottom + 0.5f, 0),
                       Vector3(kColumns[4] + 0.3f, kBottom - 0.5f, 0), Vector3(kColumns[4] + 0.9f, kBottom + 0.6f, 0)});
    fuse.SetStartWidth(0.16f);
    fuse.SetEndWidth(0.16f);
    fuse.SetStartColor(Color(0.45f, 0.3f, 0.15f, 1.0f));
    fuse.SetEndColor(Color(0.6f, 0.42f, 0.2f, 1.0f));
    // Its own material, needed because Update drives "_Fill" in opposite directions here and on
    // the fill tile.
    fuse.SetSharedMaterial(std::make_shared<engine::Material>());
    fuse.material()->SetFloat("_Fill", 1.0f);
    fuse.material()->SetVector("_Tiling", engine::Vector4(4, 1, 0, 0));
    show.fuse = fuse;
    Label("_Fill (line)", {kColumns[4], kBottom - kLabelDrop, 0});
}

// The vignette over the frame's corners.
void BuildVignette() {
    auto profile = std::make_shared<engine::postfx::Profile>();
    profile->Add<engine::postfx::Vignette>().intensity = 0.45f;
    engine::GameObject::Create("Post-processing").AddComponent<engine::postfx::Volume>().SetProfile(profile);
}

}  // namespace

ENGINE_SCENE("TestEffects") {
    BuildCamera();
    // Made before the rows, since the builders that take it store the objects Update will move;
    // the bottom tiles stay still and need no access to it.
    auto& show = engine::GameObject::Create("Showcase").AddComponent<EffectsShowcase>();
    BuildTopRow(show);
    BuildBottomTiles();
    BuildLiquid(show);
    BuildFuse(show);
    BuildVignette();
}

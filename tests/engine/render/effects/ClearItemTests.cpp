// An item of the effect program whose corners are all fully transparent, blended by alpha,
// leaves the target as it was (the speed lines of a glow at rest, say); it is passed over
// without shading a pixel. The same item at a little alpha, or one whose effects raise the alpha
// again (the scratch share), is still drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/render/effects/MaterialEffects.h"
#include "engine/testing/HeadlessEngine.h"

using namespace engine;

namespace clear_item {

constexpr int kClearWidth = 64, kClearHeight = 48;

std::vector<uint32_t> DrawClearItem(const Material& material, const Color& corners, int* changed) {
    auto target = std::make_shared<RenderTexture>(kClearWidth, kClearHeight);
    auto& words = target->CpuWords();
    for (size_t i = 0; i < words.size(); ++i) words[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    target->MarkCpuWritten();
    const std::vector<uint32_t> before = target->CpuWords();
    auto skin = std::make_shared<Texture2D>(2, 2);
    skin->SetPixels(std::vector<Color>(4, Color(0.9f, 0.7f, 0.2f, 1.0f)));
    skin->Apply();
    {
        DrawContext context(target.get(), Graphics::UnitSquareProjection(), Rect(0, 0, kClearWidth, kClearHeight));
        context.DrawQuad({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0)}, {0, 0}, {1, 1}, corners,
                         Matrix4x4::identity(), DrawState{skin.get(), &material, BlendMode::Alpha});
    }
    const std::vector<uint32_t> after = target->CpuWords();
    *changed = 0;
    for (size_t i = 0; i < after.size(); ++i) *changed += after[i] != before[i] ? 1 : 0;
    return after;
}

}  // namespace clear_item

using clear_item::DrawClearItem;

TEST(ClearEffectItem, FullyTransparentCornersLeaveTheTargetAndAreNotShaded) {
    HeadlessEngine e;
    Material speedLines;
    speedLines.SetFloat("_SpeedLineRemap", 0.33f);
    Material share;  // the scratch share: a grey of alpha 1 whatever the vertex colour
    share.SetTexture("_SourceTex", std::make_shared<RenderTexture>(4, 4));
    struct Case {
        const char* name;
        const Material* material;
        float alpha;
        bool skipped, draws;
    };
    const Case cases[] = {
        {"clear", &speedLines, 0.0f, true, false},
        {"a little alpha", &speedLines, 0.2f, true, true},
        {"clear scratch share", &share, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(effects::ClearCornersDrawNothing(effects::ResolveProgram(*effects::ProgramFor(*c.material), *c.material)), c.skipped);
        int changed = 0;
        DrawClearItem(*c.material, Color(1, 1, 1, c.alpha), &changed);
        if (c.draws) {
            EXPECT_GT(changed, 0);
        } else {
            EXPECT_EQ(changed, 0);
        }
    }
}

// An item whose radial fill or clip value shows no share of it (a lid or a dial not yet opened)
// leaves the target as it was and is passed over without shading a pixel, whatever its vertex
// colour; a little share is drawn, and so is the scratch share (it shades every pixel) and a fill
// along a line (it runs along the line's length, not round a centre).
TEST(ClearEffectItem, AFillOrClipValueOfNoShareLeavesTheTargetAndIsNotShaded) {
    HeadlessEngine e;
    auto with = [](const char* property, float value) {
        auto m = std::make_unique<Material>();
        m->SetFloat(property, value);
        return m;
    };
    auto share = with("_Fill", 0.0f);
    share->SetTexture("_SourceTex", std::make_shared<RenderTexture>(4, 4));
    struct Case {
        const char* name;
        std::unique_ptr<Material> material;
        bool alongLine, hidden;
    };
    Case cases[] = {
        {"no fill", with("_Fill", 0.0f), false, true},
        {"a fill below none", with("_Fill", -0.25f), false, true},
        {"no clip value", with("_ClipValue", 0.0f), false, true},
        {"a little fill", with("_Fill", 0.02f), false, false},
        {"a little clip value", with("_ClipValue", 0.02f), false, false},
        {"no fill along a line", with("_Fill", 0.0f), true, false},
        {"no fill, the scratch share", std::move(share), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(effects::HidesEveryPixel(effects::ResolveProgram(*effects::ProgramFor(*c.material), *c.material), c.alongLine),
                  c.hidden);
        if (c.alongLine) continue;
        int changed = 0;
        DrawClearItem(*c.material, Color(1, 1, 1, 1), &changed);
        if (c.hidden) {
            EXPECT_EQ(changed, 0);
        } else {
            EXPECT_GT(changed, 0);
        }
    }
}

// UI images drawn through their material's effects, with or without a picture: an image with no
// sprite is a plain-colour quad, an image whose sprite has no texture is its stand-in, and the
// effect shades either one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/DrawContext.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "UiTestFixture.h"

using namespace engine;
using namespace ui_test;

namespace {

using UiImageDrawing = UiTest;

float Brightness(int x, int y) {
    const Color c = Graphics::ScreenBuffer()->DevicePixel(x, y);
    return c.r + c.g + c.b;
}

}  // namespace

TEST_F(UiImageDrawing, AnImageWithoutATextureDrawsItsMaterialsFill) {
    struct Case {
        const char* name;
        bool standIn;  // a sprite with no texture (else no sprite at all)
        bool fill;     // the material sets "_Fill" 0.5 (else no effect)
    };
    const Case cases[] = {
        {"no sprite, half filled", false, true},
        {"a stand-in sprite, half filled", true, true},
        {"no sprite, no effect", false, false},
        {"a stand-in sprite, no effect", true, false},
    };
    // A 200 x 200 image in the middle of the 800 x 600 screen: x 300..500, y 200..400.
    auto& go = MakeUi("Ring", nullptr, {200, 200});
    auto& image = go.AddComponent<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.SetSprite(c.standIn ? Sprite::CreatePlaceholder("Ring", {200, 200}) : nullptr);
        auto material = std::make_shared<Material>();
        if (c.fill) material->SetFloat("_Fill", 0.5f);
        image.SetMaterial(material);
        FrameRender::Render();
        const float background = Brightness(50, 50);
        const Color expected = c.standIn ? DrawContext::PlaceholderColor("Ring") : Color::white();
        // The right half (clockwise from up over half a turn) shows the image's colour.
        EXPECT_NEAR(Graphics::ScreenBuffer()->DevicePixel(450, 300).g, expected.g, 0.02f);
        EXPECT_NEAR(Graphics::ScreenBuffer()->DevicePixel(420, 360).g, expected.g, 0.02f);
        // The left half shows it only without the fill.
        if (c.fill) {
            EXPECT_FLOAT_EQ(Brightness(350, 300), background);
            EXPECT_FLOAT_EQ(Brightness(380, 240), background);
        } else {
            EXPECT_NEAR(Graphics::ScreenBuffer()->DevicePixel(350, 300).g, expected.g, 0.02f);
        }
    }
    // A change of the value shows at the next frame: a quarter keeps only the upper right.
    image.material()->SetFloat("_Fill", 0.25f);
    FrameRender::Render();
    const float background = Brightness(50, 50);
    EXPECT_GT(Brightness(450, 350), background + 0.5f);
    EXPECT_FLOAT_EQ(Brightness(450, 250), background);
}

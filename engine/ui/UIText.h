#pragma once
// A rich text on a canvas: a Graphic (so it raycasts over its rectangle and fades with canvas
// groups) laid out in its rect transform's rectangle, one point of font size per canvas unit.
// Its glyph quads (TextElement.h) carry the canvas colour and the canvas groups' alpha.
// As a layout element its preferred width is the unwrapped text's and its preferred height that
// of the text wrapped at its current width.
#include "engine/text/TextElement.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class UIText : public Graphic, public TextElement, public ILayoutElement {
public:
    ENGINE_TYPE_NAME(UIText)

    Component& component() override { return *this; }
    const Color& color() const override { return Graphic::color(); }
    void SetColor(const Color& color) override { Graphic::SetColor(color); }

    Rect layoutRect() const override;
    float unitsPerPoint() const override { return 1.0f; }

    float preferredWidth() const override;
    float preferredHeight() const override;
    // Its glyph quads, rasterised for the pixels one canvas unit covers on the target.
    void Draw(DrawContext& context) const override;

protected:
    Color quadTint() const override;
};

}  // namespace engine

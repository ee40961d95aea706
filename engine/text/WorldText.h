#pragma once
// A rich text placed in the world (speech bubbles, titles): a renderer, sorted with sprites by
// its sorting layer and order, drawn by the renderer from its glyph quads (TextElement.h).
//
// One point of font size is 0.1 world units. The text is laid out in its rectangle: the
// object's RectTransform when it has one, else its own rectSize around its pivot (local units,
// the pivot at the object's origin).
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextElement.h"

namespace engine {

class WorldText : public Renderer, public TextElement {
public:
    ENGINE_TYPE_NAME(WorldText)
    static constexpr float kUnitsPerPoint = 0.1f;

    Component& component() override { return *this; }
    const Color& color() const override { return color_; }
    void SetColor(const Color& color) override;

    const Vector2& rectSize() const { return rectSize_; }
    void SetRectSize(const Vector2& size);
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(const Vector2& pivot);

    Rect layoutRect() const override;
    float unitsPerPoint() const override { return kUnitsPerPoint; }

    // The box of the visible characters in the world (Renderer).
    Bounds bounds() const override;
    Bounds localBounds() const override;
    // Its glyph quads, rasterised for the pixels one local unit covers where it is drawn.
    void Draw(DrawContext& context) const override;

private:
    Color color_ = Color::white();
    Vector2 rectSize_{20.0f, 5.0f};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine

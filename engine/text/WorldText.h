#pragma once
// A rich text placed in the world (speech bubbles, titles): a renderer, sorted with sprites by
// its sorting layer and order, drawn by the renderer from its glyph quads (TextElement.h).
//
// One point of font size is 0.1 world units. The text is laid out in its rectangle: the
// object's RectTransform when it has one, else its own rectSize around its pivot (local units,
// the pivot at the object's origin).
//
// A modify-object component on its object deforms it (deform::DeformTarget): the source is the
// four corners of each glyph quad (bottom-left, top-left, top-right, bottom-right); each drawn
// corner moves by what the rebuild moved its source corner, while the text shows the quads it
// had when the source was read (a changed text is drawn undeformed until it is read again).
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/deform/DeformTarget.h"
#include "engine/text/TextElement.h"

namespace engine {

class WorldText : public Renderer, public TextElement, public deform::DeformTarget {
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

    // deform::DeformTarget
    bool ReadDeformSource(std::vector<Vector3>& out) override;
    void SetDeformedMesh(std::shared_ptr<const Mesh> mesh) override { deformedMesh_ = std::move(mesh); }
    const std::shared_ptr<const Mesh>& deformedMesh() const override { return deformedMesh_; }

private:
    Color color_ = Color::white();
    Vector2 rectSize_{20.0f, 5.0f};
    Vector2 pivot_{0.5f, 0.5f};
    std::shared_ptr<const Mesh> deformedMesh_;
    std::vector<Vector3> deformSource_;             // the corners the deformer was given
    mutable std::vector<Vector3> deformedCorners_;  // what is drawn (kept: no allocation a frame)
    mutable float drawnPixelsPerUnit_ = 0.0f;       // of the last draw
};

}  // namespace engine

#pragma once
// What every rich-text component shares (the UI text `UIText` and the world-space text
// `WorldText`): the text and its markup (RichTextMarkup.h), the font, size, colour, alignment,
// wrapping, overflow and automatic size, maxVisibleCharacters, the laid-out text info and the
// glyph quads a renderer draws.
//
// Layout is lazy: textInfo(), the bounds, the preferred sizes and the quads lay the text out
// again only when something they depend on changed (a setter, the rectangle, the linked text
// it continues). ForceMeshUpdate() lays it out at once.
//
// Drawing (for the renderer): GetGlyphQuads(pixelsPerUnit) gives the visible characters as
// rectangles in the text's local space (see layoutRect(); y up), each with its final colour
// and either a glyph image (8-bit coverage, rows top first, stretched over the rectangle), a
// sprite, or neither (a solid bar: an underline). pixelsPerUnit is how many screen pixels one
// local unit covers where the text is drawn; glyph images are rasterised for it and cached
// per font face and pixel size. The quad vector and the images stay valid until the next call
// (images for the whole run). Every quad is also tinted by the material's "_FaceColor"
// (fontSharedMaterial()), which the renderer applies; nothing else changes the colour.
//
// Linked texts: with overflow mode Linked, the characters that do not fit continue in
// linkedTextComponent(), which lays out the first text's characters from its first overflowing
// one with its own font, size and rectangle (its own text is not shown while it is linked).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSpriteAsset.h"

namespace engine {

class Camera;
class Component;

class TextElement {
public:
    virtual ~TextElement();
    TextElement() = default;
    TextElement(const TextElement&) = delete;
    TextElement& operator=(const TextElement&) = delete;

    // The component this text is.
    virtual Component& component() = 0;

    // ---- the text
    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // With rich text off, tags are shown as typed.
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    // The text without tags.
    std::string GetParsedText() const;

    // ---- font and material
    // Never null: the default font until another is set.
    const std::shared_ptr<FontAsset>& font() const;
    void SetFont(std::shared_ptr<FontAsset> font);
    // FontAsset::Load(name): a font that is not installed logs an error and the default is used.
    void SetFontByName(std::string_view name);
    // The material set for this text, else its font's default material.
    const std::shared_ptr<Material>& fontSharedMaterial() const;
    void SetFontSharedMaterial(std::shared_ptr<Material> material);
    // One of the font's materials by name; false (with a warning naming both) when the font has
    // none of that name, and the material stays.
    bool SetFontMaterialByName(std::string_view name);
    // Where <sprite> tags take their pictures; the default sprite asset when none is set.
    const std::shared_ptr<TextSpriteAsset>& spriteAsset() const { return spriteAsset_; }
    void SetSpriteAsset(std::shared_ptr<TextSpriteAsset> asset);

    // ---- size
    float fontSize() const { return fontSize_; }
    void SetFontSize(float points);
    bool enableAutoSizing() const { return autoSize_; }
    void SetEnableAutoSizing(bool on);
    float fontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float points);
    float fontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float points);

    // ---- colour (tags colour characters; their alpha is limited to this colour's alpha)
    virtual const Color& color() const = 0;
    virtual void SetColor(const Color& color) = 0;
    float alpha() const { return color().a; }
    void SetAlpha(float a);

    // ---- placement
    HorizontalAlignment horizontalAlignment() const { return horizontal_; }
    VerticalAlignment verticalAlignment() const { return vertical_; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
    bool enableWordWrapping() const { return wordWrap_; }
    void SetEnableWordWrapping(bool on);
    TextOverflowMode overflowMode() const { return overflow_; }
    void SetOverflowMode(TextOverflowMode mode);
    // Extra distance between lines, in hundredths of an em.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    // Characters from this index on are hidden (tags do not count; see TextLayout.h).
    int maxVisibleCharacters() const { return maxVisible_; }
    void SetMaxVisibleCharacters(int count);

    // The text that continues this one (overflow mode Linked). A link that would make a loop is
    // refused with an error.
    TextElement* linkedTextComponent() const { return linked_.get(); }
    void SetLinkedTextComponent(TextElement* next);
    // The text this one continues, or null.
    TextElement* linkedFrom() const { return linkedFrom_.get(); }

    // ---- font style of the whole text (on top of the tags): bits of FontStyles
    FontStyles fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyles style);

    // ---- results
    const TextInfo& textInfo();
    void ForceMeshUpdate();
    // The box around the visible characters, local space (z = 0).
    Bounds textBounds();
    // The size the text takes laid out unwrapped (width) and wrapped at its width (height).
    float preferredWidth();
    float preferredHeight();
    Vector2 GetPreferredValues();
    // The same wrapping at `width` (0: the rectangle's), or for another text with this text's
    // settings.
    Vector2 GetPreferredValues(float width);
    Vector2 GetPreferredValues(std::string_view text, float width);
    int firstOverflowCharacterIndex() { return textInfo().firstOverflowCharacterIndex; }
    bool isTextOverflowing() { return textInfo().isTextOverflowing; }

    // ---- drawing
    const std::vector<GlyphQuad>& GetGlyphQuads(float pixelsPerUnit);
    // The rectangle the text is laid out in, local space.
    virtual Rect layoutRect() const = 0;
    // Local units per point of font size.
    virtual float unitsPerPoint() const = 0;

    // The link under a screen point (through `camera`; null: screen-space overlay for a UI
    // text, the main camera for a world text), or -1.
    static int FindIntersectingLink(TextElement& text, const Vector2& screenPosition, const Camera* camera);

protected:
    // What the quads' colours are multiplied by (a UI text: its canvas colour and group alpha).
    virtual Color quadTint() const { return Color::white(); }
    // Told after every layout.
    virtual void OnLayout() {}
    void MarkDirty() { layoutDirty_ = true; }
    void MarkShapeDirty() { shapeDirty_ = layoutDirty_ = true; }

private:
    TextLayoutSettings Settings() const;
    bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) const;
    void EnsureShaped();
    void EnsureLayout();
    const TextSpriteAsset* Sprites() const;

    std::string text_;
    bool richText_ = true;
    FontStyles fontStyle_ = FontStyles::Normal;
    mutable std::shared_ptr<FontAsset> font_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<TextSpriteAsset> spriteAsset_;
    float fontSize_ = 36.0f;
    bool autoSize_ = false;
    float fontSizeMin_ = 18.0f;
    float fontSizeMax_ = 72.0f;
    HorizontalAlignment horizontal_ = HorizontalAlignment::Left;
    VerticalAlignment vertical_ = VerticalAlignment::Top;
    bool wordWrap_ = true;
    TextOverflowMode overflow_ = TextOverflowMode::Overflow;
    float lineSpacing_ = 0.0f;
    int maxVisible_ = 99999;
    Ref<TextElement> linked_;
    Ref<TextElement> linkedFrom_;

    ShapedText shaped_;
    std::string shapedSource_;  // the text the shaping was made from
    bool shapeDirty_ = true;
    TextInfo info_;
    bool layoutDirty_ = true;
    bool inLayout_ = false;
    TextLayoutSettings lastSettings_;
    uint64_t layoutVersion_ = 0;
    std::vector<GlyphQuad> quads_;
    float quadsPixelsPerUnit_ = -1.0f;
    Color quadsTint_;
    uint64_t quadsVersion_ = ~0ull;
};

}  // namespace engine

/*
 * Holds a text's properties and derives three stages from them on demand: shaped characters, a
 * layout, and glyph quads. Setters only store and mark; EnsureShaped, EnsureLayout and
 * GetGlyphQuads each bring the stage before them up to date and redo their own work only when its
 * inputs differ. A text linked from another one shapes that text's string and starts where its
 * layout overflowed, so laying it out first lays out the other. The preferred-size queries measure
 * shaped text and leave the layout alone.
 */
#include "engine/text/TextElement.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

TextElement::~TextElement() = default;

void TextElement::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());  // keeps the held capacity: a new line of no greater length allocates nothing
    MarkShapeDirty();
}

// The style is an input of shaping, so a change must mark the shape and not merely the layout.
void TextElement::SetFontStyle(FontStyles style) {
    if (style == fontStyle_) return;
    fontStyle_ = style;
    MarkShapeDirty();
}

void TextElement::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    MarkShapeDirty();
}

std::string TextElement::GetParsedText() const {
    if (!richText_) return text_;
    return StripRichText(text_);
}

// The default font is fetched on first use and then kept, so a text that is never given a font
// still has one to shape with.
const std::shared_ptr<FontAsset>& TextElement::font() const {
    if (!font_) font_ = FontAsset::Default();
    return font_;
}

void TextElement::SetFont(std::shared_ptr<FontAsset> font) {
    if (!font) font = FontAsset::Default();
    // Compared after null has become the default, so passing null to a text already on the default
    // font does nothing and keeps its material.
    if (font == font_) return;
    font_ = std::move(font);
    material_ = nullptr;  // a new font brings its own material
    MarkShapeDirty();
}

void TextElement::SetFontByName(std::string_view name) { SetFont(FontAsset::Load(name)); }

// A material set on this text wins; otherwise the font's own is used, so clearing material_ is
// enough to return to it.
const std::shared_ptr<Material>& TextElement::fontSharedMaterial() const {
    return material_ ? material_ : font()->material();
}

// Marks nothing dirty, as neither shaping nor layout reads the material. Null returns to the
// font's own.
void TextElement::SetFontSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

// Looks among the current font's materials, so set the font first: SetFont drops the material
// chosen here. An unknown name logs a warning and leaves the present one in place.
bool TextElement::SetFontMaterialByName(std::string_view name) {
    auto m = font()->FindMaterial(name);
    if (!m) {
        Log::Warning("Font \"" + font()->name + "\" has no material \"" + std::string(name) + "\"");
        return false;
    }
    material_ = std::move(m);
    return true;
}

void TextElement::SetSpriteAsset(std::shared_ptr<TextSpriteAsset> asset) {
    if (asset == spriteAsset_) return;
    spriteAsset_ = std::move(asset);
    MarkShapeDirty();
}

const TextSpriteAsset* TextElement::Sprites() const {
    return spriteAsset_ ? spriteAsset_.get() : TextSpriteAsset::Default().get();
}

void TextElement::SetFontSize(float points) {
    // Written as a negated comparison so that NaN becomes 0 too, and not just negative sizes.
    if (!(points >= 0.0f)) points = 0.0f;
    if (points == fontSize_) return;
    fontSize_ = points;
    MarkDirty();
}

void TextElement::SetEnableAutoSizing(bool on) {
    if (on == autoSize_) return;
    autoSize_ = on;
    MarkDirty();
}

void TextElement::SetFontSizeMin(float points) {
    // NaN fails the comparison and gives 0, as a negative size does.
    fontSizeMin_ = points > 0.0f ? points : 0.0f;
    MarkDirty();
}

void TextElement::SetFontSizeMax(float points) {
    fontSizeMax_ = points > 0.0f ? points : 0.0f;
    MarkDirty();
}

// Goes through SetColor, so it has whatever effects a colour change has.
void TextElement::SetAlpha(float a) {
    Color c = color();
    c.a = a;
    SetColor(c);
}

void TextElement::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
    horizontal_ = h;
    vertical_ = v;
    MarkDirty();
}

void TextElement::SetEnableWordWrapping(bool on) {
    wordWrap_ = on;
    MarkDirty();
}

void TextElement::SetOverflowMode(TextOverflowMode mode) {
    overflow_ = mode;
    MarkDirty();
}

void TextElement::SetLineSpacing(float v) {
    lineSpacing_ = v;
    MarkDirty();
}

void TextElement::SetMaxVisibleCharacters(int count) {
    if (count < 0) count = 0;
    if (count == maxVisible_) return;
    maxVisible_ = count;
    MarkDirty();
}

// Keeps both ends in step: linked_ here and linkedFrom_ on the target. A text has one predecessor
// at most. Null unlinks.
void TextElement::SetLinkedTextComponent(TextElement* next) {
    if (next == linked_.get()) return;
    // Follows the chain from `next`. With A linked to B and B to C, linking C to A walks A, B, C,
    // meets this text and refuses, leaving the present link untouched. Linking a text to itself
    // fails at the first step.
    for (TextElement* t = next; t; t = t->linkedTextComponent()) {
        if (t == this) {
            Log::Error("Text '" + component().gameObject().name() + "': linking '" +
                       next->component().gameObject().name() + "' would make a loop; the link is refused");
            return;
        }
    }
    // The old target goes back to its own string, so it must be shaped anew.
    if (TextElement* old = linked_.get()) {
        old->linkedFrom_ = nullptr;
        old->MarkShapeDirty();
    }
    linked_ = next;
    if (next) {
        // Takes `next` away from the text that linked to it before; otherwise two texts would
        // claim to continue into it.
        if (TextElement* previous = next->linkedFrom_.get(); previous && previous != this) previous->linked_ = nullptr;
        next->linkedFrom_ = this;
        next->MarkShapeDirty();
    }
}

TextLayoutSettings TextElement::Settings() const {
    TextLayoutSettings s;
    s.fontSize = fontSize_;
    s.autoSize = autoSize_;
    s.fontSizeMin = fontSizeMin_;
    s.fontSizeMax = fontSizeMax_;
    s.unitsPerPoint = unitsPerPoint();
    s.rect = layoutRect();
    s.horizontal = horizontal_;
    s.vertical = vertical_;
    s.wordWrap = wordWrap_;
    s.overflow = overflow_;
    s.lineSpacing = lineSpacing_;
    s.maxVisibleCharacters = maxVisible_;
    s.color = color();
    return s;
}

// Compares exactly, field by field. A setting added to TextLayoutSettings must be added here as
// well, or changing it alone will not cause a new layout.
bool TextElement::SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) const {
    return a.fontSize == b.fontSize && a.autoSize == b.autoSize && a.fontSizeMin == b.fontSizeMin &&
           a.fontSizeMax == b.fontSizeMax && a.unitsPerPoint == b.unitsPerPoint && a.rect == b.rect &&
           a.horizontal == b.horizontal && a.vertical == b.vertical && a.wordWrap == b.wordWrap &&
           a.overflow == b.overflow && a.lineSpacing == b.lineSpacing &&
           a.maxVisibleCharacters == b.maxVisibleCharacters && a.firstCharacter == b.firstCharacter &&
           a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

void TextElement::EnsureShaped() {
    TextElement* from = linkedFrom_.get();
    // The link counts only while the other text is in Linked mode and still points here. Otherwise
    // this text shows its own string.
    bool continuing = from && from->overflowMode() == TextOverflowMode::Linked && from->linkedTextComponent() == this;
    const std::string& source = continuing ? from->text() : text_;
    bool sourceRich = continuing ? from->richText() : richText_;
    // Comparing the string itself notices a change in the linking text, even if this one was never
    // marked.
    if (!shapeDirty_ && shaped_.font == font().get() && source == shapedSource_) return;
    shaped_.Shape(source, sourceRich, *font(), Sprites(), static_cast<uint8_t>(fontStyle_));
    shapedSource_ = source;
    shapeDirty_ = false;
    // The old layout was made from the previous characters, so it cannot stand even when all
    // settings are equal.
    layoutDirty_ = true;
}

void TextElement::EnsureLayout() {
    if (inLayout_) return;  // a linked chain asking back
    inLayout_ = true;
    EnsureShaped();
    TextLayoutSettings s = Settings();
    TextElement* from = linkedFrom_.get();
    if (from && from->overflowMode() == TextOverflowMode::Linked && from->linkedTextComponent() == this) {
        // textInfo() brings the linking text's layout up to date first. If it overflowed at
        // character 120, this one starts at 120; if it did not overflow (a negative index),
        // starting past the last character leaves nothing to lay out.
        int start = from->textInfo().firstOverflowCharacterIndex;
        s.firstCharacter = start < 0 ? static_cast<int>(shaped_.characters.size()) : start;
    }
    // The rectangle, unit scale and colour are fetched anew by Settings(), so a change in them is
    // found by comparison without a setter having marked anything.
    if (layoutDirty_ || !SameSettings(s, lastSettings_)) {
        LayoutText(shaped_, s, info_);
        lastSettings_ = s;
        layoutDirty_ = false;
        // Tells GetGlyphQuads that its quads are stale.
        ++layoutVersion_;
        // Cleared before OnLayout so that a handler asking for textInfo() passes the guard, finds
        // the layout current and returns.
        inLayout_ = false;
        OnLayout();
        return;
    }
    inLayout_ = false;
}

const TextInfo& TextElement::textInfo() {
    EnsureLayout();
    return info_;
}

// Redoes the layout even when nothing changed; shaping is repeated only if its own check asks for
// it.
void TextElement::ForceMeshUpdate() {
    layoutDirty_ = true;
    EnsureLayout();
}

Bounds TextElement::textBounds() {
    const Rect& r = textInfo().textBounds;
    return Bounds(Vector3(r.center().x, r.center().y, 0.0f), Vector3(r.width, r.height, 0.0f));
}

Vector2 TextElement::GetPreferredValues() { return GetPreferredValues(0.0f); }

float TextElement::preferredWidth() { return GetPreferredValues().x; }

float TextElement::preferredHeight() {
    EnsureShaped();
    // Measured at the width the rectangle has now when wrapping, else on unbroken lines (0).
    float width = wordWrap_ ? layoutRect().width : 0.0f;
    return MeasureText(shaped_, Settings(), width > 0.0f ? width : 0.0f).y;
}

// The two numbers come from separate measurements: x is the width without wrapping, y the height
// when wrapped at `width`. With wrapping on and a width of 200, x may be 350 while y counts the
// lines broken at 200. A width of 0 or less means the rectangle's own.
Vector2 TextElement::GetPreferredValues(float width) {
    EnsureShaped();
    TextLayoutSettings s = Settings();
    float unwrappedWidth = MeasureText(shaped_, s, 0.0f).x;
    float wrapAt = wordWrap_ ? (width > 0.0f ? width : layoutRect().width) : 0.0f;
    float h = MeasureText(shaped_, s, wrapAt > 0.0f ? wrapAt : 0.0f).y;
    return {unwrappedWidth, h};
}

// Shapes into a temporary, so the held text, its layout and its quads stay as they are. It shapes
// on each call, so it costs more than the overloads using the held text.
Vector2 TextElement::GetPreferredValues(std::string_view text, float width) {
    ShapedText shaped;
    shaped.Shape(text, richText_, *font(), Sprites(), static_cast<uint8_t>(fontStyle_));
    TextLayoutSettings s = Settings();
    float unwrappedWidth = MeasureText(shaped, s, 0.0f).x;
    float wrapAt = wordWrap_ ? (width > 0.0f ? width : layoutRect().width) : 0.0f;
    float h = MeasureText(shaped, s, wrapAt > 0.0f ? wrapAt : 0.0f).y;
    return {unwrappedWidth, h};
}

// The reference is to the held list, whose contents are replaced when a later call finds the
// layout, scale or tint changed.
const std::vector<GlyphQuad>& TextElement::GetGlyphQuads(float pixelsPerUnit) {
    EnsureLayout();
    Color tint = quadTint();
    // Alpha is compared on its own as well, so a fade with an unchanged colour rebuilds the quads.
    if (quadsVersion_ != layoutVersion_ || quadsPixelsPerUnit_ != pixelsPerUnit || !(quadsTint_ == tint) ||
        quadsTint_.a != tint.a) {
        BuildGlyphQuads(info_, pixelsPerUnit, tint, quads_);
        quadsVersion_ = layoutVersion_;
        quadsPixelsPerUnit_ = pixelsPerUnit;
        quadsTint_ = tint;
    }
    return quads_;
}

// Brings the screen point into the text's local space, then asks the up-to-date layout. A point
// that cannot be mapped onto the text gives -1.
int TextElement::FindIntersectingLink(TextElement& text, const Vector2& screenPosition, const Camera* camera) {
    Transform& t = text.component().transform();
    Vector2 local;
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPosition, camera, local)) return -1;
    } else {
        if (!camera) camera = Camera::main();
        Ray ray = RectTransformUtility::ScreenPointToRay(camera, screenPosition);
        // A text without a RectTransform is hit on the plane through its position, facing along
        // its own back direction. The hit is then taken into local space and its z dropped.
        Plane plane(t.rotation() * Vector3::back(), t.position());
        float enter = 0.0f;
        if (!plane.Raycast(ray, enter)) return -1;
        local = ToVector2(t.InverseTransformPoint(ray.GetPoint(enter)));
    }
    return text.textInfo().FindLinkAt(local);
}

}  // namespace engine

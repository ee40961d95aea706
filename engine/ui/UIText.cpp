#include "engine/ui/UIText.h"

namespace engine {

Rect UIText::layoutRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect();
}

float UIText::preferredWidth() const { return const_cast<UIText*>(this)->TextElement::preferredWidth(); }

float UIText::preferredHeight() const { return const_cast<UIText*>(this)->TextElement::preferredHeight(); }

Color UIText::quadTint() const {
    Color c = canvasRendererColor();
    c.a *= CanvasGroup::EffectiveAlpha(transform());
    return c;
}

}  // namespace engine

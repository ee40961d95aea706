#include "engine/ui/RawImage.h"

#include <cmath>

namespace engine {

float RawImage::preferredWidth() const {
    return texture_ ? static_cast<float>(texture_->width()) * std::fabs(uvRect_.width) : 0.0f;
}

float RawImage::preferredHeight() const {
    return texture_ ? static_cast<float>(texture_->height()) * std::fabs(uvRect_.height) : 0.0f;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

}  // namespace engine

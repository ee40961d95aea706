#pragma once
// FramePageMargin: the page around a level's frame. On the frame's object, four strips in the
// page's colour cover everything outside the frame's outer rectangle (width x height of the
// FrameOutlineGroupControl beside it, in the frame object's local units), `reach` units out, so
// what a level draws past its frame outline (a long bridge, say) is hidden as a comic page hides
// it. A fifth strip fills the gutter of a split frame, between the two panels' outlines, where
// the level's pictures would show through between the panels: it lies along the gutter's slant,
// splitSpace wide, and is hidden while the split shows one panel alone (clip 0 or 1) or the frame
// has not both outlines. The strips follow the frame's size and split every LateUpdate (its
// tweens run in Update) and draw on `sortingLayerName` at `sortingOrder`: above the level's
// pictures (a layer above every layer the level draws on), below the frame's lines and the title.
// The strips are kept on the frame object's layer (at every LateUpdate), so a render camera whose
// culling mask leaves that layer out does not film the page over what it shows.
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

class FrameOutlineGroupControl;
namespace engine {
class SpriteRenderer;
}

class FramePageMargin : public engine::Component {
public:
    ENGINE_TYPE_NAME(FramePageMargin)

    engine::Color pageColor = engine::Color(1, 1, 1, 1);  // read as the component wakes
    // How far past the frame the page reaches (local units).
    float reach = 200.0f;
    std::string sortingLayerName = "Default";
    int sortingOrder = 790;

    void Awake() override;
    void LateUpdate() override;

    // Places the strips for the frame's size now.
    void Apply();

private:
    void PlaceGutter(const FrameOutlineGroupControl& frame);

    engine::Ref<FrameOutlineGroupControl> frame_;
    std::array<engine::Ref<engine::SpriteRenderer>, 5> strips_;  // top, bottom, left, right, gutter
};

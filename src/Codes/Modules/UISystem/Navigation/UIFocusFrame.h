#pragma once
// UIFocusFrame: the visible keyboard and gamepad focus of the UI. While the current UI event
// system's selected object is an active, interactable Selectable on a screen canvas (overlay, or
// a camera canvas with its camera), a frame of four bars is drawn around that selectable's
// rectangle (margin kMargin pixels, bars kThickness pixels thick) on the frame's own overlay
// canvas, above every other canvas (the front-most sorting layer at its highest order, also
// when the persistent UI's canvas is an overlay); otherwise the frame hides. It follows the rectangle every
// frame (late update), so a panel that scales or slides carries its focus with it.
//
// A selectable whose object carries a UIOwnFocusMark shows its focus itself (the pause menu's
// options, by their selection circle): it keeps the UI focus, but the frame hides on it, so the
// focused item shows one mark.
//
// The frame's object holds the canvas; the component builds the bars on Awake.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Selectable;
}  // namespace engine

namespace Codes::Modules::UISystem {

// Marks a selectable that draws its own focus mark (see above).
class UIOwnFocusMark : public engine::Component {
public:
    ENGINE_TYPE_NAME(UIOwnFocusMark)
};

class UIFocusFrame : public engine::Component {
public:
    ENGINE_TYPE_NAME(UIFocusFrame)
    static constexpr float kMargin = 6.0f;
    static constexpr float kThickness = 4.0f;
    static constexpr int kSortingOrder = 32767;
    static inline const engine::Color kColor{1.0f, 0.62f, 0.08f, 1.0f};

    void Awake() override;
    void LateUpdate() override;

    // The selectable the frame shows now (null when hidden).
    engine::Selectable* focused() const { return focused_.get(); }
    engine::RectTransform* frame() const { return frame_.get(); }

    // The focusable selectable of an object: active, enabled and interactable (null otherwise).
    static engine::Selectable* FocusableOf(engine::GameObject* object);
    // The selected object of the current UI event system when it is focusable, else null.
    static engine::Selectable* CurrentFocus();

private:
    engine::Ref<engine::RectTransform> frame_;
    engine::Ref<engine::Selectable> focused_;
};

}  // namespace Codes::Modules::UISystem

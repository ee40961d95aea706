#pragma once
// Selectable: the base of the interactive widgets (buttons, toggles, sliders). It keeps the
// widget's state (normal, highlighted under the pointer, pressed, selected, disabled), shows it
// on its target graphic by a colour transition, selects itself when pressed, and moves the
// selection on navigation (up, down, left, right).
//
// Interactable: its own flag and every canvas group above it (CanvasGroup::interactable).
// State: disabled when not interactable; else pressed while the left button (or a finger)
// that went down on it is held; else selected while it is the selected object; else
// highlighted while the pointer is over it; else normal. ColorTint fades the target graphic's
// canvas colour to the state's colour × colorMultiplier over fadeDuration seconds of unscaled
// time (at once when the widget is enabled). A selectable disabled, or made not interactable,
// while selected gives the selection up (its deselect handlers hear it).
//
// Navigation: Explicit uses the four selectOn references; Automatic picks, among the other
// active, interactable selectables whose navigation is not None, the one in the direction
// (from the edge of this one's rectangle) with the best ratio of distance along the direction
// to squared distance; Horizontal and Vertical do the same on their axis only, and with
// wrapAround go round to the farthest one on the other side.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class RectTransform;
class Selectable;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    bool wrapAround = false;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    ENGINE_TYPE_NAME(Selectable)
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic the transition colours; the Graphic on this object when not set at Awake.
    Ref<Graphic> targetGraphic;
    Navigation navigation;

    // The own flag and the canvas groups above.
    bool IsInteractable() const;
    // Enabled on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }

    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The best selectable in a world direction (Automatic navigation's rule).
    Selectable* FindSelectable(Vector3 direction) const;
    // Makes this the selected object.
    void Select();
    // The enabled selectables of the running engine, in the order they were enabled.
    static std::vector<Selectable*> AllSelectables();

    void OnPointerDown(PointerEvent& eventData) override;
    void OnPointerUp(PointerEvent& eventData) override;
    void OnPointerEnter(PointerEvent& eventData) override;
    void OnPointerExit(PointerEvent& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Shows a state on the target graphic.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);
    // Moves the selection to `target` when it is there and active.
    void Navigate(AxisEventData& eventData, Selectable* target);
    // Called from Update for widgets that add per-frame work.
    virtual void UpdateSelectable() {}

private:
    Selectable* FindWrapped(Vector3 direction) const;
    void GiveUpSelection();

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool lastInteractable_ = true;
};

}  // namespace engine

/*
 * Turns pointer, selection and canvas group changes into one state and fades the target graphic to
 * that state's colour. The event handlers only set flags and call EvaluateAndTransition, which
 * derives the state afresh from those flags. Enabled widgets register in a list held by the
 * running engine, and the directional searches score the entries of that list. Navigate then hands
 * the selection to the result through the PointerEventSystem, whose select and deselect events set
 * hasSelection_.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/scene/RectTransform.h"

namespace engine {

namespace {

struct SelectableRegistry {
    std::vector<Ref<Selectable>> list;
};

// Null when no engine is current; callers then skip registration or get an empty list.
SelectableRegistry* Registry() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->ModuleState<SelectableRegistry>() : nullptr;
}

Vector3 Centre(const Selectable& s) {
    // The middle of the rectangle rather than the transform's position, which depends on the
    // pivot.
    if (auto* rt = dynamic_cast<RectTransform*>(&s.transform())) return rt->TransformPoint(ToVector3(rt->rect().center()));
    return s.transform().position();
}

// The point where a ray from the rectangle's centre along `localDir` leaves it.
Vector3 EdgePoint(const Selectable& s, const Vector3& worldDir) {
    auto* rt = dynamic_cast<RectTransform*>(&s.transform());
    if (!rt) return s.transform().position();
    Vector3 local = rt->InverseTransformDirection(worldDir);
    Rect r = rt->rect();
    Vector2 d(local.x, local.y);
    // Dividing by the larger component puts the direction on the border of a unit square, which is
    // then stretched to the rectangle. In a 200 by 100 rectangle, (0.6, 0.8) becomes (0.75, 1) and
    // lands 75 right of and 50 above the centre.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    // A direction perpendicular to the rectangle's plane has no x or y left; the centre stands in
    // and the division by zero is avoided.
    if (m <= 0.0f) return Centre(s);
    d = d / m;
    Vector2 p = r.center() + Vector2(d.x * r.width * 0.5f, d.y * r.height * 0.5f);
    return rt->TransformPoint(ToVector3(p));
}

}  // namespace

void Selectable::GiveUpSelection() {
    if (!hasSelection_ || !InputSystem::CurrentOrNull()) return;
    auto& events = PointerEventSystem::Current();
    // Clears the selection only if it still rests on this object, so one that has moved on to
    // another widget is left alone. Nothing is done while a selection change is already running.
    if (events.selectedObject() == &gameObject() && !events.alreadySelecting()) events.SetSelectedGameObject(nullptr);
}

void Selectable::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    // Asks IsInteractable rather than the new flag, because a canvas group above can keep the
    // widget disabled even when the flag is turned on.
    if (!IsInteractable()) GiveUpSelection();
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectiveInteractable(transform()); }

SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Tested before the selection because a press usually selects the widget too; the other way
    // round the pressed colour would be hidden.
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

std::vector<Selectable*> Selectable::AllSelectables() {
    std::vector<Selectable*> out;
    if (auto* reg = Registry()) {
        // Drops entries whose widget is gone before handing out raw pointers. The result is a
        // snapshot, to be used at once and not kept.
        std::erase_if(reg->list, [](const Ref<Selectable>& r) { return !r; });
        for (auto& r : reg->list) out.push_back(r.get());
    }
    return out;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    if (auto* reg = Registry()) reg->list.emplace_back(this);
    // The object may have been selected while this component was disabled, so the flag is read
    // from the event system instead of waiting for OnSelect.
    if (InputSystem::CurrentOrNull() && PointerEventSystem::Current().selectedObject() == &gameObject())
        hasSelection_ = true;
    // Seeded here so that the first Update doesn't take the present state for a change and start a
    // second transition.
    lastInteractable_ = IsInteractable();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    if (auto* reg = Registry()) std::erase_if(reg->list, [this](const Ref<Selectable>& r) { return !r || r.get() == this; });
    pointerInside_ = pointerDown_ = false;
    GiveUpSelection();
    // Cleared after GiveUpSelection, which returns early when the flag is unset.
    hasSelection_ = false;
    // Called directly because EvaluateAndTransition does nothing on a disabled widget. This resets
    // the tint when just the component is disabled; on an inactive object DoStateTransition
    // returns without touching the graphic.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // Polled each frame, since a canvas group above can change without calling any method here.
    bool now = IsInteractable();
    if (now != lastInteractable_) {
        lastInteractable_ = now;
        if (!now) GiveUpSelection();
        EvaluateAndTransition();
    }
    UpdateSelectable();
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g || !gameObject().activeInHierarchy()) return;
    Color c;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier applies to alpha as well: 2 turns the default disabled alpha of 0.5 into 1.
    c = Color(c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
              c.a * colors.colorMultiplier);
    g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::Select() {
    if (!Engine::CurrentOrNull()) return;
    auto& events = PointerEventSystem::Current();
    if (events.alreadySelecting()) return;
    events.SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) {
        auto& events = PointerEventSystem::Current();
        if (!events.alreadySelecting()) events.SetSelectedGameObject(&gameObject(), &eventData);
    }
    // Recorded even when the widget is not interactable. Disabled still wins in
    // currentSelectionState, and if the widget becomes interactable during the hold it shows as
    // pressed.
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEvent&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEvent&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition();
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir) {
        case MoveDirection::Left: Navigate(eventData, FindSelectableOnLeft()); break;
        case MoveDirection::Right: Navigate(eventData, FindSelectableOnRight()); break;
        case MoveDirection::Up: Navigate(eventData, FindSelectableOnUp()); break;
        case MoveDirection::Down: Navigate(eventData, FindSelectableOnDown()); break;
        case MoveDirection::None: break;
    }
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    // Explicit references may be null or inactive. The event is then left unused and the selection
    // stays where it is.
    if (!target || !target->IsActive()) return;
    eventData.Use();
    auto& events = PointerEventSystem::Current();
    if (!events.alreadySelecting()) events.SetSelectedGameObject(&target->gameObject(), &eventData);
}

Selectable* Selectable::FindSelectable(Vector3 direction) const {
    float length = direction.magnitude();
    if (length <= 0.0f) return nullptr;
    direction = direction / length;
    Vector3 from = EdgePoint(*this, direction);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* s : AllSelectables()) {
        if (s == this || !s->IsActive() || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None)
            continue;
        Vector3 v = Centre(*s) - from;
        float along = Vector3::Dot(direction, v);
        // Leaves out what lies beside or behind the edge point, and also a zero vector, so the
        // division below is never by zero.
        if (along <= 0.0f) continue;
        // Favours near and well-aligned widgets. A centre 10 straight ahead scores 10 / 100 = 0.1,
        // one 10 ahead and 10 aside 10 / 200 = 0.05, and one 30 straight ahead about 0.033.
        float score = along / v.sqrMagnitude();
        // Strictly greater, so equal scores go to the widget enabled first.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

Selectable* Selectable::FindWrapped(Vector3 direction) const {
    Selectable* found = FindSelectable(direction);
    if (found || !navigation.wrapAround) return found;
    // Round the other side: the farthest one the opposite way.
    Vector3 back = -direction;
    Vector3 from = Centre(*this);
    Selectable* best = nullptr;
    float bestAlong = 0.0f;
    for (Selectable* s : AllSelectables()) {
        if (s == this || !s->IsActive() || !s->IsInteractable() || s->navigation.mode == Navigation::Mode::None)
            continue;
        // Sideways offset doesn't count, only the distance backwards. In a row at x 0, 100 and
        // 200, going right from 200 gives 100 and 200 backwards, so the one at 0 wins.
        float along = Vector3::Dot(back, Centre(*s) - from);
        if (along > bestAlong) {
            bestAlong = along;
            best = s;
        }
    }
    return best;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    using M = Navigation::Mode;
    // Explicit takes the reference as it is, with no search and no check; Navigate does the
    // checking.
    if (navigation.mode == M::Explicit) return navigation.selectOnLeft.get();
    // The rotation turns the widget's own left into a world direction, so navigation follows a
    // rotated layout. Only the Horizontal mode goes through FindWrapped; Automatic ignores
    // wrapAround.
    if (navigation.mode == M::Horizontal || navigation.mode == M::Automatic)
        return navigation.mode == M::Horizontal ? FindWrapped(transform().rotation() * Vector3::left())
                                                : FindSelectable(transform().rotation() * Vector3::left());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    using M = Navigation::Mode;
    if (navigation.mode == M::Explicit) return navigation.selectOnRight.get();
    if (navigation.mode == M::Horizontal || navigation.mode == M::Automatic)
        return navigation.mode == M::Horizontal ? FindWrapped(transform().rotation() * Vector3::right())
                                                : FindSelectable(transform().rotation() * Vector3::right());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    using M = Navigation::Mode;
    if (navigation.mode == M::Explicit) return navigation.selectOnUp.get();
    if (navigation.mode == M::Vertical || navigation.mode == M::Automatic)
        return navigation.mode == M::Vertical ? FindWrapped(transform().rotation() * Vector3::up())
                                              : FindSelectable(transform().rotation() * Vector3::up());
    // Reached in the None and Horizontal modes; the null makes Navigate leave the event unused.
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    using M = Navigation::Mode;
    if (navigation.mode == M::Explicit) return navigation.selectOnDown.get();
    // In a column with wrapAround, Vertical mode goes from the lowest widget to the highest, while
    // Automatic finds nothing below it and stays.
    if (navigation.mode == M::Vertical || navigation.mode == M::Automatic)
        return navigation.mode == M::Vertical ? FindWrapped(transform().rotation() * Vector3::down())
                                              : FindSelectable(transform().rotation() * Vector3::down());
    return nullptr;
}

}  // namespace engine

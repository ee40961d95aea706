/*
 * Turns left clicks and submits into onClick calls, with a timed pressed look after a submit.
 */
#include "engine/ui/Button.h"

#include "engine/time/Time.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEvent& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Listeners run by Press may have disabled the button, so its state is checked again here.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    submitShowing_ = colors.fadeDuration;
}

void Button::UpdateSelectable() {
    if (submitShowing_ < 0.0f) return;
    submitShowing_ -= Time::unscaledDeltaTime();
    if (submitShowing_ < 0.0f) EvaluateAndTransition();
}

}  // namespace engine

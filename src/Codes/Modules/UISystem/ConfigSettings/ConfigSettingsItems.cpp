/*
 * Turns presses, pointer events and slider changes into a value and hands it to the panel's
 * DoButtonAction, which decides what the value does. Initialize takes the circle's resting scale
 * and the panel reference; selection display and press feedback work from both. Left, right and
 * interaction presses reach a row from the panel and are dropped unless IsSelected is true,
 * whereas pointer and slider events select the row first. Holds live in fields that a press sets,
 * Update advances in unscaled time, and a release, EndHold or completion clears.
 */
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsItems.h"

#include <algorithm>

#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"
#include "Codes/Modules/UISystem/SelectionCircle.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace Codes::Modules::UISystem {

// ---- ConfigSettingsClickableItem ---------------------------------------------------------

void ConfigSettingsClickableItem::Initialize() {
    AppClickableItem::Initialize();
    if (auto* circle = selectedCircle.get()) {
        selectedCircleImage = circle->gameObject().GetComponent<engine::Image>();
        // Must be read before feedback shrinks the circle, because the tweens return to this scale
        // or to 0.85 of it.
        selectedCircleScale = circle->localScale();
    }
    controller = gameObject().GetComponentInParent<ConfigSettingsController>(true);
}

// Looks the panel up again while the reference is empty, so a row used before Initialize can still
// act. IsSelected reads the stored reference alone and answers false until it is filled.
ConfigSettingsController* ConfigSettingsClickableItem::Panel() {
    if (!controller) controller = gameObject().GetComponentInParent<ConfigSettingsController>(true);
    return controller.get();
}

bool ConfigSettingsClickableItem::IsSelected() const {
    auto* panel = controller.get();
    return panel && panel->CurrentSelection() == ButtonIndex();
}

void ConfigSettingsClickableItem::SelectThisRow() {
    auto* panel = Panel();
    // The comparison matters for sliders: their value changes come through here at each step, and
    // a repeated selection change would refresh the rows for nothing.
    if (panel && panel->CurrentSelection() != ButtonIndex()) panel->SetCurrentSelection(ButtonIndex());
}

void ConfigSettingsClickableItem::OnPointerEnter(engine::PointerEvent&) { SelectThisRow(); }

void ConfigSettingsClickableItem::OnStartPerformInteraction(bool isPressed) {
    if (isPressed && IsSelected()) OnButtonClick();
}

void ConfigSettingsClickableItem::OnButtonClick() {
    PlayClickFeedback();
    if (auto* panel = Panel()) panel->DoButtonAction(this, 0.0f);
}

void ConfigSettingsClickableItem::OnSelected(int selection) {
    SelectionCircle::Show(selectedCircle.get(), selectedCircleImage.get(), selection == ButtonIndex(), selectedCircleScale);
}

void ConfigSettingsClickableItem::PlayClickFeedback() {
    auto* circle = selectedCircle.get();
    if (!circle) return;
    // The circle jumps to 0.85 of its resting scale and grows back in 0.1 s. The old tween is
    // killed so that two do not write the same scale.
    circle->SetLocalScale(selectedCircleScale * kPressedScale);
    engine::tween::Kill(*circle, false);
    engine::tween::Scale(*circle, selectedCircleScale, kFeedbackDuration).SetUnscaled();
}

void ConfigSettingsClickableItem::PlayPressDownFeedback() {
    auto* circle = selectedCircle.get();
    // Press-down leaves the circle small until PlayPressUpFeedback grows it back. An inactive
    // circle, as on an unselected row, is left alone.
    if (!circle || !circle->gameObject().activeInHierarchy()) return;
    engine::tween::Kill(*circle, false);
    engine::tween::Scale(*circle, selectedCircleScale * kPressedScale, kFeedbackDuration).SetUnscaled();
}

void ConfigSettingsClickableItem::PlayPressUpFeedback() {
    auto* circle = selectedCircle.get();
    if (!circle || !circle->gameObject().activeInHierarchy()) return;
    engine::tween::Kill(*circle, false);
    engine::tween::Scale(*circle, selectedCircleScale, kFeedbackDuration).SetUnscaled();
}

// ---- ConfigSettingsOptionClickItem -------------------------------------------------------

void ConfigSettingsOptionClickItem::SetCurrentOptionIndexAndCount(int index, int count) {
    currentOptionIndex = index;
    optionCount = count;
}

void ConfigSettingsOptionClickItem::OnStartPerformLeft(bool isPressed) {
    if (isPressed && IsSelected()) OnLeftButtonClick();
}

void ConfigSettingsOptionClickItem::OnStartPerformRight(bool isPressed) {
    if (isPressed && IsSelected()) OnRightButtonClick();
}

void ConfigSettingsOptionClickItem::OnLeftButtonClick() {
    SelectThisRow();
    // Without this return a count of 0 would wrap to index -1. With 4 options, left from 0 gives
    // -1 and wraps to 3; right from 3 gives 4 and wraps to 0.
    if (optionCount <= 0) return;
    currentOptionIndex -= 1;
    if (currentOptionIndex < 0) currentOptionIndex = optionCount - 1;
    ApplyCurrentOption();
}

void ConfigSettingsOptionClickItem::OnRightButtonClick() {
    SelectThisRow();
    if (optionCount <= 0) return;
    currentOptionIndex += 1;
    if (currentOptionIndex > optionCount - 1) currentOptionIndex = 0;
    ApplyCurrentOption();
}

void ConfigSettingsOptionClickItem::ApplyCurrentOption() {
    PlayClickFeedback();
    if (auto* panel = Panel()) panel->DoButtonAction(this, static_cast<float>(currentOptionIndex));
}

// ---- ConfigSettingsSliderItem ------------------------------------------------------------

void ConfigSettingsSliderItem::Initialize() {
    ConfigSettingsClickableItem::Initialize();
    if (auto* s = slider.get()) s->onValueChanged.AddListener(*this, [this](float value) { OnSliderValueChanged(value); });
}

void ConfigSettingsSliderItem::SetSliderValue(float value) {
    auto* s = slider.get();
    if (!s) return;
    // The range comes before the value so that the value is not measured against the scene's old
    // range. A change lands in OnSliderValueChanged, which also selects this row, so a caller that
    // refreshes sliders has to set its final selection afterwards.
    s->SetMinValue(0.0f);
    s->SetMaxValue(1.0f);
    s->SetValue(value);
}

void ConfigSettingsSliderItem::OnSliderValueChanged(float value) {
    SelectThisRow();
    if (auto* panel = Panel()) panel->DoButtonAction(this, value);
}

void ConfigSettingsSliderItem::Hold(bool isPressed, ESliderHoldDirection direction) {
    if (isPressed && IsSelected()) {
        holdDirection = direction;
        // Starting with a full timer makes the next Update step at once. With 0.2 s and a 0.016 s
        // frame the timer reaches 0.216, steps, and keeps 0.016 towards the next step.
        holdTimer = valueChangeInterval;
        PlayPressDownFeedback();
    } else {
        // A release lands here, and so does a press while another row is selected.
        holdDirection = ESliderHoldDirection::None;
        PlayPressUpFeedback();
    }
}

void ConfigSettingsSliderItem::EndHold() {
    // Idle rows leave here, so ending the holds of the whole panel starts no needless tweens.
    if (holdDirection == ESliderHoldDirection::None) return;
    holdDirection = ESliderHoldDirection::None;
    PlayPressUpFeedback();
}

void ConfigSettingsSliderItem::Update() {
    if (holdDirection == ESliderHoldDirection::None) return;
    holdTimer += engine::Time::unscaledDeltaTime();
    // Checked before the division below, which an interval of 0 would break.
    if (valueChangeInterval <= 0.0f) {
        // No interval to wait for: one step every frame, in the held direction.
        StepOnce();
        return;
    }
    if (holdTimer / valueChangeInterval >= 1.0f) {
        holdTimer -= valueChangeInterval;
        StepOnce();
    }
}

void ConfigSettingsSliderItem::StepOnce() {
    auto* s = slider.get();
    if (!s) return;
    const float step = holdDirection == ESliderHoldDirection::Right ? kStep : -kStep;
    // Update calls this with a direction set, so "not Right" means Left. At 0.95 a step right
    // gives 1.05, clamped to 1.
    ApplySliderValue(std::clamp(s->value() + step, s->minValue(), s->maxValue()));
}

void ConfigSettingsSliderItem::ApplySliderValue(float value) {
    if (auto* s = slider.get()) s->SetValue(value);
    // SetValue may already have reached the panel through the listener; this call also passes the
    // value on when the slider reports no change, so the action has to bear the same value twice.
    if (auto* panel = Panel()) panel->DoButtonAction(this, value);
}

// ---- ConfigSettingsResetDataClickItem ----------------------------------------------------

void ConfigSettingsResetDataClickItem::OnPointerDown(engine::PointerEvent&) {
    SelectThisRow();
    isHolding = true;
}

void ConfigSettingsResetDataClickItem::OnPointerUp(engine::PointerEvent&) {
    isHolding = false;
    ResetHoldProgress();
}

void ConfigSettingsResetDataClickItem::OnStartPerformInteraction(bool isPressed) {
    if (isPressed && IsSelected()) {
        isHolding = true;
        return;
    }
    isHolding = false;
    ResetHoldProgress();
}

void ConfigSettingsResetDataClickItem::EndHold() {
    if (!isHolding) return;
    isHolding = false;
    ResetHoldProgress();
}

void ConfigSettingsResetDataClickItem::Update() {
    if (!isHolding) return;
    holdTimer += engine::Time::unscaledDeltaTime();
    // Held for 0.5 s of 2 s, the bar shows 0.25. A limit of 0 or less fills it and completes on
    // the first Update.
    if (auto* s = slider.get()) s->SetValue(maxTimeToReset > 0.0f ? holdTimer / maxTimeToReset : 1.0f);
    if (holdTimer >= maxTimeToReset) CompleteHold();
}

void ConfigSettingsResetDataClickItem::CompleteHold() {
    // The hold is cleared before the action runs, so one hold gives one action and the next needs
    // a new press.
    isHolding = false;
    ResetHoldProgress();
    if (auto* panel = Panel()) panel->DoButtonAction(this, 0.0f);
}

void ConfigSettingsResetDataClickItem::ResetHoldProgress() {
    holdTimer = 0.0f;
    auto* s = slider.get();
    if (!s) return;
    // Read before the bar is zeroed, since the drain starts from it: released at 1 s of 2 s, it
    // runs from 0.5 to 0.
    const float before = s->value();
    s->SetValue(0.0f);
    drain_.Kill();
    // Real time: the panel is used while the game stands at time scale 0.
    engine::Ref<engine::Slider> bar(s);
    drain_ = engine::tween::Float(before, 0.0f, kDrainDuration, [bar](float v) {
                 if (auto* b = bar.get()) b->SetValue(v);
             })
                 .SetUnscaled()
                 .SetTarget(*s);
}

}  // namespace Codes::Modules::UISystem

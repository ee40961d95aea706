/*
 * Runs a tip entry in which terminal and buttons call each other: the terminal finds a button
 * through its collider, and the button, released inside its bounds, calls back according to its
 * buttonType. tipValue is the one amount behind it: presets and keypad write it, the texts and the
 * final booking read it. heldButton carries a press over to its release. The intro is a chain of
 * tweens and timers that ends in BeginTipping, which asks for Interaction.
 */
#include "Codes/Levels/L102/MiniGames/TippingMiniGameController.h"

#include <cmath>

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::MiniGames {

namespace tween = engine::tween;
using EActionType = Common::Characters::Spine::TableAnimSpineController::EActionType;
using TesskUtil::Core::FluentExt::RxTimerExtension;
using MorvLib::Core::Logger::D;

// ---------------------------------------------------------------- the buttons

void TippingButton::Awake() {
    // Must run before the first Tint, or a highlight would be stored as the resting colour.
    if (auto* renderer = buttonRenderer.get()) normalColor = renderer->color();
}

void TippingButton::Tint(const engine::Color& colour) {
    if (auto* renderer = buttonRenderer.get()) renderer->SetColor(colour);
}

void TippingButton::OnPressButton() { Tint(pressedColor); }

void TippingButton::OnReleaseButton(const engine::Vector3& position) {
    // Goes back to normal before the bounds test, so a finger that slid off leaves no pressed
    // colour behind; a release that counts may tint again.
    Tint(normalColor);
    auto* trigger = buttonTrigger.get();
    if (!trigger) return;
    auto bounds = trigger->bounds();
    engine::Vector3 flat = position;
    // The bounds are a 3D box, so the depth is made equal and only x and y decide.
    flat.z = bounds.center.z;
    if (bounds.Contains(flat)) OnReleaseButton();
}

void TippingButton::OnReleaseButton() {
    auto* game = tippingMiniGame.get();
    if (!game) return;
    switch (buttonType) {
        case ETippingButtonType::PresetTip:
            // The tint has to follow this call: on a finger release heldButton is already empty,
            // so SetPresetTip resets this button along with the others.
            game->SetPresetTip(tipPercent);
            Tint(selectedColor);
            break;
        case ETippingButtonType::CustomTip:
            game->StartCustomTip();
            Tint(selectedColor);
            break;
        case ETippingButtonType::Number: game->AppendCustomTipValue(numberValue); break;
        case ETippingButtonType::Backspace: game->BackspaceCustomTipValue(); break;
        case ETippingButtonType::Submit: game->ConfirmCustomTipValue(); break;
    }
}

void TippingButton::SetPresetText(float price) {
    if (buttonType != ETippingButtonType::PresetTip) return;
    // At a price of 87.54 a 20 percent button works out 17.508 and prints $17.51.
    if (auto* text = tipText.get()) text->SetText(engine::Format("{0}% (${1:F2})", tipPercent, tipPercent * price / 100.0f));
}

void TippingButton::ResetButton() { Tint(normalColor); }

// ---------------------------------------------------------------- the terminal

void TippingMiniGameController::InitMiniGame() {
    // Taken before any scroll, as ConfirmCustomTipValue brings the screen back to this position.
    if (auto* screen = screenGroup.get()) screenHomePosition = screen->localPosition();
    SetPresetTexts();
    if (!presetTipButtons.empty()) {
        // Selects the first preset so that a tip is set before any input. It is marked as held
        // first, so SetPresetTip leaves its colour alone, and the overload without a position
        // skips the bounds test.
        heldButton = presetTipButtons.front();
        if (auto* first = heldButton.get()) first->OnReleaseButton();
    }
}

void TippingMiniGameController::SetPresetTexts() {
    for (auto& ref : presetTipButtons)
        if (auto* button = ref.get()) button->SetPresetText(dinnerPrice);
}

void TippingMiniGameController::OnIntro() {
    Send<Container::Command::MiniSplitScreenCommand>(1.0f);
    WaiterApproach();
}

void TippingMiniGameController::OnChangeSelection(engine::Vector2 input) {
    if (auto* mover = adamHandSmoothMover.get()) mover->Move(input);
}

void TippingMiniGameController::OnInteractSelection(bool pressed) {
    if (pressed)
        PressIndexFinger();
    else
        ReleaseIndexFinger();
}

void TippingMiniGameController::OnEnding() {
    if (dinnerBooked) return;
    // Raised before the send, so a second ending books nothing. The amount is negative because it
    // is spent: a tip of 10.00 on 87.54 sends -97.54.
    dinnerBooked = true;
    D::Info(engine::Format("L102: the dinner is paid with a tip of ${0:F2}", tipValue));
    Send<Container::Command::MakeTransactionCommand>(-(dinnerPrice + tipValue), dinnerIcon);
}

void TippingMiniGameController::WaiterApproach() {
    auto* waiter = waiterSpine.get();
    auto* target = waiterWalkTarget.get();
    if (!waiter || !target) {
        // With nobody to walk or nowhere to go no tween would complete, so Interaction has to be
        // asked for here or the intro would never end.
        BeginTipping();
        return;
    }
    // The timer's callback runs later, so it keeps a Ref and looks the waiter up again rather than
    // hold the raw pointer.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> spine(waiter);
    RxTimerExtension::AttachRxTimer(*this, 0.0f, [spine] {
        if (auto* s = spine.get()) s->Act(EActionType::Walk);
    });
    tween::LocalMove(waiter->transform(), target->localPosition(), waiterWalkTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete(*this, [this] {
            if (auto* s = waiterSpine.get()) s->Act(EActionType::Idle);
            RaiseWaiterHand();
        });
}

// With the default times the walk takes 1.5 s, the raise 1 s and the hold 1 s, so tipping opens
// about 3.5 s into the intro. Without a hand or target only the raise is left out; the hold still
// runs.
void TippingMiniGameController::RaiseWaiterHand() {
    auto* hand = waiterHandOverride.get();
    auto* target = waiterHandTarget.get();
    if (!hand || !target) {
        RxTimerExtension::AttachRxTimer(*this, waiterHoldTime, [this] { BeginTipping(); });
        return;
    }
    tween::LocalMove(*hand, target->localPosition(), waiterHandRaiseTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(*this, [this] { RxTimerExtension::AttachRxTimer(*this, waiterHoldTime, [this] { BeginTipping(); }); });
}

void TippingMiniGameController::BeginTipping() {
    Send<Container::Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
    Send<Container::Command::MiniSplitScreenCommand>(0.0f);
}

void TippingMiniGameController::PressIndexFinger() {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    // Clears a lift still under way, so that two tweens do not turn the same pivot.
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, indexRot}, indexDownTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(*this, [this] { PressButtonUnderFinger(); });
}

void TippingMiniGameController::PressButtonUnderFinger() {
    auto* point = pressPoint.get();
    if (!point) return;
    // A 2D point query at the fingertip: the nearest collider there that belongs to a button (the
    // finger's own collider and the terminal's other areas hold none).
    const auto p = point->position();
    engine::Collider2D* hits[kMostHits] = {};
    // Colliders without a TippingButton take up places in the buffer too, so kMostHits has to grow
    // if more of them can overlap at the fingertip.
    const int count = engine::Physics2D::OverlapPointAll(engine::Vector2(p.x, p.y), engine::Physics2D::DefaultRaycastLayers, hits, kMostHits);
    for (int i = 0; i < count; ++i) {
        auto* button = hits[i]->gameObject().GetComponent<TippingButton>();
        if (!button) continue;
        button->OnPressButton();
        heldButton = button;
        return;
    }
}

void TippingMiniGameController::ReleaseIndexFinger() {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, 0}, indexUpTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(*this, [this] { ReleaseHeldButton(); });
}

void TippingMiniGameController::ReleaseHeldButton() {
    auto* button = heldButton.get();
    if (!button) return;
    // Without a press point the default vector stands in for the position, and the button's bounds
    // test runs against that.
    const auto position = pressPoint.get() ? pressPoint->position() : engine::Vector3();
    // Emptied before the button acts, so one press cannot be released twice; the local pointer
    // serves the call below.
    heldButton = engine::Ref<TippingButton>();
    button->OnReleaseButton(position);
}

void TippingMiniGameController::SetPresetTip(float percent) {
    // Worked out from dinnerPrice alone, so another preset replaces the tip instead of adding to
    // it.
    tipValue = dinnerPrice * percent / 100.0f;
    ShowTotal();
    for (auto& ref : presetTipButtons)
        if (auto* button = ref.get(); button && button != heldButton.get()) button->ResetButton();
    if (auto* custom = customTipButton.get()) custom->ResetButton();
    ShowCustomTip(false);
}

void TippingMiniGameController::StartCustomTip() {
    // Starts at zero because digits are shifted into the old amount: a preset's tip would
    // otherwise become the leading digits.
    tipValue = 0.0f;
    ShowCustomTip(true);
    // Opens the digit, backspace and submit handlers, which return at once while this is false.
    inputtingCustomTip = true;
    for (auto& ref : presetTipButtons)
        if (auto* button = ref.get()) button->ResetButton();
    if (auto* target = customTipScreenTarget.get()) ScrollScreenTo(target->localPosition());
}

void TippingMiniGameController::AppendCustomTipValue(int digit) {
    if (!inputtingCustomTip) return;
    // Shifts the amount one place to the left and adds the digit as cents: keys 1, 2, 3 give 0.01,
    // 0.12, 1.23.
    tipValue = tipValue * 10.0f + static_cast<float>(digit) / 100.0f;
    ShowCustomTip(true);
}

void TippingMiniGameController::BackspaceCustomTipValue() {
    if (!inputtingCustomTip) return;
    // The tip in whole cents first: 1, 0 keys $0.10, held as 0.0999999, and ten times it floored
    // would drop two digits.
    const long cents = std::lround(tipValue * 100.0f);
    // Integer division drops the last digit: 1.23 is 123 cents, 12 remain, giving 0.12. At zero it
    // stays zero.
    tipValue = static_cast<float>(cents / 10) / 100.0f;
    ShowCustomTip(true);
}

void TippingMiniGameController::ConfirmCustomTipValue() {
    if (!inputtingCustomTip) return;
    inputtingCustomTip = false;
    ScrollScreenTo(screenHomePosition);
    // The keys changed tipValue but redrew only the custom text, so the total catches up here.
    ShowTotal();
}

void TippingMiniGameController::ShowTotal() {
    if (auto* text = totalText.get()) text->SetText(engine::Format("${0:F2}+${1:F2}", dinnerPrice, tipValue));
}

void TippingMiniGameController::ShowCustomTip(bool show) {
    if (auto* text = customTipText.get()) text->SetText(show ? engine::Format("${0:F2}", tipValue) : std::string("$--.--"));
}

void TippingMiniGameController::ScrollScreenTo(const engine::Vector3& position) {
    auto* screen = screenGroup.get();
    if (!screen) return;
    // A scroll back may start while the scroll out still runs; the older tween is dropped so the
    // new target wins.
    tween::Kill(*screen);
    tween::LocalMove(*screen, position, screenScrollTime).SetEase(engine::Ease::OutQuad);
}

}  // namespace Codes::Levels::L102::MiniGames

/*
 * Turns the hand's position over a button into changes of temperature, unit and mode. The triggers
 * bound at init write currentSelection, and a press reads it to pick StepTemperature, SwitchUnits
 * or CycleMode, each of which redraws what it changed. temperature is a whole number in
 * currentUnit, so the two have to change together. InitMiniGame must run before input arrives,
 * since it binds the triggers and works out roomTempCelsius for the first switch to Celsius.
 */
#include "Codes/Levels/L102/MiniGames/ThermostatMiniGameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Codes/Levels/L102/MiniGames/SelectorTrigger.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::MiniGames {

namespace tween = engine::tween;

namespace {
void SetText(engine::Ref<engine::WorldText>& text, int value) {
    if (auto* t = text.get()) t->SetText(std::to_string(value));
}
void Show(engine::Ref<engine::GameObject>& group, bool on) {
    if (auto* g = group.get()) g->SetActive(on);
}
void ShowRenderer(engine::Ref<engine::SpriteRenderer>& light, bool on) {
    if (auto* r = light.get()) r->gameObject().SetActive(on);
}
}  // namespace

int ThermostatMiniGameController::ToCelsius(int fahrenheit) {
    // Rounds before the cast, which alone would cut toward zero: 71 gives 39 * 0.5555556 = 21.67,
    // so 22 and not 21.
    return static_cast<int>(std::nearbyint(static_cast<float>(fahrenheit - 32) * 0.5555556f));
}

int ThermostatMiniGameController::ToFahrenheit(int celsius) {
    return static_cast<int>(std::nearbyint(static_cast<float>(celsius) * 9.0f / 5.0f + 32.0f));
}

void ThermostatMiniGameController::InitMiniGame() {
    BindButtonTrigger(tempUpTrigger.get(), EThermostatButton::TempUp);
    BindButtonTrigger(tempDownTrigger.get(), EThermostatButton::TempDown);
    BindButtonTrigger(changeUnitsTrigger.get(), EThermostatButton::ChangeUnits);
    BindButtonTrigger(toggleModeTrigger.get(), EThermostatButton::ToggleMode);
    currentUnit = ETemperatureUnit::Fahrenheit;
    temperature = initialTemp;
    // Of the two symbols only this one is set here, and neither number text is written: until the
    // first step or unit switch they show what the scene gave them.
    Show(celsiusSymbolGroup, false);
    currentMode = initialMode;
    ShowModeLight();
    roomTempCelsius = ToCelsius(roomTemp);
}

void ThermostatMiniGameController::BindButtonTrigger(engine::Collider2D* trigger, EThermostatButton button) {
    // One callback names the button and the other goes back to Nothing, so a press needs no
    // collider test of its own. button is captured by value because the callbacks outlive this
    // call.
    BindSelectorTrigger(*this, trigger, [this, button] { currentSelection = button; },
                        [this] { currentSelection = EThermostatButton::Nothing; });
}

void ThermostatMiniGameController::OnChangeSelection(engine::Vector2 input) {
    if (auto* mover = handSmoothMover.get()) mover->Move(input);
}

void ThermostatMiniGameController::OnInteractSelection(bool pressed) {
    if (!pressed) return;
    // The finger dips even when Nothing is selected, and the switch below does not wait for the
    // tween.
    PressIndexFinger();
    switch (currentSelection) {
        case EThermostatButton::TempUp: StepTemperature(true); break;
        case EThermostatButton::TempDown: StepTemperature(false); break;
        case EThermostatButton::ChangeUnits: SwitchUnits(); break;
        case EThermostatButton::ToggleMode: CycleMode(); break;
        case EThermostatButton::Nothing: break;
    }
}

void ThermostatMiniGameController::OnIntro() { Send<Container::Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction); }

void ThermostatMiniGameController::OnEnding() { Send<Container::Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive); }

void ThermostatMiniGameController::PressIndexFinger() {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, indexPivotRot}, indexPressInTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(*this, [this] { ReleaseIndexFinger(); });
}

// Needs no Kill: it is started by the completion of the dip, when that tween is done.
void ThermostatMiniGameController::ReleaseIndexFinger() {
    if (auto* pivot = indexPivot.get())
        tween::LocalRotate(*pivot, {0, 0, 0}, indexPressOutTime).SetEase(engine::Ease::OutQuad);
}

void ThermostatMiniGameController::StepTemperature(bool up) {
    temperature += up ? 1 : -1;
    const auto& range = currentUnit == ETemperatureUnit::Celsius ? celsiusRange : fahrenheitRange;
    // Steps first and clamps after, so a press at the limit changes nothing: 86 goes to 87 and
    // back to 86. Min must not exceed Max, or std::clamp is undefined.
    temperature = std::clamp(temperature, range.Min, range.Max);
    SetText(temperatureText, temperature);
}

void ThermostatMiniGameController::ConvertToFahrenheit() { temperature = ToFahrenheit(temperature); }

void ThermostatMiniGameController::ConvertToCelsius() { temperature = ToCelsius(temperature); }

// The default ranges match at their ends (50 °F is 10 °C, 86 °F is 30 °C), so a converted value
// stays in range without a clamp; change one range and the other has to follow. The room
// temperature is shown from two stored values, since converting back would drift: 65 °F is 18 °C,
// which returns as 64 °F.
void ThermostatMiniGameController::SwitchUnits() {
    if (currentUnit == ETemperatureUnit::Celsius) {
        currentUnit = ETemperatureUnit::Fahrenheit;
        ConvertToFahrenheit();
        Show(fahrenheitSymbolGroup, true);
        Show(celsiusSymbolGroup, false);
        SetText(roomTemperatureText, roomTemp);
    } else {
        currentUnit = ETemperatureUnit::Celsius;
        ConvertToCelsius();
        Show(celsiusSymbolGroup, true);
        Show(fahrenheitSymbolGroup, false);
        SetText(roomTemperatureText, roomTempCelsius);
    }
    SetText(temperatureText, temperature);
}

// A ring of Heat, Off, Cool and back to Heat; from the default Off the first press gives Cool.
void ThermostatMiniGameController::CycleMode() {
    switch (currentMode) {
        case EThermostatMode::Heat: currentMode = EThermostatMode::Off; break;
        case EThermostatMode::Off: currentMode = EThermostatMode::Cool; break;
        case EThermostatMode::Cool: currentMode = EThermostatMode::Heat; break;
    }
    ShowModeLight();
}

// Sets all three lights from currentMode, so exactly one is on whatever was lit before.
void ThermostatMiniGameController::ShowModeLight() {
    ShowRenderer(heatLightRenderer, currentMode == EThermostatMode::Heat);
    ShowRenderer(offLightRenderer, currentMode == EThermostatMode::Off);
    ShowRenderer(coolLightRenderer, currentMode == EThermostatMode::Cool);
}

}  // namespace Codes::Levels::L102::MiniGames

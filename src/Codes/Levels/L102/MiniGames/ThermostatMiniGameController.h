#pragma once
// The thermostat (chain slot Thermostat): Adam's hand over four buttons, temperature up and down,
// change units and toggle mode. A press acts at once and dips the finger, which springs back by
// itself; a release does nothing. The set temperature is clamped to the range of its unit; a unit
// change converts it in single precision, to the nearest integer (a half to even), without a
// second clamp, so 71 °F goes to 22 °C and back to 72 °F. The state is set once at scene start,
// so a later visit goes on from where the last one left it. Nothing here moves money; Intro
// passes straight to Interaction and Ending hands over at once.
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L102::MiniGames {

using Container::EBackground;
using Container::EMiniGame;
using Container::EMiniGameState;
using Container::SelectorLocator;
using Container::ViewController::SpendingMiniGameController;

class ThermostatMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(ThermostatMiniGameController)

    enum class EThermostatButton { Nothing = 0, TempUp = 1, TempDown = 2, ChangeUnits = 3, ToggleMode = 4 };
    enum class ETemperatureUnit { Fahrenheit = 0, Celsius = 1 };
    enum class EThermostatMode { Heat = 0, Off = 1, Cool = 2 };

    // Scene data.
    engine::Ref<Common::Characters::Mover::SmoothMoverController> handSmoothMover;
    engine::Ref<engine::Transform> indexPivot;
    engine::Ref<engine::WorldText> temperatureText;
    engine::Ref<engine::WorldText> roomTemperatureText;
    engine::Ref<engine::GameObject> fahrenheitSymbolGroup;
    engine::Ref<engine::GameObject> celsiusSymbolGroup;
    engine::Ref<engine::SpriteRenderer> heatLightRenderer;
    engine::Ref<engine::SpriteRenderer> offLightRenderer;
    engine::Ref<engine::SpriteRenderer> coolLightRenderer;
    engine::Ref<engine::CircleCollider2D> tempUpTrigger;
    engine::Ref<engine::CircleCollider2D> tempDownTrigger;
    engine::Ref<engine::CircleCollider2D> changeUnitsTrigger;
    engine::Ref<engine::BoxCollider2D> toggleModeTrigger;
    float indexPivotRot = 6.8f;
    float indexPressInTime = 0.05f;
    float indexPressOutTime = 0.15f;
    MorvLib::Types::MinMaxInt fahrenheitRange{50, 86};
    MorvLib::Types::MinMaxInt celsiusRange{10, 30};
    int roomTemp = 65;
    int initialTemp = 72;
    EThermostatMode initialMode = EThermostatMode::Off;
    // Run time.
    EThermostatButton currentSelection = EThermostatButton::Nothing;
    ETemperatureUnit currentUnit = ETemperatureUnit::Fahrenheit;
    EThermostatMode currentMode = EThermostatMode::Off;
    int temperature = 0;
    int roomTempCelsius = 0;

    void BindButtonTrigger(engine::Collider2D* trigger, EThermostatButton button);
    void PressIndexFinger();
    void ReleaseIndexFinger();
    void StepTemperature(bool up);
    void SwitchUnits();
    void ConvertToFahrenheit();
    void ConvertToCelsius();
    void CycleMode();
    void ShowModeLight();

    static int ToCelsius(int fahrenheit);
    static int ToFahrenheit(int celsius);

protected:
    void OnChangeSelection(engine::Vector2 input) override;
    void InitMiniGame() override;
    void OnIntro() override;
    void OnInteractSelection(bool pressed) override;
    void OnEnding() override;
};

}  // namespace Codes::Levels::L102::MiniGames

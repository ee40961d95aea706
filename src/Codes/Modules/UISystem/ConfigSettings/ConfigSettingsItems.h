#pragma once
// The rows of the settings panel (ConfigSettingsController.h). Each row object carries one row
// component and a 2D collider (made a trigger by the app button); the row knows whether it is
// selected by comparing its ButtonIndex with the panel's CurrentSelection, and hands every value
// to the panel's DoButtonAction. The panel calls the press operations; a row registers no input of
// its own. Interactions reported by the interactable system do nothing.
//
//   ConfigSettingsClickableItem      a plain button (Return): the interaction press on the
//                                    selected row clicks it (feedback, then the action, value 0)
//   ConfigSettingsOptionClickItem    cycles through optionCount choices, both ways wrapping, on
//                                    left and right of the selected row (or its on-screen arrows,
//                                    which select the row first)
//   ConfigSettingsSliderItem         a 0..1 slider stepped by 0.1 while left or right is held:
//                                    the press arms the step for the next frame, then one step per
//                                    valueChangeInterval of real time (at most one a frame, the
//                                    remainder kept); an interval of 0 or less steps every frame in
//                                    the held direction. A drag or any change of the slider's value
//                                    selects the row and applies the value. A release of left or
//                                    right, a change of the panel's selection or its close ends
//                                    the stepping, whichever row was selected when it began.
//   ConfigSettingsResetDataClickItem held (pointer or interaction key) for maxTimeToReset seconds
//                                    of real time, it runs its row's action; released earlier, its
//                                    bar drains to 0 in 0.2 s of real time and nothing happens.
//
// Selection: the selected row shows its circle and fills it (SelectionCircle.h); the others hide
// theirs and get its resting scale back. Press feedback scales the circle (real time).
#include "Codes/Modules/AppModule/AppClickableItem.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Slider;
class Transform;
}  // namespace engine

namespace Codes::Modules::UISystem {

class ConfigSettingsController;

enum class ESliderHoldDirection { None = 0, Left = 1, Right = 2 };
ENGINE_ENUM_NAMES(ESliderHoldDirection, "None", "Left", "Right")

class ConfigSettingsClickableItem : public Levels::Common::AppModule::AppClickableItem,
                                    public InputSystem::Actor::Base::IInputPressLeftActor,
                                    public InputSystem::Actor::Base::IInputPressRightActor,
                                    public InputSystem::Actor::Base::IInputInteractionActor,
                                    public engine::IPointerEnterHandler {
public:
    ENGINE_TYPE_NAME(ConfigSettingsClickableItem)

    static constexpr float kPressedScale = 0.85f;
    static constexpr float kFeedbackDuration = 0.1f;

    // Scene data: the row's selection circle (its image's material has "_Fill").
    engine::Ref<engine::Transform> selectedCircle;
    // Taken at initialisation.
    engine::Ref<engine::Image> selectedCircleImage;
    engine::Vector3 selectedCircleScale{1, 1, 1};
    // The panel among the row's parents, found at initialisation.
    engine::Ref<ConfigSettingsController> controller;

    void Initialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override {}

    void OnStartPerformLeft(bool isPressed) override {}
    void OnStartPerformRight(bool isPressed) override {}
    void OnStartPerformInteraction(bool isPressed) override;
    void OnPointerEnter(engine::PointerEvent& eventData) override;
    // Public for the layout's on-screen buttons: click feedback, then the action with 0.
    virtual void OnButtonClick();
    virtual void OnSelected(int selection);
    // Ends a hold the row has running (a held slider, a held hold row); nothing when none runs.
    // The panel calls it on every row at a release, a change of selection and a close.
    virtual void EndHold() {}

    bool IsSelected() const;
    // Makes this row the panel's selection when it is not.
    void SelectThisRow();

    void PlayClickFeedback();
    void PlayPressDownFeedback();
    void PlayPressUpFeedback();

protected:
    ConfigSettingsController* Panel();
};

class ConfigSettingsOptionClickItem : public ConfigSettingsClickableItem {
public:
    ENGINE_TYPE_NAME(ConfigSettingsOptionClickItem)

    int currentOptionIndex = 0;
    int optionCount = 0;

    void SetCurrentOptionIndexAndCount(int index, int count);
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;
    void OnStartPerformInteraction(bool isPressed) override {}
    // Public for the layout's arrows: select the row, step (wrapping), apply. Nothing without
    // options.
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void ApplyCurrentOption();
};

class ConfigSettingsSliderItem : public ConfigSettingsClickableItem {
public:
    ENGINE_TYPE_NAME(ConfigSettingsSliderItem)

    static constexpr float kStep = 0.1f;

    // Scene data.
    engine::Ref<engine::Slider> slider;
    float valueChangeInterval = 0.2f;
    // Run time.
    ESliderHoldDirection holdDirection = ESliderHoldDirection::None;
    float holdTimer = 0.0f;

    void Initialize() override;
    void Update() override;

    // With a slider: its range 0..1 and the value (which, as every change, applies it).
    void SetSliderValue(float value);
    void OnSliderValueChanged(float value);
    void OnStartPerformLeft(bool isPressed) override { Hold(isPressed, ESliderHoldDirection::Left); }
    void OnStartPerformRight(bool isPressed) override { Hold(isPressed, ESliderHoldDirection::Right); }
    void OnStartPerformInteraction(bool isPressed) override {}
    void EndHold() override;

private:
    void Hold(bool isPressed, ESliderHoldDirection direction);
    void StepOnce();
    void ApplySliderValue(float value);
};

class ConfigSettingsResetDataClickItem : public ConfigSettingsClickableItem,
                                         public engine::IPointerDownHandler,
                                         public engine::IPointerUpHandler {
public:
    ENGINE_TYPE_NAME(ConfigSettingsResetDataClickItem)

    static constexpr float kDrainDuration = 0.2f;

    // Scene data: the hold progress 0..1, and how long the row must be held.
    engine::Ref<engine::Slider> slider;
    float maxTimeToReset = 2.0f;
    // Run time.
    bool isHolding = false;
    float holdTimer = 0.0f;

    void Update() override;
    void OnPointerDown(engine::PointerEvent& eventData) override;
    void OnPointerUp(engine::PointerEvent& eventData) override;
    // A press of the selected row starts the hold; anything else stops it and drains the bar.
    void OnStartPerformInteraction(bool isPressed) override;
    // A click alone does nothing.
    void OnButtonClick() override {}
    void EndHold() override;

    void ResetHoldProgress();

private:
    void CompleteHold();
    engine::Tween drain_;
};

}  // namespace Codes::Modules::UISystem

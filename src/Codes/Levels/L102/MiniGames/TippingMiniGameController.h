#pragma once
// Tipping (chain slot Tipping, the chain's end): a waiter walks up and holds out a payment
// terminal; the price-plus-tip total, preset tip buttons and a custom tip with a keypad. The finger
// dips on a press (the button under the fingertip is found at the end of the dip, by a 2D physics
// point query) and lifts on a release (the held button acts at the end of the lift, only if the
// fingertip is still within its bounds). Digits enter from the right, as on a card terminal.
//
// As the chain's last minigame its ending books the dinner and the chosen tip,
// -(dinnerPrice + tipValue), once, and hands over to no other minigame: MiniGameState stays at
// Ending, and the level's graph moves on to "End" from there.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L102::MiniGames {

using Container::EBackground;
using Container::EMiniGame;
using Container::EMiniGameState;
using Container::SelectorLocator;
using Container::ViewController::SpendingMiniGameController;

class TippingMiniGameController;

class TippingButton : public engine::Component {
public:
    ENGINE_TYPE_NAME(TippingButton)

    enum class ETippingButtonType { PresetTip = 0, CustomTip = 1, Number = 2, Backspace = 3, Submit = 4 };

    // Scene data.
    engine::Ref<TippingMiniGameController> tippingMiniGame;
    engine::Ref<engine::Collider2D> buttonTrigger;
    engine::Ref<engine::SpriteRenderer> buttonRenderer;
    engine::Ref<engine::WorldText> tipText;
    ETippingButtonType buttonType = ETippingButtonType::PresetTip;
    float tipPercent = 0.0f;
    int numberValue = 0;
    engine::Color selectedColor = engine::Color::white();
    engine::Color pressedColor = engine::Color::white();
    // Taken when the object is created.
    engine::Color normalColor = engine::Color::white();

    void Awake() override;
    void OnPressButton();
    void OnReleaseButton(const engine::Vector3& position);
    void OnReleaseButton();
    void SetPresetText(float price);
    void ResetButton();

private:
    void Tint(const engine::Color& colour);
};

class TippingMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(TippingMiniGameController)

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> waiterSpine;
    engine::Ref<engine::Transform> waiterHandOverride;
    engine::Ref<engine::Transform> waiterWalkTarget;
    engine::Ref<engine::Transform> waiterHandTarget;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> adamHandSmoothMover;
    engine::Ref<engine::Transform> indexPivot;
    engine::Ref<engine::Transform> pressPoint;
    engine::Ref<engine::Transform> screenGroup;
    engine::Ref<engine::Transform> customTipScreenTarget;
    engine::Ref<engine::WorldText> totalText;
    engine::Ref<engine::WorldText> customTipText;
    std::vector<engine::Ref<TippingButton>> presetTipButtons;
    engine::Ref<TippingButton> customTipButton;
    std::shared_ptr<engine::Sprite> dinnerIcon;
    float waiterWalkTime = 1.5f;
    float waiterHandRaiseTime = 1.0f;
    float waiterHoldTime = 1.0f;
    float indexRot = 9.0f;
    float indexDownTime = 0.05f;
    float indexUpTime = 0.15f;
    float dinnerPrice = 87.54f;
    float screenScrollTime = 0.8f;
    // Run time.
    float tipValue = 0.0f;
    bool inputtingCustomTip = false;
    engine::Ref<TippingButton> heldButton;
    engine::Vector3 screenHomePosition;
    bool dinnerBooked = false;

    // The chain's last minigame: its ending sends no Inactive.
    bool EndsChain() const override { return true; }

    void SetPresetTexts();
    void WaiterApproach();
    void RaiseWaiterHand();
    void BeginTipping();
    void PressIndexFinger();
    void PressButtonUnderFinger();
    void ReleaseIndexFinger();
    void ReleaseHeldButton();
    void SetPresetTip(float percent);
    void StartCustomTip();
    void AppendCustomTipValue(int digit);
    void BackspaceCustomTipValue();
    void ConfirmCustomTipValue();
    void ShowTotal();
    void ShowCustomTip(bool show);
    void ScrollScreenTo(const engine::Vector3& position);

protected:
    void OnChangeSelection(engine::Vector2 input) override;
    void InitMiniGame() override;
    void OnIntro() override;
    void OnInteractSelection(bool pressed) override;
    void OnEnding() override;

private:
    // The colliders a press looks through at the fingertip (the finger's own, a button, the page).
    static constexpr int kMostHits = 8;
};

}  // namespace Codes::Levels::L102::MiniGames

#pragma once
// The slot machine (chain slot SlotsGame): Adam's hand over three buttons, Spin, Buy Credits and
// Cash Out. Credits are bought with money (buyInCredits for creditValue each, only the credits the
// machine still takes: buying at 97 adds 2 and books -0.40) and cashed out into money; a spin
// costs one credit, starts every reel at once and stops them left to right from spinTime,
// columnStopDelay apart; the spin is read columnStopDelay after the last stop, by the three
// horizontal paylines. A line pays by the longest run of equal symbols (the leftmost of equal
// runs) and that run's own symbol; sevens pay 30, 100 and 500 for three, four and five, rising
// like the other rows. Intro passes straight to Interaction and Ending hands over at once.
//
// Credits left in the machine at the ending are not paid out, and a spin still running finishes
// into the machine with no transaction: the machine keeps what the player did not cash out, the
// way a real one does, and the finance log shows the money that went into it.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L102/Gameplay/SlotsColumn.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "engine/math/Color.h"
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

class SlotsMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(SlotsMiniGameController)

    enum class ESlotsButton { None = 0, Spin = 1, BuyCredits = 2, CashOut = 3 };
    enum class EPayLine { Top = 0, Center = 1, Bottom = 2 };
    using ETileType = Gameplay::SlotsTile::ETileType;

    // Scene data.
    std::vector<engine::Ref<Gameplay::SlotsColumn>> columns;
    engine::Ref<engine::WorldText> creditsText;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> handSmoothMover;
    engine::Ref<engine::Transform> indexPivot;
    engine::Ref<engine::BoxCollider2D> spinButtonTrigger;
    engine::Ref<engine::BoxCollider2D> buyCreditsButtonTrigger;
    engine::Ref<engine::BoxCollider2D> cashOutButtonTrigger;
    engine::Ref<engine::SpriteRenderer> spinButtonRenderer;
    engine::Ref<engine::SpriteRenderer> buyCreditsButtonRenderer;
    engine::Ref<engine::SpriteRenderer> cashOutButtonRenderer;
    std::shared_ptr<engine::Sprite> buyInIcon;
    std::shared_ptr<engine::Sprite> cashOutIcon;
    float spinTime = 1.8f;
    float columnStopDelay = 0.2f;
    int buyInCredits = 5;
    float creditValue = 0.2f;
    int maxCredits = 99;
    float indexPivotRot = 6.8f;
    float indexPressInTime = 0.05f;
    float indexPressOutTime = 0.15f;
    int tripleFruitPayout = 2;
    int quadFruitPayout = 6;
    int quintFruitPayout = 20;
    int triplePayout = 10;
    int quadPayout = 40;
    int quintPayout = 100;
    int tripleSevenPayout = 30;
    int quadSevenPayout = 100;
    int quintSevenPayout = 500;
    engine::Color spinButtonDefaultColor, spinButtonPressedColor, spinButtonDisabledColor;
    engine::Color buyCreditsButtonDefaultColor, buyCreditsButtonPressedColor;
    engine::Color cashOutButtonDefaultColor, cashOutButtonPressedColor, cashOutButtonDisabledColor;
    // Run time.
    ESlotsButton hoveredButton = ESlotsButton::None;
    bool lockout = false;
    int credits = 0;

    void BindButtonTrigger(engine::Collider2D* trigger, ESlotsButton button);
    void PressIndexFinger();
    void ReleaseIndexFinger();
    int AddCredits(int delta);
    void PurchaseCredits();
    void CashOutCredits();
    void SpinReels();
    void EvaluateSpin();
    int EvaluatePayLine(EPayLine line);
    int GetPayout(ETileType symbol, int count) const;

protected:
    void OnChangeSelection(engine::Vector2 input) override;
    void InitMiniGame() override;
    void OnIntro() override;
    void OnInteractSelection(bool pressed) override;
    void OnEnding() override;
};

}  // namespace Codes::Levels::L102::MiniGames

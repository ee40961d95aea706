#pragma once
// The stock market minigame (three visits share the shares held and the price history): the
// cursor flies in and clicks the trading app open; the app shows today's price, a graph of the
// last days and a Buy and a Sell button. The stick moves the cursor, the button clicks: a release
// on Buy buys one share at today's price, on Sell sells one (with the button read at the
// release). Buying past the visit's limit crashes the app for lockoutTime.
//
// Each visit first adds numDaysToGenerate prices: odd days move by priceFluctuationRange, even
// days rise by priceIncreaseRange while no share is held, else fall by priceDecreaseRange. A
// price never goes below kPriceFloor, so buying always costs and selling always pays. A visit
// without a buyLimit (0), and one whose graph asks for more days than the history holds, are
// reported at the scene's start.
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L102::Container::ViewController {

class StockMarketMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(StockMarketMiniGameController)
    enum class EStockButton { Nothing = 0, Buy = 1, Sell = 2 };
    static constexpr float kPriceFloor = 1.0f;

    engine::Ref<engine::Transform> screenScalePoint;
    engine::Ref<engine::Transform> clickTarget;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> mouseSmoothMover;
    engine::Ref<engine::Transform> cursorTransform;
    engine::Ref<engine::WorldText> priceText;
    engine::Ref<engine::LineRenderer> stockMarketLineRenderer;
    engine::Ref<engine::BoxCollider2D> buyButtonTrigger;
    engine::Ref<engine::BoxCollider2D> sellButtonTrigger;
    engine::Ref<engine::SpriteRenderer> buyButtonRenderer;
    engine::Ref<engine::SpriteRenderer> sellButtonRenderer;
    engine::Ref<engine::SpriteRenderer> crashFilter;
    engine::Ref<engine::SpriteRenderer> refreshIcon;
    SpritePtr buyIcon;
    SpritePtr sellIcon;
    engine::Ref<engine::WorldText> ownedStocksText;
    float introScreenScaleTime = 0.2f;
    float introCursorMoveTime = 0.5f;
    float introCursorOffset = 3.0f;
    float cursorClickTime = 0.1f;
    float cursorClickScale = 0.9f;
    int numDaysToGenerate = 5;
    int numDaysToShow = 5;
    float graphSpacing = 2.0f;
    float graphScaler = 0.2f;
    float graphVerticalOffset = -5.0f;
    MorvLib::Types::MinMaxFloat priceFluctuationRange{-4.0f, 4.0f};
    MorvLib::Types::MinMaxFloat priceIncreaseRange{5.0f, 15.0f};
    MorvLib::Types::MinMaxFloat priceDecreaseRange{-5.0f, 20.0f};
    engine::Color buyButtonColorDefault{0.3f, 0.7f, 0.4f, 1};
    engine::Color buyButtonColorHovered{0.45f, 0.85f, 0.55f, 1};
    engine::Color buyButtonColorPressed{0.2f, 0.5f, 0.3f, 1};
    engine::Color sellButtonColorDefault{0.8f, 0.35f, 0.3f, 1};
    engine::Color sellButtonColorHovered{0.95f, 0.5f, 0.45f, 1};
    engine::Color sellButtonColorPressed{0.6f, 0.25f, 0.2f, 1};
    engine::Color sellButtonColorDisabled{0.6f, 0.6f, 0.6f, 1};
    int buyLimit = 0;
    float crashFadeTime = 0.3f;
    float lockoutTime = 15.0f;
    float refreshSpinSpeed = 5.0f;
    float filterTargetAlpha = 0.6f;
    EStockButton currentSelection = EStockButton::Nothing;
    float currentPrice = 0.0f;
    int stocksBought = 0;
    bool lockout = false;

    Model::StockMarketModel* MarketModel();
    void ResetButtons();
    void RefreshSellButton();
    void GenerateDays();
    void UpdatePriceText();
    void DrawGraph();
    void PlayIntroAnimation();
    void AnimateCursorClick(bool pressed);
    void OnBuyButton(bool pressed);
    void OnSellButton(bool pressed);
    void BuyStock();
    void SellStock();
    void UpdateOwnedStocksText();
    void CrashMarket();
    void EndCrash();

protected:
    void OnChangeSelection(engine::Vector2 input) override;
    void InitMiniGame() override;
    void OnIntro() override;
    void OnInteractSelection(bool pressed) override;
    void OnEnding() override;

private:
    Model::StockMarketModel* marketModel = nullptr;
    engine::Tween spinTween;
    int OwnedStocks();
    void OnButtonContact(EStockButton button, bool enter);
};

ENGINE_ENUM_NAMES(StockMarketMiniGameController::EStockButton, "Nothing", "Buy", "Sell")

}  // namespace Codes::Levels::L102::Container::ViewController

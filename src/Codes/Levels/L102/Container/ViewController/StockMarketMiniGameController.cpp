/*
 * Runs a round of share trading. OnIntro extends the price history, shows the newest price and the
 * graph, and plays an opening that ends by sending Interaction. Contact between the cursor and a
 * button's trigger sets currentSelection, and interact input acts on that selection, trading on
 * release. Prices and the owned count live in the market model and are changed through commands,
 * after which the code reads them back. A buy over the limit sets lockout, which blocks trading
 * until a timer calls EndCrash.
 */
#include "Codes/Levels/L102/Container/ViewController/StockMarketMiniGameController.h"

#include <algorithm>
#include <utility>

#include "Codes/Levels/L102/Container/ViewController/MiniGameFrameControllers.h"
#include "Codes/Levels/L102/Container/ViewController/PhoneViewControllers.h"
#include "Codes/Levels/L102/MiniGames/SelectorTrigger.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

namespace tween = engine::tween;
using D = MorvLib::Core::Logger::D;

namespace {

void SetColour(engine::SpriteRenderer* r, const engine::Color& colour) {
    if (r) r->SetColor(colour);
}

}  // namespace

// Looks the model up on first use and keeps the pointer. A null result is not final: the next call
// asks again, and callers have to check for null.
Model::StockMarketModel* StockMarketMiniGameController::MarketModel() {
    if (!marketModel) marketModel = ModelOf<Model::StockMarketModel>();
    return marketModel;
}

int StockMarketMiniGameController::OwnedStocks() {
    auto* m = MarketModel();
    return m ? m->OwnedStocks.Value() : 0;
}

void StockMarketMiniGameController::InitMiniGame() {
    if (auto* screen = screenScalePoint.get()) screen->SetLocalScale({0, 0, 0});
    SetAlpha(crashFilter.get(), 0.0f);
    SetAlpha(refreshIcon.get(), 0.0f);
    if (buyLimit <= 0)
        engine::Log::Warning(engine::Format("StockMarketMiniGameController: {0} has no buyLimit ({1}): its first buy crashes the app", PlayedMiniGame(), buyLimit));
    // The callbacks outlive the loop, so each captures its own button by value.
    for (auto [trigger, button] : {std::pair{buyButtonTrigger.get(), EStockButton::Buy}, std::pair{sellButtonTrigger.get(), EStockButton::Sell}})
        MiniGames::BindSelectorTrigger(*this, trigger, [this, button] { OnButtonContact(button, true); },
                                       [this, button] { OnButtonContact(button, false); });
}

void StockMarketMiniGameController::OnButtonContact(EStockButton button, bool enter) {
    if (button == EStockButton::Buy) {
        SetColour(buyButtonRenderer.get(), enter ? buyButtonColorHovered : buyButtonColorDefault);
        currentSelection = enter ? EStockButton::Buy : EStockButton::Nothing;
        return;
    }
    if (enter) {
        SetColour(sellButtonRenderer.get(), sellButtonColorHovered);
        currentSelection = EStockButton::Sell;
        return;
    }
    // With no share left the button has to keep the disabled colour from RefreshSellButton, which
    // the default colour below would replace.
    if (OwnedStocks() <= 0) return;
    SetColour(sellButtonRenderer.get(), sellButtonColorDefault);
    currentSelection = EStockButton::Nothing;
}

// The order matters: the price text and the graph both read the history that GenerateDays has just
// extended.
void StockMarketMiniGameController::OnIntro() {
    ResetButtons();
    GenerateDays();
    UpdatePriceText();
    DrawGraph();
    PlayIntroAnimation();
}

void StockMarketMiniGameController::ResetButtons() {
    SetColour(buyButtonRenderer.get(), buyButtonColorDefault);
    RefreshSellButton();
}

// Follows the owned count in the model, so call it after each change of that count. Disabling the
// trigger as well as greying the button keeps the cursor from selecting Sell with nothing to sell.
void StockMarketMiniGameController::RefreshSellButton() {
    const bool held = OwnedStocks() >= 1;
    SetColour(sellButtonRenderer.get(), held ? sellButtonColorDefault : sellButtonColorDisabled);
    if (auto* trigger = sellButtonTrigger.get()) trigger->SetEnabled(held);
}

void StockMarketMiniGameController::GenerateDays() {
    auto* m = MarketModel();
    if (!m) return;
    // Read once, so the whole batch follows one trend: upwards while no share is held, downwards
    // while at least one is.
    const bool held = m->OwnedStocks.Value() > 0;
    for (int i = 0; i < numDaysToGenerate; ++i) {
        float price = m->PriceHistory.empty() ? Model::StockMarketModel::kFirstPrice : m->PriceHistory.back();
        // Even passes follow the trend and odd ones add a fluctuation. From 100 with no share
        // held, an increase of 5 and then a fluctuation of -2 give 105 and 103; with a share held,
        // a decrease of 5 gives 95 first.
        if (i % 2 == 1)
            price += engine::Random::Range(priceFluctuationRange.Min, priceFluctuationRange.Max);
        else if (!held)
            price += engine::Random::Range(priceIncreaseRange.Min, priceIncreaseRange.Max);
        else
            price -= engine::Random::Range(priceDecreaseRange.Min, priceDecreaseRange.Max);
        // The next pass starts from the back of the history, so the command must have appended
        // this price by the time Send returns. The floor applies before storing, so later days
        // build on the raised value.
        Send<Command::AddToStockPriceHistoryCommand>(std::max(kPriceFloor, price));
    }
}

void StockMarketMiniGameController::UpdatePriceText() {
    auto* m = MarketModel();
    // BuyStock and SellStock trade at this stored price, so the amount booked matches the one on
    // display.
    currentPrice = m && !m->PriceHistory.empty() ? m->PriceHistory.back() : Model::StockMarketModel::kFirstPrice;
    if (auto* t = priceText.get()) t->SetText("$" + MoneyDigits(currentPrice));
    D::Info(engine::Format("L102: {0}: the share price is ${1}", PlayedMiniGame(), MoneyDigits(currentPrice)));
}

void StockMarketMiniGameController::DrawGraph() {
    auto* line = stockMarketLineRenderer.get();
    auto* m = MarketModel();
    if (!line || !m) return;
    const int n = static_cast<int>(m->PriceHistory.size());
    const int shown = std::min(numDaysToShow, n);
    if (shown < numDaysToShow)
        engine::Log::Warning(engine::Format("StockMarketMiniGameController: {0} shows {1} days but the history holds {2} prices", PlayedMiniGame(),
                                            numDaysToShow, n));
    line->SetPositionCount(shown);
    for (int k = 0; k < shown; ++k) {
        // Picks the newest prices, oldest on the left: with 30 in the history and 10 shown, k runs
        // from 0 to 9 and reads entries 20 to 29.
        const float price = m->PriceHistory[static_cast<size_t>(n - shown + k)];
        line->SetPosition(k, {graphSpacing * static_cast<float>(k), price * graphScaler + graphVerticalOffset, 0});
    }
}

void StockMarketMiniGameController::PlayIntroAnimation() {
    auto* cursor = cursorTransform.get();
    auto* goal = clickTarget.get();
    if (!cursor || !goal) {
        // InitMiniGame scaled the screen to zero, so without the animation it must be opened here,
        // and Interaction must still be sent or the countdown would not start.
        if (auto* screen = screenScalePoint.get()) screen->SetLocalScale({1, 1, 1});
        Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
        return;
    }
    const engine::Vector3 at = goal->localPosition();
    tween::Kill(*cursor);
    // Runs beside the sequence rather than in it. The two vertical halves together last as long as
    // this move, so the cursor travels in an arc and reaches the target in both axes at once.
    tween::LocalMoveX(*cursor, at.x, introCursorMoveTime).SetEase(engine::Ease::OutSine);
    auto sequence = tween::NewSequence();
    sequence.Append(tween::LocalMoveY(*cursor, at.y + introCursorOffset, introCursorMoveTime * 0.5f).SetEase(engine::Ease::OutQuad));
    sequence.Append(tween::LocalMoveY(*cursor, at.y, introCursorMoveTime * 0.5f).SetEase(engine::Ease::InQuad));
    sequence.Append(tween::Scale(*cursor, cursorClickScale, cursorClickTime * 0.5f).SetEase(engine::Ease::OutQuad));
    sequence.Append(tween::Scale(*cursor, 1.0f, cursorClickTime * 0.5f).SetEase(engine::Ease::InQuad));
    if (auto* screen = screenScalePoint.get()) sequence.Append(tween::Scale(*screen, 1.0f, introScreenScaleTime).SetEase(engine::Ease::OutBack));
    sequence.OnComplete(*this, [this] { Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction); });
    sequence.SetTarget(*this);
}

void StockMarketMiniGameController::OnChangeSelection(engine::Vector2 input) {
    if (auto* mover = mouseSmoothMover.get()) mover->Move(input);
}

void StockMarketMiniGameController::OnInteractSelection(bool pressed) {
    AnimateCursorClick(pressed);
    // The cursor still shows its click during a crash; only the trading is blocked.
    if (lockout) return;
    if (currentSelection == EStockButton::Buy) OnBuyButton(pressed);
    else if (currentSelection == EStockButton::Sell) OnSellButton(pressed);
}

void StockMarketMiniGameController::AnimateCursorClick(bool pressed) {
    auto* cursor = cursorTransform.get();
    if (!cursor) return;
    tween::Kill(*cursor);
    tween::Scale(*cursor, pressed ? cursorClickScale : 1.0f, cursorClickTime).SetEase(pressed ? engine::Ease::OutQuad : engine::Ease::InQuad);
}

void StockMarketMiniGameController::OnBuyButton(bool pressed) {
    SetColour(buyButtonRenderer.get(), pressed ? buyButtonColorPressed : buyButtonColorDefault);
    if (!pressed) BuyStock();
}

void StockMarketMiniGameController::OnSellButton(bool pressed) {
    SetColour(sellButtonRenderer.get(), pressed ? sellButtonColorPressed : sellButtonColorDefault);
    // The colour is reset first, because selling the last share makes RefreshSellButton set the
    // disabled colour, which a later reset would overwrite.
    if (!pressed) SellStock();
}

void StockMarketMiniGameController::BuyStock() {
    // Sales lower the counter again, so the limit is on buys less sales: with a limit of 3, a
    // fourth buy in a row crashes the app, but after one sale there is room for another buy. The
    // refused buy books nothing.
    if (stocksBought >= buyLimit) {
        CrashMarket();
        return;
    }
    ++stocksBought;
    D::Info(engine::Format("L102: {0}: one share bought for ${1}", PlayedMiniGame(), MoneyDigits(currentPrice)));
    Send<Command::MakeTransactionCommand>(-currentPrice, buyIcon);
    Send<Command::SwitchOwnedStocksCommand>(OwnedStocks() + 1);
    // Must follow the command above, as it reads the new count: the first share takes it from 0 to
    // 1 and enables Sell.
    RefreshSellButton();
    UpdateOwnedStocksText();
}

void StockMarketMiniGameController::SellStock() {
    // currentSelection can still be Sell after the last share has gone, so the count is checked
    // again before anything is booked.
    if (OwnedStocks() <= 0) return;
    --stocksBought;
    D::Info(engine::Format("L102: {0}: one share sold for ${1}", PlayedMiniGame(), MoneyDigits(currentPrice)));
    Send<Command::MakeTransactionCommand>(currentPrice, sellIcon);
    Send<Command::SwitchOwnedStocksCommand>(OwnedStocks() - 1);
    RefreshSellButton();
    UpdateOwnedStocksText();
}

void StockMarketMiniGameController::UpdateOwnedStocksText() {
    if (auto* t = ownedStocksText.get()) t->SetText(engine::Format("{0}", OwnedStocks()));
}

void StockMarketMiniGameController::CrashMarket() {
    D::Info(engine::Format("L102: {0}: the app crashes", PlayedMiniGame()));
    lockout = true;
    if (auto* f = crashFilter.get()) {
        tween::Kill(*f);
        tween::Fade(*f, filterTargetAlpha, crashFadeTime).SetEase(engine::Ease::InOutQuad);
    }
    if (auto* icon = refreshIcon.get()) {
        tween::Kill(*icon);
        tween::Fade(*icon, 1.0f, crashFadeTime).SetEase(engine::Ease::InOutQuad);
        // The spin turns the transform, not the renderer whose tweens were killed above, so it is
        // stopped through its own handle before that handle is replaced.
        spinTween.Kill();
        // Being speed based, the tween takes degrees per second here instead of a duration: at
        // 180, one turn lasts 2 seconds.
        spinTween = tween::LocalRotate(icon->transform(), {0, 0, 360}, refreshSpinSpeed, engine::RotateMode::Beyond360)
                        .SetRelative(true)
                        .SetSpeedBased(true)
                        .SetLoops(-1, engine::LoopType::Incremental)
                        .SetEase(engine::Ease::Linear);
    }
    engine::AttachTimer(*this, lockoutTime, [this] { EndCrash(); });
}

void StockMarketMiniGameController::EndCrash() {
    // The spin loops without end, so it has to be stopped by hand.
    spinTween.Kill();
    if (auto* f = crashFilter.get()) tween::Fade(*f, 0.0f, crashFadeTime).SetEase(engine::Ease::InOutQuad);
    if (auto* icon = refreshIcon.get()) tween::Fade(*icon, 0.0f, crashFadeTime).SetEase(engine::Ease::InOutQuad);
    // Trading opens again as the fade out begins, not when it has finished.
    lockout = false;
    D::Info(engine::Format("L102: {0}: the app is back", PlayedMiniGame()));
}

// Nothing is booked here, since each trade was booked when it was made. Shares still held stay in
// the model, where a later GenerateDays finds them.
void StockMarketMiniGameController::OnEnding() { Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive); }

}  // namespace Codes::Levels::L102::Container::ViewController

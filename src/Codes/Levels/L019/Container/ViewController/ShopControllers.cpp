/*
 * Animates the coin purse and runs the hot-dog seller, two parts that meet through the model's
 * coin count. The purse turns a new total into a difference, hands out pooled coins at staggered
 * delays, and moves the displayed number from the coins' callbacks, so that number lags behind the
 * model. The seller takes a coin on a purchase, which in turn reaches the purse as a count change.
 * His steps are chained by punch callbacks and timers: wake, serve or ask for money, wait, doze
 * off.
 */
#include "Codes/Levels/L019/Container/ViewController/ShopControllers.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L019::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- a coin of the purse

void CoinInPurse::Start() {
    // Restart and Animate need the transform cached here and do nothing until this has run. The
    // coin begins invisible at startPos, ready for a first Gain.
    auto* r = coinRenderer.get();
    if (!r) return;
    coinTransform_ = &r->transform();
    auto c = r->color();
    c.a = 0;
    r->SetColor(c);
    if (auto* from = startPos.get()) r->transform().SetLocalPosition(from->localPosition());
}

void CoinInPurse::Restart(float alpha, engine::Transform* from) {
    auto* r = coinRenderer.get();
    auto* t = coinTransform_.get();
    if (!r || !t) return;
    // Both targets are killed because Animate splits its tweens between them: the fade belongs to
    // the renderer, the spin to the transform. A reused coin would otherwise be driven by its old
    // animation as well.
    tween::Kill(*r);
    tween::Kill(*t);
    auto c = r->color();
    c.a = alpha;
    r->SetColor(c);
    if (from) t->SetLocalPosition(from->localPosition());
    t->SetLocalRotation(engine::Quaternion::identity());
}

void CoinInPurse::Animate(float toAlpha, engine::Ease alphaEase, engine::Transform* to, float time,
                          engine::LiveHandler<void()> onComplete) {
    auto* r = coinRenderer.get();
    auto* t = coinTransform_.get();
    if (!r || !t) return;
    // The fade reaches the renderer through a Ref, which is checked at every step, so a renderer
    // destroyed during the tween is not touched.
    engine::Ref<engine::SpriteRenderer> rr(r);
    tween::Float(r->color().a, toAlpha, time,
                 [rr](float a) {
                     if (auto* x = rr.get()) {
                         auto c = x->color();
                         c.a = a;
                         x->SetColor(c);
                     }
                 })
        .SetEase(alphaEase)
        .SetTarget(*r);
    // A turn of 360 degrees ends in the orientation it began with, so it must be relative and
    // allowed beyond 360 to be seen at all.
    tween::LocalRotate(*t, {0, spinAmount, 0}, time, engine::RotateMode::Beyond360).SetRelative().SetTarget(*t);
    // Without a destination the coin moves to where it already is, which keeps a tween running for
    // the full time and lets onComplete still fire at its end.
    auto move = tween::LocalMove(*t, to ? to->localPosition() : t->localPosition(), time).SetEase(engine::Ease::OutQuad);
    if (onComplete) move.OnComplete(std::move(onComplete));
}

// The restart waits inside the timer, so a coin taken from the pool early keeps its current look
// until its turn comes. The lambda is mutable because the captured handler is moved out of it.
void CoinInPurse::Gain(float delay, engine::LiveHandler<void()> onComplete) {
    RxTimerExtension::AttachRxTimer(*this, delay, [this, onComplete]() mutable {
        Restart(0.0f, startPos.get());
        Animate(1.0f, engine::Ease::OutCubic, restPos.get(), gainTime, std::move(onComplete));
    });
}

void CoinInPurse::Spend(float delay, engine::LiveHandler<void()> onStart) {
    RxTimerExtension::AttachRxTimer(*this, delay, [this, onStart]() mutable {
        // The count drops as the coin sets off, before its animation; for a gain it rises on
        // landing.
        if (onStart) onStart();
        Restart(1.0f, restPos.get());
        Animate(0.0f, engine::Ease::InCubic, startPos.get(), spendTime, {});
    });
}

// ---- the purse

void CoinPurseController::Start() {
    // Skipping the current value assumes it equals numCoinsBefore, which starts at 0 like the
    // model's count; the first real change is then measured from there.
    if (auto* model = WaitInAmusementContainer::LiveModel())
        model->NumCoins.Skip(1).Subscribe(*this, [this](uint32_t n) { OnNumCoinsChanged(n); });
}

void CoinPurseController::OnNumCoinsChanged(uint32_t n) {
    if (isOpened) {
        UpdateCoins(n);
        return;
    }
    ModelViewControllerExtension::SendCommand(*this, Command::ToggleClutchCommand(true));
    // The timer carries its own total. Totals of 2 and then 3 arriving 0.4 seconds apart at a
    // closed purse show a gain of 2 after 1 second and a gain of 1 at 1.4 seconds.
    RxTimerExtension::AttachRxTimer(*this, openingPurseDelay, [this, n] {
        isOpened = true;
        UpdateCoins(n);
    });
}

void CoinPurseController::UpdateCoins(uint32_t n) {
    // The counts are unsigned, so the smaller is always subtracted from the larger; a plain n -
    // numCoinsBefore would wrap on a spend.
    if (n > numCoinsBefore)
        GainCoins(n - numCoinsBefore);
    else if (n < numCoinsBefore)
        SpendCoins(numCoinsBefore - n);
    numCoinsBefore = n;
}

// Hands out the pool in a circle: with 3 coins the slots go 0, 1, 2, 0. The result is null for an
// empty pool or a slot whose coin is gone, and the callers then change the number directly.
CoinInPurse* CoinPurseController::NextCoin() {
    if (coinPool.empty()) return nullptr;
    if (coinIndex < 0 || coinIndex >= static_cast<int>(coinPool.size())) coinIndex = 0;
    CoinInPurse* coin = coinPool[static_cast<size_t>(coinIndex)].get();
    coinIndex = (coinIndex + 1) % static_cast<int>(coinPool.size());
    return coin;
}

// With the defaults, 3 gained coins start at 0, 0.2 and 0.4 seconds and land at 0.5, 0.7 and 0.9,
// adding 1 each time; the purse closes 3.6 seconds after the change.
void CoinPurseController::GainCoins(uint32_t k) {
    for (uint32_t i = 0; i < k; ++i) {
        if (auto* coin = NextCoin())
            coin->Gain(static_cast<float>(i) * betweenCoinDelay, engine::LiveHandler<void()>::Bind(this, [this] { ChangeDisplayCoinCount(1); }));
        else
            ChangeDisplayCoinCount(1);
    }
    RestartCloseTimer(static_cast<float>(k) * betweenCoinDelay);
}

void CoinPurseController::SpendCoins(uint32_t k) {
    for (uint32_t i = 0; i < k; ++i) {
        if (auto* coin = NextCoin())
            coin->Spend(static_cast<float>(i) * betweenCoinDelay, engine::LiveHandler<void()>::Bind(this, [this] { ChangeDisplayCoinCount(-1); }));
        else
            ChangeDisplayCoinCount(-1);
    }
    RestartCloseTimer(static_cast<float>(k) * betweenCoinDelay);
}

void CoinPurseController::ChangeDisplayCoinCount(int delta) {
    displayCoinCount += delta;
    if (auto* text = coinCountText.get()) text->SetText(std::to_string(displayCoinCount));
}

void CoinPurseController::RestartCloseTimer(float extra) {
    // The pending close is dropped first, otherwise the earlier timer would shut the purse in the
    // middle of a later change.
    closeTimer_.DisposableTimer.Dispose();
    closeTimer_ = RxTimerExtension::AttachRxTimer(*this, closingPurseDelay + extra, [this] { ClosePurse(); });
}

void CoinPurseController::ClosePurse() {
    // Cleared before the synchronous send, so a coin change made by a listener already finds the
    // purse closed and asks for it to open again.
    isOpened = false;
    ModelViewControllerExtension::SendCommand(*this, Command::ToggleClutchCommand(false));
}

// ---- the hot-dog seller

void HotDogEmployeeController::Start() {
    if (auto* look = awakeLook.get()) look->gameObject().SetActive(false);
    if (auto* swing = swingControl.get()) swing->multiply = 0;
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyBuyItemArgs>::Create(this, [this](Sender, const Event::NotifyBuyItemArgs& e) { OnBuyItem(e.item); }));
}

void HotDogEmployeeController::OnBuyItem(EItem item) {
    if (item != EItem::HotDog) return;
    auto* model = WaitInAmusementContainer::LiveModel();
    // Without a live model the count is 0, and the purchase is handled as unpaid.
    const uint32_t c = model ? model->NumCoins.Value() : 0u;
    if (c > 0) ModelViewControllerExtension::SendCommand(*this, Command::SwitchCoinCountCommand(c - 1));
    // A wake-up punch stopped before its end would drop the serve its coin already paid for:
    // that serve is scheduled now.
    const bool paidServeDropped = punchSequence_.IsActive() && serveAfterPunch_;
    punchSequence_.Kill();
    serveAfterPunch_ = false;
    if (paidServeDropped) ScheduleServe();
    const bool paid = c > 0;
    if (!awake) {
        Awaken(paid);
        return;
    }
    // An awake seller must not doze off between this purchase and its serve or bubble; the sleep
    // timer starts again once that is over.
    sleepTimer_.DisposableTimer.Dispose();
    if (paid)
        ScheduleServe();
    else
        RequestMoney();
}

void HotDogEmployeeController::Awaken(bool paid) {
    sleepTimer_.DisposableTimer.Dispose();
    if (paid)
        PlayPunch([this] { SwitchLook(true); }, [this] { ScheduleServe(); });
    else
        PlayPunch([this] { SwitchLook(true); }, [this] { RequestMoney(); });
    // Set after PlayPunch, which clears the flag on entry. Without a punch point the completion
    // has already run by now; the flag then stays set, but no punch is active, so OnBuyItem does
    // not schedule a second serve.
    serveAfterPunch_ = paid;
}

// Stretches the point to punchScale in the first half and back to 1 in the second, 0.15 seconds
// each by default, with atTop in between. Either callback may be empty. Without a punch point both
// run at once, so waking and serving still proceed.
void HotDogEmployeeController::PlayPunch(std::function<void()> atTop, std::function<void()> complete) {
    punchSequence_.Kill();
    serveAfterPunch_ = false;
    auto* point = punchPoint.get();
    if (!point) {
        if (atTop) atTop();
        if (complete) complete();
        return;
    }
    auto seq = tween::NewSequence();
    seq.Append(tween::ScaleY(*point, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad));
    if (atTop) seq.AppendCallback(engine::LiveHandler<void()>::Bind(this, [atTop] { atTop(); }));
    seq.Append(tween::ScaleY(*point, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad));
    seq.AppendCallback(engine::LiveHandler<void()>::Bind(this, [this, complete] {
        // Cleared before complete runs: from here the serve has its own timer, and a purchase must
        // not schedule it again.
        serveAfterPunch_ = false;
        if (complete) complete();
    }));
    seq.SetTarget(*this);
    punchSequence_ = seq;
}

void HotDogEmployeeController::SwitchLook(bool toAwake) {
    awake = toAwake;
    if (auto* look = asleepLook.get()) look->gameObject().SetActive(!toAwake);
    if (auto* look = awakeLook.get()) look->gameObject().SetActive(toAwake);
    if (toAwake)
        if (auto* swing = swingControl.get()) swing->FadeIn(0.2f, 0.0f);
}

void HotDogEmployeeController::ScheduleServe() {
    // The timer's handle is not kept, so a later purchase neither cancels nor replaces it; two
    // paid purchases give two serves.
    RxTimerExtension::AttachRxTimer(*this, serveDelay, [this] { ServeHotDog(); });
}

void HotDogEmployeeController::ServeHotDog() {
    ModelViewControllerExtension::SendCommand(*this, Command::ServeHotDogCommand());
    PlayPunch({}, [this] { StartFallAsleepTimer(); });
}

void HotDogEmployeeController::RequestMoney() {
    auto* b = bubble.get();
    if (!b) {
        // Without a bubble the wait begins directly; otherwise nothing would send him back to
        // sleep after an unpaid purchase.
        StartFallAsleepTimer();
        return;
    }
    b->OpenAndClose(bubbleShowTime, {}, engine::LiveHandler<void()>::Bind(this, [this] { StartFallAsleepTimer(); }));
}

void HotDogEmployeeController::StartFallAsleepTimer() {
    if (auto* swing = swingControl.get()) swing->FadeOut(0.2f, 0.0f);
    // At most one sleep timer stays pending, so awakeTime counts from the latest serve or bubble.
    sleepTimer_.DisposableTimer.Dispose();
    sleepTimer_ = RxTimerExtension::AttachRxTimer(*this, awakeTime, [this] { FallAsleep(); });
}

void HotDogEmployeeController::FallAsleep() {
    if (auto* swing = swingControl.get()) swing->FadeOut(0.2f, 0.0f);
    // The awake flag flips at the top of the punch, so a purchase in its first half still finds
    // him awake.
    PlayPunch([this] { SwitchLook(false); }, {});
}

}  // namespace Codes::Levels::L019::Container::ViewController

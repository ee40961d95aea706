/*
 * Drives the phone game: it turns button clicks into page changes, payments and model commands,
 * and it runs the advert, life recovery and level-end timers. Clicks arrive as one event, are
 * dispatched by page key and mostly end in opening or closing a page, which keeps the current page
 * and the one before it up to date. Opening or closing the advert page also switches the flow
 * state, and the per-frame updates belong to those states. Values live in the model and are
 * changed through commands, after the tests made here. Start must run first, since it records the
 * counters' rest positions and opens the world map.
 */
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGameAppManager.h"

#include <algorithm>
#include <string>

#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L006/Container/ViewController/MobileGameSoundController.h"
#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Base/FluentExtension/Standard/SystemFloatExtensions.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L006::Container::MobileGameApp {

using Common::AppModule::AppPage;
using Common::AppModule::EPageActiveStatus;
using Common::AppModule::NotifyClickAppButtonWithIndexArgs;
using MorvLib::Core::Base::FluentExtension::Standard::SystemFloatExtensions;
using MorvLib::Core::Logger::D;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace tween = engine::tween;

namespace {
int FillPropertyId() {
    static const int id = engine::Shader::PropertyToID("_Fill");
    return id;
}
// The gacha page is not counted here, so opening a full page does not close it by itself;
// OpenGamePage closes it by hand where that matters.
bool IsFullPage(EGamePageType t) {
    return t == EGamePageType::PageWorldMap || t == EGamePageType::PageGameShop || t == EGamePageType::PageGameAds ||
           t == EGamePageType::PageStorePage;
}
void Show(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
}  // namespace

// A null page or a key of another enumeration reads as BasicHUD. That works as "no page" for the
// current page, because the HUD never becomes current.
EGamePageType MobileGameAppManager::KeyOf(const AppPage* page) {
    if (!page) return EGamePageType::BasicHUD;
    const auto key = page->GetSubPanelType();
    return key.Is<EGamePageType>() ? key.As<EGamePageType>() : EGamePageType::BasicHUD;
}

MobileGamePage* MobileGameAppManager::GamePage(EGamePageType type) const {
    return dynamic_cast<MobileGamePage*>(PageOfOrNull(type));
}

// A page that is not registered counts as closed.
bool MobileGameAppManager::IsPageOpen(EGamePageType type) const {
    const AppPage* page = PageOfOrNull(type);
    return page && page->PageActiveStatus == EPageActiveStatus::Open;
}

void MobileGameAppManager::Start() {
    if (auto* t = coinCountTransform.get()) {
        // The rest position is read before any shake can run; ShakeCounter puts the counter back
        // here each time.
        coinCountHome_ = t->localPosition();
        coinCountRenderer_ = t->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (auto* t = heartCountTransform.get()) {
        heartCountHome_ = t->localPosition();
        heartCountRenderer_ = t->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (auto* t = gemCountTransform.get()) {
        gemCountHome_ = t->localPosition();
        gemCountRenderer_ = t->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    soundController_ = engine::FindObjectOfType<ViewController::MobileGameSoundController>();
    OpenGamePage(EGamePageType::PageWorldMap);
    // The click sound is chosen from the values before this manager acts on the click, so the
    // sound controller's handler goes first.
    if (auto* sounds = soundController_.get()) sounds->RegisterButtonSound();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyClickAppButtonWithIndexArgs>::Create(this, [this](auto sender, const NotifyClickAppButtonWithIndexArgs& a) { OnClickAppButton(sender, a); }));
    // The advert starts paused, so its elapsed time stands still until ResumeAdsAnimator clears
    // the flag.
    PauseAdsAnimator();
}

void MobileGameAppManager::TriggerFlowState(const std::string& state) {
    auto* manager = Modules::GameManager::InstanceOrNull();
    Send<Common::FrameworkContainer::TriggerStateCommand>(state, manager ? manager->GetCurrentFlow() : nullptr);
}

// ---- pages

void MobileGameAppManager::OpenGamePage(EGamePageType t) {
    AppPage* page = PageOfOrNull(t);
    if (!page) {
        D::Err(gameObject().name() + " : no page of the phone game has the key " + engine::ToText(t));
        return;
    }
    // These two lie over or beside the real pages. They return before the bookkeeping below, so
    // the page under a black screen is still the current one when the screen comes back on.
    if (t == EGamePageType::BasicHUD || t == EGamePageType::BlackScreen) {
        page->OpenPage(false);
        return;
    }
    if (IsFullPage(t)) {
        // ClosePage is called directly because CloseGamePage has side effects, such as reopening
        // the world map or sending the flow back to InGame, that are wrong while another page is
        // taking over.
        if (AppPage* current = cachedPageTypePanel.get(); current && IsFullPage(KeyOf(current))) current->ClosePage();
    }
    page->OpenPage(false);
    // The history is one step deep: opening a popup over the map makes the popup current and the
    // map previous. It is written before the switch, whose nested calls already rely on it.
    previousPage = cachedPageTypePanel.get();
    cachedPageTypePanel = page;
    switch (t) {
        case EGamePageType::PageWorldMap: OpenGamePage(EGamePageType::BasicHUD); break;
        case EGamePageType::PageGameShop:
            OpenGamePage(EGamePageType::BasicHUD);
            // The map is still open here when a popup, not the map, was the current page, since
            // the step above closes the current page alone.
            CloseGamePage(EGamePageType::PageWorldMap);
            // CloseGamePage on the gacha would open the world map again on top of the shop, hence
            // the direct call.
            if (AppPage* gacha = PageOfOrNull(EGamePageType::PageGacha)) gacha->ClosePage();
            break;
        case EGamePageType::PageGacha:
            OpenGamePage(EGamePageType::BasicHUD);
            // The gacha is no full page, so the map it was opened from has not been closed yet.
            CloseGamePage(EGamePageType::PageWorldMap);
            if (AppPage* shop = PageOfOrNull(EGamePageType::PageGameShop)) shop->ClosePage();
            break;
        case EGamePageType::PageGameAds:
            CloseGamePage(EGamePageType::BasicHUD);
            CloseGamePage(EGamePageType::PageWorldMap);
            if (AppPage* shop = PageOfOrNull(EGamePageType::PageGameShop)) shop->ClosePage();
            if (AppPage* gacha = PageOfOrNull(EGamePageType::PageGacha)) gacha->ClosePage();
            // The flow changes state last, once the other pages are closed. The matching return to
            // InGame is in CloseGamePage.
            TriggerFlowState(Defines::GameAds);
            break;
        case EGamePageType::PageStorePage: CloseGamePage(EGamePageType::BasicHUD); break;
        default: break;
    }
}

void MobileGameAppManager::CloseGamePage(EGamePageType t) {
    AppPage* page = PageOfOrNull(t);
    // Closing a closed page does nothing at all: no page is reopened and the current page is not
    // handed back a second time.
    if (!page || page->PageActiveStatus == EPageActiveStatus::Close) return;
    switch (t) {
        case EGamePageType::PageGameShop:
            page->ClosePage();
            OpenGamePage(EGamePageType::PageWorldMap);
            break;
        case EGamePageType::PageGameAds:
            page->ClosePage();
            OpenGamePage(EGamePageType::BasicHUD);
            // Leaving an advert leads to the world map first. Callers that want another page open
            // it afterwards, and it then replaces the map.
            OpenGamePage(EGamePageType::PageWorldMap);
            TriggerFlowState(Defines::InGame);
            break;
        case EGamePageType::PageGacha:
            page->ClosePage();
            OpenGamePage(EGamePageType::PageWorldMap);
            break;
        case EGamePageType::PopNoAp:
        case EGamePageType::PopNoMoney:
        case EGamePageType::BlackScreen:
        // The status bar never becomes the current page, and the world map closes here only
        // because another full page took its place: neither hands the current page back.
        case EGamePageType::BasicHUD:
        case EGamePageType::PageWorldMap: page->ClosePage(); break;
        default:
            // Popups and the store page return to the page they were opened from. With PopRefill
            // over the map, the map becomes current again without being reopened, as it was never
            // closed.
            cachedPageTypePanel = previousPage.get();
            page->ClosePage();
            break;
    }
}

// ---- clicks

void MobileGameAppManager::OnClickAppButton(MorvLib::Module::SimpleEvent::Sender, const NotifyClickAppButtonWithIndexArgs& args) {
    const int i = args.buttonIndex;
    D::Log("[ {0} ]: Clicked {1} _ {2}", MorvLib::Core::Logger::LogType::Information,
           engine::Color(1, 0.92156863f, 0.015686275f, 1), gameObject().name(), args.appKey.ToString(), i);
    // Other apps on the phone may send the same event with their own key type, so a key that is
    // not a page of this game is dropped.
    if (!args.appKey.Is<EGamePageType>()) return;
    auto* m = Model();
    if (!m) return;
    const long long value = args.appKey.value();
    // The raw value is checked before it is cast to the enumeration: 15 is the last valid key, and
    // 16 or a negative number is logged and ignored.
    if (value < 0 || value >= kGamePageTypeCount) {
        D::Err(gameObject().name() + " : a click of the phone game has the page key " + std::to_string(value) +
               ", which is no page of it; ignored");
        return;
    }
    switch (args.appKey.As<EGamePageType>()) {
        case EGamePageType::BasicHUD: OnHudButton(i); break;
        case EGamePageType::PageWorldMap: OnWorldMapButton(*m, i); break;
        case EGamePageType::PageGameShop: OnShopButton(*m, i); break;
        case EGamePageType::PageGameAds: OnAdsPageButton(*m, i); break;
        case EGamePageType::PageStorePage: OnStorePageButton(*m, i); break;
        case EGamePageType::PopNoAp:
        case EGamePageType::PopNoMoney:
        case EGamePageType::PopAdsFails:
        case EGamePageType::PopGacha: OnPopupButton(args.appKey.As<EGamePageType>(), i); break;
        // The popup is closed before this callback runs, so EnterWaitAds finds the page beneath it
        // as the current one and remembers that as the page to return to.
        case EGamePageType::PopShowAds: OnPopupButton(EGamePageType::PopShowAds, i, [this] { EnterWaitAds(); }); break;
        case EGamePageType::BlackScreen: ToggleBlackScreen(); break;
        case EGamePageType::PopRefill:
            OnPopupButton(EGamePageType::PopRefill, i, [this] {
                Send<Command::AddPlayerLifeCommand>(true);
                UnlockAchievement("L006_A3", kUnlockRule);
            });
            break;
        case EGamePageType::PageGacha: OnGachaPage(i); break;
        case EGamePageType::PopPayWithCardSuccess:
        case EGamePageType::PopCrashedGame:
        case EGamePageType::PopPayWithCardFail: break;
    }
}

void MobileGameAppManager::OnHudButton(int i) {
    if (i == 0) OpenGamePage(EGamePageType::PopRefill);
    else if (i == 1) OpenGamePage(EGamePageType::PageGameShop);
    else if (i == 2) OpenGamePage(EGamePageType::PopShowAds);
}

void MobileGameAppManager::OnWorldMapButton(GameModel& m, int i) {
    if (i == 1) {
        OpenGamePage(EGamePageType::PageGacha);
    } else if (i == 2) {
        // Life starts at 4 and a battle costs 5, so at first this button just shakes the heart
        // counter; from 5 on it ends the level's play.
        if (m.CanStartBattle())
            TriggerFlowState(Defines::End);
        else
            ShakeCounter(heartCountTransform.get(), heartCountHome_, heartCountRenderer_.get());
    } else if (i == 3) {
        Send<Command::GetFlyingCoinCommand>();
        Send<Command::ChangePlayerCoinCommand>(1);
    }
}

void MobileGameAppManager::OnShopButton(GameModel& m, int i) {
    if (i == 0) {
        CloseGamePage(EGamePageType::PageGameShop);
    } else if (i >= 1 && i <= 3) {
        // Buttons 1 to 3 map to packs 0 to 2: button 2 reads index 1 and sells 50 gems for 15.
        const int price = m.gemPackPrices[static_cast<size_t>(i - 1)];
        const int amount = m.gemPackAmounts[static_cast<size_t>(i - 1)];
        // Price and amount are captured by value because the callback runs from a timer, after
        // this method has returned.
        PayWithCard(price, [this, price, amount] {
            Send<Command::ChangePlayerBalanceCommand>(-price);
            Send<Command::ChangePlayerGemCommand>(amount);
        });
    } else {
        D::Err(gameObject().name() + " : the shop has no button " + std::to_string(i) + " (0 to 3); ignored");
    }
}

void MobileGameAppManager::OnAdsPageButton(GameModel& m, int i) {
    if (i == 0 || i == 2) {
        CloseGamePage(EGamePageType::PageGameAds);
        // Closing the advert has just made the world map current; opening the store page closes
        // that map, and the HUD with it.
        OpenGamePage(EGamePageType::PageStorePage);
    } else if (i == 1) {
        D::Log("Hide PageGameAds");
        CloseGamePage(EGamePageType::PageGameAds);
        // The page remembered by EnterWaitAds replaces the world map that the close above opened.
        // If it was the map itself, it is simply opened again.
        if (AppPage* back = adsFinishedBackPanel.get()) OpenGamePage(KeyOf(back));
        // Every status but ToPass counts as a failure, including the WaitOperation that the stuck
        // first advert ends in. The test comes after the pages are restored so that the popup lies
        // on top.
        if (!m.WillAdPass()) OpenGamePage(EGamePageType::PopAdsFails);
    }
}

void MobileGameAppManager::OnStorePageButton(GameModel& m, int i) {
    if (i == 0) {
        // This returns to the same advert: EnterWaitAds is not called, so neither the elapsed time
        // nor the advert count is touched here.
        OpenGamePage(EGamePageType::PageGameAds);
        CloseGamePage(EGamePageType::PageStorePage);
    } else if (i == 1) {
        PayWithCard(m.storeGamePrice, [this] {
            Send<Command::ChangeCrashedGameStatusCommand>(ECrashedGameStatus::Downloading);
        });
    } else if (i == 2) {
        OpenGamePage(EGamePageType::PopCrashedGame);
        // The crash popup has no button action; the timer takes it away, and closing it hands the
        // current page back to the one beneath.
        engine::AttachTimer(*this, gameCrashAnimationTime, [this] { CloseGamePage(EGamePageType::PopCrashedGame); });
    }
}

void MobileGameAppManager::OnGachaPage(int i) {
    // While a pull's popup is open the page's buttons are dead, so a quick second press cannot pay
    // for another pull.
    if (IsPageOpen(EGamePageType::PopGacha)) return;
    auto* m = Model();
    if (i == 0) {
        CloseGamePage(EGamePageType::PageGacha);
        Send<Command::ToggleGearPopupCommand>(0);
    } else if (i == 1) {
        // The initial 90 gems do not cover the cost of 400. After the pack of 500 there are 590,
        // enough for one pull, which leaves 190.
        if (m->playerGem < m->gachaPullGemCost) {
            D::Log("Insufficient Gem!");
            ShakeCounter(gemCountTransform.get(), gemCountHome_, gemCountRenderer_.get());
            if (auto* sounds = soundController_.get()) sounds->PlayErrorSound();
            return;
        }
        Send<Command::ToggleGearPopupCommand>(1);
        OpenGamePage(EGamePageType::PopGacha);
        Send<Command::ChangePlayerGemCommand>(-m->gachaPullGemCost);
        Send<Command::CreateNewPullCommand>();
        if (auto* sounds = soundController_.get()) sounds->PlayClickSound();
    } else if (i >= 2) {
        Send<Command::ToggleGearPopupCommand>(i);
    }
}

// Button 0 confirms, button 1 cancels, any other index does nothing. The model is used untested,
// which relies on OnClickAppButton having returned early when there is none.
void MobileGameAppManager::OnPopupButton(EGamePageType t, int i, const std::function<void()>& confirm,
                                         const std::function<void()>& cancel) {
    auto* m = Model();
    if (t == EGamePageType::PopRefill && i == 0) {
        // The refill popup stays open when the coins fall short. From 3490 coins one passed advert
        // gives 4990, still refused; ten more single coins from the map make 5000, which is
        // accepted and leaves 0.
        if (m->playerCoin < m->lifeRefillCoinCost) {
            ShakeCounter(coinCountTransform.get(), coinCountHome_, coinCountRenderer_.get());
            return;
        }
        Send<Command::ChangePlayerCoinCommand>(-m->lifeRefillCoinCost);
        CloseGamePage(EGamePageType::PopRefill);
        if (confirm) confirm();
    } else if (i == 0) {
        CloseGamePage(t);
        // The callback runs after the close, so a page it opens is recorded on top of the page
        // beneath and not on top of this popup.
        if (confirm) confirm();
    } else if (i == 1) {
        CloseGamePage(t);
        if (cancel) cancel();
    }
}

// The balance is tested at the press, but the success callback runs only when the popup's timer
// ends. The pending flag bridges that gap: without it, two quick presses for 100 at a balance of
// 100 would both pass the test and take the balance to -100.
void MobileGameAppManager::PayWithCard(int price, std::function<void()> onSuccess, std::function<void()> onFail) {
    auto* m = Model();
    if (paymentPending_) {
        D::Log("A card payment is running: this press pays nothing");
        return;
    }
    paymentPending_ = true;
    if (m->playerBalance < price) {
        OpenGamePage(EGamePageType::PopPayWithCardFail);
        engine::AttachTimer(*this, payFailAnimationTime, [this, onFail = std::move(onFail)] {
            // The flag is cleared before the callback, so a callback could start a new payment of
            // its own.
            paymentPending_ = false;
            CloseGamePage(EGamePageType::PopPayWithCardFail);
            if (onFail) onFail();
            D::Log("Insufficient Balance!");
            UnlockAchievement("L006_A0", kUnlockRule);
        });
    } else {
        OpenGamePage(EGamePageType::PopPayWithCardSuccess);
        engine::AttachTimer(*this, paySuccessfulAnimationTime, [this, onSuccess = std::move(onSuccess)] {
            paymentPending_ = false;
            CloseGamePage(EGamePageType::PopPayWithCardSuccess);
            if (onSuccess) onSuccess();
            D::Log("Pay Successful!");
        });
    }
}

void MobileGameAppManager::ShakeCounter(engine::Transform* counter, const engine::Vector3& home, engine::SpriteRenderer* renderer) {
    if (counter) {
        // A press in the middle of a shake finds the counter off its place. Stopping the old tween
        // and going home first keeps repeated presses from moving the counter away bit by bit.
        tween::Kill(*counter);
        counter->SetLocalPosition(home);
        engine::tween::ShakeOptions options;
        options.vibrato = 30;
        options.randomness = 90;
        options.snapping = false;
        options.fadeOut = true;
        tween::ShakePosition(*counter, 0.3f, engine::Vector3(0.1f, 0.1f, 0), options);
    }
    if (renderer) {
        tween::Kill(*renderer);
        tween::ToColor(*renderer, shakeFrameColor, 0.1f);
        // The second colour tween waits out the first: 0.1 s to the shake colour, then 0.2 s back,
        // which ends together with the 0.3 s shake.
        tween::ToColor(*renderer, originalFrameColor, 0.2f).SetDelay(0.1f);
    }
}

// ---- adverts

void MobileGameAppManager::PauseAdsAnimator() {
    // Two flags stop the advert independently: adPaused is set from here, adFrozen by the Loading
    // status in UpdateGameAds. The animator runs only when both are clear.
    adPaused = true;
    if (auto* a = adsAnimator.get()) a->SetSpeed(0);
    D::Log("pause ads");
}

void MobileGameAppManager::ResumeAdsAnimator() {
    adPaused = false;
    // Resuming while the advert is stuck loading must not start the picture, so the frozen flag
    // still holds the speed at 0.
    if (auto* a = adsAnimator.get()) a->SetSpeed(adFrozen ? 0.0f : 1.0f);
    D::Log("resume ads");
}

void MobileGameAppManager::EnterWaitAds() {
    // This must come before OpenGamePage, which makes the advert page the current one and would
    // lose the page to return to.
    adsFinishedBackPanel = cachedPageTypePanel.get();
    Show(adsRealQuitButton.get(), false);
    Show(adsFakeQuitButton.get(), false);
    Show(adsCooldownCircle.get(), true);
    if (auto* a = adsAnimator.get()) {
        a->Rebind();
        a->Evaluate(0);
    }
    OpenGamePage(EGamePageType::PageGameAds);
    adRemaining = 30;
    adElapsed = 0;
    // Raising the count sets the advert's status before the command returns: the first advert gets
    // stuck, the second passes, and later ones fail.
    Send<Command::EnterWaitingAdsCommand>();
    // Clearing the latch lets this advert show its quit buttons, and pay its reward, once.
    adQuitShown = false;
    D::Log("EnterWaitAds");
}

// Advances the advert by one frame according to its status. The first advert goes from ToStuck to
// Loading at adStuckTime, to WaitOperation after adLoadingTime, and then plays on to adDuration;
// ToPass and ToFail play straight through. The elapsed time stands still during Loading, so the
// advert continues from where it stuck.
void MobileGameAppManager::UpdateGameAds() {
    const float dt = engine::Time::deltaTime();
    TickLifeRecovery(dt);
    auto* m = Model();
    switch (m->gameAdStatus.Value()) {
        case GameAdStatus::ToStuck:
            if (!adFrozen && !adPaused) adElapsed += dt;
            adFrozen = false;
            if (adElapsed >= adStuckTime) {
                Send<Command::ChangeGameAdStatusCommand>(GameAdStatus::Loading);
                Show(adsFakeLoadingCircle.get(), true);
            }
            break;
        case GameAdStatus::Loading:
            // adFrozen is still false on the first Loading frame, so that one frame is added to
            // the elapsed time before the freeze takes hold.
            if (!adFrozen && !adPaused) adElapsed += dt;
            adFrozen = true;
            // The loading time ignores adPaused, so it runs on while the black screen is up.
            adLoadingElapsed += dt;
            if (adLoadingElapsed >= adLoadingTime) {
                Send<Command::ChangeGameAdStatusCommand>(GameAdStatus::WaitOperation);
                Show(adsFakeLoadingCircle.get(), false);
                Show(adsCooldownCircle.get(), true);
            }
            break;
        case GameAdStatus::ToPass:
        case GameAdStatus::ToFail:
        case GameAdStatus::WaitOperation: {
            const GameAdStatus status = m->gameAdStatus.Value();
            adFrozen = false;
            if (!adPaused) adElapsed += dt;
            // The elapsed time stays past adDuration until the page is left, so without the latch
            // the reward below would be paid again on each frame.
            if (adElapsed >= adDuration && !adQuitShown) {
                adQuitShown = true;
                Show(adsRealQuitButton.get(), true);
                Show(adsFakeQuitButton.get(), true);
                Show(adsFakeLoadingCircle.get(), false);
                Show(adsCooldownCircle.get(), false);
                if (status == GameAdStatus::ToPass)
                    Send<Command::ChangePlayerCoinCommand>(m->adRewardCoin);
            }
            break;
        }
    }
    // The last frame usually overshoots adDuration; the clamp shows 0 then, not a negative time.
    adRemaining = std::clamp(adDuration - adElapsed, 0.0f, 30.0f);
    // The speed is set anew each frame from both flags, so a status change needs no call of its
    // own to stop or start the animator.
    if (auto* a = adsAnimator.get()) a->SetSpeed(adFrozen || adPaused ? 0.0f : 1.0f);
}

// ---- life, HUD, black screen, end

void MobileGameAppManager::TickLifeRecovery(float dt) {
    auto* m = Model();
    // At the limit of 10 the countdown stops but keeps its remainder, and it goes on from there
    // once life drops below. A refill to 99 halts recovery until battles or other costs bring life
    // under 10.
    if (!m || m->playerLife >= m->lifeRecoveryLimit) return;
    lifeRecoveryTimer -= dt;
    if (lifeRecoveryTimer <= 0) RecoverOneLife();
}

void MobileGameAppManager::RecoverOneLife() {
    // The manager's own cap applies on top of the model's limit; at the cap no life is given, yet
    // the countdown still restarts.
    if (Model()->playerLife < lifeRecoveryCap) Send<Command::AddPlayerLifeCommand>(false);
    lifeRecoveryTimer = lifeRecoveryInterval;
}

void MobileGameAppManager::RefreshHud() {
    auto* m = Model();
    if (!m) return;
    // While the advert is loading, the text and ring keep their last values, which makes the
    // countdown look stuck.
    if (!m->IsAdLoading()) {
        if (auto* t = adsCooldownText.get()) t->SetText(SystemFloatExtensions::FormattedSeconds(adRemaining));
        // The ring's fill is the share of time left, falling from 1 towards 0.
        if (auto* ring = adsCoolDownCircle.get())
            if (auto material = ring->material()) material->SetFloat(FillPropertyId(), adRemaining / adDuration);
    }
    if (auto* t = cooldownText.get())
        t->SetText(m->playerLife >= m->lifeRecoveryLimit ? std::string() : SystemFloatExtensions::FormattedSeconds(lifeRecoveryTimer));
    if (auto* t = lifeCountText.get()) t->SetText(std::to_string(m->playerLife));
    if (auto* t = coinCountText.get()) t->SetText(std::to_string(m->playerCoin));
    if (auto* t = gemCountText.get()) t->SetText(std::to_string(m->playerGem));
}

void MobileGameAppManager::ToggleBlackScreen() {
    if (!IsPageOpen(EGamePageType::BlackScreen)) {
        Modules::AudioSystem::AudioKit::PlaySound(Sounds::L006_BlackScreen_On, Modules::AudioSystem::EAudioPlayerType::Music);
        OpenGamePage(EGamePageType::BlackScreen);
        PauseAdsAnimator();
    } else {
        Modules::AudioSystem::AudioKit::PlaySound(Sounds::L006_BlackScreen_Off, Modules::AudioSystem::EAudioPlayerType::Music);
        CloseGamePage(EGamePageType::BlackScreen);
        // The black screen never becomes current, so this is the page that was showing beneath it.
        const EGamePageType current = KeyOf(cachedPageTypePanel.get());
        // Playback resumes just for the advert and store pages. On any other page adPaused stays
        // set, and a loading advert is not resumed either.
        if (cachedPageTypePanel && (current == EGamePageType::PageGameAds || current == EGamePageType::PageStorePage) &&
            !Model()->IsAdLoading())
            ResumeAdsAnimator();
    }
}

bool MobileGameAppManager::IsInWorldMap() const {
    // A popup over the map is the current page itself, so the map does not count as in view while
    // one is open.
    const AppPage* current = cachedPageTypePanel.get();
    return current && KeyOf(current) == EGamePageType::PageWorldMap && !IsPageOpen(EGamePageType::BlackScreen);
}

void MobileGameAppManager::OnUpdateInGame() {
    const float dt = engine::Time::deltaTime();
    TickLifeRecovery(dt);
    auto* m = Model();
    // The end timer needs unbroken time on the map with enough life: opening a popup or the black
    // screen sets it back to 0. From life 4, one recovered point is enough to start it.
    if (m->CanStartBattle() && IsInWorldMap()) {
        endTimer += dt;
        if (endTimer >= endDelay) TriggerFlowState(Defines::End);
    } else {
        endTimer = 0;
    }
}

// Life keeps recovering after play has ended, so the countdown does not freeze in these states.
void MobileGameAppManager::OnUpdateInEndAndExit() { TickLifeRecovery(engine::Time::deltaTime()); }

}  // namespace Codes::Levels::L006::Container::MobileGameApp

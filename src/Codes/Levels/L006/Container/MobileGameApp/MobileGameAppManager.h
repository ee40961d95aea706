#pragma once
// MobileGameAppManager: the phone game of level L006. It opens and closes the game's pages and
// popups, handles every button click (NotifyClickAppButtonWithIndexArgs), runs the life-recovery
// countdown, the adverts (stuck, paying or failing), the card payments of the shop and the store
// page, the coin refill of life, the status bar, the black screen, and the level's end: once the
// player has the battle's life and stands on the lit world map for endDelay seconds (or taps the
// battle button with that life), the flow is told "End".
//
// The scene binds OnUpdateInGame, UpdateGameAds and OnUpdateInEndAndExit as the per-frame
// callbacks of "InGame", "GameAds", and "End" and "Exit". The HUD is refreshed every frame.
//
// Pages: the current page is cachedPageTypePanel; a popup opens over it and keeps the page under
// it in previousPage (one level deep), which closing the popup makes current again. Opening one
// of the four full pages (world map, shop, adverts, store page) first closes the current page
// when that is a full page too. Opening the advert page fires "GameAds", closing it "InGame".
// Closing the status bar or the world map (which opening another page does) leaves the current
// page alone, so the shop, the gacha and the advert are never taken for the world map.
//
// Payments are checked against the card's balance at the tap; the success popup's timer then
// runs the purchase. A second payment while one is pending is refused (it would pass the check on
// a balance the first one is about to lower). Buttons outside a page's range and keys outside
// EGamePageType are refused with an error line. The delays are one-shot game-time timers bound
// to this component, so none fires into an unloaded scene.
#include <functional>
#include <string>

#include "Codes/Modules/AppModule/AbstractAppManager.h"
#include "Codes/Levels/Common/AppModule/ClickAppButtonCommand.h"
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGamePage.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextElement.h"

namespace Codes::Levels::L006::Container::ViewController {
class MobileGameSoundController;
}

namespace Codes::Levels::L006::Container::MobileGameApp {

class MobileGameAppManager : public Common::AppModule::AppManager<MobileGameAppManager>, public MobileGameContainerUser {
public:
    ENGINE_TYPE_NAME(MobileGameAppManager)

    // Scene data.
    engine::Ref<engine::TextElement> cooldownText;
    engine::Ref<engine::TextElement> lifeCountText;
    engine::Ref<engine::TextElement> coinCountText;
    engine::Ref<engine::TextElement> gemCountText;
    engine::Ref<engine::TextElement> adsCooldownText;
    engine::Ref<engine::SpriteRenderer> adsCoolDownCircle;
    engine::Ref<engine::Transform> coinCountTransform;
    engine::Ref<engine::Transform> heartCountTransform;
    engine::Ref<engine::Transform> gemCountTransform;
    engine::Ref<engine::Transform> adsRealQuitButton;
    engine::Ref<engine::Transform> adsFakeQuitButton;
    engine::Ref<engine::Transform> adsFakeLoadingCircle;
    engine::Ref<engine::Transform> adsCooldownCircle;
    engine::Ref<engine::Animator> adsAnimator;
    engine::Color originalFrameColor{1, 1, 1, 1};
    engine::Color shakeFrameColor{1, 0.3f, 0.3f, 1};
    float payFailAnimationTime = 1.5f;
    float paySuccessfulAnimationTime = 1.5f;
    float gameCrashAnimationTime = 2.0f;
    engine::Ref<Common::AppModule::AppPage> cachedPageTypePanel;
    engine::Ref<Common::AppModule::AppPage> previousPage;
    engine::Ref<Common::AppModule::AppPage> adsFinishedBackPanel;

    // Run time.
    float lifeRecoveryTimer = 98;
    float lifeRecoveryInterval = 120;
    int lifeRecoveryCap = 10;
    float adStuckTime = 17;
    float adLoadingTime = 15;
    float adDuration = 30;
    float adRemaining = 30;
    float adElapsed = 0;
    float adLoadingElapsed = 0;
    bool adFrozen = false;
    bool adPaused = false;
    bool adQuitShown = false;
    float endDelay = 0.5f;
    float endTimer = 0;

    void Start() override;
    void Update() override { RefreshHud(); }

    void OnUpdateInGame();
    void UpdateGameAds();
    void OnUpdateInEndAndExit();
    void PauseAdsAnimator();
    void ResumeAdsAnimator();
    bool IsInWorldMap() const;

    // The page operations (public for the scene's bindings and tests).
    void OpenGamePage(EGamePageType type);
    void CloseGamePage(EGamePageType type);
    void OnClickAppButton(MorvLib::Module::SimpleEvent::Sender sender,
                          const Common::AppModule::NotifyClickAppButtonWithIndexArgs& args);
    void EnterWaitAds();
    void TickLifeRecovery(float deltaTime);
    void RecoverOneLife();
    void RefreshHud();
    void ToggleBlackScreen();
    bool IsPageOpen(EGamePageType type) const;
    bool IsPaymentPending() const { return paymentPending_; }
    MobileGamePage* GamePage(EGamePageType type) const;
    static EGamePageType KeyOf(const Common::AppModule::AppPage* page);

private:
    using GameModel = ::Codes::Levels::L006::Container::Model::MobileGameModel;
    // A click on each page's buttons, by the button's index.
    void OnHudButton(int index);
    void OnWorldMapButton(GameModel& model, int index);
    void OnShopButton(GameModel& model, int index);
    void OnAdsPageButton(GameModel& model, int index);
    void OnStorePageButton(GameModel& model, int index);
    void OnPopupButton(EGamePageType type, int index, const std::function<void()>& confirm = {},
                       const std::function<void()>& cancel = {});
    void PayWithCard(int price, std::function<void()> onSuccess, std::function<void()> onFail = {});
    void ShakeCounter(engine::Transform* counter, const engine::Vector3& home, engine::SpriteRenderer* renderer);
    void OnGachaPage(int index);
    void TriggerFlowState(const std::string& state);

    engine::Vector3 coinCountHome_, heartCountHome_, gemCountHome_;
    engine::Ref<engine::SpriteRenderer> coinCountRenderer_, heartCountRenderer_, gemCountRenderer_;
    engine::Ref<ViewController::MobileGameSoundController> soundController_;
    bool paymentPending_ = false;
};

}  // namespace Codes::Levels::L006::Container::MobileGameApp

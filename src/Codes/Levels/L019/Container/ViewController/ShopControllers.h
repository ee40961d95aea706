#pragma once
// The money and the hot-dog stand.
//   CoinPurseController  shows every change of NumCoins (the first value skipped): closed, it
//                        asks for its panel (ToggleClutchCommand(true)) and animates the change
//                        openingPurseDelay later; open, at once. Gained coins fly in one after
//                        another (betweenCoinDelay apart) and count as they land; spent coins
//                        count as they leave. closingPurseDelay + k x betweenCoinDelay after the
//                        last change of k coins it closes (ToggleClutchCommand(false)).
//   CoinInPurse          one pooled coin of the purse (Gain / Spend).
//   HotDogEmployeeController  the dozing seller: a purchase wakes him with a punch (the look
//                        switches at its top); with a coin he takes it at once and serves
//                        serveDelay after the punch; without one he shows his bubble. He dozes
//                        off awakeTime after the serve punch or the bubble. A purchase during a
//                        running wake-up punch that was to schedule a paid serve schedules it at
//                        once, so a coin taken is always served.
#include <functional>
#include <vector>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/LiveHandler.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L019::Container::ViewController {

class CoinInPurse : public WaitInAmusementViewController {
public:
    ENGINE_TYPE_NAME(CoinInPurse)
    engine::Ref<engine::SpriteRenderer> coinRenderer;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> restPos;
    float gainTime = 0.5f;
    float spendTime = 0.5f;
    float spinAmount = 360.0f;

    void Start() override;
    void Gain(float delay, engine::LiveHandler<void()> onComplete);
    void Spend(float delay, engine::LiveHandler<void()> onStart);

private:
    void Restart(float alpha, engine::Transform* from);
    void Animate(float toAlpha, engine::Ease alphaEase, engine::Transform* to, float time, engine::LiveHandler<void()> onComplete);
    engine::Ref<engine::Transform> coinTransform_;
};

class CoinPurseController : public WaitInAmusementViewController {
public:
    ENGINE_TYPE_NAME(CoinPurseController)
    std::vector<engine::Ref<CoinInPurse>> coinPool;
    engine::Ref<engine::WorldText> coinCountText;
    float betweenCoinDelay = 0.2f;
    float openingPurseDelay = 1.0f;
    float closingPurseDelay = 3.0f;
    int coinIndex = 0;
    uint32_t numCoinsBefore = 0;
    int displayCoinCount = 0;
    bool isOpened = false;

    void Start() override;
    void OnNumCoinsChanged(uint32_t n);
    void UpdateCoins(uint32_t n);
    bool IsClosePending() const { return !closeTimer_.DisposableTimer.IsDisposed(); }

private:
    void GainCoins(uint32_t k);
    void SpendCoins(uint32_t k);
    CoinInPurse* NextCoin();
    void ChangeDisplayCoinCount(int delta);
    void RestartCloseTimer(float extra);
    void ClosePurse();
    TesskUtil::Core::FluentExt::RxTimerInfo closeTimer_;
};

class HotDogEmployeeController : public WaitInAmusementViewController {
public:
    ENGINE_TYPE_NAME(HotDogEmployeeController)
    engine::Ref<engine::Transform> punchPoint;
    engine::Ref<engine::Transform> asleepLook;
    engine::Ref<engine::Transform> awakeLook;
    engine::Ref<Common::TweenAnim::IdleSwingControl> swingControl;
    engine::Ref<Common::Bubbles::BaseMangaBubble> bubble;
    float punchTime = 0.3f;
    float punchScale = 1.05f;
    float bubbleShowTime = 1.0f;
    float serveDelay = 1.0f;
    float awakeTime = 5.0f;
    bool awake = false;

    void Start() override;
    void OnBuyItem(EItem item);
    bool IsPunching() const { return punchSequence_.IsActive(); }
    bool IsSleepPending() const { return !sleepTimer_.DisposableTimer.IsDisposed(); }

private:
    void Awaken(bool paid);
    void PlayPunch(std::function<void()> atTop, std::function<void()> complete);
    void SwitchLook(bool toAwake);
    void ScheduleServe();
    void ServeHotDog();
    void RequestMoney();
    void StartFallAsleepTimer();
    void FallAsleep();
    engine::Sequence punchSequence_;
    // The running punch is a wake-up whose completion schedules a paid serve.
    bool serveAfterPunch_ = false;
    TesskUtil::Core::FluentExt::RxTimerInfo sleepTimer_;
};

}  // namespace Codes::Levels::L019::Container::ViewController

#pragma once
// The donation (chain slot Donation): with up and down the player walks a ladder of five choices,
// Steal, None, One, Five, Twenty; the wallet, the bills and Adam's hand slide to show it. At the
// end a gift of 1, 5 or 20 is booked as money spent; Steal books nothing, cracks the phone and
// turns the chain to the phone replacement at the store.
//
// The props at the start are those of initialSelection (the wallet and that bill out for a gift,
// the hand out for Steal), so what is shown always matches what would be booked.
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include <functional>

#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L102::Container::ViewController {

class DonationMiniGameController : public SpendingMiniGameController {
public:
    ENGINE_TYPE_NAME(DonationMiniGameController)

    enum class EDonationAmount { Steal = 0, None = 1, One = 2, Five = 3, Twenty = 4 };
    static constexpr float kOneDollar = -1.0f;
    static constexpr float kFiveDollars = -5.0f;
    static constexpr float kTwentyDollars = -20.0f;

    // Scene objects.
    SpritePtr donationIcon;
    engine::Ref<engine::Transform> walletTransform;
    engine::Ref<engine::Transform> oneDollarBillTransform;
    engine::Ref<engine::Transform> fiveDollarBillTransform;
    engine::Ref<engine::Transform> twentyDollarBillTransform;
    engine::Ref<engine::Transform> walletOutTarget;
    engine::Ref<engine::Transform> oneDollarBillOutTarget;
    engine::Ref<engine::Transform> fiveDollarBillOutTarget;
    engine::Ref<engine::Transform> twentyDollarBillOutTarget;
    engine::Ref<engine::Transform> handTransform;
    engine::Ref<engine::Transform> handTarget;
    // Settings.
    float walletTweenTime = 1.0f;
    float billTweenTime = 0.8f;
    float walletRotAmount = 7.0f;
    float billRotAmount = 7.0f;
    float handTweenTime = 1.6f;
    EDonationAmount initialSelection = EDonationAmount::One;
    // Run time.
    EDonationAmount currentSelection = EDonationAmount::One;
    bool lockout = false;

    void OnChangeSelection(engine::Vector2 input) override;
    void InitMiniGame() override;
    void OnIntro() override;
    void OnEnding() override;

    void StepSelection(bool up);
    void ReturnHand();
    void ReachHand();
    // The two awaited moves call `then` once their rotation has finished (never when the prop's
    // object is gone).
    void TakeOutWallet(std::function<void()> then);
    void PutAwayBill(engine::Transform* bill, std::function<void()> then);
    void TakeOutBill(engine::Transform* bill, engine::Transform* outTarget);
    void PutAwayWallet();

private:
    engine::Transform* BillOf(EDonationAmount amount) const;
    engine::Transform* OutTargetOf(EDonationAmount amount) const;
};

ENGINE_ENUM_NAMES(DonationMiniGameController::EDonationAmount, "Steal", "None", "One", "Five", "Twenty")

}  // namespace Codes::Levels::L102::Container::ViewController

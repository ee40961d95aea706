/*
 * Runs the donation choice as a ladder that does not wrap at its ends. Each step changes the
 * selection at once and then lets the props follow in a chain of tweens, where one move starts the
 * next from its completion callback. The lockout flag is raised by the moves that have a follow-up
 * and lowered by the last move of the chain as it starts, so every chain must end in TakeOutBill
 * or PutAwayWallet. The ending books the selection, not the position of the props.
 */
#include "Codes/Levels/L102/Container/ViewController/DonationMiniGameController.h"

#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Format.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

using MorvLib::Core::Logger::D;
namespace tween = engine::tween;
using Amount = DonationMiniGameController::EDonationAmount;

namespace {

// Places a prop at once, without a tween; the angle turns it about the z axis. A missing prop is
// skipped.
void Pose(engine::Transform* prop, const engine::Vector3& position, float angle) {
    if (!prop) return;
    prop->SetLocalPosition(position);
    prop->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
}

}  // namespace

// Steal and None have no bill and give null, which the moves below accept.
engine::Transform* DonationMiniGameController::BillOf(EDonationAmount amount) const {
    switch (amount) {
        case Amount::One:
            return oneDollarBillTransform.get();
        case Amount::Five:
            return fiveDollarBillTransform.get();
        case Amount::Twenty:
            return twentyDollarBillTransform.get();
        default:
            return nullptr;
    }
}

engine::Transform* DonationMiniGameController::OutTargetOf(EDonationAmount amount) const {
    switch (amount) {
        case Amount::One:
            return oneDollarBillOutTarget.get();
        case Amount::Five:
            return fiveDollarBillOutTarget.get();
        case Amount::Twenty:
            return twentyDollarBillOutTarget.get();
        default:
            return nullptr;
    }
}

void DonationMiniGameController::InitMiniGame() {
    // The run always restarts from initialSelection, whatever currentSelection held before.
    currentSelection = initialSelection;
    const bool gift = currentSelection == Amount::One || currentSelection == Amount::Five || currentSelection == Amount::Twenty;
    // The local origin with no rotation is the put-away pose of the wallet and the bills; the
    // tweens return to the same pose. A missing out target also leaves the prop there.
    Pose(walletTransform.get(), gift && walletOutTarget ? walletOutTarget->localPosition() : engine::Vector3(), gift ? walletRotAmount : 0.0f);
    for (Amount bill : {Amount::One, Amount::Five, Amount::Twenty}) {
        const bool out = bill == currentSelection;
        auto* target = OutTargetOf(bill);
        Pose(BillOf(bill), out && target ? target->localPosition() : engine::Vector3(), out ? billRotAmount : 0.0f);
    }
    if (auto* hand = handTransform.get())
        hand->SetLocalPosition(currentSelection == Amount::Steal && handTarget ? handTarget->localPosition() : engine::Vector3());
}

// There is no intro to wait for, so play opens immediately.
void DonationMiniGameController::OnIntro() { Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction); }

void DonationMiniGameController::OnChangeSelection(engine::Vector2 input) {
    // Input during a locked move is dropped, not queued, so a second chain cannot start before the
    // first reaches its last move.
    if (lockout) return;
    if (input == engine::Vector2(0, 1)) {
        StepSelection(true);
    } else if (input == engine::Vector2(0, -1)) {
        StepSelection(false);
    }
}

void DonationMiniGameController::OnEnding() {
    D::Info(engine::Format("L102: the donation is {0}", currentSelection));
    switch (currentSelection) {
        case Amount::Steal:
            // The next minigame and background are set before Inactive is sent below, as that
            // state change ends this minigame.
            nextMiniGame = EMiniGame::PhoneReplacement;
            nextBackground = EBackground::Store;
            Send<Command::CrackPhoneCommand>();
            break;
        case Amount::None:
            break;
        case Amount::One:
            Send<Command::MakeTransactionCommand>(kOneDollar, donationIcon);
            break;
        case Amount::Five:
            Send<Command::MakeTransactionCommand>(kFiveDollars, donationIcon);
            break;
        case Amount::Twenty:
            Send<Command::MakeTransactionCommand>(kTwentyDollars, donationIcon);
            break;
    }
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive);
}

// The selection moves before any tween starts, so an ending in the middle of a slide books the new
// choice: up from One makes it Five immediately, and -5 is booked even if the five is not out yet.
void DonationMiniGameController::StepSelection(bool up) {
    const Amount from = currentSelection;
    if (up) {
        switch (from) {
            case Amount::Steal:
                currentSelection = Amount::None;
                // Hand moves raise no lockout, so the next step is accepted while the hand is
                // still sliding.
                ReturnHand();
                break;
            case Amount::None:
                currentSelection = Amount::One;
                // The bill waits for the wallet to be out; with the default times it starts one
                // second after the key press.
                TakeOutWallet([this] { TakeOutBill(oneDollarBillTransform.get(), oneDollarBillOutTarget.get()); });
                break;
            case Amount::One:
            case Amount::Five: {
                const Amount to = from == Amount::One ? Amount::Five : Amount::Twenty;
                currentSelection = to;
                // The callback runs after this function has returned, so it captures the target
                // choice by value. From One, the one goes back for 0.8 seconds and then the five
                // comes out.
                PutAwayBill(BillOf(from), [this, to] { TakeOutBill(BillOf(to), OutTargetOf(to)); });
                break;
            }
            case Amount::Twenty:
                break;
        }
        return;
    }
    switch (from) {
        case Amount::Steal:
            break;
        case Amount::None:
            currentSelection = Amount::Steal;
            ReachHand();
            break;
        case Amount::One:
            currentSelection = Amount::None;
            // Going down to None reverses the order of the way up: first the bill goes back, then
            // the wallet.
            PutAwayBill(oneDollarBillTransform.get(), [this] { PutAwayWallet(); });
            break;
        case Amount::Five:
        case Amount::Twenty: {
            const Amount to = from == Amount::Five ? Amount::One : Amount::Five;
            currentSelection = to;
            PutAwayBill(BillOf(from), [this, to] { TakeOutBill(BillOf(to), OutTargetOf(to)); });
            break;
        }
    }
}

void DonationMiniGameController::ReturnHand() {
    auto* hand = handTransform.get();
    if (!hand) return;
    // A hand still on its way out is stopped first, so that it turns back from where it is and two
    // tweens never pull at it together.
    tween::Kill(*hand);
    tween::LocalMove(*hand, engine::Vector3(), handTweenTime).SetEase(engine::Ease::OutQuad);
}

void DonationMiniGameController::ReachHand() {
    auto* hand = handTransform.get();
    if (!hand || !handTarget) return;
    tween::Kill(*hand);
    tween::LocalMove(*hand, handTarget->localPosition(), handTweenTime).SetEase(engine::Ease::OutQuad);
}

void DonationMiniGameController::TakeOutWallet(std::function<void()> then) {
    lockout = true;
    auto* wallet = walletTransform.get();
    // Without a wallet or its target the follow-up still has to run, as it is the step that lowers
    // the lockout.
    if (!wallet || !walletOutTarget) {
        then();
        return;
    }
    tween::Kill(*wallet);
    tween::LocalMove(*wallet, walletOutTarget->localPosition(), walletTweenTime).SetEase(engine::Ease::OutQuad);
    // Move and rotation last equally long, so hanging the follow-up on the rotation alone runs it
    // once, when both are due to finish.
    tween::LocalRotateZ(*wallet, walletRotAmount, walletTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, std::move(then));
}

void DonationMiniGameController::PutAwayBill(engine::Transform* bill, std::function<void()> then) {
    lockout = true;
    if (!bill) {
        then();
        return;
    }
    // The bill may still be sliding out, because TakeOutBill unlocks input at its start; stopping
    // that slide lets it return from its present position.
    tween::Kill(*bill);
    tween::LocalMove(*bill, engine::Vector3(), billTweenTime).SetEase(engine::Ease::OutQuad);
    tween::LocalRotateZ(*bill, 0.0f, billTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, std::move(then));
}

void DonationMiniGameController::TakeOutBill(engine::Transform* bill, engine::Transform* outTarget) {
    // Unlocked before the check for missing props, so that an unset bill or target cannot leave
    // the input blocked.
    lockout = false;
    if (!bill || !outTarget) return;
    tween::Kill(*bill);
    tween::LocalMove(*bill, outTarget->localPosition(), billTweenTime).SetEase(engine::Ease::OutQuad);
    tween::LocalRotateZ(*bill, billRotAmount, billTweenTime).SetEase(engine::Ease::OutQuad);
}

void DonationMiniGameController::PutAwayWallet() {
    // This ends the chain down to None, so input opens as the wallet starts back; an up step now
    // stops this slide in TakeOutWallet and brings it out again.
    lockout = false;
    auto* wallet = walletTransform.get();
    if (!wallet) return;
    tween::Kill(*wallet);
    tween::LocalMove(*wallet, engine::Vector3(), walletTweenTime).SetEase(engine::Ease::OutQuad);
    tween::LocalRotateZ(*wallet, 0.0f, walletTweenTime).SetEase(engine::Ease::OutQuad);
}

}  // namespace Codes::Levels::L102::Container::ViewController

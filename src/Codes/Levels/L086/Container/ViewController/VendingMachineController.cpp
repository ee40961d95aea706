/*
 * Runs the vending machine from typed digits to the dropped noodle, with VendingState as the
 * switch between typing and animation. The number pad methods work only in the Input state and
 * edit inputCode, which the display follows. ConfirmPurchase turns the code into a state command;
 * the state change comes back through OnVendingStateChanged, which plays an icon or a vend. Those
 * sequences end by sending Input again, which reopens the pad. vendedStates remembers what was
 * sold and so tells the first vend from the second.
 */
#include "Codes/Levels/L086/Container/ViewController/VendingMachineController.h"

#include <algorithm>
#include <cmath>

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086::Container::ViewController {

namespace tween = engine::tween;
using namespace Command;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void VendingMachineController::Start() {
    for (auto* icon : {invalidIcon.get(), emptyIcon.get()}) {
        if (!icon) continue;
        // ShowStateIcon grows the icons from zero scale and leaves them at zero, so this holds
        // before each showing.
        icon->SetLocalScale({0, 0, 0});
        icon->gameObject().SetActive(false);
    }
    // Collected before the VendingState subscription below, since its handler fades these sprites.
    numPadSprites.clear();
    if (auto* pad = numPad.get()) {
        for (auto* sprite : pad->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) numPadSprites.emplace_back(sprite);
    }
    inputCode.Subscribe(*this, [this](const std::string& code) {
        if (auto* text = numberText.get()) text->SetText(code);
    });
    WaitPlaneBoardingContainer::StartingModel()->VendingState.Subscribe(*this, [this](EVendingState state) { OnVendingStateChanged(state); });
}

// With no live model the answer is false, so key presses are then ignored.
bool VendingMachineController::IsTakingInput() const {
    auto* model = WaitPlaneBoardingContainer::LiveModel();
    return model && model->VendingState.Value() == EVendingState::Input;
}

bool VendingMachineController::HasVended(EVendingState state) const {
    return std::find(vendedStates.begin(), vendedStates.end(), state) != vendedStates.end();
}

void VendingMachineController::InputNumber(int number) {
    if (!IsTakingInput()) return;
    // The length is tested before the append: with a limit of 3, "30" still takes a 5 and becomes
    // "305", after which further digits are dropped.
    if (static_cast<int>(inputCode.Value().size()) >= maxCodeLength) return;
    inputCode.SetValue(inputCode.Value() + std::to_string(number));
}

void VendingMachineController::BackspaceNumber() {
    if (!IsTakingInput()) return;
    const std::string& code = inputCode.Value();
    if (!code.empty()) inputCode.SetValue(code.substr(0, code.size() - 1));
}

// VendingState stays Input, so the pad is ready when the close-up opens again.
void VendingMachineController::CancelPurchase() {
    if (!IsTakingInput()) return;
    inputCode.SetValue(std::string());
    SendWhileLive(ChangeSplitScreenCommand(false));
}

// The noodle codes are tested before the general range, which may contain them. A noodle already
// sold falls through to that range and gives Empty if its code lies there, otherwise Invalid. The
// typed code is not cleared here but by the state change.
void VendingMachineController::ConfirmPurchase() {
    if (!IsTakingInput()) return;
    const std::string& code = inputCode.Value();
    EVendingState next = EVendingState::Invalid;
    if (code == upperNoodleCode && !HasVended(EVendingState::VendingUpper)) {
        next = EVendingState::VendingUpper;
    } else if (code == lowerNoodleCode && !HasVended(EVendingState::VendingLower)) {
        next = EVendingState::VendingLower;
    } else if (IsValidCode(code)) {
        next = EVendingState::Empty;
    }
    SendWhileLive(ChangeVendingStateCommand(next));
}

// Accepts 15 codes: 101 to 105, 201 to 205 and 301 to 305. "106" fails on the last digit, "110" on
// the middle one. The size test comes first, so a short or empty code is never indexed.
bool VendingMachineController::IsValidCode(const std::string& code) {
    return code.size() == 3 && code[0] >= '1' && code[0] <= '3' && code[1] == '0' && code[2] >= '1' && code[2] <= '5';
}

void VendingMachineController::OnVendingStateChanged(EVendingState state) {
    float alpha = 1.0f;
    // Every state but Input wipes the code and dims the pad to half, showing that keys are not
    // taken; the return to Input fades it back to full.
    if (state != EVendingState::Input) {
        inputCode.SetValue(std::string());
        alpha = 0.5f;
    }
    for (auto& ref : numPadSprites) {
        auto* sprite = ref.get();
        if (!sprite) continue;
        // Stops a fade still running from the last state, which would work against the new one.
        tween::Kill(*sprite);
        tween::Fade(*sprite, alpha, 0.1f);
    }
    switch (state) {
        case EVendingState::Invalid:
            if (auto* icon = invalidIcon.get()) ShowStateIcon(*icon);
            break;
        case EVendingState::Empty:
            if (auto* icon = emptyIcon.get()) ShowStateIcon(*icon);
            break;
        case EVendingState::VendingUpper: VendNoodle(true); break;
        case EVendingState::VendingLower: VendNoodle(false); break;
        case EVendingState::Input: break;
    }
}

// Swaps the number for an icon and back: the text shrinks, the icon grows, holds and shrinks, the
// text returns. The objects are exchanged only while both are at zero scale, so no jump shows. The
// last callback sends Input, so the pad stays locked until the number is back.
void VendingMachineController::ShowStateIcon(engine::Transform& targetIcon) {
    auto* label = numberText.get();
    if (!label) return;
    auto& textTransform = label->transform();
    // The callbacks run later, so they hold Refs and test them instead of keeping raw pointers.
    engine::Ref<engine::Transform> icon(&targetIcon);
    engine::Ref<engine::WorldText> text(label);
    tween::NewSequence()
        .Append(tween::Scale(textTransform, {0, 0, 0}, kIconScaleSeconds).SetEase(engine::Ease::InBack))
        .AppendCallback(*this, [text, icon] {
            if (text) text->gameObject().SetActive(false);
            if (icon) icon->gameObject().SetActive(true);
        })
        .Append(tween::Scale(targetIcon, {1, 1, 1}, kIconScaleSeconds).SetEase(engine::Ease::OutBack))
        .AppendInterval(kIconHoldSeconds)
        .Append(tween::Scale(targetIcon, {0, 0, 0}, kIconScaleSeconds).SetEase(engine::Ease::InBack))
        .AppendCallback(*this, [text, icon] {
            if (text) text->gameObject().SetActive(true);
            if (icon) icon->gameObject().SetActive(false);
        })
        .Append(tween::Scale(textTransform, {1, 1, 1}, kIconScaleSeconds).SetEase(engine::Ease::OutBack))
        .AppendCallback(*this, [this] { SendWhileLive(ChangeVendingStateCommand(EVendingState::Input)); });
}

// The first noodle sold falls to noodleStuckY and stays there; the second falls to noodleHitY,
// strikes it, and the first then drops to noodleFallY. Only the second vend closes the close-up
// and hands the noodle over.
void VendingMachineController::VendNoodle(bool isUpperNoodle) {
    auto* targetNoodle = (isUpperNoodle ? upperNoodle : lowerNoodle).get();
    auto* otherNoodle = (isUpperNoodle ? lowerNoodle : upperNoodle).get();
    auto* targetPush = (isUpperNoodle ? upperPush : lowerPush).get();
    if (!targetNoodle || !otherNoodle || !targetPush) return;
    const engine::Vector3 start = targetNoodle->transform().localPosition();
    const float otherY = otherNoodle->transform().localPosition().y;
    // Captured now, because the last callback adds to vendedStates and the list would no longer be
    // empty.
    const bool isFirst = vendedStates.empty();
    // The fall times below divide by this, so a zero or negative setting is replaced by 1.
    const float speed = noodleFallSpeed > 0 ? noodleFallSpeed : 1.0f;

    // The push part follows the noodle only during the 0.4 s move out; it is released before the
    // fall and moves back once the falls are over.
    targetPush->FollowNoodle();
    targetNoodle->DoPunch();
    engine::Ref<Gameplay::NoodleBehavior> target(targetNoodle);
    engine::Ref<Gameplay::NoodleBehavior> other(otherNoodle);
    engine::Ref<Gameplay::NoodlePushBehavior> push(targetPush);
    auto sequence = tween::NewSequence();
    sequence.Append(tween::LocalMove(targetNoodle->transform(), start + noodleMoveOutDifference, 0.4f).SetEase(engine::Ease::OutBack));
    sequence.AppendCallback(*this, [this, target, push, isUpperNoodle] {
        SendWhileLive(FocusDropNoodleCommand(Event::NotifyFocusDropNoodleArgs()));
        if (push) push->UnfollowNoodle();
        // Runs beside the sequence, so the dash line and the squeeze begin after the fall has
        // started, later for the upper noodle than for the lower.
        RxTimerExtension::AttachRxTimer(*this, isUpperNoodle ? 0.25f : 0.05f, [this, target] {
            if (!target) return;
            target->PlayDashline();
            target->InclineNoodle(noodleInclineSqueezeAmount, noodleInclineSqueezeCrv, 0.05f);
        });
    });
    if (isFirst) {
        targetNoodle->SetSortingOrder(1);
        // Distance over speed gives the duration: from y = 6 to 2 at speed 8 it is 0.5 s. The
        // in-cubic ease starts slowly and ends fast, so the speed is an average.
        sequence.Append(tween::LocalMoveY(targetNoodle->transform(), noodleStuckY, std::abs(start.y - noodleStuckY) / speed).SetEase(engine::Ease::InCubic));
        sequence.AppendCallback(*this, [target] {
            if (target) target->DoPunch();
        });
    } else {
        targetNoodle->SetSortingOrder(2);
        sequence.Append(tween::LocalMoveY(targetNoodle->transform(), noodleHitY, std::abs(start.y - noodleHitY) / speed).SetEase(engine::Ease::InCubic));
        sequence.AppendCallback(*this, [this, target] {
            if (target) target->DoPunch();
            if (auto* bubble = slapBubble.get()) bubble->PlaySlapBubbleEffect();
        });
        // Appended, not joined: the stuck noodle starts to fall only when the second has hit it.
        sequence.Append(tween::LocalMoveY(otherNoodle->transform(), noodleFallY, std::abs(otherY - noodleFallY) / speed).SetEase(engine::Ease::InCubic));
    }
    sequence.AppendCallback(*this, [push] {
        if (push) push->MoveBack();
    });
    sequence.AppendInterval(kVendRestSeconds);
    sequence.AppendCallback(*this, [this, isUpperNoodle, isFirst] {
        SendWhileLive(SmallVendingDropNoodleCommand(Event::NotifySmallVendingNoodleDropArgs(isUpperNoodle)));
        SendWhileLive(ChangeVendingStateCommand(EVendingState::Input));
        // Recorded only after the animation. No second purchase can slip in before that, as
        // ConfirmPurchase refuses while the state is not Input.
        vendedStates.push_back(isUpperNoodle ? EVendingState::VendingUpper : EVendingState::VendingLower);
        if (isFirst) return;
        SendWhileLive(ChangeSplitScreenCommand(false));
        auto* model = WaitPlaneBoardingContainer::LiveModel();
        const bool withJulia = model && model->IsWithJulia.Value();
        // The carrier is chosen by who is walking at this moment; without a live model it is Adam.
        // The new state is what the hand override controllers react to.
        SendWhileLive(ChangeNoodleStateCommand(withJulia ? ENoodleState::JuliaHoldNoodle : ENoodleState::AdamHoldNoodle));
        RxTimerExtension::AttachRxTimer(*this, kAchievementDelay, [] { Common::Kit::UnlockAchievement("L086_A1", {.onlyIfNew = true}); });
    });
}

}  // namespace Codes::Levels::L086::Container::ViewController

/*
 * Runs the choice of a day activity as a three-item carousel. The intro bubble's timer opens
 * Adam's bubble and the Interaction state; left and right then slide one picture out and the next
 * one in, while the selection itself changes on a separate timer halfway through the slide. The
 * ending acts on whatever selection is current at that moment. Two flags hold back input: one
 * during a slide, one after a flip of the hiking picture.
 */
#include "Codes/Levels/L102/Container/ViewController/DayEventMiniGameController.h"

#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

const int DayEventMiniGameController::DayHash = engine::Animator::StringToHash("Day");


// Gives null for an unset group, which SlideGroups then skips.
engine::Transform* DayEventMiniGameController::GroupOf(EDayActivity activity) const {
    switch (activity) {
        case EDayActivity::Hiking:
            return hikingGroupTransform.get();
        case EDayActivity::Movie:
            return movieGroupTransform.get();
        case EDayActivity::Shopping:
            return shoppingGroupTransform.get();
    }
    return nullptr;
}

void DayEventMiniGameController::OnIntro() {
    if (auto* bubble = vickeyTalkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
    RxTimerExtension::AttachRxTimer(*this, vickeyBubbleHoldOpenTime, [this] { CloseVickeyBubble(); });
}

void DayEventMiniGameController::CloseVickeyBubble() {
    if (auto* bubble = vickeyTalkingBubble.get()) bubble->HideBubble(0.0f, true);
    if (auto* thinking = adamThinkingBubble.get()) thinking->OpenBubbles();
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
}

void DayEventMiniGameController::OnChangeSelection(engine::Vector2 input) {
    if (inSwap) return;
    // The match is exact, so a diagonal such as (1, 1) does nothing.
    if (input == engine::Vector2(-1, 0)) {
        SwapSelection(false);
    } else if (input == engine::Vector2(1, 0)) {
        SwapSelection(true);
    }
}

void DayEventMiniGameController::OnInteractSelection(bool pressed) {
    if (pressed) ToggleHikingDay();
}

void DayEventMiniGameController::OnEnding() {
    D::Info(engine::Format("L102: the day goes to {0}", currentSelection));
    switch (currentSelection) {
        case EDayActivity::Hiking:
            break;
        case EDayActivity::Movie:
            Send<Command::MakeTransactionCommand>(moviePrice, movieIcon);
            break;
        case EDayActivity::Shopping:
            // The next minigame is chosen before Inactive is sent, since that state change ends
            // this one.
            nextMiniGame = EMiniGame::Shopping;
            break;
    }
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive);
}

void DayEventMiniGameController::SwapSelection(bool toRight) {
    const int current = static_cast<int>(currentSelection);
    // Adding 2 modulo 3 steps back by one without a negative remainder: left from Hiking (0) gives
    // 2, Shopping, and right from Shopping gives 3 % 3 = 0, Hiking.
    const auto next = static_cast<EDayActivity>((current + (toRight ? 1 : 2)) % 3);
    engine::Transform* outgoing = GroupOf(currentSelection);
    engine::Transform* incoming = GroupOf(next);
    SetSelectionLater(next);
    SlideGroups(outgoing, incoming, toRight);
}

void DayEventMiniGameController::SetSelectionLater(EDayActivity selection) {
    // With the default 0.8 the selection changes after 0.4 seconds; an ending before that still
    // acts on the old activity.
    RxTimerExtension::AttachRxTimer(*this, swapSelectionTime * 0.5f, [this, selection] { currentSelection = selection; });
}

void DayEventMiniGameController::SlideGroups(engine::Transform* outgoing, engine::Transform* incoming, bool toRight) {
    // A step to the right moves the old picture out to the left and brings the new one in from the
    // right; a step to the left mirrors this.
    auto* away = (toRight ? leftTarget : rightTarget).get();
    auto* from = (toRight ? rightTarget : leftTarget).get();
    auto* center = centerTarget.get();
    if (outgoing && away) {
        tween::Kill(*outgoing);
        tween::LocalMove(*outgoing, away->localPosition(), swapSelectionTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, [this] {
            inSwap = false;
        });
    }
    if (incoming && from && center) {
        tween::Kill(*incoming);
        // The incoming picture may have been left on either side by an earlier swap, so it is
        // first placed on the side it must enter from.
        incoming->SetLocalPosition(from->localPosition());
        // Set only when an incoming slide really starts, because its completion is what clears the
        // flag; with a target unset, input stays open.
        inSwap = true;
        tween::LocalMove(*incoming, center->localPosition(), swapSelectionTime).SetEase(engine::Ease::InOutQuad).OnComplete(*this, [this] {
            inSwap = false;
        });
    }
}

void DayEventMiniGameController::ToggleHikingDay() {
    // The flip reads the current "Day" value and inverts it, so the lockout spaces out repeated
    // presses, by one second at the default.
    if (currentSelection != EDayActivity::Hiking || hikingLockout) return;
    if (auto* animator = hikingAnimator.get()) animator->SetBool(DayHash, !animator->GetBool(DayHash));
    hikingLockout = true;
    RxTimerExtension::AttachRxTimer(*this, hikingLockoutTime, [this] { hikingLockout = false; });
}

}  // namespace Codes::Levels::L102::Container::ViewController

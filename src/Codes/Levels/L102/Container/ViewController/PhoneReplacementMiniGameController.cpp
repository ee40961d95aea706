/*
 * Moves a hand along a row of entries and settles on one when the minigame ends. Input becomes a
 * step or, during a step, one buffered direction; each finished move passes through OnHandMoved to
 * AfterHandMoved, which confirms, replays the buffer or rests. The index changes when a step
 * starts, so it names the entry the hand is heading for. ConfirmChoice can be reached from
 * OnEnding or from the end of a move, and it schedules EndMiniGame after a delay.
 */
#include "Codes/Levels/L102/Container/ViewController/PhoneReplacementMiniGameController.h"

#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::Container::ViewController {

using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void PhoneReplacementMiniGameController::OnIntro() {
    // Without this reset a second visit would return early from ConfirmChoice and never reach
    // EndMiniGame. The index is not reset, so the hand opens on the phone chosen last.
    confirmed = false;
    inTween = false;
    useBufferMove = false;
    Send<Command::SwitchFocusCommand>(EFocus::PhoneOnly);
    Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
    // The opening move leaves inTween false, so a step may interrupt it and an ending during it
    // confirms at once.
    MoveHandToCurrentPhone();
}

void PhoneReplacementMiniGameController::OnChangeSelection(engine::Vector2 input) {
    const int count = static_cast<int>(phones.size());
    ESwitchDirection direction;
    // The limits are tested against the phone the hand is heading for, which keeps a buffered step
    // within the row when it is replayed. In a row of three, during a step from 1 to 2, another
    // right is refused and a left is buffered. A refused input leaves an earlier buffered one in
    // place, and an empty row refuses both directions.
    if (input == engine::Vector2(-1, 0) && phoneIndex >= 1) {
        direction = ESwitchDirection::Left;
    } else if (input == engine::Vector2(1, 0) && phoneIndex < count - 1) {
        direction = ESwitchDirection::Right;
    } else {
        return;
    }
    if (!inTween) {
        StepHand(direction);
        return;
    }
    useBufferMove = true;
    bufferDir = direction;
}

void PhoneReplacementMiniGameController::OnEnding() {
    if (!inTween) ConfirmChoice();
}

void PhoneReplacementMiniGameController::TweenHandTo(const Phone& phone) {
    auto* hand = handGroup.get();
    auto* target = phone.phoneTransform.get();
    if (!hand || !target) {
        // With nothing to move, the step counts as finished at once, inside the caller's own call.
        OnHandMoved();
        return;
    }
    tween::Kill(*hand);
    // The phone's place is taken in the hand's parent's space: the row moves with its panel while
    // the focus changes (the opening move starts as the panel slides away), and a world target
    // taken at the start would leave the hand where the phone was.
    const engine::Vector3 to = hand->parent() ? hand->parent()->InverseTransformPoint(target->position()) : target->position();
    tween::LocalMove(*hand, to, handTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { OnHandMoved(); });
}

void PhoneReplacementMiniGameController::MoveHandToCurrentPhone() {
    if (phoneIndex < 0 || phoneIndex >= static_cast<int>(phones.size())) return;
    TweenHandTo(phones[static_cast<std::size_t>(phoneIndex)]);
}

void PhoneReplacementMiniGameController::StepHand(ESwitchDirection direction) {
    phoneIndex += direction == ESwitchDirection::Left ? -1 : 1;
    // Set before TweenHandTo, which can finish immediately and clear the flag; set afterwards, it
    // would stay true with no move left to clear it.
    inTween = true;
    TweenHandTo(phones[static_cast<std::size_t>(phoneIndex)]);
}

void PhoneReplacementMiniGameController::OnHandMoved() {
    // Cleared first, because AfterHandMoved may start the buffered step, which sets it again.
    inTween = false;
    AfterHandMoved();
}

void PhoneReplacementMiniGameController::AfterHandMoved() {
    auto* model = Model();
    // Ending takes precedence, so a buffered step is not played once the time is up.
    if (model && model->MiniGameState.Value() == EMiniGameState::Ending) {
        ConfirmChoice();
    } else if (useBufferMove) {
        useBufferMove = false;
        StepHand(bufferDir);
    }
}

void PhoneReplacementMiniGameController::ConfirmChoice() {
    if (confirmed) return;
    confirmed = true;
    useBufferMove = false;
    if (phoneIndex < 0 || phoneIndex >= static_cast<int>(phones.size())) {
        D::Warning(engine::Format("PhoneReplacementMiniGameController: phone {0} is not in the row of {1}; nothing is bought", phoneIndex, phones.size()));
        Send<Command::SwitchFocusCommand>(EFocus::Both);
        // An index outside the row still ends the minigame after the same delay, just without a
        // purchase.
        RxTimerExtension::AttachRxTimer(*this, endGameDelay, [this] { EndMiniGame(); });
        return;
    }
    const Phone& phone = phones[static_cast<std::size_t>(phoneIndex)];
    D::Info(engine::Format("L102: PhoneReplacement chooses phone {0}{1}", phoneIndex, phone.replacement ? "" : ", which is no replacement"));
    Send<Command::SwitchFocusCommand>(EFocus::Both);
    RxTimerExtension::AttachRxTimer(*this, endGameDelay, [this] { EndMiniGame(); });
    // An entry that is no replacement changes neither the phone nor the finances; the end is
    // already scheduled above.
    if (phone.replacement) {
        Send<Command::ReplacePhoneCommand>(phone.phoneSprite, phone.phoneColor);
        Send<Command::MakeTransactionCommand>(phone.price, phone.phoneIcon);
    }
}

void PhoneReplacementMiniGameController::EndMiniGame() { Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive); }

}  // namespace Codes::Levels::L102::Container::ViewController

/*
 * Leads a thought bubble through its intro, then moves three groups past a centre point and acts
 * on the one selected at the ending. The intro is a chain of timers, each step starting the next,
 * and its last step asks for Interaction. A swap runs a timer that changes currentSelection beside
 * the tweens that move the groups. inSwap turns input away meanwhile, so that the steps of two
 * swaps do not mix.
 */
#include "Codes/Levels/L102/MiniGames/TransportationMiniGameController.h"

#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::MiniGames {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void TransportationMiniGameController::OnIntro() {
    if (auto* bubble = thinkingBubble.get()) bubble->OpenBubbles();
    // With the default times the bubble closes after 3 s and reopens 1.5 s later, so choosing
    // starts 4.5 s into the intro.
    RxTimerExtension::AttachRxTimer(*this, holdOpenTime, [this] { CloseIntroThoughts(); });
}

void TransportationMiniGameController::CloseIntroThoughts() {
    if (auto* bubble = thinkingBubble.get()) bubble->CloseBubbles();
    RxTimerExtension::AttachRxTimer(*this, reOpenDelay, [this] { OpenChoiceThoughts(); });
}

void TransportationMiniGameController::OpenChoiceThoughts() {
    if (auto* bubble = thinkingBubble.get()) bubble->OpenBubbles();
    if (auto* thoughts = introThoughts.get()) thoughts->gameObject().SetActive(false);
    Send<Container::Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction);
}

void TransportationMiniGameController::OnChangeSelection(engine::Vector2 input) {
    if (inSwap) return;
    // Compares exactly, so a diagonal or partial input swaps nothing.
    if (input == engine::Vector2(-1, 0))
        SwapSelection(true);
    else if (input == engine::Vector2(1, 0))
        SwapSelection(false);
}

void TransportationMiniGameController::OnEnding() {
    switch (currentSelection) {
        case ETransportation::Subway: Send<Container::Command::MakeTransactionCommand>(subwayPrice, subwayIcon); break;
        // Set before Inactive is sent below, so that Gas is already in place when the state
        // changes.
        case ETransportation::Car: nextMiniGame = EMiniGame::Gas; break;
        case ETransportation::Bike: break;
    }
    if (auto* bubble = thinkingBubble.get()) bubble->CloseBubbles();
    Send<Container::Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive);
}

TransportationMiniGameController::ETransportation TransportationMiniGameController::Neighbour(ETransportation selection,
                                                                                             bool toLeft) {
    // Adding 2 is a step of -1 in a ring of three without going negative: Bike to the left is 2,
    // Subway; Subway to the right is 3 % 3 = 0, Bike. This relies on the enum running from 0 to 2
    // without gaps.
    const int n = static_cast<int>(selection) + (toLeft ? 2 : 1);
    return static_cast<ETransportation>(n % 3);
}

engine::Transform* TransportationMiniGameController::GroupOf(ETransportation selection) const {
    switch (selection) {
        case ETransportation::Bike: return bikeGroupTransform.get();
        case ETransportation::Car: return carGroupTransform.get();
        case ETransportation::Subway: return subwayGroupTransform.get();
    }
    return nullptr;
}

void TransportationMiniGameController::SwapSelection(bool toLeft) {
    const ETransportation next = Neighbour(currentSelection, toLeft);
    SetSelectionLater(next);
    SlideGroups(GroupOf(currentSelection), GroupOf(next), toLeft);
}

void TransportationMiniGameController::SetSelectionLater(ETransportation selection) {
    // Half of the default 0.8 s: an ending in the first 0.4 s of a slide still takes the old
    // choice, a later one the new.
    RxTimerExtension::AttachRxTimer(*this, swapSelectionTime * 0.5f, [this, selection] { currentSelection = selection; });
}

void TransportationMiniGameController::SlideGroups(engine::Transform* oldGroup, engine::Transform* newGroup, bool toLeft) {
    engine::Transform* outTarget = toLeft ? rightTarget.get() : leftTarget.get();
    engine::Transform* inStart = toLeft ? leftTarget.get() : rightTarget.get();
    // The outgoing group goes first, because a missing group or target clears inSwap; the incoming
    // call then sets it again.
    SlideGroup(oldGroup, outTarget, false);
    // A group waits on whichever side it last left by, so it is moved to the entry side before it
    // slides in.
    if (newGroup && inStart) newGroup->SetLocalPosition(inStart->localPosition());
    SlideGroup(newGroup, centerTarget.get(), true);
}

void TransportationMiniGameController::SlideGroup(engine::Transform* group, engine::Transform* target, bool incoming) {
    if (incoming) inSwap = true;
    if (!group || !target) {
        // No tween will start to clear the flag, and leaving it set would block input for good.
        inSwap = false;
        return;
    }
    // Both groups slide for the same time, so either completion may release the input.
    tween::LocalMove(*group, target->localPosition(), swapSelectionTime)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete(*this, [this] { inSwap = false; });
}

}  // namespace Codes::Levels::L102::MiniGames

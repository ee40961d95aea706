/*
 * Shows imagined questions one after another and turns key presses into answers. Two subscriptions
 * drive the display: Adam's state opens or closes the bubble, and the selection lights the
 * markers, so the key handlers only write the selection or send a state command. questionIndex
 * decides which question is visible and when the last one has been answered.
 */
#include "Codes/Levels/L064/Container/ViewController/ThinkingBubbleController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L064::Container::ViewController {

namespace tween = engine::tween;
using engine::Ease;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
void ShowBubblePart(engine::Ref<engine::Transform>& t, bool on) {
    if (auto* p = t.get()) p->gameObject().SetActive(on);
}
}  // namespace

// The bubble is shrunk and hidden before subscribing, because each subscription calls its handler
// at once with the current value. That first call also sets the markers to match the selection.
void ThinkingBubbleController::Start() {
    if (auto* input = inputController.get()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputPressDownActor*>(this));
    FitContentsToBubble();
    RefreshQuestions();
    if (auto* bubble = thinkingBubble.get()) {
        bubble->SetLocalScale({0, 0, 0});
        bubble->gameObject().SetActive(false);
    }
    WaitInInterviewContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    selection.Subscribe(*this, [this](ESelectionState s) { OnSelectionChanged(s); });
}

// Picks the holder's y scale so that body.y * holder.y equals body.x * holder.x. A body of scale
// (2, 1) and a holder x of 0.5 give y = 2 / 1 * 0.5 = 1, and both products are 1. A body y of 0 is
// refused because it is the divisor.
void ThinkingBubbleController::FitContentsToBubble() {
    auto* holder = thinkingBubbleContentsHolder.get();
    auto* body = mainBubble.get();
    if (!holder || !body || body->localScale().y == 0.0f) return;
    auto s = holder->localScale();
    s.y = body->localScale().x / body->localScale().y * s.x;
    holder->SetLocalScale(s);
}

void ThinkingBubbleController::RefreshQuestions() {
    for (size_t i = 0; i < imaginedQuestions.size(); ++i) ShowBubblePart(imaginedQuestions[i].questionHolder, static_cast<int>(i) == questionIndex);
}

// The pending opening is dropped first for every state, so a timer started by an earlier LookUp
// cannot open the bubble after Adam has looked away.
void ThinkingBubbleController::OnAdamStateChanged(EAdamState state) {
    pendingOpen.DisposableTimer.Dispose();
    pendingOpen = {};
    if (state == EAdamState::LookUp) {
        pendingOpen = RxTimerExtension::AttachRxTimer(*this, LookDuration(), [this] { OpenBubble(); });
        return;
    }
    if (auto* bubble = thinkingBubble.get()) {
        // An opening scale may still be running; it must not compete with the closing one for the
        // same transform.
        tween::Kill(*bubble);
        tween::Scale(*bubble, 0.0f, 0.25f).SetEase(Ease::InQuad).OnComplete(*this, [this] {
            if (auto* b = thinkingBubble.get()) b->gameObject().SetActive(false);
        });
    }
    SwitchInputEnabled(false);
}

void ThinkingBubbleController::OpenBubble() {
    auto* bubble = thinkingBubble.get();
    if (!bubble) return;
    bubble->gameObject().SetActive(true);
    tween::Scale(*bubble, 1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete(*this, [this] {
        engine::Log::Info("L064: the questions' bubble is open");
        SwitchInputEnabled(true);
    });
}

void ThinkingBubbleController::OnStartPerformLeft(bool pressed) {
    if (pressed) selection.SetValue(ESelectionState::Left);
}
void ThinkingBubbleController::OnStartPerformRight(bool pressed) {
    if (pressed) selection.SetValue(ESelectionState::Right);
}

void ThinkingBubbleController::OnSelectionChanged(ESelectionState value) {
    ShowBubblePart(leftSelection, value == ESelectionState::Left);
    ShowBubblePart(rightSelection, value == ESelectionState::Right);
}

// ShowNextQuestion resets the mark to None, so each question needs a fresh Left or Right before
// this check lets a confirmation through.
void ThinkingBubbleController::OnStartPerformInteraction(bool pressed) {
    if (pressed && selection.Value() != ESelectionState::None && CurrentAdamState() == EAdamState::LookUp) ConfirmSelection();
}

// With three questions the index goes 0 to 1, then 2, each time leading to another question; the
// third confirmation makes it 3, which is not below the size, so Adam looks forward instead.
void ThinkingBubbleController::ConfirmSelection() {
    ++questionIndex;
    engine::Log::Info(engine::Format("L064: Adam answers {0}", selection.Value()));
    auto* bubble = thinkingBubble.get();
    if (questionIndex < static_cast<int>(imaginedQuestions.size())) {
        SwitchInputEnabled(false);
        if (!bubble) return;
        // The question is swapped between the two scales, while the bubble has no size, so the
        // change itself is not seen.
        auto change = tween::NewSequence();
        change.Append(tween::Scale(*bubble, 0.0f, 0.5f).SetEase(Ease::InQuad))
            .AppendInterval(0.2f)
            .AppendCallback(*this, [this] { ShowNextQuestion(); })
            .Append(tween::Scale(*bubble, 1.0f, 1.0f).SetEase(Ease::OutBack))
            .AppendCallback(*this, [this] {
                // Adam may have stopped looking up meanwhile ("End" when he is called).
                if (CurrentAdamState() != EAdamState::LookUp) return;
                engine::Log::Info(engine::Format("L064: the bubble asks question {0}", questionIndex + 1));
                SwitchInputEnabled(true);
            });
        change.SetTarget(*this);
        return;
    }
    Send<Command::ChangeAdamInterviewStateCommand>(EAdamState::LookForward);
    if (bubble) tween::Scale(*bubble, 0.0f, 0.5f).SetEase(Ease::InQuad);
}

void ThinkingBubbleController::ShowNextQuestion() {
    selection.SetValue(ESelectionState::None);
    RefreshQuestions();
}

// Down only requests the state; the closing follows from the AdamState subscription.
void ThinkingBubbleController::OnStartPerformDown(bool pressed) {
    if (pressed && CurrentAdamState() == EAdamState::LookUp) Send<Command::ChangeAdamInterviewStateCommand>(EAdamState::LookForward);
}

}  // namespace Codes::Levels::L064::Container::ViewController

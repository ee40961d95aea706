/*
 * Plays Adam's part in the question game, driven by the model's AdamState, Vickey's question event
 * and input presses. A press left or right only sends a command; the turn itself is played in
 * OnAdamStateChanged. A question runs from OnVickeyQuestion through the filled carousel to
 * OpenAnswerChoice, which sets isChoosingAnswer; up, down and interact do nothing while that flag
 * is false. SayAnswer closes the round by sending the type of the selected answer. The kept
 * pendingTimer ties the delayed steps to the present facing.
 */
#include "Codes/Levels/L059/WaitSushiMainActorController.h"

#include "MorvLib/MVCContainer/Listen.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L059 {

using Container::EAdamState;
using Container::EAnswerType;
using Container::EQuestionType;
using Container::Event::NotifyVickeyQuestionAdamArgs;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void WaitSushiMainActorController::InitActor() {
    LevelMainActorController::InitActor();
    // The cast goes through IInputPressUpActor, which fixes the one base path by which
    // IGameInputActor is reached.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputPressUpActor*>(this)));
    if (auto* body = upperBody.get()) upperBodyIdleScale = body->gameObject().GetComponent<Common::IdleScaleControl>();
    // Input starts locked; the timer begun by the first FaceVickey or FaceSushi state unlocks it.
    // Intro starts no timer.
    SwitchInputEnabled(false);
    if (auto* model = Container::WaitSushiContainer::StartingModel())
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<NotifyVickeyQuestionAdamArgs>(*this, [this](const NotifyVickeyQuestionAdamArgs& a) { OnVickeyQuestion(a.questionType); });
}

void WaitSushiMainActorController::CancelPendingTimer() {
    // Disposed before the record is cleared: clearing first would lose the handle, and the timer
    // could no longer be stopped.
    pendingTimer.DisposableTimer.Dispose();
    pendingTimer = {};
}

void WaitSushiMainActorController::LockInputFor(float seconds) {
    SwitchInputEnabled(false);
    RxTimerExtension::AttachRxTimer(*this, seconds, [this] { SwitchInputEnabled(true); });
}

void WaitSushiMainActorController::OnAdamStateChanged(EAdamState state) {
    // Comes first so that a kept timer set up for the old facing cannot fire after the turn.
    CancelPendingTimer();
    // Without a live model the wait falls back to 1 s.
    const float delay = Container::WaitSushiContainer::LiveModel() ? Container::WaitSushiContainer::LiveModel()->QuestionDelay : 1.0f;
    switch (state) {
        case EAdamState::FaceVickey:
            // currentState still holds the state being left, because it is written only at the end
            // of the method. FaceSushi to FaceVickey therefore punches, while Intro to FaceVickey
            // does not.
            if (currentState == EAdamState::FaceSushi) PunchUpperBody();
            SwitchInputEnabled(false);
            if (auto* b = sushiThinkingBubble.get()) b->HideBubble(0.0f, true);
            // Only x changes, to mirror the head; y and z are read back so that a head scaled in
            // the scene keeps its size.
            if (auto* h = head.get()) h->SetLocalScale({-1, h->localScale().y, h->localScale().z});
            pendingTimer = RxTimerExtension::AttachRxTimer(*this, delay, [this] { SwitchInputEnabled(true); });
            break;
        case EAdamState::FaceSushi:
            if (currentState == EAdamState::FaceVickey) {
                PunchUpperBody();
                // Leaving Vickey drops an open choice: up, down and interact are ignored until
                // OpenAnswerChoice sets the flag again.
                isChoosingAnswer = false;
            }
            if (auto* b = answerThinkingBubble.get()) b->HideBubble(0.0f, true);
            // Turning back to the belt also closes what he said: the hide he had pending was the
            // kept timer just cancelled, and the bubble would otherwise stay open.
            if (auto* b = answerTalkingBubble.get(); b && currentState == EAdamState::FaceVickey) b->HideBubble(0.0f, true);
            SwitchInputEnabled(false);
            pendingTimer = RxTimerExtension::AttachRxTimer(*this, delay, [this] {
                if (auto* b = sushiThinkingBubble.get()) b->OpenBubble(0.0f, 0.2f);
                SwitchInputEnabled(true);
            });
            if (auto* h = head.get()) h->SetLocalScale({1, h->localScale().y, h->localScale().z});
            break;
        case EAdamState::Intro:
            if (auto* b = sushiThinkingBubble.get()) b->HideBubble(0.0f, true);
            if (auto* h = head.get()) h->SetLocalScale({1, h->localScale().y, h->localScale().z});
            break;
    }
    currentState = state;
}

void WaitSushiMainActorController::PunchUpperBody() {
    auto* body = upperBody.get();
    if (!body) return;
    // The idle scaling pauses so that the punch is alone in changing the body's scale.
    if (auto* idle = upperBodyIdleScale.get()) idle->SetEnabled(false);
    tween::PunchScale(*body, {0.05f, 0.1f, 0}, 0.2f, 10, 1.0f).SetTarget(*body).OnComplete(*this, [this] {
        // Put back to exactly 1 before the idle scaling resumes, so that it does not start from a
        // leftover of the punch.
        if (auto* b = upperBody.get()) b->SetLocalScale({1, 1, 1});
        if (auto* idle = upperBodyIdleScale.get()) idle->SetEnabled(true);
    });
}

// Null comes back only when answerStructs is empty. The pointer leads into that vector, so it must
// not be kept across a change to it.
const AnswerStruct* WaitSushiMainActorController::FindAnswerStruct(EQuestionType type) const {
    for (const auto& a : answerStructs)
        if (a.questionType == type) return &a;
    return answerStructs.empty() ? nullptr : &answerStructs.front();
}

int WaitSushiMainActorController::AnswerCount() const {
    auto* parent = answerSpritesParent.get();
    return parent ? static_cast<int>(parent->childCount()) : 0;
}

void WaitSushiMainActorController::OnVickeyQuestion(EQuestionType type) {
    // A question that reaches him while he faces the belt is not his to answer now: Vickey asks
    // it again once he faces her.
    if (Container::CurrentAdamState() != EAdamState::FaceVickey) return;
    // Copied, so the round does not depend on the pointer. With no entries at all, currentAnswer
    // keeps its former value.
    if (const AnswerStruct* found = FindAnswerStruct(type)) currentAnswer = *found;
    ApplyAnswerSprites();
    // Reset before the layout, so that each answered question starts with answer 0 in the middle.
    selectedAnswerIndex = 0;
    LayoutAnswers();
    // Kept in pendingTimer, so turning away within this second cancels the opening.
    pendingTimer = RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { OpenAnswerChoice(); });
}

void WaitSushiMainActorController::ApplyAnswerSprites() {
    auto* parent = answerSpritesParent.get();
    if (!parent) return;
    const int n = AnswerCount();
    // Stops at the shorter of the two: with 5 children and 3 sprites, children 0 to 2 change and
    // the others keep their picture.
    for (int i = 0; i < static_cast<int>(currentAnswer.answerSprites.size()) && i < n; ++i)
        if (auto* r = parent->GetChild(i)->gameObject().GetComponent<engine::SpriteRenderer>()) r->SetSprite(currentAnswer.answerSprites[i]);
}

void WaitSushiMainActorController::LayoutAnswers() {
    auto* parent = answerSpritesParent.get();
    const int n = AnswerCount();
    if (!parent || n == 0) return;
    // Puts the selection at y 0 and its neighbours around it, wrapping at the ends. With 5
    // answers, selection 0 and spacing 4, k from -2 to 2 gives indexes 3, 4, 0, 1, 2 at y -8, -4,
    // 0, 4, 8.
    for (int k = -2; k <= 2; ++k) {
        int index = selectedAnswerIndex + k;
        if (index < 0) index += n;
        if (index > n - 1) index -= n;
        // The index is wrapped only once, which is not enough for a very short list: with 1
        // answer, k = -2 gives -2 + 1 = -1 and is skipped.
        if (index < 0 || index > n - 1) continue;
        engine::Transform* slot = parent->GetChild(index);
        const float y = answerSpacing * static_cast<float>(k);
        // The outermost slots jump instead of gliding, as this is where an answer changes ends.
        // With 5 answers, stepping from selection 0 to 1 takes index 3 from k = -2 to k = 2, and a
        // tween would drag it across the middle.
        if (k == -2 || k == 2) {
            engine::Vector3 p = slot->localPosition();
            p.y = y;
            slot->SetLocalPosition(p);
        } else {
            tween::LocalMoveY(*slot, y, answerScrollDuration).SetTarget(*slot);
        }
    }
}

void WaitSushiMainActorController::OpenAnswerChoice() {
    if (auto* b = answerThinkingBubble.get()) b->OpenBubble(0.0f, 0.2f);
    isChoosingAnswer = true;
}

void WaitSushiMainActorController::OnStartPerformUp(bool pressed) {
    if (!pressed || !isChoosingAnswer) return;
    const int n = AnswerCount();
    // With 5 answers, 3 steps to 4 and 4 wraps to 0.
    selectedAnswerIndex = selectedAnswerIndex + 1 > n - 1 ? 0 : selectedAnswerIndex + 1;
    LayoutAnswers();
    LockInputFor(answerScrollDuration);
}

void WaitSushiMainActorController::OnStartPerformDown(bool pressed) {
    if (!pressed || !isChoosingAnswer) return;
    const int n = AnswerCount();
    // With 5 answers, 1 steps to 0 and 0 wraps to 4.
    selectedAnswerIndex = selectedAnswerIndex - 1 < 0 ? n - 1 : selectedAnswerIndex - 1;
    LayoutAnswers();
    LockInputFor(answerScrollDuration);
}

void WaitSushiMainActorController::OnStartPerformInteraction(bool pressed) {
    if (!pressed || !isChoosingAnswer) return;
    if (auto* b = answerThinkingBubble.get()) b->HideBubble(0.0f, true);
    // Cleared at once, not when he speaks: a second press cannot confirm again, and up or down
    // cannot move the selection before SayAnswer reads it.
    isChoosingAnswer = false;
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] { SayAnswer(); });
}

EAnswerType WaitSushiMainActorController::SelectedAnswerType() const {
    // Correct is tested first and wins if both indexes are equal. With correct 2 and weird 0,
    // selection 0 is Weird, 1 is Normal and 2 is Correct.
    if (selectedAnswerIndex == currentAnswer.correctAnswerIndex) return EAnswerType::Correct;
    if (selectedAnswerIndex == currentAnswer.weirdAnswerIndex) return EAnswerType::Weird;
    return EAnswerType::Normal;
}

void WaitSushiMainActorController::SayAnswer() {
    // The range is checked before the cast to size_t, which would turn a negative index into a
    // huge one. Out of range, the old sprite stays but the answer is still sent.
    if (auto* r = answerSpriteRenderer.get();
        r && selectedAnswerIndex >= 0 && selectedAnswerIndex < static_cast<int>(currentAnswer.answerSprites.size()))
        r->SetSprite(currentAnswer.answerSprites[static_cast<size_t>(selectedAnswerIndex)]);
    if (auto* b = answerTalkingBubble.get()) b->OpenBubble(0.0f, 0.2f);
    Send<Container::Command::AdamAnswerQuestionCommand>(SelectedAnswerType());
    pendingTimer = RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
        if (auto* b = answerTalkingBubble.get()) b->HideBubble(0.0f, true);
    });
}

// Left sends nothing during Intro or when he already faces Vickey.
void WaitSushiMainActorController::OnStartPerformLeft(bool pressed) {
    if (pressed && Container::CurrentAdamState() == EAdamState::FaceSushi)
        Send<Container::Command::ChangeWaitSushiAdamStateCommand>(EAdamState::FaceVickey);
}

void WaitSushiMainActorController::OnStartPerformRight(bool pressed) {
    if (pressed && Container::CurrentAdamState() == EAdamState::FaceVickey)
        Send<Container::Command::ChangeWaitSushiAdamStateCommand>(EAdamState::FaceSushi);
}

}  // namespace Codes::Levels::L059

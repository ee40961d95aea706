/*
 * Runs the question exchange from two inputs, Adam's state and his answers, which share
 * questionIndex and one pending timer. A turn to Vickey or an answer replaces that timer, and when
 * it fires AskQuestion checks the index and Adam's state again before it sends anything. Only an
 * answer moves the index on, so a question cut short by a turn is repeated.
 */
#include "Codes/Levels/L059/Container/ViewController/VickeyQuestionController.h"

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"

namespace Codes::Levels::L059::Container::ViewController {

using Event::NotifyAdamAnswerQuestionArgs;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void VickeyQuestionController::Start() {
    // Subscribing runs OnAdamStateChanged at once with the current value; under Intro that only
    // clears the timer and hides the bubble.
    if (auto* model = WaitSushiContainer::StartingModel())
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<NotifyAdamAnswerQuestionArgs>(*this, [this](const NotifyAdamAnswerQuestionArgs& a) { OnAdamAnswered(a.answerType); });
}

void VickeyQuestionController::CancelPendingTimer() {
    pendingTimer.DisposableTimer.Dispose();
    pendingTimer = {};
}

void VickeyQuestionController::OnAdamStateChanged(EAdamState state) {
    // Cancelling first keeps a single timer alive however often Adam turns.
    CancelPendingTimer();
    if (state == EAdamState::FaceVickey) {
        if (questionIndex < static_cast<int>(questions.size())) {
            auto* model = WaitSushiContainer::LiveModel();
            pendingTimer = RxTimerExtension::AttachRxTimer(*this, model ? model->QuestionDelay : 1.0f, [this] { AskQuestion(); });
        }
        return;
    }
    if (auto* b = talkingBubble.get()) b->HideBubble(0.0f, true);
}

void VickeyQuestionController::AskQuestion() {
    if (questionIndex >= static_cast<int>(questions.size())) return;
    // She asks Adam only while he faces her.
    if (CurrentAdamState() != EAdamState::FaceVickey) return;
    const auto i = static_cast<size_t>(questionIndex);
    Send<Command::VickeyQuestionAdamCommand>(questions[i]);
    if (auto* b = talkingBubble.get()) b->OpenBubble(0.0f, 0.2f);
    // Pictures pair with questions by index; a question without one leaves the previous sprite in
    // place.
    if (auto* r = questionSpriteRenderer.get(); r && i < questionSprites.size()) r->SetSprite(questionSprites[i]);
}

void VickeyQuestionController::OnAdamAnswered(EAnswerType answer) {
    D::Info(engine::Format("{0}", answer));
    // Raised before the check below: with three questions, the third answer makes it 3 and no
    // timer starts.
    ++questionIndex;
    if (auto* b = talkingBubble.get()) b->HideBubble(0.0f, true);
    CancelPendingTimer();
    if (questionIndex < static_cast<int>(questions.size()))
        pendingTimer = RxTimerExtension::AttachRxTimer(*this, 2.5f, [this] { AskQuestion(); });
}

}  // namespace Codes::Levels::L059::Container::ViewController

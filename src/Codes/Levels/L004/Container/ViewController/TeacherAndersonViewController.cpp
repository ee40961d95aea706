/*
 * Runs the teacher's question round: show a question, judge the answer, then play a timed
 * reaction. Two inputs drive it, a change of the model's GameView and a confirmed answer.
 * QuestionIndex in the model is the shared position in the round; ReactToAnswer raises it before
 * any sequence redraws the board, because ShowCurrentQuestion reads it afresh each time. Poses are
 * set directly as skins, while the rest of the level hears about the outcome through
 * TeacherCommand.
 */
#include "Codes/Levels/L004/Container/ViewController/TeacherAndersonViewController.h"

#include <stdexcept>

#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L004::Container::ViewController {

using Command::TeacherCommand;
using Model::EGameView;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

void TeacherAndersonViewController::Start() {
    SetSkin(kTeaching);
    if (auto* model = Model()) model->GameView.Subscribe(*this, [this](EGameView view) { OnGameViewChanged(view); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Events::NotifyAnswerConfirmedArgs>::Create(this, &TeacherAndersonViewController::OnAnswerConfirmed));
}

void TeacherAndersonViewController::SetSkin(const char* skin) {
    // Recorded before the skeleton is looked up, so currentSkin() is right even when there is none
    // to show it.
    currentSkin_ = skin;
    if (auto* spine = spineController.get()) spine->SetSkin(skin);
}

void TeacherAndersonViewController::SetIdleSwing(bool on) {
    auto* sprite = teacherSpriteRenderer.get();
    if (!sprite) return;
    if (auto* swing = sprite->gameObject().GetComponent<Common::TweenAnim::IdleSwingControl>()) swing->SetEnabled(on);
}

void TeacherAndersonViewController::SendTeacherCommand(TeacherCommand::ECommandType type, float duration) {
    Send<TeacherCommand>(type, duration);
}

bool TeacherAndersonViewController::HasQuestion(int index) const {
    // A question counts only if it has both a board entry and an answer. With three questions and
    // two answers, index 2 is refused, which also keeps the later lookup in correctAnswerIndexes
    // in range.
    return index >= 0 && index < static_cast<int>(questions.size()) && index < static_cast<int>(correctAnswerIndexes.size());
}

void TeacherAndersonViewController::OnGameViewChanged(EGameView view) {
    switch (view) {
        case EGameView::Top: {
            SetSkin(kQuestioning);
            SetIdleSwing(false);
            // Past the last question no index matches, so this call leaves the board blank.
            ShowCurrentQuestion();
            auto* model = Model();
            // The flag makes this branch run once; a later turn to Top with no question left only
            // shows the questioning pose.
            if (model && !model->AreQuestionsFinished && !HasQuestion(model->QuestionIndex)) {
                model->AreQuestionsFinished = true;
                SetSkin(kSitDownPlease);
                SendTeacherCommand(TeacherCommand::ECommandType::SitDown);
            }
            return;
        }
        case EGameView::Middle:
            SetSkin(kTeaching);
            SetIdleSwing(true);
            return;
        case EGameView::Down: return;
    }
    throw std::out_of_range("gameView");
}

void TeacherAndersonViewController::ShowCurrentQuestion() {
    auto* model = Model();
    // Without a model the index is -1, which matches no entry and hides every question.
    const int index = model ? model->QuestionIndex : -1;
    for (int i = 0; i < static_cast<int>(questions.size()); ++i)
        if (auto* q = questions[static_cast<size_t>(i)].get()) q->gameObject().SetActive(i == index);
}

void TeacherAndersonViewController::OnAnswerConfirmed(MorvLib::Module::SimpleEvent::Sender, const Events::NotifyAnswerConfirmedArgs& args) {
    // The event handler cannot wait, so the task is started and left to run by itself.
    ReactToAnswer(args.answerIndex).Forget();
}

engine::Task<> TeacherAndersonViewController::ReactToAnswer(int answerIndex) {
    auto* model = Model();
    if (!model || !HasQuestion(model->QuestionIndex)) co_return;
    // Read before the delay, so the answer is judged against the question that was current when it
    // was confirmed.
    const int correctAnswerIndex = correctAnswerIndexes[static_cast<size_t>(model->QuestionIndex)];
    // Tied to the teacher: nothing is judged once she is gone.
    auto token = engine::GetCancellationTokenOnDestroy(*this);
    // Seconds become whole milliseconds, and the added 0.5 rounds to the nearest: 0.25 s gives
    // 250.5, cut to 250.
    co_await engine::Delay(static_cast<int>(reactToAnswerDelay * 1000.0f + 0.5f), token);
    if (answerIndex != correctAnswerIndex) {
        // QuestionIndex is untouched on this path, so the same question comes back on the next
        // turn to Top.
        RunScoldingSequence();
        co_return;
    }
    ++model->QuestionIndex;
    // Compared after the increment: with three questions, a right answer to index 2 makes it 3 and
    // ends the round.
    if (model->QuestionIndex == static_cast<int>(questions.size())) {
        // Set before the praise pause, so a turn to Top during that second does not send a second
        // SitDown.
        model->AreQuestionsFinished = true;
        SetSkin(kPraising);
        co_await engine::Delay(1000, token);
        SendTeacherCommand(TeacherCommand::ECommandType::SitDown);
        SetSkin(kSitDownPlease);
        UnlockAchievement("L004_A1", kUnlockRule);
        co_return;
    }
    RunNextQuestionSequence();
}

void TeacherAndersonViewController::PraiseAnswer() { SetSkin(kPraising); }

void TeacherAndersonViewController::KnockBlackboard() {
    if (auto* poof = poofParticle.get()) poof->Play();
    SetSkin(kTeaching);
    // The index was already raised in ReactToAnswer, so this swaps in the next question behind the
    // poof.
    ShowCurrentQuestion();
    // The punch goes to the first question's parent, the board itself, and so does not depend on
    // which question is active.
    if (!questions.empty())
        if (auto* first = questions.front().get())
            if (auto* board = first->parent()) tween::PunchScale(*board, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f);
}

void TeacherAndersonViewController::AskNextQuestion() {
    SetSkin(kQuestioning);
    SendTeacherCommand(TeacherCommand::ECommandType::NextQuestion);
}

void TeacherAndersonViewController::RunNextQuestionSequence() {
    sequence_ = tween::NewSequence();
    sequence_.SetTarget(*this);
    // With the default durations she praises at 0 s, changes the board at 1 s and asks at 1.5 s.
    sequence_.AppendCallback([this] { PraiseAnswer(); })
        .AppendInterval(1.0f)
        .AppendCallback([this] { KnockBlackboard(); })
        .AppendInterval(knockingBlackboardDuration)
        .AppendCallback([this] { AskNextQuestion(); });
}

void TeacherAndersonViewController::RunScoldingSequence() {
    sequence_ = tween::NewSequence();
    sequence_.SetTarget(*this);
    // With the defaults the objection starts at 0 s, the scolding at 0.5 s, its follow-through at
    // 2.5 s and the dismissal at 3 s.
    sequence_
        .AppendCallback([this] {
            SetSkin(kObjection);
            SendTeacherCommand(TeacherCommand::ECommandType::StartObjection);
        })
        .AppendInterval(objectionPoseDuration)
        .AppendCallback([this] {
            SetSkin(kScolding);
            SendTeacherCommand(TeacherCommand::ECommandType::StartScolding, scoldingDuration);
        })
        .AppendInterval(scoldingDuration)
        .AppendCallback([this] { SetSkin(kScolding); })
        .AppendInterval(scoldingFollowThroughDuration)
        .AppendCallback([this] {
            SetSkin(kSitDownPlease);
            // EndScolding goes out before SitDown, so the flying words are told to stop before the
            // order to sit is given.
            SendTeacherCommand(TeacherCommand::ECommandType::EndScolding);
            SendTeacherCommand(TeacherCommand::ECommandType::SitDown);
        });
}

}  // namespace Codes::Levels::L004::Container::ViewController

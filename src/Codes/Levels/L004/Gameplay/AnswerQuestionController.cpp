/*
 * Runs the loop of showing options, choosing, confirming and waiting for the next question. A
 * change of GameView or the next-step event starts a timer that leads to ShowAnswerOptions, which
 * opens the input; left and right change selectedAnswerIndex, and ConfirmAnswer closes the input
 * and sends the answer. The model's QuestionIndex picks the option group, so it has to be up to
 * date when the timer fires, not when it is started.
 */
#include "Codes/Levels/L004/Gameplay/AnswerQuestionController.h"

#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L004::Gameplay {

using Container::Model::EGameView;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

std::string ShownAnswerText(const std::string& optionText) {
    // The first three dots decide: "Well... no..." becomes "Well!", and a text that starts with
    // them becomes just "!".
    if (const auto at = optionText.find("..."); at != std::string::npos) return optionText.substr(0, at) + "!";
    if (optionText == "??????") return "!@#$%";
    return optionText;
}

void AnswerQuestionController::Start() {
    if (auto* input = inputController.get()) input->RegisterCommand(this);
    SwitchInputEnabled(false);
    thinkingBubble = GetComponentInChildren<Common::Bubbles::BaseMangaBubble>(true);
    if (auto* bubble = selectAnswerBubble.get()) {
        // The scale is saved before the bubble is shrunk to 0, since ConfirmAnswer grows it back
        // to this value.
        selectAnswerBubbleScale = bubble->localScale();
        tween::Scale(*bubble, 0.0f, 0.0f);
        bubble->gameObject().SetActive(false);
    }
    answerGroupPositions.clear();
    if (!answerItems.empty() && answerItems.front()) {
        const float x0 = answerItems.front()->localPosition().x;
        // Choosing an option further right moves the group left. With x0 = 2 and a distance of 4
        // the stops are 2, -2, -6 and so on. The first group's x serves all groups, and without a
        // first group the list stays empty and nothing slides.
        for (int k = 0; k < kPositionCount; ++k) answerGroupPositions.push_back(x0 - static_cast<float>(k) * answerItemMoveDistance);
    }
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Events::NotifyQuestionNextStepArgs>::Create(this, &AnswerQuestionController::OnQuestionNextStep));
    // Subscribed last, so the bubble and the stops are ready when a view change arrives.
    if (auto* model = Model()) model->GameView.Subscribe(*this, [this](EGameView view) { OnGameViewChanged(view); });
}

void AnswerQuestionController::HideThinkingBubble() {
    if (auto* bubble = thinkingBubble.get()) bubble->HideBubble(0.0f, true);
}

void AnswerQuestionController::OnGameViewChanged(EGameView view) {
    D::Log(engine::ToText(view));
    if (view == EGameView::Top) {
        RxTimerExtension::AttachRxTimer(*this, firstThinkingBubbleShowUpDelay, [this] { ShowAnswerOptions(); });
    } else {
        SwitchInputEnabled(false);
        HideThinkingBubble();
    }
}

// Gives null without a model or when the index is outside the list, for example 3 with three
// groups; callers take that as no options.
engine::Transform* AnswerQuestionController::GroupOfCurrentQuestion() {
    auto* model = Model();
    if (!model || model->QuestionIndex < 0 || model->QuestionIndex >= static_cast<int>(answerItems.size())) return nullptr;
    return answerItems[static_cast<size_t>(model->QuestionIndex)].get();
}

void AnswerQuestionController::ShowAnswerOptions() {
    auto* model = Model();
    // Without a model -1 matches no group, so every group is hidden and the input stays as it was.
    const int index = model ? model->QuestionIndex : -1;
    bool found = false;
    for (int i = 0; i < static_cast<int>(answerItems.size()); ++i) {
        auto* group = answerItems[static_cast<size_t>(i)].get();
        if (!group) continue;
        if (i == index) {
            currentAnswerGroup = group;
            group->gameObject().SetActive(true);
            selectedAnswerIndex = 0;
            if (!answerGroupPositions.empty()) {
                engine::Vector3 p = group->localPosition();
                // Undoes the slide of an earlier showing, so that option 0 stands in place again
                // and matches the reset index.
                p.x = answerGroupPositions[0];
                group->SetLocalPosition(p);
            }
            found = true;
        } else {
            group->gameObject().SetActive(false);
        }
    }
    // No options are left for this index (the questions are over): nothing to choose.
    if (!found) return;
    if (auto* bubble = thinkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
    SwitchInputEnabled(true);
}

void AnswerQuestionController::SlideToSelection() {
    auto* group = currentAnswerGroup.get();
    if (!group || selectedAnswerIndex < 0 || selectedAnswerIndex >= static_cast<int>(answerGroupPositions.size())) return;
    tween::LocalMoveX(*group, answerGroupPositions[static_cast<size_t>(selectedAnswerIndex)], 0.3f)
        .OnStart([this] { SwitchInputEnabled(false); })
        .OnComplete([this] { SwitchInputEnabled(true); })
        .SetTarget(*this);
}

void AnswerQuestionController::OnStartPerformLeft(bool isPressed) {
    if (!isPressed) return;
    // At option 0 the index stays, and the slide then runs to the place where the group already
    // is.
    if (selectedAnswerIndex > 0) --selectedAnswerIndex;
    SlideToSelection();
}

void AnswerQuestionController::OnStartPerformRight(bool isPressed) {
    if (!isPressed) return;
    auto* group = GroupOfCurrentQuestion();
    const int options = group ? group->childCount() : 0;
    // With three options the index stops at 2. Without a group the count is 0 and the index does
    // not change, as no index from 0 up is below -1.
    if (selectedAnswerIndex < options - 1) ++selectedAnswerIndex;
    SlideToSelection();
}

void AnswerQuestionController::OnStartPerformInteraction(bool isPressed) {
    if (isPressed) ConfirmAnswer();
}

void AnswerQuestionController::ConfirmAnswer() {
    auto* group = GroupOfCurrentQuestion();
    if (!group || selectedAnswerIndex < 0 || selectedAnswerIndex >= group->childCount()) return;
    // Closed before the command goes out, so a second press cannot send another answer for the
    // same question.
    SwitchInputEnabled(false);
    Send<Container::Command::AnswerQuestionCommand>(selectedAnswerIndex, 0.5f);
    HideThinkingBubble();
    auto* bubble = selectAnswerBubble.get();
    if (!bubble) return;
    bubble->gameObject().SetActive(true);
    // Uses the group fetched before the command was sent, so the option still belongs to the
    // answered question even if the command moves QuestionIndex on.
    engine::GameObject& option = group->GetChild(selectedAnswerIndex)->gameObject();
    if (auto* picture = option.GetComponent<engine::SpriteRenderer>()) {
        if (auto* slot = selectAnswerSpriteRenderer.get()) {
            slot->SetSprite(picture->sprite());
            slot->SetEnabled(true);
        }
        // Picture and text share one bubble, so the unused one is switched off; otherwise the
        // previous answer could show through.
        if (auto* text = selectAnswerTextRenderer.get()) text->SetEnabled(false);
    } else {
        const auto* optionText = option.GetComponent<engine::WorldText>();
        if (auto* text = selectAnswerTextRenderer.get()) {
            // An option with neither picture nor text shows an empty string.
            text->SetText(ShownAnswerText(optionText ? optionText->text() : std::string()));
            text->SetEnabled(true);
        }
        if (auto* slot = selectAnswerSpriteRenderer.get()) slot->SetEnabled(false);
    }
    tween::Scale(*bubble, selectAnswerBubbleScale, 0.2f).SetEase(engine::Ease::OutBounce);
    engine::Ref<engine::Transform> ref(bubble);
    // Both scale tweens act on the same bubble, and only the delay keeps them apart. By default it
    // grows until 0.2 s, starts to shrink at 1.0 s and is switched off at 1.2 s; a delay below 0.2
    // s would make them overlap.
    tween::Scale(*bubble, 0.0f, selectedAnswerBubbleDisappearDuration)
        .SetDelay(selectedAnswerBubbleDisappearDelay)
        .SetEase(engine::Ease::InSine)
        .OnComplete([ref] {
            if (auto* b = ref.get()) b->gameObject().SetActive(false);
        });
}

void AnswerQuestionController::OnQuestionNextStep(MorvLib::Module::SimpleEvent::Sender,
                                                  const Container::Events::NotifyQuestionNextStepArgs& args) {
    if (args.hasNextQuestion) {
        RxTimerExtension::AttachRxTimer(*this, thinkingBubbleShowUpDelay, [this] { ShowAnswerOptions(); });
    } else {
        RxTimerExtension::AttachRxTimer(*this, sitDownDelay, [this] {
            // No input is switched off here: the change to Middle does that through
            // OnGameViewChanged, which also hides the thinking bubble.
            Send<Container::Command::ChangeHandAreaCommand>(EGameView::Middle);
        });
    }
}

}  // namespace Codes::Levels::L004::Gameplay
